#pragma once

#include <string_view>

/// Highest level "lvl" is read as. A tampered settings file may hold any int; past this the
/// opponent's hit points ("lvl" + 10) and the level's advance could overflow.
inline constexpr int kMaxStoredLevel = 1'000'000;

/// a + b, held at the limits of int instead of wrapping.
int SaturatingAdd(int a, int b);
/// "lvl" from the current settings store, clamped to [0, kMaxStoredLevel] (missing reads 0).
int StoredLevel();
/// Adds `amount` to the stored integer `key`, with saturation; returns the new value.
int AddToStored(std::string_view key, int amount);
/// Flushes the current settings store (a failed flush is logged by the store).
void FlushStore();

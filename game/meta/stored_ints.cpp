/*
 * Reads and changes integers in the current settings store without signed overflow; AddToStored
 * leaves its change unflushed until FlushStore or another flush.
 */
#include "game/meta/stored_ints.h"

#include <algorithm>
#include <limits>

#include "game/meta/settings_keys.h"
#include "platform/storage/settings_store.h"

using Platform::SettingsStore;

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands share a sign, so the sign of b tells which limit was
    // crossed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int StoredLevel() {
    return std::clamp(SettingsStore::Current().GetInt(SettingsKeys::kLevel), 0, kMaxStoredLevel);
}

int AddToStored(std::string_view key, int amount) {
    SettingsStore& store = SettingsStore::Current();
    const int value = SaturatingAdd(store.GetInt(key), amount);
    store.SetInt(key, value);
    return value;
}

void FlushStore() {
    SettingsStore::Current().Flush();
}

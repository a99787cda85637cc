#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/game_scene/tuning.h"

/// The files the simulator is given to read (a tuning file, the shards of fight-sim merge) are
/// read here, checked: a regular file (links followed: the user names it) of at most a cap, one
/// JSON document, and every field of the wrong type or missing refused by its name, so no
/// input crashes or hangs the simulator.

/// A larger tuning file is not a tuning file: it holds a handful of numbers.
inline constexpr size_t kMaxTuningFileBytes = 1024 * 1024;
/// A larger shard is refused before it is parsed (it costs about three times its size in
/// memory): a run that big is split into more shards.
inline constexpr size_t kMaxShardFileBytes = 128 * 1024 * 1024;

/// The document in `file`; false with a message naming the file and what is wrong with it:
/// missing, a folder, a pipe or a device (never opened, so nothing blocks), larger than
/// `maxBytes`, unreadable, or not JSON.
bool ReadInputJson(const std::string& file, size_t maxBytes, nlohmann::ordered_json& out,
                   std::string& error);

/// A field of an input document that is missing or not of its type; the text names the field
/// by its path ("runs[0].players[2].fights[1].hp") and what it must be.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The path of `key` inside the value at `path`.
std::string FieldPath(const std::string& path, std::string_view key);
std::string FieldPath(const std::string& path, size_t index);

/// The member `key` of the object `j` (itself at `path`), checked; FieldError otherwise.
/// int and long: a whole number in range; uint64_t: a whole number from 0; double: a finite
/// number; bool; std::string.
template <class T>
T Field(const nlohmann::ordered_json& j, std::string_view key, const std::string& path);
/// The member `key` of `j` that must be an object (or an array).
const nlohmann::ordered_json& ObjectField(const nlohmann::ordered_json& j, std::string_view key,
                                          const std::string& path);
const nlohmann::ordered_json& ArrayField(const nlohmann::ordered_json& j, std::string_view key,
                                         const std::string& path);

/// A tuning object (key and number) into `values`: unknown keys and values out of a key's
/// range are refused with FieldError naming the key.
void ReadTuningObject(const nlohmann::ordered_json& j, const std::string& path,
                      GameTuning::TuningValues& values);

/// A tuning file (--tuning): one JSON object of key and number; false with the message.
bool LoadTuningFile(const std::string& file, GameTuning::TuningValues& values, std::string& error);

/*
 * Reads JSON input files and checks their fields, so that bad input ends in a message naming the
 * file or the field. ReadInputJson turns file and parse errors into false and a text. The Field
 * functions, ObjectField and ArrayField go through Member, which proves that the parent is an
 * object and the key is there, and throw FieldError otherwise. LoadTuningFile joins both ways: it
 * catches the FieldError of ReadTuningObject and returns false with the message.
 */
#include "apps/fight_sim/sim_input.h"

#include <cmath>
#include <limits>

#include "platform/storage/durable_file.h"

using nlohmann::ordered_json;

// On failure out keeps its former value, since it is assigned only after the whole text has
// parsed.
bool ReadInputJson(const std::string& file, size_t maxBytes, ordered_json& out,
                   std::string& error) {
    std::string text, why;
    const std::string name = "'" + file + "'";
    switch (Platform::ReadWholeFile(file, text, why, maxBytes)) {
        case Platform::ReadStatus::Ok:
            break;
        case Platform::ReadStatus::Missing:
            error = "cannot read " + name + ": there is no such file";
            return false;
        case Platform::ReadStatus::NotRegular:
            error = "cannot read " + name + ": it is not a regular file";
            return false;
        case Platform::ReadStatus::TooLarge:
            // The cap is shown in whole units of 1024 * 1024 bytes, rounded down, so a cap should
            // be a multiple of that to read correctly.
            error = "cannot read " + name + ": it is larger than " +
                    std::to_string(maxBytes / (1024 * 1024)) + " MB";
            return false;
        case Platform::ReadStatus::Denied:
        case Platform::ReadStatus::Failed:
            error = "cannot read " + name + ": " + why;
            return false;
    }
    try {
        out = ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = name + " is not JSON (" + e.what() + ")";
        return false;
    }
    return true;
}

// At the top level the path is empty and the key stands alone, without a leading dot.
std::string FieldPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Turns "runs" and 0 into "runs[0]".
std::string FieldPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

namespace {

// The result refers into j, so j must outlive it. Testing for an object first gives a FieldError
// where a lookup in another kind of value would only seem to miss the key.
const ordered_json& Member(const ordered_json& j, std::string_view key, const std::string& path,
                           const char* what) {
    if (!j.is_object()) throw FieldError("field '" + path + "' is not an object");
    const auto it = j.find(key);
    if (it == j.end())
        throw FieldError("field '" + FieldPath(path, key) + "' is missing (" + what + ")");
    return *it;
}

// Marked as not returning, so callers can read the value right after the check without an else
// branch.
[[noreturn]] void Wrong(const std::string& path, std::string_view key, const char* what) {
    throw FieldError("field '" + FieldPath(path, key) + "' is not " + what);
}

template <class T>
T WholeNumber(const ordered_json& v, const std::string& path, std::string_view key,
              const char* what) {
    // Must come before the signed branch: a value above the signed 64-bit range would wrap there,
    // and 18446744073709551615 would turn into -1. For an int, 3000000000 is refused here as it
    // exceeds 2147483647.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) Wrong(path, key, what);
        return static_cast<T>(u);
    }
    // Floats are refused, even whole ones such as 3.0.
    if (!v.is_number_integer()) Wrong(path, key, what);
    const int64_t i = v.get<int64_t>();
    // Parsed negative numbers arrive here, so the lower bound is the one that matters for them.
    // Comparing in 64 bits works whether long has 32 or 64.
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (std::numeric_limits<T>::max() <= std::numeric_limits<int64_t>::max() &&
         i > static_cast<int64_t>(std::numeric_limits<T>::max())))
        Wrong(path, key, what);
    return static_cast<T>(i);
}

}  // namespace

template <>
int Field<int>(const ordered_json& j, std::string_view key, const std::string& path) {
    constexpr const char* what = "a whole number within 32 bits";
    return WholeNumber<int>(Member(j, key, path, what), path, key, what);
}

template <>
long Field<long>(const ordered_json& j, std::string_view key, const std::string& path) {
    constexpr const char* what = "a whole number";
    return WholeNumber<long>(Member(j, key, path, what), path, key, what);
}

template <>
uint64_t Field<uint64_t>(const ordered_json& j, std::string_view key, const std::string& path) {
    constexpr const char* what = "a whole number from 0";
    const ordered_json& v = Member(j, key, path, what);
    // No range check is needed, as the library holds unsigned numbers in 64 bits; -1 is refused
    // because it is stored as signed.
    if (!v.is_number_unsigned()) Wrong(path, key, what);
    return v.get<uint64_t>();
}

template <>
double Field<double>(const ordered_json& j, std::string_view key, const std::string& path) {
    constexpr const char* what = "a number";
    const ordered_json& v = Member(j, key, path, what);
    // Whole numbers pass too and are converted. The type test comes first because reading a text
    // as a double would throw the library's own exception, which a handler for FieldError does not
    // catch.
    if (!v.is_number() || !std::isfinite(v.get<double>())) Wrong(path, key, what);
    return v.get<double>();
}

template <>
bool Field<bool>(const ordered_json& j, std::string_view key, const std::string& path) {
    constexpr const char* what = "true or false";
    const ordered_json& v = Member(j, key, path, what);
    // 0 and 1 are not taken for false and true.
    if (!v.is_boolean()) Wrong(path, key, what);
    return v.get<bool>();
}

template <>
std::string Field<std::string>(const ordered_json& j, std::string_view key,
                               const std::string& path) {
    constexpr const char* what = "a text";
    const ordered_json& v = Member(j, key, path, what);
    if (!v.is_string()) Wrong(path, key, what);
    return v.get<std::string>();
}

// Returns a reference into j, not a copy, so it is valid only while j lives unchanged.
const ordered_json& ObjectField(const ordered_json& j, std::string_view key,
                                const std::string& path) {
    const ordered_json& v = Member(j, key, path, "an object");
    if (!v.is_object()) Wrong(path, key, "an object");
    return v;
}

const ordered_json& ArrayField(const ordered_json& j, std::string_view key,
                               const std::string& path) {
    const ordered_json& v = Member(j, key, path, "a list");
    if (!v.is_array()) Wrong(path, key, "a list");
    return v;
}

// Entries are applied one by one, so those before a refused one have already changed values; a
// caller should not go on with them after a FieldError.
void ReadTuningObject(const ordered_json& j, const std::string& path,
                      GameTuning::TuningValues& values) {
    if (!j.is_object()) throw FieldError("field '" + path + "' is not an object of tuning keys");
    for (const auto& [key, value] : j.items()) {
        // Checked before the value is read, so a misspelt key is reported as unknown together with
        // the valid names, whatever its value is.
        if (!GameTuning::FindTuningKey(key)) {
            std::string known;
            for (auto* k = GameTuning::TuningKeysBegin(); k != GameTuning::TuningKeysEnd(); ++k)
                known += (known.empty() ? "" : ", ") + std::string(k->name);
            throw FieldError("unknown key '" + key + "' (field '" + FieldPath(path, key) +
                             "'; known keys: " + known + ")");
        }
        // Goes through Field and not the loop's value, to get the same type check and path in the
        // message as other fields.
        const double v = Field<double>(j, key, path);
        std::string error;
        if (!GameTuning::SetTuningValue(values, key, v, error))
            throw FieldError("field '" + FieldPath(path, key) + "': " + error);
    }
}

bool LoadTuningFile(const std::string& file, GameTuning::TuningValues& values, std::string& error) {
    ordered_json j;
    if (!ReadInputJson(file, kMaxTuningFileBytes, j, error)) {
        error = "--tuning: " + error;
        return false;
    }
    // ReadTuningObject checks this as well, but with the empty path used here its message would
    // name no field.
    if (!j.is_object()) {
        error = "--tuning: '" + file + "' is not a JSON object of tuning keys and numbers";
        return false;
    }
    try {
        ReadTuningObject(j, "", values);
    } catch (const FieldError& e) {
        error = "--tuning: '" + file + "': " + e.what();
        return false;
    }
    return true;
}

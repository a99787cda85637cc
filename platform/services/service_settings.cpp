#include "platform/services/service_settings.h"

#include <unistd.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/durable_file.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using KeyPath = std::initializer_list<std::string_view>;

// Reads the typed fields of the merged document; the first wrong one ends the load. Messages
// name the key, never its value, since values may be identifiers.
class FieldReader {
public:
    explicit FieldReader(const json& doc) : doc_(doc) {}

    const std::string& Error() const { return error_; }
    bool Ok() const { return error_.empty(); }

    void String(KeyPath path, std::string& out) {
        if (const json* v = Find(path)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Fail(path, "a string");
        }
    }
    void Int(KeyPath path, int& out, int least) {
        if (const json* v = Find(path)) {
            // The value is compared as 64 bits before it is narrowed: 3000000000 is refused
            // because it exceeds the usual int maximum of 2147483647, and 2.0 because it is not an
            // integer in the document.
            if (v->is_number_integer() && v->get<int64_t>() >= least &&
                v->get<int64_t>() <= std::numeric_limits<int>::max())
                out = static_cast<int>(v->get<int64_t>());
            else
                Fail(path, "a whole number of at least " + std::to_string(least));
        }
    }
    void Seconds(KeyPath path, double& out) {
        if (const json* v = Find(path)) {
            // Zero passes, and whole numbers are accepted too; AnalyticsUploader applies narrower
            // bounds to its retry times itself.
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0)
                out = v->get<double>();
            else
                Fail(path, "a number of seconds, not negative");
        }
    }
    // The value at `path`; null when it is absent (or null) or something on the way is wrong.
    const json* Find(KeyPath path) {
        // After the first error each later read finds nothing and leaves its field as it is.
        if (!Ok()) return nullptr;
        const json* at = &doc_;
        std::string name;
        for (std::string_view part : path) {
            // name holds the parts walked so far: if ads is a number, looking up units in it
            // reports that "ads" must be an object.
            if (!at->is_object()) {
                error_ = "\"" + name + "\" must be an object";
                return nullptr;
            }
            name += (name.empty() ? "" : ".") + std::string(part);
            auto it = at->find(part);
            if (it == at->end() || it->is_null()) return nullptr;
            at = &*it;
        }
        return at;
    }
    void Fail(KeyPath path, const std::string& expected) {
        if (!Ok()) return;
        std::string name;
        for (std::string_view part : path)
            name += (name.empty() ? "" : ".") + std::string(part);
        error_ = "\"" + name + "\" must be " + expected;
    }

private:
    // Held by reference, so the document must outlive the reader and the pointers that Find
    // returns.
    const json& doc_;
    std::string error_;
};

// Real settings are three levels deep; merging a patch over the shipped document recurses by
// its depth, so a deeper document is damage, refused before it is built.
constexpr int kMaxDepth = 32;

// Reads a text event by event without building it: false at a syntax error or at the first
// object or array deeper than kMaxDepth.
class DepthCheck {
public:
    // sax_parse returns false for bad syntax as well as for excess depth; this flag tells the two
    // apart.
    bool tooDeep = false;

    // Returning true lets the parser go on; scalars and keys add no depth.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool key(json::string_t&) { return true; }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    bool Enter() {
        // 32 nested levels pass; opening the 33rd sets the flag and stops the parser, so no later
        // opening can overwrite it.
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

// The document in `file`; nullopt with an error logged when it is there but unusable, or when it
// is missing and `required`. An empty object when it is missing and optional. A file is only
// ever read, never moved or rewritten: it is the player's (or the game's).
std::optional<json> ReadDocument(const fs::path& file, bool required) {
    std::string text, error;
    // Far above any real settings file; a larger one is damage, not settings.
    constexpr size_t kMaxBytes = 1024 * 1024;
    switch (ReadWholeFile(file, text, error, kMaxBytes)) {
        case ReadStatus::Missing:
            // Used as a patch, an empty object changes nothing.
            if (!required) return json::object();
            Log::Error("Services settings file \"" + file.string() +
                       "\" is missing; the game runs without analytics upload and ads");
            return std::nullopt;
        case ReadStatus::Denied:
        case ReadStatus::NotRegular:
        case ReadStatus::TooLarge:
        case ReadStatus::Failed:
            Log::Error("Services settings file \"" + file.string() + "\" cannot be read (" + error +
                       "); the game runs without analytics upload and ads");
            return std::nullopt;
        case ReadStatus::Ok:
            break;
    }
    DepthCheck depth;
    // The document is built only after the text passes the check; otherwise doc is null, which the
    // object test below refuses. tooDeep is tested before that, so that deep nesting gets its own
    // message. The false argument makes a parse error yield a discarded value, not an exception.
    json doc = json::sax_parse(text, &depth) ? json::parse(text, nullptr, false) : json();
    if (depth.tooDeep) {
        Log::Error("Services settings file \"" + file.string() +
                   "\" is damaged (nested deeper than " + std::to_string(kMaxDepth) +
                   " levels); the game runs without analytics upload and ads");
        return std::nullopt;
    }
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Services settings file \"" + file.string() +
                   "\" is damaged (not a JSON object); the game runs without analytics upload "
                   "and ads");
        return std::nullopt;
    }
    return doc;
}

void ReadPolicy(FieldReader& reader, HeadlessAdPolicy& out) {
    const json* v = reader.Find({"ads", "headlessPolicy"});
    if (!v) return;
    static constexpr std::pair<std::string_view, HeadlessAdPolicy> kNames[] = {
        {"complete", HeadlessAdPolicy::Complete},
        {"skip", HeadlessAdPolicy::Skip},
        {"never-ready", HeadlessAdPolicy::NeverReady}};
    // Names match exactly, so "Skip" is refused just as a number is: both fall through to Fail.
    if (v->is_string())
        for (auto [name, policy] : kNames)
            if (v->get<std::string>() == name) {
                out = policy;
                return;
            }
    reader.Fail({"ads", "headlessPolicy"}, "\"complete\", \"skip\" or \"never-ready\"");
}

}  // namespace

ServiceSettings LoadServiceSettings(const fs::path& shipped, const fs::path& override) {
    ServiceSettings settings;
    std::optional<json> doc = ReadDocument(shipped, /*required=*/true);
    if (!doc) return settings;
    if (!override.empty()) {
        std::optional<json> patch = ReadDocument(override, /*required=*/false);
        // An unusable override refuses the whole load; the shipped values are not used on their
        // own, and the caller gets the defaults with loaded false.
        if (!patch) return settings;
        // A null in the override removes the shipped key, after which the default in
        // ServiceSettings applies: a shipped testAdSeconds of 8 with a null override ends as 5.
        doc->merge_patch(*patch);
    }

    FieldReader r(*doc);
    r.String({"analytics", "projectKey"}, settings.analyticsProjectKey);
    r.String({"analytics", "endpoint"}, settings.analyticsEndpoint);
    r.Int({"analytics", "uploadBatchSize"}, settings.uploadBatchSize, 1);
    r.Seconds({"analytics", "uploadRetrySeconds"}, settings.uploadRetrySeconds);
    r.Seconds({"analytics", "uploadMaxRetrySeconds"}, settings.uploadMaxRetrySeconds);
    r.Int({"analytics", "queueSyncEvery"}, settings.queueSyncEvery, 1);
    r.String({"ads", "appKey"}, settings.adAppKey);
    r.String({"ads", "units", "banner"}, settings.bannerUnitId);
    r.String({"ads", "units", "interstitial"}, settings.interstitialUnitId);
    r.String({"ads", "units", "rewarded"}, settings.rewardedUnitId);
    r.String({"ads", "units", "rewardedInterstitial"}, settings.rewardedInterstitialUnitId);
    r.Seconds({"ads", "testFillSeconds"}, settings.testAdFillSeconds);
    r.Seconds({"ads", "testAdSeconds"}, settings.testAdSeconds);
    ReadPolicy(r, settings.headlessAdPolicy);
    if (!r.Ok()) {
        Log::Error("Services settings (\"" + shipped.string() + "\"" +
                   (override.empty() ? "" : " with \"" + override.string() + "\"") +
                   "): " + r.Error() + "; the game runs without analytics upload and ads");
        // Fields read before the error are already filled in, so a fresh object is returned to
        // avoid a half-filled one.
        return ServiceSettings{};
    }
    settings.loaded = true;
    return settings;
}

bool IsValidAnalyticsProjectKey(std::string_view key) {
    // LoadOrMakeDeviceId checks kept identifiers with this function too, so a change of form here
    // would make existing identifier files count as damaged. An empty key fails the length test,
    // and uppercase digits are refused below.
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace Platform

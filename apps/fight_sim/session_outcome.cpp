/*
 * Writes a session's result as one comment line of a recording, reads it back, and lists where two
 * results differ. OutcomeLine and Parse are the two halves of one format, so a key renamed or
 * retyped in one must change in the other. FindOutcome picks the line out of the text and hands
 * its JSON to Parse, which gives up at the first bad field with a message in error. The end
 * figures come from two sides: FightCounter counts messenger events while it lives, and TakeEnd
 * adds what the settings store holds.
 */
#include "apps/fight_sim/session_outcome.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "framework/messenger/messenger.h"
#include "game/fight/pek_events.h"
#include "platform/storage/settings_store.h"

using nlohmann::ordered_json;

namespace {

// The trailing space belongs to the prefix: the reader cuts off exactly this length, and the JSON
// starts right after it.
constexpr std::string_view kPrefix = "# outcome ";

// A JSON integer that fits an int, else nothing.
std::optional<int> Int(const ordered_json& v) {
    // Accepts signed and unsigned JSON integers; a float such as 3.0 is refused even though its
    // value is whole.
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

// Keys it does not ask for are ignored, so an extra key does not make a recording unreadable.
std::optional<SessionOutcome> Parse(const ordered_json& j, std::string& error) {
    SessionOutcome o;
    if (!j.is_object()) {
        error = "the outcome is not a JSON object";
        return std::nullopt;
    }
    // Gives a pointer into j, or null with error already set, so a caller only has to return.
    const auto field = [&](const char* key) -> const ordered_json* {
        const auto it = j.find(key);
        if (it == j.end()) error = std::string("the outcome has no \"") + key + "\"";
        return it == j.end() ? nullptr : &*it;
    };
    const ordered_json* seed = field("seed");
    if (!seed) return std::nullopt;
    // The JSON library stores a parsed integer without a minus sign as unsigned, so 0 and 1 pass
    // here while -1 and 1.0 do not.
    if (!seed->is_number_unsigned()) {
        error = "the outcome's seed is not a whole number from 0";
        return std::nullopt;
    }
    o.seed = seed->get<uint64_t>();
    const ordered_json* window = field("window");
    if (!window) return std::nullopt;
    // The key itself is required; only an explicit null leaves the window empty.
    if (!window->is_null()) {
        if (!window->is_array() || window->size() != 2 || !Int((*window)[0]) ||
            !Int((*window)[1])) {
            error = "the outcome's window is not null or [width, height]";
            return std::nullopt;
        }
        o.window = std::pair{*Int((*window)[0]), *Int((*window)[1])};
    }
    const ordered_json* start = field("start");
    if (!start) return std::nullopt;
    if (!start->is_object()) {
        error = "the outcome's start is not an object of settings";
        return std::nullopt;
    }
    for (auto it = start->begin(); it != start->end(); ++it) {
        const std::optional<int> v = Int(it.value());
        if (!v) {
            error = "the outcome's start setting \"" + it.key() + "\" is not an integer";
            return std::nullopt;
        }
        o.start[it.key()] = *v;
    }
    // Each key is paired with the member it fills, so the four figures share one check.
    for (auto [key, out] : {std::pair{"fights", &o.fights}, std::pair{"wins", &o.wins},
                            std::pair{"cash", &o.cash}, std::pair{"level", &o.level}}) {
        const ordered_json* v = field(key);
        if (!v) return std::nullopt;
        if (!Int(*v)) {
            error = std::string("the outcome's ") + key + " is not an integer";
            return std::nullopt;
        }
        *out = *Int(*v);
    }
    const ordered_json* poses = field("poses");
    if (!poses) return std::nullopt;
    if (!poses->is_array() || poses->size() != o.poses.size()) {
        error = "the outcome's poses are not six integers";
        return std::nullopt;
    }
    for (size_t i = 0; i < o.poses.size(); ++i) {
        if (!Int((*poses)[i])) {
            error = "the outcome's poses are not six integers";
            return std::nullopt;
        }
        o.poses[i] = *Int((*poses)[i]);
    }
    return o;
}

}  // namespace

// Fills only the end figures; seed, window and start stay as the caller set them.
void SessionOutcome::TakeEnd(const Platform::SettingsStore& store, int fightsSeen, int winsSeen) {
    fights = fightsSeen;
    wins = winsSeen;
    cash = store.GetInt("Cash");
    level = store.GetInt("lvl");
    for (size_t i = 0; i < poses.size(); ++i)
        poses[i] = store.GetInt("pos" + std::to_string(i));
}

// The messenger is given this object's address, which is why the class cannot be copied.
FightCounter::FightCounter() {
    Vorn::Messenger<>::AddListener(PekEvents::LEVEL_WIN, this, &FightCounter::Won);
    Vorn::Messenger<>::AddListener(PekEvents::LEVEL_FAILED, this, &FightCounter::Lost);
}

// Must undo exactly the two registrations of the constructor, or a later event would call into a
// destroyed counter.
FightCounter::~FightCounter() {
    Vorn::Messenger<>::RemoveListener(PekEvents::LEVEL_WIN, this, &FightCounter::Won);
    Vorn::Messenger<>::RemoveListener(PekEvents::LEVEL_FAILED, this, &FightCounter::Lost);
}

// The dump has no indentation and escapes line breaks inside strings, so the result stays on one
// line, as FindOutcome needs.
std::string OutcomeLine(const SessionOutcome& o) {
    ordered_json j;
    j["seed"] = o.seed;
    j["window"] =
        o.window ? ordered_json::array({o.window->first, o.window->second}) : ordered_json(nullptr);
    // Created even when there are no settings, so that it is written as {} and not as null, which
    // Parse refuses.
    j["start"] = ordered_json::object();
    for (const auto& [key, value] : o.start)
        j["start"][key] = value;
    j["fights"] = o.fights;
    j["wins"] = o.wins;
    j["cash"] = o.cash;
    j["level"] = o.level;
    j["poses"] = o.poses;
    return std::string(kPrefix) + j.dump();
}

std::optional<SessionOutcome> FindOutcome(std::string_view script, std::string& error) {
    std::string_view line;
    for (size_t at = 0; at < script.size();) {
        size_t end = script.find('\n', at);
        if (end == std::string_view::npos) end = script.size();
        std::string_view here = script.substr(at, end - at);
        if (!here.empty() && here.back() == '\r') here.remove_suffix(1);
        if (here.starts_with(kPrefix)) line = here;
        // Steps past the line break; after a last line without one this lies beyond the size and
        // ends the loop.
        at = end + 1;
    }
    // A matching line holds at least the prefix, so empty can only mean that no line matched.
    if (line.empty()) {
        error = "no outcome line (\"# outcome {...}\")";
        return std::nullopt;
    }
    line.remove_prefix(kPrefix.size());
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    const ordered_json j = ordered_json::parse(line, nullptr, false);
    if (j.is_discarded()) {
        error = "the outcome line is not JSON";
        return std::nullopt;
    }
    return Parse(j, error);
}

// Seed, window and start are left out: they are what a session begins with, not what it reaches.
std::vector<std::string> OutcomeDifferences(const SessionOutcome& claimed,
                                            const SessionOutcome& reached) {
    std::vector<std::string> out;
    // Generic, so that it takes both plain numbers and the pose array, which prints as a JSON
    // list.
    const auto compare = [&out](const std::string& what, const auto& a, const auto& b) {
        if (a != b)
            out.push_back(what + ": recorded " + ordered_json(a).dump() + ", replayed " +
                          ordered_json(b).dump());
    };
    compare("fights", claimed.fights, reached.fights);
    compare("wins", claimed.wins, reached.wins);
    compare("cash", claimed.cash, reached.cash);
    compare("level", claimed.level, reached.level);
    compare("poses", claimed.poses, reached.poses);
    return out;
}

/*
 * Checks a recorded session by playing it again and comparing where it ends. RunVerify reads the
 * file once as an input script and once as text for its outcome line, then gives both to Replay
 * with a temporary folder for the save. Replay sets up the claimed start, runs the engine frame by
 * frame until the script or the game ends, and takes the end from its own store and fight counter.
 * The differences between claim and replay decide the exit status.
 */
#include "apps/verify/session_verify.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/fight_sim/session_outcome.h"
#include "content/build_list.h"
#include "content/game_identity.h"
#include "platform/core/log.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/window_input.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics_client.h"
#include "platform/services/service_settings.h"
#include "platform/storage/settings_store.h"

using namespace Platform;

namespace {

// A folder of its own for the replay's save, removed with it.
class Throwaway {
public:
    // mkdtemp replaces the X's inside the buffer, hence a modifiable string. `path_` is set only
    // on success, and RunVerify takes an empty path as failure.
    Throwaway() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "fight-sim-verify.XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    // The error_code form keeps a failed removal from throwing out of the destructor.
    ~Throwaway() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    Throwaway(const Throwaway&) = delete;
    Throwaway& operator=(const Throwaway&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Mutes the console log for a scope. The destructor switches it on without regard to the earlier
// state, so two of these must not nest.
struct QuietConsole {
    QuietConsole() { Log::SetConsole(false); }
    ~QuietConsole() { Log::SetConsole(true); }
};

// The recording's input played headless, as the game plays a script without a window; the
// outcome it reaches.
SessionOutcome Replay(InputScript script, const SessionOutcome& claimed,
                      const std::filesystem::path& folder) {
    // The recorded start values go in before the engine exists, so scenes find them in the store
    // when they load.
    SettingsStore store(SettingsStore::LocateFile(folder));
    for (const auto& [key, value] : claimed.start)
        store.SetInt(key, value);
    SettingsStore::CurrentScope currentStore(store);
    // The shipped services, with no upload: a check sends nothing anywhere.
    ServiceSettings services = GameIdentity::LoadServices(folder);
    services.analyticsEndpoint.clear();
    AnalyticsClient analytics({.dataFolder = {}, .services = services});
    AnalyticsClient::CurrentScope currentAnalytics(analytics);
    // The copy carries the claim's seed, window and start values over; TakeEnd is then given the
    // replay's store and fight counts.
    SessionOutcome reached = claimed;
    const FightCounter fights;
    {
        // The block destroys the engine before TakeEnd reads the store. Store, analytics and fight
        // counter are declared outside it because they must outlive the engine.
        Engine engine(EngineConfig{.seed = claimed.seed});
        engine.System<AdMediation>().Configure(services);
        auto source = std::make_unique<WindowInput>();
        // Ownership moves to the input system on the next line, so the loop pushes events through
        // this raw pointer.
        WindowInput* input = source.get();
        engine.System<InputSystem>().SetSource(std::move(source));
        ScriptPlayer player(std::move(script));
        DesktopConfig window;
        // Without a recorded window the mapping uses DesktopConfig's own size, and the engine's
        // Screen is left as it is.
        if (claimed.window) std::tie(window.width, window.height) = *claimed.window;
        const ScreenMapping map =
            ScreenMapping::For(window.width, window.height, window.width, window.height);
        if (claimed.window) engine.System<Screen>().SetSize(map.uiWidth, map.uiHeight);
        RegisterBuildList(engine);
        engine.GetScenes().LoadNow(engine.GetScenes().NameAt(0));
        std::vector<InputEvent> events;
        std::vector<std::string> shots;
        while (!engine.QuitRequested()) {
            events.clear();
            // Events due by the current time are pushed before RunFrame, so that frame can react
            // to them. `shots` only satisfies the call; nothing here reads it.
            player.Advance(engine.GetTime().UnscaledTimeSinceStart(), engine, map, events, shots);
            for (const InputEvent& e : events)
                input->Push(e);
            engine.RunFrame();
            // Tested after RunFrame, so the frame in which the script's quit falls due is still
            // played. Testing earlier would end the replay one frame short.
            if (player.QuitRequested() || player.Done()) break;
        }
    }
    reached.TakeEnd(store, fights.Fights(), fights.Wins());
    return reached;
}

}  // namespace

int RunVerify(int argc, char** argv) {
    // argv[1] is the file, so the caller passes the arguments from the subcommand on. A file whose
    // name starts with a dash has to be given as "./-name".
    if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "fight-sim verify: usage: fight-sim verify FILE\n");
        return 2;
    }
    const std::string file = argv[1];
    std::string error;
    std::optional<InputScript> script = InputScript::Load(file, error);
    std::optional<SessionOutcome> claimed;
    if (script) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        claimed = FindOutcome(text.str(), error);
    }
    // `claimed` stays empty when the script did not load, so `error` holds the message of
    // whichever step failed.
    if (!script || !claimed) {
        std::fprintf(stderr, "fight-sim verify: %s is no recording: %s\n", file.c_str(),
                     error.c_str());
        return 2;
    }
    const Throwaway folder;
    if (folder.Path().empty()) {
        std::fprintf(stderr, "fight-sim verify: no throwaway folder for the replay's save\n");
        return 2;
    }
    SessionOutcome reached;
    {
        // The inner block ends the muting as soon as the replay is over.
        const QuietConsole quiet;
        reached = Replay(std::move(*script), *claimed, folder.Path());
    }
    const std::vector<std::string> differences = OutcomeDifferences(*claimed, reached);
    if (!differences.empty()) {
        std::printf("fight-sim verify: %s: the replay does not reach the recorded outcome\n",
                    file.c_str());
        for (const std::string& d : differences)
            std::printf("  %s\n", d.c_str());
        return 1;
    }
    std::printf(
        "fight-sim verify: %s: the replay reaches the recorded outcome (%d fights, %d "
        "wins, cash %d, level %d)\n",
        file.c_str(), reached.fights, reached.wins, reached.cash, reached.level);
    return 0;
}

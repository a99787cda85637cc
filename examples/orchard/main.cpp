// orchard [--frames N]: plays a harvest headless, N frames of 1/60 s (default 1200), and prints
// how it went and which window the menu shows at the end.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "framework/ui/window_controller.h"
#include "orchard.h"
#include "platform/scene/engine.h"

// Returns 2 for a bad command line, before an engine is made, and 0 after a run.
int main(int argc, char** argv) {
    int frames = 1200;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A "--frames" with nothing after it ends here too, so reading the next argument below
        // stays within argv.
        if (arg != "--frames" || i + 1 >= argc) {
            std::fprintf(stderr, "orchard: unknown option '%s' (usage: orchard [--frames N])\n",
                         argv[i]);
            return 2;
        }
        const std::string_view value = argv[++i];
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), frames);
        // Parsing stops at the first character that is no digit, so "12x" yields 12 but leaves
        // `end` short of the text's end and is refused. Empty and too large values set `error`,
        // and "-5" parses but fails the sign check.
        if (error != std::errc() || end != value.data() + value.size() || frames < 0) {
            std::fprintf(stderr, "orchard: --frames needs a whole number, not '%s'\n", argv[i]);
            return 2;
        }
    }

    // A fixed frame length and seed make one run like the next; the default 1200 frames are 20 s
    // of game time.
    Platform::Engine engine{Platform::EngineConfig{.frameLength = 1.0 / 60, .seed = 7}};
    Orchard::Build(engine);
    engine.RunFrames(frames);

    int dropped = 0;
    for (Orchard::Tree* tree : engine.FindObjectsOfType<Orchard::Tree>())
        dropped += tree->dropped;
    const Orchard::Scoreboard* score = engine.FindObjectOfType<Orchard::Scoreboard>();
    const auto* menu = engine.FindObjectOfType<Vorn::UI::WindowController>();
    const std::string top = menu && !menu->WindowStack().empty()
                                ? menu->WindowStack().back()->windowName
                                : std::string("none");
    std::printf("orchard: %d apples dropped, %d caught, %d missed; window '%s'\n", dropped,
                score ? score->caught : 0, score ? score->missed : 0, top.c_str());
    return 0;
}

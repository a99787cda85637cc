#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/antialiased_frame.h"
#include "platform/desktop/input_script.h"
#include "platform/desktop/overlay.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/ui_painter.h"
#include "platform/desktop/window_input.h"

struct SDL_Window;

namespace Platform {

class Engine;
class InputRecorder;
class PauseOverlay;
class SceneRenderer;
class WindowInput;

struct DesktopConfig {
    /// The window's title (the game's name).
    std::string title;
    /// Window size in points: a phone held upright, at half its pixels.
    int width = 540;
    int height = 960;
    /// Each frame advances the engine by exactly its frame length instead of the real time
    /// passed, and the picture is not held to the display's rate: a replay that gives the
    /// same pictures every run.
    bool fixedStep = false;
    /// With fixedStep: the frames are still held to real time, for a person playing a session
    /// that is recorded (its replay then repeats it exactly).
    bool paced = false;
    /// Stop after this many frames (none: until the window closes or the game quits).
    std::optional<int64_t> frames;
    /// Samples a pixel of the multisampled frame (fewer where the context offers fewer; below 2
    /// none). A software rasteriser smooths edges with a filter instead (AntialiasedFrame).
    int multisamples = 4;
    /// On a software rasteriser the 3D scene is drawn at this share of the window's width and
    /// height and filtered up to it (the UI keeps every pixel): pixels are what such a
    /// rasteriser pays for. 1 draws every pixel.
    float softwareSceneScale = 0.7f;
    /// Saved after the last frame is drawn.
    std::string screenshot;
    /// F12 saves the picture here, named by the time it was taken (empty: F12 does nothing).
    std::string screenshotFolder;
    /// Called when the window closes or loses focus, so nothing set is lost.
    std::function<void()> flushSettings;
    /// Called once the first frame has been shown (start-up timing).
    std::function<void()> firstFrameShown;
};

/// The desktop front end: an SDL2 window with an OpenGL 3.3 core context, the scene drawn by
/// SceneRenderer, the UI by UiPainter on Dear ImGui draw lists, input from the window (or a
/// script) fed to the engine's InputSystem, sound to SDL's default device. The only code that
/// opens a window. The web build compiles it too: SDL2's browser back end gives it a canvas
/// with WebGL 2 (OpenGL ES 3.0), and apps/web drives Frame from the browser's animation frames
/// instead of Run's loop.
class DesktopApp {
public:
    /// Opens the window; null with the reason in `error` when there is no display (or no
    /// usable OpenGL 3.3).
    static std::unique_ptr<DesktopApp> Open(const DesktopConfig& config, std::string& error);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    /// Hooks the engine up: the Screen gets the window's size in UI pixels, input comes from
    /// the window, sound goes to the default audio device (none, with an error logged, when
    /// there is no device). Call before the first scene is built.
    void Attach(Engine& engine);
    /// Replays a script's input and takes its screenshots. The session ends with the script
    /// (its quit, or the frame of its last step) unless a frame budget is set.
    void SetScript(InputScript script);
    /// Records every input event handed to the game or its overlays (not owned).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    /// Lays an overlay over the game (the ads facility's full-screen ad).
    void AddOverlay(std::unique_ptr<Overlay> overlay) { overlays_.push_back(std::move(overlay)); }

    /// Runs frames until the window closes, the game quits, the script quits or the frame
    /// budget is spent. Returns the exit status: 0, or 1 when a screenshot could not be
    /// saved or a script step could not be played.
    int Run(Engine& engine);

    /// One frame as Run does it: window events, script, the engine (unless paused), drawing.
    /// Returns false when the session should end.
    bool Frame(Engine& engine, double seconds);
    /// The app goes out of sight (a hidden browser tab, as a phone app sent to the background):
    /// what is set is flushed and the game pauses; back in sight it waits for a press.
    void EnterBackground();
    /// Draws the engine's current state into the back buffer.
    void Draw(Engine& engine);
    /// Shows the back buffer.
    void Present();
    /// Saves the back buffer (as last drawn, resolved from its samples) as a PNG; false with an
    /// error logged.
    bool SaveScreenshot(const std::string& path);
    /// Waits for the drawing to finish (benchmarks).
    void Finish();
    /// The GL driver's name for what draws (Mesa's software rasteriser: "llvmpipe ...", the
    /// browser's: "... SwiftShader ...").
    std::string GlRenderer() const;
    /// Whether that is a software rasteriser (llvmpipe, SwiftShader ...): every pixel costs.
    bool SoftwareRasteriser() const;

    const ScreenMapping& Mapping() const { return map_; }
    bool Paused() const;
    /// What of the front end takes a press at a UI point instead of the game ("the pause",
    /// "the banner"), or an empty string.
    std::string FrontCoverAt(Vec2 ui) const;
    const SceneRenderer& Renderer() const { return *renderer_; }
    /// Samples a pixel of the frames drawn (0: drawn without multisampling).
    int Multisamples() const;
    /// How the frame's edges are smoothed.
    const AntialiasedFrame& Antialiasing() const { return *frame_; }
    /// The screen area the last frame's UI triangles covered, in pixels (CoveredPixels): what
    /// the 2D layers cost a software rasteriser. Summed when asked, not in every frame.
    double DrawnUiPixels() const;

private:
    DesktopApp() = default;
    void UpdateMapping(Engine* engine);
    void DrawableSize(int& width, int& height) const;
    void Handle(Engine& engine, const InputEvent& e);
    bool Route(const InputEvent& e);
    const Overlay* CoveringOverlay() const;
    void SaveTimedScreenshot();
    void PumpWindowEvents(Engine& engine);

    DesktopConfig config_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool imgui_ = false;
    ScreenMapping map_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<AntialiasedFrame> frame_;
    UiPainter painter_;
    WindowInput* input_ = nullptr;  // owned by the engine's InputSystem
    std::unique_ptr<PauseOverlay> pause_;
    std::vector<std::unique_ptr<Overlay>> overlays_;
    std::optional<ScriptPlayer> player_;
    std::vector<std::string> screenshotsDue_;
    InputRecorder* recorder_ = nullptr;
    double clock_ = 0;
    double lastFrameClock_ = 0;
    bool pauseWhenUncovered_ = false;  // Escape came while an ad covered the game
    bool timedShotDue_ = false;        // F12
    PrimaryFinger fingers_;
    bool closed_ = false;
    int failures_ = 0;
};

}  // namespace Platform

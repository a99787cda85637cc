#include "platform/desktop/desktop_app.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <stb_image_write.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/desktop/draw_area.h"
#include "platform/desktop/gl_api.h"
#include "platform/desktop/input_recorder.h"
#include "platform/desktop/pause_overlay.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sdl_audio_output.h"
#include "platform/desktop/window_input.h"
#include "platform/input/input_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/storage/durable_file.h"
#include "platform/ui/gui_system.h"
#include "platform/ui/sprite_art.h"

#ifdef __EMSCRIPTEN__
// WebGL names its renderer "WebKit WebGL"; the driver's own name, which tells a software
// rasteriser (SwiftShader), comes from the debug extension where the browser offers it.
EM_JS(void, VornWebGlRenderer, (char* out, int size), {
    var gl = GLctx;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    stringToUTF8(String(name || ""), out, size);
});
#endif

namespace Platform {

namespace {
// A real-time frame longer than this (a breakpoint, a dragged window) counts as this long.
constexpr double kLongestFrame = 0.1;
}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Open(const DesktopConfig& config, std::string& error) {
    // Touches are reported as touches; the mouse events SDL would make up from them would
    // press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Outside a Wayland session SDL's Wayland probe finds nothing and only makes its library
    // complain about XDG_RUNTIME_DIR on the console: X11 is all there can be. A browser page has
    // its own driver and neither.
#ifdef __EMSCRIPTEN__
    const bool x11Only = false;
#else
    const bool x11Only = !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY");
#endif
    if (x11Only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = x11Only ? "no X11 or Wayland display" : SDL_GetError();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when it finds no display; only a run that asked
    // for it (SDL_VIDEODRIVER, as the tests do) wants a window nobody sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string chosen = driver ? driver : "";
    if ((chosen == "offscreen" || chosen == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "SDL found only its " + chosen + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<DesktopApp> app(new DesktopApp());
    app->config_ = config;
#ifdef __EMSCRIPTEN__
    // WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    app->window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, config.width), std::max(1, config.height),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    app->gl_ = SDL_GL_CreateContext(app->window_);
    if (!app->gl_) {
        error = std::string("no ") + kGlContextName + " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(app->window_, app->gl_);
    SDL_GL_SetSwapInterval(config.fixedStep ? 0 : 1);
    Log::Info(std::string("desktop: OpenGL ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + app->GlRenderer());

    app->renderer_ = std::make_unique<SceneRenderer>();
    if (!app->renderer_->Init(error)) return nullptr;
    const std::string gl = app->GlRenderer();
    const bool software =
        gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
        gl.find("swrast") != std::string::npos || gl.find("SwiftShader") != std::string::npos;
    app->frame_ = std::make_unique<AntialiasedFrame>(config.multisamples, software,
                                                     config.softwareSceneScale);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    app->imgui_ = true;
    ImGui::GetIO().IniFilename = nullptr;
    std::string fontError;
    if (!app->painter_.LoadFonts(fontError)) Log::Warning(fontError);
    if (!ImGui_ImplOpenGL3_Init(kImGuiShaderVersion)) {
        error = "the UI drawing could not start";
        return nullptr;
    }
    app->pause_ = std::make_unique<PauseOverlay>();
    app->UpdateMapping(nullptr);
    return app;
}

DesktopApp::~DesktopApp() {
    // The clean-up below makes GL calls, which act on whichever context is current.
    if (gl_ && window_) SDL_GL_MakeCurrent(window_, gl_);
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    renderer_.reset();  // its GL objects go with the context
    // The frame's destructor deletes GL objects, so it must run before the context goes.
    frame_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopApp::DrawableSize(int& width, int& height) const {
#ifdef __EMSCRIPTEN__
    // The canvas's own pixels: the page sizes them (BrowserPage), not SDL's pixel ratio.
    emscripten_get_canvas_element_size("#canvas", &width, &height);
#else
    SDL_GL_GetDrawableSize(window_, &width, &height);
#endif
}

void DesktopApp::UpdateMapping(Engine* engine) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    DrawableSize(pw, ph);
    map_ = ScreenMapping::For(ww, wh, pw, ph);
    if (engine) engine->System<Screen>().SetSize(map_.uiWidth, map_.uiHeight);
}

void DesktopApp::Attach(Engine& engine) {
    UpdateMapping(&engine);
    engine.System<Screen>().SetRendererAttached(true);
    auto input = std::make_unique<WindowInput>();
    input_ = input.get();
    engine.System<InputSystem>().SetSource(std::move(input));
    // The GUI pass of debug tools runs only where something shows it.
    engine.System<GuiSystem>();
    if (auto out = SdlAudioOutput::Open()) engine.System<AudioSystem>().SetOutput(std::move(out));
}

int DesktopApp::Multisamples() const {
    return frame_ ? frame_->Samples() : 0;
}

bool DesktopApp::Paused() const {
    return pause_ && pause_->Paused();
}

void DesktopApp::SetScript(InputScript script) {
    player_.emplace(std::move(script));
    player_->SetFrontCover([this](Vec2 ui) { return FrontCoverAt(ui); });
}

// Asks in the order in which Route offers events: a covering overlay, the pause, then the other
// active overlays. A covering overlay's answer is final even if empty; otherwise the first name
// that is not empty wins.
std::string DesktopApp::FrontCoverAt(Vec2 ui) const {
    if (const Overlay* front = CoveringOverlay()) return front->CoverAt(ui);
    if (std::string cover = pause_->CoverAt(ui); !cover.empty()) return cover;
    for (const auto& o : overlays_)
        if (o->Active())
            if (std::string cover = o->CoverAt(ui); !cover.empty()) return cover;
    return {};
}

const Overlay* DesktopApp::CoveringOverlay() const {
    for (const auto& o : overlays_)
        if (o->Active() && o->CoversTheGame()) return o.get();
    return nullptr;
}

void DesktopApp::Handle(Engine& engine, const InputEvent& e) {
    // Routing comes first because the recorder is told whether the event reached the game.
    const bool reached = Route(e);
    if (recorder_)
        recorder_->Record(clock_, e, reached, engine, map_,
                          [this](Vec2 ui) { return FrontCoverAt(ui); });
}

// True when the event reaches the game.
bool DesktopApp::Route(const InputEvent& e) {
    // A full-screen ad stays in front of everything; Escape under it pauses (or resumes) once
    // the ad has gone, so the pause never hides the ad's own text.
    for (auto& o : overlays_)
        if (o->Active() && o->CoversTheGame()) {
            // A second Escape under the same ad takes the first one back, since the flag is
            // flipped rather than set.
            if (e.type == InputEventType::KeyDown && e.key == KeyCode::Escape)
                pauseWhenUncovered_ = !pauseWhenUncovered_;
            o->TakeInput(e);
            return false;
        }
    // Asked before the remaining overlays, so an event that the pause takes does not reach the
    // banner or a debug menu.
    if (pause_->TakeInput(e)) return false;
    for (auto& o : overlays_)
        if (o->Active() && o->TakeInput(e)) return false;
    // Before Attach there is no input source; the event is dropped and reported as not reaching
    // the game.
    if (input_) input_->Push(e);
    return input_ != nullptr;
}

void DesktopApp::PumpWindowEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closed_ = true;
            if (config_.flushSettings) config_.flushSettings();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && config_.flushSettings)
                config_.flushSettings();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateMapping(&engine);
        }
        // F12 is the front end's own: a picture of the window, never the game's input.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) {
            if (!e.key.repeat) timedShotDue_ = true;
            continue;
        }
        if (!fingers_.Accept(e)) continue;
        if (auto event = TranslateEvent(e, map_)) Handle(engine, *event);
    }
}

bool DesktopApp::Frame(Engine& engine, double seconds) {
    PumpWindowEvents(engine);
    if (player_) {
        std::vector<InputEvent> events;
        player_->Advance(clock_, engine, map_, events, screenshotsDue_);
        for (const InputEvent& e : events)
            Handle(engine, e);
    }
    for (auto& o : overlays_)
        o->Update(seconds);
    if (pauseWhenUncovered_ && !CoveringOverlay()) {
        pauseWhenUncovered_ = false;
        pause_->SetPaused(!pause_->Paused());
    }
    if (!Paused()) {
        if (config_.fixedStep)
            engine.RunFrame();
        else
            engine.RunFrame(static_cast<float>(seconds));
    } else if (input_) {
        input_->Clear();
    }
    if (recorder_) recorder_->Advance(clock_);
    Draw(engine);
    for (const std::string& file : screenshotsDue_)
        if (!SaveScreenshot(file)) ++failures_;
    screenshotsDue_.clear();
    if (timedShotDue_) SaveTimedScreenshot();
    Present();
    lastFrameClock_ = clock_;
    clock_ += seconds;
    // A script ends the session with its quit or its last step, unless a budget says when.
    const bool scriptOver =
        player_ && (player_->QuitRequested() || (!config_.frames && player_->Done()));
    return !closed_ && !engine.QuitRequested() && !scriptOver;
}

void DesktopApp::EnterBackground() {
    if (config_.flushSettings) config_.flushSettings();
    // Back in front, the game waits under the pause for the player's press.
    pause_->SetPaused(true);
}

void DesktopApp::SaveTimedScreenshot() {
    timedShotDue_ = false;
    if (config_.screenshotFolder.empty()) return;
    const std::filesystem::path folder = config_.screenshotFolder;
    std::string error;
    if (!MakeFoldersDurably(folder, error)) {
        Log::Error("could not save the screenshot: " + error);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    char name[96];
    std::snprintf(name, sizeof name, "screenshot_%s.%03d.png", stamp, static_cast<int>(ms));
    // Written private (mode 0600), as every file of the data folder; a failure is logged.
    SaveScreenshot((folder / name).string());
}

int DesktopApp::Run(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto start = last;
    int64_t frames = 0;
    while (true) {
        // Each wait aims at start plus the frame count times the frame length, so small delays do
        // not add up: at 1/60 s, frame 60 begins one second after the start, even if earlier ones
        // were late.
        if (config_.fixedStep && config_.paced && frames > 0)
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            static_cast<double>(frames) * engine.Config().frameLength)));
        // Used for fixed steps and for the very first frame, which has no earlier frame to measure
        // from.
        double seconds = engine.Config().frameLength;
        if (!config_.fixedStep && frames > 0) {
            const auto now = Clock::now();
            // A stall of 2 seconds advances the game by 0.1, so it does not leap ahead after a
            // pause in the process.
            seconds = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        const bool go = Frame(engine, seconds);
        // Called once the first picture has been presented, even when that frame also ends the
        // run.
        if (++frames == 1 && config_.firstFrameShown) config_.firstFrameShown();
        if (!go || (config_.frames && frames >= *config_.frames)) break;
    }
    if (!config_.screenshot.empty()) {
        // The back buffer was shown; draw the last state once more to capture it.
        Draw(engine);
        if (!SaveScreenshot(config_.screenshot)) ++failures_;
    }
    // Script failures join the failed screenshots, and any of them turns the exit code into 1.
    if (player_) failures_ += player_->Failures() + player_->ReportUnplayed();
    if (recorder_) recorder_->End(lastFrameClock_);
    return failures_ == 0 ? 0 : 1;
}

void DesktopApp::Draw(Engine& engine) {
    int pw = 0, ph = 0;
    DrawableSize(pw, ph);
    if (pw != map_.pixelWidth || ph != map_.pixelHeight) UpdateMapping(&engine);
    frame_->Begin(map_.pixelWidth, map_.pixelHeight);
    renderer_->Draw(engine, frame_->Width(), frame_->Height(), frame_->Scale());
    // The rasteriser starts on the scene while the UI's lists are made.
    glFlush();

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(map_.pixelWidth), static_cast<float>(map_.pixelHeight)};
    io.DisplayFramebufferScale = {1, 1};
    io.DeltaTime = engine.Config().frameLength;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const SpriteSheet* sheet = engine.FindSystem<SpriteSheet>();
    painter_.SetStyle(sheet ? sheet->style : UiStyle{});
    painter_.DrawScene(engine, list, map_);
    if (const GuiSystem* gui = engine.FindSystem<GuiSystem>()) painter_.DrawGui(*gui, list, map_);
    ImDrawList& top = *ImGui::GetForegroundDrawList();
    // The pause dims the game and its banner; a full-screen ad stays on top of it.
    for (auto& o : overlays_)
        if (o->Active() && !o->CoversTheGame()) o->Draw(top, map_, painter_);
    if (pause_->Active()) pause_->Draw(top, map_, painter_);
    for (auto& o : overlays_)
        if (o->Active() && o->CoversTheGame()) o->Draw(top, map_, painter_);
    ImGui::Render();
    // The UI smooths its own edges: only the scene pays for smoothing.
    frame_->Resolve(renderer_->OutlinedArea());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopApp::Present() {
    SDL_GL_SwapWindow(window_);
}

double DesktopApp::DrawnUiPixels() const {
    const ImDrawData* data = ImGui::GetDrawData();  // valid until the next frame begins
    return data ? CoveredPixels(*data) : 0;
}

std::string DesktopApp::GlRenderer() const {
#ifdef __EMSCRIPTEN__
    char name[256] = {};
    VornWebGlRenderer(name, sizeof name);
    return name[0] ? name : "an unknown renderer";
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "an unknown renderer";
#endif
}

bool DesktopApp::SoftwareRasteriser() const {
    return frame_ && frame_->Software();
}

// Blocks until the GL has carried out the commands given so far, whereas the flush in Draw merely
// sends them off.
void DesktopApp::Finish() {
    glFinish();
}

bool DesktopApp::SaveScreenshot(const std::string& path) {
    const int w = map_.pixelWidth, h = map_.pixelHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, a PNG's top-down.
    stbi_flip_vertically_on_write(1);
    // Encoded in memory, then written whole: stb's own file writing checks no write, so a full
    // disk gave an empty or cut picture reported as saved.
    std::string png;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<size_t>(size));
    };
    std::string error = "it cannot be encoded";
    // A temporary name beside it, renamed once every write and the close succeeded; a partial
    // file is removed.
    if (!stbi_write_png_to_func(append, &png, w, h, 3, pixels.data(), w * 3) ||
        !WriteFileDurably(path, png, error)) {
        Log::Error("could not save the screenshot '" + path + "': " + error);
        return false;
    }
    Log::Info("screenshot saved: " + path);
    return true;
}

}  // namespace Platform

// The front end: F12 pictures, and a scene whose edges come out smooth both ways a software
// rasteriser draws it (at the window's size with the edge filter over the outlined shapes, and
// smaller, filtered up).
#include "platform/desktop/desktop_app.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace {

// Mesa keeps a few bytes for good once a GL context has existed; only a process that opened
// a window skips the leak check at its exit.
bool openedAWindow = false;

}  // namespace

extern "C" int __lsan_is_turned_off() {
    return openedAWindow ? 1 : 0;
}

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// F12 is the front end's: a picture of the window in the data folder's screenshots, named by
// the time, kept private; the game never sees the key.
TEST(DesktopAppTest, F12SavesATimestampedScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder =
        fs::temp_directory_path() / ("desktop-app-" + std::to_string(::getpid())) / "screenshots";
    fs::remove_all(folder.parent_path());
    DesktopConfig config;
    config.fixedStep = true;
    config.screenshotFolder = folder.string();
    std::string error;
    openedAWindow = true;
    std::unique_ptr<DesktopApp> app = DesktopApp::Open(config, error);
    ASSERT_TRUE(app) << error;
    Engine engine;
    app->Attach(engine);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    ASSERT_TRUE(app->Frame(engine, 1.0 / 60));

    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder))
        shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    const std::string name = shots[0].filename().string();
    // screenshot_2026-12-25_08-15-00.123.png
    EXPECT_EQ(name.rfind("screenshot_20", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("screenshot_2026-12-25_08-15-00.123.png").size()) << name;
    struct stat st {};
    ASSERT_EQ(::stat(shots[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_GT(st.st_size, 1000);
    app.reset();
    fs::remove_all(folder.parent_path());
}

// A dark outlined box turned on the view's axis against a pale sky: its sides cross the rows
// at a slant, the way a fighter's limbs do.
void BuildSlantedBox(Engine& e) {
    SceneObject& camera = e.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = 60; });
    e.System<RenderSettings>().skybox = MakeMaterial("Sky", {0.8f, 0.9f, 1, 1});
    SceneObject& box = e.CreateObject("Box");
    box.GetTransform().SetEulerAngles({0, 0, 23});
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.SetMaterial(MakeMaterial("Dark", {0.1f, 0.1f, 0.15f, 1}));
    renderer.outline = true;
    box.AddComponentWith<PrimitiveMesh>([&](PrimitiveMesh& m) {
        m.shape = PrimitiveShape::Box;
        m.size = {3, 3, 3};
        m.renderer = &renderer;
    });
}

struct Edges {
    int edges = 0, blended = 0;
};

// Along each row, where the pale sky gives way to the dark box: smooth edges pass through a
// colour in between, hard ones jump.
Edges RowEdges(const std::vector<unsigned char>& rgb, int width, int height) {
    Edges out;
    auto lum = [&](int x, int y) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
    };
    for (int y = height / 4; y < height * 3 / 4; y += 3) {
        const float sky = lum(0, y);
        for (int x = 1; x + 3 < width; ++x) {
            if (std::abs(lum(x, y) - sky) > 8) continue;
            int dark = -1;
            for (int k = 1; k <= 3 && dark < 0; ++k)
                if (sky - lum(x + k, y) > 120) dark = x + k;
            if (dark < 0) continue;
            ++out.edges;
            const float span = sky - lum(dark, y);
            for (int m = x + 1; m < dark; ++m)
                if (sky - lum(m, y) > 0.15f * span && sky - lum(m, y) < 0.85f * span) {
                    ++out.blended;
                    break;
                }
            x = dark;
        }
    }
    return out;
}

TEST(DesktopAppTest, EdgesAreSmoothWhetherTheSceneIsDrawnFullSizeOrSmaller) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    for (float scale : {1.0f, 0.7f}) {
        SCOPED_TRACE(scale);
        DesktopConfig config;
        config.fixedStep = true;
        config.softwareSceneScale = scale;
        std::string error;
        openedAWindow = true;
        auto app = DesktopApp::Open(config, error);
        ASSERT_TRUE(app) << error;
        ASSERT_NE(app->GlRenderer().find("llvmpipe"), std::string::npos) << app->GlRenderer();
        EXPECT_TRUE(app->SoftwareRasteriser());  // the browser's page keeps its canvas small by it
        Engine engine;
        app->Attach(engine);
        BuildSlantedBox(engine);
        engine.RunFrames(1);
        app->Draw(engine);
        std::vector<unsigned char> rgb(static_cast<size_t>(config.width) * config.height * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, config.width, config.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        const Edges e = RowEdges(rgb, config.width, config.height);
        ASSERT_GT(e.edges, 40) << "no box against the sky";
        EXPECT_GT(e.blended, e.edges * 6 / 10) << e.blended << " of " << e.edges;
    }
}

}  // namespace

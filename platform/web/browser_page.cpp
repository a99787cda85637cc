/*
 * Keeps a browser canvas's pixel size matched to its size on the page, and passes page events on
 * to the app. The constructor registers callbacks that carry the object's pointer; hiding the page
 * sends the app to the background, and leaving it runs the flush function. Each FitCanvas call
 * first times the frame, which may lower the ratio cap, then sizes the canvas under that cap. The
 * cap never rises again.
 */
#include "platform/web/browser_page.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/desktop/desktop_app.h"

namespace Platform {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* page) {
    if (event->hidden) static_cast<BrowserPage*>(page)->Hidden();
    return EM_FALSE;
}

const char* OnLeave(int, const void*, void* page) {
    static_cast<BrowserPage*>(page)->Leaving();
    return nullptr;  // no question to the player
}

}  // namespace

BrowserPage::BrowserPage(DesktopApp& app, Config config, std::function<void()> flushSettings)
    : app_(app),
      config_(config),
      flush_(std::move(flushSettings)),
      budgetRatio_(config.maxPixelRatio) {
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnLeave);
}

// The callbacks hold a raw pointer to this object, so they are cleared before it goes.
BrowserPage::~BrowserPage() {
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
}

void BrowserPage::Hidden() {
    Log::Info("web: the page is hidden; the game pauses");
    app_.EnterBackground();
}

void BrowserPage::Leaving() {
    if (flush_) flush_();
}

double BrowserPage::CappedRatio(double deviceRatio, double cssWidth, double cssHeight,
                                const Config& config) {
    double ratio = std::min(deviceRatio > 0 ? deviceRatio : 1.0, config.maxPixelRatio);
    const double area = std::max(1.0, cssWidth) * std::max(1.0, cssHeight);
    // Pixels grow with the square of the ratio, hence the root: 720 x 1280 page pixels at ratio 3
    // exceed the default maxPixels, giving sqrt(3686400 / 921600) = 2.
    if (area * ratio * ratio > config.maxPixels) ratio = std::sqrt(config.maxPixels / area);
    return ratio;
}

void BrowserPage::FitCanvas() {
    const double now = emscripten_get_now();
    const double gap = now - lastFrame_;
    // A gap of over a second is a page out of sight or a scene being built, not a frame.
    if (++seen_ > config_.warmUpFrames && lastFrame_ > 0 && gap < 1000) {
        spent_ += gap;
        ++frames_;
    }
    // Updated for uncounted frames too, so a long gap is left out once and not carried into the
    // next.
    lastFrame_ = now;
    if (spent_ >= 1000) {
        if (config_.followBudget && spent_ / frames_ > config_.budgetMs && budgetRatio_ > 1 &&
            ratio_ > 1) {
            // Stepping from the ratio in use makes the step visible: with a cap of 3 but a ratio
            // of 2, it goes to 1.5, not 2.5.
            budgetRatio_ = std::max(1.0, std::min(budgetRatio_, ratio_) - config_.ratioStep);
            char text[128];
            std::snprintf(text, sizeof text,
                          "web: frames take %.0f ms; the canvas steps down to %.2f pixels a "
                          "page pixel",
                          spent_ / frames_, budgetRatio_);
            Log::Info(text);
        }
        spent_ = 0;
        frames_ = 0;
    }
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    Config budget = config_;
    budget.maxPixelRatio = budgetRatio_;
    ratio_ = CappedRatio(emscripten_get_device_pixel_ratio(), cssWidth, cssHeight, budget);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
    int shownWidth = 0, shownHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &shownWidth, &shownHeight);
    // Setting a canvas's size clears it even when the size is unchanged, so only a real change is
    // written.
    if (shownWidth != width || shownHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
}

}  // namespace Platform

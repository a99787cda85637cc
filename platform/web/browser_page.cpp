#include "platform/web/browser_page.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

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
    : app_(app), config_(config), flush_(std::move(flushSettings)) {
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnLeave);
}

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
    if (area * ratio * ratio > config.maxPixels) ratio = std::sqrt(config.maxPixels / area);
    return ratio;
}

void BrowserPage::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    ratio_ = CappedRatio(emscripten_get_device_pixel_ratio(), cssWidth, cssHeight, config_);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
    int now = 0, nowHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &now, &nowHeight);
    if (now != width || nowHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
}

}  // namespace Platform

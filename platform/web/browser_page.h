#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

class DesktopApp;

/// The page's habits of a phone app, for the desktop front end running in a browser:
/// - the canvas's pixels follow its size on the page at the device's pixel ratio, capped so
///   that a frame stays in budget (text stays crisp on a 3x phone): at most maxPixelRatio and
///   maxPixels, and lower by steps while the frames come slower than the budget;
/// - the first touch takes the page to full screen where the browser allows it, and the first
///   touch, click or key starts the sound (browsers keep audio silent until then): both in
///   browser_page.js, which runs before the game's code;
/// - the page going out of sight sends the app to the background (DesktopApp::EnterBackground),
///   as a phone pauses an app; leaving the page flushes what is set.
class BrowserPage {
public:
    struct Config {
        /// At most this many canvas pixels a page pixel, ...
        double maxPixelRatio = 3;
        /// ... and at most this many pixels in all (a 1440 x 2560 phone's).
        double maxPixels = 1440.0 * 2560.0;
        /// Frames slower than this on average over a second step the ratio down by
        /// ratioStep, to no less than 1 (a device too slow for its own pixel ratio).
        double budgetMs = 1000.0 / 30;
        double ratioStep = 0.5;
        /// Off for a replay on the fixed frame length, whose pictures must not depend on how
        /// fast the machine drew them.
        bool followBudget = true;
        /// The first frames build the scenes and the font atlas: not counted.
        int warmUpFrames = 120;
    };

    /// Listens to the page for `app` (not owned; it outlives the page object).
    BrowserPage(DesktopApp& app, Config config, std::function<void()> flushSettings);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// Sizes the canvas's pixels to its page size at the capped ratio; before each frame (it
    /// also times the frames for the budget).
    void FitCanvas();
    /// Canvas pixels per page pixel, as last fitted.
    double PixelRatio() const { return ratio_; }

    /// The capped ratio for a canvas of that many page pixels on a device of that ratio.
    static double CappedRatio(double deviceRatio, double cssWidth, double cssHeight,
                              const Config& config);

    /// The page's listeners: it went out of sight; it is being left.
    void Hidden();
    void Leaving();

private:
    DesktopApp& app_;
    Config config_;
    std::function<void()> flush_;
    double ratio_ = 1;
    double budgetRatio_;    // the cap the frame budget has come down to
    double lastFrame_ = 0;  // ms
    double spent_ = 0;      // ms of the frames counted
    int frames_ = 0;
    int64_t seen_ = 0;  // frames since the page opened
};

}  // namespace Platform

#pragma once

#include <functional>
#include <string>

#include "platform/core/vec.h"
#include "platform/desktop/screen_mapping.h"

namespace Platform {

class Engine;

/// Lets the page ask the running game what a player sees, as window.tfProbe (for the browser
/// tests and the benchmark, which drive the page by touch as a player would):
///   pointOf(name)  where a touch reaches the named widget (or object on screen), in the page's
///                  CSS pixels: {x, y}; or {why} while it is missing, off screen or covered
///   rectOf(name)   the named widget's rectangle in CSS pixels {left, top, right, bottom}, or null
///   shown(name)    whether the named object is active in its scene
///   setting(key)   an integer of the settings store (0 when missing)
///   upload()       the analytics upload's {sentUpTo, failedAttempts}
///   frames()       frames drawn so far
/// One probe at a time; it answers while it lives.
class PageProbe {
public:
    /// What lies over the game at a UI point and takes a press there (the front end's pause or
    /// an ad), or an empty string.
    using FrontCover = std::function<std::string(Vec2 ui)>;

    PageProbe(Engine& engine, std::function<ScreenMapping()> mapping, FrontCover cover = {});
    ~PageProbe();
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;

    /// Counts a drawn frame (the front end calls it after each).
    void FrameDrawn() { ++frames_; }

    std::string PointOf(const std::string& name) const;
    std::string RectOf(const std::string& name) const;
    bool Shown(const std::string& name) const;
    int Frames() const { return frames_; }

private:
    Vec2 ToCss(Vec2 ui) const;

    Engine& engine_;
    std::function<ScreenMapping()> mapping_;
    FrontCover cover_;
    int frames_ = 0;
};

}  // namespace Platform

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/engine_system.h"
#include "platform/ui/ui_style.h"

namespace Platform {

class Engine;

/// Glyphs of the front end's icon font (Material Icons), by their code points.
enum class Icon : char32_t {
    None = 0,
    VolumeUp = 0xE050,
    VolumeOff = 0xE04F,
    MusicNote = 0xE405,
    MusicOff = 0xE440,
    Pause = 0xE034,
    Coin = 0xE263,  // a coin with a dollar sign
    Check = 0xE5CA,
    Lock = 0xE897,
    Star = 0xE838,
    Play = 0xE037,
    Cart = 0xE8CC,
    Back = 0xE5C4,
    Replay = 0xE042,
    Video = 0xE04B,
    Heart = 0xE87D,
    Swipe = 0xE9EC,
    ToggleOn = 0xE9F6,
    ToggleOff = 0xE9F5,
    Sad = 0xE811,
    Trophy = 0xEA23,
};

/// Every icon, for the font atlas.
inline constexpr Icon kAllIcons[] = {
    Icon::VolumeUp, Icon::VolumeOff, Icon::MusicNote, Icon::MusicOff, Icon::Pause,
    Icon::Coin,     Icon::Check,     Icon::Lock,      Icon::Star,     Icon::Play,
    Icon::Cart,     Icon::Back,      Icon::Replay,    Icon::Video,    Icon::Heart,
    Icon::Swipe,    Icon::ToggleOn,  Icon::ToggleOff, Icon::Sad,      Icon::Trophy};

/// What a sprite is drawn as; an image tints it with its colour.
enum class SpriteShape {
    None,    // only the icon and the drawing
    Rect,    // a plain rectangle
    Button,  // a rounded button: a darker base below, a lit top, an outline
    Card,    // a rounded panel in the art's own fill colour
    Ring,    // a rounded outline only
    Halo,    // a round outline only (a burst)
    Circle,
    Star,
};

/// A stroke of a small drawing: a round-capped line from `from` to `to` (a dot when they
/// meet), in fractions of the image's square (origin bottom-left, y up); `width` likewise.
struct SpriteStroke {
    Vec2 from, to;
    float width = 0.1f;
};

/// How the front end draws a named sprite. The game's art is drawn, not loaded: a shape, an
/// icon over it and a small drawing in the image's colour.
struct SpriteArt {
    SpriteShape shape = SpriteShape::Rect;
    /// The shape's colour when it is not the image's (a card behind a drawing).
    bool ownFill = false;
    Color fill = Color::White();
    /// A glyph over the shape: centre and height in fractions of the image's smaller side.
    Icon icon = Icon::None;
    Color iconColor = Color::White();
    /// The icon in the image's colour instead (a coin in the cash's gold).
    bool iconTinted = false;
    Vec2 iconAt{0.5f, 0.5f};
    float iconSize = 0.62f;
    /// A round badge behind the icon (a check mark in a corner) when its alpha is above 0.
    Color badge = Color::Clear();
    /// Drawn in the image's colour with a dark outline, over the shape.
    std::vector<SpriteStroke> drawing;
};

/// The sprites' art by name and the style they are drawn in, set by the scene content; the
/// front end reads them when drawing. Obtained with `engine.System<SpriteSheet>()`. Headless
/// nothing reads them.
class SpriteSheet : public EngineSystem {
public:
    explicit SpriteSheet(Engine&) {}

    UiStyle style;

    void Set(const std::string& sprite, SpriteArt art) { art_[sprite] = std::move(art); }
    /// The art of a sprite, or null when none was set.
    const SpriteArt* Find(std::string_view sprite) const;

private:
    std::map<std::string, SpriteArt, std::less<>> art_;
};

}  // namespace Platform

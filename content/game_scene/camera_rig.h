#pragma once

#include <vector>

#include "content/game_scene/scene_parts.h"
#include "platform/core/object.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

/// The fight camera on the camera rig: while no menu is up it frames every shown body (the
/// fighters, their ragdolls, the dance model) close enough that a fighter fills a good part of
/// the screen; under the main menu and the shop it shows the fighters on their beds in the band
/// of the screen the buttons leave free; under an end screen it holds the wide view of the whole
/// arena. It moves on a critically damped spring, so a change of view eases in and out. It only
/// places the rig: the shaker on the camera below shakes on top, and nothing the game decides
/// reads where it is. With no renderer attached it does nothing (see Screen::ViewWanted).
class FightCamera : public Platform::Component {
public:
    /// The camera under the rig (its field of view and aspect size the frame).
    Platform::Handle<Platform::Camera> camera;
    /// Parts that bound the framed bodies (heads, fists, feet, pelvises); those shown count.
    std::vector<Platform::Handle<Platform::SceneObject>> framed;
    /// Parts of the winner's celebration: while one is shown, the camera frames these alone.
    std::vector<Platform::Handle<Platform::SceneObject>> hero;
    /// While any of these is shown the camera holds the wide view.
    std::vector<Platform::Handle<Platform::SceneObject>> widePanels;
    /// Of those, the ones that cut to it at once when they appear (the end screens: their
    /// fireworks are placed by the camera's height, which must be the wide view's from the
    /// first).
    std::vector<Platform::Handle<Platform::SceneObject>> cutPanels;
    /// The wide view: the rig's position and its pitch (degrees down).
    Platform::Vec3 widePosition;
    float widePitch = 0;
    /// While any of these is shown (and none of the wide ones) the camera holds the menu view.
    std::vector<Platform::Handle<Platform::SceneObject>> menuPanels;
    /// The menu view: the world points it shows (the fighters where a fight starts, the beds),
    /// seen at this pitch and yaw (degrees), `padding` inside the screen's sides and inside the
    /// band between `menuTop` and `menuBottom` (shares of the screen's height from its top and
    /// from its bottom).
    std::vector<Platform::Vec3> menuPoints;
    float menuPitch = 0;
    float menuYaw = 0;
    float menuTop = 0;
    float menuBottom = 0;
    float menuPadding = 0;

    /// Where the rig heads now: the wide view, or the frame around the shown bodies. A view is
    /// the point looked at, the distance to it, the pitch (degrees down) and the yaw (degrees
    /// to the right).
    struct View {
        Platform::Vec3 centre;
        float distance = 0;
        float pitch = 0;
        float yaw = 0;
        Platform::Quat Rotation() const;
        Platform::Vec3 Position() const;
    };
    View Desired() const;
    /// Whether an end screen holds the wide view (or nothing is there to frame).
    bool Wide() const;
    /// Whether a menu holds the menu view (and no end screen the wide one).
    bool Menu() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    using Parts = std::vector<Platform::Handle<Platform::SceneObject>>;
    static bool AnyShown(const Parts& parts);
    View WideView() const;
    View MenuView(const Platform::Camera& cam) const;
    void Place();

    /// Each framed or hero part's last position and its velocity, seen frame to frame: the frame
    /// leads a fast part (a blow's recoil) instead of losing it.
    struct Track {
        Platform::Vec3 last;
        Platform::Vec3 velocity;
        bool known = false;
    };
    void TrackParts(float dt);
    std::vector<Track> framedTracks_, heroTracks_;

    View current_;
    Platform::Vec3 centreVelocity_;
    float distanceVelocity_ = 0;
    float pitchVelocity_ = 0;
    float yawVelocity_ = 0;
    /// The view held last frame: wide, menu or fight.
    enum class Held { Wide, Menu, Fight };
    Held Holding() const;
    Held held_ = Held::Wide;
    bool wasCut_ = false;
    float sinceChange_ = 0;
    /// Frames passed with nothing drawn since the rig last moved.
    bool idle_ = false;
};

/// The main camera (tagged "MainCamera") in front of the arena, with the shaker that the
/// knock-out stresses. The shaker sits on the camera under the rig that `FightCamera` moves.
void BuildCamera(Platform::Engine& engine, SceneParts& parts);

/// Hands the fight camera the bodies to frame and the menus that widen it.
void WireCamera(SceneParts& parts);

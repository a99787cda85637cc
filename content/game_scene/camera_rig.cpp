#include "content/game_scene/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/game_scene/look.h"
#include "content/game_scene/tuning.h"
#include "platform/core/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"

using namespace Platform;
using namespace GameTuning;
using namespace GameLook;

namespace {

// The critically damped spring of a smooth follow: eases in and out, never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float x = omega * dt;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float next = target + (change + temp) * k;
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

// The share of the screen's height kept clear at the bottom for the pose buttons.
constexpr float kBottomShare = 0.2f;

SceneObject* FindInside(SceneObject& root, const char* name) {
    if (root.Name() == name) return &root;
    for (Transform* child : root.GetTransform().Children())
        if (SceneObject* found = FindInside(child->GetObject(), name)) return found;
    return nullptr;
}

}  // namespace

bool FightCamera::AnyShown(const Parts& parts) {
    for (const auto& part : parts)
        if (const SceneObject* p = part.Get(); p && p->ActiveInHierarchy()) return true;
    return false;
}

bool FightCamera::Wide() const {
    if (AnyShown(widePanels)) return true;
    return !AnyShown(menuPanels) && !AnyShown(framed) && !AnyShown(hero);
}

bool FightCamera::Menu() const {
    return !AnyShown(widePanels) && AnyShown(menuPanels);
}

FightCamera::Held FightCamera::Holding() const {
    return Wide() ? Held::Wide : Menu() ? Held::Menu : Held::Fight;
}

Quat FightCamera::View::Rotation() const {
    return Quat::Euler(pitch, yaw, 0);
}

Vec3 FightCamera::View::Position() const {
    return centre - Rotation() * Vec3::Forward() * distance;
}

FightCamera::View FightCamera::WideView() const {
    // The wide view as the point it looks at in the arena's plane.
    View wideView{{}, 0, widePitch, 0};
    const Vec3 forward = wideView.Rotation() * Vec3::Forward();
    wideView.distance = -widePosition.z / forward.z;
    wideView.centre = widePosition + forward * wideView.distance;
    return wideView;
}

FightCamera::View FightCamera::MenuView(const Camera& cam) const {
    View view{{}, 0, menuPitch, menuYaw};
    if (menuPoints.empty()) return WideView();
    const Quat rotation = view.Rotation();
    const Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
    const Vec3 forward = rotation * Vec3::Forward();
    // In the view's axes, a point (x, y, z) shows inside the band when, with the camera at
    // (cx, cy, cz), |x - cx| <= a t (z - cz) and bottom t (z - cz) <= y - cy <= top t (z - cz)
    // (t the tangent of half the field of view, top and bottom the band's edges from -1 to 1).
    // Each edge bounds cx or cy by a line in cz of the same slope for every point, so the
    // nearest camera is where the tightest bounds of opposite edges meet.
    const float t = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float at = cam.Aspect() * t;
    const float top = 1 - 2 * menuTop, bottom = -1 + 2 * menuBottom;
    const float pad = menuPadding;
    float leftMost = -1e9f, rightMost = 1e9f, lowMost = -1e9f, highMost = 1e9f, nearest = 1e9f;
    float depth = 0;
    for (const Vec3& p : menuPoints) {
        const float x = Vec3::Dot(p, right), y = Vec3::Dot(p, up), z = Vec3::Dot(p, forward);
        leftMost = std::max(leftMost, x + pad - at * z);          // cx >= this + at cz
        rightMost = std::min(rightMost, x - pad + at * z);        // cx <= this - at cz
        lowMost = std::max(lowMost, y + pad - top * t * z);       // cy >= this + top t cz
        highMost = std::min(highMost, y - pad - bottom * t * z);  // cy <= this + bottom t cz
        nearest = std::min(nearest, z);
        depth += z;
    }
    depth /= static_cast<float>(menuPoints.size());
    float cz = (rightMost - leftMost) / (2 * at);
    if (top > bottom) cz = std::min(cz, (highMost - lowMost) / ((top - bottom) * t));
    cz = std::min(cz, nearest - kFightMinDistance);
    // Across, the view is centred; up, the points sit in the middle of the room the band leaves.
    const float cx = (leftMost + at * cz + rightMost - at * cz) / 2;
    const float cy = (lowMost + top * t * cz + highMost + bottom * t * cz) / 2;
    view.distance = depth - cz;
    view.centre = right * cx + up * cy + forward * depth;
    return view;
}

FightCamera::View FightCamera::Desired() const {
    const Camera* cam = camera.Get();
    if (!cam || Wide()) return WideView();
    if (Menu()) return MenuView(*cam);
    // The bodies' extent across and up the view, seen from the fight's angle.
    View view{{}, 0, kFightPitch, kFightYaw};
    const Quat rotation = view.Rotation();
    const Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
    const Vec3 forward = rotation * Vec3::Forward();
    struct Seen {
        float x, y, z;  // across, up and along the view
    };
    const bool heroes = AnyShown(hero);
    const Parts& parts = heroes ? hero : framed;
    const std::vector<Track>& tracks = heroes ? heroTracks_ : framedTracks_;
    // Each shown part where it is and where it heads. Walked twice (the extent, then the
    // distance) rather than gathered, so that the camera allocates nothing per frame.
    auto forEachSeen = [&](auto&& visit) {
        for (size_t i = 0; i < parts.size(); ++i) {
            const SceneObject* p = parts[i].Get();
            if (!p || !p->ActiveInHierarchy()) continue;
            const Vec3 at = p->GetTransform().Position();
            const Vec3 ahead = i < tracks.size() ? at + tracks[i].velocity * kLeadSeconds : at;
            // Over the dancer, room for the win caption.
            const Vec3 above = heroes ? at + Vec3::Up() * kHeroHeadroom : at;
            for (Vec3 point : {at, ahead, above})
                visit(
                    Seen{Vec3::Dot(point, right), Vec3::Dot(point, up), Vec3::Dot(point, forward)});
        }
    };
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, depth = 0;
    int count = 0;
    forEachSeen([&](const Seen& s) {
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        depth += s.z;
        ++count;
    });
    depth /= static_cast<float>(count);
    const float midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    // The nearest distance at which every part shows, `kFramePadding` inside the edges and above
    // the strip at the bottom, each at its own depth. The view looks at the parts' middle,
    // lowered by the strip's share of the visible half-height.
    const float t = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float a = cam->Aspect(), s = kBottomShare, pad = kFramePadding;
    float distance = kFightMinDistance;
    forEachSeen([&](const Seen& p) {
        const float dz = p.z - depth;
        distance = std::max({distance, (std::fabs(p.x - midX) + pad) / (t * a) - dz,
                             (p.y - midY + pad) / (t * (1 - s)) - dz / (1 - s),
                             (midY - p.y + pad) / (t * (1 - s)) - dz * (1 - 2 * s) / (1 - s)});
    });
    view.distance = std::min(distance, kFightMaxDistance);
    view.centre = right * midX + up * (midY - s * t * view.distance) + forward * depth;
    view.centre.y = std::max(view.centre.y, kFightMinCentreY);
    return view;
}

void FightCamera::TrackParts(float dt) {
    auto track = [&](const Parts& parts, std::vector<Track>& tracks) {
        tracks.resize(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const SceneObject* p = parts[i].Get();
            Track& t = tracks[i];
            if (!p || !p->ActiveInHierarchy()) {
                t = {};
                continue;
            }
            const Vec3 at = p->GetTransform().Position();
            // A jump (a fighter put back at its start) is no velocity; a little smoothing
            // keeps the lead from twitching at each physics step.
            const Vec3 v = t.known ? (at - t.last) / dt : Vec3::Zero();
            t.velocity =
                v.Magnitude() > kLeadMaxSpeed ? Vec3::Zero() : t.velocity + (v - t.velocity) * 0.3f;
            t.last = at;
            t.known = true;
        }
    };
    track(framed, framedTracks_);
    track(hero, heroTracks_);
}

void FightCamera::Start() {
    current_ = Desired();
    held_ = Holding();
    Place();
}

void FightCamera::LateUpdate() {
    // Real time: the slow motion of a knock-out slows the bodies, not the camera's catching up.
    const float dt = GetTime().UnscaledDeltaTime();
    if (dt <= 0) return;
    // With nothing drawn the frame is nobody's: the rig stays put, and once something is drawn
    // again it cuts to its view, as there was no picture to ease from.
    if (!GetEngine().System<Screen>().ViewWanted()) {
        idle_ = true;
        return;
    }
    if (idle_) {
        idle_ = false;
        framedTracks_.clear();
        heroTracks_.clear();
        TrackParts(dt);
        wasCut_ = AnyShown(cutPanels);
        held_ = Holding();
        sinceChange_ = kViewChangeSeconds * 2;
        current_ = Desired();
        centreVelocity_ = Vec3::Zero();
        distanceVelocity_ = pitchVelocity_ = yawVelocity_ = 0;
        Place();
        return;
    }
    TrackParts(dt);
    const bool cut = AnyShown(cutPanels);
    if (cut && !wasCut_) {
        wasCut_ = true;
        held_ = Held::Wide;
        current_ = Desired();
        centreVelocity_ = Vec3::Zero();
        distanceVelocity_ = pitchVelocity_ = yawVelocity_ = 0;
        Place();
        return;
    }
    wasCut_ = cut;
    const Held held = Holding();
    if (held != held_) sinceChange_ = 0;
    held_ = held;
    sinceChange_ += dt;
    const bool changing = sinceChange_ < kViewChangeSeconds * 2;
    const float follow = changing ? kViewChangeSeconds : kFollowSeconds;
    const View target = Desired();
    // Out quickly, so that a blow's recoil stays in the frame; back in gently.
    const float zoom = changing                              ? kViewChangeSeconds
                       : target.distance > current_.distance ? kZoomOutSeconds
                                                             : kZoomInSeconds;
    Vec3& c = current_.centre;
    c = {SmoothDamp(c.x, target.centre.x, centreVelocity_.x, follow, dt),
         SmoothDamp(c.y, target.centre.y, centreVelocity_.y, follow, dt),
         SmoothDamp(c.z, target.centre.z, centreVelocity_.z, follow, dt)};
    current_.distance = SmoothDamp(current_.distance, target.distance, distanceVelocity_, zoom, dt);
    current_.pitch = SmoothDamp(current_.pitch, target.pitch, pitchVelocity_, follow, dt);
    current_.yaw = SmoothDamp(current_.yaw, target.yaw, yawVelocity_, follow, dt);
    Place();
}

void FightCamera::Place() {
    GetTransform().SetPosition(current_.Position());
    GetTransform().SetRotation(current_.Rotation());
}

void BuildCamera(Engine& e, SceneParts& parts) {
    SceneObject& rig = e.CreateObject("CameraRig");
    rig.GetTransform().SetPosition(kCameraPosition);
    rig.GetTransform().SetEulerAngles({kCameraPitch, 0, 0});
    SceneObject& cam = e.CreateObject("Main Camera", &rig);
    cam.SetTag(Camera::kMainCameraTag);
    parts.camera =
        &cam.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = kCameraFieldOfView; });
    parts.shaker = &cam.AddComponentWith<CameraShaker>([](CameraShaker& s) {
        s.maximumTranslation = kShakeTranslation;
        s.maximumAngle = kShakeAngle;
        s.recoverySpeed = kShakeRecovery;
        s.seed = 7;
    });
    rig.AddComponentWith<FightCamera>([&](FightCamera& f) {
        f.camera = parts.camera;
        f.widePosition = kCameraPosition;
        f.widePitch = kCameraPitch;
        f.menuPitch = kMenuPitch;
        f.menuYaw = kMenuYaw;
        f.menuTop = kMenuTopShare;
        f.menuBottom = kMenuBottomShare;
        f.menuPadding = kMenuPadding;
        // The fighters where a fight starts, over the middle of their beds.
        for (float side : {-1.0f, 1.0f})
            for (float dx : {-kMenuFighterHalfWidth, kMenuFighterHalfWidth})
                for (float dy : {-kMenuFighterBelow, kMenuFighterAbove})
                    f.menuPoints.push_back({side * kSideX + dx, kStartHeight + dy, 0});
    });
}

void WireCamera(SceneParts& parts) {
    auto* rig = parts.camera->GetTransform().Parent()->GetObject().GetComponent<FightCamera>();
    auto frame = [&](const BodyModel& body) {
        rig->framed.push_back(body.head);
        for (SceneObject* end : body.fists)
            rig->framed.push_back(end);
    };
    for (const FighterParts* f : {&parts.player, &parts.opponent}) {
        frame(f->body);
        frame(f->ragdollBody);
    }
    // The dance model's parts carry plain names.
    if (parts.danceModel)
        for (const char* name : {"HEAD", "LDA", "RDA", "LDDL", "RDDL"})
            if (SceneObject* part = FindInside(*parts.danceModel, name)) rig->hero.push_back(part);
    for (SceneObject* panel : {parts.menuPanel, parts.shopPanel})
        if (panel) rig->menuPanels.push_back(panel);
    for (SceneObject* panel : {parts.winPanel, parts.losePanel})
        if (panel) rig->widePanels.push_back(panel);
    for (SceneObject* panel : {parts.winPanel, parts.losePanel})
        if (panel) rig->cutPanels.push_back(panel);
}

#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace Platform {

class SceneObject;

/// Placement of a scene object: local position, rotation and scale relative to its parent.
/// World values are derived from the parent chain and kept until any placement or parent in
/// the engine changes, so reading every level of a chain costs one walk of it.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& GetObject() const { return *owner_; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 LocalPosition() const { return localPosition_; }
    /// Writing the value a placement already has changes nothing (no cached placement goes
    /// stale, nothing is marked moved).
    void SetLocalPosition(Vec3 v) {
        if (SameBits(localPosition_, v)) return;
        localPosition_ = v;
        Moved();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        const Quat n = q.Normalized();
        if (SameBits(localRotation_, n)) return;
        localRotation_ = n;
        Moved();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    /// Content writes a held pose every step: the angles last written are kept with the
    /// rotation they gave, so writing them again while that rotation holds costs no trigonometry.
    void SetLocalEulerAngles(Vec3 degrees) {
        if (eulerKept_ && SameBits(eulerDegrees_, degrees) &&
            SameBits(eulerRotation_, localRotation_))
            return;
        SetLocalRotation(Quat::Euler(degrees));
        eulerDegrees_ = degrees;
        eulerRotation_ = localRotation_;
        eulerKept_ = true;
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (SameBits(localScale_, s)) return;
        localScale_ = s;
        Moved();
    }
    /// World scale, ignoring the skew a rotated parent with uneven scale would add.
    Vec3 LossyScale() const;

    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void SetUp(Vec3 up) { SetRotation(Quat::FromToRotation(Vec3::Up(), up)); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(Rotation()) * world; }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    Transform* Parent() const { return parent_; }
    /// Re-parents; `worldPositionStays` keeps the world placement, otherwise the local one.
    /// Null moves the object to the scene root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    /// The direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    /// The engine's placement epoch at the last change of this local placement or of the parent
    /// (0: none since it was made). A change anywhere above is not counted here.
    uint64_t ChangedAt() const { return changedAt_; }
    /// The engine's change generation (`Engine::TakeChangeGeneration`) at the last change of a
    /// local placement or a parent strictly below this transform (a child leaving counts; 0:
    /// none). A body's sync reads it to skip its colliders while nothing under it moved.
    uint64_t BelowChangedAt() const { return belowChangedAt_; }

    /// Marks this placement as part of a UI layout (a widget's rectangle turns and scales with
    /// it): its changes raise the engine's layout version.
    void MarkLayout() { layout_ = true; }
    bool InLayout() const { return layout_; }

private:
    friend class SceneObject;
    friend class Engine;

    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    /// World position, rotation and lossy scale: the kept one, or one walk up to the nearest
    /// ancestor whose kept placement is fresh and back down, keeping each on the way.
    const Placement& WorldPlacement() const;
    /// Marks every kept world placement stale.
    void Moved();
    /// Stamps `generation` on `from` and its ancestors, up to one that has it.
    static void StampAncestors(Transform* from, uint64_t generation);
    /// Exactly the same value, bit for bit (a negative zero is not a zero).
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    /// `world` in the local space of placement `w` (its inverse transform).
    static Vec3 InverseTransformPoint(const Placement& w, Vec3 world);

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable Placement world_{};
    mutable uint64_t worldEpoch_ = 0;  // the engine's placement epoch when world_ was made
    uint64_t changedAt_ = 0;
    uint64_t belowChangedAt_ = 0;
    // The Euler angles last written and the local rotation they gave.
    Vec3 eulerDegrees_;
    Quat eulerRotation_;
    bool eulerKept_ = false;
    bool layout_ = false;
};

}  // namespace Platform

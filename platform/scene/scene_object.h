#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_cast.h"
#include "platform/scene/transform.h"

namespace Platform {

class Component;
class Engine;
namespace detail {
/// The frame hooks component type T overrides (defined with Component).
template <class T>
constexpr uint8_t HooksOf();
}  // namespace detail

/// A node of the scene: name, tag, layer, active and static flags, a transform and the
/// components it owns. Created and destroyed only through the Engine.
class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    Engine& GetEngine() const { return *engine_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index in [0, 32).
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool IsStatic() const { return static_; }
    void SetStatic(bool s) { static_ = s; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and all its parents active (kept up to date by every activation and
    /// re-parent, so reading it costs nothing however deep the object lies).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs creation (first time) and activation hooks of every component that
    /// becomes active, parents before children; deactivation runs the deactivation hooks and
    /// stops the components' routines.
    void SetActive(bool active);
    /// A template (made by Engine::CreateTemplate) is never run: it only serves to be copied.
    bool IsTemplate() const { return template_; }
    /// Destroyed, or its destruction has begun (its destruction hooks are running).
    bool IsGoingAway() const { return dying_ || IsDestroyed(); }

    /// Adds a component of type T. `setup` runs before the creation hook, as scene content
    /// would set fields. On an active object the creation and activation hooks run before
    /// this returns (unless the engine is building a scene, when they wait for its end). On an
    /// object that is being or was destroyed it is destroyed at once, without hooks.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), &CloneAs<T>, detail::HooksOf<T>());
        return ref;
    }
    template <class T, class Setup>
    T& AddComponentWith(Setup&& setup) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T& ref = *c;
        setup(ref);
        Attach(std::move(c), &CloneAs<T>, detail::HooksOf<T>());
        return ref;
    }

    /// The first component of type T (or implementing interface T) on this object.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!IsGone(*c))
                if (auto* t = CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!IsGone(*c))
                if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its children depth first. Inactive objects are skipped unless
    /// `includeInactive`; this object itself is searched when active or when asked to.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return false;
        });
        return out;
    }
    /// This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->GetObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Used by Transform when the parent changes: brings the activity in the hierarchy of this
    /// object and its descendants up to date, then runs hooks if it moved.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);

private:
    friend class Engine;
    /// The copy's shell: takes the life reserved for `original` in the active CloneScope.
    SceneObject(Engine& engine, const SceneObject& original, std::string name);
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_unique<T>(static_cast<const T&>(c));
        else
            return nullptr;
    }
    /// `hooks`: the frame hooks the component's type overrides (detail::HooksOf).
    void Attach(std::unique_ptr<Component> c, Cloner cloner, uint8_t hooks);
    /// Sets the kept activity in the hierarchy from the parent's and its own flag, and that of
    /// every descendant whose value follows. Runs no hooks.
    void RefreshActiveInHierarchy();
    static bool IsGone(const Component& c);
    /// Calls `visit` for this object and its descendants depth first until it returns true.
    bool VisitHierarchy(bool includeInactive,
                        const std::function<bool(const SceneObject&)>& visit) const;

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ and the parent's activeInHierarchy_
    bool static_ = false;
    bool template_ = false;
    bool keptAcrossLoads_ = false;
    bool dying_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Cloner> cloners_;
};

}  // namespace Platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Engine;

/// A scene loading in the background. Loading takes a few frames; progress rises to 0.9 and
/// stays at exactly 0.9f while the switch is not allowed. Once allowed, the switch happens at the
/// end of a frame: the loaded scenes are replaced, progress becomes 1, the load is done and the
/// finished callbacks run, in the order they were added.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    /// Runs `callback` after the switch (at once if it already happened).
    void OnCompleted(std::function<void()> callback);
    const std::string& SceneName() const { return scene_; }

private:
    friend class Scenes;
    std::string scene_;
    float progress_ = 0;
    int framesLoaded_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

/// The scenes of the build: builders registered by name, numbered in registration order (the
/// build list). Loading a scene destroys every object not kept across loads and runs the
/// builder, whose components' creation hooks wait for the builder's end.
class Scenes {
public:
    using Builder = std::function<void(Engine&)>;

    explicit Scenes(Engine& engine) : engine_(engine) {}

    /// Adds a scene at the end of the build list; registering a name again replaces its builder.
    void Register(std::string name, Builder builder);
    /// Build-list position of the named scene, or -1.
    int BuildIndex(std::string_view name) const;
    /// Name at a build-list position, or empty.
    std::string NameAt(int buildIndex) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Has(std::string_view name) const { return BuildIndex(name) >= 0; }

    /// Loads at the end of this frame. False (and an error logged) for an unknown scene.
    bool Load(std::string_view name);
    bool Load(int buildIndex);
    /// Loads within this call. Asked while a scene is being loaded (by its builder or a
    /// destruction hook of the old scene), it waits for the end of the frame instead, with a
    /// warning: a load never runs inside another.
    bool LoadNow(std::string_view name);
    /// Starts a background load; null (and an error logged) for an unknown scene. Loads run one
    /// after another in the order they were started.
    std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadAsync(int buildIndex);
    /// Frames a background load takes before it is ready to switch (4 by default, at least 1).
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    /// Name of the scene loaded last, empty before the first load.
    const std::string& ActiveName() const { return active_; }
    int ActiveBuildIndex() const { return BuildIndex(active_); }

    /// Called by the engine at the end of a frame: advances background loads, runs a requested
    /// load.
    void ProcessRequests();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void Replace(const Entry& entry);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::string active_;
    std::optional<std::string> requested_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    int loadFrames_ = 4;
    bool replacing_ = false;  // a load is destroying the old scene or building the new one
};

}  // namespace Platform

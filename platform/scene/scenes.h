#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Engine;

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
    /// Loads within this call.
    bool LoadNow(std::string_view name);

    /// Name of the scene loaded last, empty before the first load.
    const std::string& ActiveName() const { return active_; }
    int ActiveBuildIndex() const { return BuildIndex(active_); }

    /// Called by the engine at the end of a frame.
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
};

}  // namespace Platform

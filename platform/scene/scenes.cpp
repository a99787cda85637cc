#include "platform/scene/scenes.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {

void Scenes::Register(std::string name, Builder builder) {
    for (auto& e : entries_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(builder)});
}

int Scenes::BuildIndex(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::string Scenes::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count())
        return {};
    return entries_[static_cast<size_t>(buildIndex)].name;
}

bool Scenes::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    requested_ = std::string(name);
    return true;
}

bool Scenes::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Count()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list");
        return false;
    }
    requested_ = entries_[static_cast<size_t>(buildIndex)].name;
    return true;
}

bool Scenes::LoadNow(std::string_view name) {
    int index = BuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    // Copy: the builder may register scenes and move the list.
    Entry entry = entries_[static_cast<size_t>(index)];
    Replace(entry);
    return true;
}

void Scenes::ProcessRequests() {
    if (!requested_)
        return;
    std::string name = std::move(*requested_);
    requested_.reset();
    LoadNow(name);
}

void Scenes::Replace(const Entry& entry) {
    for (SceneObject* root : engine_.RootObjects(true))
        if (!engine_.IsKeptAcrossLoads(*root))
            engine_.DestroyImmediate(*root);
    active_ = entry.name;
    Engine::BuildScope build(engine_);
    entry.builder(engine_);
}

}  // namespace Platform

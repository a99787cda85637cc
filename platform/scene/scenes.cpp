/*
 * Keeps the build list and turns load requests into a swap of the engine's content. A deferred
 * load fills a single slot by name, while background loads queue up and only the front one
 * advances. ProcessRequests handles both, the background load first, and each goes through
 * LoadNow, which looks the name up again and hands a copy of the entry to Replace. The replacing_
 * flag keeps one swap from starting inside another.
 */
#include "platform/scene/scenes.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Platform {

// A known name keeps its place in the list, so build indices already handed out stay valid.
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
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Scenes::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count()) return {};
    return entries_[static_cast<size_t>(buildIndex)].name;
}

bool Scenes::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    // There is one slot, so a second request before ProcessRequests runs overwrites the first.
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
    if (replacing_) {
        // A builder (or a destruction hook of the old scene) that loads a scene would build it
        // inside the one being built, and without end if it loads its own scene.
        Log::Warning("Scene '" + std::string(name) + "' was asked for while '" + active_ +
                     "' is being loaded; it loads at the end of the frame");
        requested_ = std::string(name);
        return true;
    }
    // Copy: the builder may register scenes and move the list.
    Entry entry = entries_[static_cast<size_t>(index)];
    Replace(entry);
    return true;
}

void SceneLoad::OnCompleted(std::function<void()> callback) {
    if (done_)
        callback();
    else
        completed_.push_back(std::move(callback));
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = std::string(name);
    loads_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Count()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " is not in the build list");
        return nullptr;
    }
    return LoadAsync(entries_[static_cast<size_t>(buildIndex)].name);
}

void Scenes::ProcessRequests() {
    if (!loads_.empty()) {
        std::shared_ptr<SceneLoad> load = loads_.front();
        if (load->framesLoaded_ < loadFrames_) {
            ++load->framesLoaded_;
            // With 4 load frames the values are 0.225, 0.45, 0.675 and 0.9.
            load->progress_ = 0.9f * static_cast<float>(load->framesLoaded_) / loadFrames_;
        }
        if (load->framesLoaded_ >= loadFrames_) {
            // Set outright, so rounding above, or a frame count lowered during the load, still
            // leaves exactly 0.9f.
            load->progress_ = 0.9f;
            if (load->allowActivation_) {
                loads_.erase(loads_.begin());
                LoadNow(load->scene_);
                load->progress_ = 1;
                load->done_ = true;
                // done_ is already true here, so a callback that adds another runs it at once
                // instead of growing a list being walked.
                auto callbacks = std::move(load->completed_);
                for (auto& cb : callbacks)
                    cb();
            }
        }
    }
    if (!requested_) return;
    // The slot is emptied before loading, so a request made by the builder survives until the next
    // call.
    std::string name = std::move(*requested_);
    requested_.reset();
    LoadNow(name);
}

void Scenes::Replace(const Entry& entry) {
    struct Replacing {
        bool& flag;
        explicit Replacing(bool& f) : flag(f) { flag = true; }
        ~Replacing() { flag = false; }
    } replacing(replacing_);
    for (SceneObject* root : engine_.RootObjects(true))
        if (!engine_.IsKeptAcrossLoads(*root)) engine_.DestroyImmediate(*root);
    // Set after the teardown: destruction hooks still read the old name, the builder reads the new
    // one.
    active_ = entry.name;
    // Destroyed before the replacing guard, so whatever the scope runs at its end still finds
    // replacing_ set.
    Engine::BuildScope build(engine_);
    entry.builder(engine_);
}

}  // namespace Platform

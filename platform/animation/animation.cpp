/*
 * Keeps a list of named clips and drives one cursor through whichever was started last. Both Play
 * overloads end in Begin, which poses the object and starts the cursor; Update then advances it
 * each frame and invokes the callbacks of the events it passed. Disabling stops the cursor, and
 * enabling starts the default clip anew rather than resuming.
 */
#include "platform/animation/animation.h"

#include "platform/scene/engine.h"

namespace Platform {

void Animation::AddClip(AnimationClipRef c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    for (auto& [n, existing] : clips_) {
        if (n == name) {
            existing = std::move(c);
            return;
        }
    }
    clips_.emplace_back(std::move(name), std::move(c));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(clips_, [&](const auto& entry) { return entry.first == name; });
}

AnimationClipRef Animation::GetClip(std::string_view name) const {
    for (const auto& [n, c] : clips_)
        if (n == name) return c;
    return nullptr;
}

bool Animation::Play() {
    return clip && Begin(clip, clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationClipRef c = GetClip(name);
    // The default clip can be played by name without having been added, but an added clip of the
    // same name wins.
    if (!c && clip && clip->name == name) c = clip;
    return c && Begin(std::move(c), std::string(name));
}

bool Animation::Begin(AnimationClipRef c, std::string name) {
    // Checked before anything is changed, so a refused start leaves the current name and cursor
    // alone.
    if (!IsActiveAndEnabled()) return false;
    playingName_ = std::move(name);
    // Posed at the clip's start at once: a clip started after this frame's update would
    // otherwise show the object's old pose for a frame first.
    c->Sample(GetTransform(), 0);
    cursor_.Start(std::move(c), GetTime().FrameCount());
    return true;
}

void Animation::Stop() {
    cursor_.Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    // The name outlives the playback, so the cursor has to be asked as well.
    return cursor_.Playing() && playingName_ == name;
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    cursor_.Stop();
}

void Animation::Update() {
    if (!cursor_.Playing()) return;
    const std::vector<const AnimationEvent*>& passed =
        cursor_.Advance(GetTime().DeltaTime(), GetTime().FrameCount(), GetTransform());
    // A callback may call Play here: starting the cursor does not touch the list being walked, and
    // the cursor holds the clip these events belong to.
    for (const AnimationEvent* e : passed) {
        auto it = events_.find(e->name);
        if (it != events_.end()) it->second.Invoke();
    }
}

}  // namespace Platform

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_cursor.h"
#include "platform/core/callback_list.h"
#include "platform/scene/component.h"

namespace Platform {

/// Plays clips by name on its own object, one at a time, with the scaled frame time.
/// A clip's events invoke the callback list of the same name (see Event).
class Animation : public Component {
public:
    /// The clip Play() plays, and plays on activation when `playAutomatically`.
    AnimationClipRef clip;
    bool playAutomatically = true;

    /// Adds `clip` under `name` (its own name when empty), replacing a clip of that name.
    void AddClip(AnimationClipRef clip, std::string name = {});
    void RemoveClip(std::string_view name);
    /// The clip of that name, or null.
    AnimationClipRef GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(clips_.size()); }

    /// Plays the default clip from its start; false when there is none or the player is not
    /// active and enabled.
    bool Play();
    /// Plays the named clip from its start, replacing whatever played; false (and nothing
    /// changes) when the name is unknown or the player is not active and enabled.
    bool Play(std::string_view name);
    /// Stops where it is, without events.
    void Stop();
    bool IsPlaying() const { return cursor_.Playing(); }
    bool IsPlaying(std::string_view name) const;
    /// Seconds into the playing (or last played) clip.
    float Time() const { return static_cast<float>(cursor_.Time()); }

    /// The callbacks invoked when a playing clip passes an event of this name; set with the
    /// scene content.
    CallbackList& Event(const std::string& name) { return events_[name]; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Begin(AnimationClipRef clip, std::string name);

    std::vector<std::pair<std::string, AnimationClipRef>> clips_;
    std::map<std::string, CallbackList, std::less<>> events_;
    std::string playingName_;
    ClipCursor cursor_;
};

}  // namespace Platform

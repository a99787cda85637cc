/*
 * Holds what the zone observers share: a listener list that copes with dying owners and with
 * changes made during a call, the layer test, and the edits to the list of objects inside.
 */
#include "framework/components/zone_observer_parts.h"

#include <algorithm>

namespace Vorn {

void ZoneListeners::Add(IZoneObserver::Action action) {
    if (action.Empty()) return;
    DropDeadOwners();
    Entry entry{action, nullptr};
    // An owner that is no platform object leaves the handle unset. Such an entry is never dropped
    // automatically, so it must be removed before its owner goes.
    if (action.info->ownerObject)
        if (const Platform::Object* o = action.info->ownerObject(action.owner))
            entry.owner = Platform::Handle<Platform::Object>(const_cast<Platform::Object*>(o));
    entries_.push_back(std::move(entry));
}

void ZoneListeners::Remove(IZoneObserver::Action action) {
    // Searches from the back, so the latest of several equal registrations is the one removed.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->action == action) {
            // The base of a reverse iterator lies one past its element, hence the step with
            // std::next.
            entries_.erase(std::next(it).base());
            return;
        }
    }
}

void ZoneListeners::Invoke(Platform::SceneObject& object) {
    if (entries_.empty()) return;
    DropDeadOwners();
    // Runs over a copy, because a listener may add or remove listeners and so invalidate iterators
    // into entries_. One removed during the call still runs this time; one added waits for the
    // next.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        // A listener earlier in the snapshot may have destroyed a later one's owner.
        if (e.owner.IsSet() && !e.owner.IsAlive()) continue;
        e.action(object);
    }
}

// The owner's memory goes at the end of the frame it died in: forget it before its pointer
// dangles.
void ZoneListeners::DropDeadOwners() {
    std::erase_if(entries_, [](const Entry& e) { return e.owner.IsSet() && !e.owner.IsAlive(); });
}

bool IsLayerInMask(int layer, int32_t mask) {
    // Keeps the shift within 0 to 31. Layer 3 with mask 8 gives 8 >> 3 & 1 = 1, so it is accepted;
    // layer 2 gives 0.
    const uint32_t bit = static_cast<uint32_t>(layer) & 31u;
    return (static_cast<uint32_t>(mask) >> bit & 1u) != 0;
}

void RemoveGoneObjects(ZoneObjects& objects) {
    std::erase_if(objects, [](const Platform::Handle<Platform::SceneObject>& h) {
        const Platform::SceneObject* o = h.Get();
        return !o || !o->ActiveSelf();
    });
}

bool RemoveFirstEntry(ZoneObjects& objects, const Platform::SceneObject& object) {
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&](const auto& h) { return h.GetLifeRecord() == object.GetLife(); });
    // False tells the observers that nothing was listed, so they send no exit call.
    if (it == objects.end()) return false;
    objects.erase(it);
    return true;
}

}  // namespace Vorn

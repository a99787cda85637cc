#include "platform/core/callback_list.h"

namespace Platform {

bool CallbackList::Entry::SameAs(const Entry& o) const {
    // The whole buffer can be compared because Entry zeroes it before Make copies the method
    // pointer in.
    return owner == o.owner && thunk == o.thunk && function == o.function &&
           std::memcmp(method, o.method, sizeof(method)) == 0;
}

void CallbackList::Add(void (*function)()) {
    Entry e;
    e.function = function;
    entries_.push_back(e);
}

void CallbackList::Remove(void (*function)()) {
    Entry e;
    e.function = function;
    RemoveEntry(e);
}

void CallbackList::RemoveEntry(const Entry& e) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->SameAs(e)) {
            // base() points one element past a reverse iterator, so the iterator is advanced first
            // to land on the match.
            entries_.erase(std::next(it).base());
            return;
        }
    }
}

std::vector<std::vector<CallbackList::Entry>>& CallbackList::SpareSnapshots() {
    thread_local std::vector<std::vector<Entry>> spare;
    return spare;
}

void CallbackList::Invoke() const {
    if (entries_.empty()) return;
    auto& spare = SpareSnapshots();
    std::vector<Entry> snapshot;
    if (!spare.empty()) {
        snapshot = std::move(spare.back());
        spare.pop_back();
    }
    snapshot.assign(entries_.begin(), entries_.end());
    // Nothing of the list is touched after this point: a callback may destroy it.
    for (const Entry& e : snapshot) {
        if (e.function) {
            e.function();
        } else if (Object* o = e.owner.Get()) {
            e.thunk(o, e.method, nullptr);
        }
    }
    // The owners' handles are let go now; the room is kept (a few, for nested invokes).
    snapshot.clear();
    if (spare.size() < 8) spare.push_back(std::move(snapshot));
}

}  // namespace Platform

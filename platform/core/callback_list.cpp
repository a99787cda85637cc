/*
 * Removal builds an entry just like the one Add stored and erases its equal, while Invoke walks a
 * copy of the list.
 */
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

void CallbackList::Invoke() const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (e.function) {
            e.function();
        } else if (Object* o = e.owner.Get()) {
            e.thunk(o, e.method, nullptr);
        }
    }
}

}  // namespace Platform

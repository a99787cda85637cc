#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace Platform {

/// A notification of the ad facility with arguments, e.g. (network, location), which the game
/// subscribes to and unsubscribes from at run time. A listener's identity is its owning object
/// plus its member function (or the free function alone): Remove compares both, so adding and
/// removing in pairs leaves one registration per pair. Listeners whose owner was destroyed are
/// skipped. Invoke runs over a snapshot: changes made by a listener apply to the next invoke.
template <class... Args>
class AdEvent {
public:
    template <class T>
    void Add(T& owner, void (T::*method)(Args...)) {
        entries_.push_back(Make(owner, method));
    }
    void Add(void (*function)(Args...)) { entries_.push_back(Entry{.function = function}); }
    /// Removes the most recent registration equal to `owner.*method`; none is fine.
    template <class T>
    void Remove(T& owner, void (T::*method)(Args...)) {
        RemoveEntry(Make(owner, method));
    }
    void Remove(void (*function)(Args...)) { RemoveEntry(Entry{.function = function}); }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.function)
                e.function(args...);
            else if (Object* o = e.owner.Get())
                e.thunk(o, e.method, args...);
        }
    }

private:
    struct Entry {
        Handle<Object> owner;
        void (*thunk)(Object*, const unsigned char*, Args...) = nullptr;
        unsigned char method[sizeof(void(Object::*)()) * 2] = {};
        void (*function)(Args...) = nullptr;

        bool SameAs(const Entry& o) const {
            return owner == o.owner && thunk == o.thunk && function == o.function &&
                   std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };

    template <class T>
    static Entry Make(T& owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>);
        static_assert(sizeof(method) <= sizeof(Entry::method));
        Entry e;
        e.owner = Handle<Object>(&owner);
        std::memcpy(e.method, &method, sizeof(method));
        e.thunk = [](Object* o, const unsigned char* bytes, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<T*>(o)->*m)(args...);
        };
        return e;
    }
    void RemoveEntry(const Entry& e) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->SameAs(e)) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace Platform

#pragma once

#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace Platform {

/// A list of parameterless callbacks, configured with the scene content and changed at run time.
/// A callback's identity is its owning object plus its function: removing compares both.
/// Member callbacks whose owner was destroyed are skipped on invoke.
class CallbackList {
public:
    /// Appends `owner.*method`.
    template <class T>
    void Add(T& owner, void (T::*method)()) {
        entries_.push_back(Make(owner, method));
    }
    /// Appends a free function.
    void Add(void (*function)());
    /// Removes the most recent registration equal to `owner.*method`; none is fine.
    template <class T>
    void Remove(T& owner, void (T::*method)()) {
        RemoveEntry(Make(owner, method));
    }
    void Remove(void (*function)());
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    /// Calls every callback in order, over a snapshot: changes made by a callback apply to the
    /// next invoke, and a callback may destroy the list. Snapshots are taken into room kept per
    /// thread (a nested invoke takes room of its own), so invoking allocates nothing once warm.
    void Invoke() const;

private:
    struct Entry {
        Handle<Object> owner;
        void (*thunk)(Object*, const unsigned char*, void (*)()) = nullptr;
        unsigned char method[sizeof(void(Object::*)()) * 2] = {};
        void (*function)() = nullptr;
        bool SameAs(const Entry& o) const;
    };

    template <class T>
    static Entry Make(T& owner, void (T::*method)()) {
        static_assert(std::is_base_of_v<Object, T>);
        static_assert(sizeof(method) <= sizeof(Entry::method));
        Entry e;
        e.owner = Handle<Object>(&owner);
        std::memcpy(e.method, &method, sizeof(method));
        e.thunk = [](Object* o, const unsigned char* bytes, void (*)()) {
            void (T::*m)();
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<T*>(o)->*m)();
        };
        return e;
    }
    void RemoveEntry(const Entry& e);
    /// Emptied snapshots, kept for the next invokes on this thread.
    static std::vector<std::vector<Entry>>& SpareSnapshots();

    std::vector<Entry> entries_;
};

}  // namespace Platform

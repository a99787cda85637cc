#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace Platform {

/// Identifies a function listener for removal.
using ListenerId = uint64_t;

/// Callbacks of a widget's event (a slider's new value, a toggle's new state).
///
/// Two kinds of listener, called in this order: member listeners (an owner and one of its
/// methods), which are part of the widget's configured state and are copied with it (owners
/// inside a copied template are remapped into the copy; a destroyed owner is skipped); and
/// function listeners added at run time, which belong to whoever added them and are not copied.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : members_(other.members_) {}
    UiEvent& operator=(const UiEvent& other) {
        members_ = other.members_;
        functions_.clear();
        return *this;
    }

    /// Adds a run-time listener; the id removes it.
    ListenerId AddListener(std::function<void(Args...)> listener) {
        functions_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(functions_, [id](const Function& f) { return f.id == id; });
    }
    /// Adds `owner.*method` as a member listener.
    template <class T>
    void AddListener(T& owner, void (T::*method)(Args...)) {
        members_.push_back(MakeMember(owner, method));
    }
    /// Removes the most recent member listener equal to `owner.*method`; none is fine.
    template <class T>
    void RemoveListener(T& owner, void (T::*method)(Args...)) {
        Member m = MakeMember(owner, method);
        for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
            if (it->SameAs(m)) {
                members_.erase(std::next(it).base());
                return;
            }
        }
    }
    /// Removes the run-time function listeners; member listeners stay.
    void RemoveAllListeners() { functions_.clear(); }
    int ListenerCount() const { return static_cast<int>(members_.size() + functions_.size()); }

    /// Calls every listener over a snapshot: changes made by a listener apply to the next call.
    void Invoke(Args... args) const {
        std::vector<Member> members = members_;
        std::vector<Function> functions = functions_;
        for (const Member& m : members)
            if (Object* o = m.owner.Get()) m.thunk(o, m.method, args...);
        for (const Function& f : functions)
            f.call(args...);
    }

private:
    struct Member {
        Handle<Object> owner;
        void (*thunk)(Object*, const unsigned char*, Args...) = nullptr;
        unsigned char method[sizeof(void(Object::*)()) * 2] = {};
        bool SameAs(const Member& o) const {
            return owner == o.owner && thunk == o.thunk &&
                   std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Function {
        ListenerId id;
        std::function<void(Args...)> call;
    };

    template <class T>
    static Member MakeMember(T& owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>);
        static_assert(sizeof(method) <= sizeof(Member::method));
        Member m;
        m.owner = Handle<Object>(&owner);
        std::memcpy(m.method, &method, sizeof(method));
        m.thunk = [](Object* o, const unsigned char* bytes, Args... a) {
            void (T::*f)(Args...);
            std::memcpy(&f, bytes, sizeof(f));
            (static_cast<T*>(o)->*f)(a...);
        };
        return m;
    }

    std::vector<Member> members_;
    std::vector<Function> functions_;
    ListenerId lastId_ = 0;
};

}  // namespace Platform

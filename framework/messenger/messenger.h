#pragma once

#include <concepts>
#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/messenger/invocation_list.h"
#include "framework/messenger/listener.h"
#include "framework/messenger/messenger_internal.h"
#include "framework/messenger/messenger_mode.h"

namespace Vorn {

/// The process-wide event bus: `Messenger<>` for events without an argument, `Messenger<T>`,
/// `Messenger<T, U>` and `Messenger<T, U, V>` for one to three arguments. All operations are
/// static and run on the main thread.
///
/// A broadcast calls every listener registered under the name, in registration order, inside
/// the call. It calls the listener list as it was when it began (shared, not copied: a change
/// meanwhile makes the event a new list), so listeners added during it are not called by it and
/// listeners removed during it still are. A void listener that throws is reported to the
/// log (MI) and the others still run; a value listener's failure, or its returnCall's, ends the
/// broadcast and reaches the broadcaster.
///
///   Messenger<int>::AddListener("SCORE_ADD", this, &Score::OnAdd);    // in Awake
///   Messenger<int>::Broadcast("SCORE_ADD", 10, MessengerMode::DONT_REQUIRE_LISTENER);
///   Messenger<int>::RemoveListener("SCORE_ADD", this, &Score::OnAdd); // in OnDestroy
///
/// A listener whose owning component (or other platform object) is freed while registered
/// stays registered, as the owner never removed it, but is no longer called: its memory is gone.
///
/// Errors (see MessengerInternal): ListenerException for a listener of another signature or
/// nothing to remove, BroadcastException for a required listener missing or an entry without
/// listeners, InvalidCastException for a broadcast of other types than the listeners'.
template <class... Args>
class Messenger {
    static_assert(sizeof...(Args) <= 3, "a messenger event carries at most three arguments");

public:
    using Handler = Listener<void(Args...)>;
    template <class TReturn>
    using ReturnHandler = Listener<TReturn(Args...)>;

    /// Registers `handler` under `eventType`; the same listener added twice is called twice.
    static void AddListener(std::string_view eventType, Handler handler) {
        MessengerInternal::AddListener(eventType, handler);
    }
    /// Registers a value-returning `handler` under `eventType`.
    template <class TReturn>
    static void AddListener(std::string_view eventType, ReturnHandler<TReturn> handler) {
        MessengerInternal::AddListener(eventType, handler);
    }
    /// Removes the most recent registration of `handler`.
    static void RemoveListener(std::string_view eventType, Handler handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }
    template <class TReturn>
    static void RemoveListener(std::string_view eventType, ReturnHandler<TReturn> handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }

    /// `method` of `owner`: a void method as a void listener, any other as a value listener.
    template <class O, class M>
    requires std::is_member_function_pointer_v<M>
    static void AddListener(std::string_view eventType, O* owner, M method) {
        MessengerInternal::AddListener(eventType, ListenerFor<M>(owner, method));
    }
    template <class O, class M>
    requires std::is_member_function_pointer_v<M>
    static void RemoveListener(std::string_view eventType, O* owner, M method) {
        MessengerInternal::RemoveListener(eventType, ListenerFor<M>(owner, method));
    }
    /// The same with the method known at compile time: failure reports then name it.
    /// Interchangeable with the forms above: either removes what the other added.
    template <auto Method, class O>
    static void AddListener(std::string_view eventType, O* owner) {
        MessengerInternal::AddListener(eventType,
                                       ListenerFor<decltype(Method)>::template Of<Method>(owner));
    }
    template <auto Method, class O>
    static void RemoveListener(std::string_view eventType, O* owner) {
        MessengerInternal::RemoveListener(
            eventType, ListenerFor<decltype(Method)>::template Of<Method>(owner));
    }

    /// Void broadcast with DEFAULT_MODE (a listener is required).
    static void Broadcast(std::string_view eventType, const Args&... args) {
        Broadcast(eventType, args..., MessengerInternal::DEFAULT_MODE);
    }
    /// Void broadcast: calls every listener with `args`; failures are reported, not thrown.
    static void Broadcast(std::string_view eventType, const Args&... args, MessengerMode mode);

    /// Value broadcast with DEFAULT_MODE.
    template <class TReturn, class F>
    requires std::invocable<F&, TReturn>
    static void Broadcast(std::string_view eventType, const Args&... args, F&& returnCall) {
        Broadcast<TReturn>(eventType, args..., std::forward<F>(returnCall),
                           MessengerInternal::DEFAULT_MODE);
    }
    /// Value broadcast: calls each listener, then `returnCall` with its result, before the next.
    template <class TReturn, class F>
    requires std::invocable<F&, TReturn>
    static void Broadcast(std::string_view eventType, const Args&... args, F&& returnCall,
                          MessengerMode mode);

private:
    template <class M>
    using ListenerFor = Listener<typename Detail::MethodTraits<M>::Return(Args...)>;
};

// Implementation -------------------------------------------------------------------------------

template <class... Args>
void Messenger<Args...>::Broadcast(std::string_view eventType, const Args&... args,
                                   MessengerMode mode) {
    Detail::InvocationList snapshot;
    if (!MessengerInternal::PrepareBroadcast(eventType, mode,
                                             Detail::SignatureOf<void(Args...)>::value, snapshot))
        return;
    // Runs of listeners of one kind are called by that kind's own loop, which knows their
    // function type: one indirect call per run.
    const Detail::ListenerRecord* const end = snapshot.end();
    for (const Detail::ListenerRecord* it = snapshot.begin(); it != end;)
        it += static_cast<const typename Handler::Info*>(it->info)->callRun(
            it, end, &MessengerInternal::ReportFailure, args...);
}

template <class... Args>
template <class TReturn, class F>
requires std::invocable<F&, TReturn>
void Messenger<Args...>::Broadcast(std::string_view eventType, const Args&... args, F&& returnCall,
                                   MessengerMode mode) {
    Detail::InvocationList snapshot;
    if (!MessengerInternal::PrepareBroadcast(
            eventType, mode, Detail::SignatureOf<TReturn(Args...)>::value, snapshot))
        return;
    for (const Detail::ListenerRecord& listener : snapshot)
        if (listener.owner != Detail::DeadOwner())
            returnCall(ReturnHandler<TReturn>::Call(listener, args...));
}

}  // namespace Vorn

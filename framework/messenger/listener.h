#pragma once

#include <cassert>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/type_name.h"
#include "framework/messenger/listener_traits.h"
#include "platform/core/object.h"

namespace Vorn {

namespace Detail {

/// One listener signature (result and argument types). Each signature has exactly one of
/// these, so signatures compare by address.
struct Signature {
    std::string (*name)();
};

/// What is known of a stored function besides its bytes; one per signature and kind of
/// function.
struct ListenerInfo {
    const Signature* signature;
    /// The type of the stored function; part of the listener's identity. Null for the empty
    /// listener.
    const void* kind;
    std::string (*describeOwner)(const void* owner);
    std::string (*describeFunction)();
    /// The owner as a platform object (whose destruction the messenger watches), or null.
    const Platform::Object* (*ownerObject)(const void* owner) = nullptr;
};

/// Stands in for the owner of a listener whose owning object was freed while still registered:
/// the registration stays (it keeps the event's signature), but no broadcast calls it.
inline constinit char deadOwnerTag = 0;
inline void* DeadOwner() {
    return &deadOwnerTag;
}

template <class C>
const Platform::Object* OwnerObject(const void* owner) {
    if constexpr (std::is_base_of_v<Platform::Object, C>)
        return static_cast<const C*>(owner);
    else
        return nullptr;
}

/// A listener with its types erased: 32 trivially copyable bytes (on 64 bits), so that a
/// broadcast's snapshot is a plain copy. Identity is (owner, kind, function bytes).
struct ListenerRecord : ListenerBase {
    static constexpr size_t kFunctionSize = 16;

    void* owner;
    alignas(void*) unsigned char function[kFunctionSize];
    const ListenerInfo* info;

    bool Empty() const { return info->kind == nullptr; }
    bool SameAs(const ListenerRecord& other) const {
        return owner == other.owner && info->kind == other.info->kind &&
               std::memcmp(function, other.function, kFunctionSize) == 0;
    }
};
static_assert(std::is_trivially_copyable_v<ListenerRecord>);
// Two records a cache line with 8-byte pointers; smaller where pointers are (wasm32).
static_assert(sizeof(void*) != 8 || sizeof(ListenerRecord) == 32);

/// Reports what a listener threw during a broadcast.
using FailureReport = void (*)(const ListenerRecord&, std::exception_ptr) noexcept;

/// ListenerInfo with the call of the stored function, typed by the listener's signature.
template <class R, class... A>
struct TypedListenerInfo : ListenerInfo {
    R (*call)(const ListenerRecord&, const A&...);
    /// For void listeners: calls `first` and the records after it (before `last`) with the same
    /// info, skipping those of a dead owner, each in its own try block; returns how many it
    /// took. One indirect call per run of one kind instead of one per listener.
    size_t (*callRun)(const ListenerRecord* first, const ListenerRecord* last, FailureReport report,
                      const A&...) = nullptr;
};

/// The Signature of `Sig`, a function type R(A...).
template <class Sig>
struct SignatureOf;
template <class R, class... A>
struct SignatureOf<R(A...)> {
    static std::string Name() {
        return TypeName<R>() + "(" + JoinTypeNames(TypeName<A>()...) + ")";
    }
    static constexpr Signature value{&Name};
};

}  // namespace Detail

template <class Sig>
class Listener;

/// A messenger listener of result R and arguments A...: a member function with its owning
/// object, a free function, or a small callable. Two listeners are equal when they have the
/// same owning object and the same function. Trivially copyable; holds no ownership.
///
/// A callable (a lambda) has no owning object; it is equal to another of the same closure type
/// with bitwise-equal captures. Keep the Listener you added and remove with that same value.
template <class R, class... A>
class Listener<R(A...)> : public Detail::ListenerRecord {
public:
    using Info = Detail::TypedListenerInfo<R, A...>;

    /// The empty listener: no function. Adding it changes no listener list.
    Listener() noexcept { Init(nullptr, &emptyInfo); }
    Listener(std::nullptr_t) noexcept : Listener() {}

    /// `method` called on `owner`, which must outlive the registration. The reports describe
    /// the function by its type; use Of<&C::Method>(owner) to have them name it.
    template <class O, Detail::MethodPointer M>
    Listener(O* object, M method) noexcept {
        using C = typename Detail::MethodTraits<M>::Class;
        CheckMethod<M>();
        static_assert(std::is_convertible_v<O*, C*>, "the owner does not have this method");
        if (!method) {
            Init(nullptr, &emptyInfo);
            return;
        }
        assert(object && "a member function listener needs its owning object");
        Init(static_cast<C*>(object), &memberInfo<C, M>);
        std::memcpy(function, &method, sizeof method);
    }

    /// A free function (or a static member function); no owning object.
    template <Detail::FunctionPointer F>
    Listener(F fn) noexcept {
        CheckFunction<F>();
        Init(nullptr, fn ? &freeInfo<F> : &emptyInfo);
        if (fn) std::memcpy(function, &fn, sizeof fn);
    }

    /// A callable with at most 16 bytes of trivially copyable state: a lambda without captures
    /// or capturing a pointer or two. No owning object.
    template <Detail::StorableCallable<R, A...> F>
    Listener(F&& callable) noexcept {
        using D = std::decay_t<F>;
        static_assert(std::is_trivially_copyable_v<D> && sizeof(D) <= kFunctionSize &&
                          alignof(D) <= alignof(void*),
                      "a listener callable holds at most 16 bytes of trivially copyable state; "
                      "use an owner and a member function instead");
        Init(nullptr, &callableInfo<D>);
        ::new (static_cast<void*>(function)) D(std::forward<F>(callable));
    }

    /// `Method` called on `owner`: equal to Listener(owner, Method), and reports name it.
    template <auto Method, class O>
    static Listener Of(O* owner) noexcept {
        using C = typename Detail::MethodTraits<decltype(Method)>::Class;
        Listener l(owner, Method);
        l.info = &namedMemberInfo<C, Method>;
        return l;
    }
    /// The free function `Function`: equal to Listener(Function), and reports name it.
    template <auto Function>
    static Listener Of() noexcept {
        Listener l(Function);
        l.info = &namedFreeInfo<Function>;
        return l;
    }

    /// Calls a stored listener of this signature (not an empty one).
    static R Call(const Detail::ListenerRecord& listener, const A&... args) {
        return static_cast<const Info*>(listener.info)->call(listener, args...);
    }
    R operator()(const A&... args) const { return Call(*this, args...); }

    bool operator==(const Listener& other) const { return SameAs(other); }

private:
    void Init(void* o, const Detail::ListenerInfo* i) noexcept {
        owner = o;
        std::memset(function, 0, sizeof function);
        info = i;
    }

    template <class M>
    static constexpr void CheckMethod() {
        static_assert(sizeof(M) <= kFunctionSize);
        static_assert(std::is_same_v<typename Detail::MethodTraits<M>::Return, R>,
                      "the method's result type differs from the listener's");
        static_assert(Detail::MethodTraits<M>::template Accepts<A...>(),
                      "the method's parameters differ from the event's argument types");
    }
    template <class F>
    static constexpr void CheckFunction() {
        static_assert(std::is_same_v<typename Detail::FunctionTraits<F>::Return, R>,
                      "the function's result type differs from the listener's");
        static_assert(Detail::FunctionTraits<F>::template Accepts<A...>(),
                      "the function's parameters differ from the event's argument types");
    }

    template <class C, class M>
    static R CallMember(const Detail::ListenerRecord& l, const A&... args) {
        M method;
        std::memcpy(&method, l.function, sizeof method);
        return (static_cast<C*>(l.owner)->*method)(args...);
    }
    template <class C, auto Method>
    static R CallNamedMember(const Detail::ListenerRecord& l, const A&... args) {
        return (static_cast<C*>(l.owner)->*Method)(args...);
    }
    template <class F>
    static R CallFree(const Detail::ListenerRecord& l, const A&... args) {
        F fn;
        std::memcpy(&fn, l.function, sizeof fn);
        return fn(args...);
    }
    template <auto Function>
    static R CallNamedFree(const Detail::ListenerRecord&, const A&... args) {
        return Function(args...);
    }
    template <class D>
    static R CallCallable(const Detail::ListenerRecord& l, const A&... args) {
        const D& callable = *std::launder(reinterpret_cast<const D*>(l.function));
        if constexpr (std::is_void_v<R>)
            callable(args...);
        else
            return callable(args...);
    }

    template <R (*CallOne)(const Detail::ListenerRecord&, const A&...)>
    static size_t CallRun(const Detail::ListenerRecord* first, const Detail::ListenerRecord* last,
                          Detail::FailureReport report, const A&... args) {
        const Detail::ListenerInfo* kind = first->info;
        const Detail::ListenerRecord* it = first;
        do {
            if (it->owner != Detail::DeadOwner()) {
                try {
                    CallOne(*it, args...);
                } catch (...) {
                    report(*it, std::current_exception());
                }
            }
            ++it;
        } while (it != last && it->info == kind);
        return static_cast<size_t>(it - first);
    }
    template <R (*CallOne)(const Detail::ListenerRecord&, const A&...)>
    static constexpr auto runOf = [] {
        if constexpr (std::is_void_v<R>)
            return &CallRun<CallOne>;
        else
            return nullptr;
    }();

    static std::string NoFunction() { return "(no function)"; }
    template <class T>
    static std::string TypeDescription() {
        return TypeName<T>();
    }
    template <auto F, class Traits>
    static std::string NamedDescription() {
        return TypeName<R>() + " " + Detail::QualifiedName<F>() + "(" + Traits::Params() + ")";
    }
    template <auto Method>
    static std::string NamedMethodDescription() {
        using Traits = Detail::MethodTraits<decltype(Method)>;
        return NamedDescription<Method, Traits>() + Traits::suffix;
    }

    static constexpr const Detail::Signature* sig = &Detail::SignatureOf<R(A...)>::value;

    static constexpr Info emptyInfo{{sig, nullptr, &Detail::NoOwner, &NoFunction}, nullptr};
    template <class C, class M>
    static constexpr Info memberInfo{{sig, &Detail::kindTag<M>, &Detail::DescribeOwner<C>,
                                      &TypeDescription<M>, &Detail::OwnerObject<C>},
                                     &CallMember<C, M>,
                                     runOf<&CallMember<C, M>>};
    template <class C, auto Method>
    static constexpr Info namedMemberInfo{
        {sig, &Detail::kindTag<decltype(Method)>, &Detail::DescribeOwner<C>,
         &NamedMethodDescription<Method>, &Detail::OwnerObject<C>},
        &CallNamedMember<C, Method>,
        runOf<&CallNamedMember<C, Method>>};
    template <class F>
    static constexpr Info freeInfo{
        {sig, &Detail::kindTag<F>, &Detail::NoOwner, &TypeDescription<F>},
        &CallFree<F>,
        runOf<&CallFree<F>>};
    template <auto Function>
    static constexpr Info namedFreeInfo{
        {sig, &Detail::kindTag<decltype(Function)>, &Detail::NoOwner,
         &NamedDescription<Function, Detail::FunctionTraits<decltype(Function)>>},
        &CallNamedFree<Function>,
        runOf<&CallNamedFree<Function>>};
    template <class D>
    static constexpr Info callableInfo{
        {sig, &Detail::kindTag<D>, &Detail::NoOwner, &TypeDescription<D>},
        &CallCallable<D>,
        runOf<&CallCallable<D>>};
};

}  // namespace Vorn

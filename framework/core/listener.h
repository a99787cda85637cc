#pragma once

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/type_name.h"

namespace Platform {
class Component;
}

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
    /// The type of the stored function; part of the listener's identity.
    const void* kind;
    std::string (*describeOwner)(const void* owner);
    std::string (*describeFunction)();
};

/// A listener with its types erased: trivially copyable, so that a broadcast copies its
/// snapshot with memcpy. Identity is (owner, kind, function bytes).
struct ListenerRecord {
    static constexpr size_t kFunctionSize = 16;

    void* owner;
    alignas(void*) unsigned char function[kFunctionSize];
    void (*thunk)();  // null for an empty listener
    const ListenerInfo* info;

    bool Empty() const { return thunk == nullptr; }
    bool SameAs(const ListenerRecord& other) const {
        return owner == other.owner && info->kind == other.info->kind &&
               std::memcmp(function, other.function, kFunctionSize) == 0;
    }
};
static_assert(std::is_trivially_copyable_v<ListenerRecord>);

template <class Sig>
struct SignatureOf;

template <class... Names>
std::string JoinTypeNames(const Names&... names) {
    std::string out;
    ((out += out.empty() ? "" : ", ", out += names), ...);
    return out;
}

template <class R, class... A>
struct SignatureOf<R(A...)> {
    static std::string Name() {
        return TypeName<R>() + "(" + JoinTypeNames(TypeName<A>()...) + ")";
    }
    static constexpr Signature value{&Name};
};

template <class T>
inline constexpr char kindTag = 0;

std::string DescribeComponent(const Platform::Component& component);
std::string NoOwner(const void*);

template <class C>
std::string DescribeOwner(const void* owner) {
    const C& object = *static_cast<const C*>(owner);
    if constexpr (std::is_base_of_v<Platform::Component, C>)
        return DescribeComponent(object);
    else if constexpr (std::is_polymorphic_v<C>)
        return TypeName(typeid(object));
    else
        return TypeName<C>();
}

/// "Foo::Bar" for `&Foo::Bar`, from the compiler's name of this function.
template <auto F>
std::string QualifiedName() {
    std::string_view text = __PRETTY_FUNCTION__;
    size_t begin = text.find("F = ");
    if (begin == std::string_view::npos) return std::string(text);
    begin += 4;
    size_t end = text.find_first_of(";]", begin);
    std::string_view name = text.substr(begin, end - begin);
    while (!name.empty() && (name.front() == '&' || name.front() == '(' || name.front() == ' '))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ')' || name.back() == ' '))
        name.remove_suffix(1);
    return std::string(name);
}

/// A declared parameter P takes an argument of the event's type A: the same type, by value
/// or by const reference (or by reference when A is itself a reference).
template <class P, class A>
inline constexpr bool kParamMatches =
    (std::is_same_v<std::remove_cvref_t<P>, std::remove_cvref_t<A>>)&&(
        std::is_convertible_v<const A&, P>);

template <class FR, class... P>
struct CallableTraits {
    using Return = FR;
    static std::string Params() { return JoinTypeNames(TypeName<P>()...); }
    template <class... A>
    static constexpr bool Accepts() {
        if constexpr (sizeof...(A) != sizeof...(P))
            return false;
        else
            return (kParamMatches<P, A> && ...);
    }
};

template <class M>
struct MethodTraits;
#define VORN_METHOD_TRAITS(QUALIFIERS, SUFFIX)                                    \
    template <class MR, class MC, class... P>                                     \
    struct MethodTraits<MR (MC::*)(P...) QUALIFIERS> : CallableTraits<MR, P...> { \
        using Class = MC;                                                         \
        static constexpr const char* suffix = SUFFIX;                             \
    };
VORN_METHOD_TRAITS(, "")
VORN_METHOD_TRAITS(const, " const")
VORN_METHOD_TRAITS(noexcept, "")
VORN_METHOD_TRAITS(const noexcept, " const")
#undef VORN_METHOD_TRAITS

template <class F>
struct FunctionTraits;
template <class FR, class... P>
struct FunctionTraits<FR (*)(P...)> : CallableTraits<FR, P...> {};
template <class FR, class... P>
struct FunctionTraits<FR (*)(P...) noexcept> : CallableTraits<FR, P...> {};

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
    using Thunk = R (*)(const Detail::ListenerRecord&, const A&...);

    /// The empty listener: no function. Adding it changes no listener list.
    Listener() noexcept { Init(nullptr, nullptr, &emptyInfo); }
    Listener(std::nullptr_t) noexcept : Listener() {}

    /// `method` called on `owner`, which must outlive the registration. The reports describe
    /// the function by its type; use Of<&C::Method>(owner) to have them name it.
    template <class O, class M>
    requires std::is_member_function_pointer_v<M> Listener(O* owner, M method)
    noexcept {
        using C = typename Detail::MethodTraits<M>::Class;
        CheckMethod<M>();
        static_assert(std::is_convertible_v<O*, C*>, "the owner does not have this method");
        Init(static_cast<C*>(owner), reinterpret_cast<void (*)()>(&CallMember<C, M>),
             &memberInfo<C, M>);
        std::memcpy(function, &method, sizeof method);
    }

    /// A free function (or a static member function); no owning object.
    template <class F>
    requires std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>> Listener(F fn)
    noexcept {
        CheckFunction<F>();
        if (!fn) {
            Init(nullptr, nullptr, &emptyInfo);
            return;
        }
        Init(nullptr, reinterpret_cast<void (*)()>(&CallFree<F>), &freeInfo<F>);
        std::memcpy(function, &fn, sizeof fn);
    }

    /// A callable with at most 16 bytes of trivially copyable state: a lambda without captures
    /// or capturing a pointer or two. No owning object.
    template <class F>
    requires(!std::is_pointer_v<std::decay_t<F>> &&
             !std::is_base_of_v<Detail::ListenerRecord, std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, const std::decay_t<F>&, const A&...>) Listener(F&& callable)
    noexcept {
        using D = std::decay_t<F>;
        static_assert(std::is_trivially_copyable_v<D> && sizeof(D) <= kFunctionSize &&
                          alignof(D) <= alignof(void*),
                      "a listener callable holds at most 16 bytes of trivially copyable state; "
                      "use an owner and a member function instead");
        Init(nullptr, reinterpret_cast<void (*)()>(&CallCallable<D>), &callableInfo<D>);
        ::new (static_cast<void*>(function)) D(std::forward<F>(callable));
    }

    /// `Method` called on `owner`: equal to Listener(owner, Method), and reports name it.
    template <auto Method, class O>
    static Listener Of(O* owner) noexcept {
        using M = decltype(Method);
        using C = typename Detail::MethodTraits<M>::Class;
        Listener l(owner, Method);
        l.thunk = reinterpret_cast<void (*)()>(&CallNamedMember<C, Method>);
        l.info = &namedMemberInfo<C, Method>;
        return l;
    }
    /// The free function `Function`: equal to Listener(Function), and reports name it.
    template <auto Function>
    static Listener Of() noexcept {
        Listener l(Function);
        l.thunk = reinterpret_cast<void (*)()>(&CallNamedFree<Function>);
        l.info = &namedFreeInfo<Function>;
        return l;
    }

    /// Calls a stored listener of this signature (not an empty one).
    static R Call(const Detail::ListenerRecord& listener, const A&... args) {
        return reinterpret_cast<Thunk>(listener.thunk)(listener, args...);
    }
    R operator()(const A&... args) const { return Call(*this, args...); }

    bool operator==(const Listener& other) const { return SameAs(other); }

private:
    void Init(void* o, void (*t)(), const Detail::ListenerInfo* i) noexcept {
        owner = o;
        std::memset(function, 0, sizeof function);
        thunk = t;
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
    static constexpr Detail::ListenerInfo emptyInfo{sig, nullptr, &Detail::NoOwner, &NoFunction};
    template <class C, class M>
    static constexpr Detail::ListenerInfo memberInfo{
        sig, &Detail::kindTag<M>, &Detail::DescribeOwner<C>, &TypeDescription<M>};
    template <class C, auto Method>
    static constexpr Detail::ListenerInfo namedMemberInfo{sig, &Detail::kindTag<decltype(Method)>,
                                                          &Detail::DescribeOwner<C>,
                                                          &NamedMethodDescription<Method>};
    template <class F>
    static constexpr Detail::ListenerInfo freeInfo{sig, &Detail::kindTag<F>, &Detail::NoOwner,
                                                   &TypeDescription<F>};
    template <auto Function>
    static constexpr Detail::ListenerInfo namedFreeInfo{
        sig, &Detail::kindTag<decltype(Function)>, &Detail::NoOwner,
        &NamedDescription<Function, Detail::FunctionTraits<decltype(Function)>>};
    template <class D>
    static constexpr Detail::ListenerInfo callableInfo{sig, &Detail::kindTag<D>, &Detail::NoOwner,
                                                       &TypeDescription<D>};
};

}  // namespace Vorn

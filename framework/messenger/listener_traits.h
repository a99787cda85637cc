#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/core/type_name.h"

namespace Platform {
class Component;
}

// Type-level helpers of Listener: what kind of function it stores, whether that function fits
// the event's types, and how the failure reports describe it.
namespace Vorn::Detail {

/// Marks the listener types, so that no listener is mistaken for a callable to store.
struct ListenerBase {};

template <class... Names>
std::string JoinTypeNames(const Names&... names) {
    std::string out;
    ((out += out.empty() ? "" : ", ", out += names), ...);
    return out;
}

/// One address per type: the identity of a kind of stored function.
template <class T>
inline constexpr char kindTag = 0;

/// "Object name (Class)".
std::string DescribeComponent(const Platform::Component& component);
/// What a report shows for a listener without an owning object: "(no owner)".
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
    std::conjunction_v<std::is_same<std::remove_cvref_t<P>, std::remove_cvref_t<A>>,
                       std::is_convertible<const A&, P>>;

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

template <class M>
concept MethodPointer = std::is_member_function_pointer_v<M>;

template <class F>
concept FunctionPointer = std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>;

/// A callable a listener stores by value (not a pointer, a listener or null).
template <class F, class R, class... A>
concept StorableCallable =
    !std::is_pointer_v<std::decay_t<F>> && !std::is_base_of_v<ListenerBase, std::decay_t<F>> &&
    !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
    std::is_invocable_r_v<R, const std::decay_t<F>&, const A&...>;

}  // namespace Vorn::Detail

#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/core/number_format.h"
#include "framework/core/type_name.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Vorn {

/// The default text of a value in the framework's messages: numbers in their shortest form
/// (a float 10 is "10"), booleans "True" or "False", strings as they are, a scene object by its
/// name ("null" when absent or destroyed), any other type by its dotted type name.
template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_floating_point_v<T>)
        return FormatNumber(value, "");
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_constructible_v<std::string, const T&>)
        return std::string(value);
    else if constexpr (std::is_same_v<T, Platform::Handle<Platform::SceneObject>>)
        return value ? value->Name() : "null";
    else
        return DottedTypeName(typeid(T));
}

}  // namespace Vorn

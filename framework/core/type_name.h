#pragma once

#include <string>
#include <typeinfo>

namespace Vorn {

/// Readable C++ name of a type, namespaces included: "int", "Vorn::ApplicationManager",
/// "std::string", "void (Foo::*)(int)".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

/// The same name with "." between namespaces and classes: "Vorn.ApplicationManager".
std::string DottedTypeName(const std::type_info& type);

}  // namespace Vorn

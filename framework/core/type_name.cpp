/*
 * Turns a type_info into a readable name: it demangles through the C++ ABI, shortens the standard
 * library's string spellings, and for the dotted form replaces the scope separators last.
 */
#include "framework/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Vorn {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The standard library's spellings of its strings are long enough to hide the signature.
    ReplaceAll(name,
               "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
               "std::string");
    ReplaceAll(name, "std::basic_string_view<char, std::char_traits<char> >", "std::string_view");
    // Must come after the full string spelling, whose pattern starts with this prefix.
    ReplaceAll(name, "std::__cxx11::", "std::");
    return name;
}

std::string DottedTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    ReplaceAll(name, "::", ".");
    return name;
}

}  // namespace Vorn

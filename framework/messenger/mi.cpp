/*
 * Turns a listener's captured exception into one text and writes it to the error log. Describe
 * rethrows the exception to learn its type, message and stack trace; the formatting method
 * arranges those with the callback's owner and method name, and the display method only logs the
 * result.
 */
#include "framework/messenger/mi.h"

#include <cxxabi.h>

#include "framework/core/type_name.h"
#include "framework/core/vorn_exception.h"
#include "platform/core/log.h"

namespace Vorn {
namespace {

struct Failure {
    std::string type;
    std::string message;
    std::string stackTrace;
};

Failure Describe(const std::exception_ptr& exp) {
    // Rethrowing a null exception_ptr is undefined, so it is answered before the try.
    if (!exp) return {"(none)", "", ""};
    try {
        std::rethrow_exception(exp);
    } catch (const VornException& e) {
        // Only this type supplies a stack trace, so its handler stands before the general one.
        return {TypeName(typeid(e)), e.what(), e.StackTrace()};
    } catch (const std::exception& e) {
        return {TypeName(typeid(e)), e.what(), ""};
    } catch (...) {
#ifdef __EMSCRIPTEN__
        // The browser build's exception runtime cannot name what was thrown.
        const std::type_info* type = nullptr;
#else
        const std::type_info* type = abi::__cxa_current_exception_type();
#endif
        std::string name = type ? TypeName(*type) : "(unknown)";
        return {name, "Exception of type '" + name + "' was thrown.", ""};
    }
}

}  // namespace

void MI::DisplayErrorMessageWhenBroadcast(std::string_view callbackTarget,
                                          std::string_view callbackMethod,
                                          const std::exception_ptr& exp) {
    Platform::Log::Error(FormCorrectErrorMessageWhenBroadcast(callbackTarget, callbackMethod, exp));
}

std::string MI::FormCorrectErrorMessageWhenBroadcast(std::string_view callbackTarget,
                                                     std::string_view callbackMethod,
                                                     const std::exception_ptr& exp) {
    Failure failure = Describe(exp);
    std::string fullText = failure.type + ": " + failure.message;
    if (!failure.stackTrace.empty()) fullText += "\n" + failure.stackTrace;

    std::string report = "Messenger error: ";
    report += failure.message;
    // Follows the message without a separator. A two-line trace adds its first line; without a
    // newline, find gives npos and the whole trace is added.
    report += failure.stackTrace.substr(0, failure.stackTrace.find('\n'));
    report += "\n\nError starts from class: ";
    report += callbackTarget;
    report += " in method ";
    report += callbackMethod;
    report += "\n\n";
    report += fullText;
    return report;
}

}  // namespace Vorn

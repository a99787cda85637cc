#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Vorn {

/// Reports of failures thrown by void listeners during a broadcast.
class MI {
public:
    /// Logs FormCorrectErrorMessageWhenBroadcast(...) at error level.
    static void DisplayErrorMessageWhenBroadcast(std::string_view callbackTarget,
                                                 std::string_view callbackMethod,
                                                 const std::exception_ptr& exp);
    /// "Messenger error: " + message + first line of the stack trace +
    /// "\n\nError starts from class: " + callbackTarget + " in method " + callbackMethod +
    /// "\n\n" + the full text (type, message, trace). A failure without a stack trace (every
    /// failure that is not a VornException given one) adds nothing for the trace.
    static std::string FormCorrectErrorMessageWhenBroadcast(std::string_view callbackTarget,
                                                            std::string_view callbackMethod,
                                                            const std::exception_ptr& exp);
};

}  // namespace Vorn

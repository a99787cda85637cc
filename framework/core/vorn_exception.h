#pragma once

#include <stdexcept>
#include <string>

namespace Vorn {

/// Base of every error the framework raises to its caller.
class VornException : public std::runtime_error {
public:
    /// `stackTrace` is optional text, one frame per line; the messenger's failure report quotes
    /// its first line. Empty when the thrower has none.
    explicit VornException(const std::string& message, std::string stackTrace = {});

    const std::string& StackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

/// A value was asked for as a type it does not have (the messenger raises it when a broadcast
/// uses other argument or result types than the event's listeners).
class InvalidCastException : public VornException {
public:
    using VornException::VornException;
};

}  // namespace Vorn

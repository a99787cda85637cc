/*
 * Hands the message to std::runtime_error and moves the by-value stack trace into its member.
 */
#include "framework/core/vorn_exception.h"

#include <utility>

namespace Vorn {

VornException::VornException(const std::string& message, std::string stackTrace)
    : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}

}  // namespace Vorn

#pragma once

#include <cstdint>

namespace Vorn {

/// Whether a broadcast to an event that has no listener is an error.
enum class MessengerMode : int32_t {
    DONT_REQUIRE_LISTENER = 0,
    REQUIRE_LISTENER = 1,
};

}  // namespace Vorn

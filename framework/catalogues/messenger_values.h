#pragma once

#include <string_view>

namespace Vorn {

/// Prefixes of families of event names: events carrying a float begin with "FLOAT_".
class MessengerValues {
public:
    static constexpr std::string_view floatEventPrefix = "FLOAT_";
    static constexpr std::string_view dataBaseEventPrefix = "DATABASE_";
};

}  // namespace Vorn

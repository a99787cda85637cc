#pragma once

#include <string>

#include "platform/core/callback_list.h"

namespace Vorn {

/// A debug key binding: a name, the key's name and the callbacks it would call. Declared for
/// the scene content; nothing reads it yet.
struct DebugEvent {
    std::string name;
    std::string keyName;
    Platform::CallbackList eventCallbacks;
    bool activate = false;
};

}  // namespace Vorn

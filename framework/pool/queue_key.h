#pragma once

#include <string>
#include <string_view>

namespace Vorn {

/// The queue key of an object name: the name with every "(Clone)" removed (exact case), so
/// that "Crate", "Crate(Clone)" and "Crate(Clone)(Clone)" share the key "Crate".
std::string QueueKey(std::string_view objectName);
/// The same, written into `out` (its capacity is reused, so a warm buffer does not allocate).
void QueueKey(std::string_view objectName, std::string& out);

}  // namespace Vorn

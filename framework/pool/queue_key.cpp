#include "framework/pool/queue_key.h"

namespace Vorn {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

std::string QueueKey(std::string_view objectName) {
    std::string key;
    QueueKey(objectName, key);
    return key;
}

void QueueKey(std::string_view objectName, std::string& out) {
    out.clear();
    // One pass over the original name: removing one occurrence never forms another.
    size_t from = 0;
    for (size_t at = objectName.find(kCloneSuffix); at != std::string_view::npos;
         at = objectName.find(kCloneSuffix, from)) {
        out.append(objectName, from, at - from);
        from = at + kCloneSuffix.size();
    }
    out.append(objectName, from);
}

}  // namespace Vorn

#include "framework/core/invocation_list.h"

#include <cstring>

namespace Vorn::Detail {

void InvocationList::Assign(const ListenerRecord* first, size_t count) {
    if (count > kInlineCapacity) {
        heap_.reset(new ListenerRecord[count]);
        data_ = heap_.get();
    } else {
        data_ = inline_;
    }
    if (count > 0) std::memcpy(static_cast<void*>(data_), first, count * sizeof(ListenerRecord));
    size_ = count;
}

}  // namespace Vorn::Detail

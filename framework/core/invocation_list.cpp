#include "framework/core/invocation_list.h"

namespace Vorn::Detail {

void InvocationList::Assign(const ListenerRecord* first, size_t count) {
    if (count > kInlineCapacity) {
        heap_.reset(new ListenerRecord[count]);
        data_ = heap_.get();
    } else {
        data_ = inline_;
    }
    // Record by record: a broadcast copies a few records, too few to pay for a call to memcpy.
    ListenerRecord* __restrict to = data_;
    for (size_t i = 0; i < count; ++i)
        to[i] = first[i];
    size_ = count;
}

}  // namespace Vorn::Detail

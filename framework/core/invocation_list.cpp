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
    // Up to the inline capacity the records are copied by an inlined loop; more are worth the
    // call to the library's wide copy.
    if (count <= kInlineCapacity) {
        ListenerRecord* __restrict to = data_;
        for (size_t i = 0; i < count; ++i)
            to[i] = first[i];
    } else {
        std::memcpy(static_cast<void*>(data_), first, count * sizeof(ListenerRecord));
    }
    size_ = count;
}

}  // namespace Vorn::Detail

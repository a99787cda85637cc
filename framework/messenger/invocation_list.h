#pragma once

#include <cstddef>

#include "framework/messenger/listener.h"
#include "framework/messenger/listener_list.h"

namespace Vorn::Detail {

/// The listeners one broadcast calls: a reference to the event's listener block as it was when
/// the broadcast began. Changes to the event's listeners meanwhile go to a new block, so the
/// list stays as taken; taking it copies nothing and allocates nothing.
class InvocationList {
public:
    InvocationList() = default;
    InvocationList(const InvocationList&) = delete;
    InvocationList& operator=(const InvocationList&) = delete;
    ~InvocationList() { ListenerArray::Release(array_); }

    /// Replaces the contents with the current listeners of `listeners`.
    void Assign(const ListenerList& listeners) {
        ListenerArray* taken = listeners.Share();
        ListenerArray::Release(array_);
        array_ = taken;
    }

    const ListenerRecord* begin() const { return array_ ? array_->records() : nullptr; }
    const ListenerRecord* end() const { return begin() + size(); }
    size_t size() const { return array_ ? array_->size : 0; }
    bool empty() const { return size() == 0; }

private:
    ListenerArray* array_ = nullptr;
};

}  // namespace Vorn::Detail

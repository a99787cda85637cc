#pragma once

#include <cstddef>
#include <memory>

#include "framework/core/listener.h"

namespace Vorn::Detail {

/// The snapshot of an event's listeners that one broadcast calls: up to 16 listeners live in
/// the object itself (on the broadcaster's stack), more go to the heap.
class InvocationList {
public:
    static constexpr size_t kInlineCapacity = 16;

    InvocationList() = default;
    InvocationList(const InvocationList&) = delete;
    InvocationList& operator=(const InvocationList&) = delete;

    /// Replaces the contents with a copy of [first, first + count).
    void Assign(const ListenerRecord* first, size_t count);

    const ListenerRecord* begin() const { return data_; }
    const ListenerRecord* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    ListenerRecord* data_ = inline_;
    size_t size_ = 0;
    std::unique_ptr<ListenerRecord[]> heap_;
    // Left uninitialised until assigned; on a cache line, so that no record straddles two.
    alignas(64) ListenerRecord inline_[kInlineCapacity];
};

}  // namespace Vorn::Detail

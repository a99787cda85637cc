#pragma once

#include <cstddef>

#include "framework/messenger/listener.h"

namespace Vorn::Detail {

/// A reference-counted block of listener records: the header, then the records. A block that
/// more than one holder references (an event and the broadcasts under way) is never changed
/// but for marking a freed owner dead.
struct ListenerArray {
    size_t refs;
    size_t size;
    size_t capacity;
    size_t unused;  // keeps the records on 32-byte boundaries, so none straddles a cache line

    ListenerRecord* records() { return reinterpret_cast<ListenerRecord*>(this + 1); }
    const ListenerRecord* records() const {
        return reinterpret_cast<const ListenerRecord*>(this + 1);
    }

    /// A block of `capacity` records holding the first `size` of `from`, with one reference.
    static ListenerArray* Make(size_t capacity, const ListenerRecord* from, size_t size);
    static void Acquire(ListenerArray* array) { ++array->refs; }
    static void Release(ListenerArray* array) {
        if (array && --array->refs == 0) Free(array);
    }

private:
    static void Free(ListenerArray* array);
};
static_assert(sizeof(void*) != 8 || sizeof(ListenerArray) == 32);
static_assert(sizeof(ListenerArray) % alignof(ListenerRecord) == 0);

/// An event's ordered listeners, copy on write: a broadcast takes a reference to the current
/// block instead of copying it, and a change while the block is referenced elsewhere makes a
/// new one, so that the broadcast goes on over the listeners it started with.
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(ListenerList&& other) noexcept : array_(other.array_) { other.array_ = nullptr; }
    ListenerList& operator=(ListenerList&& other) noexcept;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() { ListenerArray::Release(array_); }

    size_t size() const { return array_ ? array_->size : 0; }
    bool empty() const { return size() == 0; }
    const ListenerRecord* begin() const { return array_ ? array_->records() : nullptr; }
    const ListenerRecord* end() const { return begin() + size(); }
    const ListenerRecord& operator[](size_t i) const { return array_->records()[i]; }

    void push_back(const ListenerRecord& listener);
    void erase(size_t index);
    /// Keeps the first `count` records; new ones are zeroed.
    void resize(size_t count);
    /// Sets the owner of every record for which `dead(record)` holds to DeadOwner(), in place
    /// even while broadcasts hold the block: a freed owner must not be called by them either.
    template <class P>
    void MarkDead(P&& dead) {
        for (size_t i = 0; i < size(); ++i)
            if (dead(array_->records()[i])) array_->records()[i].owner = DeadOwner();
    }

    /// The current block with a new reference for the caller, or null when empty.
    ListenerArray* Share() const {
        if (array_) ListenerArray::Acquire(array_);
        return array_;
    }

private:
    /// Makes the block ours alone with room for `capacity` records.
    void Own(size_t capacity);

    ListenerArray* array_ = nullptr;
};

}  // namespace Vorn::Detail

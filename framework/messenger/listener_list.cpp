#include "framework/messenger/listener_list.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vorn::Detail {

namespace {
constexpr std::align_val_t kBlockAlignment{64};
}  // namespace

ListenerArray* ListenerArray::Make(size_t capacity, const ListenerRecord* from, size_t size) {
    void* block =
        ::operator new(sizeof(ListenerArray) + capacity * sizeof(ListenerRecord), kBlockAlignment);
    auto* array = ::new (block) ListenerArray{1, size, capacity, 0};
    if (size > 0) std::memcpy(static_cast<void*>(array->records()), from, size * sizeof *from);
    return array;
}

void ListenerArray::Free(ListenerArray* array) {
    ::operator delete(static_cast<void*>(array), kBlockAlignment);
}

ListenerList& ListenerList::operator=(ListenerList&& other) noexcept {
    if (this != &other) {
        ListenerArray::Release(array_);
        array_ = other.array_;
        other.array_ = nullptr;
    }
    return *this;
}

void ListenerList::Own(size_t capacity) {
    if (array_ && array_->refs == 1 && array_->capacity >= capacity) return;
    const size_t grown = std::max<size_t>(capacity, array_ ? array_->capacity : 0);
    ListenerArray* copy = ListenerArray::Make(std::max<size_t>(grown, 4), begin(), size());
    ListenerArray::Release(array_);
    array_ = copy;
}

void ListenerList::push_back(const ListenerRecord& listener) {
    const size_t n = size();
    // Doubling, so that registering listeners one by one stays linear.
    if (!array_ || array_->capacity == n)
        Own(2 * n);
    else
        Own(n + 1);
    array_->records()[n] = listener;
    ++array_->size;
}

void ListenerList::erase(size_t index) {
    Own(size());
    ListenerRecord* records = array_->records();
    std::memmove(static_cast<void*>(records + index), records + index + 1,
                 (array_->size - index - 1) * sizeof *records);
    --array_->size;
}

void ListenerList::resize(size_t count) {
    const size_t n = size();
    if (count == n) return;
    Own(count);
    if (count > n)
        std::memset(static_cast<void*>(array_->records() + n), 0,
                    (count - n) * sizeof(ListenerRecord));
    array_->size = count;
}

}  // namespace Vorn::Detail

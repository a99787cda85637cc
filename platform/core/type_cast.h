#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Platform {

namespace detail {

/// For one target type: the offset from a source pointer to the target subobject for each
/// dynamic type met so far, or none. An object's dynamic type fixes that offset, so a cast
/// asked again for the same type is a table look-up instead of a walk of the class tree (a
/// failed dynamic_cast compares type names all the way up).
class CastTable {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    /// The kept offset for `type`, or false when it was never asked.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        for (size_t i = Slot(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) {
                offset = slots_[i].offset;
                return true;
            }
            if (!slots_[i].type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Slot(type);
        while (slots_[i].type)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
        ++count_;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    size_t Slot(const std::type_info* type) const {
        const uint64_t h = (reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<Entry> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        count_ = 0;
        for (const Entry& e : old)
            if (e.type) Add(e.type, e.offset);
    }

    std::vector<Entry> slots_;  // open addressing, a power of two long
    size_t count_ = 0;
};

}  // namespace detail

/// `dynamic_cast<T*>(p)` for a polymorphic `p`, with the answer for each dynamic type kept
/// (per thread): component searches and event routing ask it every frame. Types are never
/// unloaded, so the kept answers never go stale.
template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    if (!p) return nullptr;
    thread_local detail::CastTable table;
    const std::type_info* type = &typeid(*p);
    std::ptrdiff_t offset;
    if (!table.Find(type, offset)) {
        T* cast = dynamic_cast<T*>(p);
        offset = cast ? reinterpret_cast<Byte*>(cast) - reinterpret_cast<Byte*>(p)
                      : detail::CastTable::kNone;
        table.Add(type, offset);
        return cast;
    }
    if (offset == detail::CastTable::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + offset);
}

}  // namespace Platform

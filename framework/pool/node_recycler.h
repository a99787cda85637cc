#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Vorn {

/// Keeps the single-object blocks a container frees (its nodes) and hands them out again, so
/// that a container that shrinks and grows again stops allocating. Bigger blocks (bucket
/// arrays) come from the heap each time. One recycler serves every allocator copied from one
/// RecyclingAllocator, whatever type it was rebound to.
class NodeRecycler {
public:
    NodeRecycler() = default;
    NodeRecycler(const NodeRecycler&) = delete;
    NodeRecycler& operator=(const NodeRecycler&) = delete;
    ~NodeRecycler() {
        for (Shelf& s : shelves_)
            for (void* p : s.blocks)
                ::operator delete (p, std::align_val_t{s.align});
    }

    void* Take(std::size_t size, std::size_t align) {
        Shelf& s = ShelfFor(size, align);
        if (s.blocks.empty()) return ::operator new (size, std::align_val_t{align});
        void* p = s.blocks.back();
        s.blocks.pop_back();
        return p;
    }
    void Give(void* p, std::size_t size, std::size_t align) {
        ShelfFor(size, align).blocks.push_back(p);
    }

private:
    struct Shelf {
        std::size_t size;
        std::size_t align;
        std::vector<void*> blocks;
    };
    Shelf& ShelfFor(std::size_t size, std::size_t align) {
        for (Shelf& s : shelves_)
            if (s.size == size && s.align == align) return s;
        return shelves_.emplace_back(Shelf{size, align, {}});
    }
    std::vector<Shelf> shelves_;
};

/// A standard allocator over a NodeRecycler (not owned; it must outlive the container).
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    explicit RecyclingAllocator(NodeRecycler* recycler) noexcept : recycler_(recycler) {}
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>& o) noexcept : recycler_(o.Recycler()) {}

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(recycler_->Take(sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            recycler_->Give(p, sizeof(T), alignof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }

    NodeRecycler* Recycler() const noexcept { return recycler_; }
    template <class U>
    bool operator==(const RecyclingAllocator<U>& o) const noexcept {
        return recycler_ == o.Recycler();
    }

private:
    NodeRecycler* recycler_;
};

}  // namespace Vorn

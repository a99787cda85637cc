#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Platform {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

/// A callable kept in the object itself, never on the heap: what std::function is for a
/// callback made often (a tween's completion, a setter), without its allocation once the
/// captures outgrow two pointers or are not trivially copied. A callable larger than
/// `Capacity` bytes does not compile: capture a handle or a pointer instead.
template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                       std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& f) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "the callable's captures do not fit");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        static_assert(std::is_nothrow_move_constructible_v<Stored>);
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
        ops_ = &OpsOf<Stored>::kOps;
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_) other.ops_->copy(storage_, other.storage_);
        ops_ = other.ops_;
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_) other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.Reset();
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            if (other.ops_) other.ops_->copy(storage_, other.storage_);
            ops_ = other.ops_;
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            other.Reset();
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) const {
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    /// Drops the callable (and what it captured).
    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
    };
    template <class F>
    struct OpsOf {
        static R Call(void* f, Args&&... args) {
            return (*static_cast<F*>(f))(std::forward<Args>(args)...);
        }
        static void Copy(void* to, const void* from) { ::new (to) F(*static_cast<const F*>(from)); }
        static void Move(void* to, void* from) { ::new (to) F(std::move(*static_cast<F*>(from))); }
        static void Destroy(void* f) { static_cast<F*>(f)->~F(); }
        static constexpr Ops kOps{&Call, &Copy, &Move, &Destroy};
    };

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Platform

#pragma once

// The coroutine library under one name on every tool chain: the standard <coroutine>, or the
// <experimental/coroutine> of an older libc++ (the web build's), whose compiler then looks the
// promise types up in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::Co
#else
#include <experimental/coroutine>
namespace Platform::Co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::Co
#endif

#pragma once

namespace Platform {

/// Called after each write that the platform reports durable (a file replaced, the analytics
/// queue synced): where the data folder is only a copy of the real store (in a browser, a
/// memory file system backed by IndexedDB), the hook starts copying it there.
using DurableWriteHook = void (*)();

/// Sets the hook (null: none, the default: the file system itself is the store).
void SetDurableWriteHook(DurableWriteHook hook);

/// Runs the hook, if any; the writers call it after a durable write succeeded (natively also on
/// the analytics upload thread, which records what was sent; the browser build has no threads).
void NotifyDurableWrite();

}  // namespace Platform

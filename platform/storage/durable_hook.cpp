#include "platform/storage/durable_hook.h"

namespace Platform {
namespace {

// Set once by the front end before any save is written; read on the main thread.
DurableWriteHook hook = nullptr;

}  // namespace

void SetDurableWriteHook(DurableWriteHook newHook) {
    hook = newHook;
}

void NotifyDurableWrite() {
    if (hook) hook();
}

}  // namespace Platform

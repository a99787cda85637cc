// Built only for the browser.

#include "platform/storage/browser_saves.h"

#include <emscripten/em_asm.h>

#include "platform/storage/durable_hook.h"

namespace Platform {
namespace {

void CopyToBrowser() {
    // The page's saves.js does the copying, one at a time, asks made meanwhile joined.
    EM_ASM({
        if (Module.tfSaveToBrowser) Module.tfSaveToBrowser();
    });
}

}  // namespace

void KeepSavesInBrowser() {
    SetDurableWriteHook(CopyToBrowser);
}

}  // namespace Platform

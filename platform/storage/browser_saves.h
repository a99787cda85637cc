#pragma once

namespace Platform {

/// In the browser build: after each durable write, the data folder (a memory file system that
/// the page filled from IndexedDB before the game started) is copied back to IndexedDB. The web
/// front end calls this once, before anything is saved.
void KeepSavesInBrowser();

}  // namespace Platform

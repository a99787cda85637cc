// Saves that survive the browser: the game's data folder (settings, device identifier, the
// analytics queue and its cursor) is a memory file system copied to and from IndexedDB.
//
// Before main runs, the folder is filled from IndexedDB (the game reads its saves at start-up,
// so it must not start earlier). After each write the game reports durable, the C++ side calls
// Module.tfSaveToBrowser(): the changed files are copied to IndexedDB. Copies never overlap:
// one asked for while another runs starts when it ends, and asks made meanwhile share it.
// Module.tfSavesWritten() resolves once every write made so far is in IndexedDB.
(function () {
  // Under Node (the fight simulator) the data folder is the real one.
  if (typeof window === 'undefined' || typeof indexedDB === 'undefined') return;
  // The web front end's data folder (apps/web/web_main.cpp).
  var folder = '/save';
  var state = { running: false, again: false, asked: 0, done: 0, waiters: [] };

  function settle() {
    var still = [];
    state.waiters.forEach(function (w) {
      if (state.done >= w.upTo) w.resolve(); else still.push(w);
    });
    state.waiters = still;
  }

  function copyOut() {
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    var upTo = state.asked;
    FS.syncfs(false, function (err) {
      state.running = false;
      if (err) console.error('Saves could not be copied to the browser\'s storage: ' + err);
      else state.done = Math.max(state.done, upTo);
      settle();
      if (state.again) {
        state.again = false;
        copyOut();
      }
    });
  }

  Module.tfSaveToBrowser = function () {
    state.asked++;
    copyOut();
  };

  Module.tfSavesWritten = function () {
    if (state.done >= state.asked) return Promise.resolve();
    return new Promise(function (resolve) {
      state.waiters.push({ upTo: state.asked, resolve: resolve });
    });
  };

  // One tab of the game on an origin owns the save: a second one would copy its own folder over
  // the first one's. The owner holds a lock while it is open; another tab says so and waits for
  // the lock (the first tab closing), then reads the save as it was left and starts.
  var kSaveLock = 'trampoline-fighters-save';
  Module.tfAnotherTabMessage = 'The game is open in another tab.';
  function ownTheSave(then) {
    if (!navigator.locks) return then();  // a browser without Web Locks: as before
    var held = function () { then(); return new Promise(function () {}); };  // until the page goes
    navigator.locks.request(kSaveLock, { ifAvailable: true }, function (lock) {
      if (lock) return held();
      Module.tfWaitingForAnotherTab = true;
      if (Module.setStatus) Module.setStatus(Module.tfAnotherTabMessage);
      console.log('saves: ' + Module.tfAnotherTabMessage + ' Waiting for it to close.');
      navigator.locks.request(kSaveLock, function () {
        Module.tfWaitingForAnotherTab = false;
        if (Module.setStatus) Module.setStatus('Loading…');
        return held();
      });
    });
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree(folder, 448 /* 0700 */);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('tf-saves');
    ownTheSave(function () { FS.syncfs(true, function (err) {
      // Without IndexedDB (a private window that refuses it) the game plays on a fresh save.
      if (err) console.warn('Saves could not be read from the browser\'s storage: ' + err);
      // A test or a host page may name its own services settings (the analytics endpoint).
      var services = typeof globalThis.tfServices === 'object' ? globalThis.tfServices : null;
      if (services) FS.writeFile(folder + '/services.json', JSON.stringify(services) + '\n');
      removeRunDependency('tf-saves');
    }); });
  });
})();

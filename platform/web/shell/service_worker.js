// Keeps the build in the browser's cache, so that a second visit and the installed app start
// without the network. Every file of one build is cached together under the build's version;
// a new build's worker caches its own files before it takes over and then drops the old ones.
// Only this build's own files are served from the cache: the analytics endpoint and anything
// else go to the network as usual (the game keeps its events queued while that fails).
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'trampoline-fighters-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((n) => n.startsWith('trampoline-fighters-') && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The page itself by its folder's address too ("./" is "index.html").
      cache.match(request, { ignoreSearch: true })
        .then((hit) => hit || (request.mode === 'navigate' ? cache.match('index.html') : null))
        .then((hit) => hit || fetch(request))));
});

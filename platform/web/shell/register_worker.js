// Installs the service worker that lets the game start offline. Browsers allow one only on
// https:// or on the machine itself (http://127.0.0.1, http://localhost): opened from another
// machine over plain http, or from a file, the game plays but needs the network to start.
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service_worker.js').catch(function (e) {
      console.warn('The game cannot be kept for offline play: ' + e);
    });
  });
})();

// Linked before the game's code (--pre-js): the page's first-gesture habits. Full screen and
// sound need a gesture: the browser grants them only inside the handler of a touch, click or
// key, and SDL's audio context starts silent ("suspended") until then.
(function () {
  if (typeof window === 'undefined') return;
  function resumeSound() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  function fullScreen() {
    var page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
  }
  // A touch means a phone or a tablet: full screen there, never for a desktop's mouse.
  window.addEventListener('touchend', function () { resumeSound(); fullScreen(); },
                          {capture: true, passive: true});
  ['mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, {capture: true, passive: true});
  });
})();

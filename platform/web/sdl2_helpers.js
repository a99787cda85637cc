// JavaScript that SDL2's browser code (built from Debian's source for a newer tool chain)
// expects the tool chain to link: dynCall for its audio callback, and autoResumeAudioContext,
// which this one lacks (browser_page.js resumes the context on the first gesture instead).
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function (context) {},
  vorn_sdl2_helpers__deps: ['$dynCall', '$autoResumeAudioContext'],
  vorn_sdl2_helpers: function () {},
});

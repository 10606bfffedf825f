// What emscripten's own SDL port would pull in: SDL's audio resumes the
// browser's audio context on the first input, and calls back through dynCall.
mergeInto(LibraryManager.library, {
    moondash_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
    moondash_sdl_needs: function () {},
});

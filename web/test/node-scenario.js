// The scenario runner built for the target, run under node (web/test/scenario.cmake): the host's
// environment variables the game reads reach the program, and with no fetch() in node (it runs with
// --no-experimental-fetch) every request fails at once as a refused connection does on the desktop.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
    ['ICU_DATA', 'TMPDIR', 'HOME', 'DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER', 'SDL_AUDIODRIVER'].forEach(function (k) {
        if (process.env[k] !== undefined) ENV[k] = process.env[k];
    });
});
if (typeof fetch === 'undefined') {
    globalThis.fetch = function (url) {
        var refused = new TypeError('no network here: ' + url);
        // A promise would settle only once the runner gives the event loop back, which it does not.
        var answer = {
            then: function () { return answer; },
            catch: function (fail) { fail(refused); return answer; }
        };
        return answer;
    };
}

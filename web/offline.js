// Registers the service worker (sw.js, beside the page) that keeps the page's files for playing offline.
// lullenKeepOffline(['lullen-web.js', 'lullen-web.wasm', 'lullen-web.data']): the files besides the page
// itself (which is kept too), relative to it. The registration waits for the page's load event, so that
// the worker's first copies of the files do not compete with the game's own first download. A browser
// without service workers (or a page not served from a secure origin such as https or loopback) plays
// online only.
function lullenKeepOffline(files) {
    if (!('serviceWorker' in navigator)) return;
    const page = location.pathname.split('/').pop() || './';
    const url = 'sw.js?files=' + encodeURIComponent([page].concat(files).join(','));
    const register = function () {
        navigator.serviceWorker.register(url).catch(function (error) {
            console.warn('[Offline] the page cannot be kept for offline play: ' + error);
        });
    };
    if (document.readyState === 'complete') register();
    else addEventListener('load', register, { once: true });
}

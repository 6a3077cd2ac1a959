// Registers the service worker (sw.js, beside the page) that keeps the page's files for playing offline.
// lullenKeepOffline(['lullen-web.js', 'lullen-web.wasm', 'lullen-web.data']): the files besides the page
// itself (which is kept too), relative to it. A browser without service workers (or a page not served from a secure origin
// such as https or loopback) plays online only.
function lullenKeepOffline(files) {
    if (!('serviceWorker' in navigator)) return Promise.resolve(null);
    const page = location.pathname.split('/').pop() || './';
    const url = 'sw.js?files=' + encodeURIComponent([page].concat(files).join(','));
    return navigator.serviceWorker.register(url).catch(function (error) {
        console.warn('[Offline] the page cannot be kept for offline play: ' + error);
        return null;
    });
}

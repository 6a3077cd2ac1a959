// The browser build's service worker: keeps the page's own files (the page, its script, the WebAssembly
// and the data file, named in the registration's ?files=) in the browser's cache, so that the game starts
// without a network once it has been loaded. Those files are fetched from the network first, so an
// update arrives as soon as it is online, and taken from the cache when the network fails. Nothing else
// passes through it: the services' answers (on this origin or another) go to the network as they are, and
// the game's own offline paths handle their failures.
const CACHE = 'lullen-page-1';
const scope = new URL(self.registration.scope);
const files = (new URL(self.location.href).searchParams.get('files') || '').split(',').filter(Boolean);
// Keys without the query: the page's own query (?lang=…) names the same files.
const kept = new Set(files.map((f) => new URL(f, scope).href));
const keyOf = (url) => { const u = new URL(url); return u.origin + u.pathname; };

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll([...kept])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('lullen-page-') && n !== CACHE)
            .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const key = keyOf(request.url);
    if (!kept.has(key)) return;
    event.respondWith(fetch(request).then((answer) => {
        if (answer.ok && answer.status === 200) {
            const copy = answer.clone();
            event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)));
        }
        return answer;
    }).catch(() => caches.open(CACHE).then((cache) => cache.match(key)).then((kept) => kept || Response.error())));
});

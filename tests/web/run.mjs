// Drives the browser build's checks in headless Chromium against the loopback peers (web_test_services).
// Usage: node run.mjs WEB_TEST_SERVICES CHECKS_DIR SERVICES_DATA CHECK...   (CHECK: net, storage, offline, cors)
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

const [peerBinary, dir, data, ...checks] = process.argv.slice(2);
const failures = [];
const expect = (what, good, detail) => {
    console.log(`${good ? 'ok  ' : 'FAIL'} ${what}${good ? '' : ': ' + detail}`);
    if (!good) failures.push(what);
};

// Starts the peers with `args` for the services; resolves with the ports and a stop() that returns the
// services' request records.
function startPeers(args, pageDir = dir) {
    const child = spawn(peerBinary, [pageDir, data, ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
    const lines = createInterface({ input: child.stdout });
    const rest = [];
    return new Promise((resolve, reject) => {
        let first = true;
        child.on('exit', (code) => { if (first) reject(new Error(`web_test_services stopped (${code})`)); });
        lines.on('line', (line) => {
            if (!first) { rest.push(JSON.parse(line)); return; }
            first = false;
            const ports = JSON.parse(line);
            ports.stop = () => new Promise((done) => {
                child.on('exit', () => done(rest));
                child.stdin.end();
            });
            resolve(ports);
        });
    });
}

async function netCheck(browser) {
    const peers = await startPeers([
        '--fault', 'index.php?r=sendData/moved=redirect:302',
        '--fault', 'cookie.privacy.php=redirect:302',
        '--fault', 'campaign/view=delay:600000',
        '--fault', 'ads2/start=status:503',
        '--fault', 'ads/banner=oversize',
    ]);
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    // A failed request's own console line is what some cases expect; script errors are what count.
    page.on('console', (m) => { if (m.type() === 'error' && !/^Failed to load resource/.test(m.text())) errors.push(m.text()); });
    let r;
    try {
        await page.goto(`http://127.0.0.1:${peers.page}/net_check.html?services=${peers.services}` +
            `&page=${peers.page}&closed=${peers.closed}`);
        try {
            await page.waitForFunction(() => document.getElementById('result').textContent !== '', null,
                { timeout: 30000 });
        } catch (e) {
            throw new Error(`net: the check did not finish; so far ${await page.textContent('#progress')}; ` +
                `page errors: ${errors.join('; ')}`);
        }
        r = JSON.parse(await page.textContent('#result'));
    } finally {
        await page.close();
    }
    const records = await peers.stop();
    const is = (name, error, extra = () => true) => {
        const c = r[name];
        expect(`net: ${name} ends as ${error}`, c && c.error === error && extra(c), JSON.stringify(c));
    };
    is('get', 'none', (c) => c.ok && c.status === 200 && c.head.includes('onStart'));
    is('post', 'none', (c) => c.ok && c.head === '{"success":true}');
    const posted = records.find((q) => q.route === 'sendData/click');
    expect('net: the form reached the services', posted && posted.method === 'POST' &&
        posted.form === 'game=lullen&words=two%20words%20%26%20more', JSON.stringify(posted));
    is('redirectedGet', 'none', (c) => c.ok && c.head.includes('"ans"'));
    is('redirectedPost', 'connection', (c) => !c.ok);
    expect('net: a redirected form is not sent again as a GET',
        !records.some((q) => q.route === 'sendData/moved' && q.method !== 'POST'), JSON.stringify(records));
    is('status', 'status', (c) => c.status === 503);
    is('timeout', 'timeout', (c) => c.at >= 2000 && c.at < 2500);
    expect('net: the time-out waits for game time', r.timeoutPendingWhileStill === true, r.timeoutPendingWhileStill);
    is('oversize', 'too-large', (c) => c.bytes === 0);
    is('oversizeUnannounced', 'too-large', (c) => c.bytes === 0);
    is('unannounced', 'none', (c) => c.ok && c.bytes === 300000);
    is('overSmallLimit', 'too-large', (c) => c.bytes === 0);
    is('unreachable', 'connection', (c) => !c.ok && c.status === 0);
    is('badAddress', 'bad-address');
    expect('net: a closed request never calls back', r.closedCalls === 0, r.closedCalls);
    expect('net: nothing left in flight', r.inFlight === 0, r.inFlight);
    expect('net: no page errors', errors.length === 0, errors.join('; '));
}

async function storageCheck(browser) {
    const peers = await startPeers([]);
    const context = await browser.newContext();  // its own, empty IndexedDB
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const base = `http://127.0.0.1:${peers.page}/storage_check.html`;
    const load = async (rest) => {
        await page.goto(base + rest);
        await page.waitForFunction(() => document.getElementById('result').textContent !== '', null, { timeout: 20000 });
        return JSON.parse(await page.textContent('#result'));
    };
    const saves = () => page.evaluate(() => Module.lullenStorage.saves);
    try {
        let r = await load('?write=first');
        expect('storage: a first visit finds nothing and writes', r.persistent && r.read === null && r.written,
            JSON.stringify(r));
        await page.waitForFunction(() => Module.lullenStorage.saves >= 1, null, { timeout: 5000 });
        await page.waitForTimeout(400);
        expect('storage: one save for the batch', (await saves()) === 1, await saves());
        r = await load('');
        expect('storage: the value survives a reload, the log file does not', r.read === 'first' && !r.logFound,
            JSON.stringify(r));

        // Saving waits ten minutes here: only leaving the page can have saved the value.
        r = await load('?write=second#delay=600000');
        expect('storage: nothing saved yet', r.written && (await saves()) === 0, await saves());
        r = await load('');
        expect('storage: leaving the page saved the value', r.read === 'second', JSON.stringify(r));

        r = await load('?write=third#delay=600000');
        await page.evaluate(() => {
            Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
            document.dispatchEvent(new Event('visibilitychange'));
        });
        await page.waitForFunction(() => Module.lullenStorage.saves >= 1, null, { timeout: 5000 }).catch(() => {});
        expect('storage: hiding the page saves', (await saves()) === 1, await saves());

        // A second tab reads what is stored and keeps its own changes to itself.
        const second = await context.newPage();
        second.on('pageerror', (e) => errors.push(e.message));
        await second.goto(base + '?write=second-tab#delay=0');
        await second.waitForFunction(() => document.getElementById('result').textContent !== '', null, { timeout: 20000 });
        const seen = JSON.parse(await second.textContent('#result'));
        await second.waitForTimeout(500);
        const secondState = await second.evaluate(() => [Module.lullenStorage.owner, Module.lullenStorage.saves]);
        await second.close({ runBeforeUnload: true });
        expect('storage: a second tab reads the stored value and does not save',
            seen.read === 'third' && JSON.stringify(secondState) === '[false,0]', JSON.stringify([seen, secondState]));
        r = await load('');
        expect('storage: the first tab\'s value stands', r.read === 'third', JSON.stringify(r));
    } finally {
        await context.close();
        await peers.stop();
    }
    expect('storage: no page errors', errors.length === 0, errors.join('; '));
}

async function offlineCheck(browser) {
    let peers = await startPeers([]);
    const context = await browser.newContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const origin = `http://127.0.0.1:${peers.page}/`;
    const result = async () => {
        await page.waitForFunction(() => document.getElementById('result').textContent !== '', null, { timeout: 20000 });
        return JSON.parse(await page.textContent('#result'));
    };
    const cached = () => page.evaluate(async () => (await (await caches.open('lullen-page-1')).keys()).map((r) => r.url));
    const kept = ['offline.js', 'offline_check.html', 'storage_check.js', 'storage_check.wasm'].map((f) => origin + f);
    try {
        await page.goto(origin + 'offline_check.html?write=kept');
        const first = await result();
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
        await page.waitForFunction(() => Module.lullenStorage.saves >= 1, null, { timeout: 5000 });
        // Another answer of the same origin passes by the cache.
        await page.evaluate(() => fetch('chunked?bytes=10').then((r) => r.text()));
        const keys = (await cached()).sort();
        expect('offline: the page, its script and its WebAssembly are kept, nothing else',
            JSON.stringify(keys) === JSON.stringify(kept), JSON.stringify(keys));

        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
            { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        await peers.stop();  // and nothing listens any more
        peers = null;
        await page.goto(origin + 'offline_check.html');
        const again = await result();
        expect('offline: the page starts again offline', first.written && again.read === 'kept', JSON.stringify(again));
        const other = await page.evaluate(() => fetch('chunked?bytes=10').then(() => 'answered', () => 'failed'));
        expect('offline: what is not kept fails offline', other === 'failed', other);
    } finally {
        await context.close();
        if (peers) await peers.stop();
    }
    expect('offline: no page errors', errors.length === 0, errors.join('; '));
}

// The game's own page (build-web/game, from `cmake --build --preset web`): loaded once, then with the
// network emulated offline and its server stopped, it starts again from the service worker's cache.
async function gameOfflineCheck(browser, gameDir) {
    let peers = await startPeers([], gameDir);
    const context = await browser.newContext({ viewport: { width: 1280, height: 768 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const origin = `http://127.0.0.1:${peers.page}/`;
    const said = [];
    page.on('console', (m) => said.push(m.text()));
    const started = (when) => page.waitForFunction(
        () => typeof Module !== 'undefined' && Module.firstFrameMs !== undefined, null, { timeout: 60000 })
        .catch(() => {
            throw new Error(`game offline: no first frame ${when}; the page said:\n${said.slice(-15).join('\n')}\n` +
                `page errors: ${errors.join('; ')}`);
        });
    // The first visit plays against the local services (their addresses in the page's query, which a
    // page on loopback takes), through the fetch client, across origins.
    const services = `http://127.0.0.1:${peers.services}/`;
    const query = new URLSearchParams({
        'consent-base': services + 'consent/', 'privacy-page-url': services + 'site/privacy.mobile.html',
        'promo-base': services + 'promo/', 'ads-base': services + 'ads/', 'ads2-base': services + 'ads2/',
    });
    let records = [];
    try {
        await page.goto(origin + '?' + query);
        await started('online');
        await page.waitForTimeout(12000);
        await page.screenshot({ path: `${dir}/game-online.png` });
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
        // The game's first start stores its defaults: its database reaches IndexedDB by itself.
        const folder = '/home/web_user/.local/share/lullen';
        const storedFiles = () => page.evaluate((name) => new Promise((done) => {
            const open = indexedDB.open(name);
            open.onerror = () => done([]);
            open.onsuccess = () => {
                const db = open.result;
                if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done([]); return; }
                const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
                keys.onsuccess = () => { db.close(); done(keys.result); };
            };
        }), folder);
        await page.waitForFunction(() => Module.lullenStorage && Module.lullenStorage.saves >= 1, null, { timeout: 10000 })
            .catch(() => {});
        const files = await storedFiles();
        expect('game offline: the game\'s database is saved to IndexedDB', files.includes(`${folder}/lullen.db`) &&
            !files.some((f) => f.endsWith('.log')), JSON.stringify(files));
        const keys = await page.evaluate(async () => (await (await caches.open('lullen-page-1')).keys()).map((r) => r.url));
        const kept = ['', 'lullen-web.data', 'lullen-web.js', 'lullen-web.wasm', 'offline.js'].map((f) => origin + f);
        expect('game offline: the page and its files are kept', JSON.stringify(keys.sort()) === JSON.stringify(kept),
            JSON.stringify(keys));
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
            { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        records = await peers.stop();
        peers = null;
        await page.goto(origin);
        await started('offline');
        expect('game offline: the game starts again offline', true, '');
        await page.waitForTimeout(12000);  // past the preloader, into the game's own offline path
        await page.screenshot({ path: `${dir}/game-offline.png` });
    } finally {
        await context.close();
        if (peers) await peers.stop();
    }
    // Before a grown-up's choice the game asks for its consent flow and the privacy page only.
    const flow = records.find((q) => q.route === 'consent.php' && q.method === 'GET');
    expect('game offline: online, the game fetched its consent flow from the services',
        flow !== undefined && records.some((q) => q.route === 'privacy.mobile.html'), JSON.stringify(records));
    expect('game offline: no page errors', errors.length === 0, errors.join('; '));
}

async function corsCheck(browser) {
    // The services allow another origin only: the page's requests reach them, but the page may not read
    // the answers, and the game sees a failure.
    const peers = await startPeers(['--allow-origin', 'https://play.example.org']);
    const page = await browser.newPage();
    try {
        await page.goto(`http://127.0.0.1:${peers.page}/chunked?bytes=1`);
        const outcome = await page.evaluate((url) => fetch(url, { credentials: 'omit' })
            .then((r) => 'read ' + r.status, (e) => 'refused: ' + e.message),
            `http://127.0.0.1:${peers.services}/consent/cookie.privacy.php`);
        expect('cors: a page of an origin not allowed cannot read the answers', outcome.startsWith('refused'), outcome);
    } finally {
        await page.close();
    }
    const records = await peers.stop();
    expect('cors: the request itself reached the services', records.some((q) => q.route === 'cookie.privacy.php'),
        JSON.stringify(records));
}

const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
    for (const c of checks) {
        if (c === 'net') await netCheck(browser);
        else if (c === 'storage') await storageCheck(browser);
        else if (c === 'offline') await offlineCheck(browser);
        else if (c === 'cors') await corsCheck(browser);
        else if (c.startsWith('game=')) await gameOfflineCheck(browser, c.slice(5));
        else throw new Error(`unknown check ${c}`);
    }
} finally {
    await browser.close();
}
if (failures.length) {
    console.error(`web checks: ${failures.length} failed`);
    process.exit(1);
}
console.log('web checks: all passed');

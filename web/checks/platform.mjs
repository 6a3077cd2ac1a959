// Drives the platform check page (platform.html) in headless Chromium over loopback and checks each piece
// of the browser platform layer through the browser's own input and events. Exits 1 on any failure.
// Usage: node platform.mjs http://127.0.0.1:PORT/PATH/platform.html
import { chromium } from 'playwright-core';

const [url] = process.argv.slice(2);
if (!url || !/^http:\/\/(127\.0\.0\.1|localhost)(:\d+)?\//.test(url)) {
    console.error('usage: node platform.mjs http://127.0.0.1:PORT/PATH/platform.html');
    process.exit(2);
}
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const failures = [];
const check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
};
try {
    const context = await browser.newContext({ locale: 'de-AT', hasTouch: true, viewport: { width: 800, height: 500 } });
    const page = await context.newPage();
    const lines = [], problems = [];
    page.on('console', (m) => {
        if (m.type() === 'error' && !/favicon/.test(m.text())) problems.push(m.text());
        else lines.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(e.message));
    const seen = (pattern) => lines.some((l) => pattern.test(l));
    const waitFor = async (pattern, ms = 3000) => {
        const end = Date.now() + ms;
        while (Date.now() < end) {
            if (seen(pattern)) return true;
            await page.waitForTimeout(20);
        }
        return false;
    };
    await page.goto(url);
    check(await waitFor(/^ready shown$/, 20000), 'the page starts, shown');
    check(seen(/^audio opened$/), 'SDL opens its audio on the page');

    // The languages the browser reads, most preferred first.
    await page.evaluate(() => Module.ccall('check_languages', null, [], []));
    await waitFor(/^languages end$/);
    check(lines.includes('language de-AT'), 'navigator.languages reach the game (de-AT)');

    // The animation-frame loop runs.
    const framesBefore = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
    await page.waitForTimeout(300);
    check(framesBefore > 0, 'animation frames run');

    // A touch on the canvas: SDL's finger events at the touched point, the AudioContext resumed by it, and no
    // mouse event of the browser's own (which would be a second tap).
    // Headless Chromium lets a page's audio start unasked; a phone's browser keeps it suspended until a
    // gesture, as it is put here before the first touch.
    const audioBefore = await page.evaluate(async () => {
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (!ctx) return 'none';
        await ctx.suspend();
        return ctx.state;
    });
    const cdp = await context.newCDPSession(page);
    const touch = async (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
    });
    await touch('touchStart', 160, 96);
    await touch('touchMove', 160, 300);
    await touch('touchEnd');
    check(await waitFor(/^finger down 0\.2\d\d 0\.2\d\d$/), 'a touch arrives as a finger at its point (0.25, 0.25)');
    check(await waitFor(/^finger up /), 'the finger lifts');
    await page.waitForTimeout(300);
    check(!seen(/^mouse down mouse /), 'no mouse click of the browser\'s own follows the touch');
    const view = await page.evaluate(() => ({ y: window.scrollY, scale: window.visualViewport ? window.visualViewport.scale : 1 }));
    check(view.y === 0 && view.scale === 1, 'the first touch neither scrolls nor zooms the page');
    const audioAfter = await page.evaluate(() => Module.SDL2.audioContext.state);
    check(audioBefore === 'suspended' && audioAfter === 'running',
        `the page's audio starts on the first touch (${audioBefore} before, ${audioAfter} after)`);

    // Escape is the back key.
    await page.keyboard.press('Escape');
    check(await waitFor(/^key Escape$/), 'Escape reaches the game');

    // The page hidden and shown again: background and foreground; the window's blur is no deactivation.
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await page.evaluate(() => { window.dispatchEvent(new FocusEvent('blur')); window.dispatchEvent(new FocusEvent('focus')); });
    await setHidden(true);
    check(await waitFor(/^background$/), 'the page hidden sends the game to the background');
    await setHidden(false);
    check(await waitFor(/^foreground$/), 'the page shown brings it back');
    check(!seen(/^focus /), 'the window\'s focus changes are not the game\'s');

    // Device motion in units of gravity.
    await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
        accelerationIncludingGravity: { x: 4.903325, y: -9.80665, z: 0 }, interval: 16 })));
    check(await waitFor(/^motion 0\.500 -1\.000 0\.000$/), 'device motion arrives in g');

    // A link: a new tab without a way back to the page.
    await page.evaluate(() => {
        window.__opened = [];
        window.open = (u, target, features) => { window.__opened.push([u, target, features]); return null; };
    });
    await page.evaluate(() => Module.ccall('check_open', null, ['string'], ['https://www.example.org/a?b=1']));
    await waitFor(/^open /);
    const opened = await page.evaluate(() => window.__opened);
    check(opened.length === 1 && opened[0][0] === 'https://www.example.org/a?b=1' && opened[0][1] === '_blank' &&
        opened[0][2] === 'noopener', `the address opens in a new tab with noopener (${JSON.stringify(opened)})`);

    // The loop ends when its step says so, and calls its end once.
    await page.evaluate(() => Module.ccall('check_stop', null, [], []));
    check(await waitFor(/^ended after \d+ frames$/), 'the loop stops and says so');
    const frames = Number((lines.find((l) => /^ended after/.test(l)) || '0').replace(/\D+/g, ' ').trim().split(' ')[0]);
    check(frames > 10, `it ran on animation frames (${frames})`);
    check(problems.length === 0, 'no page errors' + (problems.length ? ': ' + problems.join(' | ') : ''));
} finally {
    await browser.close();
}
if (failures.length) {
    console.error(`platform check: ${failures.length} failed`);
    process.exit(1);
}
console.log('platform check: all passed');

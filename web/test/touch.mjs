// Plays a scenario of the desktop build in the browser game with touches, and compares the page with the
// desktop's pictures of the same moments. The scenario is the one the desktop plays (tests/scenarios/web/):
// its `services` line starts the local services beside the page (web_test_services, on loopback), its
// `app` line becomes the page's query, `tap X Y` and `hold X Y TICKS` become touches over the DevTools
// protocol (Input.dispatchTouchEvent) where the desktop tapped, `wait MS` waits as long in real time, and
// at each `snap NAME.png` the page must come to show what the desktop's picture NAME.png shows (within the
// tolerance of compare.mjs) before the next line; a `snap look-NAME.png` is only kept, to be looked at. Lines that read the game's state (`until`, `expect`,
// `frames`) are the desktop's checks; here the pictures are. The frame times the page's animation frames
// take are recorded between snaps and reported per moment.
// Usage: node touch.mjs --peers WEB_TEST_SERVICES --data SERVICES_DATA --page PAGE_DIR --scenario FILE
//        --expected DESKTOP_SNAPS_DIR --out DIR [--timeout MS]
// Exit status 0 when every moment matched and no page error happened.
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

import { comparePictures, describe } from './compare.mjs';
import { decodePng, readPng, writePng } from './png.mjs';

const opts = {};
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const k of ['peers', 'data', 'page', 'scenario', 'expected', 'out']) {
    if (!opts[k]) {
        console.error(`touch: --${k} missing`);
        process.exit(2);
    }
}
const timeoutMs = Number(opts.timeout || 20000);
const STAGE = { width: 1280, height: 768, rate: 30 };
mkdirSync(opts.out, { recursive: true });

// The page arguments the game takes from a loopback page's query (launcher/web), from an `app` line.
const PAGE_OPTIONS = ['lang', 'consent-base', 'privacy-page-url', 'promo-base', 'ads', 'ads-base', 'ads2-base', 'level'];

/// The scenario's lines as word lists (quoted texts one word), without comments and blank lines.
export function scenarioLines(text) {
    const lines = [];
    text.split('\n').forEach((raw, i) => {
        const line = raw.trim();
        if (!line || line.startsWith('#')) return;
        const words = [...line.matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] ?? m[2]);
        lines.push({ no: i + 1, words });
    });
    return lines;
}

// Starts the page server and the local services; resolves with their ports and a stop().
function startPeers(servicesArgs) {
    const child = spawn(opts.peers, [resolve(opts.page), resolve(opts.data), ...servicesArgs],
        { stdio: ['pipe', 'pipe', 'inherit'] });
    const lines = createInterface({ input: child.stdout });
    return new Promise((done, fail) => {
        let first = true;
        child.on('exit', (code) => { if (first) fail(new Error(`web_test_services stopped (${code})`)); });
        lines.on('line', (line) => {
            if (!first) return;
            first = false;
            const ports = JSON.parse(line);
            ports.stop = () => new Promise((ended) => {
                child.on('exit', ended);
                child.stdin.end();
            });
            done(ports);
        });
    });
}

// The page's address for an `app` line's arguments, its services those on `port`.
function pageUrl(ports, appArgs) {
    const q = new URLSearchParams();
    const base = `http://127.0.0.1:${ports.services}/`;
    q.set('consent-base', base + 'consent/');
    q.set('privacy-page-url', base + 'site/privacy.mobile.html');
    q.set('promo-base', base + 'promo/');
    q.set('ads-base', base + 'ads/');
    q.set('ads2-base', base + 'ads2/');
    for (let i = 0; i < appArgs.length; i++) {
        const name = appArgs[i].replace(/^--/, '');
        if (PAGE_OPTIONS.includes(name) && i + 1 < appArgs.length) q.set(name, appArgs[++i]);
    }
    return `http://127.0.0.1:${ports.page}/index.html?${q}`;
}

// Records the time between the page's animation frames, labelled with the moment being played.
const FRAME_RECORDER = () => {
    window.lullenFrames = { label: 'load', times: {}, last: 0 };
    const step = (t) => {
        const f = window.lullenFrames;
        if (f.last) (f.times[f.label] ||= []).push(t - f.last);
        f.last = t;
        requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
};

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

const failures = [];
const fail = (what) => {
    console.log(`FAIL ${what}`);
    failures.push(what);
};

const lines = scenarioLines(readFileSync(opts.scenario, 'utf8'));
const scenarioDir = dirname(resolve(opts.scenario));
let peers = null;
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const report = { moments: [], frames: {} };
try {
    const context = await browser.newContext({
        viewport: STAGE, deviceScaleFactor: 1, hasTouch: true, isMobile: false,
    });
    await context.addInitScript(FRAME_RECORDER);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    // The game's log reaches the console as errors (standard error); what counts is a script error or an abort.
    page.on('console', (m) => {
        if (m.type() === 'error' && /^(Uncaught|Aborted|RuntimeError)|The game stopped/.test(m.text())) problems.push(m.text());
    });
    const cdp = await context.newCDPSession(page);
    let box = null;  // the canvas on the page, in CSS pixels
    const toPage = (x, y) => ({ x: box.x + (x * box.width) / STAGE.width, y: box.y + (y * box.height) / STAGE.height });
    const touch = async (type, point) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: point ? [{ ...point, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [] });
    // The motion sensors read what the scenario's `tilt` lines say (a device without them has none).
    const SENSORS = ['accelerometer', 'linear-acceleration', 'gravity', 'gyroscope'];
    const tilt = async (x, y, z) => {
        for (const type of SENSORS) {
            const xyz = type === 'gyroscope' || type === 'linear-acceleration' ? { x: 0, y: 0, z: 0 } : { x, y, z };
            await cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz } });
        }
    };
    for (const type of SENSORS) await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
    // The frame times of the page shown so far, kept before it is left (a second `app` loads it anew).
    const frameTimes = {};
    let loads = 0;
    const collectFrames = async () => {
        if (!loads) return;
        const times = await page.evaluate(() => window.lullenFrames.times);
        for (const [name, xs] of Object.entries(times)) {
            const key = name === 'load' && loads > 1 ? `load ${loads}` : name;
            (frameTimes[key] ||= []).push(...xs);
        }
    };
    const label = (name) => page.evaluate((n) => { window.lullenFrames.label = n; }, name);

    for (const { no, words } of lines) {
        const [cmd, ...rest] = words;
        const at = `${opts.scenario}:${no}`;
        if (cmd === 'services') {
            const servicesArgs = rest.map((w, i) => (i > 0 && rest[i - 1].startsWith('--') && !w.startsWith('--') &&
                rest[i - 1] !== '--fault' ? resolve(scenarioDir, w) : w));
            peers = await startPeers(servicesArgs);
        } else if (cmd === 'app') {
            if (!peers) throw new Error(`${at}: the browser test needs a \`services\` line before \`app\``);
            await collectFrames();
            loads++;
            const start = Date.now();
            await page.goto(pageUrl(peers, rest));
            await page.waitForFunction(() => Module.firstFrameMs !== undefined, null, { timeout: timeoutMs });
            report.firstFrameMs = await page.evaluate(() => Math.round(Module.firstFrameMs));
            report.loadMs = Date.now() - start;
            box = await page.evaluate(() => {
                const r = document.getElementById('canvas').getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height };
            });
        } else if (cmd === 'tap' || cmd === 'hold') {
            const x = Number(rest[0]), y = Number(rest[1]);
            if (!Number.isFinite(x) || !Number.isFinite(y)) {
                throw new Error(`${at}: the browser test taps at stage points only (\`${cmd} X Y\`)`);
            }
            const p = toPage(x, y);
            await touch('touchStart', p);
            const ticks = cmd === 'hold' ? Number(rest[2]) : 1;
            await page.waitForTimeout((ticks * 1000) / STAGE.rate);
            await touch('touchEnd', null);
        } else if (cmd === 'drag') {
            // `drag X Y to X Y [STEPS]`: a press, STEPS moves a frame apart, the release at the end.
            const [x0, y0, to, x1, y1, steps = '10'] = rest;
            const n = Number(steps);
            if (to !== 'to' || ![x0, y0, x1, y1].every((v) => Number.isFinite(Number(v))) || !(n >= 1)) {
                throw new Error(`${at}: the browser test drags between stage points only (\`drag X Y to X Y [STEPS]\`)`);
            }
            await touch('touchStart', toPage(Number(x0), Number(y0)));
            for (let i = 1; i <= n; i++) {
                await page.waitForTimeout(1000 / STAGE.rate);
                await touch('touchMove', toPage(Number(x0) + ((Number(x1) - Number(x0)) * i) / n,
                    Number(y0) + ((Number(y1) - Number(y0)) * i) / n));
            }
            await page.waitForTimeout(1000 / STAGE.rate);
            await touch('touchEnd', null);
        } else if (cmd === 'tilt') {
            // `tilt X`: the device's accelerometer reads X g sideways (and the earth's pull on its back).
            const g = 9.80665, x = Number(rest[0]);
            if (!Number.isFinite(x)) throw new Error(`${at}: the browser test tilts by a number of g only`);
            await tilt(x * g, 0, g);
        } else if (cmd === 'wait') {
            await page.waitForTimeout(Number(rest[0]));
        } else if (cmd === 'snap') {
            const name = rest[0];
            const expected = readPng(resolve(opts.expected, name));
            if (name.startsWith('look-')) {
                // A moment that a page cannot meet exactly: its picture is kept to be looked at, not compared.
                await page.waitForTimeout(500);
                writePng(resolve(opts.out, `web-${name}`), decodePng(await page.screenshot({ clip: box })));
                console.log(`look ${name}: kept beside the desktop's, not compared`);
                await label(name.replace(/\.png$/, ''));
                continue;
            }
            const until = Date.now() + timeoutMs;
            let r, shot, tries = 0;
            do {
                shot = decodePng(await page.screenshot({ clip: box }));
                r = comparePictures(expected, shot);
                tries++;
                if (!r.same) await page.waitForTimeout(100);
            } while (!r.same && Date.now() < until);
            writePng(resolve(opts.out, `web-${name}`), shot);
            if (r.diff) writePng(resolve(opts.out, `diff-${name}`), r.diff);
            console.log(`${r.same ? 'ok  ' : 'FAIL'} ${name}: ${describe(r)}${tries > 1 ? ` after ${tries} looks` : ''}`);
            report.moments.push({ name, same: r.same, wrong: r.wrong, edge: r.edge, maxDelta: r.maxDelta, tries });
            if (!r.same) failures.push(`${at}: ${name}: ${r.reason}`);
            await label(name.replace(/\.png$/, ''));
        } else if (!['until', 'expect', 'frames'].includes(cmd)) {
            throw new Error(`${at}: \`${cmd}\` has no touch form in the browser test`);
        }
    }
    await collectFrames();
    for (const [name, xs] of Object.entries(frameTimes)) {
        report.frames[name] = { frames: xs.length, medianMs: +median(xs).toFixed(1), maxMs: +Math.max(...xs).toFixed(1) };
    }
    console.log(`touch: first frame ${report.firstFrameMs} ms after the page started; frame times after each moment:`);
    for (const [name, f] of Object.entries(report.frames)) {
        console.log(`  ${name.padEnd(28)} ${String(f.frames).padStart(5)} frames, median ${f.medianMs} ms, max ${f.maxMs} ms`);
    }
    if (problems.length) fail(`page errors: ${problems.join('; ')}`);
} finally {
    await browser.close();
    if (peers) await peers.stop();
}
writeFileSync(resolve(opts.out, 'report.json'), JSON.stringify(report, null, 1));
process.exit(failures.length ? 1 : 0);

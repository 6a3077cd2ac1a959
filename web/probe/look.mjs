// Loads a page in headless Chromium (loopback only), waits for the probe's status line to count
// frames, prints the time to the first frame and the frame rate over three seconds, and saves a
// screenshot. Usage: node look.mjs URL OUT.png
import { chromium } from 'playwright-core';

const [url, out] = process.argv.slice(2);
if (!url || !out || !/^http:\/\/(127\.0\.0\.1|localhost)(:\d+)?\//.test(url)) {
    console.error('usage: node look.mjs http://127.0.0.1:PORT/PATH OUT.png');
    process.exit(2);
}
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
    const page = await browser.newPage({ viewport: { width: 660, height: 440 } });
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error' && !/favicon|404/.test(m.text())) problems.push(m.text()); });
    const frameOf = async () => {
        const m = (await page.textContent('#status')).match(/frame (\d+)/);
        return m ? Number(m[1]) : -1;
    };
    const start = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => /frame \d+/.test(document.getElementById('status').textContent),
        null, { timeout: 20000 });
    const firstFrameMs = Date.now() - start;
    const f0 = await frameOf(), t0 = Date.now();
    await page.waitForTimeout(3000);
    const f1 = await frameOf(), t1 = Date.now();
    await page.screenshot({ path: out });
    const status = await page.textContent('#status');
    console.log(`look: first frame after ${firstFrameMs} ms, ${((f1 - f0) * 1000 / (t1 - t0)).toFixed(1)} frames/s; ` +
        `status "${status}"; screenshot ${out}`);
    if (problems.length) {
        console.error('look: page errors:\n' + problems.join('\n'));
        process.exitCode = 1;
    }
} finally {
    await browser.close();
}

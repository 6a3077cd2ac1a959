// Small copies (half size, or FACTOR) of each moment of a touch run, the page's picture beside the desktop's, with a band
// between them: build-web/test/NAME/side-MOMENT.png, to look at.
// Usage: node side.mjs DESKTOP_DIR RUN_DIR [FACTOR]
import { existsSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';

import { readPng, shrink, writePng } from './png.mjs';

const [desktopDir, runDir, factorArg = '2'] = process.argv.slice(2);
const factor = Number(factorArg);
const BAND = 8;
for (const name of readdirSync(desktopDir).filter((f) => f.endsWith('.png'))) {
    const webPath = resolve(runDir, `web-${name}`);
    if (!existsSync(webPath)) continue;
    const web = shrink(readPng(webPath), factor), desk = shrink(readPng(resolve(desktopDir, name)), factor);
    const width = web.width + BAND + desk.width, height = Math.max(web.height, desk.height);
    const data = Buffer.alloc(width * height * 4, 255);
    for (const [im, x0] of [[web, 0], [desk, web.width + BAND]]) {
        for (let y = 0; y < im.height; y++) im.data.copy(data, (y * width + x0) * 4, y * im.width * 4, (y + 1) * im.width * 4);
    }
    writePng(resolve(runDir, `side-${name}`), { width, height, data });
}

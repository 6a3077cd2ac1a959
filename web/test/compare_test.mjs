// The picture comparison of the browser tests lets a different rasteriser's anti-aliasing through and
// catches a wrong picture: cases made from the desktop's own pictures of the touch scenario.
// Usage: node compare_test.mjs SNAPS_DIR   (the pictures of tests/scenarios/web/touch_consent_level1.scn)
import { resolve } from 'node:path';

import { comparePictures, describe } from './compare.mjs';
import { readPng } from './png.mjs';

const dir = process.argv[2];
const load = (name) => readPng(resolve(dir, `touch-${name}.png`));
const hello = load('01-consent-hello'), choice = load('02-consent-choice'), menu = load('03-menu');

const copy = (im) => ({ width: im.width, height: im.height, data: Buffer.from(im.data) });
let seed = 7;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);

// Each pixel on an edge (where its neighbours span more than a few levels) moves by up to a quarter of
// what they span, within it, as another rasteriser's coverage of that edge (a quarter pixel off) gives.
function antiAliased(im) {
    const out = copy(im);
    const { width, height, data } = im;
    for (let y = 1; y < height - 1; y++) {
        for (let x = 1; x < width - 1; x++) {
            const lo = [255, 255, 255], hi = [0, 0, 0];
            for (let dy = -1; dy <= 1; dy++) {
                for (let dx = -1; dx <= 1; dx++) {
                    const q = ((y + dy) * width + x + dx) * 4;
                    for (let c = 0; c < 3; c++) {
                        lo[c] = Math.min(lo[c], data[q + c]);
                        hi[c] = Math.max(hi[c], data[q + c]);
                    }
                }
            }
            if (hi.every((h, c) => h - lo[c] < 40)) continue;
            const t = random(), p = (y * width + x) * 4;
            for (let c = 0; c < 3; c++) {
                const v = data[p + c] + (t - 0.5) * 0.5 * (hi[c] - lo[c]);
                out.data[p + c] = Math.round(Math.min(hi[c], Math.max(lo[c], v)));
            }
        }
    }
    return out;
}

// The picture through a 3x3 box blur, as a canvas scaled by the page would show it.
function blurred(im) {
    const out = copy(im);
    const { width, height, data } = im;
    for (let y = 1; y < height - 1; y++) {
        for (let x = 1; x < width - 1; x++) {
            for (let c = 0; c < 3; c++) {
                let sum = 0;
                for (let dy = -1; dy <= 1; dy++) for (let dx = -1; dx <= 1; dx++) sum += data[((y + dy) * width + x + dx) * 4 + c];
                out.data[(y * width + x) * 4 + c] = Math.round(sum / 9);
            }
        }
    }
    return out;
}

// A box of the picture painted over with one colour.
function painted(im, x0, y0, w, h, rgb) {
    const out = copy(im);
    for (let y = y0; y < y0 + h; y++) {
        for (let x = x0; x < x0 + w; x++) rgb.forEach((v, c) => { out.data[(y * im.width + x) * 4 + c] = v; });
    }
    return out;
}

// The picture moved right by `dx` pixels (the left column repeated).
function shifted(im, dx) {
    const out = copy(im);
    for (let y = 0; y < im.height; y++) {
        for (let x = 0; x < im.width; x++) {
            const sx = Math.max(0, x - dx);
            im.data.copy(out.data, (y * im.width + x) * 4, (y * im.width + sx) * 4, (y * im.width + sx + 1) * 4);
        }
    }
    return out;
}

// The popup's text gone: its body lines painted in the popup's colour, as a page without its fonts shows.
const popup = [...hello.data.subarray(((400 * hello.width) + 640) * 4, ((400 * hello.width) + 640) * 4 + 3)];

const cases = [
    { what: 'the same picture', expected: hello, seen: copy(hello), same: true },
    { what: 'its edges anti-aliased otherwise', expected: hello, seen: antiAliased(hello), same: true },
    { what: 'the menu with its edges anti-aliased otherwise', expected: menu, seen: antiAliased(menu), same: true },
    { what: 'another moment', expected: hello, seen: choice, same: false },
    { what: 'the popup without its text', expected: hello, seen: painted(hello, 220, 230, 840, 130, popup), same: false },
    { what: 'a 24 px square of another colour', expected: menu, seen: painted(menu, 700, 620, 24, 24, [40, 40, 200]), same: false },
    { what: 'the picture blurred', expected: menu, seen: blurred(menu), same: false },
    { what: 'the popup blurred', expected: hello, seen: blurred(hello), same: false },
    { what: 'the picture 1 px to the right', expected: menu, seen: shifted(menu, 1), same: false },
    { what: 'the picture 2 px to the right', expected: menu, seen: shifted(menu, 2), same: false },
    { what: 'another size', expected: hello, seen: { width: 640, height: 384, data: Buffer.alloc(640 * 384 * 4) }, same: false },
];

let failed = 0;
for (const c of cases) {
    const r = comparePictures(c.expected, c.seen);
    const good = r.same === c.same;
    if (!good) failed++;
    console.log(`${good ? 'ok  ' : 'FAIL'} ${c.what}: ${describe(r)}`);
}
process.exit(failed ? 1 : 0);

// Compares a browser screenshot with the desktop build's picture of the same moment. Anti-aliasing may
// differ (another rasteriser's rounding at an edge, WebGL's upload): a pixel that differs is let through
// when it lies, channel by channel, within the range of the other picture's 3x3 neighbourhood there, as an
// edge pixel blended from its neighbours does, and no further than a third of a pixel's coverage would
// move it. A pixel that differs in a flat area, beyond what its neighbours span, or by more, is wrong; a few
// wrong pixels are allowed, and edge differences only up to a share of the picture, so a blurred or shifted
// picture fails.
// Usage: node compare.mjs EXPECTED.png ACTUAL.png [DIFF.png]   (exit 0: the same picture, 1: not)
import { readPng, writePng } from './png.mjs';

/// How far pictures may differ.
export const defaultTolerance = {
    channel: 8, // a channel may be this far off anywhere
    coverage: 0.3, // an edge pixel, this share of what its neighbours span further (a third of a pixel's coverage)
    wrongPixels: 0.0005, // share of the pixels allowed to differ beyond their neighbourhood
    edgePixels: 0.1, // share of the pixels allowed to differ as edge pixels
};

// True when pixel `p` of `a` lies within the range of `b`'s 3x3 neighbourhood around it, widened by `slack`,
// and no further from `b`'s own pixel there than `share` of that range (a share of a pixel's coverage).
function withinNeighbours(a, b, x, y, slack, share) {
    const { width, height } = b;
    const p = (y * width + x) * 4;
    for (let c = 0; c < 4; c++) {
        let lo = 255, hi = 0;
        for (let dy = -1; dy <= 1; dy++) {
            const yy = y + dy;
            if (yy < 0 || yy >= height) continue;
            for (let dx = -1; dx <= 1; dx++) {
                const xx = x + dx;
                if (xx < 0 || xx >= width) continue;
                const v = b.data[(yy * width + xx) * 4 + c];
                if (v < lo) lo = v;
                if (v > hi) hi = v;
            }
        }
        const v = a.data[p + c];
        if (v < lo - slack || v > hi + slack) return false;
        if (Math.abs(v - b.data[p + c]) > slack + share * (hi - lo)) return false;
    }
    return true;
}

/// Compares two pictures; returns { same, reason, wrong, edge, maxDelta, box, diff } where diff is a
/// picture of the differences (wrong pixels red, edge pixels yellow, the rest the expected one dimmed).
export function comparePictures(expected, actual, tolerance = defaultTolerance) {
    if (expected.width !== actual.width || expected.height !== actual.height) {
        return { same: false, reason: `sizes differ: ${expected.width}x${expected.height} expected, ` +
            `${actual.width}x${actual.height} seen`, wrong: -1, edge: -1, maxDelta: -1, box: null, diff: null };
    }
    const { width, height } = expected;
    const diff = { width, height, data: Buffer.alloc(width * height * 4) };
    let wrong = 0, edge = 0, maxDelta = 0;
    let box = null;
    for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
            const p = (y * width + x) * 4;
            let delta = 0;
            for (let c = 0; c < 4; c++) delta = Math.max(delta, Math.abs(expected.data[p + c] - actual.data[p + c]));
            if (delta > maxDelta) maxDelta = delta;
            let colour;
            if (delta <= tolerance.channel) {
                const grey = (expected.data[p] + expected.data[p + 1] + expected.data[p + 2]) / 3;
                const dim = Math.round(255 - (255 - grey) * 0.25);
                colour = [dim, dim, dim];
            } else if (withinNeighbours(actual, expected, x, y, tolerance.channel, tolerance.coverage) &&
                       withinNeighbours(expected, actual, x, y, tolerance.channel, tolerance.coverage)) {
                edge++;
                colour = [255, 200, 0];
            } else {
                wrong++;
                colour = [255, 0, 0];
                box = box ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x),
                    y1: Math.max(box.y1, y) } : { x0: x, y0: y, x1: x, y1: y };
            }
            diff.data[p] = colour[0];
            diff.data[p + 1] = colour[1];
            diff.data[p + 2] = colour[2];
            diff.data[p + 3] = 255;
        }
    }
    const total = width * height;
    const wrongLimit = Math.floor(total * tolerance.wrongPixels), edgeLimit = Math.floor(total * tolerance.edgePixels);
    let reason = '';
    if (wrong > wrongLimit) {
        reason = `${wrong} pixels differ beyond their neighbours (at most ${wrongLimit}), within ` +
            `${box.x0},${box.y0}-${box.x1},${box.y1}`;
    } else if (edge > edgeLimit) {
        reason = `${edge} edge pixels differ (at most ${edgeLimit}): the picture is blurred or shifted`;
    }
    return { same: reason === '', reason, wrong, edge, maxDelta, box, diff };
}

/// One line saying how two pictures compared.
export function describe(r) {
    return r.same ? `same (${r.edge} edge pixels and ${r.wrong} others differ, by at most ${r.maxDelta})` : r.reason;
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [expectedPath, actualPath, diffPath] = process.argv.slice(2);
    if (!expectedPath || !actualPath) {
        console.error('usage: node compare.mjs EXPECTED.png ACTUAL.png [DIFF.png]');
        process.exit(2);
    }
    const r = comparePictures(readPng(expectedPath), readPng(actualPath));
    if (diffPath && r.diff) writePng(diffPath, r.diff);
    console.log(`${actualPath}: ${describe(r)}`);
    process.exit(r.same ? 0 : 1);
}

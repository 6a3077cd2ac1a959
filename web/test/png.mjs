// Reads and writes the PNG files the tests compare: 8-bit greyscale, RGB, RGBA (and their grey-alpha form),
// not interlaced, as Cairo and Chromium write them. Pixels come out as RGBA bytes, row after row.
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync, inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };

const CRC_TABLE = (() => {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        t[n] = c >>> 0;
    }
    return t;
})();

function crc32(buf) {
    let c = 0xffffffff;
    for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

// The value a filtered byte was taken against (the Paeth predictor of PNG's filter type 4).
function paeth(a, b, c) {
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/// Decodes PNG bytes into { width, height, data } with data as RGBA bytes; throws on what it does not read.
export function decodePng(bytes) {
    if (bytes.length < 8 || !bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
    let pos = 8, width = 0, height = 0, depth = 0, type = -1, interlace = 0;
    const idat = [];
    while (pos + 8 <= bytes.length) {
        const len = bytes.readUInt32BE(pos), name = bytes.toString('latin1', pos + 4, pos + 8);
        const body = bytes.subarray(pos + 8, pos + 8 + len);
        if (body.length !== len) throw new Error('PNG chunk cut short');
        if (name === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            depth = body[8];
            type = body[9];
            interlace = body[12];
        } else if (name === 'IDAT') {
            idat.push(body);
        } else if (name === 'IEND') {
            break;
        }
        pos += 12 + len;
    }
    const channels = CHANNELS[type];
    if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(`PNG form not read here (depth ${depth}, colour type ${type}, interlace ${interlace})`);
    }
    if (width === 0 || height === 0 || width * height > 64e6) throw new Error(`PNG size ${width}x${height} refused`);
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    if (raw.length < (stride + 1) * height) throw new Error('PNG data cut short');
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const src = y * (stride + 1) + 1, dst = y * stride, up = dst - stride;
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? rows[dst + i - channels] : 0;
            const b = y > 0 ? rows[up + i] : 0;
            const c = y > 0 && i >= channels ? rows[up + i - channels] : 0;
            const x = raw[src + i];
            let v;
            switch (filter) {
            case 0: v = x; break;
            case 1: v = x + a; break;
            case 2: v = x + b; break;
            case 3: v = x + ((a + b) >> 1); break;
            case 4: v = x + paeth(a, b, c); break;
            default: throw new Error(`PNG filter ${filter} unknown`);
            }
            rows[dst + i] = v & 0xff;
        }
    }
    const data = Buffer.alloc(width * height * 4);
    for (let p = 0; p < width * height; p++) {
        const s = p * channels, d = p * 4;
        if (channels >= 3) {
            data[d] = rows[s];
            data[d + 1] = rows[s + 1];
            data[d + 2] = rows[s + 2];
            data[d + 3] = channels === 4 ? rows[s + 3] : 255;
        } else {
            data[d] = data[d + 1] = data[d + 2] = rows[s];
            data[d + 3] = channels === 2 ? rows[s + 1] : 255;
        }
    }
    return { width, height, data };
}

/// Encodes { width, height, data } (RGBA bytes) as PNG bytes.
export function encodePng({ width, height, data }) {
    const stride = width * 4;
    const raw = Buffer.alloc((stride + 1) * height);
    for (let y = 0; y < height; y++) data.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
    const chunk = (name, body) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(body.length, 0);
        head.write(name, 4, 'latin1');
        const tail = Buffer.alloc(4);
        tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
        return Buffer.concat([head, body, tail]);
    };
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(width, 0);
    ihdr.writeUInt32BE(height, 4);
    ihdr[8] = 8;
    ihdr[9] = 6;
    return Buffer.concat([SIGNATURE, chunk('IHDR', ihdr), chunk('IDAT', deflateSync(raw, { level: 9 })),
        chunk('IEND', Buffer.alloc(0))]);
}

/// Reads a PNG file.
export const readPng = (path) => decodePng(readFileSync(path));

/// Writes a PNG file.
export const writePng = (path, image) => writeFileSync(path, encodePng(image));

/// A copy scaled down by a whole factor (each pixel the mean of its block), for small copies in the docs.
export function shrink(image, factor) {
    const width = Math.floor(image.width / factor), height = Math.floor(image.height / factor);
    const data = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
            for (let c = 0; c < 4; c++) {
                let sum = 0;
                for (let dy = 0; dy < factor; dy++) {
                    for (let dx = 0; dx < factor; dx++) {
                        sum += image.data[((y * factor + dy) * image.width + x * factor + dx) * 4 + c];
                    }
                }
                data[(y * width + x) * 4 + c] = Math.round(sum / (factor * factor));
            }
        }
    }
    return { width, height, data };
}

#!/usr/bin/env python3
"""Draws the language picker's flags as plain geometric SVG art (30 x 20 units, origin top left) and
writes the flag clip of the symbol library: one frame per flag, labelled with the flag's name.

Run from the repository root: scripts/draw_flags.py. The output is committed; rerun after a change."""
import json
import math
import os

W, H = 30, 20


def rect(x, y, w, h, c):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="{c}"/>'


def hstripes(*colors, weights=None):
    weights = weights or [1] * len(colors)
    total, y, out = sum(weights), 0.0, []
    for c, w in zip(colors, weights):
        h = H * w / total
        out.append(rect(0, y, W, h + 0.01, c))
        y += h
    return out


def vstripes(*colors, weights=None):
    weights = weights or [1] * len(colors)
    total, x, out = sum(weights), 0.0, []
    for c, w in zip(colors, weights):
        wd = W * w / total
        out.append(rect(x, 0, wd + 0.01, H, c))
        x += wd
    return out


def circle(cx, cy, r, c):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{c}"/>'


def star(cx, cy, r, c, rot=0.0):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.4
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{c}"/>'


def nordic(field, cross, inner=None):
    out = [rect(0, 0, W, H, field), rect(8, 0, 4, H, cross), rect(0, 8, W, 4, cross)]
    if inner:
        out += [rect(9, 0, 2, H, inner), rect(0, 9, W, 2, inner)]
    return out


RED, WHITE, BLUE, GREEN, YELLOW = "#D52B1E", "#FFFFFF", "#1F3F99", "#1E8C45", "#F7C600"


def flags():
    f = {}
    stripes13 = [RED if i % 2 == 0 else WHITE for i in range(13)]
    us = hstripes(*stripes13) + [rect(0, 0, 13, 20 * 7 / 13, BLUE)]
    for row in range(3):
        for col in range(4):
            us.append(circle(2 + col * 3, 2 + row * 3.5, 0.7, WHITE))
    f["en_us"] = us
    f["en_uk"] = [
        rect(0, 0, W, H, BLUE),
        f'<path d="M0 0 L30 20 M30 0 L0 20" stroke="{WHITE}" stroke-width="4"/>',
        f'<path d="M0 0 L30 20 M30 0 L0 20" stroke="{RED}" stroke-width="1.3"/>',
        rect(12, 0, 6, H, WHITE), rect(0, 7, W, 6, WHITE), rect(13.2, 0, 3.6, H, RED), rect(0, 8.2, W, 3.6, RED),
    ]
    f["ru"] = hstripes(WHITE, "#1C57A5", RED)
    f["fr"] = vstripes("#1E3E8F", WHITE, "#E1242B")
    f["es_ar"] = hstripes("#74ACDF", WHITE, "#74ACDF") + [circle(15, 10, 2.4, "#F6B40E")]
    f["es_mx"] = vstripes("#006847", WHITE, "#CE1126") + [circle(15, 10, 2.5, "#8C5A2B")]
    f["br"] = [rect(0, 0, W, H, "#229E45"), f'<polygon points="15,2 27,10 15,18 3,10" fill="{YELLOW}"/>',
               circle(15, 10, 4.6, "#1B3A8C"),
               f'<path d="M10.6 9.2 Q15 8 19.4 10.6" stroke="{WHITE}" stroke-width="0.9" fill="none"/>']
    f["pt"] = vstripes("#046A38", "#DA291C", weights=[2, 3]) + [circle(12, 10, 4, YELLOW), circle(12, 10, 2.4, "#DA291C")]
    f["nl"] = hstripes("#AE1C28", WHITE, "#21468B")
    f["zh"] = [rect(0, 0, W, H, "#DE2910"), star(6, 6, 3.6, "#FFDE00")] + [
        star(x, y, 1.2, "#FFDE00", rot) for x, y, rot in [(12, 2.4, 20), (14, 4.8, 45), (14, 8, 0), (12, 10.2, 20)]]
    f["de"] = hstripes("#000000", "#DD0000", "#FFCE00")
    f["es"] = hstripes("#C60B1E", "#FFC400", "#C60B1E", weights=[1, 2, 1]) + [rect(6, 7.5, 3, 5, "#AD1519")]
    f["it"] = vstripes("#009246", WHITE, "#CE2B37")
    f["ja"] = [rect(0, 0, W, H, WHITE), circle(15, 10, 6, "#BC002D")]
    f["pl"] = hstripes(WHITE, "#DC143C")
    f["sv"] = nordic("#006AA7", "#FECC00")
    f["tr"] = [rect(0, 0, W, H, "#E30A17"), circle(11, 10, 5, WHITE), circle(12.3, 10, 4, "#E30A17"),
               star(18.2, 10, 2.4, WHITE, -18)]
    bar = "#000000"
    f["ko"] = [rect(0, 0, W, H, WHITE),
               f'<path d="M9.5 10 A5.5 5.5 0 0 1 20.5 10 Z" fill="#CD2E3A"/>',
               f'<path d="M9.5 10 A5.5 5.5 0 0 0 20.5 10 Z" fill="#0047A0"/>',
               circle(12.25, 10, 2.75, "#CD2E3A"), circle(17.75, 10, 2.75, "#0047A0")] + [
        f'<g transform="translate({x} {y}) rotate({r})">' + "".join(rect(-2, -1.8 + i * 1.3, 4, 0.8, bar) for i in range(3)) + "</g>"
        for x, y, r in [(4.5, 4, -33), (25.5, 16, -33), (25.5, 4, 33), (4.5, 16, 33)]]
    f["ar"] = [rect(0, 0, W, H, "#006C35"), rect(6, 6, 18, 2.2, WHITE), rect(8, 9.6, 14, 1.4, WHITE),
               f'<path d="M7 14 L23 14 L24.5 12.8" stroke="{WHITE}" stroke-width="1.2" fill="none"/>']
    my = hstripes(*[("#CC0001" if i % 2 == 0 else WHITE) for i in range(14)]) + [rect(0, 0, 15, 20 * 8 / 14, "#010066")]
    my += [circle(5.5, 5.7, 3.4, "#FFCC00"), circle(6.5, 5.7, 2.8, "#010066"), star(11, 5.7, 2.2, "#FFCC00")]
    f["ms"] = my
    f["th"] = hstripes("#A51931", WHITE, "#2D2A4A", WHITE, "#A51931", weights=[1, 1, 2, 1, 1])
    f["da"] = nordic("#C8102E", WHITE)
    f["fi"] = nordic(WHITE, "#002F6C")
    f["hu"] = hstripes("#CE2939", WHITE, "#477050")
    f["nb"] = nordic("#BA0C2F", WHITE, "#00205B")
    f["hi"] = hstripes("#FF9933", WHITE, "#138808") + [
        f'<circle cx="15" cy="10" r="2.6" fill="none" stroke="#000080" stroke-width="0.6"/>', circle(15, 10, 0.6, "#000080")]
    f["cs"] = hstripes(WHITE, "#D7141A") + ['<polygon points="0,0 15,10 0,20" fill="#11457E"/>']
    f["gg"] = [rect(0, 0, W, H, "#9AA5B1"), f'<circle cx="15" cy="10" r="6" fill="none" stroke="{WHITE}" stroke-width="1.2"/>',
               f'<ellipse cx="15" cy="10" rx="2.6" ry="6" fill="none" stroke="{WHITE}" stroke-width="1"/>',
               rect(9, 9.5, 12, 1, WHITE)]
    return f


def main():
    art = os.path.join("assets", "art", "flags")
    os.makedirs(art, exist_ok=True)
    labels, children = {}, []
    for i, (name, parts) in enumerate(flags().items(), start=1):
        body = "\n  ".join(parts)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
               f'  {body}\n  <rect x="0.25" y="0.25" width="{W - 0.5}" height="{H - 0.5}" fill="none" '
               f'stroke="#00000040" stroke-width="0.5"/>\n</svg>\n')
        with open(os.path.join(art, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg)
        labels[name] = i
        children.append({"name": "art", "art": f"flags/{name}.svg", "frames": [i, i]})
    clip = {"comment": "Flags of the language picker: one frame per flag, labelled with the flag's name; "
                       "\"gg\" stands for a missing flag. Written by scripts/draw_flags.py.",
            "class": "LocFlagMc", "frames": len(labels), "labels": labels, "children": children}
    lib = os.path.join("assets", "library", "localization")
    os.makedirs(lib, exist_ok=True)
    with open(os.path.join(lib, "LocFlagMc.json"), "w", encoding="utf-8") as out:
        json.dump(clip, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes copies of the game's font files cut down to the characters the browser build can show: every
character of the texts it ships and of the local services' pages and popups, and whole blocks of the
scripts its languages are written in (Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Devanagari,
punctuation), so that a privacy page's words outside the tables still have their letters. Chinese,
Japanese and Korean are kept only for the characters found, since those fonts hold tens of thousands.
Everything else of a font stays: every layout feature (shaping), its hinting, names and metrics, and
every face of a collection at its index.

Usage: subset.py SOURCE_FOLDER OUT_FOLDER TEXT_FOLDER... -- FONT_FILE...
(FONT_FILE relative to SOURCE_FOLDER; each is written at the same path under OUT_FOLDER)
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

BLOCKS = [
    (0x0000, 0x024F),  # Latin, Latin-1, Latin Extended-A and B
    (0x0250, 0x02FF),  # IPA extensions, spacing modifiers
    (0x0300, 0x036F),  # combining diacritics
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x052F),  # Cyrillic and its supplement
    (0x0590, 0x05FF),  # Hebrew
    (0x0600, 0x06FF), (0x0750, 0x077F), (0x08A0, 0x08FF),  # Arabic
    (0x0900, 0x097F), (0x1CD0, 0x1CFF), (0xA8E0, 0xA8FF),  # Devanagari
    (0x0E00, 0x0E7F),  # Thai
    (0x1E00, 0x1EFF),  # Latin Extended Additional (Vietnamese letters in names)
    (0x2000, 0x206F),  # general punctuation (spaces, joiners, dashes, quotes)
    (0x20A0, 0x20CF),  # currency signs
    (0x2100, 0x214F),  # letterlike symbols
    (0x2190, 0x21FF),  # arrows
    (0x25A0, 0x25FF),  # geometric shapes (the dotted circle shaping uses)
    (0x3000, 0x303F),  # CJK punctuation
    (0xFB1D, 0xFB4F), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF),  # Hebrew and Arabic presentation forms
    (0xFF00, 0xFFEF),  # full-width forms
    (0xFFFD, 0xFFFD),  # the replacement character
]
TEXT_SUFFIXES = (".txt", ".json", ".html", ".htm", ".xml", ".csv", ".scn", ".js")


def characters(folders):
    found = set()
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.lower().endswith(TEXT_SUFFIXES):
                    continue
                try:
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        found.update(ord(c) for c in f.read())
                except (UnicodeDecodeError, OSError):
                    continue
    return found


def options():
    o = subset.Options()
    o.layout_features = ["*"]
    o.name_IDs = ["*"]
    o.name_languages = ["*"]
    o.name_legacy = True
    o.glyph_names = True
    o.legacy_kern = True
    o.notdef_glyph = True
    o.notdef_outline = True
    o.recommended_glyphs = True
    o.hinting = True
    o.hinting_tables = ["*"]
    o.drop_tables = []
    o.recalc_bounds = False
    o.prune_unicode_ranges = False
    # Tables the subsetter cannot cut (BASE: the CJK faces' baselines, which the layout reads) stay whole.
    o.passthrough_tables = True
    return o


def cut(font, unicodes):
    s = subset.Subsetter(options=options())
    s.populate(unicodes=unicodes)
    s.subset(font)


def main(argv):
    if "--" not in argv or argv.index("--") < 3:
        sys.stderr.write(__doc__)
        return 2
    split = argv.index("--")
    source, out, folders, files = argv[1], argv[2], argv[3:split], argv[split + 1 :]
    unicodes = set(characters(folders))
    for low, high in BLOCKS:
        unicodes.update(range(low, high + 1))
    before = after = 0
    for rel in files:
        src, dst = os.path.join(source, rel), os.path.join(out, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if rel.lower().endswith((".ttc", ".otc")):
            collection = TTCollection(src)
            for font in collection.fonts:
                cut(font, unicodes)
            collection.save(dst + ".part")
        else:
            font = TTFont(src, lazy=False)
            cut(font, unicodes)
            font.save(dst + ".part")
        os.replace(dst + ".part", dst)
        before += os.path.getsize(src)
        after += os.path.getsize(dst)
    print(f"fonts: {len(files)} files cut to {len(unicodes)} characters, {after / 1e6:.1f} MB of {before / 1e6:.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes the string tables under assets/strings/ from the readable sources in tools/strings/texts/.

Each source file is named after a language's asset suffix (EN.txt, UK.txt, ...) and holds one section
per string set:

    # a comment
    @base EN                      (optional: start from another language's texts, then override)
    [LocalizationGAMETITLE]
    IDS_TR_PLAY = Play
    [LocORBICAST]
    IDS_TR_NEW = New

A value is everything after the first " = "; a backslash in it is a line break on screen.
The key lists, the shown keys and the language order are read from the C++ headers, so there is one
source of truth. The tables are written byte for byte as the game's parser expects them: UTF-8 with
a byte-order mark, CR LF after every line (the parser drops each line's last character, the CR),
the game set's tables beginning with IDS_TR_PLAY, and the closing comment line at the end.

Usage: make_tables.py [--check]   (--check compares instead of writing; exit 1 on any difference)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
HEADERS = ROOT / "game" / "localization"
SOURCES = ROOT / "tools" / "strings" / "texts"
OUT = ROOT / "assets" / "strings"

GAME_SET = "LocalizationGAMETITLE"
PROMO_SET = "LocORBICAST"
END_LINE = "// end of document DO NOT REMOVE THAT LINE"
BOM = "\ufeff"
FULL_LANGUAGES = ("EN", "UK")  # the English tables carry every key of the game set


def header_keys(header):
    text = (HEADERS / header).read_text(encoding="utf-8")
    keys = re.findall(r'static constexpr std::string_view (IDS_TR_\w+) = "\1";', text)
    shown_block = re.search(r"kShownKeys = (\{.*?\}|kKeys);", text, re.S).group(1)
    shown = keys if shown_block == "kKeys" else re.findall(r"(IDS_TR_\w+)", shown_block)
    return keys, shown


def language_suffixes():
    text = (HEADERS / "Languages.h").read_text(encoding="utf-8")
    block = re.search(r"kLanguages = \{\{(.*?)\}\};", text, re.S).group(1)
    return re.findall(r'\{"(\w+)", "[^"]*", "\w+", "[^"]*", "\w+"\}', block)


def read_source(suffix, seen=()):
    path = SOURCES / f"{suffix}.txt"
    sets = {GAME_SET: {}, PROMO_SET: {}}
    section = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        where = f"{path.relative_to(ROOT)}:{number}"
        line = raw.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("@base "):
            base = line.split()[1]
            if base in seen:
                sys.exit(f"{where}: base loop through {base}")
            for name, texts in read_source(base, seen + (suffix,)).items():
                sets[name].update(texts)
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            if section not in sets:
                sys.exit(f"{where}: unknown string set {section}")
            continue
        if section is None or " = " not in line:
            sys.exit(f"{where}: expected 'KEY = text' inside a [set] section")
        key, value = line.split(" = ", 1)
        if value != value.strip() or not value:
            sys.exit(f"{where}: the text of {key} is empty or has spaces around it")
        sets[section][key] = value
    return sets


def render(keys, texts, first=None):
    order = ([first] if first else []) + [k for k in keys if k != first]
    lines = [f"{k}={texts[k]}" for k in order if k in texts]
    return (BOM + "".join(line + "\r\n" for line in lines) + END_LINE + "\r\n").encode("utf-8")


def main():
    check = "--check" in sys.argv[1:]
    game_keys, game_shown = header_keys("GameTitleStrings.h")
    promo_keys, promo_shown = header_keys("OrbicastStrings.h")
    suffixes = language_suffixes()
    assert len(game_keys) == 165 and len(promo_keys) == 3 and len(suffixes) == 27
    failures = []
    for suffix in suffixes:
        sets = read_source(suffix)
        for name, keys, shown in ((GAME_SET, game_keys, game_shown), (PROMO_SET, promo_keys, promo_shown)):
            texts = sets[name]
            unknown = sorted(set(texts) - set(keys))
            required = keys if (name == PROMO_SET or suffix in FULL_LANGUAGES) else shown
            missing = [k for k in required if k not in texts]
            if unknown or missing:
                sys.exit(f"{suffix} {name}: unknown keys {unknown}, missing keys {missing}")
            for key, value in texts.items():
                if len(f"{key}={value}\r") <= 4 or "\r" in value or "\n" in value:
                    sys.exit(f"{suffix} {name}: {key} cannot be written as a table line")
            data = render(keys, texts, "IDS_TR_PLAY" if name == GAME_SET else None)
            target = OUT / f"{name}_{suffix}.txt"
            if check:
                if not target.exists() or target.read_bytes() != data:
                    failures.append(str(target.relative_to(ROOT)))
            else:
                OUT.mkdir(parents=True, exist_ok=True)
                target.write_bytes(data)
    if failures:
        print("out of date:", *failures, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

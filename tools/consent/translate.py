#!/usr/bin/env python3
"""Writes the consent flows and the privacy page of the local services in every language of the game.

The English files are the sources: every flow in services/data/consent/ (a popup script with
"popup_group", apart from the ones in SKIP) and services/data/privacy/privacy.mobile.html. For each
language code (the language rows' own codes) the table translations/CODE.json maps every English text to
its translation, and this script writes NAME.CODE.EXT beside NAME.EXT with only the texts replaced, so a
change to an English flow is carried over by running it again:

    tools/consent/translate.py           # write every copy
    tools/consent/translate.py --check   # exit 1 when a copy is out of date or a text lacks a translation

A table may start from another language's table with "_base": "CODE" and replace some of its texts.
The texts of a flow are the values of the parameters in TEXT_PARAMETERS; those of the page are the title
and every paragraph (<p>…</p>), markup included, so a translation keeps the paragraph's tags and links.
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONSENT = ROOT / "services/data/consent"
PAGE = ROOT / "services/data/privacy/privacy.mobile.html"
TABLES = Path(__file__).resolve().parent / "translations"
# The languages of the game (game/localization/Languages.cpp) other than the two English rows.
CODES = ["ru", "fr", "es_ar", "es_mx", "br", "pt", "nl", "zh", "de", "es", "it", "ja", "pl", "sv", "tr",
         "ko", "ar", "ms", "th", "da", "fi", "hu", "nb", "hi", "cs"]
# Flows a player never sees.
SKIP = {"elements_tour.txt"}
TEXT_PARAMETERS = ("text", "wrongText", "taskText", "hint")
# Languages whose privacy page is not translated yet: the services answer them with the English page.
PAGE_PENDING = set()
CODE_IN_NAME = re.compile(r"\.[a-z]{2}(_[a-z]{2})?$")


def flows():
    out = []
    for p in sorted(CONSENT.glob("*.txt")):
        if p.name in SKIP or CODE_IN_NAME.search(p.stem):
            continue
        if "popup_group" in p.read_text(encoding="utf-8"):
            out.append(p)
    return out


def table(code, seen=()):
    data = json.loads((TABLES / f"{code}.json").read_text(encoding="utf-8"))
    base = data.pop("_base", None)
    if base:
        if base in seen:
            raise SystemExit(f"translations/{code}.json: its bases go round in a circle")
        merged = table(base, seen + (code,))
        merged.update(data)
        return merged
    return data


FLOW_TEXT = re.compile(r"(?<![A-Za-z_])(" + "|".join(TEXT_PARAMETERS) + r"):'([^']*)'")
PAGE_TEXT = re.compile(r"(<title>|<p>)(.*?)(</title>|</p>)", re.S)


def translated(path, source, texts, missing):
    def swap(m, start, body, end):
        text = m.group(body)
        if not text.strip():
            return m.group(0)
        if text not in texts:
            missing.add(text)
            return m.group(0)
        if path.suffix != ".html" and any(c in texts[text] for c in "'{}"):
            # A flow's values are quoted with ' and its groups braced: the script could not be read.
            missing.add(text + " (its translation holds ' or a brace)")
            return m.group(0)
        return m.group(0)[: m.start(body) - m.start(0)] + texts[text] + m.group(0)[m.end(body) - m.start(0):]

    if path.suffix == ".html":
        return PAGE_TEXT.sub(lambda m: swap(m, 1, 2, 3), source)
    return FLOW_TEXT.sub(lambda m: swap(m, 1, 2, None), source)


def copy_path(path, code):
    return path.with_name(f"{path.stem}.{code}{path.suffix}")


def sources():
    return flows() + [PAGE]


def english_texts(path):
    source = path.read_text(encoding="utf-8")
    pattern = PAGE_TEXT if path.suffix == ".html" else FLOW_TEXT
    return [m.group(2) for m in pattern.finditer(source) if m.group(2).strip()]


def main(argv):
    check = "--check" in argv
    problems = []
    for code in CODES:
        texts = table(code)
        for path in sources():
            if path == PAGE and code in PAGE_PENDING:
                continue
            missing = set()
            out = translated(path, path.read_text(encoding="utf-8"), texts, missing)
            if path.suffix == ".html":
                out = out.replace("<html>", f'<html lang="{code.replace("_", "-")}">', 1)
            for text in sorted(missing):
                problems.append(f"{code}: no translation of {text!r} ({path.name})")
            target = copy_path(path, code)
            if check:
                if not target.exists() or target.read_text(encoding="utf-8") != out:
                    problems.append(f"{target.relative_to(ROOT)} is out of date: run tools/consent/translate.py")
            elif not missing:
                target.write_text(out, encoding="utf-8")
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

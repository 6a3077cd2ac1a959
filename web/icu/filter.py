#!/usr/bin/env python3
"""Writes ICU's data archive with only what the game uses, for the browser build's download.

Kept: the break iterators' rules (characters, words, lines in every variant), the Thai and
Chinese-Japanese dictionaries (line and word breaks of scripts written without spaces); for the game's
languages the spell-out rules, the locale data and the currency symbols (the spell-out rules' number
symbols load them), each in every regional variant of the language so that parents and aliases resolve;
and the shared tables those need (the string pool, plural rules, numbering systems, likely subtags,
locale aliases, keyword types, emoji and layout properties). Left out: collation, time zones, language,
region and unit names, transliteration, charset converters, string preparation, confusables, character
names, IDNA.

Usage: filter.py ICUPKG IN.dat OUT.dat LANGUAGE...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Whole trees and single items the game never opens.
DROPPED_TREES = ("coll/", "lang/", "region/", "zone/", "unit/", "translit/")
DROPPED_ITEMS = re.compile(
    r"^(.*\.cnv|cnvalias\.icu|.*\.spp|confusables\.cfu|unames\.icu|uts46\.nrm|zoneinfo64\.res|"
    r"metaZones\.res|timezoneTypes\.res|windowsZones\.res|currencyNumericCodes\.res|units\.res|"
    r"dayPeriods\.res|genderList\.res|grammaticalFeatures\.res|langInfo\.res|"
    r"brkitr/(burmese|khmer|lao)dict\.dict)$")
# Trees and the top level hold one .res per locale; these are kept only for the game's languages.
LOCALE_TREES = ("", "brkitr/", "rbnf/", "curr/")
# Not locales although named like them.
SHARED = {"root", "pool", "res_index", "supplementalData", "likelySubtags", "numberingSystems", "plurals",
          "pluralRanges", "metadata", "keyTypeData", "icuver", "icustd"}


def tree_and_name(item):
    slash = item.rfind("/")
    return item[: slash + 1], item[slash + 1 :]


def kept(item, languages):
    if item.startswith(DROPPED_TREES) or DROPPED_ITEMS.match(item):
        return False
    tree, name = tree_and_name(item)
    if tree not in LOCALE_TREES or not name.endswith(".res"):
        return True
    stem = name[:-4]
    if stem in SHARED:
        return True
    language = stem.split("_", 1)[0]
    return language in languages


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__)
        return 2
    icupkg, source, target, languages = argv[1], argv[2], argv[3], set(argv[4:])
    listing = subprocess.run([icupkg, "-l", source], check=True, capture_output=True, text=True).stdout
    items = [line.strip() for line in listing.splitlines() if line.strip()]
    dropped = [i for i in items if not kept(i, languages)]
    # A kept item can name another that is left out (a locale's alias to one of another language, a
    # script's dictionary): those of the game's kind are kept too; the dictionaries of scripts the game
    # never shows stay out, ICU then breaks such text without them.
    intended = {i for i in dropped if DROPPED_ITEMS.match(i) and i.endswith(".dict")}
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        # icupkg names the items after the output file (icudt72l/…), so it is written under its own name.
        partial = os.path.join(tmp, os.path.basename(target))
        remove = os.path.join(tmp, "remove.txt")
        while True:
            with open(remove, "w", encoding="ascii") as f:
                f.write("\n".join(dropped) + "\n")
            run = subprocess.run([icupkg, "-r", remove, source, partial],
                                 capture_output=True, text=True)
            missing = set(re.findall(r"depends on missing item (\S+)", run.stdout + run.stderr))
            wanted = missing - intended
            if not wanted:
                break
            dropped = [i for i in dropped if i not in wanted]
        if run.returncode != 0:
            subprocess.run([icupkg, "--ignore-deps", "-r", remove, source, partial], check=True)
        shutil.move(partial, target)
    print(f"icu data: kept {len(items) - len(dropped)} of {len(items)} items, "
          f"{os.path.getsize(target) / 1e6:.1f} MB of {os.path.getsize(source) / 1e6:.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

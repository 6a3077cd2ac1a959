#!/bin/sh
# The filtered ICU data answers the game's questions as the whole archive does, and answers them at all.
# Usage: compare.sh NODE CHECK.js WHOLE_FOLDER FILTERED_FOLDER OUT_FOLDER
set -eu
node=$1 check=$2 whole=$3 filtered=$4 out=$5
mkdir -p "$out"
$node --no-experimental-fetch "$check" "$whole" >"$out/whole.txt"
$node --no-experimental-fetch "$check" "$filtered" >"$out/filtered.txt"
diff -u "$out/whole.txt" "$out/filtered.txt"
# What the data gives and the code alone would not: words for numbers, Turkish and German casing,
# breaks inside Thai words from the dictionary.
grep -q '^de: null | eins | zwei | sieben | elf | zwölf |' "$out/filtered.txt"
grep -q '^th: ศูนย์ | หนึ่ง | สอง |' "$out/filtered.txt"
grep -q '^tr:.* İSTANBUL Iİ STRASSE' "$out/filtered.txt"
grep -q '^breaks th: [0-9]' "$out/filtered.txt"
echo "icu data: the filtered archive answers as the whole one ($(wc -l <"$out/filtered.txt") lines)"

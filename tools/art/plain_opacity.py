#!/usr/bin/env python3
"""Moves `opacity` into `fill-opacity` or `stroke-opacity` where the picture stays the same.

librsvg paints an element with `opacity` through an offscreen group as large as the target; a single
shape that paints only its fill (or only its stroke) looks the same with that paint's own opacity and
costs far less. This rewrites such shapes (and a `<g opacity>` whose only child is one), multiplying
into the opacity the paint already has, and leaves everything else as it is. Only the attributes
touched change; the rest of each file keeps its formatting.

    tools/art/plain_opacity.py [--check] [FILE_OR_DIR ...]     (default: assets/art)

With --check nothing is written: it lists what it would change and exits with 1 if anything.
"""
import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

SHAPES = {"path", "rect", "circle", "ellipse", "polygon", "polyline", "line"}
INHERITED_DEFAULTS = {"fill": "black", "stroke": "none", "fill-opacity": "1", "stroke-opacity": "1",
                      "stroke-width": "1", "marker-start": "none", "marker-mid": "none", "marker-end": "none",
                      "marker": "none"}
# Properties that paint the element through a group of its own whatever its opacity.
GROUP_EFFECTS = ("filter", "mask", "clip-path")

_NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
# Comments, CDATA, declarations and end tags are matched only to be skipped; group 1 names a start tag.
_START_TAG = re.compile(r"<!--.*?-->|<!\[CDATA\[.*?\]\]>|<\?.*?\?>|<!.*?>|</[^>]*>"
                        r"|<([A-Za-z_][\w.:-]*)((?:[^>\"']|\"[^\"]*\"|'[^']*')*)>", re.S)
_REFERENCE = re.compile(r"#([A-Za-z_][\w.:-]*)")


def local(tag):
    return tag.rsplit("}", 1)[-1]


def style_of(element):
    """The element's `style` declarations as a dict (later declarations win)."""
    out = {}
    for declaration in element.get("style", "").split(";"):
        name, sep, value = declaration.partition(":")
        if sep:
            out[name.strip()] = value.strip()
    return out


def own(element, name):
    """The element's own value of a property: its style first, then its attribute."""
    value = style_of(element).get(name)
    return value if value is not None else element.get(name)


def number(text):
    """An opacity value as a float in [0, 1], or None when it is not a plain number."""
    text = (text or "").strip()
    percent = text.endswith("%")
    if percent:
        text = text[:-1]
    if not _NUMBER.fullmatch(text):
        return None
    value = float(text) / (100 if percent else 1)
    return min(max(value, 0.0), 1.0)


def inherited(element, name, parents):
    """A property's computed value, looked up through the ancestors (`inherit` passes it on)."""
    while element is not None:
        value = own(element, name)
        if value is not None and value != "inherit":
            return value
        element = parents.get(element)
    return INHERITED_DEFAULTS[name]


def path_has_no_area(d):
    """True when every subpath of `d` is a point or one straight segment, so a fill covers nothing."""
    tokens = re.findall(r"[A-Za-z]|" + _NUMBER.pattern, d)
    points = 0
    i = 0
    while i < len(tokens):
        command = tokens[i]
        i += 1
        if command not in "MmLlHhVv":
            return False
        per = 1 if command in "HhVv" else 2
        count = 0
        while i < len(tokens) and not tokens[i].isalpha():
            i += 1
            count += 1
        if count == 0 or count % per:
            return False
        if command in "Mm":
            points = 0
        points += count // per
        if points > 2:
            return False
    return True


def fill_paints(shape, parents):
    if local(shape.tag) == "line":
        return False
    if inherited(shape, "fill", parents) == "none" or number(inherited(shape, "fill-opacity", parents)) == 0:
        return False
    if local(shape.tag) == "path" and path_has_no_area(shape.get("d", "")):
        return False
    if local(shape.tag) == "polyline" and len(_NUMBER.findall(shape.get("points", ""))) <= 4:
        return False
    return True


def stroke_paints(shape, parents):
    return (inherited(shape, "stroke", parents) != "none"
            and number(inherited(shape, "stroke-opacity", parents)) != 0
            and number(inherited(shape, "stroke-width", parents)) != 0)


def has_markers(shape, parents):
    return local(shape.tag) in {"path", "line", "polyline", "polygon"} and any(
        inherited(shape, m, parents) != "none" for m in ("marker", "marker-start", "marker-mid", "marker-end"))


def group_effects(element):
    return any(own(element, p) not in (None, "none") for p in GROUP_EFFECTS)


def has_content(element):
    """Child elements or text."""
    return len(element) > 0 or (element.text or "").strip() != ""


def referenced(element, parents, ids):
    """True when the element or an ancestor is used elsewhere (it would be painted in another context)."""
    while element is not None:
        if element.get("id") in ids:
            return True
        element = parents.get(element)
    return False


def single_paint(shape, parents, ids):
    """'fill' or 'stroke' when the shape paints only that, and nothing makes its opacity matter more."""
    if local(shape.tag) not in SHAPES or has_content(shape) or group_effects(shape):
        return None
    if has_markers(shape, parents) or referenced(shape, parents, ids):
        return None
    fill, stroke = fill_paints(shape, parents), stroke_paints(shape, parents)
    if fill == stroke:
        return None
    return "fill" if fill else "stroke"


def plan(root, parents, ids):
    """(element losing opacity, shape gaining it, paint, new paint opacity) for every change to make."""
    changes, claimed = [], set()
    for element in root.iter():
        opacity = number(own(element, "opacity"))
        if opacity is None or opacity == 1 or element in claimed:
            continue
        shape, factor = element, opacity
        if local(element.tag) == "g":
            children = list(element)
            if (len(children) != 1 or (element.text or "").strip() or (children[0].tail or "").strip()
                    or group_effects(element) or referenced(element, parents, ids)):
                continue
            shape = children[0]
            inner = number(own(shape, "opacity")) if own(shape, "opacity") is not None else 1.0
            if inner is None:
                continue
            factor *= inner
        paint = single_paint(shape, parents, ids)
        if paint is None:
            continue
        before = number(inherited(shape, paint + "-opacity", parents))
        if before is None:
            continue
        changes.append((element, shape, paint, before * factor))
        claimed.add(shape)
    return changes


def format_number(value):
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


class Tag:
    """The source text of one start tag, edited attribute by attribute in place."""

    def __init__(self, text):
        self.text = text

    def _attribute(self, name):
        return re.search(r"(\s+)" + re.escape(name) + r"\s*=\s*(\"[^\"]*\"|'[^']*')", self.text)

    def remove(self, name):
        """Removes an attribute; returns (where it stood, the space before it, its quote) or None."""
        m = self._attribute(name)
        if not m:
            return None
        self.text = self.text[:m.start()] + self.text[m.end():]
        return m.start(), m.group(1), m.group(2)[0]

    def set(self, name, value, place=None):
        """Sets an attribute: in place when it is there, else where `place` (from remove) says."""
        m = self._attribute(name)
        if m:
            quote = m.group(2)[0]
            self.text = self.text[:m.start(2)] + quote + value + quote + self.text[m.end(2):]
            return
        at, space, quote = place or (len(re.match(r"<[^\s/>]+", self.text).group(0)), " ", '"')
        self.text = self.text[:at] + f"{space}{name}={quote}{value}{quote}" + self.text[at:]

    def style(self):
        m = self._attribute("style")
        return style_declarations(m.group(2)[1:-1]) if m else None

    def set_style(self, declarations):
        self.set("style", "; ".join(f"{k}: {v}" for k, v in declarations))


def style_declarations(text):
    out = []
    for declaration in text.split(";"):
        name, sep, value = declaration.partition(":")
        if sep:
            out.append((name.strip(), value.strip()))
    return out


def move_opacity(tag, loser, gainer, paint, value, same_element):
    """Edits the start tags: `loser` drops its opacity, `gainer` gets `paint`-opacity = value."""
    key = paint + "-opacity"
    styled_opacity = "opacity" in style_of(loser)
    if styled_opacity:
        declarations = [(k, v) for k, v in tag[loser].style() if k != "opacity"]
        tag[loser].set_style(declarations)
        if not declarations:
            tag[loser].remove("style")
    place = tag[loser].remove("opacity")
    if not same_element:
        inner_styled = "opacity" in style_of(gainer)
        if inner_styled:
            tag[gainer].set_style([(k, v) for k, v in tag[gainer].style() if k != "opacity"])
        styled_opacity, place = inner_styled, tag[gainer].remove("opacity")
    # The new value goes where the paint's own opacity already was, else where the opacity was.
    if key in style_of(gainer) or (styled_opacity and gainer.get(key) is None):
        declarations = [(k, v) for k, v in (tag[gainer].style() or []) if k != key]
        tag[gainer].set_style(declarations + [(key, value)])
    else:
        tag[gainer].set(key, value, place)


def convert(text):
    """Returns the rewritten text and a list of (line, description) for the changes made."""
    if re.search(r"<style[\s>]", text):
        return text, []  # class rules could paint the shapes differently: leave the file alone
    root = ET.fromstring(text)
    parents = {child: parent for parent in root.iter() for child in parent}
    ids = set(_REFERENCE.findall(" ".join(
        v for e in root.iter() for k, v in e.attrib.items() if local(k) == "href" or "url(" in v)))
    changes = plan(root, parents, ids)
    if not changes:
        return text, []
    # Start tags in document order, matched with the parsed elements.
    spans = [m.span() for m in _START_TAG.finditer(text) if m.group(1)]
    elements = list(root.iter())
    if len(spans) != len(elements):
        raise ValueError("could not match the start tags to the parsed elements")
    span_of = dict(zip(elements, spans))
    tag = {e: Tag(text[s:t]) for e, (s, t) in span_of.items()}
    report = []
    for loser, gainer, paint, value in changes:
        move_opacity(tag, loser, gainer, paint, format_number(value), loser is gainer)
        line = text.count("\n", 0, span_of[loser][0]) + 1
        report.append((line, f"<{local(loser.tag)}> opacity -> {paint}-opacity {format_number(value)}"
                             + ("" if loser is gainer else f" on its <{local(gainer.tag)}>")))
    out, last = [], 0
    for e in elements:
        s, t = span_of[e]
        out.append(text[last:s])
        out.append(tag[e].text)
        last = t
    out.append(text[last:])
    return "".join(out), report


def svg_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, _, names in sorted(os.walk(path)):
                yield from (os.path.join(folder, n) for n in sorted(names) if n.endswith(".svg"))
        else:
            yield path


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="list what would change, write nothing")
    parser.add_argument("paths", nargs="*", default=[os.path.join(here, "..", "..", "assets", "art")])
    args = parser.parse_args(argv)
    changed = 0
    for path in svg_files(args.paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new, report = convert(text)
        for line, what in report:
            print(f"{os.path.relpath(path)}:{line}: {what}")
        if report:
            changed += 1
            if not args.check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(new)
    verb = "would change" if args.check else "changed"
    print(f"{changed} file(s) {verb}", file=sys.stderr)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())

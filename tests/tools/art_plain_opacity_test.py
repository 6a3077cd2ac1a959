"""tools/art/plain_opacity.py: which shapes lose their group opacity, and what the files become."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import plain_opacity  # noqa: E402

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10">'


def svg(body):
    return HEAD + body + "</svg>\n"


# (name, body before, body after): after None means the file stays exactly as it is.
CASES = [
    # converted
    ("fill only", '<circle cx="5" cy="5" r="4" fill="#FFF" opacity="0.4"/>',
     '<circle cx="5" cy="5" r="4" fill="#FFF" fill-opacity="0.4"/>'),
    ("stroke only", '<path d="M0 0 C 4 4 6 4 9 0" fill="none" stroke="red" opacity="0.8"/>',
     '<path d="M0 0 C 4 4 6 4 9 0" fill="none" stroke="red" stroke-opacity="0.8"/>'),
    ("line's fill covers nothing", '<line x1="0" y1="0" x2="9" y2="9" stroke="red" opacity=".5"/>',
     '<line x1="0" y1="0" x2="9" y2="9" stroke="red" stroke-opacity="0.5"/>'),
    ("straight subpaths' default fill covers nothing",
     '<path d="M-48 -24 L 48 -24 M -48 24 L 48 24" stroke="#FFF" stroke-width="6" opacity="0.7"/>',
     '<path d="M-48 -24 L 48 -24 M -48 24 L 48 24" stroke="#FFF" stroke-width="6" stroke-opacity="0.7"/>'),
    ("percentage", '<rect width="4" height="4" fill="blue" opacity="50%"/>',
     '<rect width="4" height="4" fill="blue" fill-opacity="0.5"/>'),
    ("in style", '<rect width="4" height="4" style="fill: blue; opacity: 0.5"/>',
     '<rect width="4" height="4" style="fill: blue; fill-opacity: 0.5"/>'),
    ("a group of one shape", '<g opacity="0.5" transform="scale(2)">\n  <rect width="4" height="4" fill="blue"/>\n</g>',
     '<g transform="scale(2)">\n  <rect fill-opacity="0.5" width="4" height="4" fill="blue"/>\n</g>'),
    # multiplied
    ("own fill-opacity", '<circle r="4" fill-opacity="0.5" fill="#FFF" opacity="0.5"/>',
     '<circle r="4" fill-opacity="0.25" fill="#FFF"/>'),
    ("inherited fill-opacity", '<g fill-opacity="0.5"><ellipse rx="4" ry="2" opacity="0.6"/></g>',
     '<g fill-opacity="0.5"><ellipse rx="4" ry="2" fill-opacity="0.3"/></g>'),
    ("group and shape", '<g opacity="0.5"><rect width="4" height="4" fill-opacity="0.8" opacity="0.5"/></g>',
     '<g><rect width="4" height="4" fill-opacity="0.2"/></g>'),
    # left alone
    ("fill and stroke", '<circle r="4" fill="red" stroke="blue" opacity="0.5"/>', None),
    ("curve's default fill paints", '<path d="M0 0 C 4 4 6 4 9 0" stroke="red" opacity="0.5"/>', None),
    ("inherited stroke", '<g stroke="blue"><rect width="4" height="4" fill="red" opacity="0.5"/></g>', None),
    ("filter", '<circle r="4" fill="red" filter="url(#f)" opacity="0.5"/>', None),
    ("mask", '<circle r="4" fill="red" mask="url(#m)" opacity="0.5"/>', None),
    ("clip", '<circle r="4" fill="red" style="clip-path: url(#c)" opacity="0.5"/>', None),
    ("markers", '<path d="M0 0 C 1 1 2 2 3 3" fill="none" stroke="red" marker-end="url(#m)" opacity="0.5"/>', None),
    ("used elsewhere", '<circle id="dot" r="4" fill="red" opacity="0.5"/><use xlink:href="#dot" fill="blue"/>', None),
    ("ancestor used elsewhere", '<g id="dots"><circle r="4" opacity="0.5"/></g><use href="#dots" stroke="blue"/>',
     None),
    ("group of two", '<g opacity="0.5"><rect width="4" height="4"/><rect x="2" width="4" height="4"/></g>', None),
    ("shape with content", '<rect width="4" height="4" opacity="0.5"><title>box</title></rect>', None),
    ("not a shape", '<text x="1" y="5" opacity="0.5">hi</text>', None),
    ("class rules", '<style>.a { stroke: red }</style><rect class="a" width="4" height="4" opacity="0.5"/>',
     None),
    ("full opacity", '<rect width="4" height="4" opacity="1"/>', None),
]


class Convert(unittest.TestCase):
    def test_cases(self):
        for name, before, after in CASES:
            with self.subTest(name):
                text, report = plain_opacity.convert(svg(before))
                self.assertEqual(text, svg(after if after is not None else before))
                self.assertEqual(len(report) > 0, after is not None)

    def test_other_lines_and_formatting_are_kept(self):
        before = ('<?xml version="1.0"?>\n<!-- a <rect opacity="0.5"/> in a comment -->\n' + HEAD +
                  '\n  <rect  width="4"\n        opacity = \'0.5\' fill="red" />'
                  '\n  <circle r="1" stroke="red" fill="red" opacity="0.5"/>\n</svg>\n')
        text, report = plain_opacity.convert(before)
        self.assertEqual(text, before.replace("opacity = '0.5'", "fill-opacity='0.5'"))
        self.assertEqual([line for line, _ in report], [4])


class CommandLine(unittest.TestCase):
    def run_tool(self, *args):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = plain_opacity.main(list(args))
        return code, out.getvalue()

    def test_check_lists_then_the_run_converts_once(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "dot.svg")
            original = svg('<circle r="4" fill="red" opacity="0.5"/>'
                           '<circle r="4" fill="red" stroke="blue" opacity="0.5"/>')
            with open(path, "w") as f:
                f.write(original)
            code, out = self.run_tool("--check", folder)
            self.assertEqual(code, 1)
            self.assertIn("dot.svg:1: <circle> opacity -> fill-opacity 0.5", out)
            with open(path) as f:
                self.assertEqual(f.read(), original)
            self.assertEqual(self.run_tool(folder)[0], 0)
            code, out = self.run_tool("--check", folder)
            self.assertEqual((code, out), (0, ""))
            with open(path) as f:
                self.assertEqual(f.read().count('opacity="0.5"'), 2)  # one moved, one left


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Checks who includes whom in the source tree, and names every include line that breaks a rule.

The rules (docs/architecture.md explains them):
1. Layers only include downwards: platform/ includes platform/; engine/ includes engine/ and platform/;
   game/ includes game/, engine/ and platform/; services/ includes services/ and platform/. Nothing
   outside launcher/ includes launcher/, services/ or tools/.
2. game/run is the composition root: it builds the run and may include every folder of game/. The other
   folders may include only its context headers (CONTEXT_HEADERS: the run's options, the context handed to
   each component and the per-run registry), and those include no other folder of game/.
3. The folders of game/ (game/X, its subfolders counted in X) include each other without a cycle.

Usage: include_graph.py [ROOT]   (ROOT: the source tree, by default the one this script is in).
Exits 1 when a rule is broken, 0 otherwise.
"""
import os
import re
import sys

LAYERS = ("platform", "engine", "game", "services", "launcher", "tools")
# What each layer may include besides itself.
ALLOWED = {
    "platform": set(),
    "engine": {"platform"},
    "game": {"engine", "platform"},
    "services": {"platform"},
    "launcher": {"game", "engine", "platform", "services", "tools"},
    "tools": {"engine", "platform"},
}
# The headers of game/run that the rest of game/ may include.
CONTEXT_HEADERS = {"game/run/GameContext.h", "game/run/RunRegistry.h", "game/run/Options.h"}
ROOT_FOLDER = "run"
CONTEXT_NODE = "run (context)"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def source_files(root):
    """Every source file of the layers, as paths relative to root with forward slashes."""
    for layer in LAYERS:
        for folder, dirs, files in os.walk(os.path.join(root, layer)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, path):
    """(line number, included path relative to root) for each quoted include of path that names a file of
    the tree: written from the root ("game/ads/X.h") or beside the including file ("X.h")."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
            if name.split("/", 1)[0] in LAYERS and os.path.isfile(os.path.join(root, name)):
                yield number, name
            elif os.path.isfile(os.path.join(root, beside)):
                yield number, beside


def game_node(path):
    """The node of the folder graph that a file of game/ belongs to."""
    if path in CONTEXT_HEADERS:
        return CONTEXT_NODE
    return path.split("/")[1] if path.count("/") >= 2 else "game"


def find_cycle(edges):
    """One cycle of the graph {node: {node: example}} as a list of nodes (first == last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    """The broken rules of the tree at root, one message each."""
    problems = []
    edges = {}  # game folder node -> {included node: (file, line, included path)}
    for path in source_files(root):
        layer = path.split("/", 1)[0]
        for number, target in includes(root, path):
            where = f"{path}:{number} includes {target}"
            to_layer = target.split("/", 1)[0]
            if to_layer != layer and to_layer not in ALLOWED[layer]:
                problems.append(f"{where}: {layer}/ may not include {to_layer}/")
                continue
            if layer != "game" or to_layer != "game":
                continue
            src, dst = game_node(path), game_node(target)
            if src == dst:
                continue
            if dst == ROOT_FOLDER:
                problems.append(f"{where}: only game/run itself includes the composition root; "
                                f"the other folders include only {', '.join(sorted(CONTEXT_HEADERS))}")
            elif src == CONTEXT_NODE:
                problems.append(f"{where}: the run's context headers include no other folder of game/")
            edges.setdefault(src, {}).setdefault(dst, (path, number, target))
    cycle = find_cycle(edges)
    if cycle:
        lines = [f"the folders of game/ include each other in a cycle: {' -> '.join(cycle)}"]
        for a, b in zip(cycle, cycle[1:]):
            path, number, target = edges[a][b]
            lines.append(f"  {a} -> {b}: {path}:{number} includes {target}")
        problems.append("\n".join(lines))
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print("include graph: layers include downwards, the folders of game/ without a cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""tools/checks/include_graph.py: which include lines break the tree's rules, on small trees made here."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "checks"))
import include_graph  # noqa: E402

# A tree that keeps every rule: each file with the files it includes.
CLEAN = {
    "platform/log/Log.h": [],
    "engine/core/Event.h": ["platform/log/Log.h"],
    "game/run/Options.h": [],
    "game/run/GameContext.h": ["game/run/Options.h", "engine/core/Event.h"],
    "game/run/GameApp.cpp": ["game/shell/Host.h", "game/ads/Ads.h"],
    "game/shell/Host.h": ["game/ads/Ads.h", "game/run/GameContext.h"],
    "game/shell/Host.cpp": ["Host.h"],
    "game/ads/Ads.h": ["game/run/GameContext.h"],
    "game/ads/net/Banner.cpp": ["game/ads/Ads.h"],
    "launcher/Main.cpp": ["game/run/GameApp.cpp", "services/Local.h", "tools/soundgen/Recipe.h"],
    "services/Local.h": ["platform/log/Log.h"],
    "services/Local.cpp": ["Local.h"],
    "tools/soundgen/Recipe.h": ["platform/log/Log.h"],
}

# (name, files added to the clean tree, words the report must hold)
BROKEN = [
    ("a cycle between two folders", {"game/ads/Button.cpp": ["game/shell/Host.h"]},
     ["cycle: ads -> shell -> ads", "game/ads/Button.cpp:1 includes game/shell/Host.h",
      "game/shell/Host.h:1 includes game/ads/Ads.h"]),
    ("a cycle through a subfolder and an include written beside the file",
     {"game/ads/net/Banner.h": ["../../shell/Host.h"]}, ["cycle: ads -> shell -> ads"]),
    ("a folder that includes the composition root", {"game/ads/Start.cpp": ["game/run/GameApp.cpp"]},
     ["game/ads/Start.cpp:1 includes game/run/GameApp.cpp", "composition root"]),
    ("a context header that includes another folder", {"game/run/RunRegistry.h": ["game/ads/Ads.h"]},
     ["game/run/RunRegistry.h:1 includes game/ads/Ads.h", "context headers"]),
    ("the engine including the game", {"engine/core/Tick.cpp": ["game/ads/Ads.h"]},
     ["engine/core/Tick.cpp:1 includes game/ads/Ads.h", "engine/ may not include game/"]),
    ("the game including a tool", {"game/ads/Fake.cpp": ["tools/soundgen/Recipe.h"]},
     ["game/ads/Fake.cpp:1 includes tools/soundgen/Recipe.h"]),
    ("the game including the local services", {"game/ads/Fake.cpp": ["services/Local.h"]},
     ["game/ads/Fake.cpp:1 includes services/Local.h"]),
    ("the local services including the game", {"services/Route.cpp": ["game/ads/Ads.h"]},
     ["services/Route.cpp:1 includes game/ads/Ads.h"]),
]


def make_tree(root, files):
    for path, included in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write("".join(f'#include "{name}"\n' for name in included))
            f.write("#include <vector>\n#include \"generated/NotInTheTree.h\"\n")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files)
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            status = include_graph.main(["include_graph.py", root])
        return status, err.getvalue()


class IncludeGraph(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        self.assertEqual(run(CLEAN), (0, ""))

    def test_each_broken_rule_fails_naming_its_lines(self):
        for name, added, words in BROKEN:
            with self.subTest(name):
                status, report = run({**CLEAN, **added})
                self.assertEqual(status, 1)
                for w in words:
                    self.assertIn(w, report)


if __name__ == "__main__":
    unittest.main()

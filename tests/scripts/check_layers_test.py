#!/usr/bin/env python3
"""scripts/check-layers on made-up source trees (--root): a clean tree
passes, an upward include and a folder the layer map does not name are each
refused with exit status 1 and the file and line named.

Usage: check_layers_test.py PATH/TO/check-layers
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

LAYERS = "# a made-up map\nlow:\nmiddle: low\nhigh: middle low\n"


def make_tree(root, files):
    root.mkdir(parents=True, exist_ok=True)
    (root / "layers.txt").write_text(LAYERS, encoding="utf-8")
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


CLEAN = {
    "low/base.h": "#pragma once\n#include <string>\n",
    "middle/mid.h": '#pragma once\n#include "low/base.h"\n',
    "middle/mid.cpp": '#include "middle/mid.h"\n',
    "high/top.cpp": '#include "middle/mid.h"\n#include "low/base.h"\n',
}


def run(root, *options):
    return subprocess.run([sys.executable, SCRIPT, "--root", str(root), *options], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def check(self, extra, status, *messages):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder) / "src"
            make_tree(root, {**CLEAN, **extra})
            result = run(root)
            self.assertEqual(result.returncode, status, result.stderr)
            for message in messages:
                self.assertIn(message, result.stderr)
            return result

    def test_a_clean_tree_passes(self):
        result = self.check({}, 0)
        self.assertEqual(result.stderr, "")

    def test_an_upward_include_is_refused(self):
        self.check({"low/bad.cpp": '#include "low/base.h"\n\n#include "middle/mid.h"\n'}, 1,
                   "src/low/bad.cpp:3: low may not include middle/", "1 include(s) go up the layers")

    def test_a_made_up_folder_is_refused(self):
        self.check({"stray/thing.cpp": '#include "low/base.h"\n'}, 1,
                   "src/stray/thing.cpp: folder stray is not in the layer map")

    def test_an_include_of_a_made_up_folder_is_refused(self):
        self.check({"high/odd.cpp": '#include "nowhere/x.h"\n'}, 1,
                   "src/high/odd.cpp:1: nowhere/ is not a folder of the layer map")

    def test_the_graph_is_the_includes_found(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder) / "src"
            make_tree(root, CLEAN)
            result = run(root, "--graph")
            self.assertEqual(result.returncode, 0, result.stderr)
            lines = result.stdout.splitlines()
            self.assertEqual([line.split()[0] for line in lines], ["low", "middle", "high"])
            self.assertIn("(nothing of ours)", lines[0])
            self.assertEqual(lines[2].split("->")[1].split(), ["low", "middle"])


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()

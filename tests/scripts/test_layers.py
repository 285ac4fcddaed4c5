"""Every include of the application's sources points down the layers.

Usage: test_layers.py SOURCE_DIR

The order is the one README.md gives ("Layers, lowest first: ..."). A file
may include files of its own layer and of the layers before it, always by
path from src/. Fails naming each file and include that breaks this.
"""

import os
import re
import sys
import unittest

SOURCE_DIR = ""

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
MOC_INCLUDE = re.compile(r'Q_MOC_INCLUDE\(\s*"([^"]+)"\s*\)')


def layer_order(readme_text):
    line = re.search(r"^Layers, lowest first:(.*)$", readme_text, re.MULTILINE)
    if not line:
        raise ValueError('README.md has no line "Layers, lowest first: ..."')
    return re.findall(r"`(\w+)`", line.group(1))


def include_faults(source_root, layers):
    """(file, include, reason) for every include that breaks the order."""
    faults = []
    for layer in layers:
        for folder, _, names in os.walk(os.path.join(source_root, layer)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    text = source.read()
                shown = os.path.relpath(path, source_root)
                for included in INCLUDE.findall(text) + MOC_INCLUDE.findall(text):
                    first = included.split("/")[0]
                    if "/" not in included:
                        faults.append((shown, included, "not included by its path from src/"))
                    elif first in layers and layers.index(first) > layers.index(layer):
                        faults.append((shown, included, f"{layer} may not include {first}"))
    return faults


class LayerOrder(unittest.TestCase):
    def test_includes_point_down(self):
        with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as readme:
            layers = layer_order(readme.read())
        self.assertEqual(sorted(layers),
                         sorted(name for name in os.listdir(os.path.join(SOURCE_DIR, "src"))
                                if os.path.isdir(os.path.join(SOURCE_DIR, "src", name))
                                and name != "assets"),
                         "the README's layers are the folders of src/")
        faults = include_faults(os.path.join(SOURCE_DIR, "src"), layers)
        self.assertEqual([], [f"{file}: {included}: {reason}" for file, included, reason in faults])

    def test_upward_include_is_named(self):
        # The check itself, on a layer that points up.
        import tempfile
        with tempfile.TemporaryDirectory() as root:
            for layer, text in (("low", '#include "high/b.h"\n'), ("high", '#include "low/a.h"\n')):
                os.mkdir(os.path.join(root, layer))
                with open(os.path.join(root, layer, "a.h" if layer == "low" else "b.h"), "w") as f:
                    f.write(text)
            self.assertEqual([("low/a.h", "high/b.h", "low may not include high")],
                             include_faults(root, ["low", "high"]))


if __name__ == "__main__":
    SOURCE_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)

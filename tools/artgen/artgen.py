#!/usr/bin/env python3
"""Writes the SVG sources of the art set into assets/art/ from the templates of this folder.

Run it after changing a template; commit the generated SVGs with it:
    tools/artgen/artgen.py            # writes into <repo>/assets/art
    tools/artgen/artgen.py --out DIR
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cards_art  # noqa: E402

MODULES = [cards_art]
OPTIONAL = ["table_art", "ui_art", "popup_art", "people_art", "runtime_art"]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets", "art"))
    args = ap.parse_args()
    mods = list(MODULES)
    for name in OPTIONAL:
        if os.path.exists(os.path.join(HERE, name + ".py")):
            mods.append(__import__(name))
    written = {}
    extra_files = {}
    for mod in mods:
        for folder, name, svg in mod.build():
            key = os.path.join(folder, name + ".svg")
            if key in written:
                sys.exit("artgen: %s drawn twice" % key)
            written[key] = svg.text()
        if hasattr(mod, "extra_files"):
            extra_files.update(mod.extra_files())
    out = os.path.abspath(args.out)
    # The generated folders are owned by this script: stale SVGs are removed.
    folders = {k.split(os.sep)[0] for k in written}
    for folder in folders:
        root = os.path.join(out, folder)
        for dirpath, _, files in os.walk(root):
            for f in files:
                rel = os.path.relpath(os.path.join(dirpath, f), out)
                if f.endswith(".svg") and rel not in written:
                    os.remove(os.path.join(dirpath, f))
    changed = 0
    for key, content in sorted(list(written.items()) + list(extra_files.items())):
        p = os.path.join(out, key)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        old = None
        if os.path.exists(p):
            with open(p, encoding="utf-8") as f:
                old = f.read()
        if old != content:
            with open(p, "w", encoding="utf-8") as f:
                f.write(content)
            changed += 1
    print("artgen: %d sources, %d changed, in %s" % (len(written), changed, out))


if __name__ == "__main__":
    main()

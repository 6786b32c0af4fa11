#!/usr/bin/env python3
"""Checks the layers of src/ (docs/HACKING.md): a folder includes only the
folders below it, and a place's rules include no screen.

    scripts/check_layers.py [SRC]

Prints every include that breaks a rule and exits with 1; exits with 0 and
prints nothing else when the house is in order.
"""

import re
import sys
from pathlib import Path

# Lowest first; the places share one layer and may use each other's rules.
LAYERS = {
    "platform": 1,
    "ui": 2,
    "state": 3,
    "save": 4,
    "sim": 5, "estate": 5, "cellar": 5, "town": 5, "events": 5, "stats": 5,
    "turn": 6,
    "app": 7,
}
PLACES = {folder for folder, layer in LAYERS.items() if layer == 5}

# Includes allowed to point up, each with its reason in docs/HACKING.md:
# "including/file.cpp included/file.h".
ALLOWED_UP = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"(([a-z_]+)/[^"]+)"', re.M)


def problems(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(src)
        folder = rel.parts[0]
        if folder not in LAYERS:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        screens = path.stem.endswith("_screens")
        for m in INCLUDE.finditer(text):
            included, top = m.group(1), m.group(2)
            if top not in LAYERS:
                continue
            where = f"{rel}:{text.count(chr(10), 0, m.start()) + 1}"
            if LAYERS[top] > LAYERS[folder] and f"{rel} {included}" not in ALLOWED_UP:
                found.append(f"{where}: includes {included}, a layer above {folder}/")
            # A rule (a place's topic.h or topic.cpp) reads and writes the
            # state; it neither draws nor asks, and knows no screen.
            if folder in PLACES and not screens:
                if LAYERS[top] < LAYERS["state"] or included.endswith("_screens.h"):
                    found.append(f"{where}: a rules file includes {included}")
        if folder in PLACES and path.suffix == ".h" and screens and path.stem != f"{folder}_screens":
            found.append(f"{rel}: the screens of {folder}/ are declared in {folder}/{folder}_screens.h")
    return found


def main():
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    found = problems(src)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

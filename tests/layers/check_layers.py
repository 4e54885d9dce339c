#!/usr/bin/env python3
"""Fails when a folder includes a folder above it, so the layers stay free of loops.

Usage: check_layers.py SOURCE_DIR

Rules (folder of the including file -> include prefixes it may not use):
  quiz/framework  -> "pages/"            the pages stand on the framework, never the other way
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')

RULES = [
    ("quiz/framework", ("pages/",), "the quiz framework must not include the pages"),
]


def violations(source_dir):
    found = []
    for folder, banned, why in RULES:
        root = os.path.join(source_dir, folder)
        for dirpath, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1).startswith(banned):
                            rel = os.path.relpath(path, source_dir)
                            found.append(f"{rel}:{number}: includes \"{m.group(1)}\": {why}")
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = violations(sys.argv[1])
    for line in found:
        print(line)
    failed = len({line.split(": ")[-1] for line in found})
    print(f"{len(RULES) - failed} passed, {failed} failed")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a folder includes a folder above it, so the layers stay free of loops.

Usage: check_layers.py SOURCE_DIR

An include names a folder of the `common` library when that file exists there ("base/BaseScene.h"
is common's, "base/Director.h" the engine's). Rules:
  quiz/framework   may not include the quiz pages          (the pages stand on the framework)
  common/utils     may not include any other common folder (utils is the bottom of common)
  common/services  may not include common/base             (the page scene stands on the navigator)
and, across the tree, a folder name that two libraries use (base/ and platform/ in the engine,
base/, ads/ and app/ in common, ads/ in the program) is written with the library's name when it is
not the engine's: "common/base/BaseScene.h", "common/ads/AdsManager.h", "app/ads/XamlAdControls.h".
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def common_folder(source_dir, include):
    """The common folder an include names, or None when it is not one of common's files."""
    for text in (include, include[len("common/"):] if include.startswith("common/") else None):
        if text and "/" in text and os.path.isfile(os.path.join(source_dir, "common", text)):
            return text.split("/", 1)[0]
    return None


def quiz_pages(source_dir, include):
    return include.startswith("pages/") and os.path.isfile(os.path.join(source_dir, "quiz", include))


RULES = [
    ("quiz/framework", "the quiz framework includes the pages", quiz_pages),
    ("common/utils", "common/utils includes a higher common folder",
     lambda d, inc: common_folder(d, inc) not in (None, "utils")),
    ("common/services", "common/services includes common/base",
     lambda d, inc: common_folder(d, inc) == "base"),
]


def unnamed_clash(source_dir, include):
    """True for an include of a clashing folder that does not name its library."""
    folder = include.split("/", 1)[0]
    if folder == "base":
        return os.path.isfile(os.path.join(source_dir, "common", include)) and not os.path.isfile(
            os.path.join(source_dir, "engine", include))
    if folder == "ads":
        return True
    if folder == "app":
        return os.path.isfile(os.path.join(source_dir, "common", include))
    return False


TREE = ("app", "common", "quiz", "activities", "platform", "tests", "tools")


def includes(source_dir, top):
    """(relative path, line number, include text) of every quoted include below the folder."""
    for dirpath, _, files in os.walk(os.path.join(source_dir, top)):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield os.path.relpath(path, source_dir), number, m.group(1)


def violations(source_dir):
    found = {}
    checks = [(folder, why, banned) for folder, why, banned in RULES]
    checks += [(top, "an include of a clashing folder does not name its library", unnamed_clash) for top in TREE]
    for folder, why, banned in checks:
        for rel, number, include in includes(source_dir, folder):
            if banned(source_dir, include):
                found.setdefault(why, []).append(f"{rel}:{number}: \"{include}\"")
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = violations(sys.argv[1])
    for why, lines in found.items():
        print(f"{why}:")
        for line in lines:
            print(f"  {line}")
    print(f"{len(RULES) + 1 - len(found)} passed, {len(found)} failed")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

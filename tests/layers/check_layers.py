#!/usr/bin/env python3
"""Fails when a folder includes a folder above it, so the layers stay free of loops.

Usage: check_layers.py SOURCE_DIR

An include names the file the compiler would find: first beside the including file, then below
the including library's own root, then below the other roots ("base/BaseScene.h" is common's,
"base/Director.h" the engine's; "games/literacy/X.h" is the quiz library's). Rules:
  quiz/framework   may not include the quiz games or the quiz pages (both stand on the framework);
                   it names a family only where it gathers the families' entries: the entries
                   functions (add<Family>Quizzes) are declared in QuizFactoryTables.h and called
                   in QuizFactory.cpp, and nowhere else in the framework
  quiz/games/<f>   may not include another family's folder (families stand side by side)
  activities       may not include the quiz games
  activities/framework  may not include an activity group (the groups stand on the framework)
  activities/<g>   may not include another group's folder (groups stand side by side; what two
                   groups share moves down into activities/framework)
  common/utils     may not include any other common folder (utils is the bottom of common)
  common/dom       may include no common folder but utils (the scene store and the controls
                   stand on its selectors)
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
# Library roots in the order the include paths list them after the including library's own.
ROOTS = ("engine", "common", "platform", "quiz", "activities", "app", "")
# The framework's one list of families: where the entries functions may be named.
ENTRIES_LIST = ("quiz/framework/QuizFactory.cpp", "quiz/framework/QuizFactoryTables.h")
ENTRIES_FUNCTION = re.compile(r"\badd(\w+?)Quizzes\b")


def resolve(source_dir, rel, include):
    """The path (relative to source_dir, '/'-separated) of the file the include names, or None."""
    own_root = rel.split("/", 1)[0]
    bases = [os.path.dirname(rel), own_root] + [root for root in ROOTS if root != own_root]
    for base in bases:
        path = os.path.normpath(os.path.join(base, include))
        if not path.startswith("..") and os.path.isfile(os.path.join(source_dir, path)):
            return path.replace(os.sep, "/")
    return None


def under(path, folder):
    return path is not None and (path + "/").startswith(folder + "/")


def common_folder(source_dir, include):
    """The common folder an include names, or None when it is not one of common's files."""
    for text in (include, include[len("common/"):] if include.startswith("common/") else None):
        if text and "/" in text and os.path.isfile(os.path.join(source_dir, "common", text)):
            return text.split("/", 1)[0]
    return None


def family_of(path):
    """The quiz family folder a path lies in (quiz/games/<family>/...), or None."""
    parts = path.split("/") if path else []
    return parts[2] if len(parts) > 3 and parts[:2] == ["quiz", "games"] else None


def activity_group(path):
    """The activity folder a path lies in (activities/<group>/..., "framework" included), or None."""
    parts = path.split("/") if path else []
    return parts[1] if len(parts) > 2 and parts[0] == "activities" else None


def activity_framework_reaches_up(source_dir, rel, include):
    return activity_group(resolve(source_dir, rel, include)) not in (None, "framework")


def other_activity_group(source_dir, rel, include):
    own = activity_group(rel)
    if own in (None, "framework"):
        return False  # the framework's reach is the rule above
    return activity_group(resolve(source_dir, rel, include)) not in (None, "framework", own)


def framework_reaches_up(source_dir, rel, include):
    target = resolve(source_dir, rel, include)
    return under(target, "quiz/games") or under(target, "quiz/pages")


def other_family(source_dir, rel, include):
    target = family_of(resolve(source_dir, rel, include))
    return target is not None and target != family_of(rel)


RULES = [
    ("quiz/framework", "the quiz framework includes the games or the pages", framework_reaches_up),
    ("quiz/games", "a quiz family includes another family's folder", other_family),
    ("activities", "the activities include the quiz games",
     lambda d, rel, inc: under(resolve(d, rel, inc), "quiz/games")),
    ("activities/framework", "the activity framework includes an activity group", activity_framework_reaches_up),
    ("activities", "an activity group includes another group's folder", other_activity_group),
    ("common/utils", "common/utils includes a higher common folder",
     lambda d, rel, inc: common_folder(d, inc) not in (None, "utils")),
    ("common/dom", "common/dom includes a common folder above utils",
     lambda d, rel, inc: common_folder(d, inc) not in (None, "utils", "dom")),
    ("common/services", "common/services includes common/base",
     lambda d, rel, inc: common_folder(d, inc) == "base"),
]


def unnamed_clash(source_dir, rel, include):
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


def sources(source_dir, top):
    """(relative path, open file) of every source file below the folder."""
    for dirpath, _, files in os.walk(os.path.join(source_dir, top)):
        for name in sorted(files):
            if name.endswith(SOURCES):
                path = os.path.join(dirpath, name)
                yield os.path.relpath(path, source_dir).replace(os.sep, "/"), path


def includes(source_dir, top):
    """(relative path, line number, include text) of every quoted include below the folder."""
    for rel, path in sources(source_dir, top):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    yield rel, number, m.group(1)


def families(source_dir):
    games = os.path.join(source_dir, "quiz", "games")
    if not os.path.isdir(games):
        return set()
    return {name.lower() for name in os.listdir(games) if os.path.isdir(os.path.join(games, name))}


def framework_names_families(source_dir):
    """Lines of the framework, outside its list of families, that name a family's entries function."""
    known = families(source_dir)
    for rel, path in sources(source_dir, "quiz/framework"):
        if rel in ENTRIES_LIST:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                for m in ENTRIES_FUNCTION.finditer(line):
                    if m.group(1).lower() in known:
                        yield f"{rel}:{number}: {m.group(0)}"


def violations(source_dir):
    found = {}
    checks = list(RULES)
    checks += [(top, "an include of a clashing folder does not name its library", unnamed_clash) for top in TREE]
    for folder, why, banned in checks:
        for rel, number, include in includes(source_dir, folder):
            if banned(source_dir, rel, include):
                found.setdefault(why, []).append(f"{rel}:{number}: \"{include}\"")
    named = list(framework_names_families(source_dir))
    if named:
        found["the quiz framework names a family outside its entries list"] = named
    return found


CHECKS = len(RULES) + 2


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = violations(sys.argv[1])
    for why, lines in found.items():
        print(f"{why}:")
        for line in lines:
            print(f"  {line}")
    print(f"{CHECKS - len(found)} passed, {len(found)} failed")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

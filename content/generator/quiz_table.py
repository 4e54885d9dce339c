"""The quiz key table, read from the quiz catalogue manifest (content/manifests/quizzes.json).

The manifest is the one place where a quiz key and its quiz name are written. The content
generator makes the quiz catalogue files from it, and the build makes the quiz factory's key
table (a C++ include) from the same rows, so the two cannot drift apart.
"""

from . import core

FIRST_KEY = 100
LAST_KEY = 227


def rows(catalogue):
    """The catalogue's rows [key, name, title, emoji, colour, options?], checked: keys FIRST_KEY to
    LAST_KEY, each once, in order; names unique, plain identifiers, never "none"."""
    found = catalogue["quizzes"]
    names = set()
    for index, row in enumerate(found):
        if not isinstance(row, list) or len(row) < 5:
            raise SystemExit("quiz table: row %d is not [key, name, title, emoji, colour]: %r" % (index, row))
        key, name = row[0], row[1]
        if key != FIRST_KEY + index:
            raise SystemExit("quiz table: row %d has key %r, expected %d (keys run %d..%d in order)"
                             % (index, key, FIRST_KEY + index, FIRST_KEY, LAST_KEY))
        if not isinstance(name, str) or not name.isidentifier() or name == "none":
            raise SystemExit("quiz table: key %d has no usable quiz name: %r" % (key, name))
        if name in names:
            raise SystemExit("quiz table: quiz name %r appears twice" % name)
        names.add(name)
    if len(found) != LAST_KEY - FIRST_KEY + 1:
        raise SystemExit("quiz table: %d rows, expected keys %d..%d" % (len(found), FIRST_KEY, LAST_KEY))
    return found


def cpp_table(catalogue):
    """The key table as C++ initialiser lines: {key, "name"},"""
    lines = ["// Made by the content generator from content/manifests/quizzes.json: edit the manifest.\n"]
    for row in rows(catalogue):
        lines.append('{%d, "%s"},\n' % (row[0], row[1]))
    return "".join(lines).encode("utf-8")


def write_cpp_table(manifest_path, out_path):
    catalogue = core.load_json(manifest_path)["quizzes"]
    core.write_bytes_if_changed(out_path, cpp_table(catalogue))

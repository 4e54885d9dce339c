#!/usr/bin/python3
"""Regenerates a few families from the same sources and compares them byte for byte with the build's pack.

  /usr/bin/python3 tests/content/check_deterministic.py CONTENT_DIR BUILD/Resources

The families cover each kind of output: procedural and emoji pictures with catalogue JSON (stickers,
glyphs), sox-made mp3 effects (effects) and espeak-ng speech (speech). The regeneration runs as a
user the machine has never seen (an empty home, no sound-server settings), the way the first build
on a new machine runs: the pack must not depend on who builds it.
"""

import os
import subprocess
import sys
import tempfile

FAMILIES = ("glyphs", "stickers", "effects", "speech")


def main(argv):
    content, resources = (os.path.abspath(a) for a in argv)
    problems = 0
    with tempfile.TemporaryDirectory() as tmp:
        out, work = os.path.join(tmp, "Resources"), os.path.join(tmp, "work")
        home = os.path.join(tmp, "home")
        os.mkdir(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("PULSE_", "XDG_"))}
        env["HOME"] = home
        for fam in FAMILIES:
            subprocess.run(["/usr/bin/python3", "-B", "-m", "generator", "family", os.path.join(content, "manifests", fam + ".json"),
                            "--content", content, "--out", out, "--work", work, "--jobs", str(os.cpu_count() or 1)],
                           cwd=content, env=env, check=True, stdout=subprocess.DEVNULL)
        compared = 0
        for d, _, files in os.walk(out):
            for f in files:
                rel = os.path.relpath(os.path.join(d, f), out)
                with open(os.path.join(out, rel), "rb") as a:
                    fresh = a.read()
                try:
                    with open(os.path.join(resources, rel), "rb") as b:
                        built = b.read()
                except OSError:
                    print("deterministic: %s is missing from the built pack" % rel)
                    problems += 1
                    continue
                compared += 1
                if fresh != built:
                    print("deterministic: %s differs between two generations" % rel)
                    problems += 1
    print("deterministic: %d files compared, %d differ or are missing" % (compared, problems))
    return 1 if problems or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

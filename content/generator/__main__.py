"""Resource-pack generator.

  python3 -m generator family MANIFEST --content DIR --out RESOURCES --work WORK [--jobs N] [--stamp FILE]
  python3 -m generator index --out RESOURCES --work WORK FAMILY... [--stamp FILE]
  python3 -m generator quiz-table MANIFEST --out FILE

"family" makes everything one manifest describes; "index" merges the families' fragments into
the pack's shared stores (texts, audio map, object catalogue, scene catalogue, file index);
"quiz-table" writes the quiz factory's key table (a C++ include) from the quiz catalogue manifest.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from generator import core, family, quiz_table  # noqa: E402


def touch(path):
    if path:
        core.ensure_dir(path)
        with open(path, "w") as f:
            f.write("")
        os.utime(path, None)


def merge(kind, target, source, family_name, owners):
    for k, v in source.items():
        if k in target and target[k] != v:
            raise SystemExit("generator: %s %r is defined differently by %s and %s" % (kind, k, owners[k], family_name))
        target[k] = v
        owners[k] = family_name


def index(out_root, work_dir, families):
    texts, audio_map, objects, sets, scenes, files = {}, {}, {}, {}, {}, []
    owners, file_owner = {}, {}
    for fam in sorted(families):
        frag = core.load_json(os.path.join(work_dir, "fragments", fam + ".json"))
        merge("text", texts, frag["texts"], fam, {})
        merge("audio id", audio_map, frag["audio"], fam, owners)
        merge("object", objects, frag["objects"], fam, owners)
        merge("set", sets, frag["sets"], fam, owners)
        merge("scene", scenes, frag["scenes"], fam, owners)
        for rel in frag["files"]:
            # one owner per file: a family removes the files it stops making, which must not be another's
            if rel in file_owner:
                raise SystemExit("generator: %s is made by both %s and %s" % (rel, file_owner[rel], fam))
            file_owner[rel] = fam
        files.extend(frag["files"])
    stores = {
        "json/texts/en.json": {"language": "en", "texts": dict(sorted(texts.items()))},
        "json/audio/audio_map.json": {"audio": dict(sorted(audio_map.items()))},
        "json/realworld/objects.json": {"objects": dict(sorted(objects.items())), "sets": dict(sorted(sets.items()))},
        "json/realworld/scenes.json": {"scenes": dict(sorted(scenes.items()))},
    }
    files.extend(stores.keys())
    stores["json/content_index.json"] = {"classes": [c for c, _ in core.CLASSES],
                                         "files": sorted(set(files + ["json/content_index.json"]))}
    for path, obj in stores.items():
        core.write_json(os.path.join(out_root, path), obj)


def main(argv):
    p = argparse.ArgumentParser(prog="generator")
    sub = p.add_subparsers(dest="cmd", required=True)
    f = sub.add_parser("family")
    f.add_argument("manifest")
    f.add_argument("--content", required=True)
    f.add_argument("--out", required=True)
    f.add_argument("--work", required=True)
    f.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    f.add_argument("--stamp")
    i = sub.add_parser("index")
    i.add_argument("families", nargs="+")
    i.add_argument("--out", required=True)
    i.add_argument("--work", required=True)
    i.add_argument("--stamp")
    t = sub.add_parser("quiz-table")
    t.add_argument("manifest")
    t.add_argument("--out", required=True)
    a = p.parse_args(argv)
    if a.cmd == "quiz-table":
        quiz_table.write_cpp_table(a.manifest, a.out)
        return 0
    start = time.time()
    if a.cmd == "family":
        frag = family.generate(a.manifest, a.content, a.out, a.work, max(1, a.jobs))
        print("content: %-12s %5d files in %.1f s" % (frag["family"], len(frag["files"]), time.time() - start))
    else:
        index(a.out, a.work, a.families)
    touch(a.stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""One manifest = one family: expands its sections into jobs, runs them, writes its fragment.

A fragment (work/fragments/<family>.json) records what the family contributed to the shared
stores (texts, audio map, catalogue objects and sets, scenes) and the files it wrote; the
index step merges all fragments into the pack's store files.
"""

import io
import json
import multiprocessing
import os
import shutil

import numpy as np
from PIL import Image

from . import core, draw, audio, quiz_table, assembly, strokes, matching, arcade, arcade_b, figures, animals, likenesses, young  # noqa: F401 (matching, arcade, arcade_b, figures, animals, likenesses, young: their recipes)

# Stroke data of a tracing character: "<picture name>.strokes.json" beside its picture.
STROKES_SUFFIX = ".strokes.json"


def substitute(value, names):
    """Fills "{key}" placeholders of every string inside value."""
    if isinstance(value, str):
        for k, v in names.items():
            value = value.replace("{" + k + "}", str(v))
        return value
    if isinstance(value, list):
        return [substitute(v, names) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, names) for k, v in value.items()}
    return value


def expand_each(entries):
    """Entries with "each" (a list of values or of dicts, or {"range": [a, b]}) become one entry per item."""
    out = []
    for e in entries:
        each = e.get("each")
        if each is None:
            out.append(e)
            continue
        if isinstance(each, dict) and "range" in each:
            a, b = each["range"]
            each = list(range(a, b + 1))
        elif isinstance(each, str):
            each = list(each)
        cycle = e.get("cycle", {})
        base = {k: v for k, v in e.items() if k not in ("each", "cycle")}
        for i, item in enumerate(each):
            names = dict(item) if isinstance(item, dict) else {"v": item}
            for k, v in list(names.items()):
                names.setdefault(k.upper(), str(v).upper())  # "{V}": the value in capitals
            for k, values in cycle.items():
                names[k] = values[i % len(values)]
            out.append(substitute(base, names))
    return out


# ---------------------------------------------------------------- image jobs

def class_sizes(size):
    w, h = size
    return [(name, (max(1, round(w * s)), max(1, round(h * s)))) for name, s in core.CLASSES]


def kept_box(keep, size, scale, pixels):
    """The pixels of a picture's kept part ("keep": [x, y, w, h] in design points from its top left)
    in one class's picture of `pixels` (w, h) at `scale`: an edge of the picture stays its edge, an
    edge inside it must fall on a whole pixel, so the part is the same pixels as the whole picture."""
    box = []
    for k, edge in enumerate((keep[0], keep[1], keep[0] + keep[2], keep[1] + keep[3])):
        whole = size[k % 2]
        if edge <= 0 or edge >= whole:
            box.append(0 if edge <= 0 else pixels[k % 2])
            continue
        px = round(edge * scale)
        if abs(edge * scale - px) > 1e-6:
            raise ValueError("kept part %r does not fall on whole pixels at scale %g" % (keep, scale))
        box.append(px)
    return tuple(box)


def render_image(job):
    """job: (desc, path template, frame number or None, frame phase t, output root) -> written paths."""
    desc, path, t, out_root = job
    w, h = desc["size"]
    mw, mh = round(w * core.MASTER_SCALE), round(h * core.MASTER_SCALE)
    ss = 2 if max(mw, mh) <= 900 else 1
    master = draw.draw(desc, mw * ss, mh * ss, t)
    if "anim" in desc:
        master = draw.transform(master, desc["anim"], t, 0)
    if desc.get("flip_x"):
        master = master.transpose(Image.FLIP_LEFT_RIGHT)
    written = []
    stroke_data = None
    if desc.get("strokes"):
        # a tracing character: its centre lines (a filled shape: its edge, "strokes": "outline") beside
        # its picture, in design points (the same in every class)
        fill = {k: v for k, v in desc.items() if k not in ("outline", "bg", "shadow")}
        fill["color"] = "white"
        alpha = np.asarray(draw.draw(fill, mw * ss, mh * ss, t))[:, :, 3]
        stroke_data = core.dump_json(strokes.strokes_of(alpha, w, h, outline=desc["strokes"] == "outline"), pretty=False)
    # A picture of which only a part ever shows (a band of scenery on a clear ground, a sky half
    # under the road) keeps that part: drawn whole, then cut, it is the same pixels where it shows.
    keep = desc.get("keep")
    for (cls, (cw, ch)), (_, scale) in zip(class_sizes(desc["size"]), core.CLASSES):
        im = master.resize((cw, ch), Image.LANCZOS)
        if keep:
            im = im.crop(kept_box(keep, desc["size"], scale, (cw, ch)))
        if desc.get("over"):
            # A picture always shown over one colour (a sky over a black layer) is laid on it: the
            # same pixels on screen, and opaque, so nothing beneath it needs drawing.
            im = Image.alpha_composite(Image.new("RGBA", im.size, core.hex_rgba(desc["over"])), im)
        buf = io.BytesIO()
        im.save(buf, "PNG", compress_level=6)
        target = os.path.join(out_root, cls, path)
        core.write_bytes_if_changed(target, buf.getvalue())
        written.append(cls + "/" + path)
        if stroke_data is not None:
            stroke_path = os.path.splitext(path)[0] + STROKES_SUFFIX
            core.write_bytes_if_changed(os.path.join(out_root, cls, stroke_path), stroke_data)
            written.append(cls + "/" + stroke_path)
        if cls == "ipad" and desc.get("at_root"):
            # package assets the host loads outside the class folders (the splash image)
            core.write_bytes_if_changed(os.path.join(out_root, path), buf.getvalue())
            written.append(path)
    return written


def image_jobs(entries, out_root):
    """One job per picture (per frame); a path listed twice must describe the same picture."""
    jobs, paths, seen = [], [], {}
    for e in expand_each(entries):
        if e["path"] in seen:
            if seen[e["path"]] != e:
                raise ValueError("picture %s is described twice, differently" % e["path"])
            continue
        seen[e["path"]] = e
        frames = e.get("frames")
        if frames:
            first, last = frames
            n = last - first + 1
            for k, path in core.expand_frames(e["path"], frames):
                jobs.append((e, path, (k - first) / float(n), out_root))
                paths.append(path)
        else:
            jobs.append((e, e["path"], float(e.get("t", 0.0)), out_root))
            paths.append(e["path"])
    return jobs, paths


# ---------------------------------------------------------------- audio jobs

def render_audio(job):
    kind, desc, rel, out_root = job
    target = os.path.join(out_root, rel)
    if kind == "speech":
        audio.speech(desc["text"], target, desc.get("voice"))
    elif kind == "effect":
        audio.effect(desc, target)
    elif kind == "music":
        audio.music(desc, target)
    return [rel]


def audio_path(kind, entry):
    if "path" in entry:
        return entry["path"]
    folder = {"speech": "audio/speech", "effect": "audio/effects", "music": "audio/music"}[kind]
    return "%s/%s.mp3" % (folder, entry["id"])


# ---------------------------------------------------------------- catalogue

OBJECT_FIELDS = ("letter", "alphabet", "endAlphabet", "letterSoundId", "rhymeGroup", "colorName", "colorCode",
                 "colorValue", "value", "label", "wordId", "habitat", "category", "shapeKey", "backgroundKey",
                 "framePattern", "audioId1", "audioId2")
# Keys of a set object that describe its picture (passed to the recipe, never catalogue properties).
DRAW_KEYS = {"draw", "emoji", "bg", "fit", "flip", "flip_x", "text", "outline", "silhouette", "tint", "tint_amount", "offset",
             "layers", "shadow", "icon", "pad", "border", "border_width", "radius", "gloss", "gradient", "opacity",
             "turns", "hue", "pulse", "sparkle", "glow", "points", "inner", "rotate", "outline_only", "string", "alpha",
             "bulbs", "colours", "k", "part", "design", "font", "text_color", "text_outline", "anim", "color", "shape", "t",
             "crests", "amplitude", "feather", "fade", "sky", "sea", "sea_level", "sun", "moon", "stars", "hills", "ground",
             "ground_level", "clouds", "road", "color2", "strokes", "edge", "edge_width", "model", "clear", "laid_part", "grow",
             "baseline", "em", "outline_width"}
# Keys that fill record fields or steer the generator.
OBJECT_KEYS = set(OBJECT_FIELDS) | DRAW_KEYS | {"name", "say", "image", "size", "audio", "id", "x", "y", "frameCount",
                                                "properties", "word", "canonical", "file", "text_label", "kind"}


def catalogue(sets, ctx):
    """Expands object sets into catalogue objects, their pictures, spoken names and texts."""
    for s in sets:
        set_name = s["name"]
        set_type = s.get("type", set_name)
        prefix = s.get("id_prefix", set_name + "_")
        folder = s.get("folder")
        members = []
        for o in expand_each(s["objects"]):
            if "ref" in o:
                members.append(o["ref"])  # an object another set (maybe of another family) describes
                continue
            oid = o.get("id", prefix + str(o["name"]))
            members.append(oid)
            if oid in ctx.objects:
                continue  # an object listed by several sets is described once
            word = o.get("word", str(o["name"]).replace("_", " "))
            name = o.get("canonical", "%s_%s" % (set_type, o["name"]) if s.get("typed_names", True) else str(o["name"]))
            size = o.get("size", s.get("size", [60, 60]))
            image = o.get("image")
            if image is None:
                image = "%s/%s.png" % (folder, o.get("file", o["name"]))
            picture = None
            if "emoji" in o or "draw" in o or "layers" in o:
                picture = {k: v for k, v in s.get("style", {}).items()}
                picture.update({k: v for k, v in o.items() if k in DRAW_KEYS})
                picture.setdefault("draw", "emoji")
                picture["path"] = image
                picture["size"] = size
                ctx.add_image(picture)
            # a set speaks its objects' names under "{type}_{name}" unless an object names its own audio id
            speak = s.get("speak", True) and o.get("audio", True) is not False
            given = isinstance(o.get("audio"), str)
            audio_id = o["audio"] if given else (name if speak else "")
            if speak and audio_id and (not given or "say" in o) and audio_id not in ctx.speech_ids:
                ctx.add_speech(audio_id, o.get("say", word))
            if s.get("texts", True) and name not in ctx.texts:
                ctx.texts[name] = o.get("text_label", word[:1].upper() + word[1:])
            props = dict(s.get("properties", {}))
            props.update(o.get("properties", {}))
            for k in o:
                if k not in OBJECT_KEYS:
                    props[k] = o[k]
            rec = {
                "id": oid, "name": name, "kind": o.get("kind", set_type), "imagePath": image,
                "width": size[0], "height": size[1], "audioId": audio_id,
            }
            first = word[:1].lower()
            defaults = {"letter": first if first.isalpha() else "",
                        "alphabet": ("alphabet_" + first) if first.isalpha() else "",
                        "endAlphabet": ("alphabet_" + word[-1:].lower()) if word[-1:].isalpha() else "",
                        "label": word, "wordId": "word_" + str(o["name"]),
                        "colorName": o.get("color", "") if o.get("color", "") in core.COLOR_NAMES else ""}
            for f in OBJECT_FIELDS:
                rec[f] = str(o.get(f, defaults.get(f, "")))
            rec["frameCount"] = o.get("frameCount", 1)
            rec["x"], rec["y"] = o.get("x", 0), o.get("y", 0)
            if "shape" in o and not rec["shapeKey"]:
                rec["shapeKey"] = o["shape"]
            rec["properties"] = {k: str(v) for k, v in sorted(props.items())}
            ctx.objects[oid] = rec
        ctx.sets[set_name] = {"id": set_name, "idPrefix": prefix, "type": set_type, "objects": members}


def scenes(entries, ctx):
    for sc in entries:
        sid = sc["id"]
        number = sid.split("_", 1)[1]
        folder = sc.get("folder", "common/scenes/scene%s" % number)
        bg = sc.get("background")
        bg_path = ""
        if bg:
            bg = dict(bg)
            bg.setdefault("path", "%s/rws%s_background.png" % (folder, number))
            bg.setdefault("size", list(core.DESIGN_SIZE))
            bg.setdefault("draw", "scene")
            ctx.add_image(bg)
            bg_path = bg["path"]
        objs = []
        for o in expand_each(sc.get("objects", [])):
            oid = o["id"]
            image = o.get("image")
            if image is None:
                desc = {k: v for k, v in o.items() if k not in ("id", "x", "y", "z", "scale", "rotation", "opacity",
                                                               "mirror", "solution", "kind", "audio", "properties")}
                desc.setdefault("path", "%s/%s.png" % (folder, oid))
                desc.setdefault("draw", "emoji")
                ctx.add_image(desc)
                image = desc["path"]
                if desc.get("frames"):
                    image = image.replace("{0}", str(desc["frames"][0]))
            size = o.get("size", [60, 60])
            objs.append({
                "id": oid, "objectId": o.get("objectId", ""), "kindName": o.get("kind", oid.split("_", 1)[-1]),
                "imagePath": image, "audioId": o.get("audio", ""), "x": float(o.get("x", 0)), "y": float(o.get("y", 0)),
                "width": size[0], "height": size[1], "scale": o.get("scale", 1), "rotation": o.get("rotation", 0),
                "zIndex": int(o.get("z", 1)), "opacity": o.get("opacity", 255), "tintColor": o.get("tint_color", ""),
                "mirror": bool(o.get("mirror", False)), "solutionMark": o.get("solution", ""),
                "properties": {k: str(v) for k, v in sorted(o.get("properties", {}).items())},
            })
        ctx.scenes[sid] = {"id": sid, "backgroundImage": bg_path, "width": sc.get("width", core.DESIGN_SIZE[0]),
                           "height": sc.get("height", core.DESIGN_SIZE[1]), "rhymeAudio": sc.get("rhymeAudio", ""),
                           "rhymeDuration": sc.get("rhymeDuration", ""), "objects": objs}


# ---------------------------------------------------------------- quizzes and tiles

def tile_picture(ctx, image, size, emoji, colour, title):
    """A home tile: the emoji on the colour, the title on a plaque. The bottom sixth stays free: the
    home strip lays the star strip there, 1.5 points above the tile's bottom edge."""
    ctx.add_image({"path": image, "size": size, "draw": "layers", "layers": [
        {"draw": "rect", "color": colour, "radius": 0.16, "border_width": 0.035, "box": [0, 0, 1, 1]},
        {"draw": "emoji", "emoji": emoji, "fit": 0.95, "shadow": True, "box": [0.12, 0.05, 0.76, 0.52]},
        {"draw": "rect", "color": "cream", "radius": 0.3, "border_width": 0.02, "gloss": False,
         "box": [0.06, 0.595, 0.88, 0.2]},
        {"draw": "text", "text": title, "color": "ink", "fit": 0.62, "box": [0.08, 0.605, 0.84, 0.18]},
    ]})


def quizzes(q, ctx):
    """Quiz catalogue, the app's supported list, the home tile data and one tile picture per quiz."""
    app = q["app"]
    info, supported, tiles = [], [], []
    for row in quiz_table.rows(q):
        key, name, title, emoji, colour = row[:5]
        extra = row[5] if len(row) > 5 else {}
        title_id = "tiletitle_%s_%s" % (app, name)
        ctx.texts[title_id] = title
        ctx.texts["tiletitle_%s_%s" % (name, app)] = title
        info.append({"id": name, "name": title, "titleId": title_id, "complexity": extra.get("complexity", "low"),
                     "minage": extra.get("minage", 3), "maxage": extra.get("maxage", 7)})
        supported.append({"id": name, "networkConstraint": False, "setAvailabilityConstraint": False,
                          "setIndex": 0, "nCompleted": 0, "nSkipped": 0, "sets": extra.get("sets", [])})
        if extra.get("tile", True):
            image = "%s/%s.png" % (q["tile_folder"], name)
            tile_picture(ctx, image, q["tile_size"], emoji, colour, title)
            tiles.append({"id": name, "titleId": title_id,
                          "uri": "appprotocol://scene/?id=PlayGroundPage&q1={id=%s}" % name,
                          "image": image, "templateName": "smallTileTemplateV2", "bannerImage": "",
                          "quizName": name, "titleImage": ""})
    # Activity tiles follow the quizzes: the same picture, a link that opens the activity by its
    # node key ("Playfold." + class), no quiz name. An activity of the activity page names the page
    # instead (a fifth item {"page": "ActivityPage"}): its link is the page's with the layer's name.
    for row in q.get("activities", []):
        if (not isinstance(row, list) or len(row) not in (4, 5) or not str(row[0]).isidentifier()
                or (len(row) == 5 and not (isinstance(row[4], dict) and str(row[4].get("page", "")).isidentifier()))):
            raise SystemExit("quiz table: activity row is not [class, title, emoji, colour(, {page})]: %r" % (row,))
        activity, title, emoji, colour = row[:4]
        if len(row) == 5:
            key = "%s.%s" % (row[4]["page"], activity)
            link = "appprotocol://page?id=%s&name=%s" % (row[4]["page"], activity)
        else:
            key = "Playfold." + activity
            link = "appprotocol://page?id=%s" % key
        title_id = "tiletitle_%s_%s" % (app, key)
        ctx.texts[title_id] = title
        image = "%s/%s.png" % (q["activity_tile_folder"], activity)
        tile_picture(ctx, image, q["tile_size"], emoji, colour, title)
        tiles.append({"id": key, "titleId": title_id, "uri": link,
                      "image": image, "templateName": "smallTileTemplateV2", "bannerImage": "",
                      "quizName": "", "titleImage": ""})
    ctx.json_files[q["info_store"]] = {"quizList": info}
    ctx.json_files[q["supported_list"]] = {"quizList": supported}
    ctx.json_files[q["tile_data"]] = {"tiles": tiles, "groups": []}


def stickerboard(sb, ctx):
    """The sticker catalogue file from the sticker sets of the catalogue (ids and picture paths)."""
    entries = []
    for set_name in sb["sets"]:
        for oid in ctx.sets[set_name]["objects"]:
            entries.append({"id": oid, "path": ctx.objects[oid]["imagePath"], "isEarned": False})
    ctx.json_files[sb["path"]] = {"earnedStickers": [], "stickersList": entries}


# ---------------------------------------------------------------- the family

class Context:
    def __init__(self):
        self.images = []
        self.speech = []
        self.speech_ids = set()
        self.effects = []
        self.music = []
        self.texts = {}
        self.audio_map = {}
        self.objects = {}
        self.sets = {}
        self.scenes = {}
        self.json_files = {}
        self.copies = []

    def add_image(self, desc):
        self.images.append(desc)

    def add_speech(self, audio_id, text, path=None, voice=None, aliases=None):
        self.speech_ids.add(audio_id)
        e = {"id": audio_id, "text": text}
        if path:
            e["path"] = path
        if aliases:
            e["aliases"] = aliases  # further ids of the same file ("letter_a" beside "alphabet_a")
        if voice:
            e["voice"] = voice  # espeak-ng options in place of the English voice (other languages)
        self.speech.append(e)


def _audio_entries(section):
    if isinstance(section, dict):
        return [{"id": k, "text": v} for k, v in section.items()]
    return expand_each(section)


def generate(manifest_path, content_dir, out_root, work_dir, jobs):
    family = os.path.splitext(os.path.basename(manifest_path))[0]
    m = core.load_json(manifest_path)
    ctx = Context()
    ctx.texts.update(m.get("texts", {}))
    for e in _audio_entries(m.get("speech", [])):
        ctx.add_speech(e["id"], e["text"], e.get("path"), e.get("voice"), e.get("aliases"))
        if "label" in e:
            ctx.texts[e["id"]] = e["label"]
    catalogue(m.get("sets", []), ctx)
    scenes(m.get("scenes", []), ctx)
    if "quizzes" in m:
        quizzes(m["quizzes"], ctx)
    if "stickerboard" in m:
        stickerboard(m["stickerboard"], ctx)
    for img in m.get("images", []):
        ctx.add_image(img)
    assembly.data_files(m.get("data_files", []), ctx, expand_each)
    ctx.effects = expand_each(m.get("effects", []))
    ctx.music = expand_each(m.get("music", []))

    img_jobs, _ = image_jobs(ctx.images, out_root)
    aud_jobs = []
    for kind, entries in (("speech", ctx.speech), ("effect", ctx.effects), ("music", ctx.music)):
        for e in entries:
            rel = audio_path(kind, e)
            aud_jobs.append((kind, e, rel, out_root))
            if "id" in e:
                ctx.audio_map[e["id"]] = rel
            for alias in e.get("aliases", []):
                ctx.audio_map[alias] = rel
    # audio first: those jobs wait on external tools, images keep the cores busy meanwhile
    all_jobs = [("a", j) for j in aud_jobs] + [("i", j) for j in img_jobs]
    written = []
    if jobs > 1 and len(all_jobs) > 1:
        with multiprocessing.get_context("fork").Pool(jobs) as pool:
            for paths in pool.imap(_run_job, all_jobs, chunksize=1):
                written.extend(paths)
    else:
        for j in all_jobs:
            written.extend(_run_job(j))

    for entry in m.get("tracing_data", []):
        ctx.json_files[entry["path"]] = tracing_data(entry, ctx, out_root)
    for path, obj in sorted(ctx.json_files.items()):
        core.write_json(os.path.join(out_root, path), obj)
        written.append(path)
    for src, dst in m.get("copy", []):
        src_path = src if os.path.isabs(src) else os.path.join(content_dir, src)
        with open(src_path, "rb") as f:
            data = f.read()
        if dst.endswith(".json"):
            json.loads(data.decode("utf-8"))  # a malformed data file stops the build here
        core.write_bytes_if_changed(os.path.join(out_root, dst), data)
        written.append(dst)

    frag_path = os.path.join(work_dir, "fragments", family + ".json")
    _remove_stale(frag_path, set(written), out_root)
    fragment = {"family": family, "texts": ctx.texts, "audio": ctx.audio_map, "objects": ctx.objects,
                "sets": ctx.sets, "scenes": ctx.scenes, "files": sorted(set(written))}
    core.write_json(frag_path, fragment)
    return fragment


def tracing_data(entry, ctx, out_root):
    """Points on the strokes of each character of a set this family draws ("positions": id and
    points), in the character picture's own points, origin at its lower-left corner: farthest-point
    samples of the picture's opaque pixels, so they spread over the strokes."""
    import numpy as np
    count = entry.get("points", 5)
    cls, scale = core.CLASSES[-1]
    positions = []
    for oid in ctx.sets[entry["set"]]["objects"]:
        rec = ctx.objects[oid]
        with Image.open(os.path.join(out_root, cls, rec["imagePath"])) as im:
            alpha = np.asarray(im.convert("RGBA"))[:, :, 3]
        ys, xs = np.nonzero(alpha >= 200)
        points = []
        if len(xs):
            pix = np.stack([xs, ys], axis=1).astype(np.float64)
            pick = [int(np.lexsort((pix[:, 0], pix[:, 1]))[0])]  # the top-most, then left-most pixel
            dist = np.hypot(*(pix - pix[pick[0]]).T)
            while len(pick) < min(count, len(pix)):
                pick.append(int(np.argmax(dist)))
                dist = np.minimum(dist, np.hypot(*(pix - pix[pick[-1]]).T))
            h = alpha.shape[0]
            for i in pick:
                x, y = pix[i]
                points.append({"x": round(x / scale, 1), "y": round((h - y) / scale, 1)})
        positions.append({"id": oid, "points": points})
    return {"positions": positions}


def _run_job(tagged):
    tag, job = tagged
    return render_audio(job) if tag == "a" else render_image(job)


def _remove_stale(frag_path, keep, out_root):
    """Files the family wrote last time but no longer makes are removed from the pack, unless
    another family's last run wrote them (a file that moved from one manifest to another)."""
    try:
        old = core.load_json(frag_path).get("files", [])
    except (OSError, ValueError):
        return
    frag_dir = os.path.dirname(frag_path)
    for name in sorted(os.listdir(frag_dir)):
        other = os.path.join(frag_dir, name)
        if name.endswith(".json") and other != frag_path:
            try:
                keep = keep | set(core.load_json(other).get("files", []))
            except (OSError, ValueError):
                pass
    for rel in old:
        if rel not in keep:
            try:
                os.remove(os.path.join(out_root, rel))
            except OSError:
                pass


def copy_tree_file(src, dst):
    core.ensure_dir(dst)
    shutil.copyfile(src, dst)

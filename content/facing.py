"""Which way each picture of the pack faces.

  python3 content/facing.py MANIFEST... --out WORK/facing.json

A picture of a thing with a front (an animal, a vehicle, a rocket, a person walking) faces somewhere:
"left" or "right" (its front at that side of the picture), "up" or "down", "up-left" or "up-right"
(a rocket climbing), "viewer" (it looks out of the picture, or is seen from above with no side in
front), or "none" (it is drawn alike at both ends, so no end shows as its front). This step of the
content build expands the manifests as the generator does and records the facing of every picture
in the work folder's facing file (content-work/facing.json, beside the pack and not in it: the app
never reads it). The tests that watch what moves across the screen read it there, and the pack
check makes sure that every picture of a thing with a front has its facing recorded.

The facing of a picture is, in order: the "facing" its description gives (a drawing whose front
the recipe does not know, a composition); else the facing of its emoji as the emoji font draws it,
or of the generator's own drawing (RECIPE_FACING); a composition of layers takes the one facing
its layers with a side share (else the one facing they all have). "flip" (of an emoji) and
"flip_x" (of the whole picture) mirror it.

The same file records what a picture shows of a body, for the test that watches faces and figures a
game puts together: "own", the parts it draws itself ("eyes", "mouth", "arms"); "laid", the part it
is when laid on another picture ("eyes" a front-facing pair, "eye" one, "mouth", "nose", "ear", "shoe", "arm", ...); "one", for a
part that is one of a pair (an ear, a shoe, an arm): the side it is drawn at ("left" or "right"), its
twin being its mirror. A recipe's own drawing says its parts in RECIPE_BODY; a description's
"laid_part" names the part it draws; a silhouette draws no eyes or mouth, and a "clear" part with a
"part" name leaves that part out.
"""

# Emoji as Noto Color Emoji draws them: where their front is. Faces, people standing and things
# seen from above or from the front look at the viewer.
EMOJI_FACING = {
    # mammals
    "🐁": "left", "🐀": "left", "🐄": "left", "🐂": "right", "🐃": "left", "🐅": "left", "🐆": "left",
    "🐇": "left", "🐈": "left", "🐈‍⬛": "left", "🐎": "left", "🐏": "right", "🐐": "left", "🐑": "left",
    "🐒": "viewer", "🐕": "left", "🐩": "left", "🐖": "left", "🐗": "left", "🐘": "left", "🐪": "left",
    "🐫": "left", "🐿️": "left", "🦌": "left", "🦒": "left", "🦓": "left", "🦘": "left", "🦙": "left",
    "🦬": "left", "🦣": "left", "🦛": "left", "🦏": "left", "🦔": "left", "🦨": "left", "🦡": "right",
    "🦦": "left", "🦫": "viewer", "🦥": "viewer", "🦝": "viewer", "🦄": "left", "🐴": "left",
    "🦁": "viewer", "🐯": "viewer", "🐱": "viewer", "🐶": "viewer", "🐭": "viewer", "🐮": "viewer",
    "🐰": "viewer", "🐵": "viewer", "🐷": "viewer", "🐽": "viewer", "🐸": "viewer", "🐹": "viewer",
    "🐻": "viewer", "🐼": "viewer", "🐨": "viewer", "🦊": "viewer", "🐺": "viewer", "🦇": "viewer",
    "🙈": "viewer", "🙉": "viewer", "🙊": "viewer", "🦍": "viewer", "🦧": "viewer",
    # birds
    "🐓": "left", "🐔": "left", "🐣": "viewer", "🐤": "left", "🐥": "viewer", "🐦": "left", "🐧": "left",
    "🕊️": "left", "🦃": "left", "🦅": "left", "🦆": "left", "🦉": "viewer", "🦚": "viewer", "🦜": "left",
    "🦢": "left", "🦩": "left", "🪿": "left", "🦤": "left",
    # reptiles and amphibians
    "🐢": "left", "🦎": "up-left", "🐍": "left", "🐲": "left", "🐉": "viewer", "🦕": "left", "🦖": "right",
    "🐊": "up-right",
    # sea animals
    "🐋": "left", "🐳": "left", "🐬": "left", "🐟": "left", "🐠": "left", "🐡": "left", "🦈": "left",
    "🐙": "right", "🦑": "viewer", "🦀": "viewer", "🦞": "viewer", "🦐": "left", "🦭": "left",
    "🪼": "viewer",
    # small creatures
    "🐌": "left", "🐛": "left", "🐜": "left", "🐝": "left", "🐞": "up", "🦋": "viewer", "🦗": "left",
    "🕷️": "viewer", "🦂": "viewer", "🪰": "left", "🪱": "left", "🪲": "right", "🪳": "left", "🦟": "right",
    # vehicles
    "✈️": "up-right", "🛩️": "up-right", "🚀": "up-right", "🚁": "left", "🛸": "viewer", "⛵": "left",
    "🚢": "left", "⛴️": "left", "🛳️": "right", "🚤": "right", "🛥️": "right", "🛶": "viewer",
    "🚣‍♀️": "right", "🚂": "left", "🚃": "viewer", "🚆": "viewer", "🚅": "right", "🚄": "left",
    "🚈": "left", "🚋": "viewer", "🚎": "viewer", "🚌": "left", "🚍": "viewer", "🚐": "left", "🚑": "left",
    "🚒": "left", "🚓": "left", "🚔": "viewer", "🚕": "left", "🚖": "viewer", "🚗": "left", "🚘": "viewer",
    "🚙": "left", "🚚": "left", "🚛": "left", "🚜": "left", "🏎️": "left", "🚲": "right", "🛵": "left",
    "🛴": "left", "🛒": "right",
    # people
    "🧍": "viewer", "🧍‍♀️": "viewer", "🧒": "viewer", "👦": "viewer", "👧": "viewer", "🧙": "viewer", "🧑‍🚀": "viewer",
    "👸": "viewer", "🤶": "viewer", "🧑‍🏫": "viewer", "👯": "viewer", "💇": "viewer", "🙋‍♀️": "viewer",
    "🤖": "viewer", "👽": "viewer", "👾": "viewer", "🚶": "left", "🏃": "left", "🏇": "left",
    "🎠": "left",
}

# The generator's own drawings of things with a front (see each recipe's description).
RECIPE_FACING = {
    "lion": "right", "fox": "right", "tadpole": "right", "froglet": "right", "hen": "left", "rat": "left",
    "car_top": "down", "elephant_top": "up", "caterpillar_head": "viewer", "mouse": "viewer",
    "monster": "viewer", "octopus_body": "viewer",
    # the young animals (their heads at the left) and the bath toy (its beak at the right)
    "kitten": "left", "puppy": "left", "chick": "left", "calf": "left", "foal": "left", "piglet": "left",
    "rubber_duck": "right",
    # a flying saucer is round: the same from every side
    "saucer": "none",
}

# What emoji draw of a body (as Noto Color Emoji draws them). Creatures and faces draw their own eyes;
# faces and people their mouths; people and the many-armed sea animals their arms.
_CREATURES = ("🐁🐀🐄🐂🐃🐅🐆🐇🐈🐎🐏🐐🐑🐒🐕🐩🐖🐗🐘🐪🐫🐿️🦌🦒🦓🦘🦙🦬🦣🦛🦏🦔🦨🦡🦦🦫🦥🦝🦄🐴🦁🐯🐱🐶🐭🐮"
              "🐰🐵🐷🐸🐹🐻🐼🐨🦊🐺🦇🙈🙉🙊🦍🦧🐓🐔🐣🐤🐥🐦🐧🕊️🦃🦅🦆🦉🦚🦜🦢🦩🪿🦤🐢🦎🐍🐲🐉🦕🦖🐊🐋🐳🐬"
              "🐟🐠🐡🦈🐙🦑🦀🦞🦐🦭🐌🐛🐜🐝🐞🦋🦗🕷️🦂🪰🪲🪳🦟🎃⛄")
_FACES = "🙂😀😃😄😁😆😊☺️😐😑😮😯😲😢😭😠😡🥲😍🤩😎😋😛🤔😴🥳🤗😇🤠🤡"
_PEOPLE = ["🧍", "🧍‍♀️", "🧒", "👦", "👧", "🧙", "🧑‍🚀", "👸", "🤶", "🧑‍🏫", "👯", "💇", "🙋‍♀️", "🤖", "👽", "👾", "🚶",
           "🏃", "👶", "🧑", "👨", "👩", "👴", "👵", "🤴", "🎅", "🧑‍🎄"]


def _emoji_list(text):
    """The emoji of a run of them, each with its variation selector."""
    out = []
    for ch in text:
        if ch == "\ufe0f" and out:
            out[-1] += ch
        else:
            out.append(ch)
    return out


EMOJI_BODY = {}
for _e in _emoji_list(_CREATURES):
    EMOJI_BODY[_e] = {"own": ["eyes"]}
for _e in ("🐙", "🦑"):
    EMOJI_BODY[_e] = {"own": ["arms", "eyes"]}
for _e in _emoji_list(_FACES):
    EMOJI_BODY[_e] = {"own": ["eyes", "mouth"]}
for _e in _PEOPLE:
    EMOJI_BODY[_e] = {"own": ["arms", "eyes", "legs", "mouth"]}
# Parts laid on a face or a figure; a part that is one of a pair is drawn at one side.
EMOJI_BODY.update({
    "👀": {"laid": "eyes"}, "👁️": {"laid": "eye"}, "👄": {"laid": "mouth"}, "👃": {"laid": "nose"},
    "👂": {"laid": "ear", "one": "right"}, "🦻": {"laid": "ear", "one": "right"},
    "👟": {"laid": "shoe", "one": "right"}, "👞": {"laid": "shoe", "one": "right"}, "🥾": {"laid": "shoe", "one": "right"},
    "👠": {"laid": "shoe", "one": "right"}, "🦵": {"laid": "leg", "one": "right"}, "🦶": {"laid": "foot", "one": "right"},
    "💪": {"laid": "arm", "one": "right"},
})

# The generator's own drawings of bodies and their parts.
RECIPE_BODY = {
    "octopus_body": {"own": ["eyes", "mouth"]},  # its arms are pictures of their own
    "monster": {"own": ["arms", "eyes", "mouth"]},
    "tentacle": {"laid": "arm", "one": None},  # drawn curling to its "side"
}
for _r in ("lion", "fox", "tadpole", "froglet", "hen", "rat", "caterpillar_head", "mouse", "kitten", "puppy", "calf",
           "piglet", "foal", "chick", "rubber_duck", "garden_gnome", "ladybird"):
    RECIPE_BODY[_r] = {"own": ["eyes"]}


FACINGS = ("left", "right", "up", "down", "up-left", "up-right", "viewer", "none")
_MIRRORED = {"left": "right", "right": "left", "up-left": "up-right", "up-right": "up-left"}


def mirrored(facing):
    """The facing of a picture turned over left to right."""
    return _MIRRORED.get(facing, facing)


def emoji_of(desc):
    """Every emoji a picture description draws (its own, its layers', its ground's)."""
    out = []
    if isinstance(desc, dict):
        if desc.get("draw", "shape") in ("emoji", "emoji_half") and "emoji" in desc:
            out.append(desc["emoji"])
        for key in ("layers", "bg"):
            value = desc.get(key)
            for part in (value if isinstance(value, list) else [value]):
                out.extend(emoji_of(part))
    return out


def _own_facing(desc):
    if "facing" in desc:
        return desc["facing"]
    kind = desc.get("draw", "shape")
    if kind == "emoji":
        facing = EMOJI_FACING.get(desc.get("emoji"))
        return mirrored(facing) if facing and desc.get("flip") else facing
    if kind == "layers":
        # a thing put together (a locomotive and its waggons) faces where its parts with a side do
        found = {f for f in (picture_facing(layer) for layer in desc.get("layers", [])) if f}
        sided = found - {"viewer", "none"}
        if len(sided) == 1:
            return sided.pop()
        return found.pop() if len(found) == 1 else None
    return RECIPE_FACING.get(kind)


def picture_facing(desc):
    """The facing of the picture a description draws, or None when it is not known."""
    facing = _own_facing(desc)
    if facing is not None and facing not in FACINGS:
        raise ValueError("picture %s: unknown facing %r (one of %s)" % (desc.get("path", "?"), facing, ", ".join(FACINGS)))
    return mirrored(facing) if facing and desc.get("flip_x") else facing


def picture_body(desc):
    """What the picture a description draws shows of a body: {"own": [...], "laid": part, "one": side},
    with only the keys that apply."""
    kind = desc.get("draw", "shape")
    if kind == "emoji":
        known = EMOJI_BODY.get(desc.get("emoji"), {})
    elif kind == "layers":
        # a pair put together: two of one part, one of them mirrored, is the pair
        parts = [picture_body(layer) for layer in desc.get("layers", [])]
        laid = [b for b in parts if b.get("laid")]
        sides = sorted(b.get("one") or "" for b in laid)
        if len(laid) == 2 and laid[0]["laid"] == laid[1]["laid"] and sides == ["left", "right"]:
            known = {"laid": laid[0]["laid"] + "s"}
        elif len(laid) == 1 and len(parts) == 1:
            known = dict(laid[0])
        else:
            known = {}
    else:
        known = dict(RECIPE_BODY.get(kind, {}))
        if kind == "tentacle":
            known["one"] = desc.get("side", "left")
    body = {"own": set(known.get("own", []))}
    if desc.get("silhouette"):
        body["own"] -= {"eyes", "mouth"}
    for part in desc.get("clear") or []:
        body["own"].discard(part.get("part"))
    laid = desc.get("laid_part", known.get("laid"))
    if laid:
        body["laid"] = laid
        one = known.get("one")
        if one and laid == known.get("laid"):
            body["one"] = mirrored(one) if bool(desc.get("flip") and kind == "emoji") != bool(desc.get("flip_x")) else one
    if body["own"]:
        body["own"] = sorted(body["own"])
    else:
        del body["own"]
    return body


def record(desc):
    """The facing file's entry of one picture: its facing (when known), the recipe that drew it and
    the emoji it shows."""
    entry = {"recipe": desc.get("draw", "shape")}
    facing = picture_facing(desc)
    if facing:
        entry["facing"] = facing
    anim = desc.get("anim")
    if isinstance(anim, dict) and anim.get("type"):
        entry["anim"] = anim["type"]  # frames that spin or swing turn the picture as they go
    shown = emoji_of(desc)
    if shown:
        entry["emoji"] = sorted(set(shown))
    entry.update(picture_body(desc))
    return entry


def pictures(manifest):
    """Every picture a manifest makes, as the generator expands it: (path, description)."""
    from generator import assembly, core, family
    m = core.load_json(manifest)
    ctx = family.Context()
    family.catalogue(m.get("sets", []), ctx)
    family.scenes(m.get("scenes", []), ctx)
    if "quizzes" in m:
        family.quizzes(m["quizzes"], ctx)
    for img in m.get("images", []):
        ctx.add_image(img)
    assembly.data_files(m.get("data_files", []), ctx, family.expand_each)
    jobs, _ = family.image_jobs(ctx.images, None)
    return [(path, desc) for desc, path, _, _ in jobs]


def main(argv):
    import argparse
    import os
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from generator import core
    a = argparse.ArgumentParser(prog="facing")
    a.add_argument("manifests", nargs="+")
    a.add_argument("--out", required=True)
    args = a.parse_args(argv)
    out = {}
    for manifest in sorted(args.manifests):
        for path, desc in pictures(manifest):
            out[path] = record(desc)
    core.write_json(args.out, {"pictures": dict(sorted(out.items()))}, pretty=False)
    return 0


if __name__ == "__main__":
    import sys
    sys.exit(main(sys.argv[1:]))

"""Data files built from rows: the set files of the assembly activities (a vehicle, a ship or a
letter made of parts) and their object files. Each row of a manifest's "data_files" section names a
path (with "{v}"-style placeholders filled by "each"/"cycle"), the file's own fields and its lists;
a list item with an "image" describes the picture at its "imageUri" (or "image_path") and gets its
"w"/"h" from the picture's size; an item whose "when" is empty, "0" or "false" is left out.
"""

from PIL import Image, ImageDraw

from . import core, draw

# Fields written as numbers or booleans whatever the placeholders made of them.
NUMBERS = {"x", "y", "w", "h", "zorder", "flagX", "flagY", "rotateBy", "frameInterval", "rotationAngle",
           "bounceX", "bounceY", "frameCount"}
BOOLEANS = {"isShadow", "flipX", "flipY"}


def _typed(key, value):
    if key in NUMBERS and isinstance(value, str):
        number = float(value)
        return int(number) if number.is_integer() and key in ("zorder", "frameCount") else number
    if key in BOOLEANS and isinstance(value, str):
        return value.lower() == "true"
    return value


def _item(item, ctx):
    item = dict(item)
    image = item.pop("image", None)
    image_key = item.pop("image_key", "imageUri")
    if image is not None:
        desc = dict(image)
        desc["path"] = item[image_key]
        ctx.add_image(desc)
        w, h = desc["size"]
        item.setdefault("w", w)
        item.setdefault("h", h)
    return {k: _typed(k, v) for k, v in item.items()}


def data_files(entries, ctx, expand_each):
    for row in expand_each(entries):
        out = {k: _typed(k, v) for k, v in row.get("fields", {}).items()}
        for list_key, items in row.get("lists", {}).items():
            kept = []
            for item in expand_each(items):
                when = str(item.pop("when", "1")).strip().lower()
                if when in ("", "0", "false"):
                    continue
                kept.append(_item(item, ctx))
            out[list_key] = kept
        for image in row.get("images", []):
            ctx.add_image(image)
        ctx.json_files[row["path"]] = out


@draw.recipe("glyph_band")
def draw_glyph_band(desc, w, h, t=0.0):
    """A horizontal band of a glyph whose ink fills the whole letter box: "band": [top, bottom] as
    fractions of the box height (the picture is that band); [0, 1] is the whole letter."""
    top, bottom = desc.get("band", [0, 1])
    full_h = max(1, round(h / max(1e-6, bottom - top)))
    pad = desc.get("pad", 0.04)
    text = desc["text"]
    probe = draw.font(core.FONT_BOLD, 200)
    l, t_, r, b = probe.getbbox(text)
    ink_w, ink_h = max(1, r - l), max(1, b - t_)
    size = 200 * min(w * (1 - 2 * pad) / ink_w, full_h * (1 - 2 * pad) / ink_h)
    f = draw.font(core.FONT_BOLD, max(1, int(size)))
    l, t_, r, b = f.getbbox(text)
    letter = draw.new(w, full_h)
    ImageDraw.Draw(letter).text(((w - (r - l)) / 2 - l, (full_h - (b - t_)) / 2 - t_), text, font=f,
                                fill=draw.col(desc, "color", "white"))
    y0 = round(top * full_h)
    band = letter.crop((0, y0, w, y0 + h))
    if band.size != (w, h):
        band = band.resize((w, h), Image.LANCZOS)
    return band

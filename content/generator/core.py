"""Shared constants and file helpers of the resource-pack generator."""

import json
import os

# Screen classes: folder name and the pixel scale of one design point (class height / 320,
# the design size being 568 x 320 points).
CLASSES = (
    ("iphone", 540.0 / 320.0),
    ("ipad", 768.0 / 320.0),
    ("ipadhd", 1080.0 / 320.0),
)
MASTER_SCALE = CLASSES[-1][1]
DESIGN_SIZE = (568, 320)

# The bright palette every procedural picture draws from.
PALETTE = {
    "red": "ef476f",
    "orange": "ff9f1c",
    "yellow": "ffd23f",
    "green": "3bb273",
    "lime": "9be564",
    "teal": "2ec4b6",
    "sky": "4cc9f0",
    "blue": "3a86ff",
    "navy": "274c9e",
    "purple": "8e5cf7",
    "pink": "ff70a6",
    "brown": "a0643c",
    "cream": "fff4d6",
    "white": "ffffff",
    "grey": "b8b8c8",
    "ink": "3d2c5e",
    "black": "222222",
    "gold": "ffb703",
}

# Colour names a child hears and the quizzes compare (catalogue "colorName" values).
COLOR_NAMES = {
    "red": "e53935", "blue": "1e88e5", "green": "43a047", "yellow": "fdd835",
    "orange": "fb8c00", "purple": "8e24aa", "pink": "f06292", "brown": "795548",
    "black": "212121", "white": "fafafa", "grey": "9e9e9e", "gold": "ffc107",
    "violet": "7e57c2",
}

FONT_DIR = "/usr/share/fonts/truetype"
EMOJI_FONT = FONT_DIR + "/noto/NotoColorEmoji.ttf"
FONT_BOLD = FONT_DIR + "/andika/Andika-Bold.ttf"
FONT_REGULAR = FONT_DIR + "/andika/Andika-Regular.ttf"
FONT_FALLBACK_BOLD = FONT_DIR + "/dejavu/DejaVuSans-Bold.ttf"
# Faces a glyph may ask for by name ("font"): school cursive and Devanagari letters.
FONT_CURSIVE = FONT_DIR + "/ecolier-court/Ecolier-court.ttf"
FONT_DEVANAGARI = FONT_DIR + "/annapurna/AnnapurnaSIL-Bold.ttf"


def hex_rgba(value, alpha=255):
    """'ff9f1c' or a palette name -> (r, g, b, a)."""
    if isinstance(value, (list, tuple)):
        return tuple(value) if len(value) == 4 else tuple(value) + (alpha,)
    value = PALETTE.get(value, value)
    value = value.lstrip("#")
    r, g, b = int(value[0:2], 16), int(value[2:4], 16), int(value[4:6], 16)
    a = int(value[6:8], 16) if len(value) == 8 else alpha
    return (r, g, b, a)


def shade(rgba, factor):
    """Lighter (factor > 1) or darker (factor < 1) colour, alpha kept."""
    r, g, b, a = rgba
    if factor >= 1:
        f = factor - 1
        return (int(r + (255 - r) * f), int(g + (255 - g) * f), int(b + (255 - b) * f), a)
    return (int(r * factor), int(g * factor), int(b * factor), a)


def ensure_dir(path):
    d = os.path.dirname(path)
    if d:
        os.makedirs(d, exist_ok=True)


def write_bytes_if_changed(path, data):
    """Writes only when the content differs, so unchanged files keep their times."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    ensure_dir(path)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def dump_json(obj, pretty=True):
    if pretty:
        text = json.dumps(obj, ensure_ascii=False, indent=2)
    else:
        text = json.dumps(obj, ensure_ascii=False, separators=(",", ":"))
    return (text + "\n").encode("utf-8")


def write_json(path, obj, pretty=True):
    return write_bytes_if_changed(path, dump_json(obj, pretty))


def load_json(path):
    with open(path, "r", encoding="utf-8") as f:
        return json.load(f)


def expand_frames(template, frames):
    """'a_{0}.png' with frames [1, 3] -> [(1, 'a_1.png'), (2, 'a_2.png'), (3, 'a_3.png')]."""
    if not frames:
        return [(None, template)]
    first, last = frames
    return [(k, template.replace("{0}", str(k))) for k in range(first, last + 1)]

"""Pictures of the quizzes that no general recipe draws: a round pizza cut into four slices that lie
together as one pizza, and the hungry monster with a big mouth that the child feeds.
"""

import math

from PIL import Image, ImageChops, ImageDraw

from . import core, draw

# Which corner of the whole pizza each quarter is: the pizza's centre is the opposite corner of
# the quarter's picture.
_QUARTERS = {"top_left": (0, 0), "top_right": (1, 0), "bottom_left": (0, 1), "bottom_right": (1, 1)}


def _whole_pizza(size):
    """A round pizza seen from above, size x size: crust, sauce, cheese and pepperoni."""
    out = draw.new(size, size)
    d = ImageDraw.Draw(out)
    s = size
    crust = core.hex_rgba("d9923b")
    d.ellipse([0, 0, s - 1, s - 1], fill=core.shade(crust, 0.78))
    d.ellipse([s * 0.02, s * 0.02, s * 0.98, s * 0.98], fill=crust)
    d.ellipse([s * 0.09, s * 0.09, s * 0.91, s * 0.91], fill=core.hex_rgba("d63a2a"))
    d.ellipse([s * 0.12, s * 0.12, s * 0.88, s * 0.88], fill=core.hex_rgba("ffd34d"))
    # cheese melting in lighter patches
    for cx, cy, r in ((0.35, 0.3, 0.08), (0.7, 0.42, 0.07), (0.42, 0.72, 0.09), (0.62, 0.7, 0.05), (0.25, 0.55, 0.06)):
        d.ellipse([s * (cx - r), s * (cy - r), s * (cx + r), s * (cy + r)], fill=core.hex_rgba("ffe58a"))
    # two pepperoni on every quarter, so each slice is a slice of the same pizza
    for a, rr in ((20, 0.25), (62, 0.3), (110, 0.22), (155, 0.3), (200, 0.27), (245, 0.22), (290, 0.3), (335, 0.22)):
        x = s / 2 + math.cos(math.radians(a)) * rr * s
        y = s / 2 + math.sin(math.radians(a)) * rr * s
        r = s * 0.065
        d.ellipse([x - r, y - r, x + r, y + r], fill=core.hex_rgba("b3202a"))
        d.ellipse([x - r * 0.55, y - r * 0.7, x + r * 0.1, y - r * 0.1], fill=core.hex_rgba("d9434b"))
    return out


@draw.recipe("pizza_quarter")
def draw_pizza_quarter(desc, w, h, t=0.0):
    """One quarter ("quarter": top_left, top_right, bottom_left or bottom_right) of a round pizza: four
    pictures laid corner to corner make the whole pizza. The cut edges carry a thin dark line so each
    slice still shows as a slice of it."""
    qx, qy = _QUARTERS[desc.get("quarter", "top_left")]
    whole = _whole_pizza(2 * min(w, h))
    s = whole.width // 2
    out = whole.crop((qx * s, qy * s, qx * s + s, qy * s + s))
    line = max(1, s // 40)
    cut = core.hex_rgba("a8582a")
    # the cut runs along the side of the quarter where the pizza's centre is
    cx, cy = (0 if qx else s - 1), (0 if qy else s - 1)
    mask = out.getchannel("A")
    cut_layer = draw.new(s, s)
    ImageDraw.Draw(cut_layer).line([(cx, 0), (cx, s - 1)], fill=cut, width=line * 2)
    ImageDraw.Draw(cut_layer).line([(0, cy), (s - 1, cy)], fill=cut, width=line * 2)
    cut_layer.putalpha(ImageChops.darker(cut_layer.getchannel("A"), mask))
    out.alpha_composite(cut_layer)
    return out.resize((w, h), Image.LANCZOS) if out.size != (w, h) else out


def _mouth_openness(t):
    # frame 1 (t = 0) waits with its mouth wide open; the chewing frames close, half open, close
    return {0: 1.0, 1: 0.08, 2: 0.45, 3: 0.08}[int(round(t * 4)) % 4]


@draw.recipe("monster")
def draw_monster(desc, w, h, t=0.0):
    """A round, friendly monster standing on two feet, with two horns, two big eyes and a big mouth
    in the middle of its face: open wide (waiting to be fed) in the first frame, chewing in the others."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    body = draw.col(desc, "color", "5fc75a")
    dark = core.shade(body, 0.6)
    ink = core.hex_rgba("2b1d3a")
    line = max(2, round(min(w, h) * 0.025))
    # feet and arms behind the body
    for side in (-1, 1):
        fx = w / 2 + side * w * 0.2
        d.ellipse([fx - w * 0.13, h * 0.86, fx + w * 0.13, h * 0.99], fill=dark)
        ax = w / 2 + side * w * 0.4
        d.ellipse([ax - w * 0.08, h * 0.5, ax + w * 0.08, h * 0.72], fill=dark)
    # horns
    for side in (-1, 1):
        bx = w / 2 + side * w * 0.22
        d.polygon([(bx - w * 0.07, h * 0.16), (bx + side * w * 0.09, h * 0.01), (bx + w * 0.07, h * 0.16)],
                  fill=core.hex_rgba("fff1c9"), outline=core.shade(core.hex_rgba("fff1c9"), 0.7))
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).ellipse([w * 0.12, h * 0.08, w * 0.88, h * 0.92], fill=255)
    out.paste(Image.new("RGBA", (w, h), dark), (0, 0), m)
    m2 = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m2).ellipse([w * 0.12 + line, h * 0.08 + line, w * 0.88 - line, h * 0.92 - line], fill=255)
    out.alpha_composite(draw._fill_with_gradient(m2, core.shade(body, 1.2), core.shade(body, 0.9)))
    d = ImageDraw.Draw(out)
    # belly spots
    for cx, cy, r in ((0.3, 0.75, 0.035), (0.68, 0.78, 0.03), (0.25, 0.35, 0.03), (0.76, 0.33, 0.025)):
        d.ellipse([w * (cx - r), h * (cy - r), w * (cx + r), h * (cy + r)], fill=core.shade(body, 0.8))
    # eyes
    for side in (-1, 1):
        ex, ey, r = w / 2 + side * w * 0.14, h * 0.24, w * 0.1
        d.ellipse([ex - r, ey - r, ex + r, ey + r], fill=(255, 255, 255, 255), outline=ink, width=line)
        p = r * 0.5
        d.ellipse([ex - p - side * r * 0.15, ey - p + r * 0.2, ex + p - side * r * 0.15, ey + p + r * 0.2], fill=ink)
        d.ellipse([ex - p * 0.2, ey + r * 0.05, ex + p * 0.3, ey + r * 0.35 + p * 0.3], fill=(255, 255, 255, 255))
    # the mouth, centred at 40 % of the height from the top (the quiz feeds the monster there)
    open_ = _mouth_openness(t)
    mx, my = w / 2, h * 0.42
    mw = w * 0.26
    mh = h * 0.16 * open_ + h * 0.02
    if open_ > 0.2:
        d.ellipse([mx - mw, my - mh, mx + mw, my + mh], fill=core.hex_rgba("7a1532"), outline=ink, width=line)
        d.ellipse([mx - mw * 0.55, my + mh * 0.2, mx + mw * 0.55, my + mh * 0.95], fill=core.hex_rgba("ff6f91"))
        for side in (-1, 1):
            tx = mx + side * mw * 0.4
            d.polygon([(tx - mw * 0.16, my - mh * 0.9), (tx + mw * 0.16, my - mh * 0.9), (tx, my - mh * 0.4)],
                      fill=(255, 255, 255, 255))
    else:
        # a closed, chewing mouth: a wide smile with puffed cheeks
        d.arc([mx - mw, my - h * 0.1, mx + mw, my + h * 0.06], 20, 160, fill=ink, width=line * 2)
        for side in (-1, 1):
            cx = mx + side * mw * 1.05
            d.ellipse([cx - w * 0.06, my - h * 0.03, cx + w * 0.06, my + h * 0.07], fill=core.hex_rgba("ff9eb5"))
    return out


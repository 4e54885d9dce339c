"""Pictures of the quizzes and activities that no general recipe draws: a round pizza cut into four
slices that lie together as one pizza, the hungry monster with a big mouth that the child feeds, the
ice cream truck's containers, scoops, toppings, soft serve, syrup bottles and tray lids, and the
runner's country: hill tiles that join without a seam and a tree of one piece.
"""

import math
import random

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


# ---------------------------------------------------------------- the ice cream truck

_WAFFLE = core.hex_rgba("d99a4e")


def _crosshatch(img, mask, colour, step, width):
    """Waffle lines in two slants across img, kept inside mask."""
    w, h = img.size
    lines = draw.new(w, h)
    d = ImageDraw.Draw(lines)
    for k in range(-h, w + h, step):
        d.line([(k, 0), (k + h, h)], fill=colour, width=width)
        d.line([(k + h, 0), (k, h)], fill=colour, width=width)
    lines.putalpha(ImageChops.darker(lines.getchannel("A"), mask))
    img.alpha_composite(lines)


def _polygon_mask(w, h, points):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(points, fill=255)
    return m


def _cone(w, h, top_w, bottom_w, colour, step, fluted=False):
    """An empty cone or waffle cup seen from the side: a body narrowing from top_w to bottom_w (shares
    of the width) with waffle lines, its dark inside showing at the open top and a rolled rim (a
    fluted, wavy one for the waffle cup)."""
    out = draw.new(w, h)
    rim_h = h * 0.1
    body = [(w * (1 - top_w) / 2, rim_h * 0.5), (w * (1 + top_w) / 2, rim_h * 0.5),
            (w * (1 + bottom_w) / 2, h - 1), (w * (1 - bottom_w) / 2, h - 1)]
    m = _polygon_mask(w, h, body)
    if bottom_w < 0.1:
        # a pointed cone: a round tip
        ImageDraw.Draw(m).ellipse([w / 2 - w * 0.05, h - 1 - w * 0.1, w / 2 + w * 0.05, h - 1], fill=255)
    out.paste(Image.new("RGBA", (w, h), colour), (0, 0), m)
    _crosshatch(out, m, core.shade(colour, 0.72), step, max(1, round(min(w, h) * 0.025)))
    d = ImageDraw.Draw(out)
    d.ellipse([w * (1 - top_w) / 2, 0, w * (1 + top_w) / 2, rim_h * 1.6], fill=core.shade(colour, 0.55))
    if fluted:
        n = 6
        r = w * top_w / n / 2
        for k in range(n):
            cx = w * (1 - top_w) / 2 + r * (2 * k + 1)
            d.ellipse([cx - r, rim_h * 0.4, cx + r, rim_h * 0.4 + 2 * r], fill=core.shade(colour, 1.12),
                      outline=core.shade(colour, 0.7), width=max(1, round(h * 0.012)))
        return out
    d.rounded_rectangle([w * (1 - top_w) / 2 - w * 0.01, rim_h * 0.6, w * (1 + top_w) / 2 + w * 0.01, rim_h * 1.6],
                        radius=rim_h * 0.5, fill=core.shade(colour, 1.12), outline=core.shade(colour, 0.7),
                        width=max(1, round(h * 0.012)))
    return out


def _tub(w, h, colour):
    """An empty paper tub: pink with white stripes, a rolled rim and its dark inside at the top."""
    out = draw.new(w, h)
    rim_h = h * 0.16
    body = [(w * 0.02, rim_h * 0.5), (w * 0.98, rim_h * 0.5), (w * 0.84, h - 1), (w * 0.16, h - 1)]
    m = _polygon_mask(w, h, body)
    out.paste(Image.new("RGBA", (w, h), colour), (0, 0), m)
    stripes = draw.new(w, h)
    sd = ImageDraw.Draw(stripes)
    for k in range(5):
        x_top = w * (0.02 + 0.96 * (k + 0.5) / 5)
        x_bottom = w * (0.16 + 0.68 * (k + 0.5) / 5)
        sd.line([(x_top, 0), (x_bottom, h)], fill=(255, 255, 255, 220), width=max(1, round(w * 0.07)))
    stripes.putalpha(ImageChops.darker(stripes.getchannel("A"), m))
    out.alpha_composite(stripes)
    d = ImageDraw.Draw(out)
    d.ellipse([w * 0.02, 0, w * 0.98, rim_h * 1.4], fill=core.shade(colour, 0.5))
    d.rounded_rectangle([0, rim_h * 0.5, w - 1, rim_h * 1.4], radius=rim_h * 0.45, fill=core.shade(colour, 1.25),
                        outline=core.shade(colour, 0.7), width=max(1, round(h * 0.015)))
    return out


def _container(kind, w, h):
    if kind == "cone":
        return _cone(w, h, 0.9, 0.0, core.shade(_WAFFLE, 1.25), max(3, round(w * 0.18)))
    if kind == "waffle":
        return _cone(w, h, 1.0, 0.62, core.shade(_WAFFLE, 0.88), max(3, round(w * 0.14)), fluted=True)
    if kind == "cup":
        return _tub(w, h, core.hex_rgba("f06292"))
    raise ValueError("unknown ice cream container %r" % kind)


@draw.recipe("icecream_container")
def draw_icecream_container(desc, w, h, t=0.0):
    """An empty ice cream container ("kind": cone, waffle or cup) filling the picture; with
    "front": share, only the container's top share of its height (the front rim the ice cream sits
    behind), drawn from a container of the picture's width and height / share."""
    kind = desc.get("kind", "cone")
    share = desc.get("front")
    if share:
        full_h = round(h / share)
        whole = _container(kind, w, full_h)
        return whole.crop((0, 0, w, h))
    if desc.get("fit"):
        # a tray picture: the container in the middle, upright, with room round it
        s = desc["fit"]
        cw, ch = round(w * s * 0.72), round(h * s)
        out = draw.new(w, h)
        out.alpha_composite(_container(kind, cw, ch), ((w - cw) // 2, (h - ch) // 2))
        return out
    return _container(kind, w, h)


_SPRINKLES = ["ef476f", "ffd23f", "3a86ff", "3bb273", "ffffff", "8e5cf7", "ff9f1c"]
_JELLY = ["e63946", "ffb703", "3bb273", "8e5cf7", "ff70a6", "fb8500"]


def _scatter_points(rnd, n, w, h, region):
    """n points spread over region (an ellipse's upper part: cx, cy, rx, ry as shares, and the lowest
    share of the height a point may take)."""
    cx, cy, rx, ry, lowest = region
    pts = []
    tries = 0
    while len(pts) < n and tries < 4000:
        tries += 1
        x, y = rnd.uniform(-1, 1), rnd.uniform(-1, 1)
        if x * x + y * y > 1:
            continue
        px, py = w * (cx + x * rx), h * (cy + y * ry)
        if py > h * lowest:
            continue
        pts.append((px, py))
    return pts


def _draw_piece(out, kind, x, y, size, rnd):
    d = ImageDraw.Draw(out)
    if kind == "sprinkles":
        a = rnd.uniform(0, math.pi)
        lx, ly = math.cos(a) * size * 0.5, math.sin(a) * size * 0.5
        c = core.hex_rgba(rnd.choice(_SPRINKLES))
        d.line([(x - lx, y - ly), (x + lx, y + ly)], fill=c, width=max(1, round(size * 0.3)))
        r = size * 0.15
        for ex, ey in ((x - lx, y - ly), (x + lx, y + ly)):
            d.ellipse([ex - r, ey - r, ex + r, ey + r], fill=c)
    elif kind == "jelly":
        c = core.hex_rgba(rnd.choice(_JELLY))
        a = rnd.uniform(-40, 40)
        bean = draw.new(round(size * 1.4), round(size))
        bd = ImageDraw.Draw(bean)
        bd.ellipse([0, 0, bean.width - 1, bean.height - 1], fill=core.shade(c, 0.8))
        bd.ellipse([bean.width * 0.06, bean.height * 0.06, bean.width * 0.94, bean.height * 0.88], fill=c)
        bd.ellipse([bean.width * 0.22, bean.height * 0.18, bean.width * 0.5, bean.height * 0.42], fill=(255, 255, 255, 170))
        bean = bean.rotate(a, resample=Image.BICUBIC, expand=True)
        draw.paste_center(out, bean, x, y)


def _wafer_roll(length, thick):
    """A rolled wafer stick lying along x: golden with brown spiral stripes and a darker open end."""
    roll = draw.new(round(length), round(thick))
    d = ImageDraw.Draw(roll)
    gold = core.hex_rgba("e9b872")
    d.rounded_rectangle([0, 0, roll.width - 1, roll.height - 1], radius=thick * 0.45, fill=gold,
                        outline=core.shade(gold, 0.6), width=max(1, round(thick * 0.08)))
    for k in range(1, int(length / thick * 1.4)):
        x = k * thick / 1.4
        d.line([(x, 0), (x + thick * 0.5, thick)], fill=core.hex_rgba("8a4b22"), width=max(1, round(thick * 0.16)))
    d.ellipse([roll.width - thick * 0.55, 0, roll.width - 1, roll.height - 1], fill=core.shade(gold, 0.55))
    return roll


def _rolls(out, x, y, length, thick, angles):
    for a in angles:
        roll = _wafer_roll(length, thick).rotate(a, resample=Image.BICUBIC, expand=True)
        # the roll's inner end at (x, y), its open end pointing up at angle a
        rad = math.radians(a)
        draw.paste_center(out, roll, x + math.cos(rad) * length / 2, y - math.sin(rad) * length / 2)


def _fruit(out, kind, x, y, size):
    emoji = {"strawberry": "🍓", "blueberry": "🫐", "kiwi": "🥝"}[kind]
    pic = draw.fit_into(draw.emoji_master(emoji), size, size, 1.0)
    draw.paste_center(out, pic, x, y)


@draw.recipe("icecream_topping")
def draw_icecream_topping(desc, w, h, t=0.0):
    """What the child puts on a portion ("piece": strawberry, blueberry, kiwi, sprinkles, jelly or
    rolls). "on": "portion" draws it lying over the upper part of a portion of the picture's size
    (laid on the portion's middle); "on": "bowl" heaps it in a little glass bowl for the tray."""
    import random
    piece = desc["piece"]
    rnd = random.Random(desc.get("seed", 11))
    out = draw.new(w, h)
    u = min(w, h)
    if desc.get("on", "portion") == "bowl":
        d = ImageDraw.Draw(out)
        heap = (0.5, 0.5, 0.34, 0.2, 0.62)
        if piece == "rolls":
            _rolls(out, w * 0.5, h * 0.68, u * 0.62, u * 0.13, (68, 90, 112))
        elif piece in ("sprinkles", "jelly"):
            n, size = (70, u * 0.13) if piece == "sprinkles" else (12, u * 0.16)
            for x, y in _scatter_points(rnd, n, w, h, heap):
                _draw_piece(out, piece, x, y, size, rnd)
        else:
            for x, y in _scatter_points(rnd, 6, w, h, heap):
                _fruit(out, piece, x, y, u * 0.28)
        glass = core.hex_rgba("cfe8f5")
        d = ImageDraw.Draw(out)
        d.chord([w * 0.1, h * 0.22, w * 0.9, h * 0.96], 0, 180, fill=glass[:3] + (235,),
                outline=core.shade(glass, 0.7), width=max(1, round(u * 0.03)))
        d.ellipse([w * 0.18, h * 0.62, w * 0.34, h * 0.7], fill=(255, 255, 255, 200))
        return out
    # over a portion: the pieces keep to the portion's top half, inside its round outline
    top = (0.5, 0.5, 0.42, 0.42, 0.55)
    if piece == "rolls":
        # two wafer rolls stuck into the top, leaning apart; the picture is taller than the
        # portion, the rolls rising out of its upper half
        _rolls(out, w * 0.5, h * 0.5, h * 0.46, u * 0.16, (62, 112))
    elif piece in ("sprinkles", "jelly"):
        n, size = (38, u * 0.14) if piece == "sprinkles" else (9, u * 0.2)
        for x, y in _scatter_points(rnd, n, w, h, top):
            _draw_piece(out, piece, x, y, size, rnd)
    else:
        n, size = {"strawberry": (4, u * 0.36), "blueberry": (7, u * 0.24), "kiwi": (4, u * 0.34)}[piece]
        for x, y in _scatter_points(rnd, n, w, h, (0.5, 0.42, 0.36, 0.3, 0.52)):
            _fruit(out, piece, x, y, size)
    return out


@draw.recipe("soft_serve")
def draw_soft_serve(desc, w, h, t=0.0):
    """Soft serve in white (the game tints it) coming out of the machine: three coils, each narrower
    than the one below, and a curled tip. Frame phase t fills it from the bottom: the last frame
    shows the whole swirl."""
    whole = draw.new(w, h)
    d = ImageDraw.Draw(whole)
    shade = (205, 205, 212, 255)
    coils = ((0.98, 0.74, 1.0), (0.8, 0.5, 0.78), (0.6, 0.28, 0.56))  # width, top, bottom as shares
    for cw, ct, cb in coils:
        x0, x1 = w * (1 - cw) / 2, w * (1 + cw) / 2
        d.rounded_rectangle([x0, h * ct, x1, h * cb - 1], radius=h * (cb - ct) * 0.5, fill=shade)
        d.rounded_rectangle([x0 + w * 0.02, h * ct, x1 - w * 0.02, h * (cb - (cb - ct) * 0.22)],
                            radius=h * (cb - ct) * 0.45, fill=(255, 255, 255, 255))
        # the groove where the coil winds on
        d.arc([x0 + w * 0.08, h * (ct + (cb - ct) * 0.2), x1 - w * 0.08, h * cb], 20, 160, fill=shade,
              width=max(1, round(h * 0.02)))
    d.polygon([(w * 0.3, h * 0.32), (w * 0.5, h * 0.02), (w * 0.62, h * 0.1), (w * 0.68, h * 0.32)], fill=shade)
    d.polygon([(w * 0.33, h * 0.3), (w * 0.5, h * 0.05), (w * 0.6, h * 0.12), (w * 0.64, h * 0.3)],
              fill=(255, 255, 255, 255))
    frames = desc.get("frames")
    fill = 1.0 if not frames else (t * (frames[1] - frames[0] + 1) + 1) / (frames[1] - frames[0] + 1)
    if fill >= 1.0:
        return whole
    keep = Image.new("L", (w, h), 0)
    ImageDraw.Draw(keep).rectangle([0, h * (1 - fill), w, h], fill=255)
    whole.putalpha(ImageChops.darker(whole.getchannel("A"), keep))
    return whole


def _scoop(w, h, colour, flecks, seed=5):
    """A scoop of ice cream seen from the side: a round top over the wavy skirt the scooper leaves
    where it pressed the scoop off, a gleam, and flecks of its flavour."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    u = min(w, h)
    dark = core.shade(colour, 0.78)
    mid = core.shade(colour, 0.9)
    # the skirt: a band whose lower edge waves
    n = 7
    r = w * 0.92 / n / 2
    band_top, wave_y = h * 0.58, h * 0.98 - r
    d.rectangle([w * 0.04, band_top, w * 0.96, wave_y], fill=dark)
    for k in range(n):
        cx = w * 0.04 + r * (2 * k + 1)
        d.ellipse([cx - r, wave_y - r, cx + r, wave_y + r], fill=dark)
    d.rectangle([w * 0.06, band_top, w * 0.94, wave_y - r * 0.4], fill=mid)
    for k in range(n):
        cx = w * 0.04 + r * (2 * k + 1)
        d.ellipse([cx - r * 0.8, wave_y - r * 1.2, cx + r * 0.8, wave_y + r * 0.55], fill=mid)
    # the round top
    d.ellipse([w * 0.05, 0, w * 0.95, h * 0.84], fill=dark)
    d.ellipse([w * 0.07, h * 0.01, w * 0.93, h * 0.78], fill=colour)
    d.ellipse([w * 0.2, h * 0.1, w * 0.42, h * 0.24], fill=(255, 255, 255, 170))
    if flecks:
        rnd = random.Random(seed)
        fc = core.hex_rgba(flecks)
        for _ in range(10):
            x, y = rnd.uniform(0.16, 0.84) * w, rnd.uniform(0.16, 0.64) * h
            if ((x / w - 0.5) / 0.42) ** 2 + ((y / h - 0.4) / 0.36) ** 2 > 1:
                continue
            s = u * rnd.uniform(0.03, 0.05)
            d.ellipse([x - s, y - s * 0.7, x + s, y + s * 0.7], fill=fc)
    return out


@draw.recipe("icecream_scoop")
def draw_icecream_scoop(desc, w, h, t=0.0):
    """A scoop of ice cream ("color", with "flecks" of its flavour); "fit": share draws it smaller in
    the middle of the picture, standing on the picture's lower part (a tray cell)."""
    colour = core.hex_rgba(desc["color"])
    if desc.get("fit"):
        s = desc["fit"]
        sw, sh = round(w * s), round(w * s * 0.74)
        out = draw.new(w, h)
        out.alpha_composite(_scoop(sw, sh, colour, desc.get("flecks")), ((w - sw) // 2, (h - sh) // 2))
        return out
    return _scoop(w, h, colour, desc.get("flecks"))


@draw.recipe("syrup_bottle")
def draw_syrup_bottle(desc, w, h, t=0.0):
    """A squeeze bottle of fruit syrup ("color", "fruit" an emoji): a body full of the syrup, the
    fruit on its label, a cap with a pointed spout and a drop of syrup on the spout's tip."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    syrup = core.hex_rgba(desc["color"])
    line = max(1, round(min(w, h) * 0.05))
    body = [w * 0.06, h * 0.3, w * 0.94, h * 0.99]
    d.rounded_rectangle(body, radius=w * 0.28, fill=core.shade(syrup, 0.75))
    d.rounded_rectangle([body[0] + line, body[1] + line, body[2] - line, body[3] - line], radius=w * 0.24, fill=syrup)
    d.rounded_rectangle([w * 0.16, h * 0.36, w * 0.3, h * 0.9], radius=w * 0.06, fill=(255, 255, 255, 120))
    cap = core.hex_rgba("fafafa")
    d.rounded_rectangle([w * 0.18, h * 0.2, w * 0.82, h * 0.32], radius=w * 0.08, fill=cap, outline=core.shade(cap, 0.7), width=line)
    d.polygon([(w * 0.32, h * 0.21), (w * 0.68, h * 0.21), (w * 0.54, h * 0.04), (w * 0.46, h * 0.04)], fill=cap,
              outline=core.shade(cap, 0.7))
    d.ellipse([w * 0.42, 0, w * 0.58, h * 0.07], fill=syrup)
    d.rounded_rectangle([w * 0.12, h * 0.5, w * 0.88, h * 0.84], radius=w * 0.1, fill=(255, 255, 255, 235))
    fruit = draw.fit_into(draw.emoji_master(desc["fruit"]), round(w * 0.66), round(h * 0.3), 1.0)
    draw.paste_center(out, fruit, w * 0.5, h * 0.67)
    return out


@draw.recipe("tray_lid")
def draw_tray_lid(desc, w, h, t=0.0):
    """The closed lid of an empty compartment of the ice cream tray: a steel cover with its rim, a
    knob in the middle to lift it by and a gleam."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    steel = core.hex_rgba("b0bec5")
    u = min(w, h)
    d.rounded_rectangle([w * 0.06, h * 0.12, w * 0.94, h * 0.9], radius=u * 0.14, fill=core.shade(steel, 0.7))
    d.rounded_rectangle([w * 0.1, h * 0.14, w * 0.9, h * 0.82], radius=u * 0.12, fill=steel, outline=core.shade(steel, 0.6),
                        width=max(1, round(u * 0.03)))
    d.rounded_rectangle([w * 0.2, h * 0.24, w * 0.8, h * 0.72], radius=u * 0.1, fill=core.shade(steel, 1.2))
    d.rounded_rectangle([w * 0.36, h * 0.38, w * 0.64, h * 0.56], radius=u * 0.08, fill=core.shade(steel, 0.45))
    d.rounded_rectangle([w * 0.38, h * 0.36, w * 0.62, h * 0.5], radius=u * 0.07, fill=core.shade(steel, 0.75))
    d.ellipse([w * 0.24, h * 0.27, w * 0.4, h * 0.34], fill=(255, 255, 255, 180))
    return out


# ---------------------------------------------------------------- the runner's country

@draw.recipe("hill_tile")
def draw_hill_tile(desc, w, h, t=0.0):
    """One tile of a scrolling country: sky, rows of rolling hills and a strip of ground. Every hill row
    is a sum of bumps sin²(π k x / w), each a whole number k of bumps wide ("bumps": [[k, height], ...],
    heights as shares of h, rising from "level"): a tile's hill line starts and ends at its row's
    level with a flat slope, so tiles of one strip join edge to edge in any order without a seam."""
    sky = desc.get("sky", ["9ad0ff", "e8f6ff"])
    out = draw._fill_with_gradient(Image.new("L", (w, h), 255), core.hex_rgba(sky[0]), core.hex_rgba(sky[1]))
    d = ImageDraw.Draw(out)
    u = min(w, h)
    if desc.get("sun"):
        r = u * 0.1
        d.ellipse([w * 0.8 - r, h * 0.14 - r, w * 0.8 + r, h * 0.14 + r], fill=core.hex_rgba("ffd23f"))
    for (cx, cy, s) in desc.get("clouds", []):
        draw.cloud(d, cx * w, cy * h, s * u)
    ground = h * desc.get("ground_level", 0.86)
    for row in desc.get("hills", []):
        level, colour = row["level"], core.hex_rgba(row["color"])
        top = []
        for i in range(0, w + 1, max(1, w // 150)):
            lift = sum(b * math.sin(math.pi * k * i / w) ** 2 for k, b in row["bumps"])
            top.append((i, h * (level - lift)))
        if top[-1][0] != w:
            top.append((w, h * level))
        d.polygon(top + [(w, ground + 2), (0, ground + 2)], fill=colour)
        d.line(top, fill=core.shade(colour, 1.15), width=max(1, round(u * 0.008)))
    g = core.hex_rgba(desc.get("ground", "6d8b3a"))
    d.rectangle([0, ground, w, h], fill=g)
    d.rectangle([0, ground, w, ground + u * 0.012], fill=core.shade(g, 0.85))
    return out


@draw.recipe("tree")
def draw_tree(desc, w, h, t=0.0):
    """A broad-leaved tree: a trunk of one brown ("trunk": [x, y, w, h] as shares, tapering up and
    reaching well into the crown) and a round crown of overlapping leafy puffs ("crown": [x, y, w, h])."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    bark = draw.col(desc, "color", "7a4e2d")
    tx, ty, tw, th = desc.get("trunk", [0.42, 0.4, 0.16, 0.44])
    x0, x1, y0, y1 = w * tx, w * (tx + tw), h * ty, h * (ty + th)
    d.polygon([(x0, y1), (x1, y1), (x1 - w * tw * 0.2, y0), (x0 + w * tw * 0.2, y0)], fill=bark)
    # roots, a shaded side and bark lines, all of the one brown
    d.polygon([(x0 - w * tw * 0.35, y1), (x0 + w * tw * 0.2, y1 - h * th * 0.12), (x0 + w * tw * 0.3, y1)], fill=bark)
    d.polygon([(x1 + w * tw * 0.35, y1), (x1 - w * tw * 0.2, y1 - h * th * 0.12), (x1 - w * tw * 0.3, y1)], fill=bark)
    d.polygon([(x1 - w * tw * 0.32, y1), (x1, y1), (x1 - w * tw * 0.2, y0), (x1 - w * tw * 0.42, y0)],
              fill=core.shade(bark, 0.82))
    for k in range(5):
        lx = x0 + w * tw * (0.3 + 0.1 * (k % 3))
        ly = y0 + h * th * (0.3 + 0.13 * k)
        d.line([(lx, ly), (lx, ly + h * th * 0.07)], fill=core.shade(bark, 0.7), width=max(1, round(w * 0.012)))
    cx, cy, cw, ch = desc.get("crown", [0.0, 0.3, 1.0, 0.32])
    leaf = draw.col(desc, "leaf", "3f9b3a")
    puffs = ((0.5, 0.3, 0.3), (0.28, 0.45, 0.26), (0.72, 0.45, 0.26), (0.35, 0.7, 0.24), (0.65, 0.7, 0.24),
             (0.5, 0.55, 0.3), (0.15, 0.62, 0.16), (0.85, 0.62, 0.16))
    r_scale = min(w * cw, h * ch)
    for dark, (px, py, pr) in [(True, p) for p in puffs] + [(False, p) for p in puffs]:
        x, y = w * (cx + px * cw), h * (cy + py * ch)
        r = pr * r_scale * (1.0 if dark else 0.86)
        colour = core.shade(leaf, 0.75) if dark else leaf
        d.ellipse([x - r, y - r + (0 if dark else -r * 0.08), x + r, y + r], fill=colour)
    for px, py in ((0.42, 0.22), (0.25, 0.4), (0.62, 0.35)):
        x, y, r = w * (cx + px * cw), h * (cy + py * ch), r_scale * 0.08
        d.ellipse([x - r, y - r, x + r, y + r], fill=core.shade(leaf, 1.3))
    return out


@draw.recipe("xylophone")
def draw_xylophone(desc, w, h, t=0.0):
    """A xylophone as a child knows it: a row of coloured bars, each shorter than the one before,
    lying across a wooden frame of two rails with a screw holding each bar, and two mallets with
    round heads lying in front."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    colours = ("e53935", "fb8c00", "fdd835", "43a047", "1e88e5", "3949ab", "8e24aa")
    wood, wood_edge = (161, 110, 60, 255), (110, 70, 35, 255)
    lw = max(1, round(0.012 * w))
    n = len(colours)
    x0, pitch, bar_w = 0.08 * w, 0.105 * w, 0.085 * w
    tops = [(0.06 + 0.03 * i) * h for i in range(n)]
    bottoms = [(0.7 - 0.03 * i) * h for i in range(n)]
    # the two rails under the bars, a fifth of the way in from each end of every bar
    for f in (0.2, 0.8):
        y_left = tops[0] + f * (bottoms[0] - tops[0])
        y_right = tops[-1] + f * (bottoms[-1] - tops[-1])
        right = x0 + (n - 1) * pitch + bar_w + 0.03 * w
        d.polygon([(x0 - 0.04 * w, y_left - 0.03 * h), (right, y_right - 0.03 * h),
                   (right, y_right + 0.03 * h), (x0 - 0.04 * w, y_left + 0.03 * h)], fill=wood, outline=wood_edge)
    for i, c in enumerate(colours):
        x = x0 + i * pitch
        paint = core.hex_rgba(c)
        d.rounded_rectangle([x, tops[i], x + bar_w, bottoms[i]], radius=0.02 * w, fill=paint,
                            outline=core.shade(paint, 0.7), width=lw)
        d.rounded_rectangle([x + 0.015 * w, tops[i] + 0.02 * h, x + 0.035 * w, bottoms[i] - 0.02 * h],
                            radius=0.01 * w, fill=core.shade(paint, 1.25))
        for f in (0.2, 0.8):
            y = tops[i] + f * (bottoms[i] - tops[i])
            _dot(d, x + bar_w / 2, y, 0.014 * w, (235, 235, 235, 255))
    # two mallets lying in front of the frame, their heads up and to the right
    stick = (205, 160, 100, 255)
    for (hx, hy), (sx, sy), head in (((0.86 * w, 0.7 * h), (0.3 * w, 0.95 * h), (229, 57, 53, 255)),
                                     ((0.9 * w, 0.86 * h), (0.42 * w, 0.98 * h), (30, 136, 229, 255))):
        d.line([(sx, sy), (hx, hy)], fill=stick, width=round(0.04 * w))
        _dot(d, hx, hy, 0.06 * w, core.shade(head, 0.75))
        _dot(d, hx, hy, 0.048 * w, head)
        _dot(d, hx - 0.015 * w, hy - 0.015 * w, 0.015 * w, (255, 255, 255, 180))
    return draw.apply_opacity(out, desc)


def _dot(d, cx, cy, r, fill):
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill)


@draw.recipe("perfume")
def draw_perfume(desc, w, h, t=0.0):
    """A perfume bottle: a faceted glass bottle of pale pink scent (a bright front facet between darker
    side facets), a gold collar and nozzle, and the round atomiser bulb on its tube with a little
    cloud of scent puffing from the nozzle."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    glass = draw.col(desc, "color", "f48fb1")
    edge = core.shade(glass, 0.6)
    gold, gold_edge = (240, 190, 60, 255), (170, 120, 20, 255)
    lw = max(1, round(0.015 * w))
    # the bottle: an eight-sided body with a front facet and two side facets
    body = [(0.22 * w, 0.42 * h), (0.6 * w, 0.42 * h), (0.7 * w, 0.54 * h), (0.7 * w, 0.84 * h),
            (0.6 * w, 0.96 * h), (0.22 * w, 0.96 * h), (0.12 * w, 0.84 * h), (0.12 * w, 0.54 * h)]
    d.polygon(body, fill=core.shade(glass, 0.85), outline=edge, width=lw)
    front = [(0.26 * w, 0.5 * h), (0.56 * w, 0.5 * h), (0.6 * w, 0.56 * h), (0.6 * w, 0.82 * h),
             (0.56 * w, 0.88 * h), (0.26 * w, 0.88 * h), (0.22 * w, 0.82 * h), (0.22 * w, 0.56 * h)]
    d.polygon(front, fill=glass, outline=core.shade(glass, 0.75))
    for a, b in ((body[0], front[0]), (body[1], front[1]), (body[4], front[4]), (body[5], front[5]),
                 (body[2], front[2]), (body[3], front[3]), (body[6], front[6]), (body[7], front[7])):
        d.line([a, b], fill=core.shade(glass, 0.75), width=lw)
    d.polygon([(0.28 * w, 0.54 * h), (0.34 * w, 0.54 * h), (0.3 * w, 0.8 * h), (0.26 * w, 0.78 * h)],
              fill=(255, 255, 255, 150))
    # collar and nozzle
    d.rounded_rectangle([0.3 * w, 0.32 * h, 0.52 * w, 0.43 * h], radius=0.02 * w, fill=gold, outline=gold_edge, width=lw)
    d.rounded_rectangle([0.35 * w, 0.22 * h, 0.47 * w, 0.32 * h], radius=0.02 * w, fill=gold, outline=gold_edge, width=lw)
    # tube and the round bulb
    bulb = (0.82 * w, 0.36 * h)
    d.line([(0.47 * w, 0.27 * h), (0.62 * w, 0.25 * h), (0.74 * w, 0.3 * h)], fill=gold_edge, width=round(0.025 * w),
           joint="curve")
    _dot(d, bulb[0], bulb[1], 0.12 * w, (200, 40, 90, 255))
    _dot(d, bulb[0], bulb[1], 0.105 * w, (236, 64, 122, 255))
    _dot(d, bulb[0] - 0.035 * w, bulb[1] - 0.04 * w, 0.03 * w, (255, 255, 255, 170))
    # the scent puffing out of the nozzle
    for (x, y, r) in ((0.27 * w, 0.24 * h, 0.03 * w), (0.18 * w, 0.19 * h, 0.04 * w), (0.08 * w, 0.14 * h, 0.05 * w),
                      (0.17 * w, 0.1 * h, 0.025 * w), (0.2 * w, 0.29 * h, 0.025 * w)):
        _dot(d, x, y, r, (206, 147, 216, 200))
    return draw.apply_opacity(out, desc)


@draw.recipe("rainbow")
def draw_rainbow(desc, w, h, t=0.0):
    """A whole rainbow: a half circle of six bands from red outside to violet inside, each end resting
    on a white cloud, all of it inside the picture."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    colours = ((229, 57, 53), (251, 140, 0), (253, 216, 53), (67, 160, 71), (30, 136, 229), (142, 36, 170))
    r_out = 0.44 * w
    cx, cy = 0.5 * w, 0.5 * h + 0.5 * r_out * 0.9
    band = 0.045 * w
    for i, c in enumerate(colours):
        r = r_out - i * band
        d.pieslice([cx - r, cy - r, cx + r, cy + r], 180, 360, fill=c + (255,))
    r = r_out - len(colours) * band
    d.pieslice([cx - r, cy - r, cx + r, cy + r], 180, 360, fill=(0, 0, 0, 0))
    s = 0.16 * w
    for side in (-1, 1):
        ex = cx + side * (r_out - 3 * band)
        cloud_fill = (255, 255, 255, 255)
        draw.cloud(d, ex, cy + 0.1 * s, s, (200, 215, 230, 255))
        draw.cloud(d, ex, cy, s * 0.95, cloud_fill)
    return draw.apply_opacity(out, desc)

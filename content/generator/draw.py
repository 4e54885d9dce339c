"""Picture recipes: procedural chrome, glyphs, shapes, scenes and emoji objects.

Every recipe draws one RGBA master picture of a given pixel size from a manifest entry
("draw" names the recipe). Masters are drawn at the largest screen class (times a
supersampling factor) and scaled down per class, which gives the anti-aliasing.
Frame families pass the phase t in [0, 1) so a recipe or a transform can move.
"""

import math
import functools

import numpy as np

from PIL import Image, ImageDraw, ImageFilter, ImageFont, ImageChops

from . import core

RECIPES = {}


def recipe(name):
    def register(fn):
        RECIPES[name] = fn
        return fn
    return register


def new(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def col(desc, key, default):
    return core.hex_rgba(desc.get(key, default))


@functools.lru_cache(maxsize=64)
def font(path, size):
    return ImageFont.truetype(path, max(1, int(size)))


# ---------------------------------------------------------------- emoji

@functools.lru_cache(maxsize=512)
def emoji_master(text):
    """The emoji drawn at the font's bitmap strike (109), cropped to its ink, with straight alpha."""
    f = ImageFont.truetype(core.EMOJI_FONT, 109)
    width = 140 * max(1, len(text))
    im = Image.new("RGBA", (width, 170), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((8, 8), text, font=f, embedded_color=True)
    box = im.getbbox()
    if box is None:
        raise ValueError("emoji %r draws nothing" % text)
    # The font's colour bitmap lands on the clear canvas with its colours already multiplied by its
    # alpha; read straight, every soft edge would be darkened into a grey rim. Divide it back out.
    im = Image.frombytes("RGBa", im.size, im.tobytes()).convert("RGBA")
    return im.crop(box)


def fit_into(img, w, h, fit=1.0):
    """Scales img to fit w x h (times fit), keeping its aspect; returns the scaled picture."""
    iw, ih = img.size
    s = min(w * fit / iw, h * fit / ih)
    nw, nh = max(1, round(iw * s)), max(1, round(ih * s))
    return img.resize((nw, nh), Image.LANCZOS)


def paste_center(canvas, img, cx, cy):
    canvas.alpha_composite(img, (int(round(cx - img.width / 2)), int(round(cy - img.height / 2))))


def silhouette(img, rgba):
    solid = Image.new("RGBA", img.size, rgba[:3] + (255,))
    alpha = img.getchannel("A").point(lambda a: a * rgba[3] // 255)
    solid.putalpha(alpha)
    return solid


@recipe("emoji")
def draw_emoji(desc, w, h, t=0.0):
    canvas = new(w, h)
    if "bg" in desc:
        canvas = draw(desc["bg"], w, h, t)
    pic = emoji_master(desc["emoji"])
    if desc.get("clear"):
        pic = clear_parts(pic, desc["clear"])
    if desc.get("flip"):
        pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
    if desc.get("hue"):
        pic = turn_hue(pic, desc["hue"])
    pic = fit_into(pic, w, h, desc.get("fit", 0.92))
    if "silhouette" in desc:
        pic = silhouette(pic, core.hex_rgba(desc["silhouette"]))
    if "tint" in desc:
        pic = tint(pic, core.hex_rgba(desc["tint"]), desc.get("tint_amount", 0.5))
    if desc.get("shadow"):
        sh = silhouette(pic, (0, 0, 0, 70)).filter(ImageFilter.GaussianBlur(max(1, w // 60)))
        paste_center(canvas, sh, w / 2 + w * 0.02, h / 2 + h * 0.03)
    dx, dy = desc.get("offset", [0, 0])
    # "rest": the emoji stands on the canvas's bottom edge (a thing lying on a belt or a shelf).
    cy = h - pic.height / 2 if desc.get("rest") else h / 2 + dy * h
    paste_center(canvas, pic, w / 2 + dx * w, cy)
    return canvas


def clear_parts(img, parts):
    """The picture with parts of it left out: each part is a "box" [x, y, w, h] (fractions of the
    picture, before any flip) and the colour "near" that its pixels have (within "within" of it, in
    RGB distance); such pixels in the box turn clear, or take the colour "fill" (what lay behind the
    part: a calf drawn from a cow without her udder). Parts apply in their order."""
    import numpy as np
    px = np.array(img.convert("RGBA")).astype(int)
    h, w = px.shape[:2]
    for part in parts:
        bx, by, bw_, bh_ = part["box"]
        x0, y0, x1, y1 = int(bx * w), int(by * h), int(math.ceil((bx + bw_) * w)), int(math.ceil((by + bh_) * h))
        near = np.array(core.hex_rgba(part["near"])[:3])
        box = px[y0:y1, x0:x1]
        hit = np.sqrt(((box[..., :3] - near) ** 2).sum(axis=2)) <= part.get("within", 60)
        if "fill" in part:
            box[hit, :3] = np.array(core.hex_rgba(part["fill"])[:3])
            box[hit, 3] = 255
        else:
            box[hit, 3] = 0
    return Image.fromarray(px.astype("uint8"), "RGBA")


def turn_hue(img, degrees):
    """The picture with every colour turned round the colour wheel by `degrees`, its shading kept
    (a blue fish drawn orange)."""
    h, sat, v = img.convert("RGB").convert("HSV").split()
    shift = int(round(degrees * 256 / 360.0))
    turned = Image.merge("HSV", (h.point(lambda x: (x + shift) % 256), sat, v)).convert("RGBA")
    turned.putalpha(img.getchannel("A"))
    return turned


def tint(img, rgba, amount):
    solid = Image.new("RGBA", img.size, rgba[:3] + (255,))
    mixed = Image.blend(img, solid, amount)
    mixed.putalpha(img.getchannel("A"))
    return mixed


# ---------------------------------------------------------------- basic shapes

def _fill_with_gradient(mask, top, bottom):
    """A picture of mask's size filled with a vertical gradient, alpha from mask."""
    w, h = mask.size
    grad = Image.new("RGBA", (1, h))
    for y in range(h):
        f = y / max(1, h - 1)
        grad.putpixel((0, y), tuple(int(top[i] + (bottom[i] - top[i]) * f) for i in range(4)))
    grad = grad.resize((w, h))
    out = new(w, h)
    out.paste(grad, (0, 0), mask)
    return out


def shape_mask(kind, w, h, inset=0, radius=0.2):
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    x0, y0, x1, y1 = inset, inset, w - 1 - inset, h - 1 - inset
    if x1 <= x0 or y1 <= y0:
        return m
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = (x1 - x0) / 2, (y1 - y0) / 2
    if kind in ("rectangle", "oval") and abs(w - h) < 2:
        y0, y1 = y0 + (y1 - y0) * 0.2, y1 - (y1 - y0) * 0.2  # a wide shape in a square picture
        ry = (y1 - y0) / 2
    if kind in ("rect", "square", "rectangle"):
        d.rectangle([x0, y0, x1, y1], fill=255)
    elif kind == "rounded":
        r = radius * min(w, h)
        d.rounded_rectangle([x0, y0, x1, y1], radius=max(0, r - inset), fill=255)
    elif kind in ("circle", "ellipse", "oval"):
        d.ellipse([x0, y0, x1, y1], fill=255)
    elif kind == "triangle":
        d.polygon([(cx, y0), (x1, y1), (x0, y1)], fill=255)
    elif kind in ("wedge_left", "wedge_right"):
        # a right-angled triangle standing on its base, its upright side on the right (wedge_left:
        # it slopes down to the left, a rocket's left fin) or on the left (wedge_right)
        upright = x1 if kind == "wedge_left" else x0
        d.polygon([(upright, y0), (x1, y1), (x0, y1)], fill=255)
    elif kind == "diamond":
        d.polygon([(cx, y0), (x1, cy), (cx, y1), (x0, cy)], fill=255)
    elif kind in ("pentagon", "hexagon", "octagon"):
        n = {"pentagon": 5, "hexagon": 6, "octagon": 8}[kind]
        off = -math.pi / 2 if n % 2 else 0
        d.polygon([(cx + rx * math.cos(off + 2 * math.pi * i / n), cy + ry * math.sin(off + 2 * math.pi * i / n))
                   for i in range(n)], fill=255)
    elif kind == "star":
        d.polygon(star_points(cx, cy, rx, ry, 5, 0.45, 0), fill=255)
    elif kind == "heart":
        pts = []
        for i in range(200):
            a = 2 * math.pi * i / 200
            x = 16 * math.sin(a) ** 3
            y = -(13 * math.cos(a) - 5 * math.cos(2 * a) - 2 * math.cos(3 * a) - math.cos(4 * a))
            pts.append((cx + x / 17 * rx, cy + (y - 2.5) / 14.8 * ry))
        d.polygon(pts, fill=255)
    elif kind == "crescent":
        d.ellipse([x0, y0, x1, y1], fill=255)
        d.ellipse([x0 + rx * 0.6, y0 - ry * 0.1, x1 + rx * 0.6, y1 - ry * 0.1], fill=0)
    elif kind == "semicircle":
        d.pieslice([x0, y0, x1, y1 + (y1 - y0)], 180, 360, fill=255)
    elif kind == "cross":
        tw = (x1 - x0) * 0.34
        d.rectangle([cx - tw / 2, y0, cx + tw / 2, y1], fill=255)
        d.rectangle([x0, cy - tw / 2, x1, cy + tw / 2], fill=255)
    elif kind == "arrow":
        d.polygon([(x0, cy - ry * 0.3), (cx, cy - ry * 0.3), (cx, y0), (x1, cy), (cx, y1),
                   (cx, cy + ry * 0.3), (x0, cy + ry * 0.3)], fill=255)
    else:
        raise ValueError("unknown shape %r" % kind)
    return m


def star_points(cx, cy, rx, ry, n, inner, rot):
    pts = []
    for i in range(2 * n):
        r = 1.0 if i % 2 == 0 else inner
        a = -math.pi / 2 + rot + math.pi * i / n
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


@recipe("shape")
def draw_shape(desc, w, h, t=0.0):
    """A filled shape with a darker rim and a soft top highlight."""
    kind = desc.get("shape", "rounded")
    fill = col(desc, "color", "blue")
    top = core.shade(fill, 1.25) if desc.get("gradient", True) else fill
    bottom = core.shade(fill, 0.92) if desc.get("gradient", True) else fill
    bw = int(min(w, h) * desc.get("border_width", 0.05))
    radius = desc.get("radius", 0.22)
    out = new(w, h)
    if bw > 0 and desc.get("border", "auto") != "none":
        border = core.shade(fill, 0.65) if desc.get("border", "auto") == "auto" else core.hex_rgba(desc["border"])
        out.paste(Image.new("RGBA", (w, h), border), (0, 0), shape_mask(kind, w, h, 0, radius))
    inner = shape_mask(kind, w, h, bw, radius)
    out.alpha_composite(_fill_with_gradient(inner, top, bottom))
    if desc.get("gloss", True):
        gl = Image.new("L", (w, h), 0)
        ImageDraw.Draw(gl).ellipse([w * 0.18, h * 0.08, w * 0.82, h * 0.42], fill=70)
        gl = ImageChops.multiply(gl, inner)
        out.alpha_composite(Image.merge("RGBA", (Image.new("L", (w, h), 255),) * 3 + (gl,)))
    return apply_opacity(out, desc)


@recipe("cycle_ring")
def draw_cycle_ring(desc, w, h, t=0.0):
    """A ring (a "shape" circle with its rim) with arrowheads on the rim, so a child reads which way
    round it goes. "arrows": the angles (degrees, clockwise from the top of the picture) where the
    heads sit; "turn": "clockwise" (the default) or "anticlockwise", the way they point. A head lies
    on the inner side of the rim, in the rim's colour, and does not leave the picture."""
    s = dict(desc)
    s["shape"] = "circle"
    out = draw_shape(s, w, h, t)
    rim = core.hex_rgba(desc.get("border", "8d6e63"))
    way = -1.0 if desc.get("turn", "clockwise") == "anticlockwise" else 1.0
    cx, cy = (w - 1) / 2, (h - 1) / 2
    rx, ry = (w - 1) / 2, (h - 1) / 2
    size = min(w, h) / 2
    length, depth = desc.get("arrow_length", 0.3) * size, desc.get("arrow_depth", 0.2) * size
    d = ImageDraw.Draw(out)
    for angle in desc.get("arrows", []):
        a = math.radians(angle)
        on = (cx + rx * math.sin(a), cy - ry * math.cos(a))
        tangent = (way * rx * math.cos(a), way * ry * math.sin(a))
        n = math.hypot(*tangent)
        tx, ty = tangent[0] / n, tangent[1] / n
        ix, iy = cx - on[0], cy - on[1]  # inwards
        m = math.hypot(ix, iy)
        ix, iy = ix / m, iy / m
        back = (on[0] - tx * length / 2, on[1] - ty * length / 2)
        tip = (on[0] + tx * length / 2 + ix * depth / 2, on[1] + ty * length / 2 + iy * depth / 2)
        d.polygon([back, (back[0] + ix * depth, back[1] + iy * depth), tip], fill=rim)
    # the heads' outer corners stay inside the ring's outline
    out.putalpha(ImageChops.multiply(out.getchannel("A"), shape_mask("circle", w, h, 0)))
    return out


@recipe("ferris")
def draw_ferris(desc, w, h, t=0.0):
    """A Ferris wheel in two pictures, so that the wheel can turn while its stand stays put.
    "part": "wheel": the rim, spokes, hub and coloured cabins, all inside the circle of the
    picture (it turns about the picture's centre); "stand": the A-frame whose top, at the middle
    of the picture's top edge, holds the hub, with a base bar at its foot."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    frame = core.hex_rgba(desc.get("frame", "9aa4b8"))
    if desc.get("part", "wheel") == "wheel":
        cx, cy, u = w / 2, h / 2, min(w, h)
        cabin = u * 0.09
        r = u / 2 - cabin * 1.2
        lw = max(2, int(u * 0.025))
        for k in range(12):
            a = 2 * math.pi * k / 12
            d.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], fill=frame, width=max(1, lw // 2))
        for rr in (r, r * 0.62):
            d.ellipse([cx - rr, cy - rr, cx + rr, cy + rr], outline=frame, width=lw)
        colours = desc.get("cabins", ["ef476f", "ffd23f", "3bb273", "118ab2", "9b5de5", "f78c6b"])
        for k in range(12):
            a = 2 * math.pi * k / 12
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            d.rounded_rectangle([x - cabin, y - cabin * 0.8, x + cabin, y + cabin * 0.8], radius=cabin * 0.35,
                                fill=core.hex_rgba(colours[k % len(colours)]))
        hub = u * 0.06
        d.ellipse([cx - hub, cy - hub, cx + hub, cy + hub], fill=core.shade(frame, 0.75))
    else:
        leg = core.hex_rgba(desc.get("color", "7e57c2"))
        lw = max(3, int(w * 0.06))
        top, foot = (w / 2, lw), h - lw * 1.6
        for x in (w * 0.14, w * 0.86):
            d.line([top, (x, foot)], fill=leg, width=lw)
        d.ellipse([w / 2 - lw, 0, w / 2 + lw, 2 * lw], fill=core.shade(leg, 0.8))  # the axle the hub turns on
        d.line([(w * 0.32, h * 0.55), (w * 0.68, h * 0.55)], fill=leg, width=max(2, lw // 2))
        d.rounded_rectangle([0, foot - lw * 0.2, w - 1, h - 1], radius=lw * 0.4, fill=core.shade(leg, 0.8))
    return out


@recipe("soft_dot")
def draw_soft_dot(desc, w, h, t=0.0):
    """A round dot of one colour, opaque in its middle ("core", a share of the radius) and fading to
    clear at its rim: stamped close together it paints a line with soft edges."""
    import numpy as np
    y, x = np.mgrid[0:h, 0:w]
    r = np.hypot((x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2))
    core_share = desc.get("core", 0.55)
    fade = np.clip((1.0 - r) / max(1e-6, 1.0 - core_share), 0.0, 1.0)
    alpha = (255 * fade * fade * (3 - 2 * fade)).astype("uint8")
    out = Image.new("RGBA", (w, h), col(desc, "color", "white"))
    out.putalpha(Image.fromarray(alpha))
    return out


def apply_opacity(img, desc):
    if "opacity" in desc:
        a = img.getchannel("A").point(lambda v: v * desc["opacity"] // 255)
        img.putalpha(a)
    return img


@recipe("rect")
def draw_rect(desc, w, h, t=0.0):
    s = dict(desc)
    s.setdefault("shape", "rounded")
    return draw_shape(s, w, h, t)


@recipe("outline")
def draw_outline(desc, w, h, t=0.0):
    """Only the rim of a shape (used for outlines laid over a tinted fill). With "edge" (a colour) the
    rim has a thin edge of that colour on both sides ("edge_width", a share of the smaller side), so
    a rim tinted like what lies under it still shows its line."""
    kind = desc.get("shape", "rounded")
    radius = desc.get("radius", 0.22)
    bw = int(min(w, h) * desc.get("border_width", 0.06))
    e = int(min(w, h) * desc.get("edge_width", 0.03)) if desc.get("edge") else 0
    out = new(w, h)
    if e:
        edge = ImageChops.subtract(shape_mask(kind, w, h, 0, radius), shape_mask(kind, w, h, bw + 2 * e, radius))
        out.paste(Image.new("RGBA", (w, h), col(desc, "edge", "ink")), (0, 0), edge)
    rim = ImageChops.subtract(shape_mask(kind, w, h, e, radius), shape_mask(kind, w, h, bw + e, radius))
    out.paste(Image.new("RGBA", (w, h), col(desc, "color", "ink")), (0, 0), rim)
    return out


# ---------------------------------------------------------------- chrome

@recipe("balloon")
def draw_balloon(desc, w, h, t=0.0):
    fill = col(desc, "color", "white")
    out = new(w, h)
    body_h = h * 0.80
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.ellipse([w * 0.06, h * 0.01, w * 0.94, body_h], fill=255)
    d.polygon([(w * 0.42, body_h - h * 0.03), (w * 0.58, body_h - h * 0.03), (w * 0.5, body_h + h * 0.05)], fill=255)
    if desc.get("outline_only"):
        inner = Image.new("L", (w, h), 0)
        di = ImageDraw.Draw(inner)
        bw = w * 0.05
        di.ellipse([w * 0.06 + bw, h * 0.01 + bw, w * 0.94 - bw, body_h - bw], fill=255)
        m = ImageChops.subtract(m, inner)
        out.paste(Image.new("RGBA", (w, h), col(desc, "outline", "ink")), (0, 0), m)
        return out
    out.alpha_composite(_fill_with_gradient(m, core.shade(fill, 1.1), core.shade(fill, 0.85)))
    d2 = ImageDraw.Draw(out)
    d2.ellipse([w * 0.22, h * 0.10, w * 0.40, h * 0.30], fill=(255, 255, 255, 150))
    # string
    pts = [(w * 0.5 + math.sin(i / 6.0 + t * 6.28) * w * 0.05, body_h + h * 0.05 + i * (h * 0.15) / 12) for i in range(13)]
    d2.line(pts, fill=col(desc, "string", "888899"), width=max(1, int(w * 0.02)))
    return out


@recipe("bubble")
def draw_bubble(desc, w, h, t=0.0):
    c = col(desc, "color", "sky")
    out = new(w, h)
    m = shape_mask(desc.get("shape", "circle"), w, h, 0)
    body = Image.new("RGBA", (w, h), c[:3] + (int(desc.get("alpha", 70)),))
    out.paste(body, (0, 0), m)
    rim = ImageChops.subtract(m, shape_mask(desc.get("shape", "circle"), w, h, max(2, int(min(w, h) * 0.04))))
    out.paste(Image.new("RGBA", (w, h), core.shade(c, 1.4)[:3] + (230,)), (0, 0), rim)
    d = ImageDraw.Draw(out)
    d.ellipse([w * 0.2, h * 0.14, w * 0.42, h * 0.3], fill=(255, 255, 255, 200))
    d.ellipse([w * 0.46, h * 0.12, w * 0.53, h * 0.19], fill=(255, 255, 255, 170))
    return out


@recipe("star")
def draw_star(desc, w, h, t=0.0):
    fill = col(desc, "color", "gold")
    out = new(w, h)
    rot = math.radians(desc.get("rotate", 0)) + t * 2 * math.pi * desc.get("turns", 0)
    grow = 1.0 + desc.get("pulse", 0) * math.sin(t * 2 * math.pi)
    rx, ry = w / 2 * 0.94 * grow, h / 2 * 0.94 * grow
    if desc.get("glow"):
        g = Image.new("L", (w, h), 0)
        ImageDraw.Draw(g).ellipse([w * 0.1, h * 0.1, w * 0.9, h * 0.9], fill=int(120 + 100 * math.sin(t * math.pi)))
        g = g.filter(ImageFilter.GaussianBlur(w / 10))
        out.paste(Image.new("RGBA", (w, h), core.shade(fill, 1.3)), (0, 0), g)
        rx, ry = rx * 0.8, ry * 0.8
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(star_points(w / 2, h / 2, rx, ry, desc.get("points", 5), desc.get("inner", 0.48), rot), fill=255)
    out.paste(Image.new("RGBA", (w, h), col(desc, "outline", "auto") if desc.get("outline", "auto") != "auto"
                        else core.shade(fill, 0.7)), (0, 0), m)
    m2 = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m2).polygon(star_points(w / 2, h / 2, rx * 0.86, ry * 0.86, desc.get("points", 5), desc.get("inner", 0.48), rot), fill=255)
    out.alpha_composite(_fill_with_gradient(m2, core.shade(fill, 1.25), fill))
    if desc.get("sparkle"):
        d = ImageDraw.Draw(out)
        for k in range(3):
            a = rot + k * 2.1 + t * 4
            sx, sy = w / 2 + math.cos(a) * w * 0.42, h / 2 + math.sin(a) * h * 0.42
            r = w * 0.04 * (1 + math.sin(t * 6.28 + k))
            d.ellipse([sx - r, sy - r, sx + r, sy + r], fill=(255, 255, 255, 230))
    return apply_opacity(out, desc)


@recipe("sparkle")
def draw_sparkle(desc, w, h, t=0.0):
    c = col(desc, "color", "fff7c2")
    g = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(g)
    d.polygon(star_points(w / 2, h / 2, w / 2, h / 2, 4, 0.18, 0), fill=255)
    d.ellipse([w * 0.35, h * 0.35, w * 0.65, h * 0.65], fill=255)
    g = g.filter(ImageFilter.GaussianBlur(max(1, w / 40)))
    out = new(w, h)
    out.paste(Image.new("RGBA", (w, h), c), (0, 0), g)
    return out


@recipe("banner")
def draw_banner(desc, w, h, t=0.0):
    fill = col(desc, "color", "red")
    out = new(w, h)
    d = ImageDraw.Draw(out)
    dark = core.shade(fill, 0.65)
    tail = w * 0.14
    d.polygon([(0, h * 0.3), (tail * 1.3, h * 0.3), (tail * 1.3, h * 0.95), (0, h * 0.95), (tail * 0.45, h * 0.62)], fill=dark)
    d.polygon([(w, h * 0.3), (w - tail * 1.3, h * 0.3), (w - tail * 1.3, h * 0.95), (w, h * 0.95), (w - tail * 0.45, h * 0.62)], fill=dark)
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle([tail * 0.8, h * 0.05, w - tail * 0.8, h * 0.8], radius=h * 0.12, fill=255)
    out.alpha_composite(_fill_with_gradient(m, core.shade(fill, 1.2), fill))
    if desc.get("text"):
        draw_text_into(out, desc["text"], (tail, h * 0.05, w - tail, h * 0.8), col(desc, "text_color", "white"),
                       col(desc, "text_outline", "ink"))
    return out


def draw_text_into(img, text, box, fill, outline=None, fit=0.8, font_path=core.FONT_BOLD, features=None, grow=None,
                   outline_width=0.08):
    """`outline_width` is the outline's width as a share of the font size. With `grow`, the text is scaled to fill the box (at most `grow` times its size, and down to fit
    its height as well as its width), its outline as wide as at its own size: a face whose small
    letters are small (a school cursive) shows them as large as the other faces do."""
    x0, y0, x1, y1 = box
    bw, bh = x1 - x0, y1 - y0
    size = bh * fit
    f = font(font_path, size)
    l, t_, r, b = f.getbbox(text, features=features)
    scale = min(1.0, bw * 0.92 / max(1, r - l))
    if grow:
        # room for the outline, with or without it: the glyph's fill alone (its strokes) lies where
        # it lies in the outlined picture
        edge = 2 * int(size * 0.08)
        scale = min(grow, (bw * 0.92 - edge) / max(1, r - l), (bh - edge) / max(1, b - t_))
    if scale != 1.0:
        f = font(font_path, size * scale)
        l, t_, r, b = f.getbbox(text, features=features)
    tw, th = r - l, b - t_
    stroke = max(1, int((size if grow else f.size) * outline_width)) if outline else 0
    d = ImageDraw.Draw(img)
    d.text((x0 + (bw - tw) / 2 - l, y0 + (bh - th) / 2 - t_), text, font=f, fill=fill,
           stroke_width=stroke, stroke_fill=outline, features=features)


def draw_text_on_line(img, text, baseline, size, max_width, fill, outline=None, font_path=core.FONT_BOLD):
    """Letters written on a line, as in a word: the text's baseline at `baseline` pixels from the top
    and one font size for every letter of a set, so that small letters' tops, bowls and feet stand
    level beside each other; centred across, a letter wider than `max_width` narrowed to it."""
    w, h = img.size
    f = font(font_path, size)
    features = TAILED_L if font_path in (core.FONT_BOLD, core.FONT_REGULAR) and "l" in text else None
    stroke = max(1, int(f.size * 0.08)) if outline else 0
    wide = Image.new("RGBA", (w * 3, h), (0, 0, 0, 0))
    ImageDraw.Draw(wide).text((w, baseline), text, font=f, fill=fill, anchor="ls",
                              stroke_width=stroke, stroke_fill=outline, features=features)
    box = wide.getbbox()
    if box is None:
        return
    ink = wide.crop((box[0], 0, box[2], h))
    if ink.width > max_width:
        ink = ink.resize((max(1, int(max_width)), h), Image.LANCZOS)
    img.alpha_composite(ink, (int(round((w - ink.width) / 2)), 0))


# Andika's lower-case l with a tail (its character variant cv39): the plain l is a bare bar that a
# child reads as a capital I.
TAILED_L = ["cv39"]


@recipe("glyph")
def draw_glyph(desc, w, h, t=0.0):
    out = draw(desc["bg"], w, h, t) if "bg" in desc else new(w, h)
    path = {"bold": core.FONT_BOLD, "cursive": core.FONT_CURSIVE,
            "devanagari": core.FONT_DEVANAGARI}.get(desc.get("font", "bold"), core.FONT_REGULAR)
    text = desc["text"]
    f = font(path, 10)
    if any(f.getmask(ch).getbbox() is None for ch in text if not ch.isspace()):
        path = core.FONT_FALLBACK_BOLD
    pad = desc.get("pad", 0.08)
    if "baseline" in desc:
        draw_text_on_line(out, text, desc["baseline"] * h, desc["em"] * h, w * (1 - 2 * pad),
                          col(desc, "color", "white"), core.hex_rgba(desc["outline"]) if desc.get("outline") else None,
                          font_path=path)
        return out
    draw_text_into(out, text, (w * pad, h * pad, w * (1 - pad), h * (1 - pad)),
                   col(desc, "color", "white"), core.hex_rgba(desc["outline"]) if desc.get("outline") else None,
                   fit=desc.get("fit", 0.9), font_path=path,
                   features=TAILED_L if path in (core.FONT_BOLD, core.FONT_REGULAR) and "l" in text else None,
                   grow=desc.get("grow"), outline_width=desc.get("outline_width", 0.08))
    return out


@recipe("icon")
def draw_icon(desc, w, h, t=0.0):
    """Simple pictograms drawn with strokes: play, next, back, home, lock, plus, minus, equal, question."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    c = col(desc, "color", "white")
    k = desc["icon"]
    u = min(w, h)
    lw = max(2, int(u * 0.12))
    if k in ("play", "next"):
        d.polygon([(w * 0.3, h * 0.2), (w * 0.8, h * 0.5), (w * 0.3, h * 0.8)], fill=c)
    elif k == "back":
        d.polygon([(w * 0.7, h * 0.2), (w * 0.2, h * 0.5), (w * 0.7, h * 0.8)], fill=c)
    elif k == "home":
        d.polygon([(w * 0.5, h * 0.15), (w * 0.88, h * 0.5), (w * 0.12, h * 0.5)], fill=c)
        d.rectangle([w * 0.24, h * 0.48, w * 0.76, h * 0.85], fill=c)
        d.rectangle([w * 0.43, h * 0.6, w * 0.57, h * 0.85], fill=(0, 0, 0, 0))
    elif k == "plus":
        d.rectangle([w * 0.2, h * 0.5 - lw / 2, w * 0.8, h * 0.5 + lw / 2], fill=c)
        d.rectangle([w * 0.5 - lw / 2, h * 0.2, w * 0.5 + lw / 2, h * 0.8], fill=c)
    elif k == "minus":
        d.rectangle([w * 0.2, h * 0.5 - lw / 2, w * 0.8, h * 0.5 + lw / 2], fill=c)
    elif k == "equal":
        d.rectangle([w * 0.2, h * 0.36 - lw / 2, w * 0.8, h * 0.36 + lw / 2], fill=c)
        d.rectangle([w * 0.2, h * 0.64 - lw / 2, w * 0.8, h * 0.64 + lw / 2], fill=c)
    elif k in ("greater", "less"):
        pts = [(w * 0.25, h * 0.2), (w * 0.75, h * 0.5), (w * 0.25, h * 0.8)]
        if k == "less":
            pts = [(w - x, y) for x, y in pts]
        d.line(pts, fill=c, width=lw, joint="curve")
    elif k == "lock":
        d.arc([w * 0.3, h * 0.12, w * 0.7, h * 0.6], 180, 360, fill=c, width=lw)
        d.line([(w * 0.3, h * 0.36), (w * 0.3, h * 0.45)], fill=c, width=lw)
        d.line([(w * 0.7, h * 0.36), (w * 0.7, h * 0.45)], fill=c, width=lw)
        d.rounded_rectangle([w * 0.2, h * 0.42, w * 0.8, h * 0.88], radius=u * 0.08, fill=c)
    elif k == "question":
        draw_text_into(out, "?", (0, 0, w, h), c, None, fit=0.9)
    elif k == "cross":
        d.line([(w * 0.25, h * 0.25), (w * 0.75, h * 0.75)], fill=c, width=lw)
        d.line([(w * 0.75, h * 0.25), (w * 0.25, h * 0.75)], fill=c, width=lw)
    else:
        raise ValueError("unknown icon %r" % k)
    return out


@recipe("layers")
def draw_layers(desc, w, h, t=0.0):
    """Several recipes composed; each layer has "box": [x, y, w, h] as fractions of the canvas.
    A layer's "erase": [[x, y, w, h], ...] (fractions of the canvas) leaves those parts of it out, so
    a layer drawn over another can stand in for a part of it (a raised arm for a hanging one)."""
    out = new(w, h)
    for layer in desc["layers"]:
        bx, by, bw_, bh_ = layer.get("box", [0, 0, 1, 1])
        lw, lh = max(1, round(bw_ * w)), max(1, round(bh_ * h))
        pic = draw(layer, lw, lh, t)
        if float(layer.get("rotate", 0)):
            pic = pic.rotate(float(layer["rotate"]), resample=Image.BICUBIC, expand=False)
        if layer.get("erase"):
            placed = new(w, h)
            placed.alpha_composite(pic, (round(bx * w), round(by * h)))
            keep = Image.new("L", (w, h), 255)
            for ex, ey, ew, eh in layer["erase"]:
                ImageDraw.Draw(keep).rectangle([round(ex * w), round(ey * h), round((ex + ew) * w) - 1,
                                                round((ey + eh) * h) - 1], fill=0)
            placed.putalpha(ImageChops.multiply(placed.getchannel("A"), keep))
            out.alpha_composite(placed)
        else:
            out.alpha_composite(pic, (round(bx * w), round(by * h)))
    return out


@recipe("text")
def draw_text(desc, w, h, t=0.0):
    out = draw(desc["bg"], w, h, t) if "bg" in desc else new(w, h)
    draw_text_into(out, desc["text"], (0, 0, w, h), col(desc, "color", "white"),
                   core.hex_rgba(desc["outline"]) if desc.get("outline") else None, fit=desc.get("fit", 0.6))
    return out


# ---------------------------------------------------------------- scenes

@recipe("scene")
def draw_scene(desc, w, h, t=0.0):
    """Full-bleed backgrounds: sky gradient with optional sun, clouds, hills, sea, stars, ground."""
    sky = desc.get("sky", ["8fd8ff", "e6f7ff"])
    out = _fill_with_gradient(Image.new("L", (w, h), 255), core.hex_rgba(sky[0]), core.hex_rgba(sky[1]))
    d = ImageDraw.Draw(out)
    u = min(w, h)
    if desc.get("stars"):
        import random
        rnd = random.Random(7)
        for _ in range(60):
            x, y, r = rnd.random() * w, rnd.random() * h * 0.6, u * (0.002 + rnd.random() * 0.006)
            # Clear of the top edge: a page stretches a background's top row up over the strip above
            # its quiz area, and a star cut there would hang down the sky as a white stick.
            y = max(y, r + u * 0.01)
            d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 230, 220))
    if desc.get("sun"):
        # true: up at the right; or where, as parts of the picture ([x, y] from the top left).
        sx, sy = desc["sun"] if isinstance(desc["sun"], list) else (0.85, 0.18)
        r = u * 0.12
        d.ellipse([w * sx - r, h * sy - r, w * sx + r, h * sy + r], fill=core.hex_rgba("ffd23f"))
    if desc.get("moon"):
        r = u * 0.1
        d.ellipse([w * 0.82 - r, h * 0.18 - r, w * 0.82 + r, h * 0.18 + r], fill=core.hex_rgba("fff4c2"))
    for (cx, cy, s) in desc.get("clouds", []):
        cloud(d, cx * w, cy * h, s * u)
    for hill in desc.get("hills", []):
        cx, cy, rx, c = hill
        d.ellipse([(cx - rx) * w, cy * h, (cx + rx) * w, cy * h + rx * w * 0.9], fill=core.hex_rgba(c))
    if "sea" in desc:
        sy = h * desc.get("sea_level", 0.55)
        s = core.hex_rgba(desc["sea"])
        sea = _fill_with_gradient(Image.new("L", (w, int(h - sy) + 1), 255), core.shade(s, 1.15), core.shade(s, 0.7))
        out.alpha_composite(sea, (0, int(sy)))
        d = ImageDraw.Draw(out)
        for i in range(0, 12):
            x = w * i / 11
            d.arc([x - w * 0.05, sy - u * 0.03, x + w * 0.05, sy + u * 0.03], 0, 180, fill=core.shade(s, 1.4), width=max(1, int(u * 0.008)))
    # The ground after the sea: a sea floor (ground below the sea level) stays in sight.
    if "ground" in desc:
        gy = h * desc.get("ground_level", 0.78)
        g = core.hex_rgba(desc["ground"])
        d.rectangle([0, gy, w, h], fill=g)
        d.rectangle([0, gy, w, gy + u * 0.015], fill=core.shade(g, 0.85))
    if "road" in desc:
        ry = h * desc["road"]
        d.rectangle([0, ry, w, ry + h * 0.12], fill=core.hex_rgba("5b5b6b"))
        for i in range(12):
            x = w * i / 11
            d.rectangle([x, ry + h * 0.057, x + w * 0.04, ry + h * 0.068], fill=core.hex_rgba("ffffff"))
    return out


def cloud(d, cx, cy, s, fill=(255, 255, 255, 235)):
    for (dx, dy, r) in ((-0.5, 0.1, 0.35), (0, -0.1, 0.45), (0.5, 0.1, 0.35), (0.2, 0.15, 0.35), (-0.2, 0.15, 0.35)):
        d.ellipse([cx + dx * s - r * s, cy + dy * s - r * s, cx + dx * s + r * s, cy + dy * s + r * s], fill=fill)


@recipe("cloud")
def draw_cloud(desc, w, h, t=0.0):
    out = new(w, h)
    d = ImageDraw.Draw(out)
    # The puffs reach 0.85 of the scale to each side, 0.55 above the centre and 0.5 below it: the
    # whole cloud stays inside the picture.
    s = min(w / 1.72, h / 1.08)
    cloud(d, w / 2, h / 2 + 0.025 * s, s, core.hex_rgba(desc.get("color", "ffffff"), 240))
    return out


# ---------------------------------------------------------------- frames

# Moves that carry a picture about its canvas (up, sideways, turned): the ones that can take a part
# of it over the canvas's edge, where it would be cut.
CARRYING_MOVES = ("spin", "swing", "bounce", "jump", "walk", "shift")
_PHASES = 8  # the phases of a move looked at for the room it needs
# The moves that lift or slide a picture, with the share of its size they move it by default.
SLIDING_MOVES = {"bounce": 0.12, "jump": 0.12, "shift": 0.1}


def _cut_by_edges(img):
    """How many opaque pixels lie on the canvas's top, left and right edges (the foot may stand on
    the bottom one)."""
    a = np.asarray(img.getchannel("A"))
    return int((a[0] > 40).sum() + (a[:, 0] > 40).sum() + (a[:, -1] > 40).sum())


def transform(img, anim, t, frame_index):
    """Moves a master picture for frame t: spin, swing, bounce, pulse, blink, flap, walk, shift, fade.

    Periodic moves start at an extreme (cosine), so even a two-frame family (t = 0 and 0.5) shows
    two different poses. A move that would carry a part of the picture over the canvas's edge in
    some phase is made to fit, the same for every frame of the family, so the picture stays whole in
    every frame and the same size in all of them: a lift or a slide (bounce, jump, shift) goes less
    far; a turn (spin, swing, walk) draws the picture smaller, on its foot for the walk, about its
    middle for the others."""
    if not anim or anim["type"] not in CARRYING_MOVES:
        return _moved(img, anim, t)
    # The room is judged on a small copy, about the size the smaller classes draw it at (where a
    # part a pixel from the edge touches it): the same for every frame of the family, and cheap.
    scale = min(1.0, 96.0 / max(img.size))
    small = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
    edge = _cut_by_edges(small)

    def cuts(picture, move):
        # against the picture at rest and the family's first frame, whichever leaves the edges clearer
        first = min(edge, _cut_by_edges(_moved(picture, move, 0.0)))
        return any(_cut_by_edges(_moved(picture, move, k / _PHASES)) > first for k in range(1, _PHASES))

    if anim["type"] in SLIDING_MOVES:
        amount = anim.get("amount") or SLIDING_MOVES[anim["type"]]
        share = 1.0
        while share > 0.0 and cuts(small, dict(anim, amount=max(1e-6, amount * share))):
            share -= 0.1
        if share > 0.0 or not cuts(small, dict(anim, amount=1e-6)):
            if share < 1.0:
                share = max(0.0, share - 0.05)  # the small copy's edge is a pixel wide: a margin for the full size's
            return _moved(img, dict(anim, amount=max(1e-6, amount * share)), t)
        # still cut with no lift at all (its squash alone takes it over): drawn smaller, on its foot
    on_foot = anim["type"] in ("walk",) + tuple(SLIDING_MOVES)
    fit = 1.0
    while fit > 0.5 and cuts(_shrunk(small, fit, on_foot), anim):
        fit -= 0.04
    if fit < 1.0:
        fit -= 0.02
    return _moved(_shrunk(img, fit, on_foot), anim, t)


def _shrunk(img, fit, on_foot):
    """img drawn `fit` times its size, centred across its canvas: standing on its foot, or (a picture
    turned about its middle) in the middle."""
    if fit >= 1.0:
        return img
    w, h = img.size
    return place(img, fit, fit, 0, h * (1 - fit) / 2 if on_foot else 0)


def _moved(img, anim, t):
    if not anim:
        return img
    kind = anim["type"]
    w, h = img.size
    a = anim.get("amount", None)
    if kind == "spin":
        return img.rotate(-360.0 * t * anim.get("turns", 1), resample=Image.BICUBIC)
    if kind == "swing":
        return img.rotate((a or 12) * math.cos(2 * math.pi * t), resample=Image.BICUBIC)
    if kind in ("bounce", "jump"):
        hgt = (a or 0.12) * h
        y = -abs(math.sin(math.pi * t)) * hgt
        squash = 1.0 - 0.08 * max(0.0, math.cos(math.pi * t)) ** 8
        return place(img, 1.0 / squash * 0.97, squash * 0.97, 0, y)
    if kind == "pulse":
        s = 1.0 + (a or 0.1) * math.cos(2 * math.pi * t) - (a or 0.1)
        return place(img, s, s, 0, 0)
    if kind == "blink":
        # open, closing, closed, opening: a vertical squash with a brief dim, like a blink
        s = 1.0 - (a or 0.5) * max(0.0, math.sin(math.pi * t)) ** 2
        out = place(img, 1.0, s, 0, h * (1 - s) / 2)
        return out
    if kind == "flap":
        s = 1.0 - (a or 0.35) * abs(math.sin(math.pi * t))
        return place(img, s, 1.0, 0, 0)
    if kind == "walk":
        ang = (a or 6) * math.cos(2 * math.pi * t)
        y = -abs(math.sin(2 * math.pi * t)) * h * 0.05
        return place(img.rotate(ang, resample=Image.BICUBIC), 0.95, 0.95, 0, y)
    if kind == "shift":
        return place(img, 1.0, 1.0, (a or 0.1) * w * math.cos(2 * math.pi * t), 0)
    if kind == "fade":
        out = img.copy()
        f = 0.35 + 0.65 * (0.5 + 0.5 * math.cos(2 * math.pi * t))
        out.putalpha(img.getchannel("A").point(lambda v: int(v * f)))
        return out
    raise ValueError("unknown animation %r" % kind)


def place(img, sx, sy, dx, dy):
    """img scaled by (sx, sy) about its centre and moved by (dx, dy), on a canvas of its own size."""
    w, h = img.size
    nw, nh = max(1, round(w * sx)), max(1, round(h * sy))
    scaled = img.resize((nw, nh), Image.LANCZOS)
    x, y = round((w - nw) / 2 + dx), round((h - nh) / 2 + dy)
    tmp = new(w, h)
    # paste with clipping
    src_x0, src_y0 = max(0, -x), max(0, -y)
    dst_x0, dst_y0 = max(0, x), max(0, y)
    cw, ch = min(nw - src_x0, w - dst_x0), min(nh - src_y0, h - dst_y0)
    if cw > 0 and ch > 0:
        tmp.alpha_composite(scaled.crop((src_x0, src_y0, src_x0 + cw, src_y0 + ch)), (dst_x0, dst_y0))
    return tmp


def draw(desc, w, h, t=0.0):
    kind = desc.get("draw", "shape")
    if kind not in RECIPES:
        raise ValueError("unknown recipe %r" % kind)
    return RECIPES[kind](desc, w, h, t)


# ---------------------------------------------------------------- bugs, lights, boards

@recipe("bugpart")
def draw_bugpart(desc, w, h, t=0.0):
    """Parts of the tintable bugs: a white body, wings (translucent) and eyes, in frames."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    part = desc["part"]
    k = int(desc.get("k", 1))
    design = int(desc.get("design", 1))
    body_box = [w * 0.25, h * 0.3, w * 0.75, h * 0.92]
    if part == "body":
        m = Image.new("L", (w, h), 0)
        md = ImageDraw.Draw(m)
        md.ellipse(body_box, fill=255)
        md.ellipse([w * 0.33, h * 0.16, w * 0.67, h * 0.44], fill=255)
        out.alpha_composite(_fill_with_gradient(m, (255, 255, 255, 255), (205, 205, 215, 255)))
        d = ImageDraw.Draw(out)
        for i in range(design % 3 + 2):
            y = h * (0.5 + 0.12 * i)
            d.ellipse([w * 0.42, y, w * 0.5, y + h * 0.07], fill=(60, 44, 94, 150))
            d.ellipse([w * 0.52, y + h * 0.03, w * 0.6, y + h * 0.1], fill=(60, 44, 94, 150))
        return out
    if part in ("wing_eye", "wing_front", "wing_back", "wings"):
        spread = [0.0, 0.35, 0.7][(k - 1) % 3] if part == "wing_eye" else [0.0, 0.5][(k - 1) % 2]
        colour = (200, 235, 255, 150) if part != "wing_back" else (170, 210, 255, 130)
        for side in (-1, 1):
            cx = w / 2 + side * w * (0.22 + 0.05 * spread)
            ww = w * (0.22 - 0.08 * spread)
            d.ellipse([cx - ww, h * 0.28, cx + ww, h * 0.7], fill=colour, outline=(90, 120, 160, 200),
                      width=max(1, w // 50))
    if part in ("wing_eye", "eyes"):
        blink = part == "eyes" and k == 2
        for side in (-1, 1):
            cx, cy, r = w / 2 + side * w * 0.07, h * 0.27, w * 0.06
            if blink:
                d.line([(cx - r, cy), (cx + r, cy)], fill=(40, 30, 60, 255), width=max(1, w // 40))
            else:
                d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 255), outline=(40, 30, 60, 255),
                          width=max(1, w // 80))
                d.ellipse([cx - r * 0.5, cy - r * 0.3, cx + r * 0.5, cy + r * 0.7], fill=(40, 30, 60, 255))
    return out


@recipe("lights")
def draw_lights(desc, w, h, t=0.0):
    """A string of hanging bulbs; odd frames swap which bulbs glow. "colours": the bulbs' colours in
    turn (six party colours by default)."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    n = desc.get("bulbs", 12)
    phase = int(desc.get("k", 1))
    colours = desc.get("colours", ["ef476f", "ffd23f", "3bb273", "3a86ff", "ff9f1c", "8e5cf7"])
    pts = [(w * i / 60, h * 0.15 + math.sin(math.pi * (i % (60 // n * 2 or 1)) / (60 // n * 2 or 1)) * h * 0.25)
           for i in range(61)]
    d.line(pts, fill=(60, 80, 60, 255), width=max(1, h // 15))
    for i in range(n):
        x = w * (i + 0.5) / n
        y = h * 0.45
        c = core.hex_rgba(colours[i % len(colours)])
        lit = (i + phase) % 2 == 0
        if lit:
            d.ellipse([x - h * 0.3, y - h * 0.1, x + h * 0.3, y + h * 0.5], fill=c[:3] + (90,))
        d.ellipse([x - h * 0.14, y, x + h * 0.14, y + h * 0.42], fill=c if lit else core.shade(c, 0.55))
    return out


@recipe("saucer")
def draw_saucer(desc, w, h, t=0.0):
    """A flying saucer seen from the side, white with a thin dark outline for the game to tint: a wide
    disc with a paler rim band and a glass dome on top, so the whole craft takes the tint's colour
    (no dome, lights or beam of a colour of its own)."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    ink = (70, 70, 80, 255)
    line = max(1, round(w / 60))
    # the dome, behind the disc's top edge
    d.ellipse([0.3 * w, 0.08 * h, 0.7 * w, 0.72 * h], fill=(246, 246, 246, 255), outline=ink, width=line)
    d.ellipse([0.38 * w, 0.16 * h, 0.48 * w, 0.3 * h], fill=(255, 255, 255, 255))
    # the disc and its rim band
    d.ellipse([0.02 * w, 0.42 * h, 0.98 * w, 0.9 * h], fill=(255, 255, 255, 255), outline=ink, width=line)
    d.ellipse([0.1 * w, 0.6 * h, 0.9 * w, 0.84 * h], fill=(228, 228, 228, 255))
    return out


@recipe("speech_bubble")
def draw_speech_bubble(desc, w, h, t=0.0):
    fill = col(desc, "color", "white")
    border = col(desc, "border", "ink")
    out = new(w, h)
    bw = max(2, int(min(w, h) * 0.04))
    for inset, c in ((0, border), (bw, fill)):
        m = Image.new("L", (w, h), 0)
        md = ImageDraw.Draw(m)
        md.rounded_rectangle([inset, inset, w - 1 - inset, h * 0.8 - inset], radius=min(w, h) * 0.25, fill=255)
        md.polygon([(w * 0.2 + inset, h * 0.7), (w * 0.42 - inset, h * 0.7), (w * 0.18 + inset * 0.5, h - 1 - inset * 1.5)],
                   fill=255)
        out.paste(Image.new("RGBA", (w, h), c), (0, 0), m)
    return out


@recipe("frost")
def draw_frost(desc, w, h, t=0.0):
    """A frosted pane: pale blue ice, lighter at the top, strewn with white six-armed ice crystals, so
    that a rubbed-free strip shows against what is still frozen."""
    import random
    top, bottom = core.hex_rgba(desc.get("color", "cfe6f7")), core.hex_rgba(desc.get("color2", "a9cfee"))
    out = new(w, h)
    d = ImageDraw.Draw(out)
    for y in range(h):
        f = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * f) for i in range(3)) + (255,))
    rng = random.Random(desc.get("seed", 7))
    ice = ImageDraw.Draw(out, "RGBA")
    cell = max(1.0, min(w, h) * 0.12)
    for _ in range(int(w * h / (cell * cell) * 0.5) + 6):
        cx, cy = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(0.03, 0.09) * min(w, h)
        a0 = rng.uniform(0, math.pi / 3)
        alpha = rng.randint(120, 220)
        width = max(1, int(r * 0.12))
        for k in range(6):
            a = a0 + k * math.pi / 3
            ex, ey = cx + math.cos(a) * r, cy + math.sin(a) * r
            ice.line([(cx, cy), (ex, ey)], fill=(255, 255, 255, alpha), width=width)
            for f in (0.45, 0.7):
                bx, by = cx + math.cos(a) * r * f, cy + math.sin(a) * r * f
                for side in (-1, 1):
                    b = a + side * math.pi / 4
                    ice.line([(bx, by), (bx + math.cos(b) * r * 0.3, by + math.sin(b) * r * 0.3)],
                             fill=(255, 255, 255, alpha), width=max(1, width - 1))
    mask = shape_mask("rounded", w, h, 0, desc.get("radius", 0.02))
    clipped = new(w, h)
    clipped.paste(out, (0, 0), mask)
    return clipped


@recipe("clockface")
def draw_clockface(desc, w, h, t=0.0):
    out = draw_shape({"shape": "circle", "color": desc.get("color", "white"), "border": desc.get("border", "blue"),
                      "border_width": 0.06, "gloss": False}, w, h)
    # Each number keeps to a box narrower than the step between two numbers on the ring, so 11, 12
    # and 1 stand apart and clear of the rim.
    for n in range(1, 13):
        a = math.radians(n * 30 - 90)
        cx, cy = w / 2 + math.cos(a) * w * 0.35, h / 2 + math.sin(a) * h * 0.35
        s = w * 0.08
        draw_text_into(out, str(n), (cx - s, cy - s, cx + s, cy + s), core.hex_rgba("ink"), None, fit=0.8)
    return out


@recipe("hand")
def draw_hand(desc, w, h, t=0.0):
    """A clock hand pointing up, its pivot at the picture's centre bottom."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    c = col(desc, "color", "ink")
    d.rounded_rectangle([w * 0.2, 0, w * 0.8, h - 1], radius=w * 0.3, fill=c)
    d.polygon([(0, h * 0.18), (w / 2, 0), (w - 1, h * 0.18)], fill=c)
    return out


@recipe("crayon")
def draw_crayon(desc, w, h, t=0.0):
    """A crayon lying left to right: coloured body with a paper band and a sharpened tip. A picture
    taller than wide gets the crayon standing, its tip at the top."""
    if h > w:
        return draw_crayon(desc, h, w, t).rotate(90, expand=True)
    c = col(desc, "color", "red")
    out = new(w, h)
    d = ImageDraw.Draw(out)
    body = [w * 0.02, h * 0.2, w * 0.8, h * 0.8]
    d.rounded_rectangle(body, radius=h * 0.15, fill=core.shade(c, 0.8))
    d.rounded_rectangle([body[0], h * 0.26, body[2], h * 0.62], radius=h * 0.12, fill=c)
    d.rectangle([w * 0.2, h * 0.2, w * 0.6, h * 0.8], fill=core.shade(c, 1.35))
    d.line([(w * 0.24, h * 0.5), (w * 0.56, h * 0.5)], fill=core.shade(c, 0.7), width=max(1, int(h * 0.08)))
    d.polygon([(w * 0.8, h * 0.22), (w * 0.98, h * 0.5), (w * 0.8, h * 0.78)], fill=core.shade(c, 0.9))
    d.polygon([(w * 0.92, h * 0.4), (w * 0.98, h * 0.5), (w * 0.92, h * 0.6)], fill=core.shade(c, 0.6))
    return out


@recipe("balance")
def draw_balance(desc, w, h, t=0.0):
    """A two-pan weighing machine: a foot, a column, a beam and two shallow pans whose rims lie at
    `rim` of the height from the bottom and span `pans` (left pan's x range, as parts of the width;
    the right pan mirrors it). The balance quiz sets its pan boxes on those rims.
    "part" draws one piece of it on the whole canvas, so that the pieces laid on one another make
    the machine and the quiz can tip it: "stand" (foot, column and the dial's face), "beam" (it turns
    about the middle of its height at the column), "pan_left" and "pan_right" (a pan on its post,
    raised or lowered with its end of the beam) and "needle" (it turns about the dial's centre);
    "whole" (the default) draws them all."""
    part = desc.get("part", "whole")
    rim = desc.get("rim", 0.8644)
    px0, px1 = desc.get("pans", [0.027, 0.4242])
    metal = col(desc, "color", "78909c")
    brass = col(desc, "pan_color", "ffb300")
    out = new(w, h)
    d = ImageDraw.Draw(out)
    line = max(1, round(h * 0.03))
    y_rim = (1 - rim) * h                      # picture rows run down from the top
    y_dish = y_rim + h * 0.12                  # the dish's bottom
    y_beam = y_dish + h * 0.16                 # the beam the pans stand on
    beam_h = h * 0.07
    cx = w / 2
    r = h * 0.1
    cy = y_rim + r * 0.2
    if part in ("whole", "stand"):
        # foot and column, and the dial's face on its rod
        d.rounded_rectangle([cx - w * 0.16, h * 0.88, cx + w * 0.16, h - 1], radius=h * 0.05, fill=core.shade(metal, 0.8))
        d.rectangle([cx - w * 0.025, y_beam, cx + w * 0.025, h * 0.9], fill=metal)
        d.rectangle([cx - w * 0.01, cy + r, cx + w * 0.01, y_beam], fill=metal)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=core.hex_rgba("ffffff"), outline=core.shade(metal, 0.7), width=line)
    if part in ("whole", "beam"):
        # the beam across both pans, with its pin at the column
        d.rounded_rectangle([w * (px0 + 0.06), y_beam, w * (1 - px0 - 0.06), y_beam + beam_h], radius=beam_h / 2,
                            fill=core.shade(metal, 0.9))
        pin = beam_h * 0.35
        d.ellipse([cx - pin, y_beam + beam_h / 2 - pin, cx + pin, y_beam + beam_h / 2 + pin], fill=core.shade(metal, 0.6))
    for side, (a, b) in (("pan_left", (px0, px1)), ("pan_right", (1 - px1, 1 - px0))):
        if part not in ("whole", side):
            continue
        mid = w * (a + b) / 2
        d.rectangle([mid - w * 0.012, y_dish - line, mid + w * 0.012, y_beam], fill=metal)
        # the dish: wide at the rim, narrower at its bottom
        dish = [(w * a, y_rim), (w * b, y_rim), (w * (b - 0.03), y_dish), (w * (a + 0.03), y_dish)]
        d.polygon(dish, fill=brass)
        d.line([(w * a, y_rim), (w * b, y_rim)], fill=core.shade(brass, 0.7), width=line)
    if part in ("whole", "needle"):
        d.line([(cx, cy + r * 0.8), (cx, cy - r * 0.85)], fill=core.hex_rgba("e53935"), width=line)
    return out


@recipe("wave")
def draw_wave(desc, w, h, t=0.0):
    """A band of water whose top edge rolls in waves (crests lighter), for sea strips and wave layers."""
    c = col(desc, "color", "3a86ff")
    n = desc.get("crests", 8)
    amp = h * desc.get("amplitude", 0.25)
    phase = 2 * math.pi * t
    top = [(x, amp + amp * math.sin(2 * math.pi * n * x / w + phase)) for x in range(0, w + 1, max(1, w // 200))]
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(top + [(w, h), (0, h)], fill=255)
    out = _fill_with_gradient(m, core.shade(c, 1.2), core.shade(c, 0.85))
    d = ImageDraw.Draw(out)
    d.line(top, fill=core.shade(c, 1.6)[:3] + (230,), width=max(1, int(h * 0.08)))
    out = apply_opacity(out, desc)
    feather = int(w * desc.get("feather", 0))
    if feather > 0:
        # Soft ends: strips laid side by side cross-fade where they overlap instead of showing a cut.
        ramp = Image.new("L", (w, 1), 255)
        for x in range(feather):
            ramp.putpixel((x, 0), 255 * (x + 1) // (feather + 1))
            ramp.putpixel((w - 1 - x, 0), 255 * (x + 1) // (feather + 1))
        out.putalpha(ImageChops.multiply(out.getchannel("A"), ramp.resize((w, h))))
    fade = int(h * desc.get("fade", 0))
    if fade > 0:
        # A soft bottom: the band melts into the water under it instead of ending in a straight cut.
        ramp = Image.new("L", (1, h), 255)
        for y in range(fade):
            ramp.putpixel((0, h - 1 - y), 255 * y // fade)
        out.putalpha(ImageChops.multiply(out.getchannel("A"), ramp.resize((w, h))))
    return out


@recipe("vine")
def draw_vine(desc, w, h, t=0.0):
    """One length of a climbing vine, to be laid end to end: a stem that winds once up and down
    across the picture (its ends at the middle of its left and right edges, where the next length
    goes on), a leaf on each bend, and a curled tendril. Pumpkins hang from it by their stems."""
    k = 3  # drawn three times as large, then brought down: smooth edges
    W, H = w * k, h * k
    out = new(W, H)
    d = ImageDraw.Draw(out)
    stem = col(desc, "color", "2e7d32")
    leaf = col(desc, "leaf", "43a047")
    thick = max(2, int(H * 0.09))
    amp = H * 0.14
    path = [(x, H / 2 - amp * math.sin(2 * math.pi * x / W)) for x in range(0, W + 1, max(1, W // 120))]
    # the tendril: a small curl off the stem, a quarter of the way along
    cx, cy = W * 0.58, H / 2 + amp * 1.9
    curl = [(cx + H * 0.09 * (1 - a / 12) * math.cos(a), cy + H * 0.09 * (1 - a / 12) * math.sin(a))
            for a in [i * 0.3 for i in range(0, 33)]]
    d.line([(W * 0.5, H / 2)] + curl, fill=stem, width=max(1, thick // 3), joint="curve")
    # a leaf on each bend: above the stem on the rise, below it on the fall
    for fx, up in ((0.25, True), (0.75, False)):
        bx, by = fx * W, H / 2 - amp * math.sin(2 * math.pi * fx)
        length, width = H * 0.32, H * 0.11
        tip = (bx + length * 0.45, by + (-length if up else length))
        ax, ay = tip[0] - bx, tip[1] - by
        n = math.hypot(ax, ay)
        px, py = -ay / n, ax / n  # across the leaf
        edge = [math.sin(math.pi * (i / 20.0) ** 0.8) for i in range(21)]
        pts = [(bx + ax * i / 20.0 + px * width * e, by + ay * i / 20.0 + py * width * e) for i, e in enumerate(edge)]
        pts += [(bx + ax * i / 20.0 - px * width * e, by + ay * i / 20.0 - py * width * e) for i, e in reversed(list(enumerate(edge)))]
        d.polygon(pts, fill=leaf, outline=core.shade(leaf, 0.7))
        d.line([(bx, by), (bx + ax * 0.85, by + ay * 0.85)], fill=core.shade(leaf, 0.7), width=max(1, thick // 4))
    d.line(path, fill=stem, width=thick, joint="curve")
    d.line([(x, y - thick * 0.25) for x, y in path], fill=core.shade(stem, 1.35), width=max(1, thick // 4))
    return out.resize((w, h), Image.LANCZOS)


@recipe("ladybird")
def draw_ladybird(desc, w, h, t=0.0):
    """The ladybird of the halves and doubles, in parts that sit side by side: "left_wing" and
    "right_wing" are the halves of the red shell, rounded on the outside, with a black rim and the black seam
    down its inner edge; "head" is the black head with white eyes and two curled feelers above it.
    The wings carry no spots: the child puts them on."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    ink = col(desc, "ink", "1d1d1d")
    line = max(2, int(min(w, h) * 0.05))
    if desc.get("part") == "head":
        # feelers: two arcs rising from the head's top to little balls
        head = [w * 0.12, h * 0.42, w * 0.88, h * 1.3]
        for side in (-1, 1):
            x0, y0 = w / 2 + side * w * 0.12, h * 0.48
            tip = (w / 2 + side * w * 0.36, h * 0.1)
            mid = (w / 2 + side * w * 0.18, h * 0.16)
            d.line([(x0, y0), mid, tip], fill=ink, width=line, joint="curve")
            r = w * 0.06
            d.ellipse([tip[0] - r, tip[1] - r, tip[0] + r, tip[1] + r], fill=ink)
        d.ellipse(head, fill=ink)
        for side in (-1, 1):
            cx, cy, r = w / 2 + side * w * 0.16, h * 0.7, w * 0.1
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 255))
            p = r * 0.55
            d.ellipse([cx - p + side * r * 0.2, cy - p + r * 0.15, cx + p + side * r * 0.2, cy + p + r * 0.15], fill=ink)
        return out
    left = desc.get("part") != "right_wing"
    # half of an ellipse whose centre line is the wing's inner edge
    cx = w if left else 0
    box = [cx - w, 0, cx + w - 1, h - 1]
    rim = Image.new("L", (w, h), 0)
    ImageDraw.Draw(rim).ellipse(box, fill=255)
    out.paste(Image.new("RGBA", (w, h), ink), (0, 0), rim)
    inner = Image.new("L", (w, h), 0)
    ImageDraw.Draw(inner).ellipse([box[0] + line, box[1] + line, box[2] - line, box[3] - line], fill=255)
    fill = col(desc, "color", "e63946")
    out.alpha_composite(_fill_with_gradient(inner, core.shade(fill, 1.2), core.shade(fill, 0.85)))
    d = ImageDraw.Draw(out)
    seam = w * 0.06
    d.rectangle([w - seam, 0, w, h] if left else [0, 0, seam, h], fill=ink)
    gloss = Image.new("L", (w, h), 0)
    gx = w * (0.22 if left else 0.38)
    ImageDraw.Draw(gloss).ellipse([gx, h * 0.1, gx + w * 0.4, h * 0.3], fill=90)
    gloss = ImageChops.multiply(gloss, inner)
    out.alpha_composite(Image.merge("RGBA", (Image.new("L", (w, h), 255),) * 3 + (gloss,)))
    return out


# ---------------------------------------------------------------- garden

@recipe("watering_can")
def draw_watering_can(desc, w, h, t=0.0):
    """A watering can seen from the side, spout to the left, tipped "tilt" degrees towards the spout
    (anticlockwise). The can is drawn inside the circle the picture's shorter side allows, so a tipped
    can keeps its spout, rose and handle whole instead of meeting the picture's edge."""
    out = new(w, h)
    d = ImageDraw.Draw(out)
    body = col(desc, "color", "4caf50")
    rim = core.shade(body, 0.6)
    light = core.shade(body, 1.35)
    u = min(w, h) * 0.45  # every point below lies within u of the centre
    cx, cy = w / 2, h / 2

    def at(x, y):
        return cx + x * u, cy + y * u

    line = max(1, round(u * 0.07))
    # spout: a tapering pipe from the body's lower left up to the rose
    d.polygon([at(-0.32, 0.42), at(-0.32, 0.18), at(-0.74, -0.28), at(-0.84, -0.20)], fill=rim)
    d.polygon([at(-0.32, 0.36), at(-0.32, 0.22), at(-0.75, -0.25), at(-0.81, -0.19)], fill=body)
    # rose: the sprinkler head at the spout's end
    rx0, ry0 = at(-0.98, -0.40)
    rx1, ry1 = at(-0.70, -0.12)
    d.ellipse([rx0, ry0, rx1, ry1], fill=light, outline=rim, width=line)
    for k in range(3):
        hx, hy = at(-0.88 + 0.07 * k, -0.30 + 0.07 * k)
        r = u * 0.025
        d.ellipse([hx - r, hy - r, hx + r, hy + r], fill=rim)
    # handle: an arch over the back of the body
    hx0, hy0 = at(-0.05, -0.62)
    hx1, hy1 = at(0.78, 0.10)
    d.arc([hx0, hy0, hx1, hy1], 180, 360, fill=rim, width=max(2, round(u * 0.12)))
    d.arc([hx0, hy0, hx1, hy1], 200, 340, fill=body, width=max(1, round(u * 0.06)))
    # body: a drum with a rim at the top and a shine down its side
    bx0, by0 = at(-0.36, -0.22)
    bx1, by1 = at(0.62, 0.62)
    d.rounded_rectangle([bx0, by0, bx1, by1], radius=u * 0.12, fill=body, outline=rim, width=line)
    tx0, ty0 = at(-0.42, -0.30)
    tx1, ty1 = at(0.68, -0.16)
    d.rounded_rectangle([tx0, ty0, tx1, ty1], radius=u * 0.06, fill=light, outline=rim, width=line)
    sx0, sy0 = at(-0.22, -0.08)
    sx1, sy1 = at(-0.10, 0.48)
    d.rounded_rectangle([sx0, sy0, sx1, sy1], radius=u * 0.05, fill=core.shade(body, 1.6))
    tilt = float(desc.get("tilt", 0))
    if tilt:
        out = out.rotate(tilt, resample=Image.BICUBIC, center=(cx, cy))
    return out


@recipe("nail")
def draw_nail(desc, w, h, t=0.0):
    """A steel nail lying aslant: a flat round head at the upper left, a long thin shank and a sharp
    point at the lower right, in greys with a light stripe along its length so it reads as metal.
    A push pin (a ball on a short pin) is what a child calls a pin, not a nail."""
    ss = 4
    L = 4 * max(w, h) * ss
    up = new(L, L)
    d = ImageDraw.Draw(up)
    steel, dark, light = col(desc, "color", "9ea7ad"), core.hex_rgba("5f6a70"), core.hex_rgba("eef2f4")
    cx = L / 2
    head_w, head_h = 0.34 * L, 0.07 * L
    shank_w = 0.085 * L
    top, tip_start, tip = 0.04 * L, 0.80 * L, 0.97 * L
    # shank with its point
    d.polygon([(cx - shank_w / 2, top + head_h), (cx + shank_w / 2, top + head_h), (cx + shank_w / 2, tip_start),
               (cx, tip), (cx - shank_w / 2, tip_start)], fill=dark)
    inset = 0.16 * shank_w
    d.polygon([(cx - shank_w / 2 + inset, top + head_h), (cx + shank_w / 2 - inset, top + head_h),
               (cx + shank_w / 2 - inset, tip_start), (cx, tip - 2.2 * inset), (cx - shank_w / 2 + inset, tip_start)], fill=steel)
    d.rectangle([cx - 0.22 * shank_w, top + head_h, cx - 0.05 * shank_w, tip_start - 0.02 * L], fill=light)
    # head: a flat disc seen from its side
    d.rounded_rectangle([cx - head_w / 2, top, cx + head_w / 2, top + head_h], radius=head_h * 0.45, fill=dark)
    d.rounded_rectangle([cx - head_w / 2 + inset, top + inset, cx + head_w / 2 - inset, top + head_h - inset],
                        radius=head_h * 0.35, fill=steel)
    d.rectangle([cx - head_w / 2 + 2 * inset, top + 1.6 * inset, cx + head_w / 2 - 2 * inset, top + 2.4 * inset], fill=light)
    tilted = up.rotate(float(desc.get("angle", 40)), resample=Image.BICUBIC, expand=True)
    tilted = tilted.crop(tilted.getbbox())
    W, H = w * ss, h * ss
    k = min(W / tilted.width, H / tilted.height)
    tilted = tilted.resize((max(1, round(tilted.width * k)), max(1, round(tilted.height * k))), Image.LANCZOS)
    out = new(W, H)
    out.paste(tilted, ((W - tilted.width) // 2, H - tilted.height), tilted)
    return out.resize((w, h), Image.LANCZOS)


@recipe("hand_net")
def draw_hand_net(desc, w, h, t=0.0):
    """A hand net (for butterflies or fish) lying on its side: a round hoop seen aslant with its mesh
    bag hanging from it down to the picture's bottom edge, and a wooden handle reaching from the hoop
    down to the bottom right corner, so both the bag's tip and the handle's end stand on the bottom."""
    ss = 4
    W, H = w * ss, h * ss
    out = new(W, H)
    d = ImageDraw.Draw(out)
    hoop = col(desc, "color", "e53935")
    mesh = col(desc, "mesh", "1e88e5")
    wood, wood_rim = core.hex_rgba("c68642"), core.hex_rgba("7a4a1e")
    hx0, hy0, hx1, hy1 = 0.04 * W, 0.10 * H, 0.64 * W, 0.46 * H
    hcx, hcy = (hx0 + hx1) / 2, (hy0 + hy1) / 2
    # handle: a wooden pole from the hoop's right side to the bottom right corner
    hw = 0.09 * W
    x0, y0, x1, y1 = hx1 - 0.02 * W, hcy, 0.95 * W, H - 0.5 * hw
    d.line([(x0, y0), (x1, y1)], fill=wood_rim, width=round(hw))
    d.line([(x0, y0), (x1, y1)], fill=wood, width=round(hw * 0.55))
    d.ellipse([x1 - hw / 2, y1 - hw / 2, x1 + hw / 2, y1 + hw / 2], fill=wood_rim)
    # bag: from the hoop's rim down to its tip on the bottom edge, filled pale so the mesh reads
    bag = Image.new("L", (W, H), 0)
    bd = ImageDraw.Draw(bag)
    bd.ellipse([hx0, hy0, hx1, hy1], fill=255)
    bd.polygon([(hx0, hcy), (hx1, hcy), (0.50 * W, 0.80 * H), (0.34 * W, H - 1), (0.16 * W, 0.80 * H)], fill=255)
    bd.ellipse([0.14 * W, 0.56 * H, 0.54 * W, H - 1], fill=255)
    out.paste(Image.new("RGBA", (W, H), (235, 245, 255, 230)), (0, 0), bag)
    grid = Image.new("L", (W, H), 0)
    gd = ImageDraw.Draw(grid)
    step, lw = 0.10 * W, max(2, round(0.022 * W))
    for k in range(-12, 13):
        gd.line([(k * step, 0), (k * step + H, H)], fill=255, width=lw)
        gd.line([(k * step + H, 0), (k * step, H)], fill=255, width=lw)
    out.paste(Image.new("RGBA", (W, H), mesh), (0, 0), ImageChops.multiply(grid, bag))
    outline = ImageChops.subtract(bag, bag.filter(ImageFilter.MinFilter(2 * (lw // 2) + 1)))
    out.paste(Image.new("RGBA", (W, H), mesh), (0, 0), outline)
    # hoop: a strong ring over the bag's mouth
    d.ellipse([hx0, hy0, hx1, hy1], outline=core.shade(hoop, 0.7), width=round(0.08 * W))
    d.ellipse([hx0 + 0.01 * W, hy0 + 0.01 * W, hx1 - 0.01 * W, hy1 - 0.01 * W], outline=hoop, width=round(0.05 * W))
    return out.resize((w, h), Image.LANCZOS)


@recipe("hex_nut")
def draw_hex_nut(desc, w, h, t=0.0):
    """A plain hex nut seen face on, lying on one flat side on the picture's bottom edge: a hexagon
    with a darker rim and a soft bevel round a clear round hole, so the belt shows through it. A nut
    on a bolt reads as a bolt."""
    ss = 4
    W, H = w * ss, h * ss
    out = new(W, H)
    d = ImageDraw.Draw(out)
    fill = col(desc, "color", "b0bec5")
    flat = math.sqrt(3) / 2
    r = min(W * 0.98, (H - 1) / flat) / 2  # corner radius; the flats are flat * r from the centre
    cx, cy = W / 2, H - 1 - flat * r

    def hexagon(radius):
        return [(cx + radius * math.cos(math.pi * i / 3), cy + radius * math.sin(math.pi * i / 3)) for i in range(6)]

    d.polygon(hexagon(r), fill=core.shade(fill, 0.62))
    face = Image.new("L", (W, H), 0)
    ImageDraw.Draw(face).polygon(hexagon(r * 0.88), fill=255)
    out.alpha_composite(_fill_with_gradient(face, core.shade(fill, 1.3), core.shade(fill, 0.9)))
    bevel = r * 0.62
    d.ellipse([cx - bevel, cy - bevel, cx + bevel, cy + bevel], fill=core.shade(fill, 1.12))
    rim = r * 0.44
    d.ellipse([cx - rim, cy - rim, cx + rim, cy + rim], fill=core.shade(fill, 0.5))
    hole = Image.new("L", (W, H), 255)
    ImageDraw.Draw(hole).ellipse([cx - rim * 0.8, cy - rim * 0.8, cx + rim * 0.8, cy + rim * 0.8], fill=0)
    out.putalpha(ImageChops.multiply(out.getchannel("A"), hole))
    return out.resize((w, h), Image.LANCZOS)

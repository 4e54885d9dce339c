"""Everyday things a child names by one word, drawn where no emoji shows that word: a jar of red
fruit jam (the emoji pot is honey), a whole hen (the emoji is a rooster's head), a pumpkin with
no face or with one carved face (the emoji pumpkin is already carved), a rat (the emoji rat is
a little grey mouse), a queen (the emoji is a young princess in a tiara), a garden gnome (the nearest emoji is a wizard in a blue starry hat), one
blueberry (the emoji shows three, and counting quizzes count the picture as one) and a nesting
doll standing closed (the emoji doll stands open in its two halves, which read as bowls).
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import core, draw


def _dot(d, cx, cy, r, fill):
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill)


@draw.recipe("jam_jar")
def draw_jam_jar(desc, w, h, t=0.0):
    """A glass jar full of fruit-red jam seen from the front: a checked cloth tied over its lid with
    a string, a shine down the glass and a round paper label with a strawberry on it."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    jam = draw.col(desc, "color", "c62828")
    cloth = draw.col(desc, "cloth", "e53935")
    lw = max(1, round(0.02 * w))
    glass_edge = (120, 30, 30, 255)
    # the jar: a rounded body under a narrower neck, both full of jam
    d.rounded_rectangle([0.17 * w, 0.3 * h, 0.83 * w, 0.96 * h], radius=0.12 * w, fill=jam, outline=glass_edge, width=lw)
    d.rectangle([0.25 * w, 0.24 * h, 0.75 * w, 0.34 * h], fill=core.shade(jam, 0.85), outline=glass_edge, width=lw)
    d.rounded_rectangle([0.22 * w, 0.38 * h, 0.3 * w, 0.88 * h], radius=0.04 * w, fill=core.shade(jam, 1.35))
    # the cloth over the lid: a checked cap whose scalloped hem hangs over the neck
    top = [0.12 * w, 0.06 * h, 0.88 * w, 0.3 * h]
    d.rounded_rectangle(top, radius=0.06 * w, fill=(255, 255, 255, 255), outline=core.shade(cloth, 0.6), width=lw)
    n = 6
    cell = (top[2] - top[0]) / n
    for i in range(n):
        for j in range(3):
            if (i + j) % 2 == 0:
                y0 = top[1] + j * (top[3] - top[1]) / 3
                d.rectangle([top[0] + i * cell + lw, y0 + lw, top[0] + (i + 1) * cell - lw, y0 + (top[3] - top[1]) / 3 - lw],
                            fill=cloth)
    for i in range(n):
        x = top[0] + (i + 0.5) * cell
        _dot(d, x, top[3], cell * 0.45, cloth if i % 2 == 0 else (255, 255, 255, 255))
    # the string tied round the neck, with its bow
    d.line([(0.22 * w, 0.3 * h), (0.78 * w, 0.3 * h)], fill=(250, 235, 200, 255), width=max(2, round(0.03 * h)))
    d.polygon([(0.5 * w, 0.3 * h), (0.38 * w, 0.24 * h), (0.38 * w, 0.36 * h)], fill=(250, 235, 200, 255))
    d.polygon([(0.5 * w, 0.3 * h), (0.62 * w, 0.24 * h), (0.62 * w, 0.36 * h)], fill=(250, 235, 200, 255))
    # the label: a cream paper round with a strawberry
    cx, cy, r = 0.52 * w, 0.64 * h, 0.22 * w
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 248, 225, 255), outline=(200, 160, 90, 255), width=lw)
    berry = [(cx - 0.12 * w, cy - 0.06 * h), (cx + 0.12 * w, cy - 0.06 * h), (cx + 0.09 * w, cy + 0.06 * h),
             (cx, cy + 0.15 * h), (cx - 0.09 * w, cy + 0.06 * h)]
    d.polygon(berry, fill=(229, 57, 53, 255))
    d.ellipse([cx - 0.12 * w, cy - 0.11 * h, cx + 0.12 * w, cy + 0.02 * h], fill=(229, 57, 53, 255))
    for sx, sy in ((-0.05, -0.03), (0.04, -0.04), (0.0, 0.03), (-0.05, 0.05), (0.05, 0.04), (0.0, 0.09)):
        _dot(d, cx + sx * w, cy + sy * h, 0.01 * w, (255, 235, 130, 255))
    for a in (-50, 0, 50):
        x = cx + math.sin(math.radians(a)) * 0.08 * w
        y = cy - 0.1 * h - math.cos(math.radians(a)) * 0.04 * h
        d.line([(cx, cy - 0.09 * h), (x, y)], fill=(56, 142, 60, 255), width=max(2, round(0.035 * w)))
    return draw.apply_opacity(out, desc)


@draw.recipe("hen")
def draw_hen(desc, w, h, t=0.0):
    """A whole hen standing, seen from the side and looking left: a round brown body with a darker
    wing, a short rounded tail held up behind, a small head with a small red comb and beak, and two
    yellow legs with toes."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    body = draw.col(desc, "color", "b86b2e")
    dark = core.shade(body, 0.7)
    edge = core.shade(body, 0.45)
    leg = (240, 170, 30, 255)
    comb = (214, 40, 40, 255)
    lw = max(1, round(0.018 * w))
    # legs and toes under the body
    for x in (0.44, 0.58):
        d.line([(x * w, 0.72 * h), (x * w, 0.92 * h)], fill=leg, width=max(2, round(0.035 * w)))
        for dx in (-0.07, 0.0, 0.05):
            d.line([(x * w, 0.92 * h), ((x + dx) * w, 0.96 * h)], fill=leg, width=max(2, round(0.025 * w)))
    # the short tail: three rounded feathers held up behind the body
    for (x0, y0, x1, y1) in ((0.66, 0.22, 0.86, 0.55), (0.72, 0.28, 0.92, 0.58), (0.62, 0.3, 0.8, 0.6)):
        d.ellipse([x0 * w, y0 * h, x1 * w, y1 * h], fill=dark, outline=edge, width=lw)
    # body and wing
    d.ellipse([0.18 * w, 0.34 * h, 0.86 * w, 0.8 * h], fill=body, outline=edge, width=lw)
    d.ellipse([0.38 * w, 0.46 * h, 0.78 * w, 0.66 * h], fill=dark, outline=edge, width=lw)
    # the neck and the small head
    d.polygon([(0.22 * w, 0.5 * h), (0.2 * w, 0.3 * h), (0.36 * w, 0.28 * h), (0.42 * w, 0.46 * h)], fill=body)
    hx, hy, hr = 0.27 * w, 0.25 * h, 0.11 * w
    # a small comb of three low bumps on the crown
    for k, dx in enumerate((-0.05, 0.0, 0.05)):
        _dot(d, hx + dx * w, hy - hr * 0.95, 0.032 * w if k == 1 else 0.026 * w, comb)
    d.ellipse([hx - hr, hy - hr, hx + hr, hy + hr], fill=body, outline=edge, width=lw)
    # beak, a little wattle, the eye
    d.polygon([(hx - hr * 0.85, hy - hr * 0.15), (hx - hr * 1.65, hy + hr * 0.15), (hx - hr * 0.8, hy + hr * 0.45)],
              fill=leg, outline=core.shade(leg, 0.7))
    _dot(d, hx - hr * 0.7, hy + hr * 0.7, 0.022 * w, comb)
    _dot(d, hx - hr * 0.2, hy - hr * 0.15, 0.026 * w, (20, 20, 20, 255))
    _dot(d, hx - hr * 0.26, hy - hr * 0.24, 0.009 * w, (255, 255, 255, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("rat")
def draw_rat(desc, w, h, t=0.0):
    """A rat seen from the side, looking left: a long, heavy brown body, a long pointed snout with
    a pink nose and two front teeth, a small ear set well back, and a long, thick, bare pink tail,
    longer than the body, sweeping out behind and along the ground."""
    from PIL import Image, ImageFilter
    out = draw.new(w, h)
    fur = draw.col(desc, "color", "7b6656")
    edge = core.shade(fur, 0.55)
    pink = (236, 150, 158, 255)
    lw = max(1, round(0.014 * w))

    def bezier(p0, p1, p2, p3, steps):
        for k in range(steps + 1):
            u = k / steps
            a, b, c, e = (1 - u) ** 3, 3 * u * (1 - u) ** 2, 3 * u * u * (1 - u), u ** 3
            yield (a * p0[0] + b * p1[0] + c * p2[0] + e * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + e * p3[1])

    d = ImageDraw.Draw(out)
    # the tail: out from under the rump, round and back along the ground, thick at its root
    tail = list(bezier((0.8, 0.74), (1.02, 0.76), (1.0, 0.96), (0.62, 0.94), 60))
    tail += list(bezier((0.62, 0.94), (0.5, 0.935), (0.4, 0.92), (0.3, 0.9), 30))[1:]
    for k, (x, y) in enumerate(tail):
        r = (0.028 - 0.02 * k / len(tail)) * w
        _dot(d, x * w, y * h, r + lw, edge)
    for k, (x, y) in enumerate(tail):
        r = (0.028 - 0.02 * k / len(tail)) * w
        _dot(d, x * w, y * h, r, pink)
    # the feet, peeping out under the body
    for cx in (0.4, 0.7):
        d.ellipse([(cx - 0.07) * w, 0.8 * h, (cx + 0.05) * w, 0.87 * h], fill=pink, outline=edge, width=lw)

    # body and head as one outline: a heavy body, a head drawn out to a pointed snout
    shape = Image.new("L", (w, h), 0)
    m = ImageDraw.Draw(shape)
    m.ellipse([0.3 * w, 0.36 * h, 0.88 * w, 0.84 * h], fill=255)
    m.ellipse([0.2 * w, 0.34 * h, 0.5 * w, 0.66 * h], fill=255)
    m.polygon([(0.3 * w, 0.36 * h), (0.05 * w, 0.57 * h), (0.09 * w, 0.61 * h), (0.34 * w, 0.66 * h)], fill=255)
    ring = shape.filter(ImageFilter.MaxFilter(2 * lw + 1))
    out.paste(Image.new("RGBA", (w, h), edge), (0, 0), ring)
    out.paste(Image.new("RGBA", (w, h), fur), (0, 0), shape)
    # a lighter belly and a darker haunch, kept inside the outline
    shade = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shade).ellipse([0.38 * w, 0.64 * h, 0.68 * w, 0.86 * h], fill=255)
    out.paste(Image.new("RGBA", (w, h), core.shade(fur, 1.18)), (0, 0), ImageChops.multiply(shade, shape))
    d = ImageDraw.Draw(out)
    d.arc([0.58 * w, 0.44 * h, 0.84 * w, 0.8 * h], 110, 250, fill=edge, width=lw)
    # two front teeth under the snout, the pink nose at its tip
    d.rectangle([0.1 * w, 0.6 * h, 0.135 * w, 0.655 * h], fill=(255, 252, 235, 255), outline=edge, width=max(1, lw // 2))
    _dot(d, 0.06 * w, 0.575 * h, 0.03 * w, pink)
    # a small ear set well back on the head
    d.ellipse([0.37 * w, 0.27 * h, 0.48 * w, 0.4 * h], fill=fur, outline=edge, width=lw)
    d.ellipse([0.395 * w, 0.3 * h, 0.455 * w, 0.38 * h], fill=pink)
    # the eye and the whiskers
    _dot(d, 0.25 * w, 0.47 * h, 0.024 * w, (20, 20, 20, 255))
    _dot(d, 0.244 * w, 0.462 * h, 0.008 * w, (255, 255, 255, 255))
    for dy in (-0.05, 0.0, 0.05):
        d.line([(0.11 * w, 0.57 * h), (0.0 * w, (0.56 + dy) * h)], fill=(60, 50, 45, 255), width=max(1, lw // 2))
    # the rat stands in the middle of its picture
    box = out.getbbox()
    whole = draw.new(w, h)
    whole.alpha_composite(out.crop(box), ((w - (box[2] - box[0])) // 2, (h - (box[3] - box[1])) // 2))
    return draw.apply_opacity(whole, desc)


# The carved faces: eyes and mouth cut out of the pumpkin, the candle's light showing through.
_FACES = ("happy", "scared", "silly")


def _carve(d, w, h, face, hole, glow, skin):
    def poly(points):
        d.polygon([(x * w, y * h) for x, y in points], fill=hole)
        # the light inside: a smaller cut of the same shape
        cx = sum(x for x, _ in points) / len(points)
        cy = sum(y for _, y in points) / len(points)
        d.polygon([((cx + (x - cx) * 0.6) * w, (cy + (y - cy) * 0.6) * h) for x, y in points], fill=glow)

    def oval(x0, y0, x1, y1):
        d.ellipse([x0 * w, y0 * h, x1 * w, y1 * h], fill=hole)
        mx, my, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.3, (y1 - y0) * 0.3
        d.ellipse([(mx - rx) * w, (my - ry) * h, (mx + rx) * w, (my + ry) * h], fill=glow)

    if face == "happy":
        poly([(0.28, 0.5), (0.42, 0.5), (0.35, 0.38)])
        poly([(0.58, 0.5), (0.72, 0.5), (0.65, 0.38)])
        d.chord([0.24 * w, 0.46 * h, 0.76 * w, 0.84 * h], 0, 180, fill=hole)
        d.chord([0.31 * w, 0.53 * h, 0.69 * w, 0.79 * h], 0, 180, fill=glow)
        # two teeth left standing in the grin
        for x in (0.4, 0.56):
            d.rectangle([x * w, 0.65 * h, (x + 0.05) * w, 0.71 * h], fill=skin)
    elif face == "scared":
        oval(0.27, 0.36, 0.43, 0.54)
        oval(0.57, 0.36, 0.73, 0.54)
        oval(0.42, 0.62, 0.58, 0.84)
    else:  # silly: one eye winking, a wide grin with the tongue out
        poly([(0.28, 0.5), (0.42, 0.5), (0.35, 0.38)])
        d.line([(0.58 * w, 0.46 * h), (0.65 * w, 0.42 * h), (0.72 * w, 0.46 * h)], fill=hole,
               width=max(2, round(0.04 * w)), joint="curve")
        d.chord([0.26 * w, 0.5 * h, 0.74 * w, 0.82 * h], 0, 180, fill=hole)
        d.chord([0.34 * w, 0.58 * h, 0.66 * w, 0.78 * h], 0, 180, fill=glow)
        d.ellipse([0.5 * w, 0.7 * h, 0.66 * w, 0.9 * h], fill=(230, 90, 110, 255), outline=hole,
                  width=max(1, round(0.015 * w)))


@draw.recipe("pumpkin")
def draw_pumpkin(desc, w, h, t=0.0):
    """A round orange pumpkin of ribs side by side with a green stalk on top; with "face" (happy,
    scared or silly) one face is carved into its front, the light glowing in the cuts. Without a
    face it is a pumpkin waiting to be carved."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    skin = draw.col(desc, "color", "f57c00")
    edge = core.shade(skin, 0.6)
    lw = max(1, round(0.015 * w))
    # the stalk first, so the top ribs overlap its foot
    d.polygon([(0.44 * w, 0.22 * h), (0.46 * w, 0.04 * h), (0.58 * w, 0.02 * h), (0.56 * w, 0.22 * h)],
              fill=(104, 140, 46, 255), outline=(60, 90, 30, 255))
    # the ribs: outer ones first, the front one last
    for x0, x1, shade in ((0.02, 0.5, 0.85), (0.5, 0.98, 0.85), (0.12, 0.56, 0.95), (0.44, 0.88, 0.95), (0.26, 0.74, 1.0)):
        d.ellipse([x0 * w, 0.16 * h, x1 * w, 0.98 * h], fill=core.shade(skin, shade), outline=edge, width=lw)
    d.ellipse([0.34 * w, 0.24 * h, 0.42 * w, 0.44 * h], fill=core.shade(skin, 1.3))
    face = desc.get("face")
    if face:
        if face not in _FACES:
            raise ValueError("pumpkin face %r is none of %s" % (face, ", ".join(_FACES)))
        _carve(d, w, h, face, (70, 30, 10, 255), (255, 214, 64, 255), skin)
    return draw.apply_opacity(out, desc)


def _leaf(d, cx, cy, length, width, angle, fill, vein):
    """A pointed leaf centred at (cx, cy), its tip towards angle (degrees, 0 = right, up positive),
    with a midrib."""
    a = math.radians(angle)
    ux, uy = math.cos(a), -math.sin(a)
    px, py = -uy, ux
    pts = []
    for i in range(33):
        s = -1 + 2 * i / 32
        half = width / 2 * math.sqrt(max(0.0, 1 - s * s)) * (1 - 0.25 * s)
        pts.append((cx + ux * s * length / 2 + px * half, cy + uy * s * length / 2 + py * half))
    for i in range(32, -1, -1):
        s = -1 + 2 * i / 32
        half = width / 2 * math.sqrt(max(0.0, 1 - s * s)) * (1 - 0.25 * s)
        pts.append((cx + ux * s * length / 2 - px * half, cy + uy * s * length / 2 - py * half))
    d.polygon(pts, fill=fill)
    d.line([(cx - ux * length * 0.45, cy - uy * length * 0.45), (cx + ux * length * 0.45, cy + uy * length * 0.45)],
           fill=vein, width=max(1, round(0.04 * width)))


@draw.recipe("leaf_egg")
def draw_leaf_egg(desc, w, h, t=0.0):
    """A butterfly's egg: one tiny pale egg laid on a green leaf many times its size."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    green = (102, 187, 106, 255)
    _leaf(d, 0.5 * w, 0.55 * h, 0.96 * w, 0.52 * h, 12, green, core.shade(green, 0.7))
    egg = draw.col(desc, "color", "fff3c4")
    edge = core.shade(egg, 0.7)
    r = 0.08 * min(w, h)
    x, y = 0.56 * w, 0.5 * h
    d.ellipse([x - r, y - 1.25 * r, x + r, y + 1.25 * r], fill=egg, outline=edge, width=max(1, round(0.2 * r)))
    _dot(d, x - 0.3 * r, y - 0.55 * r, 0.25 * r, (255, 255, 255, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("sunflower_seed")
def draw_sunflower_seed(desc, w, h, t=0.0):
    """A sunflower seed standing on its point: a grey-black teardrop, round at the top, with pale
    stripes down it."""
    dark = (55, 58, 64, 255)
    stripe = (220, 220, 210, 255)
    cx, top, bottom, half = 0.5 * w, 0.06 * h, 0.94 * h, 0.27 * w
    pts = []
    for i in range(65):
        a = 2 * math.pi * i / 64
        s = (1 - math.cos(a)) / 2  # 0 at the round top, 1 at the point
        x = half * math.sin(a) * (1 - s) ** 0.35 * (0.5 + 0.9 * s if s < 0.45 else 1)
        pts.append((cx + x, top + (bottom - top) * s))
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).polygon(pts, fill=255)
    body = draw.new(w, h)
    d = ImageDraw.Draw(body)
    d.rectangle([0, 0, w, h], fill=dark)
    for k in (-0.6, 0.0, 0.6):
        d.line([(cx + k * half, top), (cx + k * half * 0.25, bottom)], fill=stripe, width=max(1, round(0.05 * w)))
    out = draw.new(w, h)
    out.paste(body, (0, 0), mask)
    return draw.apply_opacity(out, desc)


@draw.recipe("young_sunflower")
def draw_young_sunflower(desc, w, h, t=0.0):
    """A young sunflower plant: a green stem out of a mound of earth, two pairs of leaves, and a closed
    green bud at its top (not yet a flower)."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    green = (76, 175, 80, 255)
    dark = core.shade(green, 0.7)
    earth = (121, 85, 72, 255)
    d.pieslice([0.22 * w, 0.84 * h, 0.78 * w, 1.08 * h], 180, 360, fill=earth)
    d.line([(0.5 * w, 0.9 * h), (0.5 * w, 0.2 * h)], fill=green, width=max(2, round(0.06 * w)))
    for y, length in ((0.7, 0.36), (0.46, 0.3)):
        for side, angle in ((-1, 160), (1, 20)):
            _leaf(d, 0.5 * w + side * length * 0.48 * w, y * h - 0.04 * h, length * w, 0.16 * h,
                  angle + (-12 if side < 0 else 12), green, dark)
    # the bud: a closed green bulb with a pointed tip, its sepals drawn as lines up it
    d.polygon([(0.5 * w, 0.03 * h), (0.6 * w, 0.14 * h), (0.58 * w, 0.21 * h), (0.5 * w, 0.24 * h),
               (0.42 * w, 0.21 * h), (0.4 * w, 0.14 * h)], fill=green, outline=dark)
    for dx in (-0.05, 0.0, 0.05):
        d.line([(0.5 * w + dx * w, 0.22 * h), (0.5 * w + dx * 0.4 * w, 0.07 * h)], fill=dark, width=max(1, round(0.015 * w)))
    return draw.apply_opacity(out, desc)


@draw.recipe("steam")
def draw_steam(desc, w, h, t=0.0):
    """Steam rising: three soft wavy wisps of white-grey mist that thin and fade towards their tops."""
    out = draw.new(w, h)
    fill = draw.col(desc, "color", "b0bec5")
    for k, x0 in enumerate((0.25, 0.5, 0.75)):
        wisp = draw.new(w, h)
        d = ImageDraw.Draw(wisp)
        lift = 0.1 * h if k == 1 else 0.0
        n = 40
        pts = [(x0 * w + 0.08 * w * math.sin(2 * math.pi * (i / n * 1.3 + 0.2 * k)), (0.92 - 0.8 * i / n) * h - lift)
               for i in range(n + 1)]
        for i in range(n):
            s = i / n
            r = 0.055 * w * (0.55 + 0.9 * s * (1 - s) * 2) * (1 - 0.5 * s)
            a = round(235 * (1 - 0.75 * s))
            _dot(d, pts[i][0], pts[i][1], r, fill[:3] + (a,))
        out.alpha_composite(wisp)
    return draw.apply_opacity(out, desc)


@draw.recipe("wind")
def draw_wind(desc, w, h, t=0.0):
    """Air blowing, as a picture book draws it: three long wavy gusts across the picture, one above
    the other, each ending in a curl that turns up, pale sky-blue with a darker blue edge, and
    nothing solid in them: no balloon, no cloud, only moving air."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    fill = draw.col(desc, "color", "d6f0ff")
    edge = draw.col(desc, "edge", "3f88c5")
    thick = max(2.0, 0.075 * w)
    thin = max(1.0, 0.045 * w)
    gusts = []
    # (left end, where the curl starts, height, curl radius), all as shares of the picture
    for x0, x1, y, r in ((0.06, 0.7, 0.26, 0.1), (0.14, 0.56, 0.54, 0.1), (0.04, 0.76, 0.84, 0.1)):
        n = 160
        line = [((x0 + (x1 - x0) * i / n) * w, (y + 0.025 * math.sin(2 * math.pi * i / n * 1.5)) * h)
                for i in range(n + 1)]
        # the curl: from the gust's end up round a circle of radius r, spiralling inwards
        cx, cy = line[-1][0], line[-1][1] - r * h
        for i in range(1, 81):
            a = math.pi / 2 - 1.6 * math.pi * i / 80
            rr = r * (1 - 0.45 * i / 80)
            line.append((cx + rr * w * math.cos(a), cy + rr * h * math.sin(a)))
        gusts.append(line)
    # each pen stamped along the gusts: round ends and smooth bends
    for pen, colour in ((thick, edge), (thin, fill)):
        for line in gusts:
            for x, y in line:
                _dot(d, x, y, pen / 2, colour)
    return draw.apply_opacity(out, desc)


@draw.recipe("bough")
def draw_bough(desc, w, h, t=0.0):
    """A leafy fruit-tree branch lying across the picture: a brown bough along its middle from edge to
    edge, gently waving and thinner towards its right end, with pointed green leaves in pairs along
    it, one up and one down, so fruit hung under it has a bough to hang from."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    bark = draw.col(desc, "color", "7b4f2c")
    green = draw.col(desc, "leaf", "4caf50")
    dark = core.shade(green, 0.7)
    n = 64
    pts = [(w * i / n, h * (0.5 + 0.06 * math.sin(2 * math.pi * 1.5 * i / n))) for i in range(n + 1)]
    leaves = max(3, round(w / h * 1.1))
    length = 0.5 * h
    for k in range(leaves):
        bx, by = pts[round((k + 0.5) / leaves * n)]
        angle = 55 if k % 2 == 0 else -55  # the leaf grows from the bough, up and down by turns
        a = math.radians(angle)
        _leaf(d, bx + math.cos(a) * length / 2, by - math.sin(a) * length / 2, length, 0.22 * h, angle, green, dark)
    half = [h * (0.08 - 0.035 * i / n) for i in range(n + 1)]
    d.polygon([(x, y - r) for (x, y), r in zip(pts, half)] + [(x, y + r) for (x, y), r in reversed(list(zip(pts, half)))],
              fill=bark)
    return draw.apply_opacity(out, desc)


@draw.recipe("trunk")
def draw_trunk(desc, w, h, t=0.0):
    """A fruit tree's trunk standing up the whole picture: brown bark with darker grooves running up
    it, a little wider at its foot, where two roots flare out into the ground."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    bark = draw.col(desc, "color", "7b4f2c")
    groove = core.shade(bark, 0.7)
    top, foot = 0.3, 0.5  # half widths as shares of the picture's width
    d.polygon([(w * (0.5 - top), 0), (w * (0.5 + top), 0), (w * (0.5 + foot), h), (w * (0.5 - foot), h)], fill=bark)
    for side in (-1, 1):
        d.polygon([(w * (0.5 + side * 0.3), h * 0.9), (w * (0.5 + side * 0.5), h), (w * (0.5 + side * 0.1), h)], fill=bark)
    for k in (-0.15, 0.02, 0.17):
        d.line([(w * (0.5 + k), h * 0.03), (w * (0.5 + 1.2 * k), h * 0.97)], fill=groove, width=max(1, round(0.07 * w)))
    return draw.apply_opacity(out, desc)


@draw.recipe("rubber_duck")
def draw_rubber_duck(desc, w, h, t=0.0):
    """A yellow rubber bath duck seen from the side, facing right: a round toy body it floats on, a
    round head with a painted black eye and a big orange bill, a wing drawn as a curve on its side
    and a little tail flicked up behind. Shiny and plain, a toy, not a bird."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    yellow = draw.col(desc, "color", "ffd21f")
    edge = core.shade(yellow, 0.72)
    orange = (255, 140, 26, 255)
    e = max(1, round(0.025 * w))
    tail = [(0.06 * w, 0.46 * h), (0.26 * w, 0.6 * h), (0.2 * w, 0.74 * h)]
    body = [0.08 * w, 0.5 * h, 0.86 * w, 0.94 * h]
    head = [0.44 * w, 0.1 * h, 0.84 * w, 0.5 * h]
    neck = [0.5 * w, 0.4 * h, 0.78 * w, 0.6 * h]
    bill = [(0.8 * w, 0.3 * h), (0.98 * w, 0.33 * h), (0.95 * w, 0.41 * h), (0.79 * w, 0.42 * h)]
    # the outline: every part drawn a little larger in the edge colour, then the parts over it
    d.polygon(bill, fill=core.shade(orange, 0.7))
    d.polygon([(x + (e if x > 0.1 * w else -e), y) for x, y in tail], fill=edge)
    for box in (body, head, neck):
        d.ellipse([box[0] - e, box[1] - e, box[2] + e, box[3] + e], fill=edge)
    d.polygon(tail, fill=yellow)
    for box in (body, head, neck):
        d.ellipse(box, fill=yellow)
    d.polygon([(0.81 * w, 0.315 * h), (0.955 * w, 0.34 * h), (0.935 * w, 0.395 * h), (0.81 * w, 0.405 * h)], fill=orange)
    _dot(d, 0.69 * w, 0.26 * h, 0.045 * w, (30, 30, 30, 255))
    _dot(d, 0.70 * w, 0.245 * h, 0.014 * w, (255, 255, 255, 255))
    d.arc([0.26 * w, 0.5 * h, 0.62 * w, 0.8 * h], 15, 165, fill=edge, width=max(1, round(0.03 * w)))
    _dot(d, 0.56 * w, 0.2 * h, 0.035 * w, (255, 250, 210, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("smoke")
def draw_smoke(desc, w, h, t=0.0):
    """Smoke rising out of a chimney: a short red-brick chimney at the bottom and round grey billows
    that come out of its top, dark near it, growing paler and bigger and drifting to one side as they
    rise to the top of the picture."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    brick = (176, 74, 52, 255)
    mortar = (120, 50, 36, 255)
    lw = max(1, round(0.02 * w))
    d.rectangle([0.36 * w, 0.74 * h, 0.64 * w, h - 1], fill=brick, outline=mortar, width=lw)
    d.rectangle([0.32 * w, 0.7 * h, 0.68 * w, 0.77 * h], fill=brick, outline=mortar, width=lw)
    for y in (0.83, 0.91):
        d.line([(0.36 * w, y * h), (0.64 * w, y * h)], fill=mortar, width=lw)
    d.line([(0.5 * w, 0.77 * h), (0.5 * w, 0.83 * h)], fill=mortar, width=lw)
    d.line([(0.43 * w, 0.83 * h), (0.43 * w, 0.91 * h)], fill=mortar, width=lw)
    d.line([(0.57 * w, 0.83 * h), (0.57 * w, 0.91 * h)], fill=mortar, width=lw)
    dark = draw.col(desc, "color", "546e7a")
    pale = (176, 190, 197)
    # billows from the chimney's mouth (bottom) to the top, each a cluster of three round puffs
    billows = [(0.5, 0.63, 0.09), (0.54, 0.5, 0.12), (0.6, 0.36, 0.14), (0.65, 0.2, 0.15)]
    for k, (x, y, r) in enumerate(billows):
        f = k / (len(billows) - 1)
        colour = tuple(round(dark[i] + (pale[i] - dark[i]) * f) for i in range(3)) + (round(250 - 40 * f),)
        for dx, dy, rr in ((-0.55, 0.2, 0.75), (0.55, 0.15, 0.8), (0.0, -0.25, 1.0)):
            _dot(d, (x + dx * r) * w, (y + dy * r) * h, rr * r * w, colour)
    return draw.apply_opacity(out, desc)


@draw.recipe("garden_gnome")
def draw_garden_gnome(desc, w, h, t=0.0):
    """A garden gnome standing, seen from the front: a tall pointed red hat that reaches down over
    its ears, a round pink face with a big nose and rosy cheeks, a long white beard over a blue
    tunic with a brown belt, two little arms and brown boots. In a frame family the gnome waves
    one arm up and down (t in [0, 1)). The gnome fills the band from "head" to "foot" (fractions of
    the height): room under the boots keeps a gnome behind a round bush from showing its toes under
    it, room over the hat lets a jumping gnome keep its hat inside the picture."""
    head, foot = desc.get("head", 0.0), desc.get("foot", 0.86)
    out = draw.new(w, h)
    out.alpha_composite(_gnome(desc, w, max(1, round((foot - head) * h)), t), (0, round(head * h)))
    return draw.apply_opacity(out, desc)


def _gnome(desc, w, h, t):
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    hat = draw.col(desc, "hat", "d62828")
    tunic = draw.col(desc, "tunic", "2f6fc4")
    skin = (255, 214, 170, 255)
    boot = (110, 70, 40, 255)
    white = (250, 250, 248, 255)
    ink = (40, 30, 30, 255)
    lw = max(1, round(0.02 * w))
    # boots and legs under the tunic
    for x in (0.36, 0.64):
        d.rounded_rectangle([(x - 0.13) * w, 0.88 * h, (x + 0.13) * w, 0.99 * h], radius=0.05 * w, fill=boot,
                            outline=core.shade(boot, 0.6), width=lw)
    # the tunic: a wide bell from the shoulders to the knees
    d.polygon([(0.3 * w, 0.5 * h), (0.7 * w, 0.5 * h), (0.9 * w, 0.9 * h), (0.1 * w, 0.9 * h)], fill=tunic,
              outline=core.shade(tunic, 0.6))
    d.rectangle([0.17 * w, 0.74 * h, 0.83 * w, 0.79 * h], fill=(120, 75, 35, 255))
    d.rectangle([0.44 * w, 0.735 * h, 0.56 * w, 0.795 * h], fill=(240, 200, 60, 255))
    # arms: the left one hangs, the right one waves (raised at t = 0, lowered half-way through)
    lift = 0.5 + 0.5 * math.cos(2 * math.pi * t)
    d.line([(0.28 * w, 0.56 * h), (0.13 * w, 0.74 * h)], fill=tunic, width=max(2, round(0.09 * w)))
    _dot(d, 0.12 * w, 0.76 * h, 0.06 * w, skin)
    hand = (0.9 * w, (0.74 - 0.3 * lift) * h)
    d.line([(0.72 * w, 0.56 * h), hand], fill=tunic, width=max(2, round(0.09 * w)))
    _dot(d, hand[0], hand[1], 0.06 * w, skin)
    # the face, then the long white beard over the chest
    fx, fy, fr = 0.5 * w, 0.42 * h, 0.2 * w
    d.ellipse([fx - fr, fy - fr * 0.9, fx + fr, fy + fr * 0.9], fill=skin, outline=core.shade(skin, 0.7), width=lw)
    d.polygon([(0.28 * w, 0.45 * h), (0.72 * w, 0.45 * h), (0.62 * w, 0.66 * h), (0.5 * w, 0.74 * h),
               (0.38 * w, 0.66 * h)], fill=white, outline=(200, 200, 200, 255))
    for cx, cy, r in ((0.34, 0.5, 0.09), (0.66, 0.5, 0.09), (0.42, 0.6, 0.1), (0.58, 0.6, 0.1)):
        _dot(d, cx * w, cy * h, r * w, white)
    # a white moustache under the big round nose, rosy cheeks and two eyes
    _dot(d, 0.43 * w, 0.46 * h, 0.07 * w, white)
    _dot(d, 0.57 * w, 0.46 * h, 0.07 * w, white)
    _dot(d, 0.34 * w, 0.43 * h, 0.045 * w, (245, 150, 140, 255))
    _dot(d, 0.66 * w, 0.43 * h, 0.045 * w, (245, 150, 140, 255))
    _dot(d, 0.5 * w, 0.42 * h, 0.065 * w, (240, 160, 130, 255))
    _dot(d, 0.41 * w, 0.37 * h, 0.03 * w, ink)
    _dot(d, 0.59 * w, 0.37 * h, 0.03 * w, ink)
    # the tall pointed red hat, its brim over the brow and ears
    d.polygon([(0.24 * w, 0.34 * h), (0.76 * w, 0.34 * h), (0.56 * w, 0.01 * h)], fill=hat, outline=core.shade(hat, 0.6))
    d.rounded_rectangle([0.22 * w, 0.3 * h, 0.78 * w, 0.36 * h], radius=0.03 * w, fill=core.shade(hat, 0.85),
                        outline=core.shade(hat, 0.6), width=lw)
    return out


def _blend(a, b, f):
    return tuple(round(a[i] + (b[i] - a[i]) * f) for i in range(4))


@draw.recipe("blueberry")
def draw_blueberry(desc, w, h, t=0.0):
    """One blueberry on its twig, as a fruit and not a ball: a slightly squat dusky blue-violet berry
    with the soft pale bloom of a blueberry's skin (no glossy shine), the crown of its blossom end on
    top (five pale pointed sepals round a dark opening, seen from a little above), and a short
    brown twig rising from beside the crown with two green leaves. Berry, twig and leaves touch, so
    the picture is one thing."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    skin = draw.col(desc, "skin", "3f4fa8")  # "color" is the catalogue's colour name
    dark = core.shade(skin, 0.55)
    bloom = (176, 190, 228, 255)
    leaf = (76, 160, 72, 255)
    vein = (46, 110, 48, 255)
    twig = (120, 82, 52, 255)
    # the berry: a squat round fruit, shaded from a dusty top-left to a deep lower right
    bx0, by0, bx1, by1 = 0.08 * w, 0.3 * h, 0.86 * w, 0.97 * h
    cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
    rx, ry = (bx1 - bx0) / 2, (by1 - by0) / 2
    # twig and leaves behind the berry's top
    lw = max(2, round(0.045 * w))
    d.line([(cx + 0.04 * w, by0 + 0.08 * h), (cx + 0.14 * w, 0.12 * h)], fill=twig, width=lw)
    _leaf(d, cx + 0.3 * w, 0.14 * h, 0.34 * w, 0.16 * w, 15, leaf, vein)
    _leaf(d, cx - 0.02 * w, 0.12 * h, 0.3 * w, 0.14 * w, 150, core.shade(leaf, 0.85), vein)
    d.ellipse([bx0, by0, bx1, by1], fill=core.shade(skin, 0.7))
    steps = 24
    for i in range(steps):
        f = i / (steps - 1)
        r = 1 - 0.55 * f
        ox, oy = -0.18 * rx * f, -0.2 * ry * f
        colour = _blend(core.shade(skin, 0.72), core.shade(skin, 1.12), f)
        d.ellipse([cx + ox - rx * r, cy + oy - ry * r, cx + ox + rx * r, cy + oy + ry * r], fill=colour)
    # the dusty bloom: a pale powder over the whole skin, thicker in soft patches; no shine
    haze = draw.new(w, h)
    hd = ImageDraw.Draw(haze)
    hd.ellipse([bx0, by0, bx1, by1], fill=bloom[:3] + (45,))
    for px, py, pr, a in ((-0.38, -0.12, 0.34, 120), (-0.05, 0.35, 0.3, 80), (0.4, 0.08, 0.22, 70)):
        hd.ellipse([cx + px * rx - pr * rx, cy + py * ry - pr * ry * 0.8, cx + px * rx + pr * rx, cy + py * ry + pr * ry * 0.8],
                   fill=bloom[:3] + (a,))
    haze = haze.filter(ImageFilter.GaussianBlur(max(1, w // 24)))
    mask = draw.new(w, h)
    ImageDraw.Draw(mask).ellipse([bx0, by0, bx1, by1], fill=(255, 255, 255, 255))
    haze.putalpha(ImageChops.multiply(haze.getchannel("A"), mask.getchannel("A")))
    out.alpha_composite(haze)
    d = ImageDraw.Draw(out)
    d.ellipse([bx0, by0, bx1, by1], outline=core.shade(skin, 0.45), width=max(1, round(0.02 * w)))
    # the crown of the blossom end on top, seen from a little above: five pale pointed sepals
    # round a dark opening, inside the berry's outline
    kx, ky = cx - 0.02 * w, by0 + 0.42 * ry
    kr, squash = 0.18 * w, 0.6
    crown = core.shade(skin, 1.45)
    points = []
    for i in range(10):
        a = math.radians(270 + 36 * i)
        r = kr if i % 2 == 0 else 0.62 * kr
        points.append((kx + r * math.cos(a), ky - squash * r * math.sin(a)))
    d.polygon(points, fill=crown, outline=core.shade(skin, 0.5))
    d.ellipse([kx - 0.4 * kr, ky - 0.4 * kr * squash, kx + 0.4 * kr, ky + 0.4 * kr * squash], fill=core.shade(skin, 0.35))
    return draw.apply_opacity(out, desc)


@draw.recipe("nesting_doll")
def draw_nesting_doll(desc, w, h, t=0.0):
    """A wooden nesting doll standing closed, seen from the front: a round-bellied red body under a
    round head in a red headscarf, a pale face with dark hair parted in the middle, two eyes, rosy
    cheeks and a smile, a white apron on her belly with a big flower on it, and a gold band where the
    two halves meet. A painted toy, whole."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    red = draw.col(desc, "color", "d32f2f")
    edge = core.shade(red, 0.6)
    face = (255, 224, 189, 255)
    hair = (70, 40, 25, 255)
    gold = (247, 193, 45, 255)
    white = (255, 250, 240, 255)
    ink = (40, 30, 30, 255)
    lw = max(1, round(0.022 * w))
    # body (a wide egg) and head (a circle) in one red silhouette
    d.ellipse([0.17 * w, 0.3 * h, 0.83 * w, 0.99 * h], fill=red, outline=edge, width=lw)
    d.ellipse([0.27 * w, 0.02 * h, 0.73 * w, 0.5 * h], fill=red, outline=edge, width=lw)
    d.rectangle([0.3 * w, 0.36 * h, 0.7 * w, 0.46 * h], fill=red)
    # the band where the halves meet, round the waist
    d.arc([0.2 * w, 0.42 * h, 0.8 * w, 0.62 * h], 10, 170, fill=gold, width=max(2, round(0.035 * w)))
    # the apron with a flower
    d.ellipse([0.3 * w, 0.56 * h, 0.7 * w, 0.95 * h], fill=white, outline=core.shade(white, 0.8), width=lw)
    fx, fy = 0.5 * w, 0.75 * h
    for k in range(6):
        a = math.radians(60 * k)
        _dot(d, fx + 0.075 * w * math.cos(a), fy + 0.075 * h * math.sin(a), 0.055 * w, (233, 30, 99, 255))
    _dot(d, fx, fy, 0.05 * w, gold)
    _leaf(d, fx - 0.12 * w, fy + 0.1 * h, 0.14 * w, 0.06 * w, 210, (76, 160, 72, 255), (46, 110, 48, 255))
    _leaf(d, fx + 0.12 * w, fy + 0.1 * h, 0.14 * w, 0.06 * w, -30, (76, 160, 72, 255), (46, 110, 48, 255))
    # the face in the scarf's opening: hair parted in the middle, eyes, cheeks and a smile
    d.ellipse([0.34 * w, 0.12 * h, 0.66 * w, 0.43 * h], fill=face, outline=core.shade(face, 0.75), width=lw)
    d.chord([0.34 * w, 0.12 * h, 0.66 * w, 0.34 * h], 180, 360, fill=hair)
    d.line([(0.5 * w, 0.13 * h), (0.5 * w, 0.22 * h)], fill=face, width=max(1, round(0.015 * w)))
    _dot(d, 0.44 * w, 0.28 * h, 0.022 * w, ink)
    _dot(d, 0.56 * w, 0.28 * h, 0.022 * w, ink)
    _dot(d, 0.4 * w, 0.34 * h, 0.03 * w, (244, 143, 177, 255))
    _dot(d, 0.6 * w, 0.34 * h, 0.03 * w, (244, 143, 177, 255))
    d.arc([0.45 * w, 0.32 * h, 0.55 * w, 0.39 * h], 20, 160, fill=(190, 40, 50, 255), width=max(1, round(0.018 * w)))
    # the scarf's knot under the chin
    d.polygon([(0.44 * w, 0.45 * h), (0.56 * w, 0.45 * h), (0.5 * w, 0.52 * h)], fill=core.shade(red, 0.85), outline=edge)
    return draw.apply_opacity(out, desc)


@draw.recipe("queen")
def draw_queen(desc, w, h, t=0.0):
    """A queen as a picture book shows her, a grown woman and no princess: a tall gold crown with
    arches over a red velvet cap and a cross on top, long hair falling behind her shoulders, a grown
    face with long lashes, red lips and pearl earrings, a wide white fur collar with black spots (ermine) over her
    shoulders and a long royal cape falling from it to the floor behind her, a gown to the floor,
    a gold orb with a cross in one hand and a gold sceptre in the other. One figure, whole."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    dress = draw.col(desc, "color", "c62828")
    cape = (106, 27, 154, 255)
    fur, spot = (250, 250, 246, 255), (35, 30, 30, 255)
    skin = (250, 212, 180, 255)
    hair = (196, 128, 52, 255)
    gold, gold_edge = (247, 193, 45, 255), (176, 124, 20, 255)
    velvet = (183, 28, 28, 255)
    ink = (50, 35, 35, 255)
    lw = max(1, round(0.018 * w))
    fx, fy, fr = 0.5 * w, 0.33 * h, 0.1 * w
    # the royal cape behind her: from her shoulders out to the floor, wider than her gown
    d.polygon([(fx - 0.2 * w, 0.46 * h), (fx + 0.2 * w, 0.46 * h), (0.97 * w, 0.98 * h), (0.03 * w, 0.98 * h)], fill=cape,
              outline=core.shade(cape, 0.6))
    d.line([(0.03 * w, 0.975 * h), (0.97 * w, 0.975 * h)], fill=fur, width=max(2, round(0.03 * w)))
    # her long hair, falling behind her shoulders onto the collar (behind her neck)
    d.polygon([(fx - 1.15 * fr, fy - 0.6 * fr), (fx + 1.15 * fr, fy - 0.6 * fr), (fx + 1.55 * fr, 0.5 * h), (fx + 0.9 * fr, 0.48 * h),
               (fx - 0.9 * fr, 0.48 * h), (fx - 1.55 * fr, 0.5 * h)], fill=hair, outline=core.shade(hair, 0.7))
    # the gown in front of the cape, to the floor
    d.polygon([(0.4 * w, 0.55 * h), (0.6 * w, 0.55 * h), (0.78 * w, 0.97 * h), (0.22 * w, 0.97 * h)], fill=dress,
              outline=core.shade(dress, 0.6))
    d.line([(0.4 * w, 0.6 * h), (0.6 * w, 0.6 * h)], fill=gold, width=max(2, round(0.02 * w)))
    for k in range(3):  # folds of the gown
        x = 0.36 + 0.14 * k
        d.line([(0.5 * w + (x - 0.5) * 0.5 * w, 0.63 * h), (x * w, 0.94 * h)], fill=core.shade(dress, 0.8),
               width=max(1, round(0.01 * w)))
    # the neck
    d.rectangle([fx - 0.035 * w, fy + 0.9 * fr, fx + 0.035 * w, 0.5 * h], fill=skin)
    # the ermine collar over her shoulders: white fur with black tail marks
    d.ellipse([fx - 0.25 * w, 0.44 * h, fx + 0.25 * w, 0.6 * h], fill=fur, outline=core.shade(fur, 0.75), width=lw)
    d.chord([fx - 0.06 * w, 0.42 * h, fx + 0.06 * w, 0.52 * h], 0, 180, fill=skin)
    for sx, sy in ((-0.18, 0.5), (-0.1, 0.56), (0.0, 0.575), (0.1, 0.56), (0.18, 0.5), (-0.2, 0.545), (0.2, 0.545)):
        d.polygon([(fx + sx * w, (sy - 0.012) * h), (fx + (sx - 0.012) * w, (sy + 0.02) * h), (fx + (sx + 0.012) * w, (sy + 0.02) * h)],
                  fill=spot)
    # her arms in the gown's sleeves: the sceptre in her left hand, the orb in her right
    d.line([(fx + 0.2 * w, 0.55 * h), (0.8 * w, 0.7 * h)], fill=dress, width=max(3, round(0.06 * w)))
    d.line([(fx - 0.2 * w, 0.55 * h), (0.22 * w, 0.7 * h)], fill=dress, width=max(3, round(0.06 * w)))
    d.line([(0.84 * w, 0.9 * h), (0.84 * w, 0.36 * h)], fill=gold_edge, width=max(2, round(0.04 * w)))
    d.line([(0.84 * w, 0.9 * h), (0.84 * w, 0.36 * h)], fill=gold, width=max(1, round(0.024 * w)))
    _dot(d, 0.84 * w, 0.33 * h, 0.045 * w, gold_edge)
    _dot(d, 0.84 * w, 0.33 * h, 0.034 * w, (229, 57, 53, 255))
    _dot(d, 0.82 * w, 0.7 * h, 0.03 * w, skin)
    ox, oy, orr = 0.2 * w, 0.66 * h, 0.06 * w
    d.ellipse([ox - orr, oy - orr, ox + orr, oy + orr], fill=gold, outline=gold_edge, width=lw)
    d.line([(ox - orr, oy), (ox + orr, oy)], fill=gold_edge, width=lw)
    d.line([(ox, oy - orr), (ox, oy - 1.6 * orr)], fill=gold_edge, width=max(2, round(0.016 * w)))
    d.line([(ox - 0.3 * orr, oy - 1.35 * orr), (ox + 0.3 * orr, oy - 1.35 * orr)], fill=gold_edge, width=max(2, round(0.016 * w)))
    _dot(d, 0.22 * w, 0.7 * h, 0.03 * w, skin)
    d.ellipse([fx - fr, fy - fr * 1.15, fx + fr, fy + fr * 1.15], fill=skin, outline=core.shade(skin, 0.7), width=lw)
    d.chord([fx - 1.02 * fr, fy - 1.2 * fr, fx + 1.02 * fr, fy - 0.05 * fr], 180, 360, fill=hair)
    for side in (-1, 1):
        ex, ey = fx + side * 0.4 * fr, fy + 0.05 * fr
        _dot(d, ex, ey, 0.14 * fr, ink)
        for k in (-1, 0, 1):  # long lashes
            d.line([(ex + k * 0.1 * fr, ey - 0.1 * fr), (ex + k * 0.16 * fr + side * 0.06 * fr, ey - 0.3 * fr)], fill=ink,
                   width=max(1, round(0.007 * w)))
        _dot(d, fx + side * 0.6 * fr, fy + 0.45 * fr, 0.18 * fr, (240, 150, 150, 255))
        _dot(d, fx + side * 1.02 * fr, fy + 0.45 * fr, 0.1 * fr, (250, 250, 250, 255))  # a pearl earring
    d.ellipse([fx - 0.3 * fr, fy + 0.5 * fr, fx + 0.3 * fr, fy + 0.78 * fr], fill=(211, 47, 47, 255))  # red lips
    # the tall crown: a gold band with jewels, arches over a red velvet cap, a cross on top
    cx0, cx1, base, band = fx - 1.05 * fr, fx + 1.05 * fr, fy - 0.85 * fr, fy - 1.3 * fr
    top = fy - 2.45 * fr
    d.ellipse([cx0 + 0.1 * fr, top + 0.25 * fr, cx1 - 0.1 * fr, band + 0.3 * fr], fill=velvet)
    d.arc([cx0, top + 0.2 * fr, cx1, band + 1.1 * fr], 180, 360, fill=gold, width=max(2, round(0.03 * w)))
    d.line([(fx, top + 0.2 * fr), (fx, band)], fill=gold, width=max(2, round(0.03 * w)))
    d.rectangle([cx0, band, cx1, base], fill=gold, outline=gold_edge)
    for k, jewel in enumerate(((229, 57, 53, 255), (30, 136, 229, 255), (67, 160, 71, 255), (30, 136, 229, 255),
                               (229, 57, 53, 255))):
        _dot(d, fx + (k - 2) * 0.42 * fr, (band + base) / 2, 0.13 * fr, jewel)
    d.line([(fx, top + 0.25 * fr), (fx, top - 0.45 * fr)], fill=gold_edge, width=max(2, round(0.03 * w)))
    d.line([(fx - 0.25 * fr, top - 0.15 * fr), (fx + 0.25 * fr, top - 0.15 * fr)], fill=gold_edge, width=max(2, round(0.03 * w)))
    return draw.apply_opacity(out, desc)

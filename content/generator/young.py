"""Young farm and home animals, each drawn as a child knows a baby animal: a big round head, big
eyes, a short snout, a round body on short legs and a stubby tail, in its mother's colours and
markings so that it is plainly her kind. They stand seen from the side, looking left (towards the
mothers' column of the mother and baby quiz), flat-coloured like the emoji mothers beside them:
no outlines, the far legs a shade darker than the near ones.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import core, draw

INK = (44, 49, 44, 255)
WHITE = (255, 255, 255, 255)


class _Shapes:
    """Draws shapes onto a mask in figure units: (0, 0) is the top left of the figure's square,
    1 its side; y goes down."""

    def __init__(self, mask, unit):
        self.d = ImageDraw.Draw(mask)
        self.u = unit

    def _p(self, x, y):
        return (x * self.u, y * self.u)

    def ellipse(self, cx, cy, rx, ry, turn=0.0):
        """An ellipse, turned by `turn` degrees (clockwise on the picture)."""
        a = math.radians(turn)
        pts = []
        for k in range(72):
            t = 2 * math.pi * k / 72
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append(self._p(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
        self.d.polygon(pts, fill=255)
        return self

    def circle(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r)

    def poly(self, points):
        self.d.polygon([self._p(x, y) for x, y in points], fill=255)
        return self

    def limb(self, top, bottom, r_top, r_bottom):
        """A rounded, tapering limb from top to bottom (a leg, a neck, a tail)."""
        (x0, y0), (x1, y1) = top, bottom
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        px, py = -dy / n, dx / n
        self.poly([(x0 + px * r_top, y0 + py * r_top), (x1 + px * r_bottom, y1 + py * r_bottom),
                   (x1 - px * r_bottom, y1 - py * r_bottom), (x0 - px * r_top, y0 - py * r_top)])
        self.circle(x0, y0, r_top)
        self.circle(x1, y1, r_bottom)
        return self

    def curve(self, p0, p1, p2, r0, r1, steps=24):
        """A band along the quadratic curve p0, p1, p2, r0 thick at its start and r1 at its end
        (half widths)."""
        for k in range(steps + 1):
            s = k / steps
            x = (1 - s) ** 2 * p0[0] + 2 * (1 - s) * s * p1[0] + s * s * p2[0]
            y = (1 - s) ** 2 * p0[1] + 2 * (1 - s) * s * p1[1] + s * s * p2[1]
            self.circle(x, y, r0 + (r1 - r0) * s)
        return self

    def fluff(self, cx, cy, rx, ry, puffs, r):
        """A soft fluffy cloud: an ellipse with `puffs` round tufts of radius r along its rim."""
        self.ellipse(cx, cy, rx, ry)
        for k in range(puffs):
            t = 2 * math.pi * (k + 0.5) / puffs
            self.circle(cx + rx * math.cos(t), cy + ry * math.sin(t), r)
        return self


class _Figure:
    """A figure painted layer on layer on a clear square canvas of side `size` pixels."""

    def __init__(self, size):
        self.size = size
        self.img = draw.new(size, size)

    def shape(self):
        mask = Image.new("L", (self.size, self.size), 0)
        return mask, _Shapes(mask, self.size)

    def paint(self, mask, colour, clip=None):
        if clip is not None:
            mask = ImageChops.multiply(mask, clip)
        self.img.paste(Image.new("RGBA", self.img.size, colour), (0, 0), mask)

    def shape_of(self, draw_shapes):
        """The mask of what draw_shapes(s) draws, painted nowhere."""
        mask, s = self.shape()
        draw_shapes(s)
        return mask

    def fill(self, colour, draw_shapes, clip=None):
        """Paints what draw_shapes(s) draws in colour (inside clip, if given); returns its mask."""
        mask = self.shape_of(draw_shapes)
        self.paint(mask, colour, clip)
        return mask

    def outlined(self, colour, edge, width, draw_shapes):
        """Paints what draw_shapes(s) draws in colour with an edge `width` wide round it."""
        mask = self.shape_of(draw_shapes)
        grow = 2 * max(1, round(width * self.size)) + 1
        self.paint(mask.filter(ImageFilter.MaxFilter(grow)), edge)
        self.paint(mask, colour)

    def line(self, points, colour, width, caps=True):
        d = ImageDraw.Draw(self.img)
        d.line([(x * self.size, y * self.size) for x, y in points], fill=colour,
               width=max(1, round(width * self.size)), joint="curve")
        for x, y in (points[0], points[-1]) if caps else ():
            r = width * self.size / 2
            d.ellipse([x * self.size - r, y * self.size - r, x * self.size + r, y * self.size + r], fill=colour)

    def arc(self, cx, cy, rx, ry, start, end, colour, width):
        ImageDraw.Draw(self.img).arc([(cx - rx) * self.size, (cy - ry) * self.size, (cx + rx) * self.size,
                                      (cy + ry) * self.size], start, end, fill=colour,
                                     width=max(1, round(width * self.size)))

    def eye(self, cx, cy, r):
        """A big, shining baby's eye: a dark oval with a large white glint and a small one."""
        self.fill(INK, lambda s: s.ellipse(cx, cy, r, r * 1.15))
        self.fill(WHITE, lambda s: s.circle(cx - 0.3 * r, cy - 0.38 * r, 0.36 * r))
        self.fill(WHITE, lambda s: s.circle(cx + 0.35 * r, cy + 0.4 * r, 0.16 * r))

    def framed(self, w, h, fit=0.92):
        """The figure cut to its ink and fitted into a w x h picture, in the middle of it."""
        box = self.img.getbbox()
        if box is None:
            return draw.new(w, h)
        out = draw.new(w, h)
        draw.paste_center(out, draw.fit_into(self.img.crop(box), w, h, fit), w / 2, h / 2)
        return out


def _legs(f, hips, top, ground, r_top, r_foot, colour, hoof=None, hoof_h=0.0):
    """Short legs standing on the ground line; a hoof of colour `hoof` at each foot."""
    for x in hips:
        f.fill(colour, lambda s, x=x: s.limb((x, top), (x, ground - r_foot), r_top, r_foot))
        if hoof is not None:
            f.fill(hoof, lambda s, x=x: s.poly([(x - r_foot * 1.05, ground - hoof_h), (x + r_foot * 1.05, ground - hoof_h),
                                                  (x + r_foot * 1.1, ground), (x - r_foot * 1.1, ground)])
                   .ellipse(x, ground - 0.004, r_foot * 1.1, 0.012))


def _ears(f, hx, hy, outer, lining, shape, tip, inner):
    """Both ears, mirrored about the head's middle (hx, hy): each the outer shape with a round tip, then its
    lining inside. Points are the right ear's, as offsets from the head's middle."""
    for side in (-1, 1):
        f.fill(outer, lambda s, side=side: s.poly([(hx + side * dx, hy + dy) for dx, dy in shape])
               .circle(hx + side * tip[0], hy + tip[1], tip[2]))
        f.fill(lining, lambda s, side=side: s.poly([(hx + side * dx, hy + dy) for dx, dy in inner]))


@draw.recipe("kitten")
def draw_kitten(desc, w, h, t=0.0):
    """A kitten in the mother cat's colours: golden fur with orange tabby stripes on its brow and
    back, rusty far legs, a big round head turned to the child with two big pointed ears (pink
    inside), big shining eyes, a tiny nose and whiskers, a round body on short legs and a short
    tail held straight up."""
    fur = draw.col(desc, "color", "ffb800")
    stripe = draw.col(desc, "stripes", "fb8b02")
    far = draw.col(desc, "far", "b85c3e")
    pink = draw.col(desc, "ear", "fed0ab")
    whisker = (136, 128, 113, 255)
    f = _Figure(max(w, h))
    # the tail: short and held straight up behind
    f.fill(fur, lambda s: s.curve((0.8, 0.62), (0.87, 0.56), (0.86, 0.45), 0.042, 0.036))
    # far legs behind the body
    _legs(f, (0.5, 0.78), 0.7, 0.88, 0.048, 0.044, far)
    body = f.fill(fur, lambda s: s.ellipse(0.62, 0.66, 0.22, 0.15))
    for x in (0.66, 0.74):
        f.fill(stripe, lambda s, x=x: s.ellipse(x, 0.53, 0.022, 0.07, 12), clip=body)
    # near legs, short and round-footed
    _legs(f, (0.45, 0.72), 0.72, 0.9, 0.052, 0.048, fur)
    # the big head over the front of the body, its ears first
    hx, hy, hr = 0.33, 0.44, 0.23
    _ears(f, hx, hy, fur, pink, [(0.215, -0.02), (0.185, -0.3), (0.02, -0.17)], (0.172, -0.285, 0.016),
          [(0.18, -0.08), (0.17, -0.25), (0.07, -0.16)])
    head = f.fill(fur, lambda s: s.ellipse(hx, hy, hr, hr * 0.88))
    for dx, lean in ((-0.05, -10), (0.0, 0), (0.05, 10)):
        f.fill(stripe, lambda s, dx=dx, lean=lean: s.ellipse(hx + dx, hy - 0.17, 0.015, 0.05, lean), clip=head)
    f.fill(core.shade(fur, 1.3), lambda s: s.ellipse(hx, hy + 0.1, 0.1, 0.065))
    for side in (-1, 1):
        f.eye(hx + side * 0.085, hy - 0.015, 0.046)
    f.fill((205, 110, 90, 255), lambda s: s.poly([(hx - 0.024, hy + 0.055), (hx + 0.024, hy + 0.055), (hx, hy + 0.085)]))
    f.arc(hx - 0.023, hy + 0.09, 0.023, 0.02, 10, 170, INK, 0.011)
    f.arc(hx + 0.023, hy + 0.09, 0.023, 0.02, 10, 170, INK, 0.011)
    for side in (-1, 1):
        for dy in (-1, 1):
            f.line([(hx + side * 0.12, hy + 0.075 + dy * 0.008), (hx + side * 0.25, hy + 0.06 + dy * 0.03)], whisker, 0.008,
                   caps=False)
    return draw.apply_opacity(f.framed(w, h), desc)


@draw.recipe("puppy")
def draw_puppy(desc, w, h, t=0.0):
    """A poodle puppy in its mother's colours: a fluffy pale grey coat of round curls, long curly
    dark grey ears hanging beside a big round face turned to the child, a fluffy top-knot, big
    shining eyes over a short light snout with a black nose and a pink tongue, short grey legs with
    pale fluffy feet, and a stubby tail with a pom-pom."""
    coat = draw.col(desc, "color", "dfdfdf")
    ear = draw.col(desc, "ears", "878789")
    leg = draw.col(desc, "legs", "a8a8a8")
    tongue = draw.col(desc, "tongue", "f0808f")
    far = core.shade(leg, 0.85)
    f = _Figure(max(w, h))
    # the stubby tail and its pom-pom
    f.fill(leg, lambda s: s.limb((0.8, 0.58), (0.86, 0.5), 0.025, 0.02))
    f.fill(coat, lambda s: s.fluff(0.87, 0.46, 0.035, 0.035, 7, 0.022))
    # far legs, then the fluffy body, then the near legs with their fluffy feet
    _legs(f, (0.52, 0.79), 0.7, 0.85, 0.044, 0.04, far)
    for x in (0.52, 0.79):
        f.fill(core.shade(coat, 0.9), lambda s, x=x: s.fluff(x, 0.845, 0.037, 0.023, 6, 0.019))
    f.fill(core.shade(coat, 0.93), lambda s: s.fluff(0.63, 0.65, 0.21, 0.13, 11, 0.05))
    f.fill(coat, lambda s: s.fluff(0.62, 0.63, 0.2, 0.12, 11, 0.045))
    _legs(f, (0.46, 0.73), 0.72, 0.86, 0.047, 0.042, leg)
    for x in (0.46, 0.73):
        f.fill(coat, lambda s, x=x: s.fluff(x, 0.865, 0.04, 0.025, 6, 0.021))
    # the head: long curly ears hanging each side, the round face, a fluffy top-knot
    hx, hy, hr = 0.32, 0.43, 0.19
    for side in (-1, 1):
        f.fill(ear, lambda s, side=side: s.fluff(hx + side * 0.18, hy + 0.07, 0.055, 0.12, 8, 0.035))
    f.fill(coat, lambda s: s.circle(hx, hy, hr))
    f.fill(coat, lambda s: s.fluff(hx, hy - 0.18, 0.1, 0.06, 8, 0.045))
    for side in (-1, 1):
        f.eye(hx + side * 0.075, hy - 0.01, 0.042)
    # the short snout: a pale round muzzle, the nose, the mouth and the tongue
    f.fill(core.shade(coat, 1.6), lambda s: s.ellipse(hx, hy + 0.1, 0.085, 0.06))
    f.fill(tongue, lambda s: s.ellipse(hx, hy + 0.148, 0.022, 0.03))
    f.fill(INK, lambda s: s.ellipse(hx, hy + 0.07, 0.03, 0.022))
    f.line([(hx, hy + 0.085), (hx, hy + 0.11)], INK, 0.01)
    f.arc(hx - 0.028, hy + 0.1, 0.028, 0.02, 10, 170, INK, 0.01)
    f.arc(hx + 0.028, hy + 0.1, 0.028, 0.02, 10, 170, INK, 0.01)
    return draw.apply_opacity(f.framed(w, h), desc)


@draw.recipe("calf")
def draw_calf(desc, w, h, t=0.0):
    """A calf in its mother cow's colours: white with big black patches, a big round head turned
    to the child with a black patch round one eye, ears standing out to the sides (pink inside), no
    horns, big shining eyes over a broad pink muzzle, a round body on short legs with grey far legs
    and dark little hooves, and a short tail with a black tuft. No udder: she is a baby."""
    coat = draw.col(desc, "color", "dfdfdf")
    patch = draw.col(desc, "patches", "4d4d4d")
    far = draw.col(desc, "far", "adadb8")
    pink = draw.col(desc, "muzzle", "ffd1b3")
    nose = draw.col(desc, "nose", "fea8a7")
    f = _Figure(max(w, h))
    # the short tail with its tuft
    f.fill(coat, lambda s: s.curve((0.8, 0.56), (0.87, 0.6), (0.87, 0.7), 0.018, 0.014))
    f.fill(patch, lambda s: s.ellipse(0.87, 0.72, 0.022, 0.032))
    _legs(f, (0.53, 0.78), 0.7, 0.87, 0.045, 0.04, far, hoof=patch, hoof_h=0.03)
    body = f.fill(coat, lambda s: s.ellipse(0.63, 0.64, 0.21, 0.14))
    f.fill(patch, lambda s: s.ellipse(0.7, 0.56, 0.09, 0.07, 20).ellipse(0.52, 0.71, 0.06, 0.045, -10), clip=body)
    _legs(f, (0.47, 0.74), 0.72, 0.88, 0.048, 0.043, coat, hoof=patch, hoof_h=0.03)
    f.fill(patch, lambda s: s.ellipse(0.74, 0.77, 0.05, 0.03), clip=f.fill(coat, lambda s: s.limb((0.74, 0.72), (0.74, 0.84), 0.048, 0.043)))
    # the head: dark ears standing out (pink inside), the round face, a patch round one eye
    hx, hy, hr = 0.33, 0.46, 0.18
    for side in (-1, 1):
        f.fill(patch, lambda s, side=side: s.ellipse(hx + side * 0.22, hy - 0.09, 0.085, 0.042, side * -20))
        f.fill(nose, lambda s, side=side: s.ellipse(hx + side * 0.23, hy - 0.09, 0.055, 0.022, side * -20))
    head = f.fill(coat, lambda s: s.ellipse(hx, hy, hr, hr * 1.02))
    f.fill(patch, lambda s: s.ellipse(hx + 0.11, hy - 0.08, 0.1, 0.1, 25).ellipse(hx - 0.06, hy - 0.19, 0.09, 0.05, 10), clip=head)
    for side in (-1, 1):
        f.eye(hx + side * 0.075, hy - 0.03, 0.042)
    f.fill(pink, lambda s: s.ellipse(hx, hy + 0.11, 0.12, 0.075))
    for side in (-1, 1):
        f.fill(core.shade(nose, 0.85), lambda s, side=side: s.ellipse(hx + side * 0.045, hy + 0.1, 0.02, 0.014, side * 20))
    f.arc(hx, hy + 0.12, 0.04, 0.025, 20, 160, core.shade(nose, 0.7), 0.01)
    return draw.apply_opacity(f.framed(w, h), desc)


@draw.recipe("piglet")
def draw_piglet(desc, w, h, t=0.0):
    """A piglet in its mother's colours: pale pink skin, a big round head turned to the child with
    floppy ears (their insides the mother's deep pink), big shining eyes over a round pink snout
    with two nostrils, rosy cheeks, a plump round body on short stubby legs, and a little curly
    tail."""
    skin = draw.col(desc, "color", "ffd2b1")
    snout = draw.col(desc, "snout", "ff7d86")
    deep = draw.col(desc, "ears", "e6508f")
    far = core.shade(skin, 0.9)
    f = _Figure(max(w, h))
    # the curly tail
    f.arc(0.86, 0.56, 0.035, 0.035, 100, 460, skin, 0.018)
    f.fill(skin, lambda s: s.limb((0.8, 0.6), (0.84, 0.58), 0.012, 0.01))
    _legs(f, (0.55, 0.78), 0.7, 0.86, 0.045, 0.043, far)
    f.fill(skin, lambda s: s.ellipse(0.63, 0.64, 0.22, 0.15))
    _legs(f, (0.49, 0.73), 0.72, 0.87, 0.048, 0.046, skin)
    # the head and its ears, folded over and flopping forward
    hx, hy, hr = 0.33, 0.45, 0.19
    _ears(f, hx, hy, skin, deep, [(0.03, -0.18), (0.17, -0.16), (0.25, -0.04)], (0.1, -0.15, 0.05),
          [(0.09, -0.17), (0.16, -0.15), (0.22, -0.07)])
    f.fill(skin, lambda s: s.ellipse(hx, hy, hr * 1.05, hr))
    for side in (-1, 1):
        f.eye(hx + side * 0.08, hy - 0.04, 0.04)
        f.fill(core.shade(snout, 1.35), lambda s, side=side: s.ellipse(hx + side * 0.13, hy + 0.06, 0.035, 0.022))
    f.fill(snout, lambda s: s.ellipse(hx, hy + 0.06, 0.075, 0.055))
    for side in (-1, 1):
        f.fill(core.shade(snout, 0.55), lambda s, side=side: s.ellipse(hx + side * 0.028, hy + 0.06, 0.014, 0.022))
    f.arc(hx, hy + 0.1, 0.05, 0.035, 30, 150, core.shade(snout, 0.6), 0.01)
    return draw.apply_opacity(f.framed(w, h), desc)


@draw.recipe("foal")
def draw_foal(desc, w, h, t=0.0):
    """A foal in its mother horse's colours: a sandy coat, a big head seen from the side with a
    short round muzzle (its darker nose), a big shining eye and upright ears, a short fuzzy brown
    mane and a short fluffy brown tail, a round body, and legs darker towards the little brown
    hooves, standing still."""
    coat = draw.col(desc, "color", "feaf5f")
    mane = draw.col(desc, "mane", "865b52")
    sock = draw.col(desc, "socks", "b3875d")
    hoof = draw.col(desc, "hooves", "6b4733")
    far = core.shade(coat, 0.88)
    f = _Figure(max(w, h))
    # the short fluffy tail
    f.fill(mane, lambda s: s.curve((0.8, 0.55), (0.88, 0.58), (0.86, 0.7), 0.03, 0.04))
    for x in (0.53, 0.77):
        f.fill(far, lambda s, x=x: s.limb((x, 0.68), (x, 0.86), 0.042, 0.032))
        f.fill(core.shade(sock, 0.88), lambda s, x=x: s.limb((x, 0.81), (x, 0.86), 0.033, 0.032))
        f.fill(hoof, lambda s, x=x: s.poly([(x - 0.032, 0.86), (x + 0.032, 0.86), (x + 0.036, 0.89), (x - 0.036, 0.89)]))
    f.fill(coat, lambda s: s.ellipse(0.64, 0.62, 0.2, 0.14))
    for x in (0.47, 0.72):
        f.fill(coat, lambda s, x=x: s.limb((x, 0.7), (x, 0.87), 0.047, 0.033))
        f.fill(sock, lambda s, x=x: s.limb((x, 0.82), (x, 0.87), 0.035, 0.033))
        f.fill(hoof, lambda s, x=x: s.poly([(x - 0.033, 0.87), (x + 0.033, 0.87), (x + 0.038, 0.905), (x - 0.038, 0.905)]))
    # the neck and head: the skull, the short muzzle below and in front of it
    hx, hy, hr = 0.34, 0.36, 0.15
    f.fill(coat, lambda s: s.poly([(hx - 0.02, hy + 0.06), (hx + 0.12, hy - 0.07), (0.58, 0.5), (0.56, 0.62),
                                   (0.44, 0.68)]))
    for dx, lean, colour in ((0.1, 25, far), (0.05, 12, coat)):
        f.fill(colour, lambda s, dx=dx, lean=lean: s.ellipse(hx + dx, hy - 0.16, 0.03, 0.075, lean))
        f.fill(sock, lambda s, dx=dx, lean=lean: s.ellipse(hx + dx, hy - 0.155, 0.014, 0.05, lean))
    f.fill(coat, lambda s: s.circle(hx, hy, hr))
    muzzle = f.fill(coat, lambda s: s.ellipse(hx - 0.12, hy + 0.08, 0.1, 0.075, -15))
    f.fill(sock, lambda s: s.ellipse(hx - 0.17, hy + 0.1, 0.055, 0.055, -15), clip=muzzle)
    f.fill(core.shade(hoof, 0.9), lambda s: s.ellipse(hx - 0.18, hy + 0.075, 0.014, 0.02, -20))
    f.arc(hx - 0.17, hy + 0.1, 0.04, 0.03, 40, 120, core.shade(hoof, 0.9), 0.01)
    # the short fuzzy mane along the back of the neck and a little forelock between the ears
    top, bend, withers = (hx + 0.05, hy - 0.12), (hx + 0.15, hy - 0.07), (0.57, 0.49)
    f.fill(mane, lambda s: s.curve(top, bend, withers, 0.032, 0.026))
    for k in range(1, 7):
        u = k / 7
        x = (1 - u) ** 2 * top[0] + 2 * (1 - u) * u * bend[0] + u * u * withers[0]
        y = (1 - u) ** 2 * top[1] + 2 * (1 - u) * u * bend[1] + u * u * withers[1]
        f.fill(mane, lambda s, x=x, y=y: s.circle(x + 0.022, y - 0.018, 0.022))
    f.fill(mane, lambda s: s.ellipse(hx + 0.02, hy - 0.13, 0.05, 0.028, -25))
    f.eye(hx - 0.02, hy - 0.02, 0.04)
    return draw.apply_opacity(f.framed(w, h), desc)


@draw.recipe("chick")
def draw_chick(desc, w, h, t=0.0):
    """A chick drawn as the mother hen beside it is drawn (the same outlined style): a round ball
    of yellow down with a big round head, a big shining eye, a little beak and short legs with
    toes in the hen's own beak-and-leg yellow, a small wing and a tuft of down on its crown."""
    down = draw.col(desc, "color", "fcc428")
    beak = draw.col(desc, "beak", "f0aa1e")
    edge = core.shade(beak, 0.78)
    wing = draw.col(desc, "wing", "ffbe28")
    f = _Figure(max(w, h))
    lw = 0.014
    # short legs and toes under the body
    for x in (0.48, 0.6):
        f.line([(x, 0.8), (x, 0.9)], beak, 0.03)
        for dx in (-0.05, 0.0, 0.04):
            f.line([(x, 0.9), (x + dx, 0.93)], beak, 0.022)

    def outlined(colour, draw_shapes):
        f.outlined(colour, edge, lw, draw_shapes)

    # the body, a round ball of down, and its little tail of down behind
    outlined(down, lambda s: s.poly([(0.74, 0.5), (0.86, 0.43), (0.82, 0.58)]).ellipse(0.56, 0.62, 0.25, 0.21))
    # the big round head and a tuft of down on its crown
    outlined(down, lambda s: s.circle(0.33, 0.38, 0.18))
    f.fill(down, lambda s: s.ellipse(0.42, 0.5, 0.1, 0.08))
    for dx, lean in ((-0.02, -25), (0.02, 10)):
        outlined(down, lambda s, dx=dx, lean=lean: s.ellipse(0.34 + dx, 0.2, 0.018, 0.05, lean))
    f.fill(down, lambda s: s.circle(0.33, 0.38, 0.18))
    # the small wing folded on its side
    outlined(wing, lambda s: s.ellipse(0.6, 0.6, 0.13, 0.08, -20))
    # the beak and the eye, a pink cheek
    f.fill(edge, lambda s: s.poly([(0.18, 0.36), (0.09, 0.42), (0.19, 0.46)]))
    f.fill(beak, lambda s: s.poly([(0.185, 0.37), (0.105, 0.418), (0.19, 0.448)]))
    f.eye(0.28, 0.34, 0.042)
    f.fill((255, 170, 150, 255), lambda s: s.ellipse(0.3, 0.44, 0.035, 0.022))
    return draw.apply_opacity(f.framed(w, h), desc)

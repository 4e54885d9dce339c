"""Characters of the activities drawn whole, as a child knows them: a lion and a fox running seen
from the side (facing right, the way they run), with legs that move through the frames of a run;
cars seen from above for a road seen from above; the caterpillar's head for its round segments.
"""

import math

from PIL import Image, ImageDraw

from . import core, draw


class _Shifted:
    """An ImageDraw that moves every shape right by dx: a figure drawn from x = 0 keeps a margin."""

    def __init__(self, d, dx):
        self._d, self._dx = d, dx

    def _xy(self, xy):
        if xy and isinstance(xy[0], (tuple, list)):
            return [(x + self._dx, y) for x, y in xy]
        return [v + self._dx if i % 2 == 0 else v for i, v in enumerate(xy)]

    def ellipse(self, xy, **kw):
        self._d.ellipse(self._xy(xy), **kw)

    def line(self, xy, **kw):
        self._d.line(self._xy(xy), **kw)

    def polygon(self, xy, **kw):
        self._d.polygon(self._xy(xy), **kw)

    def arc(self, xy, start, end, **kw):
        self._d.arc(self._xy(xy), start, end, **kw)


def _ellipse(d, cx, cy, rx, ry, fill):
    d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=fill)


def _leg(d, hip, angle, length, width, colour, bend=0.35, paw=None):
    """A leg hanging from hip (x, y) swung by angle (radians, positive = forward, to the right): a
    thigh and a shin with a knee bent back by bend, a round paw at its foot ("paw" colours it)."""
    hx, hy = hip
    kx = hx + math.sin(angle) * length * 0.5
    ky = hy + math.cos(angle) * length * 0.5
    shin = angle - bend
    fx = kx + math.sin(shin) * length * 0.5
    fy = ky + math.cos(shin) * length * 0.5
    d.line([(hx, hy), (kx, ky), (fx, fy)], fill=colour, width=max(1, round(width)), joint="curve")
    for x, y, r in ((hx, hy, width * 0.62), (kx, ky, width * 0.5)):
        _ellipse(d, x, y, r, r, colour)
    if paw is not None:
        d.line([(kx + (fx - kx) * 0.45, ky + (fy - ky) * 0.45), (fx, fy)], fill=paw, width=max(1, round(width * 0.96)))
    _ellipse(d, fx + width * 0.22, fy - width * 0.05, width * 0.62, width * 0.45, paw or colour)
    return fx, fy


def _gait(t, jumping):
    """Leg swings of a run at phase t: (far hind, far front, near hind, near front) in radians. A jump
    stretches the front legs forward and the hind legs back."""
    if jumping:
        return (-0.55, 0.9, -0.7, 1.05)
    a = 2 * math.pi * t
    return (0.55 * math.sin(a + 0.5), 0.6 * math.sin(a + math.pi + 0.5), 0.55 * math.sin(a), 0.6 * math.sin(a + math.pi))


def _band(points, widths):
    """The outline of a band along points, widths[i] across at point i (a tail of changing thickness)."""
    left, right = [], []
    for i, (x, y) in enumerate(points):
        (ax, ay), (bx, by) = points[max(0, i - 1)], points[min(len(points) - 1, i + 1)]
        nx, ny = ay - by, bx - ax
        n = math.hypot(nx, ny) or 1.0
        hw = widths[i] / 2
        left.append((x + nx / n * hw, y + ny / n * hw))
        right.append((x - nx / n * hw, y - ny / n * hw))
    return left + right[::-1]


def _tail_points(base, ctrl, tip, n=24):
    (x0, y0), (x1, y1), (x2, y2) = base, ctrl, tip
    pts = []
    for i in range(n + 1):
        s = i / n
        pts.append(((1 - s) ** 2 * x0 + 2 * (1 - s) * s * x1 + s * s * x2, (1 - s) ** 2 * y0 + 2 * (1 - s) * s * y1 + s * s * y2))
    return pts


@draw.recipe("lion")
def draw_lion(desc, w, h, t=0.0):
    """A lion running to the right, seen from the side, its feet on the picture's bottom edge: a tawny
    body and legs, a big round mane of darker brown round its face, a thin tail raised behind with a
    dark tuft at its end. The legs move through a run with the frame phase t; "jump": true stretches
    them out as in a leap."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    fur = draw.col(desc, "color", "e0a040")
    dark = core.shade(fur, 0.78)
    mane = draw.col(desc, "mane", "a0521d")
    mane_dark = core.shade(mane, 0.8)
    pale = draw.col(desc, "belly", "f6d391")
    ink = (50, 30, 20, 255)
    jumping = bool(desc.get("jump"))
    u = 0.9 * w  # the lion, tail to mane, with a margin each side
    d = _Shifted(d, 0.06 * w)
    bob = 0.0 if jumping else -abs(math.sin(2 * math.pi * t)) * 0.025 * u
    ground = h * 0.985
    body_y = ground - 0.47 * u + bob
    leg_len = 0.4 * u
    leg_w = 0.1 * u
    far_hind, far_front, near_hind, near_front = _gait(t, jumping)
    hip_x, shoulder_x = 0.27 * u, 0.62 * u
    # the tail behind, rising in a curve to its tuft at the top left
    tail = _tail_points((0.14 * u, body_y - 0.02 * u), (-0.02 * u, body_y - 0.2 * u), (0.1 * u, body_y - 0.46 * u))
    d.line(tail, fill=fur, width=max(1, round(0.045 * u)), joint="curve")
    tx, ty = tail[-1]
    _ellipse(d, tx, ty - 0.02 * u, 0.075 * u, 0.095 * u, mane)
    _ellipse(d, tx + 0.01 * u, ty - 0.04 * u, 0.045 * u, 0.055 * u, mane_dark)
    # the far legs, darker, behind the body
    _leg(d, (hip_x + 0.03 * u, body_y + 0.05 * u), far_hind, leg_len, leg_w, dark, bend=-0.35)
    _leg(d, (shoulder_x - 0.02 * u, body_y + 0.05 * u), far_front, leg_len, leg_w, dark, bend=0.3)
    # the body: a long oval with a paler belly
    _ellipse(d, 0.44 * u, body_y, 0.33 * u, 0.17 * u, fur)
    _ellipse(d, 0.46 * u, body_y + 0.075 * u, 0.2 * u, 0.065 * u, pale)
    # the near legs
    _leg(d, (hip_x, body_y + 0.06 * u), near_hind, leg_len, leg_w, fur, bend=-0.35)
    _leg(d, (shoulder_x, body_y + 0.06 * u), near_front, leg_len, leg_w, fur, bend=0.3)
    # the head: a ring of mane tufts round a round face looking ahead
    hx, hy = 0.7 * u, body_y - 0.27 * u
    r = 0.27 * u
    for k in range(14):
        a = 2 * math.pi * k / 14
        _ellipse(d, hx + math.cos(a) * r * 0.8, hy + math.sin(a) * r * 0.8, r * 0.33, r * 0.33, mane_dark)
    _ellipse(d, hx, hy, r * 0.86, r * 0.86, mane)
    for k in range(10):
        a = 2 * math.pi * (k + 0.5) / 10
        _ellipse(d, hx + math.cos(a) * r * 0.62, hy + math.sin(a) * r * 0.62, r * 0.22, r * 0.22, core.shade(mane, 1.12))
    fx, fy = hx + 0.06 * u, hy + 0.01 * u
    for side in (-1, 1):  # round ears on top of the face
        ex, ey = fx + side * 0.09 * u, fy - 0.13 * u
        _ellipse(d, ex, ey, 0.05 * u, 0.05 * u, fur)
        _ellipse(d, ex, ey, 0.025 * u, 0.025 * u, dark)
    _ellipse(d, fx, fy, 0.15 * u, 0.155 * u, fur)
    # muzzle, nose, mouth, eyes
    mx, my = fx + 0.07 * u, fy + 0.065 * u
    _ellipse(d, mx, my, 0.09 * u, 0.06 * u, pale)
    d.polygon([(mx + 0.02 * u, my - 0.05 * u), (mx + 0.09 * u, my - 0.05 * u), (mx + 0.06 * u, my - 0.005 * u)], fill=ink)
    lw = max(1, round(0.014 * u))
    d.line([(mx + 0.055 * u, my), (mx + 0.055 * u, my + 0.025 * u)], fill=ink, width=lw)
    d.arc([mx + 0.0 * u, my - 0.01 * u, mx + 0.06 * u, my + 0.045 * u], 20, 160, fill=ink, width=lw)
    for ex in (fx - 0.03 * u, fx + 0.065 * u):
        ey = fy - 0.035 * u
        _ellipse(d, ex, ey, 0.024 * u, 0.03 * u, ink)
        _ellipse(d, ex + 0.008 * u, ey - 0.01 * u, 0.008 * u, 0.009 * u, (255, 255, 255, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("fox")
def draw_fox(desc, w, h, t=0.0):
    """A red fox running to the right, seen from the side, its feet on the picture's bottom edge: an
    orange body with a white chest, dark legs, a pointed head with tall ears and a long snout, and a
    big bushy tail with a white tip streaming out behind. The legs move through a run with the frame
    phase t."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    fur = draw.col(desc, "color", "ee6c1f")
    dark = core.shade(fur, 0.8)
    white = (255, 250, 240, 255)
    sock = (70, 40, 30, 255)
    ink = (40, 25, 20, 255)
    u = 0.92 * w  # the fox, tail to nose, with a margin each side
    d = _Shifted(d, 0.02 * w)
    bob = -abs(math.sin(2 * math.pi * t)) * 0.03 * u
    ground = h * 0.985
    body_y = ground - 0.42 * u + bob
    leg_len = 0.37 * u
    leg_w = 0.075 * u
    far_hind, far_front, near_hind, near_front = _gait(t, bool(desc.get("jump")))
    hip_x, shoulder_x = 0.3 * u, 0.6 * u
    # the bushy tail streaming out behind: thin at the rump, broad in the middle, a white pointed tip
    tail = _tail_points((0.26 * u, body_y - 0.02 * u), (0.09 * u, body_y - 0.0 * u), (0.11 * u, body_y - 0.3 * u), n=30)
    widths = [0.03 * u + 0.19 * u * math.sin(math.pi * i / 30) ** 0.6 for i in range(31)]
    d.polygon(_band(tail, widths), fill=fur)
    d.polygon(_band(tail[22:], widths[22:]), fill=white)
    _leg(d, (hip_x + 0.02 * u, body_y + 0.04 * u), far_hind, leg_len, leg_w, dark, bend=-0.35, paw=sock)
    _leg(d, (shoulder_x - 0.02 * u, body_y + 0.04 * u), far_front, leg_len, leg_w, dark, bend=0.3, paw=sock)
    _ellipse(d, 0.44 * u, body_y, 0.27 * u, 0.13 * u, fur)
    _ellipse(d, 0.52 * u, body_y + 0.05 * u, 0.16 * u, 0.07 * u, white)
    _ellipse(d, 0.44 * u, body_y - 0.03 * u, 0.27 * u, 0.1 * u, fur)
    _leg(d, (hip_x, body_y + 0.05 * u), near_hind, leg_len, leg_w, fur, bend=-0.35, paw=sock)
    _leg(d, (shoulder_x, body_y + 0.05 * u), near_front, leg_len, leg_w, fur, bend=0.3, paw=sock)
    # neck and head: a round skull, a long pointed snout to the right, tall pointed ears
    hx, hy = 0.72 * u, body_y - 0.2 * u
    d.polygon([(0.56 * u, body_y - 0.08 * u), (hx - 0.06 * u, hy - 0.04 * u), (hx + 0.06 * u, hy + 0.06 * u),
               (0.68 * u, body_y + 0.06 * u)], fill=fur)
    for ex, lean in ((hx - 0.1 * u, -0.03), (hx + 0.0 * u, 0.01)):
        d.polygon([(ex - 0.05 * u, hy - 0.07 * u), (ex + lean * u, hy - 0.26 * u), (ex + 0.06 * u, hy - 0.06 * u)], fill=fur)
        d.polygon([(ex - 0.02 * u, hy - 0.08 * u), (ex + lean * u, hy - 0.2 * u), (ex + 0.03 * u, hy - 0.08 * u)], fill=sock)
    _ellipse(d, hx, hy, 0.13 * u, 0.11 * u, fur)
    d.polygon([(hx + 0.05 * u, hy - 0.07 * u), (hx + 0.27 * u, hy + 0.03 * u), (hx + 0.25 * u, hy + 0.06 * u),
               (hx + 0.05 * u, hy + 0.1 * u)], fill=fur)
    # white cheek and under the snout
    d.polygon([(hx - 0.06 * u, hy + 0.04 * u), (hx + 0.25 * u, hy + 0.06 * u), (hx + 0.05 * u, hy + 0.11 * u),
               (hx - 0.05 * u, hy + 0.1 * u)], fill=white)
    _ellipse(d, hx + 0.26 * u, hy + 0.035 * u, 0.03 * u, 0.025 * u, ink)
    ex, ey = hx + 0.05 * u, hy - 0.02 * u
    _ellipse(d, ex, ey, 0.025 * u, 0.03 * u, ink)
    _ellipse(d, ex + 0.008 * u, ey - 0.01 * u, 0.008 * u, 0.009 * u, (255, 255, 255, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("car_top")
def draw_car_top(desc, w, h, t=0.0):
    """A car seen from straight above, driving down the picture (its front at the bottom, as the cars
    of a road seen from above come towards the player): four wheels at its sides, a body of "color",
    the windscreen and the rear window round its roof, headlights at the front and red lights at the
    back. "model" adds what tells the cars apart: "suv" (boxy, roof rails, a spare wheel at the back),
    "taxi" (a roof sign and a chequered band), "racing" (a narrow nose, front and rear wings and a
    driver's helmet), "police" (a white body with black ends and a light bar), "bus" (long, with a row
    of roof hatches)."""
    kind = desc.get("model", "car")
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    paint = draw.col(desc, "color", "e53935")
    light_paint = core.shade(paint, 1.18)
    edge = core.shade(paint, 0.7)
    glass = (60, 80, 110, 255)
    tyre = (35, 35, 40, 255)
    ink = (30, 30, 30, 255)
    lw = max(1, round(0.03 * w))
    # wheels first: they show past the body's sides
    if kind == "racing":
        wheel_w, wheel_h = 0.24 * w, 0.17 * h
        wheel_x = (0.02 * w, 0.98 * w - wheel_w)
        wheel_y = (0.12 * h, 0.7 * h)
    else:
        wheel_w, wheel_h = 0.16 * w, 0.15 * h if kind != "bus" else 0.11 * h
        wheel_x = (0.02 * w, 0.98 * w - wheel_w)
        wheel_y = (0.15 * h, 0.68 * h) if kind != "bus" else (0.1 * h, 0.76 * h)
    for x in wheel_x:
        for y in wheel_y:
            d.rounded_rectangle([x, y, x + wheel_w, y + wheel_h], radius=0.3 * wheel_w, fill=tyre)
    if kind == "racing":
        # rear wing across the back, front wing across the nose, a narrow body between them
        d.rounded_rectangle([0.04 * w, 0.02 * h, 0.96 * w, 0.11 * h], radius=0.03 * w, fill=edge)
        d.rounded_rectangle([0.06 * w, 0.86 * h, 0.94 * w, 0.95 * h], radius=0.03 * w, fill=edge)
        d.polygon([(0.26 * w, 0.06 * h), (0.74 * w, 0.06 * h), (0.76 * w, 0.55 * h), (0.6 * w, 0.92 * h),
                   (0.4 * w, 0.92 * h), (0.24 * w, 0.55 * h)], fill=paint, outline=edge)
        d.polygon([(0.18 * w, 0.38 * h), (0.26 * w, 0.3 * h), (0.26 * w, 0.62 * h), (0.18 * w, 0.6 * h)], fill=paint)
        d.polygon([(0.82 * w, 0.38 * h), (0.74 * w, 0.3 * h), (0.74 * w, 0.62 * h), (0.82 * w, 0.6 * h)], fill=paint)
        d.rectangle([0.46 * w, 0.06 * h, 0.54 * w, 0.92 * h], fill=(255, 255, 255, 255))
        _ellipse(d, 0.5 * w, 0.42 * h, 0.13 * w, 0.09 * h, (25, 25, 30, 255))
        _ellipse(d, 0.5 * w, 0.42 * h, 0.1 * w, 0.065 * h, (255, 214, 0, 255))
        _ellipse(d, 0.5 * w, 0.445 * h, 0.07 * w, 0.03 * h, glass)
        return draw.apply_opacity(out, desc)
    top, bottom = (0.03 * h, 0.97 * h)
    if kind == "police":
        body_colour = (250, 250, 250, 255)
    else:
        body_colour = paint
    d.rounded_rectangle([0.08 * w, top, 0.92 * w, bottom], radius=(0.2 if kind != "bus" else 0.1) * w,
                        fill=body_colour, outline=core.shade(body_colour, 0.7), width=lw)
    if kind == "police":
        # black bonnet and boot, white doors and roof
        d.rounded_rectangle([0.08 * w, 0.7 * h, 0.92 * w, bottom], radius=0.2 * w, fill=(35, 35, 45, 255))
        d.rounded_rectangle([0.08 * w, top, 0.92 * w, 0.2 * h], radius=0.2 * w, fill=(35, 35, 45, 255))
        d.rectangle([0.08 * w, 0.66 * h, 0.92 * w, 0.72 * h], fill=(35, 35, 45, 255))
    if kind == "bus":
        d.polygon([(0.14 * w, 0.84 * h), (0.86 * w, 0.84 * h), (0.9 * w, 0.94 * h), (0.1 * w, 0.94 * h)], fill=glass)
        d.rounded_rectangle([0.16 * w, 0.06 * h, 0.84 * w, 0.8 * h], radius=0.06 * w, fill=light_paint)
        for k in range(3):
            y = (0.14 + 0.22 * k) * h
            d.rounded_rectangle([0.3 * w, y, 0.7 * w, y + 0.12 * h], radius=0.04 * w, fill=core.shade(paint, 0.85),
                                outline=edge, width=lw)
    else:
        # windscreen (front, below the roof), rear window, roof
        front_y0, front_y1 = (0.56, 0.7) if kind != "suv" else (0.6, 0.72)
        d.polygon([(0.2 * w, front_y0 * h), (0.8 * w, front_y0 * h), (0.88 * w, front_y1 * h), (0.12 * w, front_y1 * h)], fill=glass)
        d.polygon([(0.2 * w, 0.3 * h), (0.8 * w, 0.3 * h), (0.86 * w, 0.2 * h), (0.14 * w, 0.2 * h)], fill=glass)
        roof = light_paint if kind != "police" else (255, 255, 255, 255)
        d.rounded_rectangle([0.2 * w, 0.3 * h, 0.8 * w, front_y0 * h], radius=0.08 * w, fill=roof)
        for side in (0.1, 0.9):  # mirrors
            d.ellipse([side * w - 0.07 * w, 0.6 * h, side * w + 0.07 * w, 0.65 * h], fill=core.shade(body_colour, 0.8))
    if kind == "suv":
        for x in (0.24, 0.76):
            d.line([(x * w, 0.31 * h), (x * w, 0.55 * h)], fill=edge, width=lw * 2)
        _ellipse(d, 0.5 * w, 0.07 * h, 0.2 * w, 0.045 * h, tyre)
        _ellipse(d, 0.5 * w, 0.07 * h, 0.09 * w, 0.02 * h, (150, 150, 150, 255))
    if kind == "taxi":
        # a chequered band along each side and the lit sign on the roof
        sq = 0.045 * h
        for side_x in (0.1 * w, 0.9 * w - 0.05 * w):
            for k in range(int(0.4 * h // sq)):
                if k % 2 == 0:
                    d.rectangle([side_x, 0.28 * h + k * sq, side_x + 0.05 * w, 0.28 * h + (k + 1) * sq], fill=ink)
        d.rounded_rectangle([0.32 * w, 0.38 * h, 0.68 * w, 0.48 * h], radius=0.03 * w, fill=(255, 255, 255, 255),
                            outline=ink, width=lw)
        draw.draw_text_into(out, "TAXI", (0.33 * w, 0.385 * h, 0.67 * w, 0.475 * h), ink, None, fit=0.9)
        d = ImageDraw.Draw(out)
    if kind == "police":
        d.rectangle([0.22 * w, 0.4 * h, 0.5 * w, 0.46 * h], fill=(229, 57, 53, 255))
        d.rectangle([0.5 * w, 0.4 * h, 0.78 * w, 0.46 * h], fill=(30, 136, 229, 255))
    # headlights at the front (bottom), red lights at the back (top)
    for x in (0.24, 0.76):
        _ellipse(d, x * w, 0.95 * h, 0.1 * w, 0.02 * h, (255, 245, 180, 255))
        _ellipse(d, x * w, 0.045 * h, 0.09 * w, 0.015 * h, (220, 30, 30, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("caterpillar_head")
def draw_caterpillar_head(desc, w, h, t=0.0):
    """The caterpillar's head in the style of its round segments: a ball of "color" with the segments'
    darker rim and soft highlight, two big eyes, a smile and rosy cheeks, and two antennae with round
    tips standing up from its top."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    skin = draw.col(desc, "color", "7cb342")
    rim = core.shade(skin, 0.65)
    ink = (35, 35, 40, 255)
    r = 0.37 * min(w, h)
    cx, cy = 0.5 * w, h - r - 0.02 * h
    lw = max(1, round(0.035 * w))
    for side in (-1, 1):
        base = (cx + side * 0.35 * r, cy - 0.8 * r)
        tip = (cx + side * 0.75 * r, 0.1 * h)
        d.line([base, (cx + side * 0.45 * r, cy - 1.25 * r), tip], fill=rim, width=lw, joint="curve")
        _ellipse(d, tip[0], tip[1], 0.16 * r, 0.16 * r, rim)
        _ellipse(d, tip[0], tip[1], 0.1 * r, 0.1 * r, skin)
    ball = draw.draw_shape({"shape": "circle", "color": desc.get("color", "7cb342")}, round(2 * r), round(2 * r))
    out.alpha_composite(ball, (round(cx - r), round(cy - r)))
    d = ImageDraw.Draw(out)
    for side in (-1, 1):
        ex, ey = cx + side * 0.36 * r, cy - 0.12 * r
        _ellipse(d, ex, ey, 0.26 * r, 0.3 * r, (255, 255, 255, 255))
        _ellipse(d, ex + 0.06 * r, ey + 0.05 * r, 0.14 * r, 0.17 * r, ink)
        _ellipse(d, ex + 0.1 * r, ey - 0.02 * r, 0.05 * r, 0.05 * r, (255, 255, 255, 255))
        _ellipse(d, cx + side * 0.62 * r, cy + 0.32 * r, 0.14 * r, 0.09 * r, (244, 143, 177, 255))
    d.arc([cx - 0.35 * r, cy + 0.05 * r, cx + 0.35 * r, cy + 0.55 * r], 25, 155, fill=ink, width=lw)
    return draw.apply_opacity(out, desc)


@draw.recipe("elephant_top")
def draw_elephant_top(desc, w, h, t=0.0):
    """An elephant seen from straight above in the style of the cars seen from above, walking up the
    picture (the way the runner goes up its road): a round grey back with the spine's ridge and a
    short tail at the bottom, the head in front with its big ears spread to both sides, two tusks and
    the trunk reaching forward, and four feet showing past its sides that step in turn through the
    frames (t = 0 and 0.5 are the two steps)."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    skin = draw.col(desc, "color", "9aa5b1")
    light = core.shade(skin, 1.12)
    edge = core.shade(skin, 0.68)
    ear_in = (244, 180, 190, 255)
    ink = (35, 35, 40, 255)
    lw = max(1, round(0.02 * w))
    step = 0.05 * h * math.cos(2 * math.pi * t)
    # feet first: they show past the body's sides; the diagonal pairs step together
    for (fx, fy, s) in ((0.27, 0.5, 1), (0.73, 0.5, -1), (0.29, 0.8, -1), (0.71, 0.8, 1)):
        cy = fy * h - s * step
        _ellipse(d, fx * w, cy, 0.085 * w, 0.075 * h, edge)
        for k in (-1, 0, 1):  # toenails at the front of each foot
            _ellipse(d, fx * w + k * 0.035 * w, cy - 0.06 * h, 0.018 * w, 0.014 * h, (235, 230, 215, 255))
    # tail with its tuft
    sway = 0.03 * w * math.cos(2 * math.pi * t)
    d.line([(0.5 * w, 0.85 * h), (0.5 * w + sway, 0.93 * h)], fill=edge, width=lw * 2)
    _ellipse(d, 0.5 * w + sway, 0.95 * h, 0.025 * w, 0.03 * h, ink)
    # the back: a big round body with a lighter top and the ridge of the spine
    d.ellipse([0.22 * w, 0.4 * h, 0.78 * w, 0.9 * h], fill=skin, outline=edge, width=lw)
    d.ellipse([0.32 * w, 0.47 * h, 0.68 * w, 0.8 * h], fill=light)
    d.line([(0.5 * w, 0.5 * h), (0.5 * w, 0.82 * h)], fill=edge, width=lw)
    # ears spread to both sides of the head, pink inside
    for s in (-1, 1):
        ex = 0.5 * w + s * 0.29 * w
        d.ellipse([ex - 0.19 * w, 0.19 * h, ex + 0.19 * w, 0.52 * h], fill=skin, outline=edge, width=lw)
        d.ellipse([ex - 0.12 * w + s * 0.02 * w, 0.25 * h, ex + 0.12 * w + s * 0.02 * w, 0.46 * h], fill=ear_in)
    # head, tusks and the trunk reaching forward (up), its tip swaying through the steps
    d.ellipse([0.33 * w, 0.18 * h, 0.67 * w, 0.46 * h], fill=skin, outline=edge, width=lw)
    for s in (-1, 1):
        d.polygon([(0.5 * w + s * 0.08 * w, 0.22 * h), (0.5 * w + s * 0.12 * w, 0.2 * h),
                   (0.5 * w + s * 0.09 * w, 0.1 * h)], fill=(255, 252, 240, 255))
    tip = 0.5 * w + 0.04 * w * math.cos(2 * math.pi * t)
    trunk = [(0.5 * w, 0.24 * h), (0.5 * w, 0.16 * h), (tip, 0.08 * h), (tip, 0.04 * h)]
    d.line(trunk, fill=skin, width=round(0.1 * w), joint="curve")
    d.line(trunk[:2], fill=skin, width=round(0.13 * w))
    _ellipse(d, tip, 0.04 * h, 0.05 * w, 0.025 * h, edge)
    for k in range(3):  # wrinkles across the trunk
        y = (0.18 - 0.04 * k) * h
        x = 0.5 * w + (tip - 0.5 * w) * k / 3
        d.line([(x - 0.035 * w, y), (x + 0.035 * w, y)], fill=edge, width=lw)
    for s in (-1, 1):  # eyes at the sides of the head, looking forward
        _ellipse(d, 0.5 * w + s * 0.12 * w, 0.28 * h, 0.025 * w, 0.03 * h, ink)
    return draw.apply_opacity(out, desc)


@draw.recipe("tadpole")
def draw_tadpole(desc, w, h, t=0.0):
    """A tadpole swimming to the right, seen from above: a round dark head and body with two small
    eyes at its front, and one long thin tail that tapers and waves behind it, with no fins.
    "phase" (a fraction of a wave) bends the tail the other way: a wriggle."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    t = t + desc.get("phase", 0.0)
    skin = draw.col(desc, "color", "4e4b33")
    light = core.shade(skin, 1.45)
    r = 0.18 * min(w, h)
    cx, cy = w - 0.06 * w - r * 1.05, 0.5 * h
    tail = [(cx - r * 0.6 + (-(0.9 * w - 2 * r) * s), cy + 0.06 * h * math.sin(2 * math.pi * (s * 1.2 + t)))
            for s in (i / 24 for i in range(25))]
    d.polygon(_band(tail, [r * 0.95 * (1 - s) + 0.02 * h for s in (i / 24 for i in range(25))]), fill=skin)
    _ellipse(d, cx, cy, r * 1.05, r * 0.92, skin)
    _ellipse(d, cx - 0.3 * r, cy - 0.35 * r, r * 0.35, r * 0.18, light)
    for side in (-1, 1):
        ex, ey = cx + 0.55 * r, cy + side * 0.42 * r
        _ellipse(d, ex, ey, 0.2 * r, 0.2 * r, (255, 255, 255, 255))
        _ellipse(d, ex + 0.06 * r, ey, 0.11 * r, 0.11 * r, (20, 20, 20, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("froglet")
def draw_froglet(desc, w, h, t=0.0):
    """A froglet facing right, seen from the side: a small green frog body sitting on folded hind
    legs, a front leg, a big eye on top of its head, a wide mouth line, and a short tail still
    sticking out behind it (a tadpole nearly grown into a frog)."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    skin = draw.col(desc, "color", "66bb6a")
    dark = core.shade(skin, 0.7)
    belly = core.shade(skin, 1.3)
    ink = (30, 30, 30, 255)
    s = min(w, h)
    lw = max(1, round(0.025 * s))
    # the short tail, tapering back from the rump
    tail = _tail_points((0.36 * w, 0.62 * h), (0.2 * w, 0.6 * h), (0.05 * w, 0.5 * h), 16)
    d.polygon(_band(tail, [0.13 * s * (1 - i / 16) + 0.015 * s for i in range(17)]), fill=dark)
    # hind leg folded under the body, with its foot on the ground
    _ellipse(d, 0.42 * w, 0.7 * h, 0.15 * w, 0.12 * h, dark)
    d.polygon([(0.36 * w, 0.8 * h), (0.62 * w, 0.8 * h), (0.66 * w, 0.86 * h), (0.34 * w, 0.86 * h)], fill=dark)
    # body and head
    _ellipse(d, 0.55 * w, 0.6 * h, 0.24 * w, 0.2 * h, skin)
    _ellipse(d, 0.72 * w, 0.5 * h, 0.18 * w, 0.15 * h, skin)
    _ellipse(d, 0.6 * w, 0.7 * h, 0.16 * w, 0.08 * h, belly)
    # front leg
    d.line([(0.68 * w, 0.66 * h), (0.74 * w, 0.78 * h), (0.8 * w, 0.84 * h)], fill=dark, width=max(1, round(0.045 * s)), joint="curve")
    # eye on top of the head and the mouth
    _ellipse(d, 0.74 * w, 0.36 * h, 0.08 * w, 0.08 * h, skin)
    _ellipse(d, 0.75 * w, 0.36 * h, 0.055 * w, 0.055 * h, (255, 255, 255, 255))
    _ellipse(d, 0.77 * w, 0.36 * h, 0.03 * w, 0.035 * h, ink)
    d.arc([0.66 * w, 0.42 * h, 0.88 * w, 0.55 * h], 30, 110, fill=ink, width=lw)
    return draw.apply_opacity(out, desc)


# Where the eggs of a clump of frogspawn lie, as fractions of the picture: a low heap, wider than tall.
_SPAWN = ((0.2, 0.62), (0.35, 0.66), (0.5, 0.68), (0.65, 0.66), (0.8, 0.62), (0.27, 0.46), (0.42, 0.5),
          (0.58, 0.5), (0.73, 0.46), (0.35, 0.32), (0.5, 0.34), (0.65, 0.32), (0.13, 0.78), (0.3, 0.82),
          (0.47, 0.84), (0.64, 0.82), (0.83, 0.78))


@draw.recipe("frogspawn")
def draw_frogspawn(desc, w, h, t=0.0):
    """A clump of frogspawn: clear, pale round balls of jelly heaped together, each with one black egg
    in its middle (the eggs a frog lays in a pond)."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    s = min(w, h)
    r = 0.105 * s
    jelly = draw.col(desc, "color", "dcefe0")
    rim = core.shade(jelly, 0.72)
    lw = max(1, round(0.012 * s))
    for x, y in sorted(_SPAWN, key=lambda p: p[1]):
        cx, cy = x * w, y * h
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=jelly[:3] + (200,), outline=rim, width=lw)
        d.arc([cx - 0.78 * r, cy - 0.78 * r, cx + 0.78 * r, cy + 0.78 * r], 200, 250, fill=(255, 255, 255, 230), width=lw)
    for x, y in _SPAWN:
        _ellipse(d, x * w + 0.05 * r, y * h + 0.05 * r, 0.28 * r, 0.28 * r, (24, 24, 20, 255))
    return draw.apply_opacity(out, desc)

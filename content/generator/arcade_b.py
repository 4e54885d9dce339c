"""Pictures of the ring toss, the road crossing, the basketball and the kitten play that no general
recipe draws: the two halves of a thrown ring, the strips of the road crossing (meadow, flowers,
road, sand, rail), the basketball hoop with its net, the kitten's goal and pitch markings, and the
nail belt's cardboard box, shut or opened.
"""

from PIL import Image, ImageDraw

from . import core, draw


@draw.recipe("ring_piece")
def draw_ring_piece(desc, w, h, t=0.0):
    """A ring seen from a little above: "half": "back" draws the far arc (darker, the whole ring's
    shadowed inside), "front" only the near arc, so the two pieces stacked show a whole ring and
    an object between them hangs inside it; "whole" draws both, a ring on its own. "band" is the
    ring's thickness as a share of the picture's smaller side (0.16)."""
    out = draw.new(w, h)
    c = core.hex_rgba(desc.get("color", "ff5252"))
    half = desc.get("half", "back")
    d = ImageDraw.Draw(out)
    bw = max(3, int(desc.get("band", 0.16) * min(w, h)))
    # The pieces keep a margin; a whole ring fills its picture.
    m = 0 if half == "whole" else bw // 2
    box = [m, m, w - 1 - m, h - 1 - m]
    if half in ("back", "whole"):
        d.arc(box, 180, 360, fill=core.shade(c, 0.7), width=bw)
    if half in ("front", "whole"):
        d.arc(box, 0, 180, fill=c, width=bw)
        d.arc([box[0] + bw * 0.3, box[1] + bw * 0.3, box[2] - bw * 0.3, box[3] - bw * 0.3], 30, 150,
              fill=core.shade(c, 1.35), width=max(1, bw // 4))
    return out


def _stripes(d, w, y0, y1, color, n, width):
    for i in range(n):
        x = (i + 0.5) * w / n
        d.rectangle([x - width / 2, y0, x + width / 2, y1], fill=color)


@draw.recipe("road_strip")
def draw_road_strip(desc, w, h, t=0.0):
    """One horizontal strip of the road crossing: "kind" "meadow", "flowers", "road", "sand" or "rail"."""
    kind = desc.get("kind", "meadow")
    out = Image.new("RGBA", (w, h), core.hex_rgba({"meadow": "7cc95a", "flowers": "8fd16b", "road": "55555f",
                                                   "sand": "e8cf8f", "rail": "9b8a78"}[kind]))
    d = ImageDraw.Draw(out)
    edge = max(1, int(0.06 * h))
    if kind == "meadow":
        for i in range(24):
            x = (i * 37 % 100) / 100 * w
            d.line([(x, h * 0.7), (x + h * 0.08, h * 0.35)], fill=core.hex_rgba("5aa83c"), width=max(1, edge))
    elif kind == "flowers":
        for i in range(18):
            x, y = (i * 53 % 100) / 100 * w, (0.3 + (i * 29 % 40) / 100) * h
            r = 0.1 * h
            d.ellipse([x - r, y - r, x + r, y + r], fill=core.hex_rgba(["ff8fb1", "fff176", "ffffff"][i % 3]))
    elif kind == "road":
        d.rectangle([0, 0, w, edge], fill=core.hex_rgba("e0e0e0"))
        d.rectangle([0, h - edge, w, h], fill=core.hex_rgba("e0e0e0"))
        for i in range(14):
            x = (i + 0.25) * w / 14
            d.rectangle([x, h * 0.46, x + w / 28, h * 0.54], fill=core.hex_rgba("fff59d"))
    elif kind == "sand":
        for i in range(40):
            x, y = (i * 61 % 100) / 100 * w, (0.2 + (i * 37 % 60) / 100) * h
            d.point((x, y), fill=core.hex_rgba("c9ad6a"))
    elif kind == "rail":
        _stripes(d, w, h * 0.15, h * 0.85, core.hex_rgba("6d4c41"), 40, w / 90)
        for y in (0.3, 0.7):
            d.rectangle([0, h * y - edge, w, h * y + edge], fill=core.hex_rgba("b0bec5"))
    return out


@draw.recipe("hoop")
def draw_hoop(desc, w, h, t=0.0):
    """A basketball hoop seen from the front: an orange rim across the top and a white net below."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    rim = max(2, int(0.1 * h))
    d.rounded_rectangle([0, 0, w - 1, rim * 2], radius=rim, fill=core.hex_rgba("ff6f00"))
    net = core.hex_rgba("ffffff")
    lw = max(1, int(0.03 * w))
    for i in range(7):
        top = w * (0.04 + 0.92 * i / 6)
        bottom = w * (0.2 + 0.6 * i / 6)
        d.line([(top, rim * 2), (bottom, h - 1)], fill=net, width=lw)
    for k in range(1, 4):
        y = rim * 2 + (h - rim * 2) * k / 4
        inset = w * 0.2 * k / 4
        d.line([(inset, y), (w - inset, y)], fill=net, width=lw)
    return out


@draw.recipe("goal_post")
def draw_goal_post(desc, w, h, t=0.0):
    """A football goal from the front: white posts and crossbar, a grey net behind."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    post = max(3, int(0.06 * h))
    net = core.hex_rgba("ffffff")
    net = (net[0], net[1], net[2], 120)
    step = max(4, int(w / 24))
    for x in range(post, w - post, step):
        d.line([(x, post), (x, h)], fill=net, width=1)
    for y in range(post, h, step):
        d.line([(post, y), (w - post, y)], fill=net, width=1)
    white = core.hex_rgba("ffffff")
    d.rectangle([0, 0, w - 1, post], fill=white)
    d.rectangle([0, 0, post, h - 1], fill=white)
    d.rectangle([w - 1 - post, 0, w - 1, h - 1], fill=white)
    return out


@draw.recipe("pitch_lines")
def draw_pitch_lines(desc, w, h, t=0.0):
    """The goal area's white lines on the grass: a wide box and the penalty spot."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    lw = max(2, int(0.03 * h))
    white = core.hex_rgba("ffffff")
    d.line([(0, lw), (w, lw)], fill=white, width=lw)
    d.line([(w * 0.2, lw), (w * 0.12, h - lw)], fill=white, width=lw)
    d.line([(w * 0.8, lw), (w * 0.88, h - lw)], fill=white, width=lw)
    d.line([(w * 0.12, h - lw), (w * 0.88, h - lw)], fill=white, width=lw)
    r = 0.04 * h
    d.ellipse([w / 2 - r, h * 0.7 - r, w / 2 + r, h * 0.7 + r], fill=white)
    return out


@draw.recipe("carton")
def draw_carton(desc, w, h, t=0.0):
    """A cardboard box seen a little from above and from its right, standing on the picture's bottom
    edge: its front, its right side and its top, taped shut; "open": true leaves the top open, the dark
    inside showing between four flaps folded out, so an emptied box reads as opened, not as another
    thing."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    front, side, lid, inside = (core.hex_rgba(c) for c in ("d9a066", "a86f3e", "f0c38c", "5b3519"))
    edge = core.hex_rgba("6d4323")
    lw = max(1, int(0.025 * min(w, h)))

    def pts(*xy):
        return [(x * w, y * h) for x, y in xy]

    opened = bool(desc.get("open"))
    top = 0.40 if opened else 0.30  # the front's top edge: an open box shows its flaps above it
    rise = 0.12  # the back edge lies this much higher than the front edge
    fl, fr, br = 0.04, 0.70, 0.96  # front left, front right, back right
    bl = fl + (br - fr)
    if opened:
        d.polygon(pts((bl, top - rise), (br, top - rise), (br - 0.04, 0.04), (bl + 0.02, 0.04)), fill=lid, outline=edge, width=lw)
        d.polygon(pts((fl, top), (bl, top - rise), (bl - 0.12, top - rise - 0.2), (0.0, top - 0.12)), fill=lid, outline=edge, width=lw)
    d.polygon(pts((fr, top), (br, top - rise), (br, 1 - rise), (fr, 1.0)), fill=side, outline=edge, width=lw)
    d.polygon(pts((fl, top), (fr, top), (fr, 1.0), (fl, 1.0)), fill=front, outline=edge, width=lw)
    if opened:
        d.polygon(pts((fl, top), (fr, top), (br, top - rise), (bl, top - rise)), fill=inside, outline=edge, width=lw)
        d.polygon(pts((fr, top), (br, top - rise), (1.0, top - rise + 0.02), (fr + 0.06, top + 0.1)), fill=lid, outline=edge, width=lw)
        d.polygon(pts((fl, top), (fr, top), (fr - 0.03, top + 0.1), (fl - 0.03, top + 0.1)), fill=side, outline=edge, width=lw)
    else:
        d.polygon(pts((fl, top), (fr, top), (br, top - rise), (bl, top - rise)), fill=lid, outline=edge, width=lw)
        tape = core.hex_rgba("c9955c")
        mid_f, mid_b = (fl + fr) / 2, (bl + br) / 2
        d.polygon(pts((mid_f - 0.07, top), (mid_f + 0.07, top), (mid_b + 0.07, top - rise), (mid_b - 0.07, top - rise)), fill=tape)
        d.rectangle([(mid_f - 0.07) * w, top * h, (mid_f + 0.07) * w, (top + 0.18) * h], fill=tape)
    return out

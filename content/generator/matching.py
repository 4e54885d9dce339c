"""Pictures of the matching quizzes that no general recipe draws: the two halves of a jigsaw card
(the left piece with a knob on its right side, the right piece with the notch that takes it), filled
or as the outline laid over a tinted piece; the cookies; the bingo basket.
"""

import math

from PIL import Image, ImageChops, ImageDraw

from . import core, draw


def _piece_mask(side, w, h, inset=0):
    """The piece's shape as an L mask: a rounded body and a round knob (left piece) or notch (right)."""
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    r = 0.16 * h
    body_right = w - 1 - inset if side == "right" else 0.82 * w - inset
    d.rounded_rectangle([inset, inset, body_right, h - 1 - inset], radius=max(1, 0.12 * h - inset), fill=255)
    cy = h / 2
    if side == "left":
        cx = 0.82 * w
        d.ellipse([cx - r + inset, cy - r + inset, cx + r - inset, cy + r - inset], fill=255)
    else:
        d.ellipse([-r - inset, cy - r - inset, r + inset, cy + r + inset], fill=0)
    return m


@draw.recipe("jigsaw_piece")
def draw_jigsaw_piece(desc, w, h, t=0.0):
    """"side": "left" or "right"; "rim": true draws only the outline (in "color", default ink)."""
    side = desc.get("side", "left")
    out = draw.new(w, h)
    if desc.get("rim", False):
        bw = max(2, int(min(w, h) * desc.get("border_width", 0.05)))
        rim = ImageChops.subtract(_piece_mask(side, w, h), _piece_mask(side, w, h, bw))
        out.paste(Image.new("RGBA", (w, h), draw.col(desc, "color", "ink")), (0, 0), rim)
    else:
        out.paste(Image.new("RGBA", (w, h), draw.col(desc, "color", "white")), (0, 0), _piece_mask(side, w, h))
    return draw.apply_opacity(out, desc)


def _cookie_mask(shape, w, h, inset=0):
    """The mask of a cookie or character shape; the trapezium is drawn here, every other shape by the
    shape recipe's masks."""
    if shape != "trapezium":
        return draw.shape_mask(shape, w, h, inset, 0.22)
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon([(0.25 * w + inset, inset), (0.75 * w - inset, inset), (w - 1 - inset, h - 1 - inset),
                               (inset, h - 1 - inset)], fill=255)
    return m


@draw.recipe("cookie")
def draw_cookie(desc, w, h, t=0.0):
    """A pale cookie of "shape" (tinted by the quiz) with a darker rim and chocolate chips; "chips":
    false leaves them out (a character's body), "glow": true draws a soft halo of the shape."""
    shape = desc.get("shape", "circle")
    out = draw.new(w, h)
    if desc.get("glow", False):
        from PIL import ImageFilter
        halo = _cookie_mask(shape, w, h, int(0.12 * min(w, h))).filter(ImageFilter.GaussianBlur(0.06 * min(w, h)))
        out.paste(Image.new("RGBA", (w, h), (255, 255, 255, 255)), (0, 0), halo)
        return out
    rim = max(2, int(0.06 * min(w, h)))
    out.paste(Image.new("RGBA", (w, h), draw.col(desc, "rim", "c9b79c")), (0, 0), _cookie_mask(shape, w, h))
    out.paste(Image.new("RGBA", (w, h), draw.col(desc, "color", "fffaf0")), (0, 0), _cookie_mask(shape, w, h, rim))
    if desc.get("chips", True):
        d = ImageDraw.Draw(out)
        inside = _cookie_mask(shape, w, h, 3 * rim)
        for fx, fy in ((0.35, 0.4), (0.6, 0.35), (0.5, 0.62), (0.3, 0.66), (0.7, 0.6)):
            x, y = int(fx * w), int(fy * h)
            if inside.getpixel((min(x, w - 1), min(y, h - 1))):
                r = max(1, int(0.06 * min(w, h)))
                d.ellipse([x - r, y - r, x + r, y + r], fill=(92, 58, 30, 255))
    return out


@draw.recipe("open_basket")
def draw_open_basket(desc, w, h, t=0.0):
    """A wicker basket seen from above, its handle arching behind: the dark inside fills the lower
    middle of the picture (where the bingo quiz lays every picture found, sized to the basket less a
    margin and a little below its centre), ringed by the woven rim."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    wicker = draw.col(desc, "color", "d9a055")
    dark = core.shade(wicker, 0.62)
    light = core.shade(wicker, 1.18)
    inside_top, inside_bottom = core.shade(wicker, 0.42), core.shade(wicker, 0.58)
    lw = max(2, int(0.07 * w))
    # The handle: an arch from one side of the rim to the other, behind the basket.
    d.arc([0.14 * w, 0.04 * h, 0.86 * w, 1.0 * h], 180, 360, fill=dark, width=lw + max(1, lw // 3))
    d.arc([0.14 * w + lw * 0.2, 0.04 * h + lw * 0.2, 0.86 * w - lw * 0.2, 1.0 * h - lw * 0.2], 180, 360,
          fill=wicker, width=max(1, lw - lw // 3))
    # The rim: a ring of weave, strokes leaning one way and the other in turn.
    rim = [0.03 * w, 0.29 * h, 0.97 * w, 0.995 * h]
    d.ellipse(rim, fill=dark)
    d.ellipse([rim[0] + 0.015 * w, rim[1] + 0.015 * h, rim[2] - 0.015 * w, rim[3] - 0.015 * h], fill=wicker)
    cx, cy = (rim[0] + rim[2]) / 2, (rim[1] + rim[3]) / 2
    rx_out, ry_out = (rim[2] - rim[0]) / 2 - 0.02 * w, (rim[3] - rim[1]) / 2 - 0.02 * h
    rx_in, ry_in = 0.35 * w, 0.305 * h
    stroke = max(1, int(0.018 * w))
    for i in range(28):
        a0 = 2 * math.pi * i / 28
        a1 = a0 + (1 if i % 2 else -1) * 2 * math.pi / 56
        d.line([(cx + rx_in * math.cos(a0), cy + ry_in * math.sin(a0)),
                (cx + rx_out * math.cos(a1), cy + ry_out * math.sin(a1))], fill=light if i % 2 else dark, width=stroke)
    # The inside, darker towards the bottom, with the weave of its floor.
    inside = [0.15 * w, 0.35 * h, 0.85 * w, 0.96 * h]
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).ellipse(inside, fill=255)
    out.alpha_composite(draw._fill_with_gradient(mask, inside_top, inside_bottom))
    d.ellipse(inside, outline=dark, width=stroke)
    floor = ImageDraw.Draw(out)
    for k in range(1, 5):
        f = k / 5
        floor.arc([inside[0] + 0.1 * w * f, inside[1] + 0.2 * h * f, inside[2] - 0.1 * w * f, inside[3] - 0.02 * h],
                  200, 340, fill=core.shade(wicker, 0.5), width=stroke)
    return draw.apply_opacity(out, desc)

"""Pictures of the matching quizzes that no general recipe draws: the two halves of a jigsaw card
(the left piece with a knob on its right side, the right piece with the notch that takes it), filled
or as the outline laid over a tinted piece.
"""

from PIL import Image, ImageChops, ImageDraw

from . import draw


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

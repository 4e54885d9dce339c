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

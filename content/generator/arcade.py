"""Pictures of the arcade activities that no general recipe draws: the octopus's arm, a curled
tentacle in white on transparent ground (the game tints it, and a tap counts only on its opaque
pixels), and the fire ring of the circus in two halves, each frame with its flames turned a little
further.
"""

import math

from PIL import ImageDraw

from . import draw


@draw.recipe("tentacle")
def draw_tentacle(desc, w, h, t=0.0):
    """A tentacle hanging from the top centre and curling to "side" ("left" or "right") at its tip,
    in "color" (default white) with paler suckers; everything around it stays transparent."""
    side = -1.0 if desc.get("side", "left") == "left" else 1.0
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    colour = draw.col(desc, "color", "white")
    sucker = draw.col(desc, "sucker", "e0e0e0")
    steps = 48
    points = []
    for i in range(steps + 1):
        s = i / steps
        # down from the top, swinging out and curling back near the tip
        x = 0.5 * w + side * (0.28 * w * math.sin(s * math.pi * 0.9) + 0.12 * w * s * s)
        y = 0.06 * h + 0.86 * h * s
        r = (0.2 * w) * (1.0 - 0.78 * s) + 1
        points.append((x, y, r))
    for x, y, r in points:
        d.ellipse([x - r, y - r, x + r, y + r], fill=colour)
    for i in range(4, steps - 4, 7):
        x, y, r = points[i]
        sr = 0.35 * r
        d.ellipse([x - side * 0.4 * r - sr, y - sr, x - side * 0.4 * r + sr, y + sr], fill=sucker)
    return draw.apply_opacity(out, desc)


@draw.recipe("fire_ring_half")
def draw_fire_ring_half(desc, w, h, t=0.0):
    """One half ("side": "left" or "right") of a burning ring seen edge on, on a canvas as wide as the
    whole ring (the other half transparent), so both halves stand at one place with the lion passing
    between them: an upright ellipse of "color" with flames round it whose tongues move with the
    frame phase t."""
    left = desc.get("side", "left") == "left"
    full = draw.new(w, h)
    d = ImageDraw.Draw(full)
    ring = draw.col(desc, "color", "ff9800")
    flame = draw.col(desc, "flame", "ffeb3b")
    bw = max(2, int(0.09 * w))
    cx, cy, rx, ry = 0.5 * w, 0.5 * h, 0.4 * w, 0.44 * h
    for k in range(18):
        a = 2 * math.pi * k / 18 + 2 * math.pi * t / 6
        fx, fy = cx + (rx + 0.03 * w) * math.cos(a), cy + (ry + 0.03 * h) * math.sin(a)
        fr = (0.045 + 0.025 * math.sin(3 * a + 2 * math.pi * t)) * w
        d.ellipse([fx - fr, fy - fr, fx + fr, fy + fr], fill=flame)
    d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], outline=ring, width=bw)
    half = draw.new(w, h)
    box = (0, 0, w // 2, h) if left else (w // 2, 0, w, h)
    half.alpha_composite(full.crop(box), (box[0], 0))
    return draw.apply_opacity(half, desc)


@draw.recipe("emoji_half")
def draw_emoji_half(desc, w, h, t=0.0):
    """One half of an emoji cut down the middle ("side": "left" or "right"): the emoji is drawn as a
    square as high as the canvas; the left half keeps its place (the rest stays transparent), the
    right half is drawn from the canvas's left edge."""
    whole = draw.draw({"draw": "emoji", "emoji": desc["emoji"]}, h, h, t)
    out = draw.new(w, h)
    half = h // 2
    if desc.get("side", "left") == "left":
        out.alpha_composite(whole.crop((0, 0, half, h)), (0, 0))
    else:
        out.alpha_composite(whole.crop((half, 0, h, h)), (0, 0))
    return draw.apply_opacity(out, desc)


@draw.recipe("mound")
def draw_mound(desc, w, h, t=0.0):
    """The front rim of a hole in the ground: the lower half of an ellipse of earth in "color" with a
    darker lip along its top edge; what stands in the hole shows above it."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    earth = draw.col(desc, "color", "6d4c41")
    lip = tuple(max(0, int(c * 0.7)) for c in earth[:3]) + (255,)
    d.pieslice([0, -h, w - 1, h - 1], 0, 180, fill=earth)
    d.arc([0, -h, w - 1, h - 1], 0, 180, fill=lip, width=max(2, h // 8))
    d.line([0, 0, w - 1, 0], fill=lip, width=max(2, h // 10))
    return draw.apply_opacity(out, desc)


@draw.recipe("sunk")
def draw_sunk(desc, w, h, t=0.0):
    """An emoji (or a "figure": a picture description) sunk into the ground by "depth" (a share of its height; 0 stands fully up): it is drawn
    lower by that share and cut at the canvas's bottom. "stars" (a frame number) circles little stars
    round its head, as a stunned character has."""
    whole = draw.draw(desc["figure"] if "figure" in desc else {"draw": "emoji", "emoji": desc["emoji"]}, w, h, t)
    out = draw.new(w, h)
    depth = float(desc.get("depth", 0.0))
    out.alpha_composite(whole.crop((0, 0, w, h - int(depth * h))), (0, int(depth * h)))
    if "stars" in desc:
        d = ImageDraw.Draw(out)
        k = int(desc["stars"])
        for i in range(3):
            a = 2 * math.pi * (i / 3.0 + k / 8.0)
            x, y, r = 0.5 * w + 0.35 * w * math.cos(a), 0.12 * h + 0.08 * h * math.sin(a), 0.07 * w
            d.polygon([(x, y - r), (x + 0.3 * r, y - 0.3 * r), (x + r, y), (x + 0.3 * r, y + 0.3 * r), (x, y + r),
                       (x - 0.3 * r, y + 0.3 * r), (x - r, y), (x - 0.3 * r, y - 0.3 * r)], fill=(255, 214, 0, 255))
    return draw.apply_opacity(out, desc)


@draw.recipe("octopus_body")
def draw_octopus_body(desc, w, h, t=0.0):
    """An octopus's head in "color": a round dome with two big friendly eyes and a smile (the arms and
    the hat are pictures of their own). The head fills the whole width, however wide: the arms hang
    from under its sides; the face keeps the proportions of a head a little wider than high."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    body = draw.col(desc, "color", "ab47bc")
    rim = tuple(max(0, int(c * 0.75)) for c in body[:3]) + (255,)
    d.ellipse([0.02 * w, 0.04 * h, 0.98 * w, 0.98 * h], fill=rim)
    d.ellipse([0.02 * w + 0.03 * h, 0.07 * h, 0.98 * w - 0.03 * h, 0.95 * h], fill=body)
    face = min(w, 1.18 * h)
    for dx in (-0.14, 0.14):
        cx = 0.5 * w + dx * face
        d.ellipse([cx - 0.1 * face, 0.38 * h, cx + 0.1 * face, 0.64 * h], fill=(255, 255, 255, 255))
        d.ellipse([cx - 0.04 * face, 0.46 * h, cx + 0.04 * face, 0.6 * h], fill=(33, 33, 33, 255))
    d.arc([0.5 * w - 0.12 * face, 0.6 * h, 0.5 * w + 0.12 * face, 0.82 * h], 20, 160, fill=(33, 33, 33, 255),
          width=max(2, int(face) // 40))
    return draw.apply_opacity(out, desc)


@draw.recipe("top_hat")
def draw_top_hat(desc, w, h, t=0.0):
    """A top hat in "color" (white by default, for the game to tint) with a pale band and a thin
    outline, so a pale tint still shows its shape."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    fill = draw.col(desc, "color", "white")
    ink = (90, 90, 90, 255)
    bw = max(1, w // 40)
    d.rounded_rectangle([0.2 * w, 0.02 * h, 0.8 * w, 0.8 * h], radius=0.06 * w, fill=fill, outline=ink, width=bw)
    d.rectangle([0.2 * w + bw, 0.55 * h, 0.8 * w - bw, 0.68 * h], fill=(230, 230, 230, 255))
    d.ellipse([0.0, 0.7 * h, w - 1, h - 1], fill=fill, outline=ink, width=bw)
    return draw.apply_opacity(out, desc)


@draw.recipe("pop_bubble")
def draw_pop_bubble(desc, w, h, t=0.0):
    """A soap bubble; along the frame phase t it bursts: the ring breaks into droplets flying apart
    and fading (frame 1 is the whole bubble)."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    k = round(t * 8)
    cx, cy, r = 0.5 * w, 0.5 * h, 0.42 * min(w, h)
    if k <= 1:
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(179, 229, 252, 90), outline=(225, 245, 254, 230), width=max(2, w // 14))
        d.ellipse([cx - 0.5 * r, cy - 0.6 * r, cx - 0.1 * r, cy - 0.25 * r], fill=(255, 255, 255, 200))
        return out
    spread = r * (1.0 + 0.18 * (k - 1))
    alpha = max(0, 230 - 32 * (k - 1))
    dr = max(1.0, 0.12 * r)
    for i in range(10):
        a = 2 * math.pi * i / 10
        x, y = cx + spread * math.cos(a), cy + spread * math.sin(a)
        d.ellipse([x - dr, y - dr, x + dr, y + dr], fill=(225, 245, 254, alpha))
    return out


@draw.recipe("mouse")
def draw_mouse(desc, w, h, t=0.0):
    """A grey mouse looking out of its hole: round ears, head and shoulders. "dizzy": true gives it the
    whacked look: swirling eyes and its tongue out (the same mouse, so a child sees whom it hit)."""
    out = draw.new(w, h)
    d = ImageDraw.Draw(out)
    fur = draw.col(desc, "color", "9e9ea8")
    dark = tuple(int(c * 0.62) for c in fur[:3]) + (255,)
    pink = (255, 160, 185, 255)
    ink = (40, 30, 50, 255)
    line = max(1, round(w * 0.025))
    # shoulders, ears, head
    d.ellipse([w * 0.14, h * 0.66, w * 0.86, h * 1.3], fill=fur, outline=dark, width=line)
    for side in (-1, 1):
        cx, cy, r = w / 2 + side * w * 0.27, h * 0.2, w * 0.19
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fur, outline=dark, width=line)
        ri = r * 0.62
        d.ellipse([cx - ri, cy - ri, cx + ri, cy + ri], fill=pink)
    d.ellipse([w * 0.2, h * 0.2, w * 0.8, h * 0.8], fill=fur, outline=dark, width=line)
    d.ellipse([w * 0.3, h * 0.5, w * 0.7, h * 0.78], fill=tuple(min(255, int(c * 1.18)) for c in fur[:3]) + (255,))
    dizzy = bool(desc.get("dizzy"))
    for side in (-1, 1):
        ex, ey, r = w / 2 + side * w * 0.12, h * 0.42, w * 0.075
        if dizzy:
            d.ellipse([ex - r * 1.25, ey - r * 1.25, ex + r * 1.25, ey + r * 1.25], fill=(255, 255, 255, 255))
            pts = []
            for i in range(40):
                a = i / 40.0 * 2.6 * 2 * math.pi * side
                rr = r * 1.1 * i / 40.0
                pts.append((ex + rr * math.cos(a), ey + rr * math.sin(a)))
            d.line(pts, fill=ink, width=max(1, round(w * 0.022)))
        else:
            d.ellipse([ex - r, ey - r * 1.2, ex + r, ey + r * 1.2], fill=ink)
            d.ellipse([ex - r * 0.2, ey - r * 0.8, ex + r * 0.45, ey - r * 0.1], fill=(255, 255, 255, 255))
    # nose, mouth, whiskers
    nx, ny = w / 2, h * 0.58
    d.ellipse([nx - w * 0.06, ny - h * 0.045, nx + w * 0.06, ny + h * 0.045], fill=(230, 90, 130, 255))
    if dizzy:
        d.arc([nx - w * 0.1, ny - h * 0.02, nx + w * 0.1, ny + h * 0.13], 20, 160, fill=ink, width=line)
        d.ellipse([nx - w * 0.02, ny + h * 0.08, nx + w * 0.1, ny + h * 0.2], fill=(240, 90, 110, 255))
    else:
        d.arc([nx - w * 0.07, ny, nx, ny + h * 0.08], 0, 180, fill=ink, width=line)
        d.arc([nx, ny, nx + w * 0.07, ny + h * 0.08], 0, 180, fill=ink, width=line)
        d.rectangle([nx - w * 0.03, ny + h * 0.07, nx + w * 0.03, ny + h * 0.11], fill=(255, 255, 255, 255))
    for side in (-1, 1):
        for k in (-1, 0, 1):
            d.line([(nx + side * w * 0.1, ny + k * h * 0.025), (nx + side * w * 0.34, ny + k * h * 0.06 - h * 0.01)],
                   fill=dark, width=max(1, line // 2 + 1))
    return out

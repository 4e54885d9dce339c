#!/usr/bin/python3
"""Contact sheets of the generated pack: every image of each screen class, tiled with its path.

  /usr/bin/python3 tools/contact_sheet.py BUILD/Resources OUTDIR [--class ipad] [--match TEXT] [--per-sheet 80]

Writes OUTDIR/<class>_<nn>.png, and OUTDIR/scene_<id>.png: each composed scene of the scene
catalogue laid out at the ipad class as the app places it (centres in design points, y up). Frames of one family (names that differ only in their last number)
are all shown, so a reviewer sees that the frames really move. Transparent pixels sit on a grey
checkerboard so white pictures stay visible.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

CELL = 150
THUMB = 118
COLS = 10
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def checker(w, h, step=10):
    im = Image.new("RGBA", (w, h), (235, 235, 235, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=(205, 205, 205, 255))
    return im


def images_of(root, cls, match):
    base = os.path.join(root, cls)
    found = []
    for d, _, files in os.walk(base):
        for f in files:
            if f.endswith(".png"):
                rel = os.path.relpath(os.path.join(d, f), base)
                if match in rel:
                    found.append(rel)
    return sorted(found)


def label_lines(rel, font, width):
    name = rel
    lines = []
    while name and len(lines) < 3:
        cut = len(name)
        while cut > 1 and font.getlength(name[-cut:]) > width:
            cut -= 1
        lines.insert(0, name[-cut:])
        name = name[:-cut]
    return lines


def sheet(root, cls, rels, out_path):
    rows = (len(rels) + COLS - 1) // COLS
    im = Image.new("RGBA", (COLS * CELL, rows * CELL), (255, 255, 255, 255))
    font = ImageFont.truetype(FONT, 9)
    d = ImageDraw.Draw(im)
    for i, rel in enumerate(rels):
        x, y = (i % COLS) * CELL, (i // COLS) * CELL
        try:
            pic = Image.open(os.path.join(root, cls, rel)).convert("RGBA")
        except OSError as e:
            d.text((x + 4, y + 4), "unreadable: %s" % e, fill=(200, 0, 0, 255), font=font)
            continue
        size = "%dx%d" % pic.size
        pic.thumbnail((THUMB, THUMB - 10), Image.LANCZOS)
        bg = checker(pic.width, pic.height)
        bg.alpha_composite(pic)
        im.paste(bg, (x + (CELL - pic.width) // 2, y + 2))
        lines = label_lines(rel, font, CELL - 6) + [size]
        for k, line in enumerate(lines[-3:]):
            d.text((x + 3, y + THUMB - 4 + k * 10), line, fill=(30, 30, 60, 255), font=font)
    im.convert("RGB").save(out_path)


def compose_scenes(root, outdir):
    import json
    scale = 768.0 / 320.0
    with open(os.path.join(root, "json/realworld/scenes.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    for sid, sc in scenes.items():
        w, h = round(sc["width"] * scale), round(sc["height"] * scale)
        canvas = Image.new("RGBA", (w, h), (255, 255, 255, 255))
        if sc["backgroundImage"]:
            bg = Image.open(os.path.join(root, "ipad", sc["backgroundImage"])).convert("RGBA").resize((w, h))
            canvas.alpha_composite(bg)
        for o in sorted(sc["objects"], key=lambda o: o["zIndex"]):
            try:
                pic = Image.open(os.path.join(root, "ipad", o["imagePath"])).convert("RGBA")
            except OSError:
                continue
            if o["mirror"]:
                pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
            if o["scale"] != 1:
                pic = pic.resize((max(1, round(pic.width * o["scale"])), max(1, round(pic.height * o["scale"]))))
            if o["rotation"]:
                pic = pic.rotate(-o["rotation"], expand=True)
            cx, cy = o["x"] * scale, h - o["y"] * scale
            layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
            layer.paste(pic, (round(cx - pic.width / 2), round(cy - pic.height / 2)))
            canvas.alpha_composite(layer)
        out = os.path.join(outdir, "scene_%s.png" % sid)
        canvas.convert("RGB").save(out)
        print(out)


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("resources")
    p.add_argument("outdir")
    p.add_argument("--class", dest="classes", action="append")
    p.add_argument("--match", default="")
    p.add_argument("--per-sheet", type=int, default=120)
    a = p.parse_args(argv)
    os.makedirs(a.outdir, exist_ok=True)
    classes = a.classes or ["iphone", "ipad", "ipadhd"]
    total = 0
    for cls in classes:
        rels = images_of(a.resources, cls, a.match)
        for n in range(0, len(rels), a.per_sheet):
            out = os.path.join(a.outdir, "%s_%02d.png" % (cls, n // a.per_sheet + 1))
            sheet(a.resources, cls, rels[n:n + a.per_sheet], out)
            print(out)
        total += len(rels)
    if os.path.isfile(os.path.join(a.resources, "json/realworld/scenes.json")):
        compose_scenes(a.resources, a.outdir)
    print("contact sheets: %d images" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

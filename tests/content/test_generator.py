#!/usr/bin/python3
"""Rules of the resource-pack generator: manifest expansion, catalogue records, merging, regeneration."""

import json
import math
import os
import sys
import tempfile
import unittest

CONTENT = os.environ.get("CURIOLA_CONTENT_DIR",
                         os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
sys.path.insert(0, CONTENT)

from generator import core, family, quiz_table, strokes  # noqa: E402
import generator.__main__ as cli  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_pack  # noqa: E402


class StrokeData(unittest.TestCase):
    """Centre lines of simple thick shapes (100 x 100 points, drawn 4 pixels a point, y down in the
    drawing, y up in the stroke data)."""

    @staticmethod
    def shape(draw_it):
        from PIL import Image, ImageDraw
        import numpy as np
        im = Image.new("L", (400, 400), 0)
        draw_it(ImageDraw.Draw(im))
        return strokes.strokes_of(np.asarray(im), 100, 100)["strokes"]

    @staticmethod
    def near(points, x, y, within):
        """Whether (x, y) lies within `within` of the polyline."""
        def to_segment(a, b):
            ax, ay, bx, by = a[0], a[1], b[0], b[1]
            length2 = (bx - ax) ** 2 + (by - ay) ** 2
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2))
            return ((ax + t * (bx - ax) - x) ** 2 + (ay + t * (by - ay) - y) ** 2) ** 0.5
        if len(points) == 1:
            return to_segment(points[0], points[0]) <= within
        return any(to_segment(a, b) <= within for a, b in zip(points, points[1:]))

    def test_centre_lines_of_shapes(self):
        from PIL import ImageFont
        bar = lambda d: d.rectangle([40, 180, 360, 220], fill=255)                      # y 50, x 10..90
        ring = lambda d: d.ellipse([80, 80, 320, 320], outline=255, width=40)          # radius 25
        tee = lambda d: (d.rectangle([40, 60, 360, 100], fill=255), d.rectangle([180, 60, 220, 360], fill=255))
        plus = lambda d: (d.rectangle([40, 180, 360, 220], fill=255), d.rectangle([180, 40, 220, 360], fill=255))
        # the small a of the letter font: its bowl, and its stem down the bowl's right side from its top
        small_a = lambda d: d.text((200, 200), "a", font=ImageFont.truetype(core.FONT_BOLD, 400), fill=255, anchor="mm")
        cases = [
            # the ends of a centre line lie half a stroke width in from the shape's ends
            ("bar", bar, [(False, [(15, 50), (50, 50), (85, 50)])]),
            ("ring", ring, [(True, [(50, 72.5), (27.5, 50), (50, 27.5), (72.5, 50)])]),
            ("tee", tee, [(False, [(15, 80), (50, 80), (85, 80)]), (False, [(50, 70), (50, 40), (50, 15)])]),
            ("plus", plus, [(False, [(15, 50), (50, 50), (85, 50)]), (False, [(50, 85), (50, 50), (50, 15)])]),
            ("a", small_a, [(True, [(45, 54), (32, 31), (45, 15)]), (False, [(66, 50), (66, 40), (67.5, 17)])]),
        ]
        for name, draw_it, expected in cases:
            with self.subTest(shape=name):
                got = self.shape(draw_it)
                self.assertEqual(len(got), len(expected), got)
                for closed, points in expected:
                    match = [g for g in got if g["closed"] == closed and all(self.near(g["points"], x, y, 3) for x, y in points)]
                    self.assertTrue(match, "%s: no stroke through %s in %s" % (name, points, got))

    def test_tracing_pictures_carry_their_strokes(self):
        with tempfile.TemporaryDirectory() as out:
            desc = {"draw": "glyph", "text": "T", "color": "dde6f0", "outline": "7d8da1", "strokes": True,
                    "size": [60, 60]}
            written = family.render_image((desc, "t/t.png", 0.0, out))
            self.assertIn("ipad/t/t.strokes.json", written)
            with open(os.path.join(out, "ipad", "t", "t.strokes.json")) as f:
                data = json.load(f)
            self.assertEqual(data["size"], [60, 60])
            self.assertEqual(len(data["strokes"]), 2, data)


class ExpandEach(unittest.TestCase):
    def test_forms_of_each(self):
        cases = [
            ({"p": "n_{v}", "each": {"range": [1, 3]}}, ["n_1", "n_2", "n_3"]),
            ({"p": "l_{v}{V}", "each": "ab"}, ["l_aA", "l_bB"]),
            ({"p": "{a}-{b}", "each": [{"a": 1, "b": "x"}, {"a": 2, "b": "y"}]}, ["1-x", "2-y"]),
            ({"p": "{v}:{c}", "each": [1, 2, 3], "cycle": {"c": ["r", "g"]}}, ["1:r", "2:g", "3:r"]),
            ({"p": "plain"}, ["plain"]),
        ]
        for entry, expected in cases:
            with self.subTest(entry=entry):
                self.assertEqual([e["p"] for e in family.expand_each([entry])], expected)

    def test_placeholders_fill_nested_values_and_keep_frame_slot(self):
        out = family.expand_each([{"path": "s/{v}_{0}.png", "layers": [{"text": "{v}"}], "each": [7]}])
        self.assertEqual(out[0]["path"], "s/7_{0}.png")
        self.assertEqual(out[0]["layers"][0]["text"], "7")
        self.assertNotIn("each", out[0])


class CatalogueRecords(unittest.TestCase):
    def build(self, sets):
        ctx = family.Context()
        family.catalogue(sets, ctx)
        return ctx

    def test_object_record_fields(self):
        ctx = self.build([{"name": "fruit_set1", "type": "fruit", "folder": "common/objects/fruits", "size": [56, 50],
                           "properties": {"category": "fruit"},
                           "objects": [{"name": "apple", "emoji": "x", "color": "red", "shape": "round", "taste": "sweet"}]}])
        rec = ctx.objects["fruit_set1_apple"]
        self.assertEqual((rec["name"], rec["audioId"], rec["imagePath"]),
                         ("fruit_apple", "fruit_apple", "common/objects/fruits/apple.png"))
        self.assertEqual((rec["width"], rec["height"]), (56, 50))
        self.assertEqual((rec["letter"], rec["alphabet"], rec["endAlphabet"]), ("a", "alphabet_a", "alphabet_e"))
        self.assertEqual((rec["colorName"], rec["shapeKey"]), ("red", "round"))
        self.assertEqual(rec["properties"], {"category": "fruit", "taste": "sweet"})
        self.assertEqual(ctx.sets["fruit_set1"], {"id": "fruit_set1", "idPrefix": "fruit_set1_", "type": "fruit",
                                                  "objects": ["fruit_set1_apple"]})
        self.assertEqual([(s["id"], s["text"]) for s in ctx.speech], [("fruit_apple", "apple")])
        self.assertEqual(ctx.texts["fruit_apple"], "Apple")
        self.assertEqual(ctx.images[0]["path"], "common/objects/fruits/apple.png")

    def test_speech_only_for_names_the_set_makes(self):
        ctx = self.build([{"name": "number_set4", "type": "number", "folder": "f", "speak": True,
                           "objects": [{"name": "1", "draw": "glyph", "text": "1", "audio": "number_1"},
                                       {"name": "2", "draw": "glyph", "text": "2", "audio": "number_2", "say": "two"},
                                       {"name": "3", "draw": "glyph", "text": "3", "audio": False}]}])
        self.assertEqual([s["id"] for s in ctx.speech], ["number_2"])
        self.assertEqual(ctx.objects["number_set4_1"]["audioId"], "number_1")
        self.assertEqual(ctx.objects["number_set4_3"]["audioId"], "")

    def test_object_in_two_sets_is_described_once(self):
        ctx = self.build([
            {"name": "a_set", "folder": "f", "objects": [{"name": "x", "id": "shared_x", "emoji": "x"}]},
            {"name": "b_set", "folder": "g", "objects": [{"name": "x", "id": "shared_x", "emoji": "y"}]}])
        self.assertEqual(ctx.sets["a_set"]["objects"], ctx.sets["b_set"]["objects"])
        self.assertEqual(len(ctx.images), 1)
        self.assertEqual(ctx.objects["shared_x"]["imagePath"], "f/x.png")

    def test_set_can_list_objects_described_elsewhere(self):
        ctx = self.build([{"name": "mix", "id_prefix": "animal_set1_", "folder": "f",
                           "objects": [{"ref": "animal_set1_dog"}, {"name": "own", "emoji": "x"}, {"ref": "animal_set1_cat"}]}])
        self.assertEqual(ctx.sets["mix"]["objects"], ["animal_set1_dog", "animal_set1_own", "animal_set1_cat"])
        self.assertEqual(list(ctx.objects), ["animal_set1_own"])

    def test_picture_options_reach_the_recipe_and_facts_become_properties(self):
        ctx = self.build([{"name": "bg_set", "folder": "f", "speak": False, "texts": False,
                           "objects": [{"name": "sea", "draw": "scene", "sky": ["000000", "ffffff"], "sea": "1e6fd9",
                                        "mood": "calm"}]}])
        self.assertEqual((ctx.images[0]["sky"], ctx.images[0]["sea"]), (["000000", "ffffff"], "1e6fd9"))
        self.assertEqual(ctx.objects["bg_set_sea"]["properties"], {"mood": "calm"})

    def test_sticker_ids_are_set_and_file_stem(self):
        ctx = self.build([{"name": "sticker_bird_set0", "folder": "common/stickers/birds", "typed_names": False,
                           "speak": False, "texts": False, "objects": [{"name": "owl", "emoji": "x"}]}])
        family.stickerboard({"path": "json/s.json", "sets": ["sticker_bird_set0"]}, ctx)
        self.assertEqual(ctx.json_files["json/s.json"], {"earnedStickers": [], "stickersList": [
            {"id": "sticker_bird_set0_owl", "path": "common/stickers/birds/owl.png", "isEarned": False}]})
        self.assertEqual((ctx.speech, ctx.texts), ([], {}))


class ScreenClasses(unittest.TestCase):
    def test_pixel_sizes_follow_class_height_over_design_height(self):
        self.assertEqual(family.class_sizes([568, 320]),
                         [("iphone", (958, 540)), ("ipad", (1363, 768)), ("ipadhd", (1917, 1080))])
        self.assertEqual(family.class_sizes([100, 120]),
                         [("iphone", (169, 202)), ("ipad", (240, 288)), ("ipadhd", (338, 405))])


class Generation(unittest.TestCase):
    def run_family(self, tmp, manifest, name="fam"):
        path = os.path.join(tmp, name + ".json")
        with open(path, "w") as f:
            json.dump(manifest, f)
        return family.generate(path, tmp, os.path.join(tmp, "Resources"), os.path.join(tmp, "work"), 1)

    def test_regeneration_removes_pictures_the_manifest_dropped(self):
        with tempfile.TemporaryDirectory() as tmp:
            shape = {"size": [10, 10], "draw": "shape", "shape": "circle"}
            self.run_family(tmp, {"images": [dict(shape, path="a.png"), dict(shape, path="b.png")]})
            for cls, _ in core.CLASSES:
                self.assertTrue(os.path.isfile(os.path.join(tmp, "Resources", cls, "b.png")))
            frag = self.run_family(tmp, {"images": [dict(shape, path="a.png")]})
            for cls, _ in core.CLASSES:
                self.assertTrue(os.path.isfile(os.path.join(tmp, "Resources", cls, "a.png")))
                self.assertFalse(os.path.exists(os.path.join(tmp, "Resources", cls, "b.png")))
            self.assertEqual(frag["files"], ["ipad/a.png", "ipadhd/a.png", "iphone/a.png"])

    def test_a_picture_that_moved_to_another_manifest_stays(self):
        with tempfile.TemporaryDirectory() as tmp:
            shape = {"size": [10, 10], "draw": "shape", "shape": "circle"}
            self.run_family(tmp, {"images": [dict(shape, path="a.png"), dict(shape, path="moved.png")]}, "one")
            self.run_family(tmp, {"images": [dict(shape, path="moved.png")]}, "two")
            self.run_family(tmp, {"images": [dict(shape, path="a.png")]}, "one")
            for cls, _ in core.CLASSES:
                self.assertTrue(os.path.isfile(os.path.join(tmp, "Resources", cls, "moved.png")), cls)

    def test_every_move_gives_distinct_frames_even_with_two_frames(self):
        with tempfile.TemporaryDirectory() as tmp:
            moves = ["spin", "swing", "bounce", "pulse", "blink", "flap", "walk", "shift", "fade"]
            images = [{"path": m + "_{0}.png", "frames": [1, 2], "size": [24, 24], "draw": "shape", "shape": "triangle",
                       "anim": {"type": m}} for m in moves]
            images.append({"path": "star_{0}.png", "frames": [1, 4], "size": [24, 24], "draw": "star", "turns": 1})
            self.run_family(tmp, {"images": images})
            for name, count in [(m, 2) for m in moves] + [("star", 4)]:
                with self.subTest(move=name):
                    blobs = set()
                    for k in range(1, count + 1):
                        with open(os.path.join(tmp, "Resources", "ipad", "%s_%d.png" % (name, k)), "rb") as f:
                            blobs.add(f.read())
                    self.assertEqual(len(blobs), count)

    def test_kept_part_laid_over_a_colour_is_that_part_of_the_whole_picture(self):
        from PIL import Image
        shape = {"size": [80, 160], "draw": "shape", "shape": "circle"}
        with tempfile.TemporaryDirectory() as out:
            family.render_image((shape, "whole.png", 0.0, out))
            family.render_image((dict(shape, keep=[0, 80, 80, 80], over="000000"), "part.png", 0.0, out))
            for cls, s in core.CLASSES:
                with self.subTest(cls=cls):
                    whole = Image.open(os.path.join(out, cls, "whole.png")).convert("RGBA")
                    part = Image.open(os.path.join(out, cls, "part.png")).convert("RGBA")
                    w, h = whole.size
                    lower = whole.crop((0, round(80 * s), w, h))
                    expected = Image.alpha_composite(Image.new("RGBA", lower.size, (0, 0, 0, 255)), lower)
                    self.assertEqual(part.size, expected.size)
                    self.assertEqual(part.tobytes(), expected.tobytes())
        with self.assertRaises(ValueError):
            family.kept_box([0, 7, 80, 73], [80, 160], 2.4, (192, 384))

    def test_picture_listed_twice(self):
        same = {"path": "p.png", "size": [10, 10], "draw": "shape"}
        jobs, paths = family.image_jobs([same, dict(same)], "/out")
        self.assertEqual((len(jobs), paths), (1, ["p.png"]))
        with self.assertRaises(ValueError):
            family.image_jobs([same, dict(same, shape="star")], "/out")

    def test_malformed_data_file_stops_the_family(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "bad.json"), "w") as f:
                f.write('{"id": ')
            with self.assertRaises(ValueError):
                self.run_family(tmp, {"copy": [["bad.json", "json/bad.json"]]})


class AssemblyDataFiles(unittest.TestCase):
    """Set files made from rows: typed numbers and flags from placeholders, parts left out by "when",
    the part pictures described once with their size as the part's w and h."""

    def test_rows_make_typed_set_files_and_their_pictures(self):
        ctx = family.Context()
        part = {"objectId": "s{v}_wheel_{k}", "imageUri": "s{v}/wheel.png", "x": "{x}", "y": 5, "zorder": "3",
                "isShadow": "true", "flipX": "false", "when": "{k}",
                "image": {"size": [20, 12], "draw": "shape", "shape": "circle"}}
        rows = [{"path": "json/set{v}.json", "each": [{"v": 1, "x": "12.5"}, {"v": 2, "x": "-4"}],
                 "fields": {"name": "set{v}", "flagX": "{x}"},
                 "lists": {"partsList": [{"each": [{"k": "front"}, {"k": "back"}, {"k": ""}], **part}]}}]
        family.assembly.data_files(rows, ctx, family.expand_each)
        one = ctx.json_files["json/set1.json"]
        self.assertEqual(one["name"], "set1")
        self.assertEqual(one["flagX"], 12.5)
        self.assertEqual([p["objectId"] for p in one["partsList"]], ["s1_wheel_front", "s1_wheel_back"])
        wheel = one["partsList"][0]
        self.assertEqual((wheel["x"], wheel["zorder"], wheel["isShadow"], wheel["flipX"]), (12.5, 3, True, False))
        self.assertEqual((wheel["w"], wheel["h"]), (20, 12))
        self.assertNotIn("image", wheel)
        self.assertEqual(ctx.json_files["json/set2.json"]["partsList"][0]["x"], -4.0)
        jobs, paths = family.image_jobs(ctx.images, "/out")
        self.assertEqual(sorted(paths), ["s1/wheel.png", "s2/wheel.png"], "two wheels of a set share one picture")

    def test_letter_bands_stack_into_the_whole_letter(self):
        from generator import draw
        whole = draw.draw({"draw": "glyph_band", "text": "H", "band": [0, 1]}, 60, 90)
        bands = [draw.draw({"draw": "glyph_band", "text": "H", "band": [k / 3, (k + 1) / 3]}, 60, 30) for k in range(3)]
        for k, band in enumerate(bands):
            self.assertEqual(band.size, (60, 30))
            self.assertEqual(list(band.getdata()), list(whole.crop((0, 30 * k, 60, 30 * k + 30)).getdata()), k)
            self.assertIsNotNone(band.getchannel("A").getbbox(), "every band holds part of the letter")


class QuizKeyTable(unittest.TestCase):
    """The quiz catalogue manifest is the one source of the quiz keys and names (the factory's
    table is made from it): a row out of place stops the build with the row named."""

    def catalogue(self):
        return core.load_json(os.path.join(CONTENT, "manifests", "quizzes.json"))["quizzes"]

    def test_shipped_catalogue_makes_the_factory_table(self):
        text = quiz_table.cpp_table(self.catalogue()).decode("utf-8")
        lines = [l for l in text.splitlines() if l.startswith("{")]
        self.assertEqual(len(lines), 128)
        self.assertEqual(lines[0], '{100, "ColorTheObjects"},')
        self.assertEqual(lines[103 - 100], '{103, "ScratchTheItems"},')
        self.assertEqual(lines[-1], '{227, "ConnectTheDotsAndFillColorQuiz"},')
        self.assertEqual([l.split('"')[1] for l in lines], check_pack.QUIZ_NAMES)

    def test_broken_rows_stop_the_table(self):
        def with_row(index, row):
            cat = self.catalogue()
            cat["quizzes"] = [list(r) for r in cat["quizzes"]]
            if row is None:
                del cat["quizzes"][index]
            else:
                cat["quizzes"][index] = row
            return cat
        cases = {
            "missing key": with_row(-1, None),
            "key out of order": with_row(5, [106, "ScratchFunQuiz", "t", "e", "c"]),
            "name twice": with_row(1, [101, "ColorTheObjects", "t", "e", "c"]),
            "name none": with_row(2, [102, "none", "t", "e", "c"]),
            "name not an identifier": with_row(2, [102, "Colour Quiz", "t", "e", "c"]),
            "short row": with_row(3, [103, "ScratchTheItems"]),
        }
        for label, cat in cases.items():
            with self.subTest(label), self.assertRaises(SystemExit):
                quiz_table.cpp_table(cat)


class Index(unittest.TestCase):
    def write_fragment(self, work, name, objects, texts=None):
        frag = {"family": name, "texts": texts or {}, "audio": {}, "objects": objects, "sets": {}, "scenes": {},
                "files": []}
        core.write_json(os.path.join(work, "fragments", name + ".json"), frag)

    def test_merge_and_conflict(self):
        with tempfile.TemporaryDirectory() as tmp:
            work, out = os.path.join(tmp, "work"), os.path.join(tmp, "Resources")
            self.write_fragment(work, "one", {"o": {"id": "o", "imagePath": "a.png"}}, {"t": "Hello"})
            self.write_fragment(work, "two", {"o": {"id": "o", "imagePath": "a.png"}}, {"u": "World"})
            cli.index(out, work, ["one", "two"])
            texts = core.load_json(os.path.join(out, "json/texts/en.json"))["texts"]
            self.assertEqual(texts, {"t": "Hello", "u": "World"})
            self.write_fragment(work, "two", {"o": {"id": "o", "imagePath": "b.png"}})
            with self.assertRaises(SystemExit):
                cli.index(out, work, ["one", "two"])

    def test_a_file_has_one_owner(self):
        with tempfile.TemporaryDirectory() as tmp:
            work, out = os.path.join(tmp, "work"), os.path.join(tmp, "Resources")
            for name in ("one", "two"):
                frag = {"family": name, "texts": {}, "audio": {"say_hi": "audio/speech/say_hi.mp3"}, "objects": {},
                        "sets": {}, "scenes": {}, "files": ["audio/speech/say_hi.mp3"]}
                core.write_json(os.path.join(work, "fragments", name + ".json"), frag)
            with self.assertRaises(SystemExit):
                cli.index(out, work, ["one", "two"])


class PackCheck(unittest.TestCase):
    """The reference check finds each kind of broken reference in a small hand-made pack."""

    def make_pack(self, tmp, quiz):
        shape = {"size": [10, 10], "draw": "shape", "shape": "circle"}
        manifest = os.path.join(tmp, "m.json")
        with open(manifest, "w") as f:
            json.dump({"images": [dict(shape, path="pic.png")], "effects": [{"id": "ding", "sound": "pop"}]}, f)
        root = os.path.join(tmp, "Resources")
        family.generate(manifest, tmp, root, os.path.join(tmp, "work"), 1)
        core.write_json(os.path.join(root, "json/texts/en.json"), {"texts": {"q_title": "Title"}})
        core.write_json(os.path.join(root, "json/audio/audio_map.json"), {"audio": {"ding": "audio/effects/ding.mp3"}})
        core.write_json(os.path.join(root, "json/realworld/objects.json"), {
            "objects": {"s_a": {"id": "s_a", "imagePath": "pic.png", "width": 10, "height": 10, "audioId": "ding"}},
            "sets": {"s": {"id": "s", "idPrefix": "s_", "type": "t", "objects": ["s_a"]}}})
        core.write_json(os.path.join(root, "json/realworld/scenes.json"), {"scenes": {}})
        core.write_json(os.path.join(root, "json/quiz/MyQuiz.json"), quiz)
        return check_pack.Pack(root)

    def test_quiz_file_references(self):
        good_set = {"id": "1", "objectSrc": "realworld_set_s", "includeObjectIds": ["s_a"], "bgMusic": "ding"}
        cases = [
            ({"title": "q_title", "sets": [good_set]}, []),
            ({"sets": [dict(good_set, objectSrc="realworld_set_nope")]}, ["unknown catalogue set 'nope'"]),
            ({"sets": [dict(good_set, excludeObjectIds=["s_b"])]}, ["excludeObjectIds names 's_b'"]),
            ({"sets": [dict(good_set, objectSrc="RealWorldScene_1")]}, ["unknown scene 'RealWorldScene_1'"]),
            ({"sets": [dict(good_set, bgMusic="silence")]}, ["audio id 'silence'"]),
            ({"sets": [dict(good_set, bgMusic="say_{0}")]}, []),
            ({"title": "no_such_title", "sets": [good_set]}, ["text id 'no_such_title'"]),
            ({"sets": [{"id": "2", "objects": [{"objectId": "x", "imgSrc": "missing.png", "audioId": "ding"}]}]},
             ["image missing.png missing"]),
            ({"directory": "img", "sets": [{"objectSrc": "realworld_set_nope"}]}, []),
        ]
        for quiz, expected in cases:
            with self.subTest(quiz=quiz), tempfile.TemporaryDirectory() as tmp:
                p = self.make_pack(tmp, quiz)
                check_pack.check_quiz_files(p)
                check_pack.check_catalogue(p)
                self.assertEqual(len(p.errors), len(expected), p.errors)
                for err, want in zip(p.errors, expected):
                    self.assertIn(want, err)

    def test_colour_quiz_files(self):
        target = {"img": "pic", "type": "number", "r": 1, "g": 2, "b": 3}
        picture = {"img": "pic", "type": "quiz"}
        cases = [
            ([target, picture], []),
            ([picture, target], ["picture 'pic' has no fill target"]),
            ([dict(target, r=300), picture], ["target colour outside 0..255"]),
            ([target, dict(picture, img="nope")], ["image nope.png missing"]),
        ]
        for images, expected in cases:
            with self.subTest(images=images), tempfile.TemporaryDirectory() as tmp:
                p = self.make_pack(tmp, {"directory": "{0}.png", "sets": [{}], "objectsList": [{"imgSet": images}]})
                check_pack.check_colour_files(p)
                self.assertEqual(len(p.errors), len(expected), p.errors)
                for err, want in zip(p.errors, expected):
                    self.assertIn(want, err)

    def test_image_must_exist_at_every_class_with_class_ratio(self):
        with tempfile.TemporaryDirectory() as tmp:
            p = self.make_pack(tmp, {"sets": []})
            os.remove(os.path.join(p.root, "iphone", "pic.png"))
            p.image("here", "pic.png")
            self.assertEqual(len(p.errors), 1)
            self.assertIn("in iphone", p.errors[0])
        with tempfile.TemporaryDirectory() as tmp:
            p = self.make_pack(tmp, {"sets": []})
            with open(os.path.join(p.root, "ipadhd", "pic.png"), "rb") as f:
                hd = f.read()
            with open(os.path.join(p.root, "iphone", "pic.png"), "wb") as f:
                f.write(hd)  # a full-size picture in the small class
            p.image("here", "pic.png")
            self.assertIn("not scaled by its class ratio", p.errors[0])


class PicturesReadWhole(unittest.TestCase):
    """Pictures a child must read: nothing crowded, nothing blank."""

    def test_clock_numbers_stay_off_the_rim_and_apart(self):
        from generator import draw
        from PIL import ImageChops
        w = 300
        face = draw.draw_clockface({}, w, w)
        blank = draw.draw_shape({"shape": "circle", "color": "white", "border": "blue", "border_width": 0.06,
                                 "gloss": False}, w, w)
        ink = ImageChops.difference(face.convert("RGB"), blank.convert("RGB")).convert("L")
        c = w / 2
        far = max(math.hypot(x - c, y - c) for y in range(w) for x in range(w) if ink.getpixel((x, y)) > 60)
        self.assertLess(far, w * 0.43, "the numbers run onto the clock's rim")
        # 12 and its neighbours leave clear columns between them along the top of the face
        top = ink.crop((0, 0, w, int(w * 0.3)))
        columns = [any(top.getpixel((x, y)) > 60 for y in range(top.height)) for x in range(w)]
        groups = sum(1 for x in range(w) if columns[x] and (x == 0 or not columns[x - 1]))
        self.assertGreaterEqual(groups, 3, "11, 12 and 1 run into each other")

    def test_frost_is_not_a_blank_pane(self):
        from generator import draw
        im = draw.draw_frost({"color": "cfe6f7", "color2": "a9cfee"}, 300, 200).convert("RGB")
        colours = set(im.getdata())
        self.assertGreater(len(colours), 20, "the frost shows ice crystals, not one flat colour")
        r, g, b = im.getpixel((150, 100))
        self.assertLess(r, 250, "the frost is tinted, so it reads as ice over a white board")

    def test_train_wheels_carry_no_arithmetic_sign(self):
        # The number train stands under number cards: a plus or minus on its wheels reads as a sum.
        manifest = core.load_json(os.path.join(CONTENT, "manifests", "numbers_names.json"))
        signs = {"plus", "minus", "equal", "less", "greater", "cross"}
        wheels = [o for scene in manifest.get("scenes", []) for o in scene.get("objects", [])
                  if o.get("properties", {}).get("type") == "train_wheel"]
        self.assertGreater(len(wheels), 0, "the train has wheels")
        for wheel in wheels:
            icons = {layer.get("icon") for layer in wheel.get("layers", []) if layer.get("draw") == "icon"}
            self.assertFalse(icons & signs, "%s is drawn with %s" % (wheel["id"], sorted(icons & signs)))


class LifeCyclePictures(unittest.TestCase):
    """The stages of a life cycle read as what their names say."""

    def test_the_chrysalis_is_a_green_pod_not_beans(self):
        from generator import draw
        sets = core.load_json(os.path.join(CONTENT, "manifests", "world_life_cycles.json"))["sets"]
        stage = next(o for st in sets for o in st["objects"] if o["name"] == "chrysalis")
        desc = {k: v for k, v in stage.items() if k in family.DRAW_KEYS}
        desc.setdefault("draw", "emoji")
        im = draw.draw(desc, 120, 120).convert("RGBA")
        shown = [p for p in im.getdata() if p[3] > 128]
        green = [p for p in shown if p[1] > p[0] and p[1] > p[2]]
        self.assertGreater(len(shown), 1500, "the pod fills a good part of its picture")
        self.assertGreater(len(green), len(shown) / 2, "most of the chrysalis is green")


class AnimalHomePictures(unittest.TestCase):
    """The animal homes read as the homes their words name: a dog's kennel, a beehive, a fish bowl
    waiting for its fish, each drawn as the home quiz shows it (120 x 120 pixels)."""

    @staticmethod
    def home(name):
        from generator import draw
        sets = core.load_json(os.path.join(CONTENT, "manifests", "world_animals.json"))["sets"]
        home = next(o for st in sets if st["name"] == "creature_homes_set1" for o in st["objects"] if o["name"] == name)
        desc = {k: v for k, v in home.items() if k in family.DRAW_KEYS}
        desc.setdefault("draw", "emoji")
        return draw.draw(desc, 120, 120).convert("RGBA")

    @staticmethod
    def dark(p):
        return p[3] > 200 and max(p[:3]) < 80

    def test_the_kennel_is_a_wooden_dog_house_with_an_arched_door(self):
        im = self.home("kennel")
        shown = [p for p in im.getdata() if p[3] > 128]
        wood = [p for p in shown if p[0] > p[1] > p[2] and 110 < p[0] < 220 and p[0] - p[2] > 60]
        self.assertGreater(len(wood), len(shown) / 4, "the walls are wooden")
        # The door: dark down the middle of the front from under the roof to the floor, round at the
        # top (its upper corners show the wall).
        for y in range(70, 108, 4):
            self.assertTrue(self.dark(im.getpixel((60, y))), "the door is dark at row %d" % y)
        self.assertTrue(self.dark(im.getpixel((60, 66))), "the arch rises in the middle")
        self.assertFalse(self.dark(im.getpixel((44, 66))), "the door's top corners are rounded off")
        self.assertFalse(self.dark(im.getpixel((76, 66))), "the door's top corners are rounded off")

    def test_the_hive_is_a_straw_skep_with_its_bees(self):
        im = self.home("hive")
        shown = [p for p in im.getdata() if p[3] > 128]
        straw = [p for p in shown if p[0] > 200 and 140 < p[1] < 210 and p[2] < 120]
        self.assertGreater(len(straw), len(shown) / 2, "most of the hive is golden straw")
        self.assertTrue(self.dark(im.getpixel((60, 100))), "a dark entrance at the foot of the hive")
        # A bee flies beside the hive: dark stripes outside the skep's bands, at its upper right.
        stripes = [im.getpixel((x, y)) for x in range(90, 120) for y in range(6, 40)]
        self.assertGreater(sum(1 for p in stripes if self.dark(p)), 20, "a bee beside the hive")

    def test_the_bowl_is_a_round_glass_bowl_of_water_waiting_for_its_fish(self):
        im = self.home("bowl")
        def water(p):
            return p[3] > 200 and p[2] > 200 and p[2] - p[0] > 80
        lower = [im.getpixel((x, y)) for x in range(20, 100) for y in range(64, 108)]
        upper = [im.getpixel((x, y)) for x in range(40, 80) for y in range(28, 56)]
        self.assertGreater(sum(1 for p in lower if water(p)), len(lower) / 3, "water fills the bottom of the bowl")
        self.assertFalse(any(water(p) for p in upper), "clear glass above the water")
        # The fish is put home into it: the bowl holds none before.
        fish = [im.getpixel((x, y)) for x in range(36, 84) for y in range(64, 100)]
        self.assertLess(sum(1 for p in fish if p[3] > 200 and p[0] > 200 and p[1] > 120 and p[2] < 90), 10,
                        "the bowl already holds a yellow fish")


class FloatSinkObjects(unittest.TestCase):
    """What the float-or-sink quiz hangs on its hooks and drops in the water is a thing, never a live
    creature: the pictures of its objects are none of the catalogue's animals, birds, sea animals or
    insects (a duck that floats is a rubber duck)."""

    LIVING = ("animal_set1", "bird_set1", "sea_animal_set1", "insect_set1")

    @staticmethod
    def emoji_in(desc):
        found = {desc["emoji"]} if desc.get("emoji") else set()
        for layer in desc.get("layers", []):
            found |= FloatSinkObjects.emoji_in(layer)
        return found

    def test_no_live_creature_hangs_on_a_hook(self):
        living = {}
        for st in core.load_json(os.path.join(CONTENT, "manifests", "objects.json"))["sets"]:
            if st["name"] in self.LIVING:
                for o in family.expand_each(st["objects"]):
                    living.update({e: o["name"] for e in self.emoji_in(o)})
        self.assertIn("\U0001F986", living, "the birds are known")
        hung = 0
        for st in core.load_json(os.path.join(CONTENT, "manifests", "world_water.json"))["sets"]:
            if st["name"] not in ("float_objects_set1", "sink_objects_set1"):
                continue
            for o in family.expand_each(st["objects"]):
                hung += 1
                with self.subTest(object=o["name"]):
                    self.assertFalse(self.emoji_in(o) & set(living), "%s is drawn as a live %s" % (
                        o["name"], ", ".join(living[e] for e in self.emoji_in(o) & set(living))))
        self.assertGreaterEqual(hung, 6)


class MotherAndBabyPictures(unittest.TestCase):
    """The pack's rule that a baby is drawn as a young animal of its mother's kind (check_pack's
    young_looks_young) tells a grown animal made small from a baby: each row a mother and a baby as
    the mother and baby quiz's pictures are drawn (60 and 54 points at the ipad scale), and what the
    rule must find wrong with the baby (nothing, for a true kitten)."""

    @staticmethod
    def picture(desc, points):
        from generator import draw
        import numpy as np
        side = round(points * 768 / 320)
        return np.array(draw.draw(dict(desc, draw=desc.get("draw", "emoji")), side, side).convert("RGBA"))

    @staticmethod
    def on_long_legs(rgba):
        """The picture with everything below its belly (the lowest fifth of its ink) drawn three
        times as tall, fitted back into the picture."""
        from PIL import Image
        import numpy as np
        im = Image.fromarray(rgba)
        ys = np.nonzero(rgba[..., 3] >= 128)[0]
        cut = int(ys.max() - 0.2 * (ys.max() - ys.min()))
        tall = Image.new("RGBA", (im.width, cut + 3 * (im.height - cut)))
        tall.paste(im.crop((0, 0, im.width, cut)), (0, 0))
        tall.paste(im.crop((0, cut, im.width, im.height)).resize((im.width, 3 * (im.height - cut))), (0, cut))
        scale = im.height / tall.height
        out = Image.new("RGBA", im.size)
        small = tall.resize((round(tall.width * scale), im.height), Image.LANCZOS)
        out.paste(small, ((im.width - small.width) // 2, 0))
        return np.array(out)

    def test_a_baby_is_no_grown_animal_made_small(self):
        cat = {"emoji": "\U0001F408", "flip": True}
        cow = {"emoji": "\U0001F404", "flip": True}
        kitten = {"draw": "kitten"}
        # a calf cut out of the cow's picture: her udder and horns cleared, not mirrored
        calf_of_cow = {"emoji": "\U0001F404", "clear": [
            {"box": [0.55, 0.64, 0.3, 0.06], "near": "fea8a7", "within": 70, "fill": "dfdfdf"},
            {"box": [0.55, 0.7, 0.3, 0.15], "near": "fea8a7", "within": 80},
            {"box": [0.15, 0.0, 0.3, 0.25], "near": "ffbd16", "within": 110}]}
        rows = [
            ("a kitten beside its mother", cat, self.picture(kitten, 54), None),
            ("the cat's picture mirrored and shrunk", cat, self.picture({"emoji": "\U0001F408"}, 54), "shrunk or mirrored"),
            ("the cat's picture shrunk, facing her", cat, self.picture(cat, 54), "shrunk or mirrored"),
            ("the cow's picture without udder or horns", cow, self.picture(calf_of_cow, 54), "shrunk or mirrored"),
            ("the cow's small head on a calf", cow, self.picture(calf_of_cow, 54), "head is small"),
            ("a kitten on long legs", cat, self.on_long_legs(self.picture(kitten, 54)), "long legs"),
            ("a puppy of another dog's colours", {"emoji": "\U0001F429", "flip": True},
             self.picture({"emoji": "\U0001F415"}, 54), "colours not its mother"),
        ]
        for what, mother, baby, fault in rows:
            found = []

            class Pack:
                def fail(self, where, message):
                    found.append(message)

            check_pack.young_looks_young(Pack(), what, {"id": "mother"}, {"id": "baby"}, self.picture(mother, 60), baby)
            with self.subTest(what):
                if fault is None:
                    self.assertEqual(found, [], "a true baby is taken for a grown animal")
                else:
                    self.assertTrue(any(fault in m for m in found), "not found: %s (found %s)" % (fault, found))


class HuntPictures(unittest.TestCase):
    """What a child hunts for in a picture never wears a button's picture: the hint button's bulb stands
    beside the scene, and a bulb to find in the scene would send the child to the button."""

    @staticmethod
    def manifest(name):
        return core.load_json(os.path.join(CONTENT, "manifests", name))

    def button_emoji(self):
        found = set()
        for image in self.manifest("chrome.json")["images"]:
            if os.path.basename(image.get("path", "")).startswith("button_"):
                found |= {layer["emoji"] for layer in image.get("layers", []) if layer.get("emoji")}
                if image.get("emoji"):
                    found.add(image["emoji"])
        return found

    def object_emoji(self):
        emoji = {}
        for st in self.manifest("objects.json")["sets"]:
            prefix = st.get("id_prefix", st["name"] + "_")
            for o in family.expand_each(st["objects"]):
                if o.get("emoji"):
                    emoji[prefix + o["name"]] = o["emoji"]
        return emoji

    def test_nothing_to_find_wears_a_buttons_picture(self):
        buttons = self.button_emoji()
        self.assertIn("\U0001f4a1", buttons, "the hint button's bulb is known")
        objects = self.object_emoji()
        hunted = []
        for name in ("FindOddItems", "HiddenItemsQuiz", "MissingObjects"):
            data = core.load_json(os.path.join(CONTENT, "data", "quiz", name + ".json"))
            for qs in data.get("sets", []):
                for entry in qs.get("sceneInclusionList", []):
                    hunted.append((name, entry["objectId"], objects.get(entry["objectId"])))
                for sc in self.manifest("puzzles_hunt.json")["scenes"]:
                    if sc["id"] == qs.get("objectSrc"):
                        hunted += [(name, o["id"], o.get("emoji")) for o in sc.get("objects", [])]
        self.assertTrue(hunted)
        for quiz, oid, emoji in hunted:
            self.assertNotIn(emoji, buttons, "%s: %s wears a button's picture" % (quiz, oid))


class WordPictures(unittest.TestCase):
    """The word quizzes' pictures show what their words name, as a five-year-old names it: a
    picture the child calls something else teaches the wrong word (a "rat" that is a mouse)."""

    # Emoji that the font draws as another thing than their name: what a child would call them.
    DRAWN_AS = {"\U0001F400": "mouse", "\U0001F41B": "caterpillar"}

    @staticmethod
    def word_objects():
        manifest = core.load_json(os.path.join(CONTENT, "manifests", "literacy_words.json"))
        for s in manifest["sets"]:
            for o in family.expand_each(s["objects"]):
                yield s["name"], o

    def test_no_word_is_pictured_by_an_emoji_drawn_as_another_thing(self):
        for set_name, o in self.word_objects():
            shown = self.DRAWN_AS.get(o.get("emoji"))
            with self.subTest(set=set_name, word=o["name"]):
                self.assertTrue(shown is None or shown == o["name"],
                                "the picture of %r shows a %s" % (o["name"], shown))

    def test_the_rat_is_a_big_brown_rat_with_a_long_bare_tail(self):
        from generator import draw
        import numpy as np
        rats = [(set_name, o) for set_name, o in self.word_objects() if o["name"] == "rat"]
        self.assertGreater(len(rats), 0, "the word sets picture a rat")
        for set_name, o in rats:
            desc = {k: v for k, v in o.items() if k in family.DRAW_KEYS}
            desc.setdefault("draw", "emoji")
            im = np.array(draw.draw(desc, 200, 200).convert("RGBA")).astype(int)
            shown = im[..., 3] > 200
            r, g, b = im[..., 0], im[..., 1], im[..., 2]
            lum = 0.299 * r + 0.587 * g + 0.114 * b
            brown = shown & (r > b + 12) & (r >= g) & (lum > 50) & (lum < 150)
            pink = shown & (r > 200) & (g < 180) & (b > 120) & (r - g > 50)
            with self.subTest(set=set_name):
                self.assertGreater(brown.sum(), shown.sum() / 2, "most of the rat is brown fur, not a grey mouse's")
                # The tail runs along the ground under the body, further than half the picture.
                columns = np.nonzero(pink[150:].any(axis=0))[0]
                self.assertGreater(columns.max() - columns.min() if len(columns) else 0, 100,
                                   "a long bare tail lies along the ground")


class SeaPictures(unittest.TestCase):
    """Sea scenes: the floor under the water and the bottom of a wave strip."""

    def test_sea_floor_shows_below_the_water(self):
        from generator import draw
        im = draw.draw_scene({"sea": "0d47a1", "sea_level": 0.3, "ground": "f2d49b", "ground_level": 0.9}, 200, 100)
        self.assertEqual(im.getpixel((100, 97))[:3], core.hex_rgba("f2d49b")[:3], "the sand lies over the sea's floor")
        r, _, b, _ = im.getpixel((100, 60))
        self.assertGreater(b, r, "water above the sand")

    def test_faded_wave_melts_into_the_water_below(self):
        from generator import draw
        # 60 high: the crests roll within the top 30 rows, a fade of 0.4 takes the lowest 24
        for fade, bottom_alpha in ((0, 255), (0.4, 0)):
            with self.subTest(fade=fade):
                im = draw.draw_wave({"color": "2196f3", "fade": fade}, 120, 60)
                self.assertEqual(im.getpixel((60, 59))[3], bottom_alpha)
                self.assertEqual(im.getpixel((60, 33))[3], 255, "the body under the crests stays solid")


class OctopusPictures(unittest.TestCase):
    """The octopus as the game puts it together: the body with its four arms at the game's offsets
    (OctopusActivityLayer.cpp, by body variant), arms behind the body."""

    # centre of arm 1 to arm 4 from the body's centre, in points, y up
    ARM_OFFSETS = {
        1: ((-62, -43), (-27, -87), (61, -74), (79, -41)),
        2: ((-62, -43), (-27, -87), (61, -74), (79, -41)),
        3: ((-50, -37), (-15, -81), (73, -68), (91, -35)),
    }

    def test_every_arm_hangs_from_the_body(self):
        from generator import arcade, draw  # noqa: F401 (arcade draws the body and the arms)
        images = {i["path"]: i for i in core.load_json(os.path.join(CONTENT, "manifests", "arcade.json"))["images"]}
        px = 2  # pixels a point
        for variant, offsets in self.ARM_OFFSETS.items():
            body_desc = images["activities/octopus_activity/octopus_%d.png" % variant]
            bw, bh = body_desc["size"]
            body = draw.RECIPES[body_desc["draw"]](body_desc, bw * px, bh * px)
            for arm, (ox, oy) in enumerate(offsets, start=1):
                with self.subTest(variant=variant, arm=arm):
                    arm_desc = images["activities/octopus_activity/arm_%d.png" % arm]
                    aw, ah = arm_desc["size"]
                    picture = draw.RECIPES[arm_desc["draw"]](arm_desc, aw * px, ah * px)
                    # the root: the middle of the arm's topmost painted row, two points down into the arm
                    row = next(y for y in range(picture.height)
                               if any(picture.getpixel((x, y))[3] == 255 for x in range(picture.width)))
                    painted = [x for x in range(picture.width) if picture.getpixel((x, row))[3] == 255]
                    root_x = ox - aw / 2 + sum(painted) / len(painted) / px
                    root_y = oy + ah / 2 - row / px - 2
                    bx, by = int((root_x + bw / 2) * px), int((bh / 2 - root_y) * px)
                    inside = 0 <= bx < body.width and 0 <= by < body.height
                    self.assertTrue(inside and body.getpixel((bx, by))[3] == 255,
                                    "the arm's root at (%.0f, %.0f) is not under the body: the arm floats apart"
                                    % (root_x, root_y))


if __name__ == "__main__":
    unittest.main(verbosity=1)

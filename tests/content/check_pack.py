#!/usr/bin/python3
"""Walks every path and id the generated pack's JSON names and fails on any that does not resolve.

  /usr/bin/python3 tests/content/check_pack.py BUILD/Resources

Images resolve in every screen class folder; audio ids resolve through the audio map to mp3 files;
text ids resolve in the English texts. Besides the pack's own references it checks the files and
ids the app shell, sprite kit, quiz framework and reward pages load by fixed name.
"""

import json
import math
import os
import re
import struct
import sys

CLASSES = {"iphone": 540.0 / 320.0, "ipad": 768.0 / 320.0, "ipadhd": 1080.0 / 320.0}

# Quiz names of the quiz key table, keys 100 to 227 in order.
QUIZ_NAMES = (
    "ColorTheObjects ColorTheObjectsQuizV2 ColorTheObjectsQuizV3 ScratchTheItems ScratchPad ScratchFunQuiz LearnToTrace "
    "LearnToWrite LearnToWriteTrain LearnToWriteTest LearnToWriteV2 LearnToWriteV3 LearnToWriteV4 LearnToWriteV5 "
    "LearnToWriteV6 LearnToWriteWords MatchTheShadow SequentialMatchTheShadow MatchTheShadowActivity OddOneOut "
    "SameVsDifferent SortItOut SortTheObjectsQuiz SortTheObjectsV2Quiz HideAndSeekQuiz VerticalMatch "
    "ChristmasTreeDecorationQuiz CountItem MathsAddSubtract MathsGreaterLess MathsMatchCount ConnectTheDots "
    "ConnectTheDotsV2 ConnectTheDotsAndTraceQuiz SpotDifferences HiddenItems JigsawPuzzle JigsawJumbleQuiz HalloweenQuiz "
    "TrickyMaze MemoryGame MissingObjects OddItems WhatComesNext AdditionSubtractionQuiz AscendingDescendingQuiz "
    "BalanceQuiz BalloonPopQuiz BalloonPopV2Quiz BalloonPopV3Quiz BalloonPopUnlimitedQuiz BalloonPopUnlimitedQuizV2 "
    "BalloonPopUnlimitedQuizV3 CountComparisonQuiz CountTheFeaturesQuiz DragToMatchQuiz HopQuiz NumberLineQuiz "
    "NumberFunQuiz NumberNamesQuiz NumberNamesV2Quiz CutItOffQuiz HalvesAndDoublesQuiz EvenOddHopQuiz NumberPlayQuiz "
    "NumberPlayV2Quiz TickTockQuiz PuzzleManiaQuiz BeforeAfterNumberQuiz HungryFrogQuiz BingoQuiz BuildTheToysQuiz "
    "BuildTheToysQuizV2 JigsawV2Quiz JoinThePiecesQuiz OddInGroupQuiz MatchItemsGridQuiz BubbleSequenceQuiz "
    "CaterpillarMatchQuiz FillShapeHolesQuiz SequenceCrawlQuiz ScratchToRevealQuiz HelloPhoneticsQuiz FeedTheSharkQuiz "
    "HangingFruitsQuiz StarPaintQuiz ColorFunQuiz FlyingShapesQuiz UnderwaterCatchQuiz HungryFrogV2Quiz HungryFrogV3Quiz "
    "SeaWonderQuiz NumberCountQuiz BubbleCatchQuiz MonkeyQuiz JigsawWordQuiz VerticalMatchQuiz ThemeBingoQuiz "
    "RhymingObjectsQuiz ColorBallsQuiz OddOneOutV2Quiz MatchItemsGridV2Quiz BasicCrossWordQuiz WordRecognitionQuiz "
    "AquariumNumberAddQuiz TensAndOnesQuiz FractionalPizzaQuiz ComparisonQuiz LifeCycleQuiz FloatSinkQuiz MumAndBabyQuiz "
    "FiveSensesQuiz StatesOfMatterQuiz HomeSweetHomeQuiz HealthIsWealthQuiz BodyPartsQuiz BodyPartsV2Quiz BingoQuizV2 "
    "AlienColorMatchQuiz ShapesMatchingQuiz BuildRobotQuiz FloatingBubblesQuiz MusicInstrumentQuiz MusicInstrumentV2Quiz "
    "ThemesInteractionQuiz RainingFruitsQuiz SightWordsQuiz ConnectTheDotsAndFillColorQuiz").split()


# The activity node keys the quiz library's factory registers ("Playfold." + class).
ACTIVITY_KEYS = {"Playfold." + name for name in (
    "ArcheryActivityLayer BasketballActivityLayer CarPartsAssemblingActivityLayer HurdleJumpActivityLayer "
    "RushLanesActivityLayer SpaceActivityScene AlphabetShadowActivityLayer GrassHopperGameActivityLayer "
    "RunnerFoxActivityLayer QueenMakeupActivityLayer HelicopterGameActivityLayer IceCreamTruckActivityLayer "
    "RingTossActivityLayer KittenPlayActivityLayer CircusActivityLayer WhackMouseActivityLayer NailActivityLayer "
    "OctopusActivityLayer RoadCrossingActivityLayer ShipPartsAssemblingActivityLayer").split()}
# The layers the activity page ("appprotocol://page?id=ActivityPage&name=...") opens.
ACTIVITY_PAGE_NAMES = {"CarRacingActivityLayerV1", "CarSelectionActivityLayerV1", "PianoActivityLayerV1"}


def frames(template, first, last):
    return [template.replace("{0}", str(k)) for k in range(first, last + 1)]


# Pictures the shell, the sprite kit, the quiz framework and the reward pages load by fixed name.
FIXED_IMAGES = (
    ["Assets/Platform/SplashScreen.scale-100.png",
     "common/chrome/quiz/balloon.png", "common/chrome/quiz/bubble.png", "common/chrome/quiz/button_hint.png",
     "common/chrome/quiz/question_bang.png", "common/chrome/quiz/hint_bubble_small.png", "common/chrome/quiz/scratcher.png",
     "common/chrome/quiz/card.png", "common/chrome/quiz/inner_card.png", "common/chrome/quiz/jigsaw_tile.png",
     "common/chrome/quiz/mask_tile.png", "common/chrome/quiz/math_symbols_background_set0_1.png",
     "common/chrome/quiz/wood_log.png", "common/chrome/quiz/flag.png", "common/chrome/quiz/flower_base_0.png",
     "common/chrome/quiz/flower_1.png", "common/chrome/quiz/top_bar_pan.png", "common/chrome/quiz/weighing_machine.png",
     "common/chrome/quiz/paper_sticker.png", "common/chrome/tricky_maze/tricky_maze_bee_0.png",
     "common/chrome/app/star_sparkle.png", "common/chrome/app/star_background_frame.png",
     "common/chrome/app/star_yellow_00.png", "common/chrome/app/star_dark_00.png", "common/chrome/app/qv_logo_scoreboard.png",
     "common/chrome/app/tile_box_outline.png", "common/chrome/app/tile_shadow.png", "common/chrome/app/tile_box.png",
     "common/chrome/app/skill_box.png", "common/scenes/scene189/star_enable.png", "common/scenes/scene189/star_disable.png",
     "common/scenes/scene197/rws197_star_enable.png", "common/scenes/scene197/rws197_star_disable.png",
     "common/chrome/buttons/thumb_button.png", "common/chrome/buttons/home_button_3.png",
     "common/chrome/buttons/more_games_button_2.png", "common/chrome/buttons/quiz_time_button_1.png",
     "common/chrome/buttons/quiz_time_button_2.png", "common/chrome/scoreboard_3/compliment_banner.png",
     "common/theme/halloween/ping_1.png", "common/stickerboard_2/background.png",
     "common/stickerboard_2/banner_home_page.png", "common/stickerboard_2/banner_score_page.png",
     "common/stickerboard_2/next_arrow.png", "common/stickerboard_2/heading.png", "common/stickerboard_2/blue_flower.png",
     "common/stickerboard_2/red_flower.png", "common/stickerboard_2/butterfly.png",
     "common/chrome/stickerboard/outerBox.png", "common/chrome/stickerboard/innerBox.png",
     "common/chrome/stickerboard/lockedStickers.png", "common/scenes/scene107/rws107_background.png",
     "common/chrome/parents_section/parents_background.png",
     "common/chrome/parents_section/parents_button_download.png",
     "common/chrome/parents_section/parents_button_facebook.png",
     "common/chrome/parents_section/parents_button_facebook_share.png",
     "common/scenes/scene161/rws161_bug_body.png", "common/scenes/scene162/rws162_ufo_top.png",
     "common/scenes/scene162/rws162_ufo_light.png", "common/scenes/scene205/spaceship_top.png",
     "common/scenes/scene205/spaceship_bottom.png"]
    + frames("common/theme/halloween/star_animation/star_{0}.png", 1, 35)
    + frames("common/numbers/number_set3/number_set3_{0}.png", 0, 20)
    + frames("common/numbers/number_set17/number_set17_{0}.png", 0, 20)
    + ["common/alphabets/alphabet_set1/alphabet_set1_%s.png" % c for c in "abcdefghijklmnopqrstuvwxyz"]
    + ["common/alphabets/alphabet_set19/alphabet_set19_%s.png" % c for c in "abcdefghijklmnopqrstuvwxyz"]
    + frames("common/scenes/scene174/balloon_{0}.png", 1, 6)
    + frames("common/scenes/scene174/balloon_{0}_outline.png", 1, 6)
    + frames("common/scenes/scene161/rws161_bug_wing_eye_{0}.png", 1, 3)
    + [p % v for v in range(1, 6) for p in ("common/scenes/scene190/rws190_bug_%d_body.png",
                                             "common/scenes/scene190/rws190_bug_%d_eyes_1.png",
                                             "common/scenes/scene190/rws190_bug_%d_eyes_2.png",
                                             "common/scenes/scene190/rws190_bug_%d_wing_front_1.png",
                                             "common/scenes/scene190/rws190_bug_%d_wing_front_2.png",
                                             "common/scenes/scene190/rws190_bug_%d_wing_back_1.png",
                                             "common/scenes/scene190/rws190_bug_%d_wing_back_2.png")]
    + frames("common/scenes/scene162/rws162_cow_frame_{0}.png", 1, 6)
    + frames("common/scenes/scene205/animation_sequence/gnome_animation_{0}.png", 0, 21)
    + frames("common/scenes/scene197/rws197_roadlight_{0}.png", 1, 2)
    + frames("common/tiles/tile_mask/tile_ice_{0}.png", 1, 3)
    + frames("app/common/dot_{0}.png", 1, 3)
    # themed tile strips and the story page
    + ["common/scenes/scene189/%s.png" % n for n in ("submarin_body_tile", "submarine_front", "submarine_back", "periscope")]
    + frames("common/scenes/scene189/glass_window_{0}.png", 1, 5)
    + frames("common/scenes/scene189/ping_{0}.png", 1, 3)
    + frames("common/scenes/scene189/fan_{0}.png", 1, 5)
    + ["common/scenes/scene197/rws197_train_%s.png" % n for n in ("body", "front", "back")]
    + frames("common/scenes/scene197/rws197_ping_{0}.png", 1, 2)
    + ["app/common/%s.png" % n for n in ("tile_shadow", "ping_green", "ping_purple", "crayon_single", "crayon_set",
                                          "train_engin_part1", "train_engin_part2", "train_engin_tyer_big",
                                          "train_engin_tyer_small", "train_box_blue", "train_box_purple",
                                          "train_tyer_blue", "train_tyer_purple", "train_track", "chrome_trolley_orange",
                                          "chrome_trolley_yellow", "chrome_wire")]
    + ["common/chrome/stickerboard/%s.png" % n for n in ("waves", "island", "end_island", "island_number_block",
                                                          "treasure_box", "start", "boat", "sky", "sun", "cloud_top",
                                                          "cloud_bottom", "sticker_ring_yellow_border",
                                                          "sticker_ring_blue_border", "coins_scoreicon",
                                                          "score_bar_empty")]
    + ["common/chrome/buttons/cancel_button.png"]
    + frames("app/background_christmas/hanging_lights_{0}.png", 1, 2)
)

FIXED_OBJECTS = (["quizchrome_set1_bubble", "quizchrome_set1_blured_ellipse", "quizchrome_set1_spaceship",
                  "quizchrome_set1_spaceship_beam", "quizchrome_set1_spaceship_light_frame_1", "quizchrome_set1_watch",
                  "quizchrome_set1_watch_circle", "quizchrome_set1_watch_hour_hand", "quizchrome_set1_watch_minute_hand",
                  "quizchrome_set1_watch_second_hand", "quizchrome_set1_watch_orange_flower",
                  "quizchrome_set1_rectangle_1", "quizchrome_set1_rectangle_2", "quizchrome_set1_swatch_round",
                  "quizchrome_set1_caterpillar_body",
                  "symbols_math_set3_addition", "symbols_math_set3_subtraction", "symbols_math_set3_equal",
                  "symbols_math_set3_question_mark"]
                 + ["quizchrome_set1_flowers_%d" % k for k in range(1, 6)]
                 + ["sea_animal_set1_fish_%d" % k for k in range(5, 9)])
FIXED_SETS = {"number_set4": 10, "number_balloon_set0": 3, "alphabet_balloon_set0": 3, "sticker_animal_set0": 1,
              "sticker_bird_set0": 1, "sticker_candy_set0": 1, "sticker_bg_set0": 1}
FIXED_AUDIO = ["effect_clap", "effect_sparkle", "effect_sparkle_low_volume", "effect_balloon_pop_1", "negative_ding_3",
               "caption_please_choosereward", "background_home", "background_quiz"]
PRAISE = [("text_goodjob", "applause_goodjob_1"), ("text_greatjob", "applause_greatjob_1"),
          ("text_bravo", "applause_bravo_1"), ("text_terrific", "applause_terrific_1"),
          ("text_intelligent", "applause_intelligent_1"), ("text_superjob", "applause_superjob_1"),
          ("text_youdidit", "applause_youdid_1"), ("text_welldone", "applause_amazing_1"),
          ("text_brilliant", "applause_brilliant_0"), ("text_phenomenal", "applause_phenomenal_0"),
          ("text_excellent", "applause_excellent_0"), ("text_champ", "applause_youchamp_1")]
# The words the arcade's letter bonuses say after the letter and its sound ("F for fox").
LETTER_BONUS_WORDS = ["alphabet_object_ball", "alphabet_object_dog", "alphabet_object_elephant", "alphabet_object_fox",
                      "alphabet_object_helicopter"]
FIXED_TEXTS = ["word_candies", "animal_birds", "word_animals", "apptitle_part1_Curiola", "apptitle_part2_Curiola"]
FIXED_SCENES = ["RealWorldScene_197"]
FONTS = ["fonts/Andika-Regular.ttf", "fonts/Andika-Bold.ttf", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"]
# Pages for the developers of the tracing sprite: they never end by themselves and show a bare square
# to press, so no tile on the child's home page opens them (their links still do).
DEVELOPMENT_PAGES = {"LearnToWriteTrain", "LearnToWriteTest"}
TILE_STRIP_KEYS = {"Corvane.HomeTilesListViewBlock"} | {"Corvane.HomeTilesListViewBlockV%d" % k for k in range(2, 8)}


class Pack:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.checked_images = {}
        self.texts = self.json("json/texts/en.json")["texts"]
        self.audio = self.json("json/audio/audio_map.json")["audio"]
        cat = self.json("json/realworld/objects.json")
        self.objects, self.sets = cat["objects"], cat["sets"]
        self.scenes = self.json("json/realworld/scenes.json")["scenes"]

    def fail(self, where, what):
        self.errors.append("%s: %s" % (where, what))

    def json(self, rel):
        with open(os.path.join(self.root, rel), encoding="utf-8") as f:
            return json.load(f)

    def image(self, where, rel):
        """An image path resolves when each class folder holds a readable PNG, sized by the class ratio."""
        if not rel:
            self.fail(where, "empty image path")
            return
        if rel.startswith("potsprite://"):
            return
        if rel in self.checked_images:
            if not self.checked_images[rel]:
                self.fail(where, "image %s does not resolve" % rel)
            return
        sizes, missing = {}, []
        for cls in CLASSES:
            size = png_size(os.path.join(self.root, cls, rel))
            if size is None:
                missing.append(cls)
            else:
                sizes[cls] = size
        if missing:
            self.fail(where, "image %s missing or not a PNG in %s" % (rel, ", ".join(missing)))
        ok = not missing
        if ok:
            w_hd, h_hd = sizes["ipadhd"]
            for cls, (w, h) in sizes.items():
                f = CLASSES[cls] / CLASSES["ipadhd"]
                if abs(w - w_hd * f) > 1.5 or abs(h - h_hd * f) > 1.5:
                    self.fail(where, "image %s in %s is %dx%d, not scaled by its class ratio" % (rel, cls, w, h))
                    ok = False
        self.checked_images[rel] = ok

    def audio_id(self, where, aid):
        rel = self.audio.get(aid)
        if rel is None:
            self.fail(where, "audio id %r is not in the audio map" % aid)
        else:
            self.mp3(where, rel)

    def mp3(self, where, rel):
        path = os.path.join(self.root, rel)
        try:
            with open(path, "rb") as f:
                head = f.read(4)
        except OSError:
            self.fail(where, "audio file %s missing" % rel)
            return
        if not (head[:3] == b"ID3" or (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
            self.fail(where, "audio file %s is not mp3" % rel)

    def text(self, where, tid):
        if not self.texts.get(tid):
            self.fail(where, "text id %r has no text" % tid)

    def file(self, where, rel):
        if not os.path.isfile(os.path.join(self.root, rel)):
            self.fail(where, "file %s missing" % rel)


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(33)
            rest = f.read()
    except OSError:
        return None
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    if b"tIME" in rest:
        return None  # a time chunk would make the pack differ from build to build
    return struct.unpack(">II", head[16:24])


def check_catalogue(p):
    for oid, o in p.objects.items():
        where = "object " + oid
        if o["id"] != oid:
            p.fail(where, "record id %r differs from its key" % o["id"])
        p.image(where, o["imagePath"])
        if o["audioId"]:
            p.audio_id(where, o["audioId"])
        if not (o["width"] > 0 and o["height"] > 0):
            p.fail(where, "no recorded size")
    for name, s in p.sets.items():
        where = "set " + name
        if not s["objects"]:
            p.fail(where, "empty set")
        for oid in s["objects"]:
            if oid not in p.objects:
                p.fail(where, "names unknown object %r" % oid)
            elif not oid.startswith(s["idPrefix"]):
                p.fail(where, "object %r lacks the set's id prefix %r" % (oid, s["idPrefix"]))
    for sid, sc in p.scenes.items():
        where = "scene " + sid
        if sc["backgroundImage"]:
            p.image(where, sc["backgroundImage"])
        if not sc["objects"]:
            p.fail(where, "scene has no objects")
        for o in sc["objects"]:
            # A toy scene's pieces name catalogue objects (the sprite kit draws them by id).
            image = p.objects[o["imagePath"]]["imagePath"] if o["imagePath"] in p.objects else o["imagePath"]
            p.image(where + " object " + o["id"], image)
            if o["audioId"]:
                p.audio_id(where + " object " + o["id"], o["audioId"])


def check_quizzes(p):
    store = p.json("json/quiz/QuizInfoStore.json")["quizList"]
    ids = [q["id"] for q in store]
    if sorted(ids) != sorted(QUIZ_NAMES):
        p.fail("QuizInfoStore.json", "quiz ids differ from the key table: missing %s, extra %s"
               % (sorted(set(QUIZ_NAMES) - set(ids)), sorted(set(ids) - set(QUIZ_NAMES))))
    for q in store:
        where = "QuizInfoStore.json " + q["id"]
        p.text(where, q["titleId"])
        if q["complexity"] not in ("low", "medium", "high"):
            p.fail(where, "complexity %r" % q["complexity"])
        if not (isinstance(q["minage"], int) and isinstance(q["maxage"], int) and q["minage"] <= q["maxage"]):
            p.fail(where, "ages")
        for form in ("tiletitle_Curiola_%s", "tiletitle_%s_Curiola"):
            p.text(where, form % q["id"])
    supported = p.json("json/quiz/CuriolaSupportedQuizList.json")["quizList"]
    if sorted(q["id"] for q in supported) != sorted(QUIZ_NAMES):
        p.fail("CuriolaSupportedQuizList.json", "does not list every quiz of the key table once")
    for q in supported:
        for key, kind in (("networkConstraint", bool), ("setAvailabilityConstraint", bool), ("setIndex", int),
                          ("nCompleted", int), ("nSkipped", int), ("sets", list)):
            if not isinstance(q.get(key), kind):
                p.fail("CuriolaSupportedQuizList.json " + q["id"], "field %s" % key)


def check_home_page(p, store_ids):
    page = p.json("json/pages/Curiola.json")
    clusters = page["panel"]["clusters"]
    if not clusters:
        p.fail("pages/Curiola.json", "no cluster")
    for c in clusters:
        where = "pages/Curiola.json cluster " + c["name"]
        if c["type"] not in TILE_STRIP_KEYS:
            p.fail(where, "type %r is not a tile strip key" % c["type"])
        p.file(where, c["requestUri"])
        if not os.path.isfile(os.path.join(p.root, c["requestUri"])):
            continue
        data = p.json(c["requestUri"])
        tiles = list(data["tiles"]) + [t for g in data["groups"] for t in g["tiles"]]
        if not tiles:
            p.fail(where, "no tile")
        for t in tiles:
            if t.get("quizName") in DEVELOPMENT_PAGES or t["id"] in DEVELOPMENT_PAGES:
                p.fail("%s tile %s" % (c["requestUri"], t["id"]), "opens a development page on the child's home page")
        for t in tiles:
            tw = "%s tile %s" % (c["requestUri"], t["id"])
            p.image(tw, t["image"])
            p.text(tw, t["titleId"])
            if t["templateName"] == "smallTileTemplateV2" and t["id"].startswith("Playfold."):
                if t["id"] not in ACTIVITY_KEYS:
                    p.fail(tw, "not an activity node key")
                if t["uri"] != "appprotocol://page?id=%s" % t["id"]:
                    p.fail(tw, "uri %r does not open its activity" % t["uri"])
                if t["quizName"]:
                    p.fail(tw, "an activity tile names a quiz")
            elif t["templateName"] == "smallTileTemplateV2" and t["id"].startswith("ActivityPage."):
                name = t["id"][len("ActivityPage."):]
                if name not in ACTIVITY_PAGE_NAMES:
                    p.fail(tw, "not a layer the activity page opens")
                if t["uri"] != "appprotocol://page?id=ActivityPage&name=%s" % name:
                    p.fail(tw, "uri %r does not open the activity page at its layer" % t["uri"])
                if t["quizName"]:
                    p.fail(tw, "an activity tile names a quiz")
            elif t["templateName"] == "smallTileTemplateV2":
                if t["id"] not in store_ids:
                    p.fail(tw, "quiz id not in the quiz info store")
                if t["uri"] != "appprotocol://scene/?id=PlayGroundPage&q1={id=%s}" % t["id"]:
                    p.fail(tw, "uri %r does not open its quiz" % t["uri"])
            if t["bannerImage"]:
                p.image(tw, t["bannerImage"])
    p.audio_id("pages/Curiola.json bgAudio", page["bgAudio"])


# A home tile's picture stands in the upper part of its face (the title plaque is below it); a
# picture that is a flat strip (a dash, a minus, a wavy line) shows the child nothing to name.
TILE_PICTURE_BOX = (0.12, 0.05, 0.88, 0.57)  # left, top, right, bottom, shares of the tile
TILE_PICTURE_LEAST_HEIGHT = 0.4  # of its width


def tile_picture_ink(path):
    """The width and height (pixels) of what is drawn on a home tile's face above its plaque, or None:
    every pixel that is neither the face's colour (a vertical gradient, read left of the picture)
    nor that colour lit by the face's gloss."""
    import numpy as np
    from PIL import Image
    with Image.open(path) as im:
        a = np.asarray(im.convert("RGB")).astype(float)
    h, w, _ = a.shape
    x0, y0, x1, y1 = (int(TILE_PICTURE_BOX[0] * w), int(TILE_PICTURE_BOX[1] * h), int(TILE_PICTURE_BOX[2] * w),
                      int(TILE_PICTURE_BOX[3] * h))
    ya, yb, xs = int(0.35 * h), int(0.55 * h), int(0.07 * w)
    ca, cb = a[ya, xs], a[yb, xs]
    face = ca + (cb - ca) * (np.arange(y0, y1)[:, None, None] - ya) / (yb - ya)
    region = a[y0:y1, x0:x1]
    room = np.maximum(255 - face, 1)
    lit = np.clip(((region - face) * room).sum(2, keepdims=True) / (room * room).sum(2, keepdims=True), 0, 0.4)
    ink = np.abs(region - (face + lit * room)).max(2) > 30
    rows, cols = np.nonzero(ink)
    if len(cols) == 0:
        return None
    return cols.max() - cols.min() + 1, rows.max() - rows.min() + 1


def check_home_tile_pictures(p):
    """Every home tile shows a picture, one no flatter than TILE_PICTURE_LEAST_HEIGHT."""
    data = p.json("json/tiles/Curiola_home_tiles.json")
    for t in list(data["tiles"]) + [t for g in data["groups"] for t in g["tiles"]]:
        path = os.path.join(p.root, "ipad", t["image"])
        if not os.path.exists(path):
            continue  # the home page check names it
        ink = tile_picture_ink(path)
        where = "home tile %s (%s)" % (t["id"], t["image"])
        if ink is None:
            p.fail(where, "shows no picture above its title")
        elif ink[1] < TILE_PICTURE_LEAST_HEIGHT * ink[0]:
            p.fail(where, "its picture is a flat strip %dx%d pixels, not a thing a child can name" % ink)


def check_stickers(p):
    data = p.json("json/stickerboard_v2/stickers.json")
    if data["earnedStickers"]:
        p.fail("stickers.json", "the seed has earned stickers")
    category = {"sticker_animal_set0": "stickers/animals", "sticker_bird_set0": "stickers/birds",
                "sticker_candy_set0": "stickers/candies"}
    listed = set()
    for e in data["stickersList"]:
        where = "stickers.json " + e["id"]
        p.image(where, e["path"])
        stem = os.path.splitext(os.path.basename(e["path"]))[0]
        owners = [s for s in category if e["id"] in p.sets.get(s, {}).get("objects", [])]
        if len(owners) != 1:
            p.fail(where, "not in exactly one sticker set")
            continue
        if e["id"] != "%s_%s" % (owners[0], stem):
            p.fail(where, "id is not '<set>_<file stem>'")
        if category[owners[0]] not in e["path"]:
            p.fail(where, "path lacks %r" % category[owners[0]])
        listed.add(e["id"])
    for s in category:
        for oid in p.sets.get(s, {}).get("objects", []):
            if oid not in listed:
                p.fail("stickers.json", "sticker %s of %s is not on the board" % (oid, s))


def check_story(p):
    story = p.json("json/story/Curiola.json")
    if not story["milestones"]:
        p.fail("story/Curiola.json", "no milestone")
    for m in story["milestones"]:
        p.text("story/Curiola.json " + m["id"], m["title"])
        for key in ("goldCoins", "nStickers", "nQuizPerSticker", "minStarPerSticker"):
            if not (isinstance(m[key], int) and m[key] >= 1):
                p.fail("story/Curiola.json " + m["id"], "%s must be a positive whole number" % key)
        p.image("story/Curiola.json %s coin badge" % m["id"],
                "common/chrome/stickerboard/island_score_%s.png" % m.get("goldCoins"))


def check_parents(p):
    data = p.json("json/parents/parentscorner_V2_Windows10.json")
    sections = {s["name"]: s["items"] for s in data["sections"]}
    for name in ("main_tabs", "right_trail_items", "external_links", "moreapps", "social"):
        if name not in sections:
            p.fail("parents corner", "section %s missing" % name)
    for item in sections.get("main_tabs", []):
        p.image("parents main_tabs " + item["name"], item["image"])
        p.image("parents main_tabs " + item["name"], item["selectedImage"])
    for item in sections.get("right_trail_items", []):
        if item["name"] not in ("sound", "music"):
            p.fail("parents right_trail_items", "no switch for %r" % item["name"])
    for item in sections.get("external_links", []):
        p.image("parents external_links " + item["name"], item["image"])
    for item in sections.get("moreapps", []):
        p.image("parents moreapps " + item["name"], item["image"])
        p.text("parents moreapps " + item["name"], item["captionId1"])
        p.text("parents moreapps " + item["name"], item["captionId2"])
    for item in sections.get("social", []):
        if item.get("image"):
            p.image("parents social " + item["name"], item["image"])
        elif not item.get("title"):
            p.fail("parents social " + item["name"], "neither picture nor title")
    for tid in data.get("excludedTitleIds", []):
        p.text("parents excludedTitleIds", tid)


CATALOGUE_FILES = {"QuizInfoStore.json", "CuriolaSupportedQuizList.json"}


def check_quiz_files(p):
    """Standard quiz files: sets name catalogue sets, scenes, pictures, audio ids and text ids that exist."""
    folder = os.path.join(p.root, "json", "quiz")
    for name in sorted(os.listdir(folder)):
        if name in CATALOGUE_FILES or not name.endswith(".json"):
            continue
        data = p.json("json/quiz/" + name)
        sets = data.get("sets")
        if not isinstance(sets, list) or "directory" in data or "colorSets" in data:
            continue  # a quiz with its own file format: its quiz's checks cover it
        check_quiz_record(p, "quiz " + name, data)
        for qs in sets:
            where = "quiz %s set %s" % (name, qs.get("id", "?"))
            check_quiz_record(p, where, qs)
            src = qs.get("objectSrc", "")
            if "realworld_set_" in src:
                set_name = src.replace("realworld_set_", "", 1)
                members = p.sets.get(set_name, {}).get("objects")
                if members is None:
                    p.fail(where, "objectSrc names unknown catalogue set %r" % set_name)
                for key in ("includeObjectIds", "excludeObjectIds") if members is not None else ():
                    for oid in qs.get(key, []):
                        if oid not in members:
                            p.fail(where, "%s names %r, not in set %r" % (key, oid, set_name))
            elif "{0}" in src:
                p.image(where, src.replace("{0}", "1"))  # a picture's frame template: its first frame
            elif src and src != "objectsList":
                if src not in p.scenes and src not in p.sets:
                    p.fail(where, "objectSrc names unknown scene %r, nor a catalogue set" % src)
            for obj in qs.get("objects", []):
                ow = "%s object %s" % (where, obj.get("objectId", "?"))
                for key in ("imgSrc", "bgImg"):
                    if obj.get(key):
                        p.image(ow, obj[key])
                if obj.get("audioId"):
                    p.audio_id(ow, obj["audioId"])


def check_colour_files(p):
    """Colouring pages' files: every picture has a fill target listed before it, every image exists."""
    folder = os.path.join(p.root, "json", "quiz")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        data = p.json("json/quiz/" + name)
        if not isinstance(data, dict) or "objectsList" not in data or "directory" not in data:
            continue
        for i, obj in enumerate(data.get("objectsList", [])):
            where = "quiz %s object %d" % (name, i)
            targets = 0
            for image in obj.get("imgSet", []):
                p.image(where, data["directory"].replace("{0}", image.get("img", "")))
                if image.get("type") == "number":
                    targets += 1
                    if any(not 0 <= image.get(k, 0) <= 255 for k in ("r", "g", "b")):
                        p.fail(where, "a target colour outside 0..255")
                elif targets == 0:
                    p.fail(where, "picture %r has no fill target listed before it" % image.get("img"))
        for entry in data.get("colorSets", []):
            if entry.get("src_img"):
                p.image("quiz %s palette" % name, entry["src_img"])


def check_quiz_record(p, where, rec):
    for key in ("bgImg",):
        if rec.get(key) and "{" not in rec[key]:  # a template is filled by its quiz (checked there)
            p.image(where, rec[key])
    if rec.get("bgMusic") and "{" not in rec["bgMusic"]:
        p.audio_id(where + " bgMusic", rec["bgMusic"])
    for key in ("question", "title"):
        if rec.get(key) and "{" not in rec[key]:
            p.text(where + " " + key, rec[key])


def check_fixed(p):
    for rel in FIXED_IMAGES:
        p.image("fixed picture", rel)
    for oid in FIXED_OBJECTS:
        if oid not in p.objects:
            p.fail("fixed catalogue id", "%s missing" % oid)
    for name, least in FIXED_SETS.items():
        if len(p.sets.get(name, {}).get("objects", [])) < least:
            p.fail("fixed catalogue set", "%s needs at least %d objects" % (name, least))
    digits = [p.objects[o]["value"] for o in p.sets.get("number_set4", {}).get("objects", [])]
    if digits != [str(d) for d in range(10)]:
        p.fail("number_set4", "must hold exactly the digits 0 to 9 in order, holds %s" % digits)
    for sid in FIXED_SCENES:
        if sid not in p.scenes:
            p.fail("fixed scene", "%s missing" % sid)
    for aid in FIXED_AUDIO:
        p.audio_id("fixed audio id", aid)
    for aid in LETTER_BONUS_WORDS:
        p.audio_id("letter bonus word", aid)
    for tid, aid in PRAISE:
        p.text("praise", tid)
        p.audio_id("praise", aid)
    for tid in FIXED_TEXTS:
        p.text("fixed text id", tid)
    for rel in FONTS:
        p.file("fonts", rel)
    p.file("host package", "Assets/Platform/SplashScreen.scale-100.png")
    colour = p.json("AppResources.json").get("SplashColor", "") if os.path.isfile(os.path.join(p.root, "AppResources.json")) else ""
    if not re.fullmatch(r"[0-9A-Fa-f]{6}", colour):
        p.fail("AppResources.json", "SplashColor must be six hexadecimal digits, is %r" % colour)


ASSEMBLY_SETS = ([("json/activities/vehicle_parts/vehicle_parts_set%d.json" % n, "car") for n in range(1, 19)]
                 + [("json/activities/ship_parts/ship_parts_set%d.json" % n, "ship") for n in range(1, 9)]
                 + [("json/activities/alphabet_parts/alphabet_parts_alphabet_%s.json" % c, "letter")
                    for c in "abcdefghijklmnopqrstuvwxyz"])
ASSEMBLY_DEFAULTS = ["common/backgrounds/background_fullbleed/background_sports_car_2.png",
                     "activities/ships_activity/backgrouds/background_1.png",
                     "common/backgrounds/background_fullbleed/background_learn_to_write_1.png",
                     "common/chrome/buttons/home_button_3.png", "common/chrome/quiz/swatch_round.png"]
ASSEMBLY_AUDIO = ["effect_car", "effect_tyre_fitting", "effect_puzzle_piece_drop", "alphabet_c", "alphabet_phonic_c",
                  "word_basics_car", "alphabet_s", "alphabet_phonic_s", "word_basics_ship"]
ASSEMBLY_FILES = ["activities/ships_activity/%s.mp3" % n for n in ("background", "drop", "horn_2", "ship_horn_1")]


def check_assembly(p):
    """The assembly activities' set files: every picture, sound and frame they name, and at least one
    part a child can drag in every set; the letters' object file names a picture and three sounds a letter."""
    for rel, kind in ASSEMBLY_SETS:
        try:
            s = p.json(rel)
        except (OSError, ValueError):
            p.fail(rel, "missing or not JSON")
            continue
        if s.get("background"):
            p.image(rel, s["background"])
        if kind == "car" and s.get("flag"):
            p.image(rel, s["flag"])
            check_flag_stands(p, rel, s)
        if kind == "car" and s.get("finishSoundEffect"):
            p.audio_id(rel, s["finishSoundEffect"])
        parts = s.get("partsList", [])
        if not any(part.get("isShadow") for part in parts):
            p.fail(rel, "no part to drag")
        for part in parts:
            where = "%s %s" % (rel, part.get("objectId", "?"))
            p.image(where, part.get("imageUri", ""))
            for frame in part.get("frames", []):
                p.image(where, frame)
            if kind == "car" and part.get("dropAudioFile"):
                p.mp3(where, part["dropAudioFile"])
    objects = {o.get("objectId"): o for o in p.json("json/objectMeta/alphabet_object_set12.json").get("objectList", [])}
    for c in "abcdefghijklmnopqrstuvwxyz":
        o = objects.get("alphabet_" + c)
        if o is None:
            p.fail("alphabet_object_set12", "no object alphabet_" + c)
            continue
        p.image("alphabet_object_set12 " + c, o.get("imageUri", ""))
        for key in ("audioSrc1", "audioSrc2", "audioSrc3"):
            p.audio_id("alphabet_object_set12 " + c, o.get(key, ""))
    for rel in ASSEMBLY_DEFAULTS:
        p.image("assembly activities", rel)
    for aid in ASSEMBLY_AUDIO:
        p.audio_id("assembly activities", aid)
    for rel in ASSEMBLY_FILES:
        p.mp3("assembly activities", rel)


SUN = (0xff, 0xd2, 0x3f)


def check_flag_stands(p, rel, s):
    """A vehicle set's flag, where it rises to (flagX, flagY, in the 568 x 320 background's points):
    the foot of its pole stands on a hill or the grass, not in the sky, and nothing of it lies over
    the sun."""
    from PIL import Image
    flag_path = os.path.join(p.root, "ipad", s["flag"])
    background_path = os.path.join(p.root, "ipad", s.get("background", ""))
    if not (os.path.isfile(flag_path) and os.path.isfile(background_path)):
        return
    with Image.open(flag_path) as f, Image.open(background_path) as b:
        flag = f.convert("RGBA")
        back = b.convert("RGB")
    scale = CLASSES["ipad"]
    fw, fh = flag.size
    bw, bh = back.size
    alpha = flag.getchannel("A")
    box = alpha.point(lambda a: 255 if a > 128 else 0).getbbox()
    if box is None:
        p.fail(rel, "the flag draws nothing")
        return
    left = float(s.get("flagX", 0)) - 0.5 * fw / scale
    bottom = float(s.get("flagY", 0)) - 0.5 * fh / scale

    def background_at(x_px, y_px):
        """The background's colour under the flag picture's pixel."""
        x = (left + x_px / scale) * scale
        y = bh - (bottom + (fh - y_px) / scale) * scale
        return back.getpixel((min(bw - 1, max(0, int(x))), min(bh - 1, max(0, int(y)))))

    foot_row = box[3] - 1
    foot = [x for x in range(fw) if alpha.getpixel((x, foot_row)) > 128]
    r, g, bl = background_at(sum(foot) / len(foot), foot_row + 1)
    if not (g > r and g > bl):
        p.fail(rel, "the flag's pole ends in the air (%02x%02x%02x under its foot)" % (r, g, bl))
    for y in range(0, fh, 2):
        for x in range(0, fw, 2):
            if alpha.getpixel((x, y)) > 128 and all(abs(c - t) <= 12 for c, t in zip(background_at(x, y), SUN)):
                p.fail(rel, "the flag stands over the sun")
                return


WORLD_SENSES = ("sight", "hear", "smell", "touch", "taste")
# What a set of gases may deal: gases a child can see or would call a gas (bubbles are liquid skins
# round air; air itself is drawn blowing, as wind).
GASES_A_CHILD_SEES = {"air", "steam", "smoke"}
# The states-of-matter truck's tank, where a box is loaded: left, bottom, width, height as shares of
# the truck picture (the quiz lowers its boxes into this space).
TRUCK_TANK = (0.24, 0.15, 0.76, 0.8)

ICE = "activities/icecream_activity/"
CARS = "activities/car_racing_activity_v1/"
PIANO = "activities/piano_activity_v2/"
NOTES = ("do", "re", "mi", "fa", "sol", "la", "ti", "doo")
QUEEN_PARTS = {"hair": 6, "crown": 4, "earring": 6, "necklace": 4, "eyes": 6, "eyebrows": 6, "lips": 8}


def check_activity_page(p):
    """The activity page's five activities: the rhyme scenes with their tune and length, every queen
    part (the eyebrows of each eyes option too) with its kind and z-order, and every picture, frame and
    sound the activities name by path."""
    for n in range(152, 161):
        sid = "RealWorldScene_%d" % n
        sc = p.scenes.get(sid)
        if sc is None:
            p.fail("rhymes", "no scene " + sid)
            continue
        p.mp3(sid, sc.get("rhymeAudio", ""))
        try:
            if float(sc.get("rhymeDuration", "")) <= 0:
                raise ValueError
        except ValueError:
            p.fail(sid, "rhyme length %r is not a positive number" % sc.get("rhymeDuration"))
    ids = ["rws202_q_queen"] + ["rws202_q_%s_%d" % (k, i) for k, n in QUEEN_PARTS.items() for i in range(1, n + 1)]
    for oid in ids:
        o = p.objects.get(oid)
        if o is None:
            p.fail("queen", "no object " + oid)
            continue
        kind = oid[len("rws202_q_"):].rsplit("_", 1)[0] if oid != "rws202_q_queen" else "queen"
        if o["name"] != kind:
            p.fail(oid, "name %r is not its kind %r" % (o["name"], kind))
        if not o["properties"].get("zorder", "").lstrip("-").isdigit():
            p.fail(oid, "no whole-number zorder")
    q = "common/scenes/scene202/"
    pictures = [q + "q_background_1.png", q + "q_board_2.png"]
    pictures += [q + "q_tab_%d%s.png" % (i, c) for i in range(1, 7) for c in ("", "_clicked")]
    pictures += [q + "q_%s_%d.png" % (k, i) for k, n in QUEEN_PARTS.items() if k not in ("crown", "eyebrows") for i in range(1, n + 1)]
    pictures += [q + "q_crown_%d.png" % i for i in (1, 3, 4, 6)]
    pictures += [ICE + r for r in ("background_scene_1.png", "icecream_truck.png", "icecream_truck_tire.png", "boy.png",
                                   "icecream_cloud.png", "background_objects/background_4by3.png",
                                   "background_objects/background_16by9.png", "background_objects/reward_screen.png",
                                   "shelf_items/wooden_shelf.png", "tray_items/icecream_tray.png", "tray_items/tray_lid.png",
                                   "station_items/station_base_back.png", "station_items/station_base_front.png",
                                   "background_objects/softy_dispenser/softy_dispenser.png")]
    pictures += [ICE + "shelf_items/option_%s.png" % o for o in ("cones", "scoops", "fruits", "topings")]
    pictures += [ICE + "tray_items/cones/%s.png" % o for o in ("tray_cone", "tray_cups", "tray_waffle")]
    pictures += [ICE + "%s/scoop_%d.png" % (f, i) for f in ("tray_items/scoops", "station_items/scoops") for i in range(1, 5)]
    pictures += [ICE + "%s/%s.png" % (f, o) for f in ("tray_items/fruits", "station_items/fruits")
                 for o in ("fruits_strawberry", "fruits_blueberry", "fruits_kiwi")]
    pictures += [ICE + "%s/%s.png" % (f, o) for f in ("tray_items/toppings", "station_items/toppings")
                 for o in ("topping_rolls", "topping_sprinkles", "topping_jelly")]
    pictures += [ICE + "station_items/cone_options/%s.png" % o for o in ("waffle_cone_back", "waffle_cone_front", "cone", "cup_back", "cup_front")]
    pictures += [ICE + "background_objects/button/done_button_%s.png" % s for s in ("on", "off")]
    pictures += [ICE + "background_objects/softy_dispenser/softy_dispenser_%s_button.png" % c for c in ("brown", "green", "red")]
    for f in ("greenapple", "orange", "strawberry"):
        pictures += [ICE + "background_objects/syrups/syrup_%s.png" % f, ICE + "station_items/syrups/toping_syrup_%s.png" % f]
    pictures += [ICE + "station_items/softy/softy_animation/softy_animation_000%d.png" % i for i in range(0, 37)]
    pictures += [ICE + "station_items/syrups/syrup_animation/syrup_animation_000%d.png" % i for i in range(1, 23)]
    pictures += [CARS + r for r in ("layer1/p1.png", "layer1/p2.png", "layer1/p3.png", "layer1/p4.png", "layer2/p1.png",
                                    "layer3/p1.png", "finish_line.png", "meter.png", "fuel_bar.png", "coin_score.png",
                                    "winner_cup.png", "runner_up_cup.png", "particle_texture1.png", "wheel.png",
                                    "blue_car.png", "car.png", "police_car.png", "police_wheel.png", "taxi.png", "taxi_wheel.png",
                                    "black_mustang.png", "mustang_wheel.png", "green_mustang.png", "green_mustang_wheel.png",
                                    "mud_pothole.png", "water_pothole.png", "fuel_tank.png", "coin_frames/coin_0.png",
                                    "selection_screen.png", "back_arrow.png", "next_arrow.png")]
    pictures += [CARS + "car_crash_animation/crash_%d.png" % i for i in range(27)]
    pictures += [CARS + "smoke/smk_%d.png" % i for i in range(19)]
    pictures += [CARS + "%s_%d.png" % (f, i) for f in ("watersplash/watersplsh", "mudsplash/mudsplsh") for i in range(15)]
    pictures += ["activities/ships_activity/button_replay.png", "RadarUvar/Pennywhirl/chrome/button/button_replay.png"]
    pictures += [PIANO + r for r in ("background.png", "piano/key_container.png", "xylo/key_container.png", "speaker.png",
                                     "button_container_1.png", "button_container_2.png", "button_container_3.png",
                                     "rhymesset.png", "play.png", "pause.png", "piano/amimal.png")]
    pictures += [PIANO + "%s/%s.png" % (i, part) for i in ("piano", "xylo", "drums") for part in ("top", "bottom")]
    pictures += [PIANO + "%s/keys/%s%d.png" % (i, n, k) for i in ("piano", "xylo") for n in NOTES for k in (1, 2)]
    pictures += [PIANO + "drums/drum_%d%s.png" % (i, t) for i in range(1, 5) for t in ("", "_top")]
    pictures += [PIANO + "drums/disk_%d.png" % i for i in (1, 2)]
    pictures += [PIANO + "%sactive_%s.png" % (a, i) for a in ("", "in") for i in ("piano", "xylophone", "drums")]
    pictures += [PIANO + "piano/animals/%s.png" % a for a in ("tiger", "horse", "elephant", "goat", "hen", "cat", "dog")]
    for rel in pictures:
        p.image("activity page", rel)
    for name in ("dispensor", "done_button", "fruits_drop", "i_van", "roll", "scoop", "sprinkle", "syrup"):
        p.mp3("ice-cream truck", ICE + name + ".mp3")
    sounds = ["piano_4_" + n for n in NOTES] + ["xylophone_" + n for n in NOTES]
    sounds += ["drum_sound_%d" % i for i in range(1, 6)] + ["disk_sound_1", "disk_sound_2"]
    sounds += ["sound_%s_v2" % a for a in ("tiger", "horse", "elephant", "goat", "hen", "cat", "dog")]
    sounds += ["background_car_racing", "effect_fireworks", "effect_water_splash", "effect_car_passing_by", "effect_collect_fuel",
               "effect_coin_collect", "effect_car_honk", "effect_car_crash", "negative_ding_1"]
    for aid in sounds:
        p.audio_id("activity page", aid)


def _rgba(p, rel):
    """The ipad picture as an RGBA image, or None (a missing picture is reported elsewhere)."""
    from PIL import Image
    full = os.path.join(p.root, "ipad", rel)
    if not os.path.isfile(full):
        return None
    with Image.open(full) as im:
        return im.convert("RGBA")


def _at_points(img, x, y_up):
    """The pixel of a picture at (x, y) design points, y measured up from its bottom edge."""
    s = CLASSES["ipad"]
    w, h = img.size
    return img.getpixel((min(w - 1, max(0, int(x * s))), min(h - 1, max(0, int(h - 1 - y_up * s)))))


def _distance(a, b):
    return sum((int(x) - int(y)) ** 2 for x, y in zip(a[:3], b[:3])) ** 0.5


def _opaque_rows(img):
    """Each opaque row's width in pixels (alpha over 128), top row first."""
    w, h = img.size
    alpha = img.getchannel("A").load()
    rows = []
    for y in range(h):
        xs = [x for x in range(w) if alpha[x, y] > 128]
        if xs:
            rows.append(xs[-1] - xs[0] + 1)
    return rows


# The carousel's cars as the car selection shows them: body picture and how far the wheels drop
# below the body (the cars' wheel offsets).
CAROUSEL = (("blue_car.png", 5), ("car.png", 5), ("taxi.png", 10), ("black_mustang.png", 10), ("green_mustang.png", 10))


def check_tracing_monster_upright_and_sharp(p):
    """The monster of the monster tracing board (its still picture and the frames of its laugh) stands
    upright, as its own mirror image (a tilted one reads as something fallen over), and is drawn sharp:
    its outline is soft over about one pixel, not smeared over several as a small picture blown up."""
    import numpy as np
    for frame in (0, 10, 20, 30, 40, 50):
        rel = "common/animation/monster_laugh/monster_laugh_%d.png" % frame
        img = _rgba(p, rel)
        if img is None:
            continue
        a = np.array(img.getchannel("A")).astype(int)
        solid = a > 128
        mirrored = solid[:, ::-1]
        both, either = (solid & mirrored).sum(), (solid | mirrored).sum()
        if either == 0 or both / either < 0.9:
            p.fail(rel, "the monster is not drawn upright: its ink matches its mirror image by %.0f%%" % (100.0 * both / max(1, either)))
        soft = ((a > 12) & (a < 243)).sum()
        pad = np.pad(solid, 1)
        edge = (solid & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])).sum()
        if edge and soft / edge > 2.5:
            p.fail(rel, "the monster is drawn blurred: its outline is soft over %.1f pixels" % (soft / edge))


def check_car_selection_turntable(p):
    """Each car of the carousel, standing at the platform location (half the window's width, half its
    height less 90 points), stands with its wheels on the turntable of the selection picture, not on
    the garage floor beside or below it."""
    screen = _rgba(p, CARS + "selection_screen.png")
    if screen is None:
        return
    floor = _at_points(screen, 8, 30)
    for body, drop in CAROUSEL:
        car = _rgba(p, CARS + body)
        if car is None:
            continue
        w, h = (d / CLASSES["ipad"] for d in car.size)
        foot = 160 - 90 - h / 2 - drop
        for x in (284 - w / 2 + 20, 284 + w / 2 - 20):
            under = _at_points(screen, x, foot - 1.5)
            if _distance(under, floor) < 40:
                p.fail("car selection", "%s's wheel at (%.0f, %.0f) stands on the floor, off the turntable" % (body, x, foot))


def check_icecream_pictures(p):
    """What the ice-cream truck names, a child names so too: a scoop stands on the wavy skirt of a
    scoop (a ball comes to a point at its foot); a syrup bottle pours from a pointed spout (a soap
    pump's head stands out sideways); a tray compartment's lid has a knob to lift it by (a blank tile
    has none)."""
    for folder in ("station_items/scoops", "tray_items/scoops"):
        for i in range(1, 5):
            rel = ICE + "%s/scoop_%d.png" % (folder, i)
            img = _rgba(p, rel)
            if img is None:
                continue
            rows = _opaque_rows(img)
            foot = rows[-max(1, len(rows) * 15 // 100):]
            if max(foot) < 0.8 * max(rows):
                p.fail(rel, "narrows to a point at its foot (%d of %d pixels wide): a ball, not a scoop" % (max(foot), max(rows)))
    for f in ("greenapple", "orange", "strawberry"):
        rel = ICE + "background_objects/syrups/syrup_%s.png" % f
        img = _rgba(p, rel)
        if img is None:
            continue
        rows = _opaque_rows(img)
        top = rows[:max(1, len(rows) * 8 // 100)]
        if max(top) > 0.3 * max(rows):
            p.fail(rel, "no pointed spout on top (%d of %d pixels wide)" % (max(top), max(rows)))
    rel = ICE + "tray_items/tray_lid.png"
    lid = _rgba(p, rel)
    if lid is not None:
        w, h = lid.size
        knob, cover = lid.getpixel((w // 2, int(h * 0.47))), lid.getpixel((w // 2, int(h * 0.3)))
        if _distance(knob, cover) < 60:
            p.fail(rel, "a blank tile: no knob stands out of the lid")


# The truck of the ice-cream intro: 200 x 130 points, centred at half the window's height; its tyres
# (26 points round) centred at these shares of its width and height.
TRUCK_SIZE = (200.0, 130.0)
TRUCK_TYRES = ((0.1741, 0.035), (0.6373, 0.008))


def check_icecream_truck_on_the_ground(p):
    """The truck drives on the ground of the intro's picture: under each tyre's foot the picture is
    the ground, and a little above the foot it is not (the tyres neither float nor sink)."""
    rel = ICE + "background_scene_1.png"
    scene = _rgba(p, rel)
    tyre = _rgba(p, ICE + "icecream_truck_tire.png")
    if scene is None or tyre is None:
        return
    ground = _at_points(scene, 284, 10)
    edge = tuple(int(c * 0.85) for c in ground[:3])  # the ground's darker top edge

    def on_ground(colour):
        return min(_distance(colour, ground), _distance(colour, edge)) < 12

    radius = tyre.size[1] / CLASSES["ipad"] / 2
    for sx, sy in TRUCK_TYRES:
        # the truck stops with its centre 0.6 of its width from the window's right edge
        x = 568 - TRUCK_SIZE[0] * 0.6 - TRUCK_SIZE[0] / 2 + TRUCK_SIZE[0] * sx
        foot = 160 - TRUCK_SIZE[1] / 2 + TRUCK_SIZE[1] * sy - radius
        if not on_ground(_at_points(scene, x, foot - 3)):
            p.fail(rel, "the truck's tyre at x %.0f floats over the ground (foot at %.0f points)" % (x, foot))
        if on_ground(_at_points(scene, x, foot + 4)):
            p.fail(rel, "the truck's tyre at x %.0f sinks into the ground (foot at %.0f points)" % (x, foot))


# Where the child's ice cream stands on the reward card (as the activity puts it): its foot at these
# shares of the card from its bottom left, the column above it up to this share of the card's height.
CARD_FOOT = (0.2, 0.18)
CARD_COLUMN = 0.7


def check_icecream_reward_card(p):
    """The reward card keeps a plate for the child's own ice cream and nothing over it: no ice cream
    of its own that the child did not make."""
    rel = ICE + "background_objects/reward_screen.png"
    card = _rgba(p, rel)
    if card is None:
        return
    w, h = (d / CLASSES["ipad"] for d in card.size)
    paper = _at_points(card, w * 0.5, h * 0.55)
    fx, fy = w * CARD_FOOT[0], h * CARD_FOOT[1]
    if _distance(_at_points(card, fx, fy - 2), paper) < 12:
        p.fail(rel, "no plate for the child's ice cream at its foot")
    for k in range(1, 20):
        y = fy + 8 + (h * (CARD_FOOT[1] + CARD_COLUMN) - fy - 8) * k / 20
        for dx in (-0.06, 0.0, 0.06):
            if _distance(_at_points(card, fx + w * dx, y), paper) > 12:
                p.fail(rel, "something is drawn where the child's ice cream stands (at %.0f, %.0f points)" % (fx + w * dx, y))
                return


def check_vehicle_lamps(p):
    """A vehicle part that blinks when the vehicle drives off (its lamp) blinks on the vehicle's own
    unlit lamp: the vehicle's picture shows a lamp at its place, unlike the paint beside it, so the
    light goes off and on rather than the lamp vanishing from the vehicle."""
    for n in range(1, 19):
        data = p.json("json/activities/vehicle_parts/vehicle_parts_set%d.json" % n)
        if not data:
            continue
        parts = data.get("partsList", [])
        fixed = [q for q in parts if not q.get("isShadow")]
        for part in parts:
            if "blink" not in part.get("animationType", []):
                continue
            under = []
            for q in fixed:
                img = _rgba(p, q["imageUri"])
                if img is None:
                    continue
                w, h = (d / CLASSES["ipad"] for d in img.size)
                left, bottom = q["x"] - w / 2, q["y"] - h / 2
                def at(x, y):
                    return _at_points(img, x - left, y - bottom) if 0 <= x - left < w and 0 <= y - bottom < h else (0, 0, 0, 0)
                under.append((at(part["x"], part["y"]), at(part["x"] + 20, part["y"])))
            lamp = [a for a, _ in under if a[3] > 200]
            beside = [b for _, b in under if b[3] > 200]
            if not lamp or (beside and _distance(lamp[-1], beside[-1]) < 40):
                p.fail("vehicle set %d" % n, "no lamp of the vehicle's own under the blinking %s" % part.get("objectId"))


ROAD = (0x5b, 0x5b, 0x6b)


def check_vehicles_on_the_road(p):
    """A vehicle set's tyres, where the set lays them on its background (design points, the
    568 x 320 window), stand on the road the background draws: the picture is road both just above
    and just below each tyre's foot, so the wheel neither floats over the road nor stands in the
    grass below it."""
    pictures = {}

    def picture(rel):
        if rel not in pictures:
            pictures[rel] = _rgba(p, rel)
        return pictures[rel]

    for n in range(1, 19):
        rel = "json/activities/vehicle_parts/vehicle_parts_set%d.json" % n
        data = p.json(rel)
        back = picture(data.get("background", ""))
        if back is None:
            continue
        for part in data.get("partsList", []):
            if part.get("type") != "tyre":
                continue
            tyre = picture(part.get("imageUri", ""))
            if tyre is None:
                continue
            foot = part["y"] - tyre.size[1] / CLASSES["ipad"] / 2
            for y in (foot - 2, foot + 2):
                under = _at_points(back, part["x"], y)
                if _distance(under, ROAD) > 24:
                    p.fail(rel, "the %s's foot at (%.0f, %.0f) is not on the road (%02x%02x%02x at %.0f points up)"
                           % (part.get("objectId"), part["x"], foot, under[0], under[1], under[2], y))
                    break


def check_planets_on_their_orbits(p):
    """Every planet of the solar system stands on an orbit line of the orbit picture: the picture,
    centred in the 568 x 320 window as the planet selection lays it, draws a line within a point of
    the planet's centre (where the planets' file puts it)."""
    orbit = _rgba(p, "SpaceActivity/planets/solar_planets_orbit_4x3.png")
    planets = (p.json(SPACE + "space_activity_solar_planets_metadata.json") or {}).get("objectList", [])
    if orbit is None:
        return
    s = CLASSES["ipad"]
    w, h = (d / s for d in orbit.size)
    left, bottom = 284 - w / 2, 160 - h / 2
    for planet in planets:
        if planet.get("objectId") == "solar_star_sun":
            continue
        x, y = planet.get("x", 0) - left, planet.get("y", 0) - bottom
        near = [_at_points(orbit, x + dx, y + dy)[3] for dx in (-1, -0.5, 0, 0.5, 1) for dy in (-1, -0.5, 0, 0.5, 1)]
        if max(near) < 128:
            p.fail("SpaceActivity/planets/solar_planets_orbit_4x3.png",
                   "no orbit line runs through %s at (%s, %s)" % (planet.get("objectId"), planet.get("x"), planet.get("y")))


# The piano activity's drums: how it lays each drum's head on its body (the head's middle moved this
# many points from the body's top middle, less half the head's height).
DRUM_HEAD_MOVES = {1: (0, -5), 2: (0, -3), 3: (6, -3), 4: (-7, -4)}


def check_drum_heads(p):
    """Each drum's head, laid on its body as the piano activity lays it, lies wholly on the drum:
    nothing of the head hangs off the body's sides or over its top into the air."""
    s = CLASSES["ipad"]
    for n, (dx, dy) in DRUM_HEAD_MOVES.items():
        body = _rgba(p, PIANO + "drums/drum_%d.png" % n)
        head = _rgba(p, PIANO + "drums/drum_%d_top.png" % n)
        if body is None or head is None:
            continue
        bw, bh = (d / s for d in body.size)
        hw, hh = (d / s for d in head.size)
        cx, cy = bw / 2 + dx, bh - hh / 2 + dy  # the head's middle on the body, y up
        off = 0
        hx_px, hy_px = head.size
        alpha = head.getchannel("A").load()
        for j in range(0, hy_px, 2):
            for i in range(0, hx_px, 2):
                if alpha[i, j] < 128:
                    continue
                x = cx - hw / 2 + i / s
                y = cy + hh / 2 - j / s
                if not (0 <= x < bw and 0 <= y < bh) or _at_points(body, x, y)[3] < 128:
                    off += 1
        if off:
            p.fail(PIANO + "drums/drum_%d_top.png" % n, "the head hangs off its drum (%d of its pixels)" % off)


def check_caterpillar_colours(p):
    """The caterpillar of the sequence quiz gives each segment a colour that stands apart from its
    object's catalogue colour: every object of the quiz's sets declares the colour its picture is
    drawn in (colorCode or colorName), so no object is laid on a segment of its own colour."""
    quiz = p.json("json/quiz/SequenceCrawlQuiz.json")
    names = {"red": "ff2020", "orange": "ff8c00", "green": "54ff32", "blue": "1e64ff", "teal": "2ec4b6"}
    for st in quiz.get("sets", []):
        src = st.get("objectSrc", "")
        members = p.sets.get(src.replace("realworld_set_", "", 1), {}).get("objects", [])
        if not members:
            p.fail("SequenceCrawlQuiz", "no catalogue set " + src)
        for oid in members:
            o = p.objects.get(oid, {})
            declared = o.get("colorCode") or names.get(o.get("colorName", ""), "")
            img = _rgba(p, o.get("imagePath", ""))
            if img is None:
                continue
            counts = {}
            for px in img.getdata():
                if px[3] < 250 or min(px[:3]) > 225 or max(px[:3]) < 110:
                    continue  # clear, the white outline, the ink outline
                key = tuple(c // 16 for c in px[:3])
                counts[key] = counts.get(key, 0) + 1
            if not counts:
                continue
            ink = tuple(c * 16 + 8 for c in max(counts, key=counts.get))
            if not declared:
                p.fail("SequenceCrawlQuiz " + src, "%s declares no colour (its picture is %02x%02x%02x)" % (oid, ink[0], ink[1], ink[2]))
                continue
            want = tuple(int(declared[i:i + 2], 16) for i in (0, 2, 4))
            if _distance(ink, want) > 60:
                p.fail("SequenceCrawlQuiz " + src, "%s declares %s but its picture is %02x%02x%02x" % (oid, declared, ink[0], ink[1], ink[2]))


# The spaceship the child builds: its parts as the assembly lays them, by their offsets (design
# points) from the body's centre: the outlines' middle row of three cells, a third of a third of
# the width apart, the window on the body.
SPACESHIP_LAYOUT = (("wing_left", -568 / 9.0), ("wing_right", 568 / 9.0), ("body", 0.0), ("window", 0.0))


def check_launched_spaceship(p):
    """The spaceship that lifts off at the end of the assembly, and the one that flies, is the ship
    the child built: its parts' pictures, laid as the outlines lie (at the flight's smaller scale),
    are what the launch and flight pictures show."""
    meta = p.json(SPACE + "space_activity_spaceship_assembly_meta.json") or {}
    parts = {o.get("selector"): _rgba(p, o.get("imageUri", "")) for o in meta.get("objectList", []) if not o.get("isRefSprite")}
    if any(v is None for v in parts.values()) or "body" not in parts:
        return
    s = CLASSES["ipad"]
    for rel, scale in (("SpaceActivity/spaceship/spaceship_flying_shadowgame_%d.png", 1.0),
                       ("SpaceActivity/spaceship/spaceship_fly_gameplay%s.png", 0.29)):
        for k in ((1, 2) if scale == 1.0 else ("", "_2")):
            name = rel % k
            ship = _rgba(p, name)
            if ship is None:
                continue
            W, H = ship.size
            body_h = parts["body"].size[1] * scale
            cx, cy = W / 2.0, body_h / 2.0  # the body's centre, its top at the picture's top
            wrong = total = 0
            for sel, dx in SPACESHIP_LAYOUT:
                part = parts[sel]
                pw, ph = part.size
                alpha = part.getchannel("A").load()
                for j in range(1, 8):
                    for i in range(1, 8):
                        px, py = pw * i // 8, ph * j // 8
                        if any(alpha[min(pw - 1, max(0, px + a)), min(ph - 1, max(0, py + b))] < 250 for a in (-6, 0, 6) for b in (-6, 0, 6)):
                            continue
                        if sel == "body" and "window" in parts and abs(px - pw / 2) < parts["window"].size[0] * 0.6 and abs(py - ph / 2) < parts["window"].size[1] * 0.6:
                            continue  # under the window
                        x = cx + (dx * s + px - pw / 2) * scale
                        y = cy + (py - ph / 2) * scale
                        if not (0 <= x < W and 0 <= y < H):
                            wrong += 1
                            total += 1
                            continue
                        total += 1
                        if _distance(ship.getpixel((int(x), int(y))), part.getpixel((px, py))) > 60:
                            wrong += 1
            if total and wrong > total * 0.1:
                p.fail(name, "is not the spaceship the child built (%d of %d points of its parts differ)" % (wrong, total))


UFO = "common/scenes/scene162/"


def check_ufo_craft(p):
    """The flying saucer of the balloon quiz, laid out as the craft sprite lays it (the saucer picture
    and the light picture from the craft's bottom-left corner, the cow at a quarter of the light's
    height): the light beam comes out of the saucer's underside, and the cow hangs in the beam
    below the saucer instead of covering it."""
    top, light, cow = _rgba(p, UFO + "rws162_ufo_top.png"), _rgba(p, UFO + "rws162_ufo_light.png"), _rgba(p, UFO + "rws162_cow_frame_1.png")
    if top is None or light is None or cow is None:
        return
    s = CLASSES["ipad"]

    def rows_up(img):
        """The lowest and highest opaque rows of a picture, in points up from its bottom edge."""
        a = img.getchannel("A").load()
        w, h = img.size
        ys = [y for y in range(h) if any(a[x, y] > 128 for x in range(w))]
        return ((h - 1 - ys[-1]) / s, (h - 1 - ys[0]) / s) if ys else (0.0, 0.0)

    saucer_low, saucer_high = rows_up(top)
    beam_low, beam_high = rows_up(light)
    if not saucer_low <= beam_high <= (saucer_low + saucer_high) / 2:
        p.fail(UFO + "rws162_ufo_light.png", "the beam's point (%.0f pt up) does not come out of the saucer's underside "
               "(%.0f to %.0f pt)" % (beam_high, saucer_low, saucer_high))
    lw, lh = light.size[0] / s, light.size[1] / s
    cow_top = lh / 4 + cow.size[1] / s / 2
    if cow_top > saucer_low + 3:
        p.fail(UFO + "rws162_cow_frame_1.png", "the cow (top %.0f pt up) covers the saucer (underside %.0f pt up)" % (cow_top, saucer_low))
    if _at_points(light, lw / 2, lh / 4)[3] < 64:
        p.fail(UFO + "rws162_ufo_light.png", "the cow at (%.0f, %.0f) hangs outside the beam" % (lw / 2, lh / 4))


def check_giant_wheel(p):
    """The balloon cart's giant wheel turns back and forth about its centre: its picture is the round
    wheel alone (no ink outside its circle, where legs or a base would rock with it), and its stand
    is a picture of its own that holds the hub at the middle of its top edge."""
    rel = "common/scenes/scene174/giant_wheel.png"
    wheel, stand = _rgba(p, rel), _rgba(p, "common/scenes/scene174/giant_wheel_stand.png")
    if wheel is None:
        return
    w, h = wheel.size
    a = wheel.getchannel("A").load()
    r = min(w, h) / 2.0 + 1
    outside = sum(1 for y in range(0, h, 2) for x in range(0, w, 2)
                  if a[x, y] > 128 and math.hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) > r)
    if outside:
        p.fail(rel, "%d sampled pixels lie outside the wheel's circle and would turn with it" % outside)
    if stand is None:
        p.fail("common/scenes/scene174/giant_wheel_stand.png", "the wheel has no stand of its own")
    elif stand.getpixel((stand.size[0] // 2, 2))[3] < 128:
        p.fail("common/scenes/scene174/giant_wheel_stand.png", "the stand's top does not hold the hub (middle of its top edge)")


# The colours a robot hole's outline blinks through (BuildRobotQuiz tints its white rim with each),
# the least distance (RGB) the outline keeps from the robot around the hole in every colour, and
# how far from the hole's centre (design points) the robot is looked at: just outside the outline.
ROBOT_OUTLINE_PHASES = ((255, 82, 82), (255, 215, 64), (178, 255, 92))
ROBOT_OUTLINE_CONTRAST = 120
ROBOT_AROUND_HOLE = 28


def robot_outline_contrast(p, where, robot):
    """The robot's colour just outside each hole differs from every colour the hole's outline takes."""
    import math
    from PIL import Image
    full = os.path.join(p.root, "ipad", robot.get("imageUri", ""))
    if not os.path.isfile(full):
        return
    s = CLASSES["ipad"]
    with Image.open(full) as im:
        rgba = im.convert("RGBA")
    w, h = rgba.size
    for hole in robot.get("holeList", []):
        cx, cy = w / 2 + hole.get("shapePosX", 0) * s, h / 2 - hole.get("shapePosY", 0) * s
        around = []
        for k in range(16):
            a = 2 * math.pi * k / 16
            x, y = int(cx + ROBOT_AROUND_HOLE * s * math.cos(a)), int(cy + ROBOT_AROUND_HOLE * s * math.sin(a))
            if 0 <= x < w and 0 <= y < h and rgba.getpixel((x, y))[3] > 200:
                around.append(rgba.getpixel((x, y))[:3])
        for colour in around:
            for phase in ROBOT_OUTLINE_PHASES:
                if math.dist(colour, phase) < ROBOT_OUTLINE_CONTRAST:
                    p.fail(where, "the %r hole's outline in %r fades into the robot %s's %r (distance %.0f)"
                           % (hole.get("shape"), phase, robot.get("objectId"), colour, math.dist(colour, phase)))
                    return


def _picture_pixels(p, rel):
    """The ipad picture as a numpy RGBA array, or None when it is missing."""
    from PIL import Image
    import numpy as np
    full = os.path.join(p.root, "ipad", rel)
    if not os.path.exists(full):
        return None
    with Image.open(full) as im:
        return np.array(im.convert("RGBA"))


def air_looks_like_air(p, where, o):
    """Air offered as the gas is drawn as moving air: thin pale strokes that leave most of the
    picture empty and are cool in colour, not a thing a child could hold (a red balloon is rubber,
    a solid, the answer to "which one is a solid?")."""
    if o.get("label") != "air" and o.get("name", "").replace("gas_", "", 1) != "air":
        return
    px = _picture_pixels(p, o.get("imagePath", ""))
    if px is None:
        return
    ink = px[:, :, 3] >= 128
    share = ink.mean()
    if share > 0.35:
        p.fail(where, "%s: air covers %.0f%% of its picture, drawn as a solid thing, not as blowing air"
               % (o.get("imagePath"), 100 * share))
    if ink.any():
        r, g, b = (px[:, :, k][ink].astype(float).mean() for k in range(3))
        if r > b:
            p.fail(where, "%s: air is drawn in warm colours (mean %d, %d, %d), not as pale blowing air"
                   % (o.get("imagePath"), r, g, b))


def truck_faces_left(p, where, rel):
    """The truck drives in from the right and away to the left: its cab, the yellow part with the
    window, is at its left end, the way it goes (its smoke puffs out of its right end)."""
    import numpy as np
    px = _picture_pixels(p, rel)
    if px is None:
        return
    a = px.astype(int)
    cab = (a[..., 3] >= 128) & (a[..., 0] > 220) & (a[..., 1] > 170) & (a[..., 2] < 90)
    xs = np.nonzero(cab)[1]
    if len(xs) == 0 or xs.mean() > 0.35 * px.shape[1]:
        p.fail(where, "the truck %s has its cab at its right end: it would drive backwards" % rel)


def truck_tank_takes_the_load(p, where, rel):
    """A box lowered into the truck is hidden by the tank's side: the tank is solid over the whole
    load space, and the picture is clear under the tank between the tyres, where the road shows."""
    import numpy as np
    px = _picture_pixels(p, rel)
    if px is None:
        return
    h, w = px.shape[:2]
    left, bottom, width, height = TRUCK_TANK
    inset = 0.04
    x0, x1 = int((left + inset * width) * w), int((left + (1 - inset) * width) * w)
    y0, y1 = int((1 - bottom - (1 - inset) * height) * h), int((1 - bottom - inset * height) * h)
    if (px[y0:y1, x0:x1, 3] < 250).mean() > 0.002:
        p.fail(where, "the truck %s is not solid over its tank, where the loaded box goes" % rel)
    under = px[int((1 - bottom + 0.02) * h):, int(0.3 * w):int(0.7 * w), 3]
    if under.size and (under > 32).mean() > 0.01:
        p.fail(where, "the truck %s draws something under its tank between the tyres" % rel)


def at_home_shows_the_creature_come_home(p, where, home, at_home):
    """The picture shown when the creature is home differs from its home's by the creature come in:
    a home that already holds it would not change when the child puts it home."""
    import numpy as np
    from PIL import Image
    a, b = _rgba(p, home["imagePath"]), _rgba(p, at_home["imagePath"])
    if a is None or b is None:
        return
    b = b.resize(a.size, Image.BILINEAR)
    x, y = np.asarray(a, dtype=int), np.asarray(b, dtype=int)
    changed = (np.abs(x - y).max(axis=2) > 60).mean()
    if changed < 0.03:
        p.fail(where, "%s shows %s already at home: %s changes only %.1f%% of it" % (
            home["id"], at_home["name"], at_home["id"], 100 * changed))


def toy_parts_rest_together(p, where, parts):
    """A toy built of parts stands together: every part, as drawn at its place in the toy's scene
    (its ink, in points), touches or overlaps another part; none hangs in the air above the rest
    (a boat's flag over its cabin, a car's window above its body)."""
    import numpy as np
    boxes = {}
    for o in parts:
        obj = p.objects.get(o["imagePath"])
        px = _picture_pixels(p, obj["imagePath"]) if obj else None
        if px is None:
            continue
        ys, xs = np.nonzero(px[..., 3] >= 128)
        if not len(xs):
            continue
        h, w = px.shape[:2]
        sw, sh = obj["width"] * o.get("scale", 1), obj["height"] * o.get("scale", 1)
        left, right = o["x"] - sw / 2 + xs.min() / w * sw, o["x"] - sw / 2 + (xs.max() + 1) / w * sw
        top, bottom = o["y"] + sh / 2 - ys.min() / h * sh, o["y"] + sh / 2 - (ys.max() + 1) / h * sh
        boxes[o["id"]] = (left, bottom, right, top)
    for oid, (l, b, r, t) in boxes.items():
        gaps = [max(l2 - r, l - r2, b2 - t, b - t2) for other, (l2, b2, r2, t2) in boxes.items() if other != oid]
        if gaps and min(gaps) > 1.0:
            p.fail(where, "part %s stands %.0f points away from every other part of the toy: it hangs in the air" % (oid, min(gaps)))


def toy_pieces_look_apart(p, where, pieces):
    """The pieces a child places one at a time each fit one place only, so no two may look alike: a
    piece that looks like another's has two places that look like its own (two mirrored fins, not two
    equal triangles)."""
    import numpy as np
    seen = {}
    for o in pieces:
        px = _picture_pixels(p, o["imagePath"])
        if px is None:
            continue
        for other, opx in seen.items():
            if opx.shape == px.shape and np.abs(opx.astype(int) - px.astype(int)).mean() < 4:
                p.fail(where, "pieces %s and %s look alike: a child cannot tell which place is whose" % (other, o["id"]))
        seen[o["id"]] = px


# What a young must not have, for it is only the grown animal's: by the mothers' name, each part
# with its colour on the mother's picture and the rows of the young's picture (a share of its height
# from the top) where it would show. A calf has no udder and no horns.
GROWN_ONLY_PARTS = {"mum_cow": [("udder", (254, 168, 167), 0.5, 1.0), ("horns", (255, 189, 22), 0.0, 0.4)]}


def _young_keeps_grown_parts(p, where, baby, mother_name):
    """Fails for every part of GROWN_ONLY_PARTS the young's picture still shows (more than a speck)."""
    import numpy as np
    px = _picture_pixels(p, baby["imagePath"])
    if px is None:
        return
    h = px.shape[0]
    for part, colour, top, bottom in GROWN_ONLY_PARTS.get(mother_name, []):
        rows = px[int(top * h):int(bottom * h)]
        near = np.sqrt(((rows[..., :3].astype(int) - np.array(colour)) ** 2).sum(axis=2)) < 40
        shown = int((near & (rows[..., 3] >= 128)).sum())
        if shown > 0.002 * px.shape[0] * px.shape[1]:
            p.fail(where, "the young %s has its mother's %s (%d pixels)" % (baby["id"], part, shown))


def _ink_size(rgba):
    """The width and height of a picture's ink (alpha at least 128), in pixels."""
    import numpy as np
    ys, xs = np.nonzero(rgba[..., 3] >= 128)
    return (xs.max() - xs.min() + 1, ys.max() - ys.min() + 1) if len(xs) else (0, 0)


# A baby is drawn as a baby, not as its mother made small: its picture differs from hers resized to
# its size and mirrored either way by at least this much (the mean difference of their colours and
# coverage, 0..255, over the ink of either); a shrunk, mirrored or retouched copy differs by a few.
YOUNG_DIFFERS_FROM_MOTHER = 30
# A baby's head is large against its body: its round (the largest circle inside it) is at least this
# many times the mother's head against her body, or as large as its own body's round.
YOUNG_HEAD_GROWTH = 1.25
# A baby's legs are short: from its belly to the ground at most this share of its mother's legs, each
# against the animal's height.
YOUNG_LEG_SHARE = 0.8
# A baby is plainly its mother's kind: at least this share of its ink wears her colours.
YOUNG_MOTHERS_COLOURS = 0.75


def _inner_distance(mask):
    """How deep inside the ink each pixel lies: the number of steps to the clear ground, in
    alternate 4- and 8-neighbour steps (close to the round distance), in pixels."""
    import numpy as np
    depth = np.zeros(mask.shape, float)
    inside, k = mask.copy(), 0
    while inside.any():
        depth += inside
        q = np.pad(inside, 1)
        inside = q[1:-1, 1:-1] & q[:-2, 1:-1] & q[2:, 1:-1] & q[1:-1, :-2] & q[1:-1, 2:]
        if k % 2:
            inside &= q[:-2, :-2] & q[:-2, 2:] & q[2:, :-2] & q[2:, 2:]
        k += 1
    return depth


def _head_and_body(rgba):
    """An animal's two round parts, as the largest circles inside its ink: the largest of all and the
    largest that overlaps it by less than half its own radius. The higher is its head, the lower its
    body. Returns (head radius / body radius, the lowest point of the two circles), in pixels."""
    import numpy as np
    mask = rgba[..., 3] >= 128
    depth = _inner_distance(mask)
    y1, x1 = np.unravel_index(np.argmax(depth), depth.shape)
    r1 = depth[y1, x1]
    ys, xs = np.mgrid[:depth.shape[0], :depth.shape[1]]
    apart = np.where(np.hypot(ys - y1, xs - x1) >= r1 + 0.5 * depth, depth, 0)
    y2, x2 = np.unravel_index(np.argmax(apart), depth.shape)
    r2 = apart[y2, x2]
    head, body = ((r1, y1), (r2, y2)) if y1 < y2 else ((r2, y2), (r1, y1))
    return head[0] / max(body[0], 1.0), max(y1 + r1, y2 + r2)


def _proportions(rgba):
    """An animal's head against its body (_head_and_body) and its legs: from the lowest point of its
    round parts down to its feet, as a share of its height."""
    import numpy as np
    head, belly = _head_and_body(rgba)
    rows = np.nonzero((rgba[..., 3] >= 128).any(axis=1))[0]
    return head, max(0.0, rows.max() + 1 - belly) / (rows.max() + 1 - rows.min())


def _difference_from(mother, baby):
    """How far the baby's picture is from its mother's resized to its size, mirrored or not, laid as
    a whole picture and by the ink's box: the least mean difference of their premultiplied colours
    and coverage over the ink of either."""
    from PIL import Image
    import numpy as np

    def premultiplied(a):
        a = a.astype(float)
        return np.concatenate([a[..., :3] * a[..., 3:4] / 255.0, a[..., 3:4]], axis=2)

    def inked(a):
        ys, xs = np.nonzero(a[..., 3] >= 128)
        return a[ys.min():ys.max() + 1, xs.min():xs.max() + 1]

    best = 255.0
    for m, b in ((mother, baby), (inked(mother), inked(baby))):
        for flip in (False, True):
            shrunk = Image.fromarray(m)
            if flip:
                shrunk = shrunk.transpose(Image.FLIP_LEFT_RIGHT)
            shrunk = np.array(shrunk.resize((b.shape[1], b.shape[0]), Image.LANCZOS))
            ink = (shrunk[..., 3] >= 128) | (b[..., 3] >= 128)
            best = min(best, float(np.abs(premultiplied(shrunk) - premultiplied(b))[ink].mean()))
    return best


def _share_in_colours_of(mother, baby):
    """The share of the baby's solid ink that lies near (40 apart) a colour covering at least 1% of
    the mother's solid ink."""
    import numpy as np
    ink = mother[mother[..., 3] >= 200][:, :3].astype(int)
    bins, which, counts = np.unique(ink // 16, axis=0, return_inverse=True, return_counts=True)
    which = which.ravel()
    colours = np.array([ink[which == k].mean(axis=0) for k in range(len(bins)) if counts[k] >= 0.01 * len(ink)])
    young = baby[baby[..., 3] >= 200][:, :3].astype(int)
    if not len(young) or not len(colours):
        return 0.0
    near = np.sqrt(((young[:, None, :] - colours[None, :, :]) ** 2).sum(axis=2)).min(axis=1) <= 40
    return float(near.mean())


def young_looks_young(p, where, mother, baby, mpx, bpx):
    """A baby is drawn as a young animal of its mother's kind: not her picture shrunk or mirrored,
    a head large against its body, short legs, her colours."""
    differs = _difference_from(mpx, bpx)
    if differs < YOUNG_DIFFERS_FROM_MOTHER:
        p.fail(where, "the baby %s is its mother %s's picture shrunk or mirrored (they differ by %.0f of 255): "
               "a small grown animal, not a baby" % (baby["id"], mother["id"], differs))
    (m_head, m_legs), (b_head, b_legs) = _proportions(mpx), _proportions(bpx)
    if b_head < min(1.0, YOUNG_HEAD_GROWTH * m_head):
        p.fail(where, "the baby %s's head is small against its body (%.2f of its body's round; its mother %s's %.2f)"
               % (baby["id"], b_head, mother["id"], m_head))
    if b_legs > YOUNG_LEG_SHARE * m_legs:
        p.fail(where, "the baby %s stands on long legs (%.0f%% of its height; its mother %s's %.0f%%)"
               % (baby["id"], 100 * b_legs, mother["id"], 100 * m_legs))
    shared = _share_in_colours_of(mpx, bpx)
    if shared < YOUNG_MOTHERS_COLOURS:
        p.fail(where, "the baby %s wears colours not its mother %s's (%.0f%% of its ink in hers)"
               % (baby["id"], mother["id"], 100 * shared))


# An animal riding in a waggon of the before-and-after train looks over the waggon's side at the child:
# its picture is a head seen from the front, about as wide on the left as on the right (its ink's
# overlap with its mirror image at least this share). A whole animal seen from the side shows only
# its back and tail over the side (0.37 to 0.76).
TRAIN_RIDER_SYMMETRY = 0.85


def check_train_riders_face_the_child(p):
    import numpy as np
    riders = p.sets.get("animal_set11_medium", {}).get("objects", [])
    for oid in riders:
        rel = p.objects.get(oid, {}).get("imagePath", "")
        rgba = _picture_pixels(p, rel) if rel else None
        if rgba is None:
            continue  # the catalogue check names a missing picture
        ink = rgba[..., 3] >= 128
        ys, xs = np.nonzero(ink)
        if not len(xs):
            p.fail("train rider " + oid, "%s is empty" % rel)
            continue
        box = ink[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
        mirrored = box[:, ::-1]
        share = (box & mirrored).sum() / float((box | mirrored).sum())
        if share < TRAIN_RIDER_SYMMETRY:
            p.fail("train rider " + oid, "%s is not a head seen from the front (mirror overlap %.2f < %.2f)"
                   % (rel, share, TRAIN_RIDER_SYMMETRY))


def check_mothers_and_babies(p):
    """Every mother of the mother and baby quiz has a baby that looks a baby of her kind
    (young_looks_young) and is smaller: as the quiz shows it, fitted into the babies' column (as
    wide as the camel picture it measures, the window's height less the top strip), its ink is at
    most 0.8 of its mother's, who stands at her own size."""
    camel = _picture_pixels(p, "common/scenes/scene193/rws193_camel.png")
    if camel is None:
        p.fail("MumAndBabyQuiz", "no camel picture to measure the babies' column")
        return
    ipad = 768 / 320.0
    column = (camel.shape[1] / ipad, 320 - 36)
    judged = set()
    for qs in p.json("json/quiz/MumAndBabyQuiz.json").get("sets", []):
        where = "MumAndBabyQuiz set %s" % qs.get("id")
        babies = {}
        for oid in p.sets.get(qs["customKey1"], {}).get("objects", []):
            babies.setdefault(p.objects[oid]["name"], p.objects[oid])
        for oid in p.sets.get(qs["customKey2"], {}).get("objects", []):
            mother = p.objects[oid]
            baby = babies.get(mother["name"])
            if baby is None or (mother["id"], baby["id"]) in judged:
                continue
            judged.add((mother["id"], baby["id"]))
            mpx, bpx = _picture_pixels(p, mother["imagePath"]), _picture_pixels(p, baby["imagePath"])
            if mpx is None or bpx is None:
                continue
            shown = min(column[0] / baby["width"], column[1] / baby["height"])
            (mw, mh), (bw, bh) = _ink_size(mpx), _ink_size(bpx)
            if bw * shown > 0.8 * mw or bh * shown > 0.8 * mh:
                p.fail(where, "the baby %s shows %dx%d pixels beside its mother %s of %dx%d: not smaller"
                       % (baby["id"], bw * shown, bh * shown, mother["id"], mw, mh))
            _young_keeps_grown_parts(p, where, baby, mother["name"])
            young_looks_young(p, where, mother, baby, mpx, bpx)


LIFE_CYCLE_RING = "common/life_cycle/common/life_cycle_ring_type_1.png"
# The quiz turns the ring picture by 45 degrees clockwise and lays the four stages on it clockwise
# from the top left; the ring's heads sit on the picture's diagonals, between the stages as shown.
LIFE_CYCLE_RING_HEADS = (45, 135, 225, 315)


def check_life_cycle_ring(p):
    """The life-cycle ring shows which way the cycle goes: an arrowhead on the rim between every two
    stages, each pointing clockwise, the way the stages follow one another round the ring. A head's
    ink inside the rim is widest at its back and thins to its tip, so the middle of its ink lies
    behind (anticlockwise of) the middle of its reach along the rim."""
    import numpy as np
    px = _picture_pixels(p, LIFE_CYCLE_RING)
    if px is None:
        p.fail("LifeCycleQuiz", "no ring picture")
        return
    h, w = px.shape[:2]
    cx, cy, rx, ry = (w - 1) / 2, (h - 1) / 2, (w - 1) / 2, (h - 1) / 2
    ys, xs = np.mgrid[0:h, 0:w]
    reach = np.hypot((xs - cx) / rx, (ys - cy) / ry)
    # the rim's brown (dark, opaque) well inside the rim's own band: only a head's ink is there
    rgb = px[..., :3].astype(int)
    dark = (px[..., 3] > 128) & (rgb.sum(axis=2) < 3 * 170) & (reach < 0.93) & (reach > 0.6)
    angle = (np.degrees(np.arctan2(xs - cx, -(ys - cy))) + 360) % 360  # clockwise from the top
    for head in LIFE_CYCLE_RING_HEADS:
        off = (angle - head + 180) % 360 - 180
        ink = dark & (np.abs(off) < 30)
        if ink.sum() < 20:
            p.fail("LifeCycleQuiz", "the ring has no arrowhead at %d degrees: the cycle's way round does not show" % head)
            continue
        along = off[ink]
        middle_of_reach = (along.min() + along.max()) / 2
        if along.mean() >= middle_of_reach:
            p.fail("LifeCycleQuiz", "the ring's arrowhead at %d degrees points anticlockwise, against the stages' order" % head)


def check_face_parts(p, qs):
    """A body-parts set names three parts of its face picture, each with a word, a voice and a point
    on the picture that lies on the part itself: on the picture, not on bare skin, and clear of the
    other parts' points, so each box's line ends on what its word names."""
    where = "BodyPartsQuiz set %s" % qs.get("id")
    picture = p.objects.get(qs.get("customKey1"))
    if picture is None:
        p.fail(where, "no object %r" % qs.get("customKey1"))
        return
    parts = qs.get("objects", [])
    if len(parts) != 3:
        p.fail(where, "names %d parts, not 3" % len(parts))
    words = [part.get("objectId", "") for part in parts]
    if len(set(words)) != len(words):
        p.fail(where, "names a part twice")
    img = _rgba(p, picture["imagePath"])
    for part in parts:
        p.text(where, part.get("objectId", ""))
        p.audio_id(where, part.get("audioId", ""))
        if img is None:
            continue
        x, y = part.get("x", 0), part.get("y", 0)
        if not (0 <= x < picture["width"] and 0 <= y < picture["height"]):
            p.fail(where, "%s's point (%s, %s) lies off the picture" % (part.get("objectId"), x, y))
            continue
        pixel = _at_points(img, x, y)
        if pixel[3] < 200 or _is_skin(pixel):
            p.fail(where, "%s's point (%s, %s) lies on no part of the face (%s)" % (part.get("objectId"), x, y, pixel))
    for i, a in enumerate(parts):
        for b in parts[i + 1:]:
            if ((a.get("x", 0) - b.get("x", 0)) ** 2 + (a.get("y", 0) - b.get("y", 0)) ** 2) ** 0.5 < 12:
                p.fail(where, "%s and %s point at one spot" % (a.get("objectId"), b.get("objectId")))


def check_world(p):
    """The world quizzes' data: the body-parts file and the robot files in their own formats, and no
    shipped set that the quizzes' skip rules would refuse (named sets, matching names, states, scenes)."""
    def quiz_sets(name):
        return p.json("json/quiz/%s.json" % name).get("sets", [])

    def members(where, set_name, least=1):
        objs = p.sets.get(set_name.replace("realworld_set_", "", 1), {}).get("objects")
        if objs is None or len(objs) < least:
            p.fail(where, "needs %d objects in set %r" % (least, set_name))
            return []
        return [p.objects[o] for o in objs if o in p.objects]

    def scene_ids(scene):
        return {o["id"]: o for o in p.scenes.get(scene, {}).get("objects", [])}

    body = p.json("json/quiz/BodyPartsV2Quiz.json")
    for key in ("sets", "eyes", "hairs", "specs", "dresses"):
        if not body.get(key):
            p.fail("BodyPartsV2Quiz", "empty %r" % key)
    items = [i for s in body.get("sets", []) for i in s.get("objects", [])]
    for key in ("eyes", "hairs", "specs", "dresses"):
        items += body.get(key, [])
    for item in items:
        p.image("BodyPartsV2Quiz item", item.get("imgSrc", ""))
        p.audio_id("BodyPartsV2Quiz item", item.get("audioId", ""))
    if "rws208_body_parts_figure_grey" not in scene_ids("RealWorldScene_208"):
        p.fail("BodyPartsV2Quiz", "scene 208 has no grey figure")
    for qs in quiz_sets("BodyPartsQuiz"):
        check_face_parts(p, qs)

    for qs in quiz_sets("BuildRobotQuiz"):
        where = "BuildRobotQuiz set %s" % qs.get("id")
        robots = p.json("json/objectMeta/robot_object_%s.json" % qs["id"]).get("robotList", [])
        if not robots:
            p.fail(where, "no robot")
        shapes = {o["shapeKey"] for o in members(where, qs["objectSrc"])}
        for robot in robots:
            p.image(where, robot.get("imageUri", ""))
            for k in range(1, max(1, robot.get("handFrames", 1)) + 1):
                p.image(where, "common/scenes/scene173/%s_%d.png" % (robot.get("name", ""), k))
            holes = robot.get("holeList", [])
            if not 1 <= len(holes) <= 4:
                p.fail(where, "a robot with %d holes" % len(holes))
            robot_outline_contrast(p, where, robot)
            for hole in holes:
                if hole.get("shape") not in shapes:
                    p.fail(where, "no piece for the %r hole" % hole.get("shape"))
                if "%s_%s" % (qs["customKey3"], hole.get("shape")) not in p.objects:
                    p.fail(where, "no hole object for %r" % hole.get("shape"))
        for shape in shapes:
            for key in ("customKey1", "customKey2"):
                if "%s_%s" % (qs[key], shape) not in p.objects:
                    p.fail(where, "no %s object for %r" % (key, shape))

    for qs in quiz_sets("FiveSensesQuiz"):
        where = "FiveSensesQuiz set %s" % qs.get("id")
        nodes = scene_ids("RealWorldScene_195")
        for n in range(1, 6):
            if "rws195_bubble_placeholder_%d" % n not in nodes:
                p.fail(where, "no placeholder %d" % n)
        for o in members(where, qs["objectSrc"]):
            if o["category"] not in WORLD_SENSES or "rws195_%s_sense_1" % o["category"] not in nodes:
                p.fail(where, "object %s has the sense %r" % (o["id"], o["category"]))
            for frame in (1, 2):
                p.image(where, "common/scenes/scene195/rws195_%s_sense_%d.png" % (o["category"], frame))

    for qs in quiz_sets("FloatSinkQuiz"):
        where = "FloatSinkQuiz set %s" % qs.get("id")
        members(where, qs["objectSrc"], 3)
        members(where, qs["customKey1"], 3)

    for qs in quiz_sets("HealthIsWealthQuiz"):
        where = "HealthIsWealthQuiz set %s" % qs.get("id")
        members(where, qs["objectSrc"], 6)
        members(where, qs["customKey1"], 2)

    homes_looked_at = set()
    for qs in quiz_sets("HomeSweetHomeQuiz"):
        where = "HomeSweetHomeQuiz set %s" % qs.get("id")
        homes = {o["name"]: o for o in members(where, qs["customKey2"])}
        pictures = {o["name"]: o for o in members(where, qs["customKey3"])}
        for o in members(where, qs["customKey1"], 2):
            if o["name"] not in homes or o["name"] not in pictures:
                p.fail(where, "creature %s has no home or at-home picture" % o["id"])
            elif o["name"] not in homes_looked_at:
                homes_looked_at.add(o["name"])
                at_home_shows_the_creature_come_home(p, where, homes[o["name"]], pictures[o["name"]])

    for qs in quiz_sets("MumAndBabyQuiz"):
        where = "MumAndBabyQuiz set %s" % qs.get("id")
        babies = {o["name"]: o for o in members(where, qs["customKey1"])}
        for o in members(where, qs["customKey2"], 3):
            baby = babies.get(o["name"])
            if baby is None:
                p.fail(where, "mother %s has no baby" % o["id"])
            else:
                p.image(where, qs.get("bgImg", p.json("json/quiz/MumAndBabyQuiz.json").get("bgImg", "")).replace("{0}", baby["backgroundKey"]))

    for qs in quiz_sets("LifeCycleQuiz"):
        members("LifeCycleQuiz set %s" % qs.get("id"), qs["objectSrc"], 4)

    for qs in quiz_sets("StatesOfMatterQuiz"):
        where = "StatesOfMatterQuiz set %s" % qs.get("id")
        types = [p.sets.get(qs[k].replace("realworld_set_", "", 1), {}).get("type") for k in ("objectSrc", "customKey1", "customKey2")]
        if types.count(qs.get("type")) != 1:
            p.fail(where, "sets of the states %r for the truck's %r" % (types, qs.get("type")))
        p.image(where, "common/scenes/scene151/rws151_truck_%s.png" % qs.get("type"))
        truck_faces_left(p, where, "common/scenes/scene151/rws151_truck_%s.png" % qs.get("type"))
        truck_tank_takes_the_load(p, where, "common/scenes/scene151/rws151_truck_%s.png" % qs.get("type"))
    for name, st in p.sets.items():
        if st.get("type") != "gas":
            continue
        for oid in st.get("objects", []):
            o = p.objects.get(oid, {})
            if o.get("name", "").replace("gas_", "", 1) not in GASES_A_CHILD_SEES:
                p.fail("set %s" % name, "%s is no gas a child can see: %r" % (oid, o.get("label")))
            air_looks_like_air(p, "set %s" % name, o)

    for qs in quiz_sets("BuildTheToysQuiz"):
        where = "BuildTheToysQuiz set %s" % qs.get("id")
        nodes = scene_ids(qs.get("objectSrc", ""))
        if not nodes:
            p.fail(where, "no toy scene %r" % qs.get("objectSrc"))
        for o in nodes.values():
            for oid in (o["imagePath"], o["imagePath"].replace("set3", "set4")):
                if oid not in p.objects:
                    p.fail(where, "no catalogue object %r" % oid)
        toy_parts_rest_together(p, where, list(nodes.values()))
    for qs in quiz_sets("BuildTheToysQuizV2"):
        where = "BuildTheToysQuizV2 set %s" % qs.get("id")
        parts = p.scenes.get(qs.get("objectSrc", ""), {}).get("objects", [])
        if len(parts) < 2:
            p.fail(where, "no toy scene with a first part and pieces %r" % qs.get("objectSrc"))
        for o in parts:
            p.image(where, o["imagePath"])
        toy_pieces_look_apart(p, where, parts[1:])


SPACE = "json/activities/space_activity/"
SPACE_IMAGES = (["SpaceActivity/" + n for n in (
    "backgrounds/background_screen_1.png", "backgrounds/background_sky_blank.png", "backgrounds/background_solar_stars.png",
    "extra_assets/space_massion_title.png", "planets/solar_planet_earth_big.png", "planets/solar_planets_orbit_4x3.png",
    "characters/character_spacesuit_body.png", "characters/character_spacesuit_head.png",
    "buttons/game_exit_button.png", "buttons/space_activity_home_button.png", "buttons/planet_selection_home_button.png",
    "buttons/spaceship_control_button_left.png", "panel/spaceship_panel.png", "panel/spaceship_panel_frame.png",
    "panel/spaceship_panel_frame_4x3.png", "panel/spaceship_panel_handle_up.png", "panel/spaceship_panel_handle_down.png",
    "panel/spaceship_panel_analog_board_1.png", "panel/spaceship_panel_analog_board_2.png",
    "panel/spaceship_panel_sidebutton_on.png", "panel/spaceship_panel_sidebutton_off.png",
    "spaceship/spaceship_flying_shadowgame_1.png", "spaceship/spaceship_flying_shadowgame_2.png",
    "spaceship/spaceship_fly_gameplay.png", "spaceship/spaceship_fly_gameplay_2.png",
    "obstacles/extraterrestrial_object_ufo.png", "obstacles/solar_star.png",
    "space_artifacts/atrifact_nebula_cloud.png", "space_artifacts/atrifact_nebula_galaxy.png",
    "scoreboard/star_counter_frame.png", "healthbar/health_bar_plus.png", "healthbar/health_bar_progress_frame.png",
    "healthbar/health_bar_progress_piece.png", "timebar/distance_meter.png", "timebar/distance_meter_indicator.png",
    "flyout/gameover_background.png", "flyout/gameover_title.png")]
    + ["SpaceActivity/characters/character_%s%s.png" % (c, s) for c in ("boy", "cat", "girl") for s in ("", "_selected")]
    + ["SpaceActivity/characters/character_spacesuit_%s.png" % c for c in ("boy", "cat", "girl")]
    + ["SpaceActivity/spaceship/spaceship_explosion_%d.png" % n for n in (1, 2, 3)]
    + ["SpaceActivity/obstacles/meteoroid/soloar_meteoroid_%d.png" % n for n in range(23)])
SPACE_SOUNDS = ["SpaceActivity/chrome/%s.mp3" % n for n in (
    "button_press_2", "character_selection_3", "effect_rocket_launch", "explosion_3", "obstacle_passing_1",
    "planet_approaching_2", "planet_entry_1", "selection_1", "spaceship_handle_1", "spaceship_part_touchdown")] + [
    "SpaceActivity/background/background_%s.mp3" % n for n in ("ambient_2", "gameplay_2", "gameplay_3")] + [
    "common/chrome/effects/effect_whoosh.mp3"]


def check_space(p):
    """The space activity's three data files: a ship of four parts on four outlines paired by selector,
    the sun and the planets (each with its big picture, welcome banner and a spoken welcome record),
    and every picture and sound the activity names."""
    try:
        parts = p.json(SPACE + "space_activity_spaceship_assembly_meta.json").get("objectList", [])
        planets = p.json(SPACE + "space_activity_solar_planets_metadata.json").get("objectList", [])
        welcome = {m.get("planetId"): m for m in p.json(SPACE + "spaceactivity_solar_planets_welcome_message.json").get("data", [])}
    except (OSError, ValueError):
        p.fail(SPACE, "a space data file is missing or not JSON")
        return
    loose = [x for x in parts if not x.get("isRefSprite")]
    outlines = [x for x in parts if x.get("isRefSprite")]
    if len(loose) != 4 or len(outlines) != 4:
        p.fail("spaceship parts", "%d parts and %d outlines, not four of each" % (len(loose), len(outlines)))
    if sorted(x.get("selector") for x in loose) != sorted(x.get("selector") for x in outlines):
        p.fail("spaceship parts", "parts and outlines are not paired by selector")
    for x in parts:
        p.image("spaceship part " + x.get("objectId", "?"), x.get("imageUri", ""))
    ids = [x.get("objectId") for x in planets]
    if "solar_star_sun" not in ids or len(ids) < 2:
        p.fail("solar planets", "the sun and at least one planet")
    for x in planets:
        pid = x.get("objectId", "?")
        p.image("planet " + pid, x.get("imageUri", ""))
        if pid == "solar_star_sun":
            continue
        p.image("planet " + pid, "SpaceActivity/planets/%s_big.png" % pid)
        p.image("planet " + pid, "SpaceActivity/welcome_messages/welcome_%s.png" % pid)
        if pid not in welcome or not welcome[pid].get("message"):
            p.fail("welcome messages", "no welcome record for " + pid)
        else:
            p.audio_id("welcome " + pid, welcome[pid].get("audioId", ""))
    for rel in SPACE_IMAGES:
        p.image("space activity", rel)
    for rel in SPACE_SOUNDS:
        p.mp3("space activity", rel)
    for aid in ("effect_puzzle_piece_drop", "effect_sparkle"):
        p.audio_id("space activity", aid)


def check_index(p):
    """Every file the index lists exists, and every audio-map entry is a real mp3."""
    index = p.json("json/content_index.json")
    for rel in index["files"]:
        p.file("content_index", rel)
    for aid, rel in p.audio.items():
        p.mp3("audio map " + aid, rel)
    for tid, text in p.texts.items():
        if not text:
            p.fail("texts", "%s is empty" % tid)
        # A placeholder is filled once, where it first stands: a second "{0}" would show as it is.
        for ph in sorted(set(re.findall(r"\{\d+\}", text))):
            if text.count(ph) > 1:
                p.fail("texts", "%s writes %s twice; only the first is filled" % (tid, ph))


# Strips of wave bands that bob while a quiz plays: band k rises and falls k points.
BOBBING_WAVE_STRIPS = {"RealWorldScene_163": "rws163_wave_layer_", "RealWorldScene_164": "rws164_wave_"}
# Scene points a window shows across, centred on the 568-point design (a 1366 x 768 window: 569).
WIDEST_VIEW = 600


def solid_from_top(path, height):
    """Points from a band picture's top to its first row that is solid all across (the wave troughs)."""
    from PIL import Image
    with Image.open(path) as im:
        alpha = im.convert("RGBA").getchannel("A")
        w, h = alpha.size
        for y in range(h):
            if min(alpha.crop((0, y, w, y + 1)).getdata()) >= 128:
                return y * height / h
    return height


def check_wave_strips(p):
    """Each band of a bobbing wave strip runs from edge to edge of a wide window and reaches below the
    troughs of the band under it by more than the two bands' lifts differ, so no sky or open water shows
    beside or between them in any pose."""
    for sid, prefix in BOBBING_WAVE_STRIPS.items():
        bands = sorted((int(o["id"][len(prefix):]), o) for o in p.scenes.get(sid, {}).get("objects", [])
                       if o["id"].startswith(prefix) and o["id"][len(prefix):].isdigit())
        if len(bands) < 2:
            p.fail("scene " + sid, "no wave strip of bands %s1, %s2..." % (prefix, prefix))
        for k, band in bands:
            left, right = band["x"] - band["width"] / 2, band["x"] + band["width"] / 2
            if left > 284 - WIDEST_VIEW / 2 or right < 284 + WIDEST_VIEW / 2:
                p.fail("scene " + sid, "wave band %d stops short of a window %d points wide" % (k, WIDEST_VIEW))
        for (k, upper), (m, lower) in zip(bands, bands[1:]):
            troughs = lower["y"] + lower["height"] / 2 - solid_from_top(
                os.path.join(p.root, "ipad", lower["imagePath"]), lower["height"])
            reach = troughs - (upper["y"] - upper["height"] / 2)
            if reach <= m - k:
                p.fail("scene " + sid, "wave band %d ends %.1f points below the troughs of band %d, not more than "
                       "their lifts differ (%d)" % (k, reach, m, m - k))


def check_sea_home(p):
    """The sea animals sink behind their home rock and out of the window: the rock stands on the
    window's bottom edge, so nothing of them shows below it on the way down."""
    rock = next((o for o in p.scenes.get("RealWorldScene_163", {}).get("objects", [])
                 if o["id"] == "rws163_home_outer_wall"), None)
    if rock is None:
        p.fail("scene RealWorldScene_163", "no home rock rws163_home_outer_wall")
    elif rock["y"] - rock["height"] / 2 > -5:
        p.fail("scene RealWorldScene_163", "the home rock ends %.0f points above the window's bottom"
               % (rock["y"] - rock["height"] / 2))


# Scenes that are under water: what swims in them sits on water, not on the sand of the floor.
UNDERWATER_SCENES = {"RealWorldScene_182": "rws182_fish_secondary"}


def check_underwater(p):
    """The floating bubbles' fish swim in the water of their scene's background: the background behind
    each fish is water (bluer than red), and so is the middle of the scene where the bubbles rise."""
    from PIL import Image
    for sid, fish_id in UNDERWATER_SCENES.items():
        scene = p.scenes.get(sid)
        if scene is None:
            p.fail("scene " + sid, "missing")
            continue
        path = os.path.join(p.root, "ipad", scene.get("backgroundImage", ""))
        if not os.path.exists(path):
            p.fail("scene " + sid, "no background picture")
            continue
        points = [("the middle", scene["width"] / 2, scene["height"] / 2)]
        points += [("a fish", o["x"], o["y"]) for o in scene.get("objects", []) if o["id"] == fish_id]
        with Image.open(path) as im:
            rgb = im.convert("RGB")
            w, h = rgb.size
            for what, x, y in points:
                r, _, b = rgb.getpixel((min(w - 1, int(x * w / scene["width"])),
                                        min(h - 1, int((1 - y / scene["height"]) * h))))
                if b <= r:
                    p.fail("scene " + sid, "%s at (%.0f, %.0f) lies on the ground, not in the water" % (what, x, y))


# The fruits that grow hanging from a fruit tree's bough, as the hanging fruits hang them (a
# pineapple or a strawberry grows on a low plant, a watermelon on the ground, grapes and kiwis on a
# vine, a coconut or a banana on a palm-like stem with no bough).
FRUITS_THAT_HANG_FROM_A_TREE = {"apple", "orange", "cherry", "pear", "lemon", "peach", "mango", "avocado", "plum",
                                "apricot", "lime", "fig"}


def check_hanging_fruits(p):
    """Every fruit the hanging fruits quiz may hang from its bough grows hanging from a tree."""
    for qs in p.json("json/quiz/HangingFruitsQuiz.json").get("sets", []):
        src = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        ids = [i for i in p.sets.get(src, {}).get("objects", []) if i not in qs.get("excludeObjectIds", [])]
        if not ids:
            p.fail("HangingFruitsQuiz set %s" % qs.get("id"), "no fruit to hang from %r" % src)
        for oid in ids:
            name = p.objects.get(oid, {}).get("name", oid).replace("fruit_", "", 1)
            if name not in FRUITS_THAT_HANG_FROM_A_TREE:
                p.fail("HangingFruitsQuiz set %s" % qs.get("id"), "%s does not grow hanging from a tree" % oid)


# Words ending in "s" that may follow the number 1 in a sentence ("the double of 1 is 2").
SINGULAR_AFTER_ONE = {"is", "was", "has", "plus", "minus", "makes", "equals", "comes", "goes"}


def check_one_thing_is_singular(p):
    """A text that counts one thing names it in the singular: "double the 1 spot", not "the 1 spots"."""
    import re
    for tid, text in sorted(p.texts.items()):
        for word in re.findall(r"(?<![\d/.,])\b1 ([A-Za-z]+s)\b", text):
            if word.lower() not in SINGULAR_AFTER_ONE:
                p.fail("text " + tid, "counts 1 %s: %r" % (word, text))


def check_fish_swim_head_first(p):
    """The floating bubbles' fish drift across the sea: a fish placed as drawn drifts to the right and a
    mirrored one to the left, turned with its picture. So the picture faces right: its snout, the
    pointed end, holds less ink than its tail fin at the other end (the outer eighth of its width)."""
    for sid, fish_id in UNDERWATER_SCENES.items():
        for rel in sorted({o["imagePath"] for o in p.scenes.get(sid, {}).get("objects", []) if o["id"] == fish_id}):
            rgba = _rgba_array(p, rel)
            if rgba is None:
                p.fail("scene " + sid, "no picture " + rel)
                continue
            ink = rgba[..., 3] > 40
            cols = [x for x in range(ink.shape[1]) if ink[:, x].any()]
            if not cols:
                p.fail("scene " + sid, "%s is empty" % rel)
                continue
            left, right = cols[0], cols[-1] + 1
            end = max(1, (right - left) // 8)
            if ink[:, right - end:right].sum() >= ink[:, left:left + end].sum():
                p.fail("scene " + sid, "%s faces left: the fish drawn as is swims tail first to the right" % rel)


def relative_luminance(rgb):
    """The relative luminance of an sRGB colour (0 black, 1 white)."""
    def linear(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def check_cut_board(p):
    """The strike-out quiz writes its equation in black numbers and ink outlines along the bottom of its
    board: the board there is light enough for black to stand out by a contrast of 7 or more."""
    from PIL import Image
    board = p.objects.get("quizchrome_set1_board")
    if board is None:
        p.fail("CutItOffQuiz", "no board quizchrome_set1_board")
        return
    path = os.path.join(p.root, "ipad", board["imagePath"])
    if not os.path.exists(path):
        return
    with Image.open(path) as im:
        rgb = im.convert("RGB")
        w, h = rgb.size
        for fx in (0.25, 0.5, 0.75):
            colour = rgb.getpixel((int(w * fx), int(h * 0.85)))
            contrast = (relative_luminance(colour) + 0.05) / 0.05
            if contrast < 7:
                p.fail("CutItOffQuiz", "black on the board's equation row stands out by only %.1f" % contrast)
                return


def check_sea_blinks(p):
    """Each sea animal blinks: its second frame is its own picture's path with "_blink" before ".png".
    A blink keeps the animal's size: the two frames alternate all the time, and a blink frame drawn
    smaller or larger shows the animals growing and shrinking as they swim. The blink frame keeps the
    animal's width and its lowest point and is at most a little lower."""
    from PIL import Image
    for oid, o in p.objects.items():
        path = o["imagePath"]
        if path.startswith("common/objects/sea_wonder/") and path.endswith(".png"):
            blink = path[:-len(".png")] + "_blink.png"
            p.image("object " + oid + " blink frame", blink)
            if not p.checked_images.get(blink):
                continue
            boxes = []
            for rel in (path, blink):
                with Image.open(os.path.join(p.root, "ipad", rel)) as im:
                    boxes.append(im.convert("RGBA").getchannel("A").point(lambda v: 255 if v > 40 else 0).getbbox())
            (l0, t0, r0, b0), (l1, t1, r1, b1) = boxes
            if abs(l1 - l0) > 2 or abs(r1 - r0) > 2 or abs(b1 - b0) > 2 or (b1 - t1) < 0.9 * (b0 - t0) or t1 < t0 - 2:
                p.fail("object " + oid, "its blink frame %s is drawn at another size (ink %s, the animal's %s)"
                       % (blink, boxes[1], boxes[0]))


def check_sea_animals_face_their_way(p):
    """The sea wonder animals drift to the right across the sea: each picture and its blink frame
    faces right, told by its face (the eyes and mouth, its near-black ink), which lies more in the
    picture's right half than in its left."""
    for oid, o in p.objects.items():
        path = o["imagePath"]
        if not (path.startswith("common/objects/sea_wonder/") and path.endswith(".png")):
            continue
        for rel in (path, path[:-len(".png")] + "_blink.png"):
            rgba = _rgba_array(p, rel)
            if rgba is None:
                continue  # a missing picture is reported by the picture checks
            w = rgba.shape[1]
            face = (rgba[..., 3] > 40) & (rgba[..., :3].max(axis=2) < 60)
            if face[:, w // 2:].sum() <= face[:, :w // 2].sum():
                p.fail("object " + oid, "%s faces left, against the way the animals drift" % rel)


def check_difference_pictures_paint_no_sky_objects(p):
    """A spot-the-differences picture is the ground the set's objects stand on: a sun or a moon
    painted into it looks like one of the objects but takes no tap, and beside the set's own moon
    it puts two moons in one sky. Told by a disc of the painted sun's or moon's colour."""
    data = p.json("json/quiz/FindDifferencesQuiz.json")
    for qs in data.get("sets", []):
        rel = data.get("directory", "") + qs.get("background", "")
        rgba = _rgba_array(p, rel)
        if rgba is None:
            continue  # a missing picture is reported by the picture checks
        for what, colour in (("sun", (0xff, 0xd2, 0x3f)), ("moon", (0xff, 0xf4, 0xc2))):
            disc = (abs(rgba[..., :3] - colour).max(axis=2) <= 12) & (rgba[..., 3] > 200)
            if disc.sum() > 200:
                p.fail("SpotDifferences set " + qs.get("name", "?"), "%s paints a %s into the picture" % (rel, what))


def check_example_ball(p):
    """The colour-ball quiz writes the example's word at 48 points on the selected ball and then fits the
    ball to its grid cell, so the word shrinks with the ball: a three-letter word (about 0.55 of the size
    a letter) must fit inside the ball's white middle, four fifths of its width."""
    ball = p.objects.get("quizchrome_set1_ball_large_outer_white_selected")
    if ball is None:
        p.fail("ColorBallsQuiz", "no selected ball quizchrome_set1_ball_large_outer_white_selected")
    elif 3 * 0.55 * 48 > 0.8 * ball["width"]:
        p.fail("ColorBallsQuiz", "a 48-point word runs past the %d-point selected ball" % ball["width"])
    # A right tap gives the tapped ball the selected picture as its texture, which takes the picture's
    # own size: a selected picture of another size than the plain ball grows the ball off its cell.
    plain = p.objects.get("quizchrome_set1_ball_large")
    if ball is not None and plain is not None and (plain["width"], plain["height"]) != (ball["width"], ball["height"]):
        p.fail("ColorBallsQuiz", "the selected ball is %dx%d, the plain ball %dx%d" % (
            ball["width"], ball["height"], plain["width"], plain["height"]))


def check_shark_food(p):
    """The shark is fed every object of its set: no set offers a shark (or the shark itself) as food."""
    for qs in p.json("json/quiz/FeedTheSharkQuiz.json").get("sets", []):
        name = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        for oid in p.sets.get(name, {}).get("objects", []):
            if "shark" in p.objects.get(oid, {}).get("name", oid):
                p.fail("FeedTheSharkQuiz set " + qs.get("id", "?"), "offers %s as the shark's food" % oid)


def quiz_set_pictures(p, quiz):
    """(set id, object id, picture) for every object of every set of the quiz's file."""
    for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
        name = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        for oid in p.sets.get(name, {}).get("objects", []):
            yield qs.get("id", "?"), oid, p.objects.get(oid, {}).get("imagePath", "")


def faces_left_or_no_way(p, where, rel, why):
    """Fails the picture when its recorded facing is neither left nor frontless."""
    facing = (facing_file(p) or {}).get(rel, {}).get("facing")
    if facing not in (None, "left", "viewer", "none"):
        p.fail(where, "%s is recorded facing %s: %s" % (rel, facing, why))


def check_shark_food_faces_left(p):
    """The shark's food is drawn facing left, as the quiz takes it to be (it turns a piece round that
    swims right to the mouth): each piece's facing is recorded as left or as having no front, and its
    face (the eyes and mouth, its near-black ink) lies no more in the picture's right half than in its
    left (an octopus looking right would swim to the shark arms first)."""
    for _, oid, rel in quiz_set_pictures(p, "FeedTheSharkQuiz"):
        faces_left_or_no_way(p, "FeedTheSharkQuiz " + oid, rel, "turned as if facing left it would swim backwards")
        rgba = _rgba_array(p, rel) if rel else None
        if rgba is None:
            continue  # a missing picture is reported by the picture checks
        w = rgba.shape[1]
        face = (rgba[..., 3] > 40) & (rgba[..., :3].max(axis=2) < 60)
        if face[:, w // 2:].sum() > 1.5 * face[:, :w // 2].sum() + 4:
            p.fail("FeedTheSharkQuiz " + oid, "%s looks right: its face lies in its right half" % rel)


def check_bingo_catches_face_left(p):
    """The bingo quiz mirrors a caught picture as it hops right into the basket: every picture of its sets
    is drawn facing left or has no front."""
    for _, oid, rel in quiz_set_pictures(p, "BingoQuiz"):
        faces_left_or_no_way(p, "BingoQuiz " + oid, rel, "mirrored as it hops right it would go backwards")


def check_colour_ball_letters(p):
    """A letter round of the colour balls puts the letter's picture on each right ball: the round's letter
    set ("customKey1") needs an object whose "alphabet" is "alphabet_" and the letter, for every letter
    its balls carry."""
    def objects_of(set_name):
        ids = p.sets.get(set_name.replace("realworld_set_", "", 1), {}).get("objects", [])
        return [p.objects[o] for o in ids if o in p.objects]
    for qs in p.json("json/quiz/ColorBallsQuiz.json").get("sets", []):
        if not qs.get("customKey1"):
            continue
        have = {o.get("alphabet") for o in objects_of(qs["customKey1"])}
        for ball in objects_of(qs.get("objectSrc", "")):
            if "alphabet_" + ball.get("letter", "") not in have:
                p.fail("ColorBallsQuiz set " + qs.get("id", "?"), "no picture for the letter %r in %r"
                       % (ball.get("letter", ""), qs["customKey1"]))


def clear_edges(path):
    """True when nothing of the picture touches its outermost rows and columns."""
    from PIL import Image
    with Image.open(path) as im:
        alpha = im.convert("RGBA").getchannel("A")
        w, h = alpha.size
        edges = [alpha.crop(b) for b in ((0, 0, w, 1), (0, h - 1, w, h), (0, 0, 1, h), (w - 1, 0, w, h))]
        return all(max(e.getdata()) == 0 for e in edges)


# A scene is centred on the quiz area, which lies under the question strip: the window does not show
# this many points of the scene's bottom edge.
SCENE_BOTTOM_HIDDEN = 20


def check_garden(p):
    """The colour-fun garden: each seed stands in sight above the window's bottom, under its rain; the
    watering can's tipping frames keep the whole can inside their pictures."""
    for sid in ("RealWorldScene_165", "RealWorldScene_1652"):
        objects = {o["id"]: o for o in p.scenes.get(sid, {}).get("objects", [])}
        for n in (1, 2, 3):
            seed, rain = objects.get("rws165_seed_1_%d" % n), objects.get("rws165_rain_frame_0_%d" % n)
            if seed is None or rain is None:
                p.fail("scene " + sid, "no seed or rain %d" % n)
                continue
            if seed["y"] - seed["height"] / 2 < SCENE_BOTTOM_HIDDEN:
                p.fail("scene " + sid, "seed %d starts %.0f points above the scene's bottom, below the window"
                       % (n, seed["y"] - seed["height"] / 2))
            if rain["x"] != seed["x"] or rain["y"] <= seed["y"]:
                p.fail("scene " + sid, "rain %d does not fall over seed %d" % (n, n))
    for k in (1, 2, 3):
        rel = "common/scenes/scene165/rws165_watercan_%d.png" % k
        path = os.path.join(p.root, "ipad", rel)
        if os.path.exists(path) and not clear_edges(path):
            p.fail("ColorFunQuiz", "the watering can runs into the edge of " + rel)


def check_pond(p):
    """The pond frog's scene: the tadpoles and lotus flowers a child taps stand in sight above the
    window's bottom."""
    objects = {o["id"]: o for o in p.scenes.get("RealWorldScene_190", {}).get("objects", [])}
    for oid in ("rws190_tadpole_1", "rws190_tadpole_3", "rws190_lotus_1", "rws190_lotus_3"):
        o = objects.get(oid)
        if o is None:
            p.fail("scene RealWorldScene_190", "no " + oid)
        elif o["y"] - o["height"] / 2 < SCENE_BOTTOM_HIDDEN:
            p.fail("scene RealWorldScene_190", "%s starts %.0f points above the scene's bottom, below the window"
                   % (oid, o["y"] - o["height"] / 2))


def check_stretched_backgrounds(p):
    """A quiz page stretches its background picture's top row up over the strip above its quiz area:
    every picture a quiz file names as its background has a plain top row (a star or a branch there
    would hang down the sky as a stick)."""
    import numpy as np
    from PIL import Image
    folder = os.path.join(p.root, "json", "quiz")
    backgrounds = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        data = p.json("json/quiz/" + name)
        if not isinstance(data, dict):
            continue
        records = [data] + [qs for qs in data.get("sets", []) if isinstance(qs, dict)] if isinstance(data.get("sets"), list) else [data]
        for rec in records:
            rel = rec.get("bgImg")
            if isinstance(rel, str) and rel and not rel.startswith("potsprite://") and "{" not in rel:
                backgrounds.setdefault(rel, name)
    for rel, quiz in sorted(backgrounds.items()):
        full = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(full):
            continue  # check_quiz_files reports it
        with Image.open(full) as im:
            row = np.array(im.convert("RGB"))[0].astype(int)
        unlike = np.abs(row - np.median(row, axis=0)).sum(axis=1) > 60
        if unlike.any():
            p.fail("background " + rel, "(of %s) its top row, stretched over the strip above the quiz area, shows "
                   "something at x %d..%d px" % (quiz, np.nonzero(unlike)[0].min(), np.nonzero(unlike)[0].max()))


# Characters a child follows across the screen: path (with {0} for a frame family), its frames and
# the least share of the picture's width and height the figure must reach across (the game sets
# their scale, so a figure with wide empty margins shows small); no frame cuts the figure at the
# top or the sides of its picture.
WHOLE_FIGURES = (
    ("activities/road_crossing_activity/rabbit.png", None, 0.85),
    ("activities/road_crossing_activity/reindeer.png", None, 0.85),
    ("activities/road_crossing_activity/rabbit_animation/rabbit_animation_{0}.png", (0, 6), 0.85),
    ("activities/lion_activity/lion/lion_{0}.png", (0, 6), 0.0),
    ("activities/lion_activity/lion_jump.png", None, 0.0),
    ("common/scenes/scene201/rws201_fox_running_{0}.png", (1, 3), 0.0),
    # the blob of the gear board and the colouring pages: standing, turning and jumping for joy
    ("common/animation/blob_character/character_idle_front/character_idle_front{0}.png", (0, 23), 0.0),
    ("common/animation/blob_character/character_idle_side/character_idle_side_{0}.png", (0, 23), 0.0),
    ("common/animation/blob_character/character_turn/character_turn_{0}.png", (0, 5), 0.0),
    ("common/animation/blob_character/character_jump/character_jump_{0}.png", (0, 23), 0.0),
)


def check_whole_figures(p):
    """Each figure of WHOLE_FIGURES shows whole in every frame and fills its picture as its row asks."""
    from PIL import Image
    for rel, frames, fill in WHOLE_FIGURES:
        paths = [rel] if frames is None else [rel.replace("{0}", str(k)) for k in range(frames[0], frames[1] + 1)]
        reach = None
        for path in paths:
            full = os.path.join(p.root, "ipad", path)
            if not os.path.exists(full):
                p.fail("figure " + path, "missing")
                continue
            with Image.open(full) as im:
                alpha = im.convert("RGBA").getchannel("A")
                w, h = alpha.size
                box = alpha.point(lambda a: 255 if a > 40 else 0).getbbox()
                if box is None:
                    p.fail("figure " + path, "draws nothing")
                    continue
                reach = box if reach is None else (min(reach[0], box[0]), min(reach[1], box[1]),
                                                   max(reach[2], box[2]), max(reach[3], box[3]))
                for edge, strip in (("top", (0, 0, w, 1)), ("left", (0, 0, 1, h)), ("right", (w - 1, 0, w, h))):
                    if max(alpha.crop(strip).getdata()) > 40:
                        p.fail("figure " + path, "the figure is cut at the picture's %s edge" % edge)
        if reach is not None and ((reach[2] - reach[0]) < fill * w or (reach[3] - reach[1]) < fill * h):
            p.fail("figure " + rel, "the figure takes %.0f%% x %.0f%% of its picture, not %.0f%% of each"
                   % (100.0 * (reach[2] - reach[0]) / w, 100.0 * (reach[3] - reach[1]) / h, 100 * fill))


# The catching girl of the fruit, shape and bubble scenes: standing (frame 1), reaching up (2 to 5)
# and holding her catch over her head (6). Her frames swap in place while she catches, so each shows
# her whole, with the same height and her feet on the same row.
CATCHING_GIRL = "common/scenes/scene{0}/rws{0}_girl_{1}.png"
CATCHING_GIRL_SCENES = ("164", "211", "212")
# Where the falling fruit and shape land, in points from the middle of her 60 x 90 point picture
# (right and up, facing right). The fruit and shape catches show the reaching frame (5) as the
# thing lands and the holding frame (6) while it lies there fading (she keeps the last frame of
# 1, 2, 3, 4, 5, 5, 5, 5, 5, 6 at 0.1 s each; the thing lands 0.3 s and 0.2 s after the fifth
# frame shows and fades from 0.5 s and 0.4 s after it): both frames have her raised hand there.
CATCHING_GIRL_CATCH_POINTS = ((25, 30), (27, 25))
CATCHING_GIRL_HOLDING_FRAMES = (5, 6)
CATCHING_GIRL_REACHING_FRAMES = (2, 3, 4, 5)  # one arm raised, on her right
# The bubble scene's second girl waves the catcher off, drawn the same way: one pair of hands too.
WAVING_GIRL = "common/scenes/scene164/rws164_girl_waving_{0}.png"
# Skin-coloured parts smaller than this (square points) are edges, not hands.
CATCHING_GIRL_LEAST_HAND = 2.0


def _is_skin(rgba):
    r, g, b, a = rgba
    return a > 200 and r > 200 and g > 150 and b < 110


def _catching_girl_hands(rgba):
    """Her hands and arms, one pair per frame: the skin-coloured parts of the picture, her face (the
    largest) aside, as (left or right of her middle, raised or hanging) for each part that is above her
    shoulders (its middle in the top 35% of the picture) or below her middle (its middle in the lower
    half, beside her hips)."""
    import numpy as np
    px = np.array(rgba).astype(int)
    skin = (px[..., 3] > 200) & (px[..., 0] > 200) & (px[..., 1] > 150) & (px[..., 2] < 110)
    h, w = skin.shape
    least = CATCHING_GIRL_LEAST_HAND * (w / 60.0) ** 2
    parts = sorted(ink_parts_placed(skin), reverse=True)[1:]
    hands = []
    for n, my, mx in parts:
        if n < least:
            continue
        side = "left" if mx < w / 2 else "right"
        if my < 0.35 * h:
            hands.append((side, "raised"))
        elif my > 0.5 * h:
            hands.append((side, "hanging"))
    return hands


def _check_one_pair_of_hands(p, where, rel, rgba):
    hands = _catching_girl_hands(rgba)
    for side in ("left", "right"):
        if (side, "raised") in hands and (side, "hanging") in hands:
            p.fail(where, "%s raises her arm on the picture's %s and still shows a hand hanging at her hip "
                   "on that side: a hand too many" % (rel, side))


def check_catching_girl(p):
    """Every frame of each catching girl shows her whole: the lowest inked rows agree within 1% of the
    picture's height and the inked heights within 3%; the reaching and holding frames have her hand
    (skin-coloured ink) within 6 points of each point where a caught thing lands; and a frame shows
    one pair of hands: no hand hangs at her hip on a side where she raises an arm (the waving girl's
    frames too, whose raised hand stays inside the picture as she hops)."""
    from PIL import Image
    for scene in CATCHING_GIRL_SCENES:
        where = "catching girl of scene " + scene
        spans = {}
        for frame in range(1, 7):
            rel = CATCHING_GIRL.format(scene, frame)
            full = os.path.join(p.root, "ipad", rel)
            if not os.path.exists(full):
                p.fail(where, rel + " is missing")
                continue
            with Image.open(full) as im:
                rgba = im.convert("RGBA")
            w, h = rgba.size
            box = rgba.getchannel("A").point(lambda a: 255 if a > 40 else 0).getbbox()
            if box is None:
                p.fail(where, rel + " draws nothing")
                continue
            spans[frame] = (box[1], box[3])
            _check_one_pair_of_hands(p, where, rel, rgba)
            if frame in CATCHING_GIRL_REACHING_FRAMES:
                # Her hanging arm (on the left) comes out under her sleeve: nothing of the standing
                # figure's arm shows beside her shoulder, outside the raised-arm figure's edge.
                patch = sum(1 for y in range(int(0.30 * h), int(0.465 * h)) for x in range(int(0.3 * w))
                            if rgba.getpixel((x, y))[3] > 40)
                if patch > 2 * (w / 60.0) ** 2:
                    p.fail(where, "a piece of her hanging arm shows beside her shoulder in %s (%d pixels)" % (rel, patch))
            if frame in CATCHING_GIRL_HOLDING_FRAMES:
                unit = w / 60.0
                for dx, dy in CATCHING_GIRL_CATCH_POINTS:
                    cx, cy, r = w / 2 + dx * unit, h / 2 - dy * unit, 6 * unit
                    hand = any(_is_skin(rgba.getpixel((x, y)))
                               for y in range(max(0, int(cy - r)), min(h, int(cy + r) + 1))
                               for x in range(max(0, int(cx - r)), min(w, int(cx + r) + 1))
                               if (x - cx) ** 2 + (y - cy) ** 2 <= r * r)
                    if not hand:
                        p.fail(where, "a thing caught at (%+d, %+d) points from her middle lands beside her "
                               "hand in %s" % (dx, dy, rel))
        if not spans:
            continue
        first = min(spans)
        first_top, first_bottom = spans[first]
        for frame, (top, bottom) in sorted(spans.items()):
            if abs(bottom - first_bottom) > 0.01 * h or abs((bottom - top) - (first_bottom - first_top)) > 0.03 * h:
                p.fail(where, "frame %d shows her from row %d to %d, frame %d from row %d to %d: she is not "
                       "whole, or jumps, as the frames swap" % (frame, top, bottom, first, first_top, first_bottom))
    for frame in (1, 2):
        rel = WAVING_GIRL.format(frame)
        full = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(full):
            p.fail("waving girl", rel + " is missing")
            continue
        with Image.open(full) as im:
            rgba = im.convert("RGBA")
        _check_one_pair_of_hands(p, "waving girl", rel, rgba)
        box = rgba.getchannel("A").point(lambda a: 255 if a > 40 else 0).getbbox()
        if box is not None and box[1] == 0:
            p.fail("waving girl", "her raised hand is cut off at the picture's top edge in " + rel)


# Things a child knows by their even shape (the rainbow's arch from cloud to cloud): the picture is
# the same when turned over left to right, so no end of it is missing.
MIRRORED_FIGURES = (
    "common/objects/senses/rainbow.png",
    "common/objects/weather/rainbow.png",
)


def check_mirrored_figures(p):
    """Each picture of MIRRORED_FIGURES matches its mirror image (ink against ink, within a few
    per cent of its ink)."""
    from PIL import Image, ImageChops
    for rel in MIRRORED_FIGURES:
        full = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(full):
            p.fail("figure " + rel, "missing")
            continue
        with Image.open(full) as im:
            ink = im.convert("RGBA").getchannel("A").point(lambda a: 255 if a > 40 else 0)
        ink_count = sum(1 for v in ink.getdata() if v)
        differ = sum(1 for v in ImageChops.difference(ink, ink.transpose(Image.FLIP_LEFT_RIGHT)).getdata() if v)
        if ink_count == 0 or differ > 0.05 * ink_count:
            p.fail("figure " + rel, "the picture is not whole: %d of its %d inked pixels have no mirror"
                   % (differ, ink_count))


# The fishers the underwater catch turns by mirroring: each is drawn facing left.
LEFT_FACING_FISHERS = ("common/scenes/scene134/rws134_girl.png",)


def check_left_facing_fishers(p):
    """Each fisher of LEFT_FACING_FISHERS faces left: her head and ponytail (the top third of the
    ink) lean right of the picture's middle, the ponytail trailing behind her."""
    from PIL import Image
    for rel in LEFT_FACING_FISHERS:
        full = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(full):
            p.fail("fisher " + rel, "missing")
            continue
        with Image.open(full) as im:
            alpha = im.convert("RGBA").getchannel("A")
        w, h = alpha.size
        rows = [y for y in range(h) if any(alpha.getpixel((x, y)) > 40 for x in range(w))]
        if not rows:
            p.fail("fisher " + rel, "the picture is empty")
            continue
        top = rows[0] + (rows[-1] - rows[0]) // 3
        xs = [x for y in range(rows[0], top + 1) for x in range(w) if alpha.getpixel((x, y)) > 40]
        if sum(xs) / len(xs) <= w / 2:
            p.fail("fisher " + rel, "faces right: the quiz turns her to a catch on her right by mirroring")


def check_cut_textures(p):
    """A texture that pieces are cut out of (BuildTheToysQuiz cuts each piece from one through the
    piece's own shape) covers its whole picture: a clear margin would cut the same margin off every
    piece that reaches it (a wheel shown as a D)."""
    from PIL import Image
    for oid, o in p.objects.items():
        if o.get("kind") != "texture":
            continue
        full = os.path.join(p.root, "ipad", o["imagePath"])
        if not os.path.exists(full):
            continue
        with Image.open(full) as im:
            alpha = im.convert("RGBA").getchannel("A")
            w, h = alpha.size
            for edge, strip in (("top", (0, 0, w, 1)), ("bottom", (0, h - 1, w, h)), ("left", (0, 0, 1, h)),
                                ("right", (w - 1, 0, w, h))):
                if min(alpha.crop(strip).getdata()) < 250:
                    p.fail("texture " + oid, "clear at the picture's %s edge" % edge)


CHRISTMAS_TREES = ["common/scenes/scene204/christmas_tree_%d.png" % n for n in range(1, 5)]


def check_christmas_trees(p):
    """The four trees a child picks from to decorate are four different bare trees: no two share their
    outline, none carries ornaments of its own (colours other than the greens of its branches and the
    brown of its trunk), and each ends in its tip at the top middle of its picture, where the quiz puts
    the child's tree-top star."""
    from PIL import Image, ImageChops
    masks = []
    for rel in CHRISTMAS_TREES:
        full = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(full):
            p.fail("ChristmasTreeDecorationQuiz", "no tree picture " + rel)
            return
        with Image.open(full) as im:
            rgba = im.convert("RGBA")
        w, h = rgba.size
        solid = [q for q in rgba.getdata() if q[3] >= 128]
        ornaments = sum(1 for r, g, b, _ in solid if not (g > r and g >= b) and not (r >= g >= b and r < 150))
        if not solid or ornaments > 0.02 * len(solid):
            p.fail("ChristmasTreeDecorationQuiz", "%s is not a bare tree: %d of its %d pixels are ornament colours"
                   % (rel, ornaments, len(solid)))
        mask = rgba.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
        masks.append((rel, mask))
        box = mask.getbbox()
        if box is None:
            continue
        top = mask.crop((0, box[1], w, box[1] + 1)).getbbox()
        if box[1] > 0.02 * h or top is None or abs((top[0] + top[2]) / 2 - w / 2) > 0.03 * w:
            p.fail("ChristmasTreeDecorationQuiz", "%s does not end in its tip at the top middle of its picture" % rel)
    for i, (a, ma) in enumerate(masks):
        for b, mb in masks[i + 1:]:
            if ma.size != mb.size:
                continue
            union = sum(1 for v in ImageChops.lighter(ma, mb).getdata() if v)
            differ = sum(1 for v in ImageChops.difference(ma, mb).getdata() if v)
            if differ < 0.08 * union:
                p.fail("ChristmasTreeDecorationQuiz", "%s and %s are one tree: their outlines differ in %d of %d pixels"
                       % (a, b, differ, union))


FESTIVE_SHAPES = ("circle", "square", "triangle", "rectangle", "star", "heart", "diamond", "oval")


def check_festive_shape_lights(p):
    """A shape on the festive garland lights up as itself, only brighter: the lit shape the quiz swaps in
    is as large as the shape the child tapped, and the glint drawn over it leaves most of it bare, so
    the blinking colour shows and the light does not look switched off (a pale veil over a small shape)."""
    for shape in FESTIVE_SHAPES:
        where = "ThemesInteractionQuiz " + shape
        tapped = _rgba(p, "common/shapes/shape_set8/%s.png" % shape)
        lit = _rgba(p, "common/chrome/festive/shape_%s_light_2.png" % shape)
        front = _rgba(p, "common/chrome/festive/shape_%s_light_1.png" % shape)
        if tapped is None or lit is None or front is None:
            p.fail(where, "a picture of the lit shape is missing")
            continue
        if lit.size[0] < 0.9 * tapped.size[0] or lit.size[1] < 0.9 * tapped.size[1]:
            p.fail(where, "the lit shape is %dx%d pixels, the shape it lights %dx%d" % (lit.size + tapped.size))
        if front.size != lit.size:
            p.fail(where, "the glint over the lit shape is %dx%d pixels, the shape %dx%d" % (front.size + lit.size))
            continue
        shape_alpha, front_alpha = lit.getchannel("A").load(), front.getchannel("A").load()
        w, h = lit.size
        body = [(x, y) for y in range(h) for x in range(w) if shape_alpha[x, y] >= 128]
        veiled = sum(1 for x, y in body if front_alpha[x, y] >= 100)
        if not body or veiled > 0.25 * len(body):
            p.fail(where, "the glint covers %d of the lit shape's %d pixels" % (veiled, len(body)))


# The Halloween table as the quiz lays it (design points, y up from the table's bottom edge): the
# carved pumpkin and the potions stand at a quarter of its height, the counting boxes at half of it;
# the boxes stand in a row over 0.8 of a 568-point quiz area, the table in its middle.
HALLOWEEN_TABLE = ("common/halloween/table.png", 360, 90)


def check_halloween_scroll(p):
    """The scroll the faces are picked from is plain parchment behind each of its three faces: no
    highlight behind one face that looks as if that face were already picked."""
    scroll = _rgba(p, "common/halloween/scroll.png")
    if scroll is None:
        p.fail("HalloweenQuiz", "no scroll picture")
        return
    w, h = (d / CLASSES["ipad"] for d in scroll.size)
    # the faces sit in three rows over 0.9 of the scroll's height, from its bottom
    for k in range(3):
        behind = [_at_points(scroll, 0.5 * w + dx, (0.9 * h) * (k + 0.5) / 3 + dy)
                  for dx in (-0.3 * w, 0, 0.3 * w) for dy in (-0.1 * h, 0, 0.1 * h)]
        if max(_distance(a, behind[0]) for a in behind) > 16:
            p.fail("HalloweenQuiz", "the scroll is not plain behind its face %d (from the bottom)" % (k + 1))


def check_halloween_table(p):
    """What the Halloween game puts on the table stands on its top: over each foot the table's top
    surface goes on (the same opaque wood a little further back), where the old table showed the gap
    between its legs, a leg, or its front edge."""
    rel, tw, th = HALLOWEEN_TABLE
    table = _rgba(p, rel)
    potions = _rgba(p, "common/halloween/potions.png")
    if table is None or potions is None:
        p.fail("HalloweenQuiz", "no table or potions picture")
        return
    pw = potions.size[0] / CLASSES["ipad"]
    area = 568
    feet = [("the pumpkin", tw / 2, 0.25 * th), ("the potions", 0.07 * tw + pw / 2, 0.25 * th)]
    for k in range(3):
        x = (area - 0.8 * area) / 2 + (k + 0.5) * 0.8 * area / 3 - (area - tw) / 2
        feet.append(("box %d" % (k + 1), min(tw - 8, max(8, x)), 0.5 * th))
    for what, x, foot in feet:
        on = _at_points(table, x, foot + 2)
        behind = _at_points(table, x, foot + 0.15 * th)
        if on[3] < 200 or behind[3] < 200 or _distance(on, behind) > 30:
            p.fail("HalloweenQuiz", "%s stands at (%.0f, %.0f) of %s, off the table's top" % (what, x, foot, rel))


def _ink(rel, root):
    """The picture's inked pixels (alpha above 40) as a list of rows of booleans, from the ipad class."""
    from PIL import Image
    with Image.open(os.path.join(root, "ipad", rel)) as im:
        alpha = im.convert("RGBA").getchannel("A")
    w, h = alpha.size
    data = list(alpha.getdata())
    return [[data[y * w + x] > 40 for x in range(w)] for y in range(h)]


def _column_heights(ink):
    w = len(ink[0]) if ink else 0
    return [sum(1 for row in ink if row[x]) for x in range(w)]


def _tadpole_problem(ink):
    """A tadpole: a round head and one long tail that only thins towards its tip (a tail that widens
    again at its end is a fish's tail fin), the tail at least as long as the head is wide."""
    heights = _column_heights(ink)
    cols = [x for x, v in enumerate(heights) if v]
    if not cols:
        return "draws nothing"
    heights = heights[cols[0]:cols[-1] + 1]
    head = max(range(len(heights)), key=lambda x: heights[x])
    tail = heights[:head][::-1] if head > len(heights) - 1 - head else heights[head + 1:]
    top = heights[head]
    low = top
    for v in tail:
        if v > low + 0.12 * top:
            return "its tail widens again towards its end (a fin)"
        low = min(low, v)
    thin = sum(1 for v in tail if v < 0.5 * top)
    if thin < 0.3 * len(heights):
        return "no long thin tail: %d of %d columns" % (thin, len(heights))
    return None


def _froglet_problem(ink):
    """A froglet: a frog sitting up (at least 0.6 as tall as it is wide) with a compact body that fills
    about half the box it spans (a lizard's splayed legs and long tail fill far less), and a short thin
    tail at one end (no more than a third of its width)."""
    heights = _column_heights(ink)
    cols = [x for x, v in enumerate(heights) if v]
    rows = [y for y, row in enumerate(ink) if any(row)]
    if not cols:
        return "draws nothing"
    width, height = cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1
    if height < 0.6 * width:
        return "lies long and flat (%d x %d)" % (width, height)
    filled = sum(sum(row) for row in ink) / float(width * height)
    if filled < 0.48:
        return "sprawls: it fills %.0f%% of the box it spans, not a frog's compact body" % (100 * filled)
    heights = heights[cols[0]:cols[-1] + 1]
    top = max(heights)
    for end in (heights, heights[::-1]):
        thin = 0
        for v in end:
            if v >= 0.3 * top:
                break
            thin += 1
        if 0.08 * width <= thin <= width / 3:
            return None
    return "no short thin tail at either end"


def _lower_l_problem(ink):
    """A lower-case l: its foot turns right into a tail, reaching at least 0.3 of a stem's width past
    the stem and twice as far as on its left (a bare bar, or a bar with feet on both sides, is read as
    a capital I)."""
    rows = [y for y, row in enumerate(ink) if any(row)]
    if not rows:
        return "draws nothing"
    top, bottom = rows[0], rows[-1]
    mid = ink[(top + bottom) // 2]
    stem = [x for x, v in enumerate(mid) if v]
    stem_width = stem[-1] - stem[0] + 1
    foot = [x for y in range(bottom - (bottom - top) // 8, bottom + 1) for x, v in enumerate(ink[y]) if v]
    right, left = max(foot) - stem[-1], stem[0] - min(foot)
    if right < 0.3 * stem_width or right < 2 * left:
        return "no tail: its foot reaches %d px right of the stem and %d px left (stem %d px)" % (right, left, stem_width)
    return None


def _bug_problem(ink):
    """A bug: a compact body that fills at least half the box it spans (a caterpillar's long bent body
    fills far less), about as wide as it is long."""
    cols = [x for x, v in enumerate(_column_heights(ink)) if v]
    rows = [y for y, row in enumerate(ink) if any(row)]
    if not cols:
        return "draws nothing"
    width, height = cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1
    filled = sum(sum(row) for row in ink) / float(width * height)
    if filled < 0.5:
        return "a long thin crawler: it fills %.0f%% of the box it spans, not a bug's compact body" % (100 * filled)
    if not 0.6 <= width / float(height) <= 1.6:
        return "stretched out (%d x %d)" % (width, height)
    return None


# Pictures a child must name as the game names them, each with the rule its shape must follow.
NAMED_SHAPES = (
    ("common/life_cycle/frog/tadpole.png", _tadpole_problem),
    ("common/scenes/scene190/rws190_tadpole_1.png", _tadpole_problem),
    ("common/scenes/scene190/rws190_tadpole_2.png", _tadpole_problem),
    ("common/scenes/scene190/rws190_tadpole_3.png", _tadpole_problem),
    ("common/scenes/scene190/rws190_tadpole_4.png", _tadpole_problem),
    ("common/life_cycle/frog/froglet.png", _froglet_problem),
    ("common/alphabets/alphabet_set19/l.png", _lower_l_problem),
    ("common/alphabets/alphabet_set1/alphabet_set1_l.png", _lower_l_problem),
    ("common/tracing/small_alphabets/l.png", _lower_l_problem),
    ("common/objects/english/bug.png", _bug_problem),
)


def check_named_shapes(p):
    """Each picture of NAMED_SHAPES has the shape of what it is named."""
    for rel, problem in NAMED_SHAPES:
        if not os.path.exists(os.path.join(p.root, "ipad", rel)):
            p.fail("picture " + rel, "missing")
            continue
        found = problem(_ink(rel, p.root))
        if found:
            p.fail("picture " + rel, found)


# Each cursive tracing set beside the print set of the same letters.
CURSIVE_BESIDE_PRINT = (("common/tracing/cursive_alphabets", "common/tracing/small_alphabets"),
                        ("common/tracing/cursive_alphabets_2", "common/tracing/capital_alphabets"))


def check_cursive_letters_as_large_as_print(p):
    """A cursive letter to trace is about as large as the print letter of its place (the larger of its
    ink's width and height at least 0.8 of the print letter's): a finger's crayon line is as wide on
    both, and on a small letter it covers the whole letter, its bowl and loops too."""
    for cursive, print_ in CURSIVE_BESIDE_PRINT:
        for letter in "abcdefghijklmnopqrstuvwxyz":
            a = _rgba_array(p, "%s/%s.png" % (cursive, letter))
            b = _rgba_array(p, "%s/%s.png" % (print_, letter))
            if a is None or b is None:
                p.fail("picture %s/%s.png" % (cursive, letter), "missing, or its print letter is")
                continue
            shown, beside = max(_ink_size(a)), max(_ink_size(b))
            if shown < 0.8 * beside:
                p.fail("picture %s/%s.png" % (cursive, letter),
                       "small beside its print letter: %d px across against %d" % (shown, beside))


# Strips of pictures laid edge to edge and scrolled (each strip's pictures in the order they are laid,
# the last joining the first again): each picture's right edge meets the next one's left edge.
TILING_STRIPS = [
    ["activities/dog_quiz/dog_quiz_grass_back_1.png", "activities/dog_quiz/dog_quiz_grass_back_2.png"],
    ["activities/dog_quiz/dog_quiz_road.png"],
    ["activities/nail_activity/conveyor_belt.png"],
]


def check_tiling_strips(p):
    """The pictures of a scrolling strip join without a seam: the column of pixels at each picture's
    right edge matches the one at the next picture's left edge (no change of colour, no rounded end)."""
    from PIL import Image

    def edge(rel, x_of):
        with Image.open(os.path.join(p.root, "ipad", rel)) as im:
            im = im.convert("RGBA")
            w, h = im.size
            x = x_of(w)
            return list(im.crop((x, 0, x + 1, h)).getdata())

    for strip in TILING_STRIPS:
        if not all(os.path.exists(os.path.join(p.root, "ipad", rel)) for rel in strip):
            p.fail("strip " + strip[0], "a picture of the strip is missing")
            continue
        for k, rel in enumerate(strip):
            nxt = strip[(k + 1) % len(strip)]
            right, left = edge(rel, lambda w: w - 1), edge(nxt, lambda w: 0)
            if len(right) != len(left):
                p.fail("strip " + rel, "%d pixels high where the next picture is %d" % (len(right), len(left)))
                continue
            worst = max(max(abs(a - b) for a, b in zip(r, l)) for r, l in zip(right, left))
            if worst > 8:
                p.fail("strip " + rel, "its right edge differs from the left edge of %s by up to %d: a seam shows"
                       % (nxt, worst))
            # A rounded, bordered or shaded end shows as a notch or a bar at every join even where the
            # edges match: the edge is as the picture a twentieth of its width in.
            inside = edge(rel, lambda w: w - 1 - w // 20)
            worst = max(max(abs(a - b) for a, b in zip(r, i)) for r, i in zip(right, inside))
            if worst > 8:
                p.fail("strip " + rel, "its right edge differs from the picture a twentieth of its width in by up "
                       "to %d: its end is rounded, bordered or shaded" % worst)


# The car race's scenery strips: the sky stands on the road, the trees and houses on the road's top
# edge. A picture of them holds only what shows: each is decoded and uploaded when the race opens.
CAR_RACE_SKY = CARS + "layer2/p1.png"
CAR_RACE_ROAD = CARS + "layer3/p1.png"
CAR_RACE_SCENERY = [CARS + "layer1/p%d.png" % i for i in range(1, 5)]


def check_car_race_strips(p):
    """The sky is opaque (nothing under it needs drawing), no taller than the window above the road and
    holds no sun (its tiles repeat it);
    the scenery pictures are their band of ink, not a window of clear pixels around it, with a verge
    along their bottom on which every tree or house in them stands (within half a point); the road
    runs edge to edge, its end columns as its middle one, so its tiles join without a seam."""
    from PIL import Image
    scale = CLASSES["ipad"]

    def rgba(rel):
        with Image.open(os.path.join(p.root, "ipad", rel)) as im:
            return im.convert("RGBA")

    def alpha(rel):
        return rgba(rel).getchannel("A")

    try:
        sky, road = alpha(CAR_RACE_SKY), alpha(CAR_RACE_ROAD)
    except OSError:
        p.fail("CarRacingActivityLayerV1", "no sky or road picture")
        return
    if sky.getextrema()[0] < 255:
        p.fail(CAR_RACE_SKY, "has see-through pixels: the layer beneath it is drawn in every frame")
    if sky.size[1] + road.size[1] > 768:
        p.fail(CAR_RACE_SKY, "is %d pixels high over a road of %d: the part under the road never shows"
               % (sky.size[1], road.size[1]))
    # The strip lays this one picture side by side, each one window wide: a sun in it would show
    # twice, or as two halves at the window's edges.
    sun = sum(1 for r, g, b, _ in rgba(CAR_RACE_SKY).getdata() if r > 240 and 190 < g < 230 and b < 110)
    if sun > 4 * scale * scale:
        p.fail(CAR_RACE_SKY, "holds a sun (%d pixels of it): every tile of the strip shows one" % sun)
    for rel in CAR_RACE_SCENERY:
        try:
            a = alpha(rel)
        except OSError:
            p.fail("CarRacingActivityLayerV1", "no scenery picture " + rel)
            continue
        w, h = a.size
        inked = [y for y in range(h) if a.crop((0, y, w, y + 1)).getextrema()[1] > 0]
        clear = h - (inked[-1] - inked[0] + 1) if inked else h
        if clear * 4 > h:
            p.fail(rel, "%d of its %d rows are clear: it is not cut to its band" % (clear, h))
        # The band scrolls slower than the road (it lies farther off): what stands in it stands on a
        # verge of its own, the rows at its bottom inked edge to edge, not on the road's kerb.
        solid = a.point(lambda v: 255 if v > 128 else 0)
        verge = h
        while verge > 0 and solid.crop((0, verge - 1, w, verge)).getextrema()[0] == 255:
            verge -= 1
        if h - verge < 4 * scale:
            p.fail(rel, "has no verge along its bottom (%d rows inked edge to edge): its trees and houses stand "
                   "on the road's kerb, which scrolls at another speed" % (h - verge))
            verge = h
        # Each thing is a run of columns with ink above the verge; its lowest ink is its foot.
        above = solid.crop((0, 0, w, verge))
        x = 0
        while x < w:
            if not above.crop((x, 0, x + 1, verge)).getbbox():
                x += 1
                continue
            start = x
            while x < w and above.crop((x, 0, x + 1, verge)).getbbox():
                x += 1
            foot = above.crop((start, 0, x, verge)).getbbox()[3]
            if verge - foot > 0.5 * scale:
                p.fail(rel, "the thing at x %d to %d floats %.1f points over its verge" % (start, x, (verge - foot) / scale))
    road = rgba(CAR_RACE_ROAD)
    w, h = road.size
    middle = road.crop((w // 2, 0, w // 2 + 1, h))
    for x in (0, w - 1):
        end = road.crop((x, 0, x + 1, h))
        if max(max(abs(c0 - c1) for c0, c1 in zip(q, r)) for q, r in zip(end.getdata(), middle.getdata())) > 2:
            p.fail(CAR_RACE_ROAD, "column %d differs from the road's middle: the tiles join with a seam" % x)


# The fox's grape vine flies with its grapes (300, 70 points from its picture's bottom left, a
# picture 346 points high) at the bonuses' flight height, about 120 points under the hearts' row.
GRAPE_VINE = "common/scenes/scene201/rws201_grape_vine_without_grapes.png"
VINE_GRAPES_Y, VINE_HEIGHT, VINE_REACH = 70, 346, 100


def check_grape_vine(p):
    """The fox's grape vine passes under the hearts: nothing of it is drawn more than VINE_REACH
    points above its grapes."""
    from PIL import Image
    full = os.path.join(p.root, "ipad", GRAPE_VINE)
    if not os.path.exists(full):
        p.fail("RunnerFoxActivityLayer", "no grape vine " + GRAPE_VINE)
        return
    with Image.open(full) as im:
        alpha = im.convert("RGBA").getchannel("A")
        w, h = alpha.size
        top = next((y for y in range(h) if max(alpha.crop((0, y, w, y + 1)).getdata()) > 32), h)
    reach = (h - top) * VINE_HEIGHT / h - VINE_GRAPES_Y
    if reach > VINE_REACH:
        p.fail("RunnerFoxActivityLayer", "the grape vine is drawn %.0f points above its grapes, into the hearts' row "
               "(at most %d)" % (reach, VINE_REACH))


# The runners whose world scrolls to the left, so that they run or fly to the right: each of their
# frames faces right, told by what marks its front. The grasshopper's front is its head, marked by
# its dark eye; the helicopter's is its cabin, the bulk of its ink, with the thin tail boom trailing
# behind. (Frames that spin, as the grasshopper's game-over head spin, face every way in turn.)
RUNNERS_GOING_RIGHT = (
    ("GrassHopperGameActivityLayer", "common/scenes/scene203/rws203_grasshopper_walk_{0}.png", 1, 5, "eye"),
    ("GrassHopperGameActivityLayer", "common/scenes/scene203/rws203_grasshopper_jump_{0}.png", 1, 6, "eye"),
    ("HelicopterGameActivityLayer", "activities/helicopter_activity/helicopter_frames/helicopter_frame_{0}.png", 1, 12, "bulk"),
    ("HelicopterGameActivityLayer", "activities/helicopter_activity/collision_frames/collision_frame_{0}.png", 1, 6, "bulk"),
)


def _rgba_array(p, rel):
    """The ipad picture as a height x width x 4 integer array, or None when it is missing."""
    import numpy as np
    from PIL import Image
    full = os.path.join(p.root, "ipad", rel)
    if not os.path.exists(full):
        return None
    with Image.open(full) as im:
        return np.asarray(im.convert("RGBA")).astype(int)


def _faces_right(rgba, mark):
    """True when a picture faces right, told by its mark: "eye", the near-black ink lies more in its
    right half than in its left; "bulk", its right half holds more ink than its left."""
    w = rgba.shape[1]
    ink = rgba[..., 3] > 40
    if mark == "eye":
        ink = ink & (rgba[..., :3].max(axis=2) < 60)
    return ink[:, w // 2:].sum() > ink[:, :w // 2].sum()


def check_runners_face_their_way(p):
    """Each frame of RUNNERS_GOING_RIGHT faces right: its eye (the near-black ink) lies right of the
    picture's middle, or its right half holds more ink than its left."""
    for layer, template, first, last, mark in RUNNERS_GOING_RIGHT:
        for rel in frames(template, first, last):
            rgba = _rgba_array(p, rel)
            if rgba is None:
                p.fail(layer, "no picture " + rel)
                continue
            if not _faces_right(rgba, mark):
                p.fail(layer, "%s faces left, against the way it goes: the world scrolls to the left" % rel)


# The hop quiz's bee hops from the left column of logs to the right one, never back (its path of at
# most five logs has no room to turn back), and flies on to its pot at the right edge: its flight
# frames face right, told by its dark eye.
HOPPERS_GOING_RIGHT = (
    ("HopQuiz", "common/scenes/scene131/bee_animation_frames/rws131_bee_frame_{0}.png", 0, 2, "eye"),
)


def check_hoppers_face_their_way(p):
    """Each frame of HOPPERS_GOING_RIGHT faces right, the way its hopper hops and flies."""
    for quiz, template, first, last, mark in HOPPERS_GOING_RIGHT:
        for rel in frames(template, first, last):
            rgba = _rgba_array(p, rel)
            if rgba is None:
                p.fail(quiz, "no picture " + rel)
            elif not _faces_right(rgba, mark):
                p.fail(quiz, "%s faces left: the hopper would hop and fly to its goal tail first" % rel)


# The grasshopper's meadow as its layer lays it out (points, y up from the window's bottom edge):
# the grasshopper stands at 0.05 of the 320-point height plus half its picture's height, and the
# pits roll along at 0.4 of that height; each pit is a hole (part 1, behind the grasshopper) and its
# near rim (part 2, in front of it).
GRASSHOPPER_WALK = "common/scenes/scene203/rws203_grasshopper_walk_{0}.png"
GRASSHOPPER_PITS = ("common/scenes/scene203/rws203_pothole_{0}_1.png", "common/scenes/scene203/rws203_pothole_{0}_2.png")


def _ink_rows(rgba, height_points):
    """The lowest and highest inked rows of a picture in points above its bottom edge (None: no ink)."""
    import numpy as np
    rows = np.nonzero((rgba[..., 3] > 40).any(axis=1))[0]
    if not len(rows):
        return None
    h = rgba.shape[0]
    return (h - 1 - rows.max()) * height_points / h, (h - rows.min()) * height_points / h


def check_grasshopper_pits(p):
    """The pits lie on the grass at the grasshopper's feet, whole in the window: the line its feet
    stand on crosses each hole, and nothing of a pit is drawn below the window's bottom edge."""
    walk = _rgba_array(p, GRASSHOPPER_WALK.replace("{0}", "1"))
    if walk is None:
        p.fail("GrassHopperGameActivityLayer", "no grasshopper picture")
        return
    walk_h = walk.shape[0] / CLASSES["ipad"]
    home = 0.05 * 320 + 0.5 * walk_h
    feet = home - 0.5 * walk_h + _ink_rows(walk, walk_h)[0]
    for pit in (1, 2):
        for part, template in enumerate(GRASSHOPPER_PITS, 1):
            rel = template.replace("{0}", str(pit))
            rgba = _rgba_array(p, rel)
            if rgba is None:
                p.fail("GrassHopperGameActivityLayer", "no pit picture " + rel)
                continue
            h = rgba.shape[0] / CLASSES["ipad"]
            rows = _ink_rows(rgba, h)
            if rows is None:
                p.fail("GrassHopperGameActivityLayer", "pit picture %s is empty" % rel)
                continue
            low, high = (0.4 * home - 0.5 * h + r for r in rows)
            if low < 0:
                p.fail("GrassHopperGameActivityLayer", "%s is drawn down to %.1f points, cut by the window's bottom edge" % (rel, low))
            if part == 1 and not low < feet < high:
                p.fail("GrassHopperGameActivityLayer", "the hole of %s spans %.1f to %.1f points, not the grasshopper's feet at %.1f"
                       % (rel, low, high, feet))


FOX_BEEHIVE = "common/scenes/scene201/rws201_beehive_{0}.png"


def check_fox_beehive(p):
    """The fox's beehive is a hive, not a bee: in each of its frames most of its ink is the hive's
    straw gold, its ink is widest in its lower half (a dome on its base) and a dark door opens in
    its lowest third."""
    import numpy as np
    for rel in frames(FOX_BEEHIVE, 1, 4):
        rgba = _rgba_array(p, rel)
        if rgba is None:
            p.fail("RunnerFoxActivityLayer", "no beehive picture " + rel)
            continue
        ink = rgba[..., 3] > 128
        r, g, b = rgba[..., 0], rgba[..., 1], rgba[..., 2]
        straw = ink & (r > 200) & (g > 130) & (g < 215) & (b < 120)
        rows = np.nonzero(ink.any(axis=1))[0]
        if not len(rows):
            p.fail("RunnerFoxActivityLayer", rel + " is empty")
            continue
        top, bottom = rows.min(), rows.max()
        widest = int(np.argmax(ink.sum(axis=1)))
        dark = ink & (rgba[..., :3].max(axis=2) < 110)
        door = dark[bottom - (bottom - top) // 3:bottom + 1].sum()
        if straw.sum() < 0.6 * ink.sum():
            p.fail("RunnerFoxActivityLayer", "%s is not a straw hive: %.0f%% of its ink is straw gold" % (rel, 100.0 * straw.sum() / ink.sum()))
        if widest < (top + bottom) / 2:
            p.fail("RunnerFoxActivityLayer", "%s is widest in its upper half, not a hive standing on its base" % rel)
        if door < 0.02 * ink.sum():
            p.fail("RunnerFoxActivityLayer", "%s has no dark door in its lowest third" % rel)


FOX_STONE = "common/scenes/scene201/rws201_mango_1.png"


def check_fox_stone(p):
    """What lies at the foot of the fox's second tree costs a heart, so it shows a thing a child
    jumps over, not a fruit to catch: a grey stone, most of its ink grey (no strong hue) and none of
    it a fruit's orange, red or yellow, lying on the picture's bottom edge."""
    import numpy as np
    rgba = _rgba_array(p, FOX_STONE)
    if rgba is None:
        p.fail("RunnerFoxActivityLayer", "no picture " + FOX_STONE)
        return
    ink = rgba[..., 3] > 128
    if not ink.any():
        p.fail("RunnerFoxActivityLayer", FOX_STONE + " is empty")
        return
    rgb = rgba[..., :3].astype(int)
    chroma = rgb.max(axis=2) - rgb.min(axis=2)
    grey = ink & (chroma < 40)
    ripe = ink & (chroma > 90) & (rgb[..., 0] > 150) & (rgb[..., 2] < 120)
    if grey.sum() < 0.6 * ink.sum():
        p.fail("RunnerFoxActivityLayer", "%s is not a grey stone: %.0f%% of its ink is grey" % (FOX_STONE, 100.0 * grey.sum() / ink.sum()))
    if ripe.sum() > 0.05 * ink.sum():
        p.fail("RunnerFoxActivityLayer", "%s looks like a fruit: %.0f%% of its ink is ripe orange, red or yellow"
               % (FOX_STONE, 100.0 * ripe.sum() / ink.sum()))
    rows = np.nonzero(ink.any(axis=1))[0]
    if rows.max() < 0.95 * (rgba.shape[0] - 1):
        p.fail("RunnerFoxActivityLayer", "%s floats above the ground: its ink ends %d pixels above its bottom edge"
               % (FOX_STONE, rgba.shape[0] - 1 - rows.max()))


# Backdrops a layer centres on the window, with only its own colour behind them: each covers a
# window WIDEST_VIEW points wide, edge to edge and from the window's bottom to its top.
CENTRED_BACKDROPS = (("HurdleJumpActivityLayer", "activities/dog_quiz/dog_quiz_sky.png"),)


def check_centred_backdrops(p):
    for layer, rel in CENTRED_BACKDROPS:
        rgba = _rgba_array(p, rel)
        if rgba is None:
            p.fail(layer, "no backdrop " + rel)
            continue
        h, w = rgba.shape[:2]
        width, height = w / CLASSES["ipad"], h / CLASSES["ipad"]
        if width < WIDEST_VIEW or height < 320:
            p.fail(layer, "%s is %.0f x %.0f points: a window %d points wide shows the layer's colour beside it"
                   % (rel, width, height, WIDEST_VIEW))
        if (rgba[:, [0, -1], 3] < 255).any():
            p.fail(layer, "%s is not opaque to its side edges" % rel)


# The quizzes that ask a child to count pictures: each picture they count must show one thing.
COUNTING_QUIZ_FILES = ("PuzzleManiaQuiz", "CountComparisonQuiz", "NumberFunQuiz", "AdditionSubtractionQuiz",
                       "AquariumNumberAddQuiz", "BalanceQuiz", "MathsAddSubtractQuiz", "MathsGreaterLessQuiz",
                       "MathsMatchCountQuiz", "NumberCountQuiz", "CountingItemsQuiz", "HangingFruitsQuiz", "DragToMatchQuiz")


def counted_sets(p):
    """Each set of the counting quizzes with the catalogue objects it deals: the objects of its
    catalogue set (less those it leaves out, or only those it names) and the objects it lists."""
    for name in COUNTING_QUIZ_FILES:
        data = p.json("json/quiz/%s.json" % name)
        for qs in data.get("sets", []):
            src = qs.get("objectSrc", "")
            ids = []
            if src.startswith("realworld_set_") and src[len("realworld_set_"):] in p.sets:
                ids = list(p.sets[src[len("realworld_set_"):]]["objects"])
                if qs.get("includeObjectIds"):
                    ids = [i for i in ids if i in qs["includeObjectIds"]]
                ids = [i for i in ids if i not in qs.get("excludeObjectIds", [])]
            ids += [o["objectId"] for o in qs.get("objects", []) if "objectId" in o]
            yield "%s set %s" % (name, qs.get("id", "?")), qs, [i for i in ids if i in p.objects]


def counted_pictures(p):
    """The pictures the counting quizzes count, each with the quiz and set that count it: the objects
    a set deals (counted_sets), a set's numbered frames, and the counted objects of a set's scene."""
    out = {}
    for where, qs, ids in counted_sets(p):
        src = qs.get("objectSrc", "")
        for oid in ids:
            out.setdefault(p.objects[oid]["imagePath"], where)
        if "{0}" in src and src.endswith(".png"):
            out.setdefault(src.replace("{0}", "1"), where)
        if src in p.scenes and qs.get("customKey1"):
            for o in p.scenes[src]["objects"]:
                if qs["customKey1"] in o["id"]:
                    out.setdefault(o["imagePath"], where)
    return out


# Things that are one although their names are plural.
ONE_THING_PLURAL_NAMES = {"glasses", "jeans", "scissors", "headphones", "trousers", "shorts", "pants"}
# Words that name a group of things, wherever they stand in a name ("a pair of socks", "bunch").
GROUP_WORDS = {"pair", "set", "bunch", "stack", "pile", "heap", "group", "bundle", "family", "herd", "flock", "row",
               "tower", "box", "bag", "basket", "bowl", "handful", "couple", "pack"}


def names_many(label):
    """True when a name says several things: its last word a plural (grapes, peas, blocks, socks) or
    a word of it names a group (a pair, a set, a bunch, a stack)."""
    words = [w for w in re.split(r"[^a-z]+", label.lower()) if w]
    last = words[-1] if words else ""
    if any(w in GROUP_WORDS for w in words):
        return True
    if last in ONE_THING_PLURAL_NAMES:
        return False
    return len(last) > 2 and last.endswith("s") and not last.endswith(("ss", "us", "is"))


def object_names(o):
    """The names a catalogue object goes by: its label and its word (its id is a stored key that
    may keep an older name)."""
    return [n for n in (o.get("label", ""), o.get("word", "")) if n]


def ink_parts_placed(mask):
    """The 8-connected parts of a boolean numpy mask: (size, middle row, middle column) of each."""
    import numpy as np
    seen = np.zeros(mask.shape, bool)
    h, w = mask.shape
    parts = []
    for y0, x0 in zip(*np.nonzero(mask)):
        if seen[y0, x0]:
            continue
        seen[y0, x0] = True
        stack, n, sy, sx = [(y0, x0)], 0, 0, 0
        while stack:
            y, x = stack.pop()
            n += 1
            sy += y
            sx += x
            for yy in (y - 1, y, y + 1):
                for xx in (x - 1, x, x + 1):
                    if 0 <= yy < h and 0 <= xx < w and mask[yy, xx] and not seen[yy, xx]:
                        seen[yy, xx] = True
                        stack.append((yy, xx))
        parts.append((n, sy / n, sx / n))
    return parts


def ink_parts(mask):
    """The sizes of the 8-connected parts of a boolean numpy mask, largest first."""
    return sorted((n for n, _, _ in ink_parts_placed(mask)), reverse=True)


# Units a picture of several things is built of (toy blocks stacked, books piled): at least this many
# solid patches of one colour each, each a fair share of the ink and about as large as the others.
UNITS_LEAST = 3
UNIT_SHARE = 0.08
UNIT_SIZES_APART = 1.8
UNIT_FILL = 0.45
UNIT_LOOK = 64  # the side the picture is looked at in, in pixels


def solid_units(rgba):
    """The solid patches of one colour a picture is built of, as (size, whether it reads as a unit)
    pairs: each patch a 4-connected run of pixels of one clear colour (outlines, white and soft
    shading aside) on the picture shrunk to UNIT_LOOK pixels, at least UNIT_SHARE of the ink. A unit
    is a block of its own: about as wide as high, its box wholly inked (a letter or a shine on it
    aside) and at least UNIT_FILL of its box its own colour (a toy block, a brick; not the slats
    of one crate, a stripe or a leaf)."""
    import numpy as np
    from PIL import Image
    img = Image.fromarray(rgba.astype("uint8"), "RGBA")
    img.thumbnail((UNIT_LOOK, UNIT_LOOK), Image.BILINEAR)
    a = np.asarray(img).astype(int)
    ink = a[..., 3] > 128
    total = int(ink.sum())
    if not total:
        return []
    rgb = a[..., :3]
    hi, lo = rgb.max(axis=2), rgb.min(axis=2)
    clear = ink & (hi > 90) & (hi - lo > 60)  # a clear colour: not dark ink, white or grey
    key = np.where(clear, (rgb[..., 0] // 64) * 16 + (rgb[..., 1] // 64) * 4 + rgb[..., 2] // 64, -1)
    units = []
    for k in np.unique(key[key >= 0]):
        for n, ys, xs in _runs_of(key == k):
            if n < UNIT_SHARE * total:
                continue
            y0, y1, x0, x1 = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
            box = (y1 - y0) * (x1 - x0)
            square = 0.6 <= (y1 - y0) / float(x1 - x0) <= 1.6
            units.append((n, square and ink[y0:y1, x0:x1].mean() >= 0.9 and n >= UNIT_FILL * box))
    return units


def _runs_of(mask):
    """The 4-connected parts of a small boolean mask: (size, rows, columns) of each."""
    import numpy as np
    seen = np.zeros(mask.shape, bool)
    h, w = mask.shape
    for y0, x0 in zip(*np.nonzero(mask)):
        if seen[y0, x0]:
            continue
        seen[y0, x0] = True
        stack, ys, xs = [(y0, x0)], [], []
        while stack:
            y, x = stack.pop()
            ys.append(y)
            xs.append(x)
            for yy, xx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                if 0 <= yy < h and 0 <= xx < w and mask[yy, xx] and not seen[yy, xx]:
                    seen[yy, xx] = True
                    stack.append((yy, xx))
        yield len(ys), np.array(ys), np.array(xs)


def stacked_units(rgba):
    """How many like units a picture is built of (0 when it is not built of UNITS_LEAST or more):
    solid patches (solid_units) that fill their boxes and are about as large as one another."""
    units = sorted(n for n, unit in solid_units(rgba) if unit)
    best = 0
    for i in range(len(units)):
        alike = [n for n in units[i:] if n <= UNIT_SIZES_APART * units[i]]
        best = max(best, len(alike))
    return best if best >= UNITS_LEAST else 0


def check_counted_pictures(p):
    """A picture a child counts as one shows one thing: its ink is one connected body (small bits such
    as a whale's spout aside), never several things standing apart nor several like units built into
    one (three toy blocks stacked); and the thing is named as one, by its label and its word (a
    bunch of grapes is drawn as one body, but a child counts the grapes)."""
    for where, _, ids in counted_sets(p):
        for oid in ids:
            for name in object_names(p.objects[oid]):
                if names_many(name):
                    p.fail("counted object " + oid, "(%s) is %r, several things, counted as one" % (where, name))
                    break
    for rel, where in sorted(counted_pictures(p).items()):
        rgba = _rgba_array(p, rel)
        if rgba is None:
            continue
        parts = ink_parts(rgba[..., 3] > 128)
        if not parts or parts[0] < 0.9 * sum(parts):
            p.fail("counted picture " + rel, "(%s) is not one body: its largest part is %d of %d inked pixels"
                   % (where, parts[0] if parts else 0, sum(parts)))
        units = stacked_units(rgba)
        if units:
            p.fail("counted picture " + rel, "(%s) is built of %d like units, several things a child counts" % (where, units))


# Letter pictures: what a child calls a picture where its game means another word. A letter game's
# picture has one name a child would say, beginning with its letter; a picture a child names by a
# word of another letter that shares its board ("b" over a bunny meant as "r for rabbit") takes the
# child's right answer and refuses it. Keyed by what the picture shows (its emoji, or the recipe
# that draws it), as the build records it in the facing file.
CHILD_CALLS = {"👸": "princess", "🐰": "bunny", "🐇": "bunny", "⚽": "football", "🐶": "puppy", "🐱": "kitty"}
# Object metadata files that pair each of their pictures with a letter (the letter shadows, the
# tracing board's pictures): "objectId" or "name" gives the letter, "name" the word.
LETTER_PICTURE_FILES = ("json/objectMeta/alphabet_object_set12.json", "json/objectMeta/tracing_interacting_objects_set1.json")


def _letter_of(o):
    """The letter a catalogue object stands for ("" when none): its "letter", or its "alphabet"."""
    letter = o.get("letter") or re.sub(r"^alphabet_", "", o.get("alphabet", ""))
    return letter.lower() if len(letter) == 1 and letter.isalpha() else ""


def letter_pictures(p):
    """Every picture paired with a letter and a word, as (where, picture, letter, word, board letters):
    the catalogue's letter objects with a word (not the letter's own glyph), and the pictures of the
    letter files. A letter game deals a picture on a board with other letters: the pictures of a
    letter-picture set ("alphabet_object") with every letter of their set, and the pictures of a set
    a quiz set deals beside a set of letters with every letter of those sets; elsewhere a picture
    shows with its own letter alone."""
    letters_of_set = {}
    for name, st in p.sets.items():
        letters_of_set[name] = {_letter_of(p.objects[i]) for i in st["objects"] if i in p.objects} - {""}
    boards = {name: set(letters) if p.sets[name].get("type") == "alphabet_object" else set()
              for name, letters in letters_of_set.items()}
    for quiz in QUIZ_NAMES:
        try:
            data = p.json("json/quiz/%s.json" % quiz)
        except (OSError, ValueError):
            continue
        for qs in data.get("sets", []) if isinstance(data, dict) else []:
            named = [re.sub(r"^realworld_set_", "", v) for k, v in sorted(qs.items())
                     if isinstance(v, str) and (k == "objectSrc" or k.startswith("customKey"))]
            named = [v for v in named if v in p.sets]
            if not any(p.sets[v].get("type") == "alphabet" for v in named):
                continue
            together = set().union(*[letters_of_set[v] for v in named])
            for v in named:
                boards[v] |= together
    for name, st in sorted(p.sets.items()):
        for oid in st["objects"]:
            o = p.objects.get(oid, {})
            letter, word = _letter_of(o), o.get("word") or o.get("label", "")
            if letter and len(word) > 1 and o.get("imagePath"):
                yield "set " + name, o["imagePath"], letter, word, boards[name] | {letter}
    for rel in LETTER_PICTURE_FILES:
        for o in p.json(rel).get("objectList", []):
            letter = re.sub(r"^alphabet_", "", o.get("objectId", ""))
            word = o.get("name", "")
            if len(letter) != 1:
                letter = word[:1]
            yield rel, o.get("imageUri", ""), letter.lower(), word, {letter.lower()}


def check_letter_pictures(p):
    """A picture a letter game pairs with a letter says one word a child knows, and the word begins
    with the letter; no picture is one a child calls by a word (CHILD_CALLS) beginning with another
    letter dealt on its board."""
    pictures = facing_file(p) or {}
    for where, rel, letter, word, board in letter_pictures(p):
        if not word.lower().startswith(letter):
            p.fail(where, "%s is %r for the letter %s" % (rel, word, letter))
        entry = pictures.get(rel, {})
        for said in [CHILD_CALLS.get(e) for e in entry.get("emoji", [])] + [CHILD_CALLS.get(entry.get("recipe"))]:
            if said and said[0] != letter and said[0] in board:
                p.fail(where, "%s, %r for %s, reads %r to a child, and %s is on its board" % (rel, word, letter, said, said[0]))


ARCHERY = "common/chrome/quiz/archery_"


def _mean_colour(path):
    """The mean colour of a picture's opaque pixels; None when it draws nothing."""
    from PIL import Image
    with Image.open(path) as im:
        rgba = im.convert("RGBA")
    total = [0, 0, 0]
    count = 0
    for r, g, b, a in rgba.getdata():
        if a > 128:
            total[0] += r
            total[1] += g
            total[2] += b
            count += 1
    return tuple(c / count for c in total) if count else None


def check_archery_halves(p):
    """A fruit split by a bull's-eye falls in two halves cut from the one picture of that fruit
    (whichever of its pictures hung on the tree), and a struck apple lies on the ground as the apple
    that hung: the halves have the colour of every picture of the fruit on the tree, the apple on the
    ground that of its own (no red halves of a green apple)."""
    folder = os.path.join(p.root, "ipad", os.path.dirname(ARCHERY))
    if not os.path.isdir(folder):
        return
    names = os.listdir(folder)
    for fruit in sorted({n[len("archery_"):].split("_on_tree_")[0] for n in names if "_on_tree_" in n}):
        hanging = sorted(n for n in names if n.startswith("archery_%s_on_tree_" % fruit))
        halves = sorted(n for n in names if n.startswith("archery_%s_split_" % fruit))
        for h in hanging:
            tree = _mean_colour(os.path.join(folder, h))
            ground = h.replace("_on_tree_", "_on_ground_")
            for n in halves + ([ground] if ground in names else []):
                fallen = _mean_colour(os.path.join(folder, n))
                if tree and fallen and max(abs(a - b) for a, b in zip(tree, fallen)) > 40:
                    p.fail(os.path.dirname(ARCHERY) + "/" + n, "not the colour of %s (%s against %s)" % (h, "%02x%02x%02x" % tuple(int(c) for c in fallen),
                                                                                "%02x%02x%02x" % tuple(int(c) for c in tree)))


PIANO_BODY = "common/scenes/scene188/piano_body.png"
PIANO_WHITE_KEY = "common/scenes/scene188/white_key_off.png"


def check_piano_body(p):
    """The keyboard quiz's piano body is drawn over its keys: the keys stand behind it, 0.85 of its
    width across its middle, from 25 points above its foot, as high as a white key. Whatever the body
    leaves clear within its outline must be keys, not the sky behind the piano, and its foot covers
    the white keys' rounded feet, so the keyboard ends in one solid edge."""
    from PIL import Image
    body_path = os.path.join(p.root, "ipad", PIANO_BODY)
    key_path = os.path.join(p.root, "ipad", PIANO_WHITE_KEY)
    if not (os.path.isfile(body_path) and os.path.isfile(key_path)):
        return
    scale = CLASSES["ipad"]
    with Image.open(body_path) as b, Image.open(key_path) as k:
        alpha = b.convert("RGBA").getchannel("A")
        key_alpha = k.convert("RGBA").getchannel("A")
        key_height = k.size[1]
    w, h = alpha.size
    left, right = 0.075 * w - 1, 0.925 * w + 1
    top, bottom = h - 25 * scale - key_height - 1, h - 25 * scale + 1
    # A white key's foot rounds off at its corners: from its lowest row solid from side to side down
    # to its foot, the body's foot must lie over the whole keyboard, or the sky shows between the keys.
    kw = key_alpha.size[0]
    solid = max((y for y in range(key_height) if all(key_alpha.getpixel((x, y)) >= 128 for x in range(kw))), default=key_height - 1)
    foot = h - 25 * scale
    for y in range(int(foot - (key_height - 1 - solid)), int(foot)):
        for x in range(int(0.075 * w), int(0.925 * w) + 1, 2):
            if alpha.getpixel((x, y)) < 128:
                p.fail(PIANO_BODY, "the white keys' round feet show at (%d, %d) points from its foot's left end: the body's foot "
                       "does not reach over them" % (x / scale, (h - y) / scale))
                return
    for y in range(0, h, 2):
        # Within the body: between its outline's left and right ends on the row (its corners are round).
        row = [x for x in range(w) if alpha.getpixel((x, y)) >= 128]
        for x in range(row[0], row[-1], 2) if row else ():
            if alpha.getpixel((x, y)) < 128 and not (left <= x <= right and top <= y <= bottom):
                p.fail(PIANO_BODY, "clear at (%d, %d) points from its foot's left end, where no key stands behind it"
                       % (x / scale, (h - y) / scale))
                return


NAIL = "activities/nail_activity/"
NAIL_BELT_ITEMS = ("nail", "nail_after", "needle", "needle_after", "net", "net_after", "no", "no_after", "nut_1", "nut_1_open",
                   "nut_2", "nut_2_open", "nut_3", "nut_3_open", "nut_4", "nut_4_open", "nut_gold", "nut_gold_open",
                   "spiders_box", "worms_box", "box_open")


def check_nail_belt(p):
    """The hammer game's items ride on the conveyor belt: each stands with its picture's foot on the
    belt's picture's top edge, so the belt's surface is that top edge and every item's picture (struck
    or not) draws down to its bottom edge (within half a point): nothing floats over the belt."""
    from PIL import Image
    scale = CLASSES["ipad"]
    margin = 0.5 * scale

    def ink_box(rel):
        path = os.path.join(p.root, "ipad", NAIL + rel + ".png")
        if not os.path.isfile(path):
            return None, None
        with Image.open(path) as im:
            rgba = im.convert("RGBA")
        return rgba.getchannel("A").point(lambda a: 255 if a > 128 else 0).getbbox(), rgba.size

    belt, _ = ink_box("conveyor_belt")
    if belt and belt[1] > margin:
        p.fail(NAIL + "conveyor_belt.png", "its surface lies %.1f points below its top edge" % (belt[1] / scale))
    for name in NAIL_BELT_ITEMS:
        box, size = ink_box(name)
        if box and size[1] - box[3] > margin:
            p.fail(NAIL + name + ".png", "floats %.1f points over its bottom edge" % ((size[1] - box[3]) / scale))


def check_nail_belt_signs(p):
    """What rides the nail belt tells a child what it is before the hammer comes down: a box that
    costs a life shows the creatures it holds, those that crawl out of it when it is struck (pixels
    near their colour cover at least a tenth of the box's picture: a parcel with a small sticker
    reads as one more thing to hammer), and the gold nut, which gives a life back, is drawn in gold
    (its colours' middle hue between orange and yellow, and strong; a pale lime one reads as one
    more nut). The things to strike read as things a child names: the net is a hand net, with its
    wooden handle (brown pixels cover at least a twentieth of its ink; a goal net has none), and the
    word "no" stands as letters on toy blocks of strong colours (at least three fifths of its ink;
    a word on a pale tile reads as a sign saying leave it), and the nail is bare steel (strong colours
    on at most a tenth of its ink; a ball of colour on a short pin reads as a pin). Every nut is a plain
    hex nut: lying on a flat side, at least as wide as it is tall, with a clear round hole in its middle
    ringed by its ink (a nut on a bolt reads as a bolt)."""
    import colorsys
    import numpy as np
    for box, kind, creatures in (("spiders_box", "bugs", "spiders"), ("worms_box", "worms", "worms")):
        creature = _picture_pixels(p, NAIL + "animation_frames/%s_frames/%s_0.png" % (kind, kind))
        px = _picture_pixels(p, NAIL + box + ".png")
        if creature is None or px is None:
            continue
        colour = creature[creature[..., 3] >= 128][:, :3].astype(float).mean(axis=0)
        near = (np.sqrt(((px[..., :3].astype(float) - colour) ** 2).sum(axis=2)) <= 60) & (px[..., 3] >= 128)
        if near.mean() < 0.1:
            p.fail(NAIL + box + ".png", "its %s cover %.0f%% of its picture: a child sees a box, not what is in it"
                   % (creatures, 100 * near.mean()))
    px = _picture_pixels(p, NAIL + "nut_gold.png")
    if px is not None:
        hsv = [colorsys.rgb_to_hsv(*(c / 255.0 for c in rgb)) for rgb in px[px[..., 3] >= 128][:, :3]]
        hue = 360 * float(np.median([h for h, _, _ in hsv])) if hsv else 0
        sat = float(np.median([sv for _, sv, _ in hsv])) if hsv else 0
        if not (35 <= hue <= 55 and sat >= 0.5):
            p.fail(NAIL + "nut_gold.png", "the gold nut is not gold: its middle hue %.0f degrees, saturation %.2f" % (hue, sat))
    for name in ("nut_1", "nut_2", "nut_3", "nut_4", "nut_gold"):
        px = _picture_pixels(p, NAIL + name + ".png")
        if px is None:
            continue
        ink = px[..., 3] >= 128
        ys, xs = np.nonzero(ink)
        if not len(xs):
            continue
        cy, cx = (ys.min() + ys.max()) // 2, (xs.min() + xs.max()) // 2
        ringed = ink[cy, :cx].any() and ink[cy, cx + 1:].any() and ink[:cy, cx].any() and ink[cy + 1:, cx].any()
        if px[cy, cx, 3] >= 64 or not ringed or xs.max() - xs.min() < ys.max() - ys.min():
            p.fail(NAIL + name + ".png", "not a nut lying on a flat side round a clear hole (its middle's alpha %d, ink %d x %d "
                   "pixels): a nut on a bolt reads as a bolt" % (px[cy, cx, 3], xs.max() - xs.min() + 1, ys.max() - ys.min() + 1))
    for name in ("net", "no", "nail"):
        px = _picture_pixels(p, NAIL + name + ".png")
        if px is None:
            continue
        ink = px[..., 3] >= 128
        rgb = px[..., :3].astype(float) / 255
        top, low = rgb.max(axis=2), rgb.min(axis=2)
        sat = np.where(top > 0, (top - low) / np.maximum(top, 1e-6), 0)
        if name == "net":
            hue = np.array([[360 * colorsys.rgb_to_hsv(*c)[0] for c in row] for row in rgb])
            wood = ink & (hue >= 15) & (hue <= 45) & (sat >= 0.4) & (top >= 0.3) & (top <= 0.9)
            if wood.sum() < 0.05 * ink.sum():
                p.fail(NAIL + "net.png", "no wooden handle (%.0f%% of its ink): a child does not see a net to hold"
                       % (100.0 * wood.sum() / max(1, ink.sum())))
        elif name == "nail":
            if ((sat >= 0.35) & ink).sum() > 0.1 * ink.sum():
                p.fail(NAIL + "nail.png", "strong colours cover %.0f%% of its ink: a coloured head reads as a pin, not a nail"
                       % (100.0 * ((sat >= 0.35) & ink).sum() / max(1, ink.sum())))
        elif ((sat >= 0.45) & ink).sum() < 0.6 * ink.sum():
            p.fail(NAIL + "no.png", "strong colours cover %.0f%% of its ink: it reads as a sign, not toy letter blocks"
                   % (100.0 * ((sat >= 0.45) & ink).sum() / max(1, ink.sum())))


ACTIVITY_BOARD = "common/scenes/scene200/rws200_scoreboard.png"
RING_TOSS = "activities/ring_toss_activity/"
ROAD_CROSSING_BOARD = "activities/road_crossing_activity/scoreboard.png"


def _alpha_points(p, rel):
    """The alpha channel of a picture (ipad class) and the pixels in a point; (None, None) when missing."""
    from PIL import Image
    path = os.path.join(p.root, "ipad", rel)
    if not os.path.isfile(path):
        return None, None
    with Image.open(path) as im:
        return im.convert("RGBA").getchannel("A"), CLASSES["ipad"]


def check_activity_board(p):
    """The activity score board of the ring toss and the runners stands flush with the window's top
    right, its top 5 % of its height above the window, and the chrome writes its "Hi-Score" text and
    then its six digits (each 0.15 of the board's width, as high as a digit picture of that width) on
    a row centred 0.23 of its height above its bottom: the board that shows (its rows opaque across
    most of its width) lies below the cut, and its middle column is opaque over the whole text row
    with a point to spare on each side."""
    alpha, scale = _alpha_points(p, ACTIVITY_BOARD)
    digit = p.objects.get("number_set29_large_0")
    if alpha is None or digit is None:
        return
    w, h = alpha.size
    panel_rows = [y for y in range(h) if sum(1 for a in alpha.crop((0, y, w, y + 1)).getdata() if a >= 128) >= 0.8 * w]
    if not panel_rows:
        p.fail(ACTIVITY_BOARD, "draws no board")
        return
    if panel_rows[0] < 0.05 * h:
        p.fail(ACTIVITY_BOARD, "its board reaches %.1f points into the 5 %% above the window" % ((0.05 * h - panel_rows[0]) / scale))
    digit_h = 0.15 * w * digit["height"] / digit["width"]
    row = 0.23 * h
    low, high = row - 0.5 * digit_h - scale, row + 0.5 * digit_h + scale  # pixels above the bottom
    column = [alpha.getpixel((w // 2, y)) for y in range(h)]
    for up in range(max(0, int(low)), min(h, int(high) + 1)):
        if column[h - 1 - up] < 128:
            p.fail(ACTIVITY_BOARD, "its text row (%.1f to %.1f points above its bottom) runs off the board at %.1f"
                   % (low / scale, high / scale, up / scale))
            return
    if low < 0:
        p.fail(ACTIVITY_BOARD, "its text row runs %.1f points below its bottom edge" % (-low / scale))


def check_ring_toss_screen(p):
    """The ring toss's dark screen fills the opening of its frame: the frame stands on the station
    (its foot on its picture's bottom edge) and the screen stands 0.02 of its width right of the
    frame picture's centre and 0.15 of its height below it; on each side the screen reaches under
    the frame by no more than 4 points, and no gap shows between them."""
    frame, scale = _alpha_points(p, RING_TOSS + "screen_frame.png")
    screen, _ = _alpha_points(p, RING_TOSS + "screen.png")
    if frame is None or screen is None:
        return
    fw, fh = frame.size
    sw, sh = screen.size
    box = frame.point(lambda a: 255 if a >= 128 else 0).getbbox()
    if box and fh - box[3] > 0.5 * scale:
        p.fail(RING_TOSS + "screen_frame.png", "its foot stands %.1f points over its bottom edge" % ((fh - box[3]) / scale))
    cx, cy = fw / 2 + 0.02 * sw, fh / 2 + 0.15 * sh  # the screen's centre in the frame picture (pixels from the top left)
    edges = {"left": cx - sw / 2, "right": cx + sw / 2, "top": cy - sh / 2, "bottom": cy + sh / 2}

    def opening(dx, dy):
        x, y = int(cx), int(cy)
        while 0 <= x < fw and 0 <= y < fh and frame.getpixel((x, y)) < 128:
            x, y = x + dx, y + dy
        return x if dx else y

    seen = {"left": opening(-1, 0) + 1, "right": opening(1, 0), "top": opening(0, -1) + 1, "bottom": opening(0, 1)}
    for side in ("left", "top"):
        under = seen[side] - edges[side]
        if under < -scale or under > 4 * scale:
            p.fail(RING_TOSS + "screen_frame.png", "the screen's %s edge stands %.1f points from the frame's opening" % (side, under / scale))
    for side in ("right", "bottom"):
        under = edges[side] - seen[side]
        if under < -scale or under > 4 * scale:
            p.fail(RING_TOSS + "screen_frame.png", "the screen's %s edge stands %.1f points from the frame's opening" % (side, under / scale))


# The ring toss slides its objects from left to right across the screen: an object with a front
# faces right, told by what marks its front. The car's front is its low bonnet (the top of its ink is
# lower at its front end than over its boot); the duck's is its yellow beak.
RING_TOSS_OBJECTS_WITH_A_FRONT = (("common/objects/ring_toss/car.png", "bonnet"),
                                  ("common/objects/ring_toss/duck.png", "beak"))


def check_ring_toss_objects_face_their_way(p):
    """Each picture of RING_TOSS_OBJECTS_WITH_A_FRONT faces right, the way it slides."""
    import numpy as np
    for rel, mark in RING_TOSS_OBJECTS_WITH_A_FRONT:
        rgba = _rgba_array(p, rel)
        if rgba is None:
            p.fail("RingTossActivityLayer", "no picture " + rel)
            continue
        ink = rgba[..., 3] > 128
        columns = np.nonzero(ink.any(axis=0))[0]
        if len(columns) < 8:
            p.fail("RingTossActivityLayer", "%s draws almost nothing" % rel)
            continue
        left, right = int(columns.min()), int(columns.max())
        if mark == "bonnet":
            quarter = max(1, (right - left) // 4)
            top = lambda xs: float(np.mean([np.argmax(ink[:, x]) for x in xs if ink[:, x].any()]))
            front = top(range(right - quarter + 1, right + 1)) > top(range(left, left + quarter))
        else:
            r, g, b = rgba[..., 0], rgba[..., 1], rgba[..., 2]
            beak = ink & (r > 200) & (g > 120) & (g < 215) & (b < 90)
            xs = np.nonzero(beak)[1]
            front = len(xs) > 0 and xs.mean() > 0.5 * (left + right)
        if not front:
            p.fail("RingTossActivityLayer", "%s faces left, against the way it slides: it would go backwards" % rel)


# Figures the game stands on something by their picture's bottom edge (the circus mouse, and the
# lion's first run frame, on the tightrope; the other run frames bob off it as the lion bounds):
# path (with {0} for a frame family), frames, and the least share of the figure's ink width its
# footing (the ink on its lowest row) must span.
STANDING_FIGURES = (
    ("activities/lion_activity/mouse.png", None, 0.25),
    ("activities/lion_activity/lion/lion_{0}.png", (0, 0), 0.15),
)


def check_standing_figures(p):
    """Each figure of STANDING_FIGURES stands on its picture's bottom edge: its lowest ink lies within
    half a point of the edge, and that lowest row is a footing (paws, feet) as wide as its row asks,
    not the tip of a tail hanging below the feet."""
    for rel, frames, least in STANDING_FIGURES:
        paths = [rel] if frames is None else [rel.replace("{0}", str(k)) for k in range(frames[0], frames[1] + 1)]
        for path in paths:
            alpha, scale = _alpha_points(p, path)
            if alpha is None:
                p.fail("figure " + path, "missing")
                continue
            w, h = alpha.size
            solid = alpha.point(lambda a: 255 if a >= 128 else 0)
            box = solid.getbbox()
            if box is None:
                p.fail("figure " + path, "draws nothing")
                continue
            if h - box[3] > 0.5 * scale:
                p.fail("figure " + path, "its lowest ink stands %.1f points over its picture's bottom: it floats over what it "
                       "stands on" % ((h - box[3]) / scale))
            row = [x for x in range(w) if solid.getpixel((x, box[3] - 1))]
            if row[-1] - row[0] + 1 < least * (box[2] - box[0]):
                p.fail("figure " + path, "its lowest ink is %.1f points wide, under %d%% of its width: it stands on a tip, "
                       "its feet above it" % ((row[-1] - row[0] + 1) / scale, round(100 * least)))


# The farm's tractor (match the shadow) turns its two wheel pictures at these points of its own
# picture (points from its lower left corner): the tractor's picture shows no wheel of its own
# there, or a second wheel would hang over each of its wheels.
FARM_TRACTOR = "common/scenes/scene191/rws191_tractor_{0}.png"
FARM_WHEELS = (("common/scenes/scene191/rws191_wheel_back.png", (25, 10)),
               ("common/scenes/scene191/rws191_wheel_front.png", (110, 10)))


def check_farm_tractor_wheels(p):
    """Under each wheel picture's place, the tractor's picture holds almost no dark tyre ink."""
    import numpy as np
    scale = CLASSES["ipad"]
    for rel in frames(FARM_TRACTOR, 1, 2):
        rgba = _rgba_array(p, rel)
        if rgba is None:
            p.fail("MatchTheShadow", "no picture " + rel)
            continue
        h, w = rgba.shape[:2]
        ys, xs = np.mgrid[0:h, 0:w]
        for wheel, (x, y) in FARM_WHEELS:
            size = png_size(os.path.join(p.root, "ipad", wheel))
            if size is None:
                p.fail("MatchTheShadow", "no picture " + wheel)
                continue
            r = 0.4 * size[0]
            disc = (xs - x * scale) ** 2 + (ys - (h - y * scale)) ** 2 <= r * r
            tyre = disc & (rgba[..., 3] > 128) & (rgba[..., :3].max(axis=2) < 90)
            if disc.sum() and tyre.sum() > 0.05 * disc.sum():
                p.fail("MatchTheShadow", "%s shows a wheel of its own where %s turns (%d%% of it dark tyre)"
                       % (rel, wheel, round(100.0 * tyre.sum() / disc.sum())))


# ---------------------------------------------------------------- which way a picture faces

# The generator records which way every picture it draws faces (work/facing.json beside the pack,
# read by the tests that watch what moves). Every picture of a thing with a front must have its
# facing recorded, or a picture moved tail first would pass unseen. A thing has a front when it
# shows an emoji of a creature, a vehicle or a person on the move, when the generator drew it as
# one of its creatures, when the catalogue lists it as an animal or a vehicle, or when its file is
# named for one.
FRONT_EMOJI_RANGES = ((0x1F400, 0x1F43F), (0x1F54A, 0x1F54A), (0x1F577, 0x1F577), (0x1F980, 0x1F9AF),
                      (0x1FAB0, 0x1FAB3), (0x1FABC, 0x1FABC), (0x1FABF, 0x1FABF), (0x1F680, 0x1F6A4),
                      (0x1F6E5, 0x1F6E5), (0x1F6E9, 0x1F6E9), (0x1F6F3, 0x1F6FA), (0x2708, 0x2708), (0x26F4, 0x26F5),
                      (0x1F3CD, 0x1F3CE), (0x1F6B2, 0x1F6B2), (0x1F6B6, 0x1F6B6), (0x1F3C3, 0x1F3C3), (0x1F3C7, 0x1F3C7),
                      (0x1F3A0, 0x1F3A0))
# Emoji in those ranges with no front: a shell, a pig's nose, paw prints, a microbe, an oyster, a
# station and a bus stop.
FRONTLESS_EMOJI = {0x1F41A, 0x1F43D, 0x1F43E, 0x1F9A0, 0x1F9AA, 0x1F689, 0x1F68F}
FRONT_RECIPES = {"lion", "fox", "tadpole", "froglet", "hen", "rat", "car_top", "elephant_top", "caterpillar_head",
                 "mouse", "monster", "octopus_body"}
FRONT_KINDS = {"animal", "bird", "insect", "vehicle", "sea_animal", "sea_creature", "fish", "animal_baby",
               "animal_mother", "cat", "dog", "duck"}
FRONT_WORDS = set("""tractor car cars truck lorry bus van taxi train locomotive plane airplane aeroplane jet rocket
helicopter ship boat submarine spaceship ufo scooter bicycle bike motorbike ambulance firetruck tram fish bird birds
bee duck duckling horse pony dog puppy cat kitten cow calf pig piglet sheep lamb goat hen chicken chick rooster snail
turtle tortoise whale dolphin shark ant caterpillar fox lion tiger elephant giraffe zebra monkey mouse rat rabbit bunny
squirrel deer owl penguin parrot eagle swan grasshopper hopper frog tadpole froglet crocodile octopus seal
otter mustang""".split())
# A file named for a part of a thing, or for something else beside it (the bush of the dog's game,
# a rocket's nose, the waggons of a train), names no thing with a front.
PART_WORDS = set("""wheel wheels part parts door window roof seat tyre tyer tire shadow silhouette outline hole track
road lane strip trail smoke dust flame fire bubble bubbles tail ear ears eye eyes body head wing wings leg legs beak
fin nose tongue top bottom back front half mark marks frame icon tile button badge sticker card sign stand pit base
panel board handle beam light box waggon wagon bone cup quiz bush grass hill log sky sun tree donut background
explosion""".split())


def _has_front_emoji(text):
    cps = [ord(c) for c in text if ord(c) not in (0xFE0F, 0x200D)]
    return bool(cps) and cps[0] not in FRONTLESS_EMOJI and any(a <= cps[0] <= b for a, b in FRONT_EMOJI_RANGES)


def facing_file(p):
    """The facing file the build wrote beside the pack, or None."""
    path = os.environ.get("CURIOLA_FACING_FILE") or os.path.join(os.path.dirname(os.path.abspath(p.root)),
                                                                   "content-work", "facing.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)["pictures"]
    except (OSError, ValueError, KeyError):
        return None


def scene_things_with_a_front(p):
    """The pictures a scene places as a whole thing with a front: the object's kind and its own id
    both name the thing, and the id names no part of it but its body (a truck's body with its cab is
    the truck; its containers and tyres are parts)."""
    things = {}
    for scene in p.scenes.values():
        for o in scene.get("objects", []):
            kind = set(re.split(r"[^a-z]+", o.get("kindName", "").lower()))
            own = set(re.split(r"[^a-z]+", o.get("id", "").lower()))
            named = sorted(kind & own & FRONT_WORDS)
            if named and not (own & PART_WORDS) - {"body"} and o.get("imagePath"):
                things.setdefault(o["imagePath"], named[0])
    return things


def why_it_has_a_front(rel, entry, kinds, things=None):
    """Why the picture shows a thing with a front ("" when it does not)."""
    front = [e for e in entry.get("emoji", []) if _has_front_emoji(e)]
    if front:
        return "it shows " + " ".join(front)
    if entry.get("recipe") in FRONT_RECIPES:
        return "the generator draws it as a %s" % entry["recipe"]
    if rel in kinds:
        return "the catalogue lists it as a %s" % kinds[rel]
    if things and rel in things:
        return "a scene places it as a whole %s" % things[rel]
    words = re.split(r"[^a-z]+", os.path.splitext(os.path.basename(rel))[0].lower())
    named = [w for w in words if w in FRONT_WORDS]
    if named and not any(w in PART_WORDS for w in words):
        return "its file is named for a %s" % named[0]
    return ""


def check_every_front_has_its_facing(p):
    """Every picture of a thing with a front has its facing recorded in the facing file."""
    pictures = facing_file(p)
    if pictures is None:
        p.fail("facing", "no facing file beside the pack (content-work/facing.json): the pictures' facings are not recorded")
        return
    kinds = {o["imagePath"]: o["kind"] for o in p.objects.values() if o.get("kind") in FRONT_KINDS}
    things = scene_things_with_a_front(p)
    made = {rel[len("ipad/"):] for rel in p.json("json/content_index.json")["files"]
            if rel.startswith("ipad/") and rel.endswith(".png")}
    for rel in sorted(made):
        entry = pictures.get(rel)
        if entry is None:
            p.fail("facing", "%s is not in the facing file" % rel)
            continue
        why = why_it_has_a_front(rel, entry, kinds, things)
        if why and not entry.get("facing"):
            p.fail("facing", "%s has a front (%s) but no facing recorded" % (rel, why))


# Word pictures a quiz carries off to the right: the words quiz glides a word's picture into its box
# at the top right, and the word truck drives off to the right with the words it was loaded with.
WORDS_CARRIED_RIGHT = (("LearnToWriteWords", "customKey2", "glides right into its box"),
                       ("WordRecognitionQuiz", "customKey1", "rides right on the truck"))


def check_word_pictures_go_head_first(p):
    """Every picture of a word set a quiz carries off to the right that has a side faces right."""
    pictures = facing_file(p)
    if pictures is None:
        return  # check_every_front_has_its_facing names the missing file
    for quiz, key, move in WORDS_CARRIED_RIGHT:
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            words = p.sets.get(qs.get(key, ""))
            if words is None:
                p.fail(quiz, "set %s: no word set %r" % (qs.get("id"), qs.get(key)))
                continue
            for oid in words["objects"]:
                rel = p.objects[oid]["imagePath"]
                facing = pictures.get(rel, {}).get("facing", "")
                if facing in ("left", "up-left"):
                    p.fail(quiz, "%s faces %s but %s, backwards" % (rel, facing, move))


# Finished pictures that leave: how each game sends its picture away. The colouring pages: the
# crayon page shrinks its picture and flies it off to the right; the endings of the other two move
# it as its "animationType" says. The dot pictures: a "moveAnimation" set sends the picture off to
# the left (or to the right when its catalogue object says "moveRight", in the second dots quiz);
# the dots-and-colour quiz lifts every picture up out of the window.
COLOUR_ENDING_WAYS = {"moveRight": "right", "moveLeft": "left", "bounce": "right"}
BACKWARDS = {"right": ("left", "up-left"), "left": ("right", "up-right"), "up": ("down",),
             "down": ("up", "up-left", "up-right")}


def leaving_pictures(p):
    """(quiz, set or object, picture, the way it leaves) for every finished picture that leaves."""
    for quiz in ("ColorTheObjectsQuiz", "ColorTheObjectsQuizV2", "ColorTheObjectsQuizV3"):
        data = p.json("json/quiz/%s.json" % quiz)
        for i, obj in enumerate(data.get("objectsList", [])):
            for image in obj.get("imgSet", []):
                if image.get("type") == "number":
                    continue
                way = "right" if quiz == "ColorTheObjectsQuizV2" else COLOUR_ENDING_WAYS.get(image.get("animationType"))
                if way:
                    yield quiz, "object %d" % i, data["directory"].replace("{0}", image.get("img", "")), way
    for quiz in ("ConnectTheDots", "ConnectTheDotsV2", "ConnectTheDotsAndFillColorQuiz"):
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            if quiz != "ConnectTheDotsAndFillColorQuiz" and qs.get("customKey2") != "moveAnimation":
                continue
            for oid in p.sets.get(qs.get("objectSrc", "").replace("realworld_set_", "", 1), {}).get("objects", []):
                obj = p.objects.get(oid, {})
                if quiz == "ConnectTheDotsAndFillColorQuiz":
                    way = "up"
                elif quiz == "ConnectTheDotsV2" and obj.get("properties", {}).get("animationType") == "moveRight":
                    way = "right"
                else:
                    way = "left"
                if obj.get("imagePath"):
                    yield quiz, "set %s" % qs.get("id"), obj["imagePath"], way


def check_leaving_pictures_go_head_first(p):
    """Every finished picture a game sends off the screen goes front first: none faces away from
    the way it leaves."""
    pictures = facing_file(p)
    if pictures is None:
        return  # check_every_front_has_its_facing names the missing file
    for quiz, where, rel, way in leaving_pictures(p):
        facing = pictures.get(rel, {}).get("facing", "")
        if facing in BACKWARDS[way]:
            p.fail(quiz, "%s: %s faces %s but leaves %s, backwards" % (where, rel, facing, way))


def check_road_crossing_board(p):
    """The road crossing's points board stands over the strips (40 points high, from the window's
    bottom up), its centre 1.8 of its height below the top of the 320-point window: it stands within
    one strip, and the road and the vehicles show through it (nowhere more than 70 % opaque)."""
    alpha, scale = _alpha_points(p, ROAD_CROSSING_BOARD)
    if alpha is None:
        return
    h = alpha.size[1] / scale
    centre = 320 - 1.8 * h
    strip = int(centre // 40)
    if centre - h / 2 < strip * 40 - 0.5 or centre + h / 2 > (strip + 1) * 40 + 0.5:
        p.fail(ROAD_CROSSING_BOARD, "it stands over two strips (%.1f to %.1f points)" % (centre - h / 2, centre + h / 2))
    if alpha.getextrema()[1] > 0.7 * 255:
        p.fail(ROAD_CROSSING_BOARD, "it hides the road under it (alpha %d)" % alpha.getextrema()[1])


def _opaque_rgb(rgba):
    """The r, g and b columns of a picture's pixels with alpha at least 128 (a numpy RGBA array)."""
    m = rgba[..., 3] >= 128
    return rgba[..., 0][m].astype(int), rgba[..., 1][m].astype(int), rgba[..., 2][m].astype(int)


def _jam_problem(rgba):
    """Jam is fruit red: red outweighs a honey pot's amber and is a good part of the jar."""
    r, g, b = _opaque_rgb(rgba)
    n = max(1, len(r))
    red = ((r >= 110) & (g <= 0.45 * r) & (b <= 0.5 * r)).sum() / n
    amber = ((r >= 150) & (g > 0.45 * r) & (g < 0.9 * r) & (b < 0.45 * r)).sum() / n
    if red < 0.3 or amber >= red:
        return "is not a jar of red fruit jam: %.0f%% jam red, %.0f%% honey amber" % (100 * red, 100 * amber)
    return None


def _hen_problem(rgba):
    """A hen is a whole bird standing on two thin legs, with a small comb: little red, and the
    lowest tenth of the ink is legs, much narrower than the body (a head alone ends in its neck)."""
    import numpy as np
    r, g, b = _opaque_rgb(rgba)
    red = ((r > 180) & (g < 0.45 * r) & (b < 0.45 * r)).sum() / max(1, len(r))
    if red > 0.06:
        return "shows a big red comb and wattles (%.0f%% red): a rooster, not a hen" % (100 * red)
    widths = (rgba[..., 3] >= 128).sum(axis=1)
    rows = np.nonzero(widths)[0]
    if len(rows) == 0:
        return "draws nothing"
    low = widths[rows[-1] - max(1, (rows[-1] - rows[0]) // 10):rows[-1] + 1].max()
    if low > 0.35 * widths.max():
        return "is not a whole bird on its legs: its lowest tenth is %d pixels wide, its widest row %d" % (low, widths.max())
    return None


def _one_berry_problem(rgba):
    """One blueberry, and a fruit, not a blue ball: the berry (its blue ink) is one round that fills
    the round its outline spans (a cluster of berries leaves gaps between them and bulges past it),
    a green leaf grows from it, and the pale crown of its blossom end shows on its top half."""
    import numpy as np
    from PIL import Image, ImageDraw
    a = rgba.astype(int)
    ink = a[..., 3] >= 128
    r, g, b = a[..., 0], a[..., 1], a[..., 2]
    berry = ink & (b > r + 10) & (b > g + 10)
    ys, xs = np.nonzero(berry)
    if len(xs) == 0:
        return "draws no blue berry"
    im = Image.new("L", (ink.shape[1], ink.shape[0]), 0)
    ImageDraw.Draw(im).ellipse([xs.min(), ys.min(), xs.max(), ys.max()], fill=255)
    round_ = np.array(im) > 0
    filled = (berry & round_).sum() / max(1, round_.sum())
    if filled < 0.95:
        return "is not one round berry: its blue ink fills %.0f%% of the round its outline spans" % (100 * filled)
    leaf = (ink & (g > r + 20) & (g > b + 20)).sum() / max(1, ink.sum())
    if leaf < 0.04:
        return "shows no leaf (%.1f%% green): a plain blue round reads as a ball" % (100 * leaf)
    top = np.zeros_like(berry)
    top[: (ys.min() + ys.max()) // 2] = True
    crown = (berry & top & (np.minimum(r, g) > 120)).sum() / max(1, berry.sum())
    if crown < 0.01:
        return "shows no pale crown on the berry's top (%.1f%% of it): a plain blue round reads as a ball" % (100 * crown)
    return None


def _face_cuts(rgba):
    """The dark cut parts of a pumpkin's face (not the green stalk), each at least 0.2% of the ink, as
    (size, bounding box) pairs, and the mask of light yellow pixels."""
    import numpy as np
    a = rgba.astype(int)
    opaque = a[..., 3] >= 128
    r, g, b = a[..., 0], a[..., 1], a[..., 2]
    dark = opaque & (np.maximum(np.maximum(r, g), b) < 120) & (g <= r)
    yellow = opaque & (r > 230) & (g > 170) & (b < 130)
    seen = np.zeros(dark.shape, bool)
    h, w = dark.shape
    least = 0.002 * opaque.sum()
    cuts = []
    for y0, x0 in zip(*np.nonzero(dark)):
        if seen[y0, x0]:
            continue
        seen[y0, x0] = True
        stack, pts = [(y0, x0)], []
        while stack:
            y, x = stack.pop()
            pts.append((y, x))
            for yy in (y - 1, y, y + 1):
                for xx in (x - 1, x, x + 1):
                    if 0 <= yy < h and 0 <= xx < w and dark[yy, xx] and not seen[yy, xx]:
                        seen[yy, xx] = True
                        stack.append((yy, xx))
        if len(pts) >= least:
            ys, xs = [q[0] for q in pts], [q[1] for q in pts]
            cuts.append((len(pts), (min(xs), min(ys), max(xs) + 1, max(ys) + 1)))
    return cuts, yellow


def _bare_pumpkin_problem(rgba):
    """The pumpkin the child carves has no face yet."""
    cuts, _ = _face_cuts(rgba)
    if cuts:
        return "already carries a face (%d dark cuts) before the child carves one" % len(cuts)
    return None


def _carved_pumpkin_problem(rgba):
    """A carved pumpkin shows one face: two to five dark cuts (eyes, nose, mouth), the candle's yellow
    only inside them, no second face laid over it."""
    import numpy as np
    cuts, yellow = _face_cuts(rgba)
    if not 2 <= len(cuts) <= 5:
        return "shows %d dark cuts, not the eyes and mouth of one face" % len(cuts)
    inside = np.zeros(yellow.shape, bool)
    for _, (x0, y0, x1, y1) in cuts:
        inside[y0:y1, x0:x1] = True
    stray = (yellow & ~inside).sum()
    if stray > 0.01 * (rgba[..., 3] >= 128).sum():
        return "shows %d yellow pixels outside its carved face: a second face laid over it" % stray
    return None


def _dark_spots(rgba, least):
    """The separate dark spots of a picture (opaque pixels whose brightest channel is under 80), each
    of at least `least` pixels, as their pixel counts."""
    import numpy as np
    a = rgba.astype(int)
    dark = (a[..., 3] >= 128) & (np.maximum(np.maximum(a[..., 0], a[..., 1]), a[..., 2]) < 80)
    seen = np.zeros(dark.shape, bool)
    h, w = dark.shape
    spots = []
    for y0, x0 in zip(*np.nonzero(dark)):
        if seen[y0, x0]:
            continue
        seen[y0, x0] = True
        stack, n = [(y0, x0)], 0
        while stack:
            y, x = stack.pop()
            n += 1
            for yy, xx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                if 0 <= yy < h and 0 <= xx < w and dark[yy, xx] and not seen[yy, xx]:
                    seen[yy, xx] = True
                    stack.append((yy, xx))
        if n >= least:
            spots.append(n)
    return spots


def _frogspawn_problem(rgba):
    """Frogspawn is a clump of eggs: many small black eggs, each in its own ball of pale clear jelly
    (bubbles alone have no eggs in them)."""
    import numpy as np
    a = rgba.astype(int)
    opaque = a[..., 3] >= 128
    ink = max(1, opaque.sum())
    spots = _dark_spots(rgba, 0.002 * ink)
    if len(spots) < 6:
        return "shows %d dark eggs, not a clump of frogspawn" % len(spots)
    if max(spots) > 0.05 * ink:
        return "its biggest dark spot is %.0f%% of the picture, not a small egg" % (100 * max(spots) / ink)
    pale = (opaque & (np.minimum(np.minimum(a[..., 0], a[..., 1]), a[..., 2]) > 170)).sum()
    if pale < 0.4 * ink:
        return "only %.0f%% of it is pale jelly around the eggs" % (100 * pale / ink)
    return None


def _toadstool_problem(rgba):
    """A mushroom to eat is a brown or white cap on a pale stalk: no red toadstool cap."""
    r, g, b = _opaque_rgb(rgba)
    red = ((r >= 150) & (g <= 0.45 * r) & (b <= 0.45 * r)).sum() / max(1, len(r))
    if red > 0.1:
        return "is a red toadstool (%.0f%% red), not a mushroom to eat" % (100 * red)
    return None


def _garden_gnome_problem(rgba):
    """A garden gnome wears a tall pointed red hat and a white beard: the top fifth of its ink is
    mostly red and narrows to a point, and white makes a good part of it (a wizard's hat is blue)."""
    import numpy as np
    ink = rgba[..., 3] >= 128
    rows = np.nonzero(ink.any(axis=1))[0]
    if len(rows) == 0:
        return "draws nothing"
    top = rgba[rows[0]:rows[0] + max(1, (rows[-1] - rows[0]) // 5)]
    r, g, b = _opaque_rgb(top)
    red = ((r >= 150) & (g <= 0.45 * r) & (b <= 0.45 * r)).sum() / max(1, len(r))
    if red < 0.5:
        return "wears no red gnome's hat: its top fifth is %.0f%% red" % (100 * red)
    widths = ink.sum(axis=1)
    tip = widths[rows[0]:rows[0] + max(1, (rows[-1] - rows[0]) // 12)].max()
    if tip > 0.3 * widths.max():
        return "has no pointed hat: its top is %d pixels wide, its widest row %d" % (tip, widths.max())
    r, g, b = _opaque_rgb(rgba)
    white = ((r >= 225) & (g >= 225) & (b >= 225)).sum() / max(1, len(r))
    if white < 0.06:
        return "has no white beard (%.0f%% white)" % (100 * white)
    return None


def _toy_blocks_problem(rgba):
    """Toy blocks are blocks of several bright colours: at least three hues, each a good part of the
    ink (a brick wall is one brick red with grey mortar)."""
    import colorsys
    import numpy as np
    a = rgba.astype(float) / 255
    opaque = rgba[..., 3] >= 128
    r, g, b = a[..., 0][opaque], a[..., 1][opaque], a[..., 2][opaque]
    top, low = np.maximum(np.maximum(r, g), b), np.minimum(np.minimum(r, g), b)
    bright = ((top - low) / np.maximum(top, 1e-6) > 0.35) & (top > 0.25)
    hues = [colorsys.rgb_to_hsv(x, y, z)[0] for x, y, z in zip(r[bright], g[bright], b[bright])]
    shares = np.histogram(hues, bins=12, range=(0, 1))[0] / max(1, opaque.sum())
    if (shares >= 0.08).sum() < 3:
        return "shows %d bright colours, not blocks of several colours (a brick wall?)" % (shares >= 0.08).sum()
    return None


# The word quizzes and the set key of their quiz files that names the catalogue set they deal from:
# every picture of such a set is shown to a child as the word it stands for.
WORD_QUIZ_SETS = (("JigsawWordQuiz", "objectSrc"), ("RhymingObjectsQuiz", "objectSrc"),
                  ("HelloPhoneticsQuiz", "objectSrc"), ("MonkeyQuiz", "objectSrc"),
                  ("BasicCrossWordQuiz", "objectSrc"), ("WordRecognitionQuiz", "customKey1"),
                  ("ScratchFunQuiz", "objectSrc"))


def word_quiz_sets(p):
    """(quiz, quiz set, catalogue set name) for every set of the word quizzes' files."""
    out = []
    for quiz, key in WORD_QUIZ_SETS:
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            name = qs.get(key, "")
            name = name[len("realworld_set_"):] if name.startswith("realworld_set_") else name
            if name in p.sets:
                out.append((quiz, qs, name))
    return out


def dark_rim_share(rgba):
    """The share of a picture's soft edge pixels (alpha 24 to 200, beside light opaque ink) whose
    colour is the ink beside them multiplied by their own alpha: a picture whose colours were stored
    so draws a grey rim round everything, plain to see once it is shown larger than it is. (A dark
    outline drawn on purpose keeps its colour as it fades, so it does not count.)"""
    import numpy as np
    px = rgba.astype(float)
    a = px[..., 3]
    h, w = a.shape
    lum = 0.299 * px[..., 0] + 0.587 * px[..., 1] + 0.114 * px[..., 2]
    light = np.pad((a >= 250) & (lum > 60), 2)
    padded = np.pad(px, ((2, 2), (2, 2), (0, 0)))
    beside, faded = np.zeros((h, w), bool), np.zeros((h, w), bool)
    for dy in range(5):
        for dx in range(5):
            ink = padded[dy:dy + h, dx:dx + w, :3]
            near = light[dy:dy + h, dx:dx + w]
            beside |= near
            faded |= near & (np.abs(px[..., :3] - ink * (a / 255.0)[..., None]).max(axis=2) <= 10)
    rim = (a >= 24) & (a <= 200) & beside
    if not rim.any():
        return 0.0
    return float((rim & faded).sum()) / float(rim.sum())


def check_word_pictures(p):
    """The word quizzes' pictures keep their own colours to their soft edges: no grey rim round them
    (the word jigsaw shows its picture at full size, where a rim reads as a dotted dark halo)."""
    from PIL import Image
    import numpy as np
    seen = set()
    for quiz, qs, name in word_quiz_sets(p):
        for oid in p.sets[name]["objects"]:
            rel = p.objects.get(oid, {}).get("imagePath", "")
            if not rel or rel in seen:
                continue
            seen.add(rel)
            full = os.path.join(p.root, "ipad", rel)
            if not os.path.exists(full):
                continue  # the reference check names it
            with Image.open(full) as im:
                share = dark_rim_share(np.array(im.convert("RGBA")))
            if share > 0.15:
                p.fail("picture " + rel, "(%s, set %s) %.0f%% of its soft edge is darkened into a grey rim"
                       % (quiz, name, 100 * share))


def check_word_questions(p):
    """A word quiz's question that names a kind of the objects its set deals names every kind the
    set holds: "tap every star" over a row of stars, hearts and circles asks for what is not there."""
    import re
    quizzes = WORD_QUIZ_SETS + (("StarPaintQuiz", "objectSrc"), ("AlienColorMatchQuiz", "objectSrc"))
    for quiz, key in quizzes:
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            name = qs.get(key, "")
            name = name[len("realworld_set_"):] if name.startswith("realworld_set_") else name
            if name not in p.sets:
                continue
            text = p.texts.get(qs.get("question", ""), qs.get("question", ""))
            words = set(re.findall(r"[a-z]+", text.lower()))
            kinds = {p.objects[oid]["label"].lower() for oid in p.sets[name]["objects"] if oid in p.objects}
            named = kinds & words
            if named and kinds - words:
                p.fail("quiz %s set %s" % (quiz, qs.get("id", "?")),
                       "the question %r names %s, but the set also deals %s"
                       % (text, ", ".join(sorted(named)), ", ".join(sorted(kinds - words))))


def check_burst_all_shows_balloons(p):
    """The balloon quizzes' burst-all question asks the child to burst all the balloons: what the
    set deals are balloons that burst as balloons, not bubbles or saucers under a balloon question."""
    for quiz in ("BalloonPopQuiz", "BalloonPopUnlimitedQuiz"):
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            if qs.get("customKey4") != "burst_all":
                continue
            where = "quiz %s set %s" % (quiz, qs.get("id", "?"))
            name = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
            kinds = {p.objects[oid]["imagePath"].split("//", 1)[-1].split("/", 1)[0]
                     for oid in p.sets.get(name, {}).get("objects", []) if oid in p.objects}
            if qs.get("customKey3") != "balloon" or not kinds or any(not k.startswith("balloon") for k in kinds):
                p.fail(where, "the question %r is over %s that burst as %r"
                       % (p.texts.get("caption_burst_all_balloons", ""), ", ".join(sorted(kinds)) or "nothing",
                          qs.get("customKey3", "")))


def check_phonics_letters(p):
    """The phonics quiz asks which word starts with the pictured object's letter: the words of its
    set start with letters all different, or a second word on the buttons would answer the question
    as truly and still be counted wrong; each letter's spoken question is there."""
    for qs in p.json("json/quiz/HelloPhoneticsQuiz.json").get("sets", []):
        where = "quiz HelloPhoneticsQuiz set %s" % qs.get("id", "?")
        name = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        by_letter = {}
        for oid in p.sets.get(name, {}).get("objects", []):
            o = p.objects.get(oid)
            if o:
                by_letter.setdefault(o["alphabet"], []).append(o["label"])
                p.audio_id(where, qs.get("bgMusic", "").replace("{0}", o["alphabet"].replace("alphabet", "letter", 1)))
        for letter, words in sorted(by_letter.items()):
            if len(words) > 1:
                p.fail(where, "%s start with the same letter, %s: a question for that letter has two right words"
                       % (" and ".join(sorted(words)), letter.replace("alphabet_", "")))


# Letters with a hole in them: tinted one colour, each must keep its hole open to be read.
LETTERS_WITH_HOLES = "abdegopq"
HOLE_SHARE = 0.08


def _has_hole(rgba, share=HOLE_SHARE):
    """Whether the see-through part of a picture has a piece the outside does not reach (a counter) of
    at least `share` of the letter's own ink: a slit under a thick outline is no readable hole."""
    from PIL import Image, ImageDraw
    import numpy as np
    clear = (rgba[..., 3] < 128).astype("uint8") * 255
    h, w = clear.shape
    pad = np.full((h + 2, w + 2), 255, "uint8")
    pad[1:-1, 1:-1] = clear
    img = Image.fromarray(pad, "L").copy()
    ImageDraw.floodfill(img, (0, 0), 0)
    hole = int((np.asarray(img) == 255).sum())
    return hole >= share * int((rgba[..., 3] >= 128).sum())


def check_crossword_letters(p):
    """The crossword tints its letter tiles' letters black: a letter drawn with a dark outline closes
    its hole under the tint (an e turns into a blob), so its letters keep their holes as one colour."""
    for qs in p.json("json/quiz/BasicCrossWordQuiz.json").get("sets", []):
        prefix = qs.get("customKey1", "")
        for letter in LETTERS_WITH_HOLES:
            o = p.objects.get("%s_%s" % (prefix, letter))
            if not o:
                p.fail("quiz BasicCrossWordQuiz set %s" % qs.get("id"), "no letter %r in %s" % (letter, prefix))
                continue
            rgba = _rgba_array(p, o["imagePath"])
            if rgba is not None and not _has_hole(rgba):
                p.fail("object %s_%s" % (prefix, letter), "the letter's hole is closed: tinted one colour it reads as a blob")


# Holes in each digit, and the numbers the strike-out quiz writes in its equation: black, at half
# their picture's size.
DIGIT_HOLES = {"0": 1, "4": 1, "6": 1, "8": 2, "9": 1}
EQUATION_NUMBERS = ("number_set20_medium_%d", range(1, 21), 0.5)
# The least a hole may take of the picture drawn, for the eye to see it open.
LEAST_HOLE_SHARE = 0.005


def _holes(clear):
    """The sizes of the pieces of `clear` (a boolean array) that do not reach its edge."""
    import numpy as np
    h, w = clear.shape
    seen = np.zeros_like(clear)
    sizes = []
    for y0, x0 in zip(*np.nonzero(clear)):
        if seen[y0, x0]:
            continue
        seen[y0, x0] = True
        stack, n, edge = [(y0, x0)], 0, False
        while stack:
            y, x = stack.pop()
            n += 1
            edge = edge or y in (0, h - 1) or x in (0, w - 1)
            for yy, xx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                if 0 <= yy < h and 0 <= xx < w and clear[yy, xx] and not seen[yy, xx]:
                    seen[yy, xx] = True
                    stack.append((yy, xx))
        if not edge:
            sizes.append(n)
    return sizes


def check_equation_numbers_keep_their_holes(p):
    """The strike-out quiz writes its numbers black at half size, outline and fill one colour: at the
    size drawn in each screen class every digit keeps its own holes open (an 8 two, a 0 one) and no
    other digit gains one (a 3 whose outline closes its gaps reads as an 8)."""
    from PIL import Image
    import numpy as np
    template, numbers, scale = EQUATION_NUMBERS
    for n in numbers:
        o = p.objects.get(template % n)
        if o is None:
            p.fail("quiz CutItOffQuiz", "no picture for the number %d" % n)
            continue
        want = sum(DIGIT_HOLES.get(d, 0) for d in str(n))
        for cls in CLASSES:
            path = os.path.join(p.root, cls, o["imagePath"])
            if not os.path.exists(path):
                continue  # the reference check names it
            with Image.open(path) as im:
                im = im.convert("RGBA")
                drawn = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.BILINEAR)
            clear = np.pad(np.asarray(drawn)[..., 3] < 128, 1, constant_values=True)
            holes = _holes(clear)
            least = LEAST_HOLE_SHARE * drawn.width * drawn.height
            if len(holes) != want or any(size < least for size in holes):
                p.fail("object %s in %s" % (template % n, cls),
                       "drawn black at %dx%d it shows holes of %s pixels; its digits have %d, each at least %.0f"
                       % (drawn.width, drawn.height, sorted(holes) or "no", want, least))


# The scratch card draws its hidden object at this share of the object's picture size.
SCRATCH_OBJECT_SCALE = 0.8


def check_scratch_cards(p):
    """The scratch card of a random object: its picture is the quiz area's card and runs solid to
    every edge (a clear line across it shows as a black gap once the cover is gone), and every
    object it may hide stands at least a third as tall as the card, so what comes out from under the
    cover is plain to see."""
    from PIL import Image
    for qs in p.json("json/quiz/ScratchFunQuiz.json").get("sets", []):
        where = "ScratchFunQuiz set " + qs.get("id", "?")
        card = qs.get("bgImg", "")
        full = os.path.join(p.root, "ipad", card)
        if not os.path.exists(full):
            continue  # the reference check names it
        with Image.open(full) as im:
            alpha = im.convert("RGBA").getchannel("A")
            card_h = im.size[1] / CLASSES["ipad"]
            clear = sum(1 for y in range(alpha.size[1]) if min(alpha.crop((0, y, alpha.size[0], y + 1)).getdata()) < 255)
        if clear:
            p.fail(where, "the card %s is not solid edge to edge: %d of its rows let the ground show through" % (card, clear))
        for oid in p.sets.get(qs.get("objectSrc", ""), {}).get("objects", []):
            o = p.objects.get(oid)
            if o and SCRATCH_OBJECT_SCALE * o["height"] < card_h / 3:
                p.fail(where, "%s shows %.0f points tall on a card %.0f points tall: too small to find"
                       % (oid, SCRATCH_OBJECT_SCALE * o["height"], card_h))


# The scratch-to-reveal quiz's covers: the number cards' screen coat, the named scenes' dirt, and the
# plain coat of every other picture.
REVEAL_NUMBER_SET = ("number_name_scratch_2", "common/chrome/quiz/scratch_layer.png")
REVEAL_NAMED_COVERS = {"window_background_2": "playground/scratch_to_reveal/window_dust.png",
                       "snow_background": "playground/scratch_to_reveal/snow.png",
                       "computer_background": "playground/scratch_to_reveal/screen_dust.png"}
REVEAL_PLAIN_COVER = "common/scratch_cards/cover.png"


def check_scratch_reveal_covers(p):
    """Whatever the scratch-to-reveal quiz hides lies under a cover of its own, never a copy of the
    picture (a grey cat tells the answer before a stroke); a cover over a thing to find is solid over
    the whole of the picture, laid centred on it (the named scenes' dirt lies on their glass only)."""
    from PIL import Image
    import numpy as np
    for qs in p.json("json/quiz/ScratchToRevealQuiz.json").get("sets", []):
        for obj in qs.get("objects", []):
            where = "quiz ScratchToRevealQuiz set %s object %s" % (qs.get("id", "?"), obj.get("objectId", "?"))
            o = p.objects.get(obj.get("objectId", ""), {})
            if qs.get("id") == REVEAL_NUMBER_SET[0]:
                cover = REVEAL_NUMBER_SET[1]
            elif qs.get("customKey4") == "hasScratchLayerFileUri" and o.get("name") in REVEAL_NAMED_COVERS:
                cover = REVEAL_NAMED_COVERS[o["name"]]
            else:
                cover = REVEAL_PLAIN_COVER
            picture = obj.get("imgSrc", "")
            if cover == picture:
                p.fail(where, "the cover is the picture itself")
                continue
            cover_path, picture_path = (os.path.join(p.root, "ipad", rel) for rel in (cover, picture))
            if not os.path.exists(cover_path):
                p.fail(where, "no cover %s" % cover)
                continue
            if not os.path.exists(picture_path) or cover in REVEAL_NAMED_COVERS.values():
                continue  # the reference check names a missing picture
            with Image.open(cover_path) as c, Image.open(picture_path) as pic:
                alpha = np.asarray(c.convert("RGBA"))[..., 3]
                pw, ph = pic.size
            ch, cw = alpha.shape
            x0, y0 = (cw - pw) // 2, (ch - ph) // 2
            under = alpha[max(0, y0):y0 + ph, max(0, x0):x0 + pw]
            solid = float((under == 255).sum()) / (pw * ph)
            if solid < 0.98:
                p.fail(where, "the cover %s (%dx%d) is solid over %.0f%% of the picture %s (%dx%d)"
                       % (cover, cw, ch, 100 * solid, picture, pw, ph))


def likeness_pictures(p):
    """The pictures LIKENESSES checks: (picture, what it must show, problem finder)."""
    out = [("common/objects/english/jam.png", "jam", _jam_problem),
           ("common/life_cycle/frog/frogspawn.png", "frogspawn", _frogspawn_problem),
           ("common/objects/vegetables/mushroom.png", "a mushroom to eat", _toadstool_problem),
           ("common/objects/dots/mushroom.png", "a mushroom to eat", _toadstool_problem),
           ("common/objects/toys/blocks.png", "toy blocks", _toy_blocks_problem),
           ("common/objects/fruits/blueberries.png", "blueberry", _one_berry_problem),
           ("common/halloween/orange_pumpkin.png", "the pumpkin to carve", _bare_pumpkin_problem)]
    out += [("common/halloween/pumpkin_face_%d.png" % k, "a carved pumpkin", _carved_pumpkin_problem) for k in (1, 2, 3)]
    out += [(rel, "a garden gnome", _garden_gnome_problem) for rel in hiding_gnome_pictures(p)]
    hens = sorted({o["imagePath"] for o in p.objects.values() if o.get("label") == "hen"})
    out += [(rel, "hen", _hen_problem) for rel in hens]
    return out


def check_likenesses(p):
    """Pictures a child names by one word show that thing and nothing else: the jam a red jam jar (no
    honey pot), frogspawn black eggs in jelly (no empty bubbles), the blueberry one berry with its leaf
    and crown (no blue ball), every hen a whole hen (no rooster's head), the pumpkin to carve bare and each carved
    pumpkin with one face, the mushrooms to eat (vegetables, food dots) no toadstool, the toy blocks no brick wall,
    the hiding gnomes garden gnomes (no wizard)."""
    from PIL import Image
    import numpy as np
    for rel, what, problem in likeness_pictures(p):
        full = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(full):
            p.fail("picture " + rel, "missing")
            continue
        with Image.open(full) as im:
            found = problem(np.array(im.convert("RGBA")))
        if found:
            p.fail("picture " + rel, "(%s) %s" % (what, found))


HIDING_GNOMES_SCENE = "RealWorldScene_206"
GNOME_FOUND_FRAMES = frames("common/scenes/scene206/gnome_animation/hide_and_seek_gnome_correct{0}.png", 0, 19)
GNOME_MISS_FRAMES = frames("common/scenes/scene206/gnome_wrong_animation/hide_and_seek_gnome_wrong_{0}.png", 1, 3)


def hiding_gnome_pictures(p):
    """The gnomes of hide and seek: the scene's seekers and the frames a found one dances."""
    scene = p.scenes.get(HIDING_GNOMES_SCENE, {})
    return sorted({o["imagePath"] for o in scene.get("objects", []) if o.get("kindName") == "gnome"}) + GNOME_FOUND_FRAMES


def _colour_share(rgba):
    """The share of a picture's opaque pixels in each of 64 coarse colours."""
    import numpy as np
    r, g, b = _opaque_rgb(rgba)
    counts = np.bincount((r // 64) * 16 + (g // 64) * 4 + b // 64, minlength=64).astype(float)
    return counts / max(1.0, counts.sum())


def check_hide_and_seek_misses(p):
    """A tree nobody hides behind shows no gnome when it is tapped: the child is told "not here", not
    shown the very gnome it looks for and then told that is wrong. The miss frames show no face and
    share few colours with a gnome."""
    import numpy as np
    gnomes = [_colour_share(rgba) for rgba in map(lambda rel: _rgba_array(p, rel), hiding_gnome_pictures(p)[:1])
              if rgba is not None]
    for rel in GNOME_MISS_FRAMES:
        rgba = _rgba_array(p, rel)
        if rgba is None:
            p.fail("picture " + rel, "missing")
            continue
        r, g, b = _opaque_rgb(rgba)
        face = ((r > 200) & (g > 140) & (g < 0.95 * r) & (b < 0.85 * g)).sum() / max(1, len(r))
        if face > 0.02:
            p.fail("picture " + rel, "a miss shows a figure behind the empty tree: %.0f%% of it is skin" % (100 * face))
        for gnome in gnomes:
            alike = np.minimum(gnome, _colour_share(rgba)).sum()
            if alike > 0.5:
                p.fail("picture " + rel, "a miss shows the gnome looked for: %.0f%% of its colours are the gnome's" % (100 * alike))


# The sprite kit lays a log's picture on it at 0.7 of the picture's own size, and the log keeps its
# proportions whatever box it is fitted to: the picture fits on the log only when 0.7 of it does.
WOODEN_LOG = "common/chrome/quiz/wood_log.png"
WOODEN_LOG_PICTURE_SCALE = 0.7


def check_wooden_logs(p):
    """Every picture a wooden log carries (a hop quiz's stones) lies on its log, inside it."""
    size = png_size(os.path.join(p.root, "ipad", WOODEN_LOG))
    if size is None:
        p.fail("picture " + WOODEN_LOG, "missing")
        return
    log_w, log_h = size[0] / CLASSES["ipad"], size[1] / CLASSES["ipad"]
    prefix = "potsprite://woodenlogsprite/?"
    for oid, o in sorted(p.objects.items()):
        path = o.get("imagePath", "")
        if not path.startswith(prefix):
            continue
        query = dict(kv.split("=", 1) for kv in path[len(prefix):].split("&") if "=" in kv)
        carried = p.objects.get(query.get("id", ""))
        if carried is None:
            continue
        w, h = carried["width"] * WOODEN_LOG_PICTURE_SCALE, carried["height"] * WOODEN_LOG_PICTURE_SCALE
        if w > log_w or h > log_h:
            p.fail("object " + oid, "its picture %s (%.0f x %.0f on the log) is larger than the log (%.0f x %.0f)"
                   % (carried["id"], w, h, log_w, log_h))


# What each balloon-pop theme flies, as its question must name it.
BALLOON_POP_THEMES = {"balloon": "balloon", "ufo": "flying saucer", "spaceship": "spaceship", "bubble": "bubble"}
# The pictures a craft theme's body is made of (laid from the craft's bottom-left corner, as the craft
# sprite lays them) and how that body stands: a spaceship is a rocket standing upright, a flying
# saucer a disc lying flat (its light beam, below it, is no part of it).
BALLOON_POP_CRAFTS = {
    "spaceship": (("common/scenes/scene205/spaceship_top.png", "common/scenes/scene205/spaceship_bottom.png"), "upright"),
    "ufo": (("common/scenes/scene162/rws162_ufo_top.png",), "flat"),
}


def _craft_ink_size(p, pictures):
    """Width and height in pixels of the opaque ink of pictures laid from one bottom-left corner."""
    from PIL import Image
    imgs = [_rgba(p, rel) for rel in pictures]
    if any(im is None for im in imgs):
        return None
    w, h = max(im.size[0] for im in imgs), max(im.size[1] for im in imgs)
    ink = Image.new("L", (w, h), 0)
    for im in imgs:
        opaque = im.getchannel("A").point(lambda a: 255 if a > 128 else 0)
        ink.paste(opaque, (0, h - im.size[1]), opaque)
    box = ink.getbbox()
    return (box[2] - box[0], box[3] - box[1]) if box else None


def check_balloon_pop_words(p):
    """The balloon-pop quiz flies balloons, bubbles, flying saucers or spaceships by its set's theme;
    its written question names what flies ("Pop the bubble with G!"), never a balloon over bubbles,
    and what flies is what the question names: the spaceship's craft stands upright, half as tall
    again as it is wide (a rocket), the flying saucer lies wider than tall, so "the spaceship" and
    "the flying saucer" never name one kind of picture two ways."""
    quiz = p.json("json/quiz/BalloonPopQuiz.json")
    for qs in quiz.get("sets", []):
        if qs.get("customKey4") == "burst_all":
            continue
        thing = BALLOON_POP_THEMES.get(qs.get("customKey3", ""))
        text = p.texts.get(qs.get("question", quiz.get("question", "")), "")
        if thing and thing not in text.lower():
            p.fail("quiz BalloonPopQuiz set %s" % qs.get("id", "?"),
                   "the question %r does not name the %ss that fly" % (text, thing))
        craft = BALLOON_POP_CRAFTS.get(qs.get("customKey3", ""))
        size = _craft_ink_size(p, craft[0]) if craft else None
        if size is None:
            continue
        w, h = size
        if craft[1] == "upright" and h < 1.5 * w:
            p.fail("quiz BalloonPopQuiz set %s" % qs.get("id", "?"), "its %s (%s) is %d x %d pixels: not an upright "
                   "rocket" % (thing, " over ".join(craft[0]), w, h))
        elif craft[1] == "flat" and w <= h:
            p.fail("quiz BalloonPopQuiz set %s" % qs.get("id", "?"), "its %s (%s) is %d x %d pixels: not a flat saucer"
                   % (thing, craft[0][0], w, h))


# What each hop goal's picture shows, as its question must name it.
HOP_GOALS = {"rws131_hive": "honey pot", "rws220_lily_pad": "lily pad"}


def check_hop_colour_words(p):
    """The hop quiz's logs are all one brown wood: the colour its question asks for is that of the
    pictures the logs carry, so the word after the colour names those pictures ("red fruit"), never
    the logs or stones under them. The goal the question names is the one in the picture."""
    import re
    prefix = "potsprite://woodenlogsprite/?id="
    for qs in p.json("json/quiz/HopQuiz.json").get("sets", []):
        goal = HOP_GOALS.get(qs.get("customKey3", ""))
        if goal and goal not in p.texts.get(qs.get("question", ""), "").lower():
            p.fail("quiz HopQuiz set %s" % qs.get("id", "?"),
                   "the question %r does not name the goal shown, a %s" % (p.texts.get(qs.get("question", ""), ""), goal))
        if qs.get("type") != "color":
            continue
        where = "quiz HopQuiz set %s" % qs.get("id", "?")
        kinds = set()
        for oid in p.sets.get(qs.get("objectSrc", "").replace("realworld_set_", "", 1), {}).get("objects", []):
            path = p.objects.get(oid, {}).get("imagePath", "")
            carried = p.objects.get(path[len(prefix):]) if path.startswith(prefix) else None
            if carried is None:
                continue
            group = carried["imagePath"].split("/")[-2]
            kinds |= {w for w in group.split("_") if w != "hop" and not re.fullmatch(r"set\d*", w)}
        text = p.texts.get(qs.get("question", ""), "")
        said = re.search(r"\{0\}\s+(\w+)", text)
        if not kinds or not said or said.group(1).lower() not in kinds:
            p.fail(where, "the question %r asks for a colour of %s, but the logs carry %s"
                   % (text, said.group(1) if said else "nothing", ", ".join(sorted(kinds)) or "nothing"))


# Round pieces a game shows several times their picture's size (the caterpillar's segments): a
# circle that runs into the picture's edge is cut flat there once it is enlarged.
PIECES_SHOWN_LARGE = ("common/chrome/quizchrome_set1/caterpillar_body.png",)


def check_pieces_shown_large(p):
    for rel in PIECES_SHOWN_LARGE:
        path = os.path.join(p.root, "ipad", rel)
        if not os.path.exists(path):
            p.fail("picture " + rel, "missing")
        elif not clear_edges(path):
            p.fail("picture " + rel, "runs into the picture's edge, so it shows cut flat when enlarged")


def _card_ink(path, ground_at=(0.2, 0.6), box=(0.15, 0.15, 0.7, 0.7)):
    """What a card shows in its middle, apart from its ground (the colour at `ground_at`): the ink's
    shape and colours on a 32 x 32 grid over the ink's own bounds; None when nothing shows."""
    import numpy as np
    from PIL import Image
    with Image.open(path) as im:
        im = im.convert("RGBA")
    w, h = im.size
    ground = np.array(im.getpixel((int(ground_at[0] * w), int(ground_at[1] * h)))[:3])
    im = im.crop((round(box[0] * w), round(box[1] * h), round((box[0] + box[2]) * w), round((box[1] + box[3]) * h)))
    a = np.asarray(im).astype(int)
    mask = (a[:, :, 3] > 128) & (np.abs(a[:, :, :3] - ground).sum(axis=2) > 150)
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return None
    a, mask = a[ys.min():ys.max() + 1, xs.min():xs.max() + 1], mask[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    rgb = np.asarray(Image.fromarray(a[:, :, :3].astype("uint8")).resize((32, 32), Image.BOX)).astype(int)
    shape = np.asarray(Image.fromarray((mask * 255).astype("uint8")).resize((32, 32), Image.BOX)) > 127
    return rgb, shape


def cards_look_alike(a, b):
    """Two cards show the same thing when their ink has nearly the same shape and, over much of it,
    the same colours."""
    import numpy as np
    if a is None or b is None:
        return False
    both, either = a[1] & b[1], a[1] | b[1]
    same_colour = both & (np.abs(a[0] - b[0]).sum(axis=2) < 90)
    return both.sum() >= 0.6 * either.sum() and same_colour.sum() >= 0.3 * either.sum()


def check_memory_cards(p):
    """A card's back shows none of the pictures its faces show: a face turned up must never look like
    a card still face down."""
    for qs in p.json("json/quiz/MemoryGameQuiz.json").get("sets", []):
        back = qs.get("customKey1", "")
        where = "MemoryGame set " + qs.get("id", "?")
        back_path = os.path.join(p.root, "ipad", back)
        if not os.path.exists(back_path):
            p.fail(where, "no card back " + back)
            continue
        back_ink = _card_ink(back_path)
        set_id = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        for oid in p.sets.get(set_id, {}).get("objects", []):
            face = os.path.join(p.root, "ipad", p.objects[oid]["imagePath"])
            if os.path.exists(face) and cards_look_alike(back_ink, _card_ink(face)):
                p.fail(where, "the card back %s shows what the face %s shows" % (back, oid))


# Two shadows a child takes for one another: their silhouettes, each fitted into one square keeping
# its proportions, cover nearly the same pixels (a kiwi's and a blueberry's circles, a bear's head
# and a panda's).
SHADOWS_ALIKE = 0.82
SHADOW_QUIZZES = ("MatchTheShadow", "MatchTheShadowActivity", "SequentialMatchTheShadow")


def _silhouette(path, side=64):
    import numpy as np
    from PIL import Image
    with Image.open(path) as im:
        alpha = np.asarray(im.convert("RGBA"))[:, :, 3] > 100
    ys, xs = np.nonzero(alpha)
    if len(xs) == 0:
        return None
    alpha = alpha[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    h, w = alpha.shape
    scale = side / float(max(h, w))
    shape = Image.fromarray((alpha * 255).astype("uint8")).resize((max(1, round(w * scale)), max(1, round(h * scale))))
    square = Image.new("L", (side, side), 0)
    square.paste(shape, ((side - shape.width) // 2, (side - shape.height) // 2))
    return np.asarray(square) > 127


def check_shadow_sets(p):
    """A shadow round matches every picture to its own shadow: no two pictures a round can deal cast
    shadows a child takes for one another."""
    import itertools
    for quiz in SHADOW_QUIZZES:
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            set_id = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
            ids = qs.get("includeObjectIds") or [o for o in p.sets.get(set_id, {}).get("objects", [])
                                                 if o not in set(qs.get("excludeObjectIds", []))]
            shadows = {}
            for oid in ids:
                path = os.path.join(p.root, "ipad", p.objects.get(oid, {}).get("imagePath", ""))
                if os.path.isfile(path):
                    shadows[oid] = _silhouette(path)
            for a, b in itertools.combinations(sorted(shadows), 2):
                if shadows[a] is None or shadows[b] is None:
                    continue
                alike = (shadows[a] & shadows[b]).sum() / float((shadows[a] | shadows[b]).sum())
                if alike >= SHADOWS_ALIKE:
                    p.fail("%s set %s" % (quiz, qs.get("id", "?")),
                           "the shadows of %s and %s look alike (%.2f)" % (a, b, alike))


# The spelling shadow quiz casts each letter's shadow from the letter's picture, in either case.
# Bold letters share much of their ink (e and o, h and n overlap by about nine tenths) and are still
# told apart by their strokes and holes; shadows that overlap wholly are one shape.
LETTERS_ALIKE = 0.95
LETTER_SHADOW_TEMPLATES = (("lower case", "alphabet_set32_x_large_%s"), ("upper case", "alphabet_set28_%s"))


def check_letter_shadows(p):
    """Spelling a word onto shadows matches every letter by its shape: no two letters of a word a
    set spells cast shadows, in either case, that a child takes for one another (a letter drawn on
    a filled tile casts the tile's square, the same for every letter)."""
    import itertools
    quiz = "SequentialMatchTheShadow"
    for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
        where = "%s set %s" % (quiz, qs.get("id", "?"))
        set_id = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        for oid in qs.get("includeObjectIds") or p.sets.get(set_id, {}).get("objects", []):
            name = p.objects.get(oid, {}).get("name", "")
            word = p.texts.get(name, name).lower()
            letters = sorted(set(c for c in word if c.isalpha()))
            for case, template in LETTER_SHADOW_TEMPLATES:
                shadows = {}
                for letter in letters:
                    obj = p.objects.get(template % letter)
                    path = os.path.join(p.root, "ipad", obj.get("imagePath", "")) if obj else ""
                    if not os.path.isfile(path):
                        p.fail(where, "no %s picture for the letter %s of %s" % (case, letter, word))
                        continue
                    shadows[letter] = _silhouette(path)
                for a, b in itertools.combinations(sorted(shadows), 2):
                    if shadows[a] is None or shadows[b] is None:
                        continue
                    alike = (shadows[a] & shadows[b]).sum() / float((shadows[a] | shadows[b]).sum())
                    if alike >= LETTERS_ALIKE:
                        p.fail(where, "in %s the %s shadows of %s and %s look alike (%.2f)" % (word, case, a, b, alike))


# The mark the odd-one-out rows put on a found picture: a ring of green (the colour of "right")
# that leaves the picture inside it showing.
FOUND_RING = "quizchrome_set1_found_ring"


def check_found_ring(p):
    """The mark on a rightly tapped odd picture reads as right: its ink is green, and nothing of it
    lies over the middle where the picture shows."""
    import numpy as np
    from PIL import Image
    where = "OddOneOutV2Quiz"
    obj = p.objects.get(FOUND_RING)
    path = os.path.join(p.root, "ipad", obj.get("imagePath", "")) if obj else ""
    if not os.path.isfile(path):
        p.fail(where, "no found-picture mark " + FOUND_RING)
        return
    with Image.open(path) as im:
        rgba = np.asarray(im.convert("RGBA")).astype(int)
    h, w = rgba.shape[:2]
    ink = rgba[:, :, 3] > 100
    if not ink.any():
        p.fail(where, "the found-picture mark is empty")
        return
    r, g, b = (rgba[:, :, i][ink] for i in range(3))
    greenish = ((g > r + 40) & (g > b + 20)).mean()
    if greenish < 0.6:
        p.fail(where, "the found-picture mark is not green (%.0f%% of its ink is)" % (100 * greenish))
    middle = ink[int(0.25 * h):int(0.75 * h), int(0.25 * w):int(0.75 * w)]
    if middle.mean() > 0.02:
        p.fail(where, "the found-picture mark covers the middle of the picture (%.0f%% of it)" % (100 * middle.mean()))


# Scenes whose every object stands on the ground drawn in the scene's picture (nothing of them flies):
# the farm, and the meadow whose mushrooms the monkeys hide behind.
SCENES_STANDING_ON_THE_GROUND = ("RealWorldScene_247", "RealWorldScene_169")


def check_scenes_standing_on_the_ground(p):
    """In a scene where nothing flies, every object reaches down onto the ground: its box's bottom lies
    below the top of the ground that the scene's picture draws (found up its middle column)."""
    from PIL import Image
    for sid in SCENES_STANDING_ON_THE_GROUND:
        scene = p.scenes.get(sid)
        if scene is None:
            p.fail("scene " + sid, "missing")
            continue
        with Image.open(os.path.join(p.root, "ipad", scene["backgroundImage"])) as im:
            im = im.convert("RGB")
        w, h = im.size
        ground = im.getpixel((w // 2, h - 1))
        top = h - 1
        while top > 0 and sum(abs(a - b) for a, b in zip(im.getpixel((w // 2, top - 1)), ground)) < 24:
            top -= 1
        ground_y = scene["height"] * (1.0 - top / float(h))
        for o in scene.get("objects", []):
            bottom = o["y"] - o["height"] / 2.0
            if bottom > ground_y:
                p.fail("scene " + sid, "%s hangs in the air: its bottom at %.0f, the ground's top at %.0f"
                       % (o["id"], bottom, ground_y))


# The word board (LearnToWriteWords) stands its letters' pictures centred on one line and lowers
# the letters of these names by 40 points.
WORD_BOARD_DESCENDERS = ("alphabet_g", "alphabet_j", "alphabet_p", "alphabet_q", "alphabet_y")
WORD_BOARD_DROP = 40.0
X_HEIGHT_LETTERS = "acegmnopqrsuvwxyz"


def check_word_board_letters(p):
    """The letters of a word stand on one line as the word board shows them: every small letter's top
    at one height (a g's or a p's bowl level with an o), every letter without a descender on one
    baseline, each within 2 points."""
    data = p.json("json/quiz/LearnToWriteWords.json")
    for s in data.get("sets", []):
        prefix = s.get("customKey3", "")
        tops, feet = {}, {}
        for c in "abcdefghijklmnopqrstuvwxyz":
            o = p.objects.get(prefix + "_" + c)
            if o is None:
                continue
            rgba = _rgba_array(p, o["imagePath"])
            rows = None if rgba is None else _ink_rows(rgba, o["height"])
            if rows is None:
                p.fail("LearnToWriteWords", "no picture for the letter %s of %s" % (c, prefix))
                continue
            # ink from the letter's place on the row (its picture's centre), in points, y up
            drop = WORD_BOARD_DROP if o["name"] in WORD_BOARD_DESCENDERS else 0.0
            low, high = (r - o["height"] / 2.0 - drop for r in rows)
            if c in X_HEIGHT_LETTERS:
                tops[c] = high
            if o["name"] not in WORD_BOARD_DESCENDERS and c not in "jpqy":
                feet[c] = low
        for what, line in (("top", tops), ("foot", feet)):
            if not line:
                continue
            ref = sorted(line.values())[len(line) // 2]
            for c, y in sorted(line.items()):
                if abs(y - ref) > 2.0:
                    p.fail("LearnToWriteWords", "the letter %s of %s stands off the line: its %s %.1f points %s the others'"
                           % (c, prefix, what, abs(y - ref), "above" if y > ref else "below"))


# People drawn whole, standing: the sight-word boy in each of his frames (looking, picking the cupcake,
# cheering). A child is a head, a body and two legs, never a head set on a shirt.
TWO_LEGGED_FIGURES = (
    ("SightWordsQuiz", "common/scenes/scene207/animation_frames/looking/animation_looking00{0}.png", 0, 99),
    ("SightWordsQuiz", "common/scenes/scene207/animation_frames/picking/animation_picking00{0}.png", 0, 84),
    ("SightWordsQuiz", "common/scenes/scene207/animation_frames/reaction/animation_reaction00{0}.png", 0, 94),
)


def _ink_runs(row):
    """The number of separate runs of ink along one row of a boolean mask."""
    return int(row[0]) + int((row[1:] & ~row[:-1]).sum())


def check_figures_stand_on_two_legs(p):
    """Each frame of TWO_LEGGED_FIGURES shows the figure whole (WHOLE_FIGURES' test of the edges) and on
    two legs: the rows from 75 to 85 percent down its ink cross two runs of ink or more."""
    import numpy as np
    for where, template, first, last in TWO_LEGGED_FIGURES:
        for rel in frames(template, first, last):
            rgba = _rgba_array(p, rel)
            if rgba is None:
                p.fail(where, "no picture " + rel)
                continue
            ink = rgba[..., 3] > 40
            rows = np.nonzero(ink.any(axis=1))[0]
            if not len(rows):
                p.fail(where, "%s draws nothing" % rel)
                continue
            top, bottom = rows.min(), rows.max()
            h, w = ink.shape
            if ink[0].any() or ink[:, 0].any() or ink[:, w - 1].any():
                p.fail(where, "%s: the figure is cut at the picture's edge" % rel)
            band = ink[int(top + 0.75 * (bottom - top)):int(top + 0.85 * (bottom - top)) + 1]
            legs = sorted(_ink_runs(r) for r in band)[len(band) // 2]
            if legs < 2:
                p.fail(where, "%s stands on no legs: its lower body is one piece of ink" % rel)


# Loads that stand on a bed in a scene: the word-ending truck's empty containers (the holes the child
# loads pictures into) on its flatbed, the top of the truck's body.
LOADS_ON_BEDS = (("RealWorldScene_138", "rws138_container_empty_", "rws138_truck_body"),)


def check_loads_stand_on_their_beds(p):
    """Each load of LOADS_ON_BEDS stands on its bed: its lowest ink lies within a point and a half of
    the highest ink of the bed in the columns under it, neither floating above the bed nor sunk in it."""
    import numpy as np
    for sid, prefix, bed_id in LOADS_ON_BEDS:
        scene = p.scenes.get(sid)
        objects = {o["id"]: o for o in (scene or {}).get("objects", [])}
        bed = objects.get(bed_id)
        bed_rgba = _rgba_array(p, bed["imagePath"]) if bed else None
        if bed_rgba is None:
            p.fail("scene " + sid, "no bed " + bed_id)
            continue
        bed_ink = bed_rgba[..., 3] > 40
        bh, bw = bed_ink.shape
        loads = [o for oid, o in sorted(objects.items()) if oid.startswith(prefix)]
        if not loads:
            p.fail("scene " + sid, "no loads " + prefix + "*")
        for load in loads:
            rgba = _rgba_array(p, load["imagePath"])
            rows = None if rgba is None else _ink_rows(rgba, load["height"])
            if rows is None:
                p.fail("scene " + sid, "%s draws nothing" % load["id"])
                continue
            foot = load["y"] - load["height"] / 2.0 + rows[0]
            # the bed's columns under the load
            left = (load["x"] - load["width"] / 2.0 - (bed["x"] - bed["width"] / 2.0)) * bw / bed["width"]
            right = (load["x"] + load["width"] / 2.0 - (bed["x"] - bed["width"] / 2.0)) * bw / bed["width"]
            under = bed_ink[:, max(0, int(left)):min(bw, int(right))]
            inked = np.nonzero(under.any(axis=1))[0]
            if not len(inked):
                p.fail("scene " + sid, "%s stands over no part of %s" % (load["id"], bed_id))
                continue
            top = bed["y"] - bed["height"] / 2.0 + (bh - inked.min()) * bed["height"] / bh
            if abs(foot - top) > 1.5:
                p.fail("scene " + sid, "%s %s %.1f points %s %s" % (load["id"], "floats" if foot > top else "sinks",
                                                                     abs(foot - top), "above" if foot > top else "into", bed_id))



# ---------------------------------------------------------------- colours a child matches or names

# The colour a child calls by each name, as the games draw it (the balloons' and the catalogue's own
# codes): what "red" or "yellow" looks like when a game asks for it.
NAMED_COLOURS = {"red": "e53935", "orange": "fb8c00", "yellow": "fdd835", "green": "43a047", "blue": "1e88e5",
                 "purple": "8e24aa", "pink": "f06292", "white": "eeeeee", "brown": "8d5524"}
# One colour a child tells from another at a glance lies at least this far from it (CIEDE2000); a
# cue is the colour asked when it lies nearer than this to it. Orange and red-orange (16), amber and
# orange (25) or olive and yellow fall short; red and orange, or a green and a blue, do not.
COLOURS_APART = 20.0


def _lab(rgb):
    """CIE L*a*b* (D65) of sRGB colours, an array of ... x 3 in 0..255."""
    import numpy as np
    c = np.asarray(rgb, float) / 255.0
    c = np.where(c > 0.04045, ((c + 0.055) / 1.055) ** 2.4, c / 12.92)
    xyz = c @ np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]]).T
    xyz = xyz / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def colour_difference(rgb1, rgb2):
    """The CIEDE2000 difference of two sRGB colours."""
    import math
    (l1, a1, b1), (l2, a2, b2) = _lab([rgb1, rgb2]).tolist()
    c7 = ((math.hypot(a1, b1) + math.hypot(a2, b2)) / 2) ** 7
    g = 0.5 * (1 - math.sqrt(c7 / (c7 + 25.0 ** 7)))
    a1, a2 = (1 + g) * a1, (1 + g) * a2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1 = math.degrees(math.atan2(b1, a1)) % 360 if c1 else 0.0
    h2 = math.degrees(math.atan2(b2, a2)) % 360 if c2 else 0.0
    dh = 0.0 if c1 * c2 == 0 else (h2 - h1 if abs(h2 - h1) <= 180 else h2 - h1 - 360 if h2 > h1 else h2 - h1 + 360)
    dl, dc, dhh = l2 - l1, c2 - c1, 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    lb, cb = (l1 + l2) / 2, (c1 + c2) / 2
    if c1 * c2 == 0:
        hb = h1 + h2
    elif abs(h1 - h2) <= 180:
        hb = (h1 + h2) / 2
    else:
        hb = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hb - 30)) + 0.24 * math.cos(math.radians(2 * hb))
         + 0.32 * math.cos(math.radians(3 * hb + 6)) - 0.20 * math.cos(math.radians(4 * hb - 63)))
    rc = 2 * math.sqrt(cb ** 7 / (cb ** 7 + 25.0 ** 7))
    sl = 1 + 0.015 * (lb - 50) ** 2 / math.sqrt(20 + (lb - 50) ** 2)
    sc, sh = 1 + 0.045 * cb, 1 + 0.015 * cb * t
    rt = -math.sin(math.radians(60 * math.exp(-((hb - 275) / 25) ** 2))) * rc
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def _hex_rgb(code):
    return tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))


def main_colour(p, rel, tint=None):
    """The colour most of a picture shows as a game draws it (multiplied by `tint`, six hex digits,
    when the game tints it): the mean of its commonest coarse colour over its opaque pixels, the
    dark outline left out. None when the picture is missing."""
    rgba = _rgba_array(p, rel)
    return None if rgba is None else _main_colour_of(rgba, tint)


def _main_colour_of(rgba, tint=None):
    """main_colour of a picture already read (a height x width x 4 array)."""
    import numpy as np
    px = rgba[rgba[..., 3] >= 200][:, :3].astype(float)
    if tint:
        px = px * np.array(_hex_rgb(tint)) / 255.0
    px = px[px.max(axis=1) >= 60]
    if not len(px):
        return None
    q = (px // 32).astype(int)
    keys = q[:, 0] * 64 + q[:, 1] * 8 + q[:, 2]
    top = np.bincount(keys).argmax()
    return tuple(int(round(v)) for v in px[keys == top].mean(axis=0))


# A cue shows no other offered colour over this share of its picture (a green dome on a yellow ship).
CUE_OTHER_COLOUR_SHARE = 0.1


def colour_share(p, rel, tint, colour):
    """The share of a picture's opaque pixels, as drawn (tinted), that lie within COLOURS_APART of
    `colour`: its pixels are taken by coarse colour, each coarse colour judged by its mean."""
    import numpy as np
    rgba = _rgba_array(p, rel)
    if rgba is None:
        return 0.0
    px = rgba[rgba[..., 3] >= 200][:, :3].astype(float)
    if tint:
        px = px * np.array(_hex_rgb(tint)) / 255.0
    if not len(px):
        return 0.0
    q = (px // 16).astype(int)
    keys = q[:, 0] * 256 + q[:, 1] * 16 + q[:, 2]
    near = 0
    for key in np.unique(keys):
        members = px[keys == key]
        if colour_difference(tuple(members.mean(axis=0)), colour) < COLOURS_APART:
            near += len(members)
    return near / len(px)


# A piece called by a colour shows less than this share of patches far darker than that colour.
DARK_PATCH_SHARE = 0.2
# Far darker: this much lower in lightness (CIE L*) than the colour the piece is called by.
DARK_PATCH_LIGHTNESS = 40.0


def dark_patch_share(p, rel, name):
    """The share of a picture's opaque pixels DARK_PATCH_LIGHTNESS or more below the lightness of the
    colour `name` (0 when the picture is missing)."""
    rgba = _rgba_array(p, rel)
    if rgba is None:
        return 0.0
    px = rgba[rgba[..., 3] >= 200][:, :3]
    if not len(px):
        return 0.0
    named = _lab([_hex_rgb(NAMED_COLOURS[name])])[0][0]
    return float((_lab(px)[:, 0] < named - DARK_PATCH_LIGHTNESS).mean())


def _colour_word(value):
    """The colour a catalogue value names ("color_red", "red") when it names one."""
    word = str(value or "").lower().replace("color_", "").replace("colour_", "")
    return word if word in NAMED_COLOURS else None


def _catalogue_colour_pieces(p, set_name, key, picture):
    """(colour name, what is shown, its drawn colour) of each object of a catalogue set: the name from
    the object's `key`, the drawn colour from `picture(object)` (a path, or a path and a tint)."""
    pieces = []
    for oid in p.sets.get(set_name, {}).get("objects", []):
        o = p.objects.get(oid, {})
        name = _colour_word(o.get(key) or (o.get("properties") or {}).get(key))
        shown = picture(o)
        if not shown:
            continue
        rel, tint = shown if isinstance(shown, tuple) else (shown, None)
        drawn = _hex_rgb(tint) if rel is None else main_colour(p, rel, tint)
        if name and drawn:
            pieces.append((name, "%s (%s)" % (oid, rel or "#" + tint), drawn))
    return pieces


def _woodenlog_carried(p, o):
    path = o.get("imagePath", "")
    prefix = "potsprite://woodenlogsprite/?id="
    carried = p.objects.get(path[len(prefix):]) if path.startswith(prefix) else None
    return carried["imagePath"] if carried else None


# The white balloon body a balloon potsprite tints with its "color" (PotpourriSprite's outlined balloons).
BALLOON_BODY = "common/scenes/scene174/balloon_1.png"


def _uri_colour(o):
    """The colour a potsprite picture is tinted with (its "color" parameter): a balloon as its white
    body shows the tint, shading and all; any other as the colour itself."""
    import re
    path = o.get("imagePath", "")
    found = re.search(r"[?&]color=([0-9a-fA-F]{6})", path)
    if not found:
        return None
    balloon = re.match(r"potsprite://(balloon_color2|balloon_bold_number|balloon_bold_alphabet)/", path)
    return (BALLOON_BODY if balloon else None, found.group(1).lower())


def _rounds_of_pieces(p, where, pieces):
    """Any two pieces of other colours may be dealt side by side: each shows its own colour (within
    COLOURS_APART of the colour its name calls), and each lies COLOURS_APART or more from the other."""
    for name, what, drawn in pieces:
        d = colour_difference(drawn, _hex_rgb(NAMED_COLOURS[name]))
        if d >= COLOURS_APART:
            p.fail(where, "%s is called %s but is drawn %02x%02x%02x (%.0f from %s)" % (what, name, drawn[0], drawn[1], drawn[2], d, name))
    for i, (n1, w1, d1) in enumerate(pieces):
        for n2, w2, d2 in pieces[i + 1:]:
            if n1 != n2 and colour_difference(d1, d2) < COLOURS_APART:
                p.fail(where, "%s (%s) and %s (%s) look alike: %.0f apart" % (w1, n1, w2, n2, colour_difference(d1, d2)))


def check_colour_cues(p):
    """Every game that asks a child to match or name a colour: the cue's main colour, as the game
    draws it, is the colour asked (within COLOURS_APART, CIEDE2000), and every colour offered beside
    it lies at least COLOURS_APART from it, over every pair of colours the game's data can deal."""
    spaceship = p.objects.get("quizchrome_set1_spaceship", {}).get("imagePath", "")
    games = []
    for qs in p.json("json/quiz/AlienColorMatchQuiz.json").get("sets", []):
        set_name = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
        aliens = _catalogue_colour_pieces(p, set_name, "colorName", lambda o: o.get("imagePath"))
        games.append(("AlienColorMatchQuiz set %s" % qs.get("id"), aliens))
        # The cue: the ship tinted with the asked aliens' colour code, over every pair dealt.
        for oid in p.sets.get(set_name, {}).get("objects", []):
            o = p.objects.get(oid, {})
            name, code = _colour_word(o.get("colorName")), o.get("colorCode", "")
            ship = main_colour(p, spaceship, code) if name and code else None
            if ship is None:
                continue
            where = "AlienColorMatchQuiz set %s, asked %s" % (qs.get("id"), name)
            d = colour_difference(ship, _hex_rgb(NAMED_COLOURS[name]))
            if d >= COLOURS_APART:
                p.fail(where, "the spaceship (%s tinted %s) is mostly %02x%02x%02x, not %s (%.0f from it)"
                       % (spaceship, code, ship[0], ship[1], ship[2], name, d))
            for other, what, drawn in aliens:
                share = colour_share(p, spaceship, code, drawn)
                if other != name and share >= CUE_OTHER_COLOUR_SHARE:
                    p.fail(where, "%.0f%% of the spaceship (%s tinted %s) shows the colour of the %s aliens %s"
                           % (100 * share, spaceship, code, other, what))
                if other != name and colour_difference(ship, drawn) < COLOURS_APART:
                    p.fail(where, "the spaceship's %02x%02x%02x looks like the %s aliens %s (%.0f apart)"
                           % (ship[0], ship[1], ship[2], other, what, colour_difference(ship, drawn)))
    for quiz in ("CaterpillarMatchQuiz", "OddInGroupQuiz"):
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            if qs.get("type") != "color":
                continue
            set_name = qs.get("objectSrc", "").replace("realworld_set_", "", 1)
            games.append(("%s set %s" % (quiz, qs.get("id")),
                          _catalogue_colour_pieces(p, set_name, qs.get("customKey1", "colorValue"), lambda o: o.get("imagePath"))))
            # A piece reads as its colour only when it shows no large patches far darker than it: a
            # football is white with black patches, and reads black-and-white.
            for oid in p.sets.get(set_name, {}).get("objects", []):
                o = p.objects.get(oid, {})
                name = _colour_word(o.get(qs.get("customKey1", "colorValue")))
                share = dark_patch_share(p, o.get("imagePath", ""), name) if name else 0.0
                if share >= DARK_PATCH_SHARE:
                    p.fail("%s set %s" % (quiz, qs.get("id")), "%s (%s) is called %s but %.0f%% of it is far darker than %s"
                           % (oid, o.get("imagePath"), name, 100 * share, name))
            if quiz == "CaterpillarMatchQuiz":  # the segments, the white body tinted with each object's code
                body = p.objects.get("quizchrome_set1_caterpillar_body", {}).get("imagePath", "")
                games.append(("%s set %s segments" % (quiz, qs.get("id")), _catalogue_colour_pieces(
                    p, set_name, qs.get("customKey1", "colorValue"), lambda o: (body, o.get("colorCode")) if o.get("colorCode") else None)))
    for qs in p.json("json/quiz/HopQuiz.json").get("sets", []):
        if qs.get("type") == "color":
            games.append(("HopQuiz set %s" % qs.get("id"), _catalogue_colour_pieces(
                p, qs.get("objectSrc", "").replace("realworld_set_", "", 1), "colorName", lambda o: _woodenlog_carried(p, o))))
    for quiz in ("BalloonPopUnlimitedQuizV2", "BalloonPopUnlimitedQuizV3"):
        for qs in p.json("json/quiz/%s.json" % quiz).get("sets", []):
            if qs.get("type") == "color":
                games.append(("%s set %s" % (quiz, qs.get("id")), _catalogue_colour_pieces(
                    p, qs.get("objectSrc", "").replace("realworld_set_", "", 1), "colorName", _uri_colour)))
    for st in p.json("json/quiz/SortItOut.json").get("sets", []):
        if st.get("type") != "color":
            continue
        pieces = []
        for sub in st.get("subtypes", []):
            for o in sub.get("objects", []):
                rel = o.get("path", "") + "/" + o.get("name", "")
                drawn = main_colour(p, rel)
                if _colour_word(sub.get("type")) and drawn:
                    pieces.append((sub["type"], rel, drawn))
        games.append(("SortItOut colours", pieces))
    # The octopus: the colour on its hat is the colour of one arm, laid on both by one tint (its
    # colours are the named ones, OctopusActivityLayer::palette()).
    for variant in (1, 2, 3):
        hat = "activities/octopus_activity/hat_%d.png" % variant
        for name, code in sorted(NAMED_COLOURS.items()):
            on_hat = main_colour(p, hat, code)
            for arm in range(1, 5):
                on_arm = main_colour(p, "activities/octopus_activity/arm_%d.png" % arm, code)
                if on_hat and on_arm and colour_difference(on_hat, on_arm) >= COLOURS_APART:
                    p.fail("OctopusActivityLayer hat %d, arm %d" % (variant, arm), "%s laid on both shows %02x%02x%02x on the hat "
                           "and %02x%02x%02x on the arm" % ((name,) + on_hat + on_arm))
    # Every colour an arm or the hat can take stands apart from all it is seen against: the sea the
    # arms hang in and the hat's crown rises into, and the body, whichever of its pictures the game
    # draws (one body a game, never tinted; the hat sits on it, the arms' roots hang from under it).
    # A round deals colours of the palette alone and every one of them comes up, on an arm and on the
    # hat: so every colour is taken on every arm, and on each hat against the body it sits on.
    folder = "activities/octopus_activity/"
    on_disk = os.path.join(p.root, "ipad", folder)
    bodies = re.compile(r"octopus_(\d+)\.png").fullmatch
    variants = sorted(int(m.group(1)) for m in map(bodies, os.listdir(on_disk) if os.path.isdir(on_disk) else []) if m)
    if not variants:
        p.fail("OctopusActivityLayer", "no body picture %soctopus_N.png to hold the arms' colours against" % folder)
    grounds = [("the sea", None, main_colour(p, folder + "background.png"))]
    grounds += [("body %d" % v, v, main_colour(p, folder + "octopus_%d.png" % v)) for v in variants]
    pieces = [("arm %d" % arm, None, folder + "arm_%d.png" % arm) for arm in range(1, 5)]
    pieces += [("hat %d" % v, v, folder + "hat_%d.png" % v) for v in variants]
    drawn = {rel: _rgba_array(p, rel) for _, _, rel in pieces}  # each picture read once, tinted nine ways
    for name, code in sorted(NAMED_COLOURS.items()):
        for what, worn_by, rel in pieces:
            on = None if drawn[rel] is None else _main_colour_of(drawn[rel], code)
            for ground, body_of, seen in grounds:
                if worn_by and body_of and worn_by != body_of:
                    continue  # a hat sits on its own body only
                if seen and on and colour_difference(seen, on) < COLOURS_APART:
                    p.fail("OctopusActivityLayer %s" % what, "%s shows %02x%02x%02x, lost in %s's %02x%02x%02x (%.0f apart)"
                           % ((name,) + on + (ground,) + seen + (colour_difference(seen, on),)))
    for where, pieces in games:
        if not pieces:
            p.fail(where, "no colour pieces found to compare")
        _rounds_of_pieces(p, where, pieces)


# The moves that carry a picture about its canvas (the generator's CARRYING_MOVES).
CARRYING_MOVES = ("spin", "swing", "bounce", "jump", "walk", "shift")


def _manifest_pictures(keep=lambda d: "anim" in d or "frames" in d):
    """The picture descriptions of the repository's content manifests (dicts with a "path") that
    `keep` takes: by default, those drawn in frames or moving."""
    import glob
    here = os.path.dirname(os.path.abspath(__file__))
    found = []

    def walk(o):
        if isinstance(o, dict):
            if isinstance(o.get("path"), str) and keep(o):
                found.append(o)
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    for path in sorted(glob.glob(os.path.join(here, "..", "..", "content", "manifests", "*.json"))):
        with open(path) as f:
            walk(json.load(f))
    return found


def check_moving_pictures_stay_whole(p):
    """A picture drawn in frames of a move (a bouncing dog, a swinging sign) shows whole in every
    frame: no frame is cut by its canvas's top, left or right edge where its first frame is not."""
    import numpy as np
    from PIL import Image
    pictures = [d for d in _manifest_pictures() if d.get("frames") and isinstance(d.get("anim"), dict)
                and d["anim"].get("type") in CARRYING_MOVES]
    if not pictures:
        p.fail("moving pictures", "none found in the manifests")
    for desc in pictures:
        first, last = desc["frames"]
        edges = []
        for k in range(first, last + 1):
            full = os.path.join(p.root, "ipad", desc["path"].replace("{0}", str(k)))
            if not os.path.exists(full):
                break
            with Image.open(full) as im:
                a = np.asarray(im.convert("RGBA"))[..., 3] > 40
            edges.append((k, {"top": int(a[0].sum()), "left": int(a[:, 0].sum()), "right": int(a[:, -1].sum())}))
        if not edges:
            continue
        start = edges[0][1]
        for k, counts in edges[1:]:
            for side, n in counts.items():
                if n > start[side] + 2:
                    p.fail("moving picture " + desc["path"].replace("{0}", str(k)),
                           "cut by its canvas's %s edge (%d px there, %d in frame %d): a part of it is lost as it moves"
                           % (side, n, start[side], first))


def check_still_emoji_stay_whole(p):
    """A still picture drawn from an emoji (fitted to its canvas, maybe moved off its middle by an
    "offset": a bowl held low) shows whole, in every picture its description makes: no part of it
    lies on its canvas's top, left or right edge, and it is not cut flat across by the bottom one (a
    figure may stand on that edge on its feet, a few narrow runs of it; one run of half its width or
    more is a bowl cut across). Moving pictures have their own check; one drawn to "rest" on its
    canvas's foot stands there by design."""
    import glob
    import numpy as np
    from PIL import Image
    pictures = _manifest_pictures(lambda d: d.get("draw") == "emoji" and not d.get("rest") and "anim" not in d
                                and "frames" not in d)
    if not pictures:
        p.fail("still emoji", "none found in the manifests")
    for desc in pictures:
        pattern = re.sub(r"\{[^}]*\}", "*", desc["path"])
        for full in sorted(glob.glob(os.path.join(p.root, "ipad", pattern))):
            with Image.open(full) as im:
                a = np.asarray(im.convert("RGBA"))[..., 3] > 40
            edges = {"top": a[0].sum(), "left": a[:, 0].sum(), "right": a[:, -1].sum()}
            widest = int(a.sum(axis=1).max()) if a.any() else 0
            runs = np.diff(np.flatnonzero(np.diff(np.concatenate(([0], a[-1].astype(np.int8), [0])))))[::2]
            longest = int(runs.max()) if len(runs) else 0
            if longest >= max(3, widest / 2):
                edges["bottom"] = longest
            for side, n in sorted(edges.items()):
                if n > 2:
                    p.fail("still emoji " + os.path.relpath(full, os.path.join(p.root, "ipad")),
                           "cut by its canvas's %s edge (%d px of it lie there): move it less or draw it smaller"
                           % (side, n))


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    p = Pack(argv[0])
    store_ids = {q["id"] for q in p.json("json/quiz/QuizInfoStore.json")["quizList"]}
    for step in (check_index, check_catalogue, check_quizzes, lambda x: check_home_page(x, store_ids), check_home_tile_pictures,
                 check_stickers, check_story, check_parents, check_quiz_files, check_colour_files, check_fixed, check_assembly, check_activity_page,
                 check_world, check_hanging_fruits, check_life_cycle_ring, check_mothers_and_babies, check_train_riders_face_the_child, check_space, check_wave_strips, check_sea_home, check_underwater, check_cut_board,
                 check_sea_blinks, check_example_ball, check_shark_food, check_shark_food_faces_left, check_bingo_catches_face_left, check_colour_ball_letters, check_garden, check_sea_animals_face_their_way,
                 check_difference_pictures_paint_no_sky_objects,
                 check_whole_figures, check_catching_girl, check_mirrored_figures, check_cut_textures, check_christmas_trees, check_named_shapes, check_cursive_letters_as_large_as_print,
                 check_tiling_strips,
                 check_car_race_strips, check_grape_vine, check_counted_pictures, check_letter_pictures, check_archery_halves, check_piano_body, check_nail_belt, check_nail_belt_signs,
                 check_left_facing_fishers, check_fish_swim_head_first, check_one_thing_is_singular, check_likenesses, check_runners_face_their_way,
                 check_hoppers_face_their_way, check_grasshopper_pits, check_centred_backdrops,
                 check_fox_beehive, check_fox_stone, check_car_selection_turntable, check_tracing_monster_upright_and_sharp, check_icecream_pictures, check_icecream_truck_on_the_ground,
                 check_festive_shape_lights, check_halloween_table, check_halloween_scroll,
                 check_icecream_reward_card, check_vehicle_lamps, check_vehicles_on_the_road, check_planets_on_their_orbits, check_drum_heads,
                 check_caterpillar_colours, check_launched_spaceship, check_ufo_craft, check_giant_wheel,
                 check_activity_board, check_ring_toss_screen, check_ring_toss_objects_face_their_way, check_standing_figures,
                 check_road_crossing_board, check_pond, check_stretched_backgrounds, check_wooden_logs, check_hop_colour_words, check_balloon_pop_words, check_pieces_shown_large, check_memory_cards,
                 check_shadow_sets, check_letter_shadows, check_found_ring, check_scenes_standing_on_the_ground, check_word_pictures,
                 check_scratch_cards, check_scratch_reveal_covers, check_word_questions, check_phonics_letters, check_hide_and_seek_misses, check_word_board_letters,
                 check_crossword_letters, check_equation_numbers_keep_their_holes, check_loads_stand_on_their_beds, check_figures_stand_on_two_legs,
                 check_every_front_has_its_facing, check_farm_tractor_wheels,
                 check_word_pictures_go_head_first, check_burst_all_shows_balloons,
                 check_leaving_pictures_go_head_first, check_colour_cues, check_moving_pictures_stay_whole,
                 check_still_emoji_stay_whole):
        step(p)
    for e in p.errors[:200]:
        print("content check: " + e)
    print("content check: %d images resolved, %d objects, %d sets, %d scenes, %d audio ids, %d texts; %d problems"
          % (len(p.checked_images), len(p.objects), len(p.sets), len(p.scenes), len(p.audio), len(p.texts),
             len(p.errors)))
    return 1 if p.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

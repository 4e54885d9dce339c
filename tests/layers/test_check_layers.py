#!/usr/bin/env python3
"""The layer check refuses each kind of reach it guards against, on a tiny tree of its own."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


# A small sound tree: the framework with its list of families, two families, the pages, an
# activity, the activity framework with two groups on it, the bottom of common and its node makers.
SOUND = {
    "quiz/framework/QuizFactoryTables.h": "void addLiteracyQuizzes(QuizEntries& e);\nvoid addTapCatchQuizzes(QuizEntries& e);\n",
    "quiz/framework/QuizFactory.cpp": '#include "framework/QuizFactoryTables.h"\naddLiteracyQuizzes(e);\naddTapCatchQuizzes(e);\n',
    "quiz/framework/QuizBaseLayer.h": '#include "dom/DomUtils.h"\n',
    "quiz/games/literacy/LiteracyEntries.cpp": '#include "framework/QuizFactoryTables.h"\n#include "games/literacy/Word.h"\n',
    "quiz/games/literacy/Word.h": '#include "framework/QuizBaseLayer.h"\n',
    "quiz/games/tapcatch/TapCatchEntries.cpp": '#include "framework/QuizFactoryTables.h"\n#include "Catch.h"\n',
    "quiz/games/tapcatch/Catch.h": "",
    "quiz/pages/HomePageLayer.h": '#include "framework/QuizBaseLayer.h"\n',
    "activities/kitten/KittenActivity.cpp": '#include "framework/QuizBaseLayer.h"\n',
    "activities/framework/ActivityParts.h": "",
    "activities/framework/ActivityPage.cpp": '#include "framework/ActivityParts.h"\n#include "ActivityParts.h"\n',
    "activities/runners/RunnerParts.h": '#include "framework/ActivityParts.h"\n',
    "activities/runners/Fox.cpp": '#include "runners/RunnerParts.h"\n#include "RunnerParts.h"\n',
    "activities/vehicles/PageActivities.cpp": '#include "framework/ActivityParts.h"\n#include "../framework/ActivityParts.h"\n',
    "common/utils/Url.h": "",
    "common/dom/DomUtils.h": '#include "utils/Url.h"\n',
    "common/realworld/RealWorldSceneStore.cpp": '#include "dom/DomUtils.h"\n',
}


class LayerCheckTest(unittest.TestCase):
    def tree(self, extra):
        """A temporary source tree of the sound files with the given files added or replaced."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for rel, text in {**SOUND, **extra}.items():
            path = os.path.join(folder.name, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return folder.name

    def test_the_sound_tree_passes(self):
        self.assertEqual(check_layers.violations(self.tree({})), {})

    def test_each_reach_is_refused_naming_the_file_and_line(self):
        cases = [
            # (what, added files, the reason reported, the offending place)
            ("framework includes a family", {"quiz/framework/QuizController.cpp": '\n#include "games/literacy/Word.h"\n'},
             "the quiz framework includes the games or the pages", "quiz/framework/QuizController.cpp:2:"),
            ("framework includes a family by a relative path",
             {"quiz/framework/QuizController.cpp": '#include "../games/tapcatch/Catch.h"\n'},
             "the quiz framework includes the games or the pages", "quiz/framework/QuizController.cpp:1:"),
            ("framework includes the pages", {"quiz/framework/QuizController.cpp": '#include "pages/HomePageLayer.h"\n'},
             "the quiz framework includes the games or the pages", "quiz/framework/QuizController.cpp:1:"),
            ("a family includes another", {"quiz/games/literacy/Word.cpp": '#include "games/tapcatch/Catch.h"\n'},
             "a quiz family includes another family's folder", "quiz/games/literacy/Word.cpp:1:"),
            ("a family includes another by a relative path",
             {"quiz/games/tapcatch/Catch.cpp": '#include "../literacy/Word.h"\n'},
             "a quiz family includes another family's folder", "quiz/games/tapcatch/Catch.cpp:1:"),
            ("an activity includes a family", {"activities/kitten/Kitten.h": '#include "games/literacy/Word.h"\n'},
             "the activities include the quiz games", "activities/kitten/Kitten.h:1:"),
            ("the activity framework includes a group",
             {"activities/framework/ActivityChrome.cpp": '#include "framework/ActivityParts.h"\n#include "vehicles/PageActivities.cpp"\n'},
             "the activity framework includes an activity group", "activities/framework/ActivityChrome.cpp:2:"),
            ("the activity framework includes a group by a relative path",
             {"activities/framework/ActivityChrome.h": '#include "../runners/RunnerParts.h"\n'},
             "the activity framework includes an activity group", "activities/framework/ActivityChrome.h:1:"),
            ("an activity group includes another", {"activities/arcade/Archery.cpp": '#include "runners/RunnerParts.h"\n'},
             "an activity group includes another group's folder", "activities/arcade/Archery.cpp:1:"),
            ("an activity group includes another by a relative path",
             {"activities/vehicles/Race.h": '#include "framework/ActivityParts.h"\n#include "../runners/RunnerParts.h"\n'},
             "an activity group includes another group's folder", "activities/vehicles/Race.h:2:"),
            ("the framework names a family outside its list",
             {"quiz/framework/QuizController.cpp": "void f(QuizEntries& e) { addLiteracyQuizzes(e); }\n"},
             "the quiz framework names a family outside its entries list", "quiz/framework/QuizController.cpp:1:"),
            ("the node makers reach the scene store",
             {"common/dom/DomEffects.cpp": '#include "realworld/RealWorldSceneStore.h"\n',
              "common/realworld/RealWorldSceneStore.h": ""},
             "common/dom includes a common folder above utils", "common/dom/DomEffects.cpp:1:"),
        ]
        for what, extra, why, place in cases:
            with self.subTest(what):
                found = check_layers.violations(self.tree(extra))
                self.assertEqual(list(found), [why])
                self.assertEqual(len(found[why]), 1)
                self.assertTrue(found[why][0].startswith(place), found[why][0])

    def test_a_family_includes_its_own_folder_and_the_framework(self):
        extra = {"quiz/games/tapcatch/Catch.cpp": '#include "Catch.h"\n#include "games/tapcatch/Catch.h"\n'
                                                  '#include "framework/QuizBaseLayer.h"\n'}
        self.assertEqual(check_layers.violations(self.tree(extra)), {})

    def test_the_program_exits_non_zero_on_a_reach(self):
        root = self.tree({"activities/kitten/Kitten.h": '#include "games/literacy/Word.h"\n'})
        argv = sys.argv
        sys.argv = ["check_layers.py", root]
        try:
            with open(os.devnull, "w") as quiet:
                stdout, sys.stdout = sys.stdout, quiet
                try:
                    self.assertEqual(check_layers.main(), 1)
                finally:
                    sys.stdout = stdout
        finally:
            sys.argv = argv


if __name__ == "__main__":
    unittest.main()

/*
 * Checks the static helpers for placeholder text, random draws, hex colours and small string work
 * by calling them and comparing the results with fixed values. The tests build their own inputs
 * and share no fixture. What can carry over between them is the state of the random source, so
 * each random test calls setRandomSeed before it draws. Draws are judged by properties such as
 * bounds, distinctness and repeatability, not by particular numbers, so the generator may change
 * without new expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "utils/Utilities.h"

using QvApp::Common::Utilities;

namespace {

TEST(UtilitiesFormat, FillsEachPlaceholderAtItsFirstOccurrenceOnly) {
    const std::string scene = "common/scenes/scene{0}/rws{1}_girl_{0}.png";
    EXPECT_EQ(Utilities::format(scene, "12", "12"), "common/scenes/scene12/rws12_girl_{0}.png");
    // The first call used up the leading {0}, so in the second call the {0} near the end is the
    // first one left and takes the 3.
    EXPECT_EQ(Utilities::format(Utilities::format(scene, "12", "12"), "3"), "common/scenes/scene12/rws12_girl_3.png");
    // Missing values leave their placeholders; extra placeholders up to {3}.
    EXPECT_EQ(Utilities::format("{0}-{1}-{2}", "a"), "a-{1}-{2}");
    EXPECT_EQ(Utilities::format("{3}{2}{1}{0}", "a", "b", "c", "d"), "dcba");
    // An empty value consumes its first placeholder; a second call fills the next one.
    EXPECT_EQ(Utilities::format(Utilities::format("{0}x{0}", ""), "y"), "xy");
    // A value containing a placeholder is not filled by a later value.
    EXPECT_EQ(Utilities::format("{0}/{1}", "{1}", "B"), "{1}/B");
    EXPECT_EQ(Utilities::format("n={0}, f={1}", 7, 0.5f), "n=7, f=0.5");
    EXPECT_EQ(Utilities::format("no placeholders", "x"), "no placeholders");
}

// Bounds are lo inclusive and hi exclusive, so 1,7 yields 1 to 6. An empty or reversed range
// yields lo: both 5,5 and 5,3 give 5.
TEST(UtilitiesRandom, RangeIsHalfOpenAndEveryValueComesBack) {
    Utilities::setRandomSeed(1234);
    struct Case {
        int lo, hi, expectMin, expectMax;
    };
    for (const Case& c : {Case{0, 1, 0, 0}, Case{0, 2, 0, 1}, Case{1, 7, 1, 6}, Case{5, 5, 5, 5}, Case{5, 3, 5, 5},
                          Case{-3, 0, -3, -1}}) {
        SCOPED_TRACE(std::to_string(c.lo) + "," + std::to_string(c.hi));
        std::set<int> seen;
        // With at most six possible values, 10000 draws make missing one practically impossible,
        // so the exact checks below do not flicker.
        for (int i = 0; i < 10000; ++i) seen.insert(Utilities::getRandomNumberWithinRange(c.lo, c.hi));
        EXPECT_EQ(*seen.begin(), c.expectMin);
        EXPECT_EQ(*seen.rbegin(), c.expectMax);
        // Right ends alone could hide a gap; the count rules it out. For 1,7 it must be 6 - 1 + 1
        // = 6.
        EXPECT_EQ(static_cast<int>(seen.size()), c.expectMax - c.expectMin + 1);
    }
    for (int i = 0; i < 1000; ++i) {
        float f = Utilities::jsrandom();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(UtilitiesRandom, SeedMakesDrawsRepeatable) {
    Utilities::setRandomSeed(42);
    std::vector<int> a = Utilities::getNRandomNumbersV1(8, 0, 100);
    Utilities::setRandomSeed(42);
    EXPECT_EQ(Utilities::getNRandomNumbersV1(8, 0, 100), a);
}

TEST(UtilitiesRandom, NRandomNumbersAreDistinctWhileTheRangeAllows) {
    Utilities::setRandomSeed(7);
    for (int trial = 0; trial < 200; ++trial) {
        // Six distinct values from 2 to 7 must use up the range, which is why the smallest and
        // largest are known exactly.
        auto v = Utilities::getNRandomNumbersV1(6, 2, 8);  // exactly the whole range
        ASSERT_EQ(v.size(), 6u);
        std::set<int> s(v.begin(), v.end());
        ASSERT_EQ(s.size(), 6u);
        ASSERT_EQ(*s.begin(), 2);
        ASSERT_EQ(*s.rbegin(), 7);
    }
    std::vector<int> more;
    Utilities::getNRandomNumbers(more, 9, 0, 4);  // more than the range: repeats, still in range
    ASSERT_EQ(more.size(), 9u);
    for (int x : more) EXPECT_TRUE(x >= 0 && x < 4);

    std::vector<int> drawn = {0, 1, 2, 4, 5, 6, 7, 8};
    // 3 is the only value from 0 to 8 not in the list. All fifty calls pass the same list, so a
    // call that added its result would exhaust it and the next would return 0.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Utilities::getUniqueRandomNumberWithInRange(drawn, 0, 9), 3);
    drawn.push_back(3);
    EXPECT_EQ(Utilities::getUniqueRandomNumberWithInRange(drawn, 0, 9), 0);  // exhausted -> lo
    // Here the upper end is included, unlike in the draws: 0 to 9 gives ten numbers.
    EXPECT_EQ(Utilities::getNumbersInRange(0, 9).size(), 10u);
}

TEST(UtilitiesColour, ParsesHexAndFallsBackToWhite) {
    struct Case {
        const char* text;
        cocos2d::Color4B expect;
    };
    const cocos2d::Color4B white(255, 255, 255, 255);
    // Six digits get alpha 255, eight carry their own. "+1+2+3" has the right length, but its
    // signs are not hex digits, though a strtol-style parse of each pair would accept them.
    for (const Case& c : {Case{"46b767", {0x46, 0xb7, 0x67, 255}}, Case{"46B767", {0x46, 0xb7, 0x67, 255}},
                          Case{"#ff0000", {255, 0, 0, 255}}, Case{"00ff0080", {0, 255, 0, 0x80}}, Case{"", white},
                          Case{"12345", white}, Case{"gg0000", white}, Case{"#", white}, Case{"+1+2+3", white}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utilities::parseHexColor4B(c.text), c.expect);
        EXPECT_EQ(Utilities::parseHexColor(c.text), cocos2d::Color3B(c.expect.r, c.expect.g, c.expect.b));
    }
    EXPECT_EQ(Utilities::color3bToHex(Utilities::parseHexColor("46B767")), "46b767");
    EXPECT_FLOAT_EQ(Utilities::parseHexColor4F("ff000080").a, 128.0f / 255.0f);
}

TEST(UtilitiesText, SmallHelpers) {
    EXPECT_EQ(Utilities::getCanonicalName("english", "english_apple"), "apple");
    // The category may be either argument, and case is ignored when matching it. A name without
    // the prefix comes back whole.
    EXPECT_EQ(Utilities::getCanonicalName("shape_circle", "shape"), "circle");
    EXPECT_EQ(Utilities::getCanonicalName("RealWorldScene", "RealWorldScene_197"), "197");
    EXPECT_EQ(Utilities::getCanonicalName("word", "Word_cat"), "cat");
    EXPECT_EQ(Utilities::getCanonicalName("word", "cat"), "cat");
    EXPECT_EQ(Utilities::strReplace("a_b_c", "_", " "), "a b c");
    EXPECT_EQ(Utilities::getAbsFileName("json/scoreboard/stickersets.json"), "stickersets");
    EXPECT_EQ(Utilities::trim("  x y \n"), "x y");
    EXPECT_EQ(Utilities::convertStringListToString({"public_profile", "email"}, ","), "public_profile,email");
    // Compared exactly, not approximately: the text must hold enough digits to restore the same
    // float.
    for (float f : {0.1f, 1.0f / 3.0f, 123456.78f, -0.0005f, 1e20f})
        EXPECT_EQ(static_cast<float>(std::atof(Utilities::ftos(f).c_str())), f);
    // Values wrap around the range: 370 - 360 = 10 and -10 + 360 = 350.
    EXPECT_FLOAT_EQ(Utilities::overflowF(370.0f, 0.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Utilities::overflowF(-10.0f, 0.0f, 360.0f), 350.0f);
}

}  // namespace

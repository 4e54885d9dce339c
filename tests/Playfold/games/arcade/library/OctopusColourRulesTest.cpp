// The octopus's colours: how far apart two colours look (the CIEDE2000 difference, checked against
// the formula's published worked pairs); the palette, colours a child tells apart at a glance (no
// amber hat that reads orange beside a red-orange arm); and the colours of a round: four of the
// palette, no two alike, so a child can tell which arm wears the hat's colour (no pale cyan hat over
// a pale cyan arm beside an aqua one), while every colour of the palette still comes up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Playfold/OctopusActivityLayer.h"
#include "arcade/ArcadeParts.h"
#include "utils/Utilities.h"

namespace {

using QvApp::Playfold::OctopusActivityLayer;
namespace Arcade = QvApp::Playfold::Arcade;

std::string hex(const cocos2d::Color3B& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

cocos2d::Color3B colour(const char* hexText) { return QvApp::Common::Utilities::parseHexColor(hexText); }

TEST(OctopusColourRules, TheDifferenceOfTwoColoursIsTheCiede2000OfTheirLabValues) {
    // Worked pairs published with the formula (L*, a*, b* of each, and the difference to 4 places).
    struct Pair {
        double l1, a1, b1, l2, a2, b2, difference;
    };
    const Pair pairs[] = {
        {50.0, 2.6772, -79.7751, 50.0, 0.0, -82.7485, 2.0425},   {50.0, 3.1571, -77.2803, 50.0, 0.0, -82.7485, 2.8615},
        {50.0, 0.0, 0.0, 50.0, -1.0, 2.0, 2.3669},                {50.0, 2.49, -0.001, 50.0, -2.49, 0.0009, 7.1792},
        {50.0, 2.5, 0.0, 73.0, 25.0, -18.0, 27.1492},             {50.0, 2.5, 0.0, 61.0, -5.0, 29.0, 22.8977},
        {50.0, 2.5, 0.0, 56.0, -27.0, -3.0, 31.9030},             {50.0, 2.5, 0.0, 58.0, 24.0, 15.0, 19.4535},
        {50.0, 2.5, 0.0, 50.0, 3.1736, 0.5854, 1.0000},           {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
        {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630}, {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(Arcade::labDifference(p.l1, p.a1, p.b1, p.l2, p.a2, p.b2), p.difference, 5e-5) << p.l1 << " " << p.a1 << " " << p.b1;
        EXPECT_NEAR(Arcade::labDifference(p.l2, p.a2, p.b2, p.l1, p.a1, p.b1), p.difference, 5e-5) << "either way round";
    }
    // sRGB colours: the same colour, and colours of the palette a child does and does not tell apart.
    struct Seen {
        const char* first;
        const char* second;
        bool apart;
    };
    const Seen seen[] = {
        {"B3FAFF", "00FFE6", false},  // the pale cyan and the aqua of the complaint
        {"FF2A00", "FF0000", false},  // two reds
        {"00FFE6", "00EDFF", false},  // aqua and cyan
        {"FFFFFF", "FFFFFF", false},
        {"FF0000", "2CFF00", true},   // red and green
        {"FFF800", "0037FF", true},   // yellow and blue
        {"8E601E", "FF5FB7", true},   // brown and pink
    };
    for (const Seen& s : seen)
        EXPECT_EQ(Arcade::colourDifference(colour(s.first), colour(s.second)) >= OctopusActivityLayer::kDistinctColours, s.apart)
            << s.first << " and " << s.second;
    EXPECT_FLOAT_EQ(Arcade::colourDifference(colour("7895FF"), colour("7895FF")), 0.0f);
}

TEST(OctopusColourRules, EveryTwoColoursOfThePaletteLookApart) {
    const std::vector<std::string>& palette = OctopusActivityLayer::palette();
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t j = i + 1; j < palette.size(); ++j)
            EXPECT_GE(Arcade::colourDifference(colour(palette[i].c_str()), colour(palette[j].c_str())), OctopusActivityLayer::kColoursApart)
                << palette[i] << " and " << palette[j] << " are no two colours a child tells apart at a glance";
}

TEST(OctopusColourRules, ARoundsFourColoursComeFromThePaletteAndNoTwoLookAlike) {
    std::set<std::string> palette(OctopusActivityLayer::palette().begin(), OctopusActivityLayer::palette().end());
    std::set<std::string> used;
    std::set<std::string> hats;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        QvApp::Common::Utilities::getRandomGenerator().seed(seed);
        const std::vector<cocos2d::Color3B> round = OctopusActivityLayer::drawRoundColours(4);
        ASSERT_EQ(round.size(), 4u) << "seed " << seed;
        hats.insert(hex(round.front()));
        for (size_t i = 0; i < round.size(); ++i) {
            EXPECT_TRUE(palette.count(hex(round[i]))) << hex(round[i]) << " is no colour of the palette (seed " << seed << ")";
            used.insert(hex(round[i]));
            for (size_t j = i + 1; j < round.size(); ++j)
                EXPECT_GE(Arcade::colourDifference(round[i], round[j]), OctopusActivityLayer::kDistinctColours)
                    << hex(round[i]) << " and " << hex(round[j]) << " look alike (seed " << seed << ")";
        }
        if (HasFailure()) return;
    }
    EXPECT_EQ(used, palette) << "every colour of the palette still comes up";
    EXPECT_EQ(hats, palette) << "and every one of them on the hat";
    // A round never asks for more colours than the palette has.
    EXPECT_EQ(OctopusActivityLayer::drawRoundColours(0).size(), 0u);
}

}  // namespace

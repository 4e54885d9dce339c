// The shark's sea as a child sees it: one row of waves from the window's left edge to its right,
// crests rolling on where one wave strip meets the next, with no step, gap or darker band there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../ScreenPixels.h"
#include "TapCatchPlay.h"
#include "cocos2d.h"

namespace curiola::games {
namespace {

// The wave's body (under its light crest line) against the sky and the crest line.
bool isWaveBody(const cocos2d::Color4B& c) { return c.r < 120 && c.g < 175 && c.b > 150; }

TEST(FeedTheSharkQuizLooks, TheWavesRollOnAcrossTheWholeWindow) {
    GameSession s(quizLink("FeedTheSharkQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "FeedTheSharkQuiz"; }, 5.0f));
    s.wait(4.5f);  // the waves and the shark have bobbed and rest
    std::vector<cocos2d::Node*> waves;
    for (const char* id : {"rws133_wave_1", "rws133_wave_2", "rws133_wave_3"}) {
        cocos2d::Node* wave = s.find(id);
        ASSERT_NE(wave, nullptr) << id;
        waves.push_back(wave);
    }
    cocos2d::Node* shark = s.find("rws133_shark_1");
    ASSERT_NE(shark, nullptr);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "tapcatch", "FeedTheSharkQuiz_waves"));

    // The rows the waves may take, and the columns the shark covers (left out).
    float top = 1e9f, bottom = -1e9f;
    for (cocos2d::Node* wave : waves) {
        const cocos2d::Rect b = tapcatch::screenBox(wave);
        top = std::min(top, ScreenPixels::pixelOf(cocos2d::Vec2(b.getMidX(), b.getMaxY())).y);
        bottom = std::max(bottom, ScreenPixels::pixelOf(cocos2d::Vec2(b.getMidX(), b.getMinY())).y);
    }
    const cocos2d::Rect sharkBox = tapcatch::screenBox(shark);
    const float sharkLeft = ScreenPixels::pixelOf(sharkBox.origin).x - 6;
    const float sharkRight = ScreenPixels::pixelOf(cocos2d::Vec2(sharkBox.getMaxX(), sharkBox.getMinY())).x + 6;

    int previousEdge = -1, previousX = -1;
    cocos2d::Color4B previousBody;
    int columnsSeen = 0;
    for (int x = 0; x < frame.width(); ++x) {
        if (x >= sharkLeft && x <= sharkRight) {
            previousEdge = -1;
            continue;
        }
        int edge = -1;
        for (int y = static_cast<int>(top) - 4; y <= static_cast<int>(bottom) && edge < 0; ++y)
            if (isWaveBody(frame.at(x, y))) edge = y;
        ASSERT_GE(edge, 0) << "no wave in column " << x;
        ++columnsSeen;
        const cocos2d::Color4B body = frame.at(x, edge + 12);
        if (previousEdge >= 0 && previousX == x - 1) {
            EXPECT_LE(std::abs(edge - previousEdge), 5) << "the crest line steps at column " << x;
            EXPECT_LT(ScreenPixels::distance(body, previousBody), 30) << "the wave's colour changes at column " << x;
        }
        previousEdge = edge;
        previousX = x;
        previousBody = body;
    }
    EXPECT_GT(columnsSeen, frame.width() / 2);
}

}  // namespace
}  // namespace curiola::games

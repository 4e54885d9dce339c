// The word board (LearnToWriteWords) traced as a child's finger traces: beside the letter's centre
// line, yet on the letter as it is drawn. The first letter of the first word (the c of "cat") written
// a few points to one side of its line is the letter: it is taken, and the word is written to its
// score.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "TracingPlay.h"
#include "WrittenCharacters.h"
#include "controls/TraceableSprite.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

namespace {

using cocos2d::Vec2;
using QvApp::Controls::TraceableSprite;

struct OffCentre {
    const char* what;
    float side;  // points to the right of the way the stroke goes (left when negative)
};
void PrintTo(const OffCentre& row, std::ostream* os) { *os << row.what; }

// The strokes a point apart, each point moved `side` points to the right of the way it goes.
curiola::test::Strokes besideTheLine(const curiola::test::Strokes& strokes, float side) {
    curiola::test::Strokes out;
    for (const auto& line : strokes) {
        curiola::test::Polyline dense{line.front()};
        for (size_t i = 1; i < line.size(); ++i) {
            const int steps = std::max(1, static_cast<int>(std::ceil(line[i - 1].distance(line[i]))));
            for (int k = 1; k <= steps; ++k)
                dense.push_back(line[i - 1].lerp(line[i], static_cast<float>(k) / static_cast<float>(steps)));
        }
        curiola::test::Polyline moved;
        for (size_t i = 0; i < dense.size(); ++i) {
            Vec2 way = dense[std::min(i + 1, dense.size() - 1)] - dense[i > 0 ? i - 1 : 0];
            way.normalize();
            moved.push_back(dense[i] + Vec2(way.y, -way.x) * side);
        }
        out.push_back(moved);
    }
    return out;
}

// The points of the strokes that lie off the letter as it is drawn (where its picture is clear).
int pointsOffTheLetter(TraceableSprite* sprite, const curiola::test::Strokes& strokes) {
    cocos2d::Image picture;
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(sprite->getTexture()->getPath());
    if (full.empty() || !picture.initWithImageFile(full) || picture.getBytesPerPixel() != 4) return -1;
    const int w = picture.getWidth(), h = picture.getHeight();
    const float s = static_cast<float>(w) / sprite->getContentSize().width;
    int off = 0;
    for (const auto& line : strokes)
        for (const Vec2& p : line) {
            const int x = static_cast<int>(p.x * s), y = h - 1 - static_cast<int>(p.y * s);
            off +=
                x < 0 || y < 0 || x >= w || y >= h || picture.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3] < 128;
        }
    return off;
}

class WordBoardOffCentre : public ::testing::TestWithParam<OffCentre> {};

TEST_P(WordBoardOffCentre, TheLetterTracedBesideItsLineOnTheLetterIsTaken) {
    const OffCentre& row = GetParam();
    GameSession s(quizLink("LearnToWriteWords"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "LearnToWriteWords"; }));
    s.skipWaiting(5.6f);  // the word's picture moves to its box, the letters fade in
    auto* first = dynamic_cast<TraceableSprite*>(s.waitForNode("traceable_object_0", 2.0f));
    ASSERT_NE(first, nullptr);
    const curiola::test::Strokes* written = curiola::test::writtenStrokes(first->getTexture()->getPath());
    ASSERT_NE(written, nullptr) << "no written strokes for " << first->getTexture()->getPath();
    const curiola::test::Strokes beside = besideTheLine(*written, row.side);
    ASSERT_EQ(pointsOffTheLetter(first, beside), 0) << "the trace runs off the letter as it is drawn";

    for (const auto& stroke : curiola::test::strokesInWorld(first, beside, 8.0f)) {
        ASSERT_TRUE(s.tracePath(stroke, 1));
        s.step();
    }
    EXPECT_TRUE(s.screenshot("literacy", std::string("LearnToWriteWords_off_centre_") + row.what));
    s.skipWaiting(1.3f);  // the next letter takes the trace
    for (int i = 1; i < 3; ++i) {
        auto* letter = dynamic_cast<TraceableSprite*>(s.waitForNode("traceable_object_" + std::to_string(i), 2.0f));
        ASSERT_NE(letter, nullptr) << "letter " << i;
        traceAlongPath(s, letter);
        s.skipWaiting(1.3f);
    }
    EXPECT_TRUE(s.waitForStoredScore("LearnToWriteWords")) << "the first letter, traced beside its line, is not taken";
}

INSTANTIATE_TEST_SUITE_P(Literacy, WordBoardOffCentre,
                         ::testing::Values(OffCentre{"outside_5", 5.0f}, OffCentre{"outside_7", 7.0f},
                                           OffCentre{"inside_7", -7.0f}),
                         [](const ::testing::TestParamInfo<OffCentre>& info) { return std::string(info.param.what); });

}  // namespace

}  // namespace curiola::games

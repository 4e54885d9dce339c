// The picture tracing quiz (LearnToTrace) traced as a child colours in: a number or a letter shows a
// light body inside a thick dark edge, and the child paints the body with a finger. A body painted
// all over, in strokes that stay on it, is traced: the hidden pictures come in and the quiz ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "ScreenPixels.h"
#include "TracingPlay.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using cocos2d::Vec2;
using QvApp::Quiz::AttributeQuizBaseSprite;

std::string pictureName(cocos2d::Sprite* sprite) {
    const std::string path = sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    return path.substr(path.find_last_of('/') + 1);
}

// The light body of the picture the sprite shows, on a grid of `step` scene points, in the sprite's
// own points: the picture's opaque pixels of a light colour, the dark edge left out.
std::vector<Vec2> bodyPoints(AttributeQuizBaseSprite* sprite, float step) {
    cocos2d::Image image;
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(sprite->getTexture()->getPath());
    if (full.empty() || !image.initWithImageFile(full) || image.getBytesPerPixel() != 4) return {};
    const int w = image.getWidth(), h = image.getHeight();
    const float s = static_cast<float>(w) / sprite->getContentSize().width;  // pixels per sprite point
    const float grid = step / sprite->getScale();                            // sprite points per grid step
    std::vector<Vec2> points;
    for (float y = grid / 2; y < sprite->getContentSize().height; y += grid)
        for (float x = grid / 2; x < sprite->getContentSize().width; x += grid) {
            const int px = static_cast<int>(x * s), py = h - 1 - static_cast<int>(y * s);
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            const unsigned char* p = image.getData() + (static_cast<size_t>(py) * w + px) * 4;
            if (p[3] == 255 && p[0] >= 200 && p[1] >= 200 && p[2] >= 200) points.emplace_back(x, y);
        }
    return points;
}

// Paints the body: strokes from grid point to neighbouring grid point, going on while a neighbour is
// left unpainted and lifted to start again beside the paint where none is (a depth-first walk).
void paintBody(GameSession& s, AttributeQuizBaseSprite* sprite, const std::vector<Vec2>& body, float grid) {
    std::vector<bool> painted(body.size(), false);
    auto neighbour = [&](size_t a, size_t b) { return body[a].distance(body[b]) <= grid * 1.5f; };
    for (size_t start = 0; start < body.size(); ++start) {
        if (painted[start]) continue;
        std::vector<size_t> trail{start};
        painted[start] = true;
        std::vector<Vec2> stroke{body[start]};
        while (!trail.empty()) {
            size_t next = body.size();
            for (size_t i = 0; i < body.size() && next == body.size(); ++i)
                if (!painted[i] && neighbour(trail.back(), i)) next = i;
            if (next == body.size()) {
                // Nothing left beside the finger: it lifts, and comes down again further back.
                trail.pop_back();
                if (stroke.size() > 1) fingerStroke(s, GameSession::toScene(sprite, stroke));
                s.step();
                stroke.clear();
                if (!trail.empty()) stroke.push_back(body[trail.back()]);
                continue;
            }
            painted[next] = true;
            trail.push_back(next);
            stroke.push_back(body[next]);
        }
    }
}

}  // namespace

// An outlined picture and the seed of the program's generator that opens the quiz on it.
struct OutlinedBody {
    std::string picture;
    uint32_t seed;
};
void PrintTo(const OutlinedBody& row, std::ostream* os) { *os << row.picture; }

class LearnToTracePainting : public ::testing::TestWithParam<OutlinedBody> {};

TEST_P(LearnToTracePainting, ABodyPaintedAllOverIsTracedWithoutItsEdge) {
    const OutlinedBody& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(row.seed);
    GameSession s(quizLink("LearnToTrace"));
    AttributeQuizBaseSprite* outline = nullptr;
    ASSERT_TRUE(s.waitUntil([&] { return (outline = outlineToTrace(s)) != nullptr; }, 5.0f)) << "the quiz did not open";
    ASSERT_EQ(pictureName(outline), row.picture) << "the seed opens the quiz on another picture";
    s.wait(1.0f);
    const std::vector<cocos2d::Node*> crayons = s.findAll("menuItem");
    ASSERT_FALSE(crayons.empty()) << "no crayons";
    ASSERT_TRUE(s.tapNode(crayons.front())) << "the first crayon picks its colour";
    constexpr float kGrid = 8.0f;  // scene points between two passes of the finger
    const std::vector<Vec2> body = bodyPoints(outline, kGrid);
    ASSERT_GT(body.size(), 20u) << "no light body";
    paintBody(s, outline, body, kGrid / outline->getScale());
    EXPECT_TRUE(s.screenshot("literacy", "LearnToTrace_painted_" + row.picture.substr(0, row.picture.size() - 4)));
    EXPECT_TRUE(s.waitForStoredScore("LearnToTrace", 1, 6.0f)) << "the body painted all over is not traced";
}

// Before any crayon is picked the finger still draws a line that shows on the light body: a stroke
// down the body's longest column (the stem of the b) is coloured, not white on the whitish letter.
TEST(LearnToTraceLine, BeforeAnyCrayonIsPickedTheLineShowsOnTheLetter) {
    QvApp::Common::Utilities::setRandomSeed(1);
    GameSession s(quizLink("LearnToTrace"));
    AttributeQuizBaseSprite* outline = nullptr;
    ASSERT_TRUE(s.waitUntil([&] { return (outline = outlineToTrace(s)) != nullptr; }, 5.0f)) << "the quiz did not open";
    ASSERT_EQ(pictureName(outline), "outline_letter_b.png") << "the seed opens the quiz on another picture";
    s.wait(1.0f);
    constexpr float kGrid = 4.0f;
    const std::vector<Vec2> body = bodyPoints(outline, kGrid);
    ASSERT_GT(body.size(), 20u) << "no light body";
    std::map<float, std::vector<Vec2>> columns;
    for (const Vec2& p : body) columns[p.x].push_back(p);
    const std::vector<Vec2>* stem = &columns.begin()->second;
    for (const auto& [x, points] : columns)
        if (points.size() > stem->size()) stem = &points;
    ASSERT_GE(stem->size(), 8u) << "no column down the body";
    const Vec2 top = stem->back(), bottom = stem->front();

    ScreenPixels before;
    ASSERT_TRUE(before.capture(s, "literacy", "LearnToTrace_before_the_line"));
    fingerStroke(s, GameSession::toScene(outline, {top, bottom}));
    s.step();
    ScreenPixels after;
    ASSERT_TRUE(after.capture(s, "literacy", "LearnToTrace_line_before_a_crayon"));
    // Along the middle half of the stroke, the line stands out from the body it was drawn on.
    int shown = 0, looked = 0;
    for (float t = 0.25f; t <= 0.75f; t += 0.05f, ++looked) {
        const Vec2 at = ScreenPixels::pixelOf(GameSession::toScene(outline, {top.lerp(bottom, t)}).front());
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (ScreenPixels::distance(before.at(x, y), after.at(x, y)) >= 150) ++shown;
    }
    EXPECT_EQ(shown, looked) << "the line drawn before a crayon is picked hardly shows on the letter";
}

INSTANTIATE_TEST_SUITE_P(Outlines, LearnToTracePainting,
                         ::testing::Values(OutlinedBody{"outline_letter_b.png", 1},
                                           OutlinedBody{"outline_letter_a.png", 2},
                                           OutlinedBody{"outline_number_2.png", 5},
                                           OutlinedBody{"outline_number_3.png", 21}),
                         [](const ::testing::TestParamInfo<OutlinedBody>& info) {
                             const std::string& p = info.param.picture;
                             return p.substr(0, p.size() - 4);
                         });

}  // namespace curiola::games

// The picture tracing quiz (LearnToTrace) traced as a child colours in: a number or a letter shows a
// light body inside a thick dark edge, and the child paints the body with a finger. A body painted
// all over, in strokes that stay on it, is traced: the hidden pictures come in and the quiz ends.
// So is a body traced once along its middle, as a child writes the letter.

#include <gtest/gtest.h>

#include <algorithm>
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

// The outline the quiz opened on, once it shows and has settled; null, the failure said, when the
// quiz does not open or the seed dealt another picture than `picture`.
AttributeQuizBaseSprite* openedOn(GameSession& s, const std::string& picture) {
    AttributeQuizBaseSprite* outline = nullptr;
    if (!s.waitUntil([&] { return (outline = outlineToTrace(s)) != nullptr; }, 5.0f)) {
        ADD_FAILURE() << "the quiz did not open";
        return nullptr;
    }
    if (pictureName(outline) != picture) {
        ADD_FAILURE() << "the seed opens the quiz on " << pictureName(outline) << ", not " << picture;
        return nullptr;
    }
    s.wait(1.0f);
    return outline;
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
    AttributeQuizBaseSprite* outline = openedOn(s, row.picture);
    ASSERT_NE(outline, nullptr);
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

namespace {

// The characters as a child traces them, once along the middle of the light band, in the order and
// way they are written: in the picture's own points (150 x 170, y up), drawn by looking at it.
const std::map<std::string, std::vector<std::vector<Vec2>>>& tracedAlongTheMiddle() {
    static const std::map<std::string, std::vector<std::vector<Vec2>>> strokes = {
        // The legs down from the top, then the bar.
        {"outline_letter_a.png",
         {{{73, 131}, {66, 127}, {60, 110}, {51, 82}, {46, 64}, {38, 39}},
          {{75, 131}, {82, 128}, {96, 82}, {102, 64}, {110, 38}},
          {{50, 66}, {98, 66}}}},
        // The stem down, then each bowl from the stem round to it.
        {"outline_letter_b.png",
         {{{46, 132}, {46, 39}},
          {{46, 132}, {76, 132}, {88, 130}, {95, 126}, {100, 115}, {98, 107}, {96, 101}, {88, 95}, {85, 88}, {46, 88}},
          {{46, 88}, {85, 88}, {96, 82}, {102, 76}, {105, 64}, {104, 54}, {100, 48}, {91, 42}, {82, 40}, {72, 38},
           {46, 39}}}},
        // Over the top and down the slope, then the foot.
        {"outline_number_2.png",
         {{{43, 111}, {46, 123}, {58, 129}, {68, 131}, {80, 130}, {87, 128}, {92, 124}, {96, 115}, {97, 109}, {96, 100},
           {94, 92}, {90, 86}, {80, 72}, {68, 60}, {60, 54}, {56, 40}, {57, 39}, {103, 39}}}},
        // In one go: round the top bowl into the middle, out again and round the lower bowl.
        {"outline_number_3.png",
         {{{44, 114}, {48, 126}, {61, 132}, {82, 132}, {94, 126}, {98, 118}, {94, 104}, {88, 98}, {81, 94}, {67, 88},
           {80, 85}, {92, 79}, {98, 74}, {102, 62}, {98, 50}, {93, 44}, {82, 39}, {74, 38}, {58, 39}, {44, 46},
           {40, 59}}}},
    };
    return strokes;
}

// A finger's line along the polyline: a point every 3 points, swaying 1.5 points either side.
std::vector<Vec2> wobbly(const std::vector<Vec2>& line) {
    std::vector<Vec2> out;
    int k = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec2 from = line[i - 1], to = line[i];
        const Vec2 along = (to - from).getNormalized(), across(-along.y, along.x);
        const int steps = std::max(1, static_cast<int>(from.distance(to) / 3.0f));
        for (int m = i == 1 ? 0 : 1; m <= steps; ++m, ++k)
            out.push_back(from.lerp(to, static_cast<float>(m) / steps) + across * (k % 4 == 1 ? 1.5f : k % 4 == 3 ? -1.5f : 0.0f));
    }
    return out;
}

}  // namespace

TEST_P(LearnToTracePainting, ABodyTracedOnceAlongItsMiddleIsTraced) {
    const OutlinedBody& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(row.seed);
    GameSession s(quizLink("LearnToTrace"));
    AttributeQuizBaseSprite* outline = openedOn(s, row.picture);
    ASSERT_NE(outline, nullptr);
    const auto strokes = tracedAlongTheMiddle().find(row.picture);
    ASSERT_NE(strokes, tracedAlongTheMiddle().end()) << "no strokes written down for " << row.picture;
    for (const auto& stroke : strokes->second) {
        fingerStroke(s, GameSession::toScene(outline, wobbly(stroke)));
        s.step();
    }
    EXPECT_TRUE(s.screenshot("literacy", "LearnToTrace_once_" + row.picture.substr(0, row.picture.size() - 4)));
    EXPECT_TRUE(s.waitForStoredScore("LearnToTrace", 1, 6.0f)) << "traced once along the middle of its band, "
                                                                 << row.picture << " is not accepted";
}

// Before any crayon is picked the finger still draws a line that shows on the light body: a stroke
// down the body's longest column (the stem of the b) is coloured, not white on the whitish letter.
TEST(LearnToTraceLine, BeforeAnyCrayonIsPickedTheLineShowsOnTheLetter) {
    QvApp::Common::Utilities::setRandomSeed(1);
    GameSession s(quizLink("LearnToTrace"));
    AttributeQuizBaseSprite* outline = openedOn(s, "outline_letter_b.png");
    ASSERT_NE(outline, nullptr);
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

// The scratch pad as a child sees it: the coloured scene that a finger rubs free lies exactly under
// the grey cover, so a rubbed strip shows the same shapes at the same height, not a shifted scene.

#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "TestEnv.h"
#include "games/literacy/ScratchPad.h"
#include "../GameSteps.h"
#include "base/Director.h"
#include "platform/Image.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::ScratchPad;

struct Frame {
    cocos2d::Image image;
    float scale = 1.0f;  // frame pixels per scene point
    // The luminance at scene point (x, y) (y up).
    double luminance(float x, float y) const {
        const int px = static_cast<int>(x * scale);
        const int py = image.getHeight() - 1 - static_cast<int>(y * scale);
        const unsigned char* p =
            image.getData() + (static_cast<size_t>(py) * image.getWidth() + px) * image.getBytesPerPixel();
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
};

bool grab(GameSession& s, const std::string& name, Frame* frame) {
    if (!s.screenshot("literacy", name)) return false;
    const auto path = std::filesystem::path(curiola::test::binaryDir()) / "screenshots" / "literacy" / (name + ".png");
    if (!frame->image.initWithImageFile(path.string())) return false;
    frame->scale = static_cast<float>(frame->image.getWidth()) / cocos2d::Director::getInstance()->getVisibleSize().width;
    return true;
}

// The correlation of the rubbed strip with the cover moved `shift` points down, over the strip's core.
double correlation(const Frame& cover, const Frame& rubbed, const cocos2d::Rect& core, float shift) {
    std::vector<double> a, b;
    for (float y = core.getMinY(); y < core.getMaxY(); y += 2.0f)
        for (float x = core.getMinX(); x < core.getMaxX(); x += 3.0f) {
            a.push_back(rubbed.luminance(x, y));
            b.push_back(cover.luminance(x, y + shift));
        }
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(a.size());
    mb /= static_cast<double>(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

TEST(ScratchPadPlay, TheRubbedStripShowsTheSceneRightUnderTheCover) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("ScratchPad"));
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return dynamic_cast<ScratchPad*>(s.currentQuiz()) != nullptr; }));
    s.wait(1.0f);
    auto* pad = dynamic_cast<ScratchPad*>(s.currentQuiz());
    Frame cover, rubbed;
    ASSERT_TRUE(grab(s, "ScratchPad_cover", &cover));

    // A finger rubs a band across the middle of the pad, one half brush apart, left to right.
    const cocos2d::Vec2 o = pad->getQuizAreaOrigin();
    const cocos2d::Size area = pad->getQuizAreaSize();
    const cocos2d::Size brush = pad->getBrushSize();
    ASSERT_GT(brush.height, 0.0f);
    const float bottom = o.y + area.height * 0.25f, top = o.y + area.height * 0.7f;
    const float left = o.x + 150.0f, right = o.x + area.width - 150.0f;
    const int moves = static_cast<int>((right - left) / brush.width) + 2;
    for (float y = bottom; y <= top; y += brush.height / 2) s.dragFromTo({left, y}, {right, y}, moves);
    s.step(2);
    ASSERT_EQ(s.currentQuiz(), pad) << "a band alone does not finish the pad";
    ASSERT_TRUE(grab(s, "ScratchPad_band", &rubbed));

    // The rubbed core matches the cover best where nothing is shifted.
    const cocos2d::Rect core(left + brush.width, bottom + brush.height, right - left - 2 * brush.width,
                             top - bottom - 2 * brush.height);
    float best = 0.0f;
    double bestValue = -2.0;
    for (float shift = -60.0f; shift <= 60.0f; shift += 1.0f) {
        const double c = correlation(cover, rubbed, core, shift);
        if (c > bestValue) bestValue = c, best = shift;
    }
    EXPECT_LE(std::abs(best), 2.0f) << "the coloured scene lies " << best << " points off the grey one";
    EXPECT_GT(bestValue, 0.5) << "the rubbed strip shows the scene of the cover";
}

}  // namespace
}  // namespace curiola::games

// The scratch pad as a child sees it: the cover shows the scene in greys only, and the coloured scene
// that a finger rubs free lies exactly under it, so a rubbed strip shows the same shapes at the same
// height, not a shifted scene.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "TestEnv.h"
#include "framework/QuizBaseLayer.h"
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

// The middle height of what the cover draws in the column band [x0, x1] between y0 and y1 (scene
// points): the rows whose pixels stand out from the cover's dark ground. NAN when nothing does.
float drawnMiddle(const Frame& cover, float x0, float x1, float y0, float y1, double ground) {
    float low = NAN, high = NAN;
    for (float y = y0; y <= y1; y += 1.0f)
        for (float x = x0; x <= x1; x += 1.0f)
            if (std::abs(cover.luminance(x, y) - ground) > 40.0) {
                if (std::isnan(low)) low = y;
                high = y;
                break;
            }
    return std::isnan(low) ? NAN : (low + high) / 2;
}

// The scratch pad of the session, a second after it opened (its cover laid), or null.
ScratchPad* openedPad(GameSession& s) {
    if (!s.started() || !s.waitUntil([&] { return dynamic_cast<ScratchPad*>(s.currentQuiz()) != nullptr; })) return nullptr;
    s.wait(1.0f);
    return dynamic_cast<ScratchPad*>(s.currentQuiz());
}

// Before a finger touches it, the cover shows no colour: no rim of an object's own colours around its
// grey copy. The buttons in the lower corners aside.
TEST(ScratchPadPlay, TheCoverShowsTheSceneInGreysOnly) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("ScratchPad"));
    ScratchPad* pad = openedPad(s);
    ASSERT_NE(pad, nullptr) << "the scratch pad opens from its link";
    Frame cover;
    ASSERT_TRUE(grab(s, "ScratchPad_cover_greys", &cover));
    const cocos2d::Vec2 o = pad->getQuizAreaOrigin();
    const cocos2d::Size area = pad->getQuizAreaSize();
    const cocos2d::Size corner = QvApp::Quiz::QuizBaseLayer::buttonCornerSize();
    const int bpp = cover.image.getBytesPerPixel();
    int coloured = 0;
    cocos2d::Vec2 first;
    for (float y = o.y + 1.0f; y < o.y + area.height - 1.0f; y += 1.0f / cover.scale)
        for (float x = o.x + 1.0f; x < o.x + area.width - 1.0f; x += 1.0f / cover.scale) {
            if (y < o.y + corner.height && (x < o.x + corner.width || x > o.x + area.width - corner.width)) continue;
            const int px = static_cast<int>(x * cover.scale);
            const int py = cover.image.getHeight() - 1 - static_cast<int>(y * cover.scale);
            const unsigned char* p = cover.image.getData() + (static_cast<size_t>(py) * cover.image.getWidth() + px) * bpp;
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40 && coloured++ == 0) first = {x, y};
        }
    EXPECT_EQ(coloured, 0) << "coloured pixels on the grey cover, the first at " << first.x << ", " << first.y;
}

TEST(ScratchPadPlay, TheRubbedStripShowsTheSceneRightUnderTheCover) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("ScratchPad"));
    ScratchPad* pad = openedPad(s);
    ASSERT_NE(pad, nullptr) << "the scratch pad opens from its link";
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

    // Each object of the coloured scene the finger uncovered stands where the cover draws its grey copy.
    cocos2d::Node* revealed = nullptr;
    for (cocos2d::Node* child : pad->getChildren())
        if (child->getLocalZOrder() == 1 && !child->getChildren().empty()) revealed = child;
    ASSERT_NE(revealed, nullptr) << "the coloured scene is shown once the finger touches the pad";
    const double ground = cover.luminance(o.x + 4.0f, o.y + area.height - 4.0f);  // the cover's dark ground
    const cocos2d::Rect window(o, area);
    std::vector<float> offsets;
    for (cocos2d::Node* object : revealed->getChildren()) {
        const cocos2d::Size size = object->getContentSize();
        const cocos2d::Vec2 a = object->convertToWorldSpace(cocos2d::Vec2::ZERO);
        const cocos2d::Vec2 b = object->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
        const cocos2d::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        if (box.size.height < 20.0f || box.getMinY() < o.y + 30.0f || box.getMaxY() > o.y + area.height - 30.0f ||
            box.getMinX() < o.x + 4.0f || box.getMaxX() > o.x + area.width - 4.0f)
            continue;
        const float middle = drawnMiddle(cover, box.getMinX() + box.size.width * 0.35f,
                                         box.getMaxX() - box.size.width * 0.35f, box.getMinY() - 25.0f,
                                         box.getMaxY() + 25.0f, ground);
        if (!std::isnan(middle)) offsets.push_back(middle - box.getMidY());
    }
    ASSERT_FALSE(offsets.empty()) << "the scene has objects the cover draws";
    std::sort(offsets.begin(), offsets.end());
    const float median = offsets[offsets.size() / 2];
    EXPECT_LE(std::abs(median), 1.5f) << "the grey cover lies " << median << " points off the coloured scene";
}

}  // namespace
}  // namespace curiola::games

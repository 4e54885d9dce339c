// The monster board's shape set as a child meets it: the shape stands on the monster with a dot
// where to start, and a finger going round the shape's rim from that dot, as a finger wobbles a
// few points either side of the line, writes it and ends the play.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "TracingPlay.h"
#include "cocos2d.h"
#include "controls/TraceableSprite.h"
#include "games/literacy/LearnToWriteV5.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::LearnToWriteV5;

bool showsAShape(QvApp::Controls::TraceableSprite* sprite) {
    return sprite && sprite->getTexture() && sprite->getTexture()->getPath().find("/tracing/shape_2/") != std::string::npos;
}

// Drawn: itself and everything it hangs on visible, and itself not faded out.
bool shows(cocos2d::Node* node) {
    if (node->getDisplayedOpacity() == 0) return false;
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The middle of the shape's rim as its picture draws it, by the angle from the picture's centre (in
// its points): the farthest solid pixel that way, less half the rim's width (a twentieth of the
// picture's width). Empty when the picture cannot be read.
std::function<float(float)> rimOf(cocos2d::Sprite* sprite) {
    auto picture = std::make_shared<cocos2d::Image>();
    if (!picture->initWithImageFile(cocos2d::FileUtils::getInstance()->fullPathForFilename(sprite->getTexture()->getPath())) ||
        !picture->hasAlpha())
        return nullptr;
    const cocos2d::Size size = sprite->getContentSize();
    const float s = static_cast<float>(picture->getWidth()) / size.width;
    return [picture, size, s](float angle) {
        const cocos2d::Vec2 centre(size.width / 2, size.height / 2), way(std::cos(angle), std::sin(angle));
        float edge = 0;
        for (float r = 0; r < size.width; r += 0.5f) {
            const cocos2d::Vec2 p = centre + way * r;
            const int x = static_cast<int>(p.x * s), y = picture->getHeight() - 1 - static_cast<int>(p.y * s);
            if (x < 0 || y < 0 || x >= picture->getWidth() || y >= picture->getHeight()) break;
            if (picture->getData()[(static_cast<size_t>(y) * picture->getWidth() + x) * 4 + 3] > 128) edge = r;
        }
        return edge - 0.025f * size.width;
    };
}

TEST(LearnToWriteV5Shape, TheShapeShowsWhereToStartAndAFingerRoundItsRimWritesIt) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("LearnToWriteV5"));
    QvApp::Controls::TraceableSprite* sprite = nullptr;
    // The sets come in a shuffled order: the next button goes on to the next set.
    for (int set = 0; set < 3 && !showsAShape(sprite); ++set) {
        if (set > 0) {
            ASSERT_TRUE(s.tapNode("nextButton"));
            s.skipWaiting(1.5f);
        }
        sprite = waitForTracingSprite(s);
    }
    ASSERT_TRUE(showsAShape(sprite)) << "no set shows a shape";
    s.wait(0.5f);
    EXPECT_TRUE(s.screenshot("literacy", "LearnToWriteV5_shape"));

    // The shape set shows the monster, the shape over it, and the dot to start from on the shape's rim.
    cocos2d::Node* monster = s.find("monster_base_sprite");
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(shows(monster));
    EXPECT_TRUE(s.drawnAbove(sprite, monster)) << "the shape is drawn under the monster";
    cocos2d::Node* cue = s.find(LearnToWriteV5::StartCueSelector);
    ASSERT_NE(cue, nullptr) << "nothing shows where to start";
    EXPECT_TRUE(shows(cue));
    const cocos2d::Size size = sprite->getContentSize();
    const cocos2d::Vec2 centre(size.width / 2, size.height / 2);
    ASSERT_EQ(cue->getParent(), sprite) << "the start dot does not go with the shape";
    const cocos2d::Vec2 start = cue->getPosition();
    const float from = std::atan2(start.y - centre.y, start.x - centre.x);
    const auto rim = rimOf(sprite);
    ASSERT_TRUE(rim != nullptr) << "the shape's picture cannot be read";
    EXPECT_NEAR(start.distance(centre), rim(from), 5.0f) << "the start dot lies off the shape's rim";

    // From the dot once round the rim and a little on, anticlockwise, wandering 5 points either side
    // of the line.
    std::vector<cocos2d::Vec2> stroke;
    for (int k = 0; k <= 380; k += 2) {
        const float a = from + static_cast<float>(k) * 3.14159265f / 180.0f;
        const float r = rim(a) + 5.0f * std::sin(7.0f * (a - from));
        stroke.push_back(sprite->convertToWorldSpace(centre + cocos2d::Vec2(std::cos(a), std::sin(a)) * r));
    }
    fingerStroke(s, stroke);
    EXPECT_TRUE(s.waitForStoredScore("LearnToWriteV5")) << "the shape traced round its rim was not accepted";
}

}  // namespace
}  // namespace curiola::games

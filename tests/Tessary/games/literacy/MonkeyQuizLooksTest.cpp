// The monkey's jungle as a child sees it: the four branches hang under the strip of leaves and the
// banana the monkey jumps to shows whole on the last one; neither waits behind the leaves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ScreenPixels.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

std::string imageOf(const char* id) {
    auto* o = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    return o ? o->imagePath : std::string();
}

// The quiz's sprites that show this picture.
std::vector<cocos2d::Node*> spritesShowing(cocos2d::Node* quiz, const std::string& image) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* child : quiz->getChildren()) {
        const auto* record = AttributeBasedQuizLayer::getSchema(child);
        if (record && record->imageUri == image) out.push_back(child);
    }
    return out;
}

// The share of the picture's solid ink, sampled over the sprite's box, that the window shows in the
// picture's own colours there (1: all of it in sight; a part behind something else does not count).
float shareInSight(const ScreenPixels& frame, cocos2d::Node* sprite, const std::string& image) {
    auto picture = std::make_unique<cocos2d::Image>();
    if (!picture->initWithImageFile(cocos2d::FileUtils::getInstance()->fullPathForFilename(image)) || !picture->hasAlpha())
        return 0.0f;
    const cocos2d::Rect world = QvApp::Common::DomUtils::getWorldBoundingBox(sprite);
    const cocos2d::Vec2 topLeft = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMinX(), world.getMaxY()));
    const cocos2d::Vec2 bottomRight = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMaxX(), world.getMinY()));
    auto pictureAt = [&](int x, int y) {
        const unsigned char* p = picture->getData() + (static_cast<size_t>(y) * picture->getWidth() + x) * 4;
        return cocos2d::Color4B(p[0], p[1], p[2], p[3]);
    };
    int compared = 0, alike = 0;
    for (int gy = 1; gy < 30; ++gy)
        for (int gx = 1; gx < 30; ++gx) {
            const int ix = picture->getWidth() * gx / 30, iy = picture->getHeight() * gy / 30;
            // Only inside the ink and away from its edges, where the picture is one flat colour.
            const cocos2d::Color4B c = pictureAt(ix, iy);
            bool flat = true;
            for (int dy = -2; dy <= 2 && flat; ++dy)
                for (int dx = -2; dx <= 2 && flat; ++dx) {
                    const int x = std::clamp(ix + dx, 0, picture->getWidth() - 1);
                    const int y = std::clamp(iy + dy, 0, picture->getHeight() - 1);
                    flat = pictureAt(x, y).a == 255 && ScreenPixels::distance(pictureAt(x, y), c) < 30;
                }
            if (!flat) continue;
            const float sx = topLeft.x + (bottomRight.x - topLeft.x) * gx / 30.0f;
            const float sy = topLeft.y + (bottomRight.y - topLeft.y) * gy / 30.0f;
            ++compared;
            if (ScreenPixels::distance(frame.at(static_cast<int>(sx), static_cast<int>(sy)), c) < 60) ++alike;
        }
    return compared > 0 ? static_cast<float>(alike) / static_cast<float>(compared) : 0.0f;
}

TEST(MonkeyQuizLooks, TheBranchesAndTheBananaShowUnderTheLeaves) {
    GameSession s(quizLink("MonkeyQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "MonkeyQuiz"; }, 5.0f));
    s.wait(1.0f);
    cocos2d::Node* quiz = s.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    const std::string banana = imageOf("fruit_set1_banana"), branch = imageOf("rws139_branch");
    const std::vector<cocos2d::Node*> bananas = spritesShowing(quiz, banana), branches = spritesShowing(quiz, branch);
    ASSERT_EQ(bananas.size(), 1u);
    ASSERT_EQ(branches.size(), 4u);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "literacy", "MonkeyQuiz_jungle"));

    EXPECT_GE(shareInSight(frame, bananas.front(), banana), 0.9f) << "the banana the monkey runs to is in sight";
    // A branch hangs from the leaves: its top may tuck under them, most of it shows.
    for (size_t i = 0; i < branches.size(); ++i)
        EXPECT_GE(shareInSight(frame, branches[i], branch), 0.6f) << "branch " << i << " is in sight";
}

}  // namespace
}  // namespace curiola::games

// The monkey's jungle as a child sees it: the four branches hang under the strip of leaves and the
// banana the monkey jumps to shows whole on the last one; neither waits behind the leaves. The monkey
// sits on a branch, on the first and, after his run, on the last. The letters to choose read upright,
// though their tiles hang turned.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../ScreenPixels.h"
#include "WordPlay.h"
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

// The scene's heights (world y) of the picture's lowest and highest inked rows in the columns from
// `from` to `to` (shares of its width), the sprite placed as the quiz shows it; nothing when it has none.
std::optional<std::pair<float, float>> inkHeights(cocos2d::Node* sprite, const std::string& image, float from, float to) {
    auto picture = std::make_unique<cocos2d::Image>();
    if (!picture->initWithImageFile(cocos2d::FileUtils::getInstance()->fullPathForFilename(image)) || !picture->hasAlpha())
        return std::nullopt;
    const int w = picture->getWidth(), h = picture->getHeight();
    int top = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = static_cast<int>(from * w); x < static_cast<int>(to * w); ++x)
            if (picture->getData()[(static_cast<size_t>(y) * w + x) * 4 + 3] > 40) {
                if (top < 0) top = y;
                bottom = y;
            }
    if (top < 0) return std::nullopt;
    const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(sprite);
    return std::make_pair(box.getMinY() + box.size.height * static_cast<float>(h - 1 - bottom) / h,
                          box.getMinY() + box.size.height * static_cast<float>(h - top) / h);
}

// The monkey sits on a branch: his seat (the lowest ink of his picture) lies on the wood of the branch
// nearest under him, not below it and not above it.
void expectTheMonkeyOnABranch(GameSession& s, const char* when) {
    SCOPED_TRACE(when);
    cocos2d::Node* quiz = s.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* monkey = s.find("monkey");
    ASSERT_NE(monkey, nullptr);
    const std::string branch = imageOf("rws139_branch");
    cocos2d::Node* nearest = nullptr;
    for (cocos2d::Node* b : spritesShowing(quiz, branch))
        if (!nearest || std::fabs(GameSession::centreOf(b).x - GameSession::centreOf(monkey).x) <
                            std::fabs(GameSession::centreOf(nearest).x - GameSession::centreOf(monkey).x))
            nearest = b;
    ASSERT_NE(nearest, nullptr);
    // The wood, left of the leaf at the branch's right end.
    const auto wood = inkHeights(nearest, branch, 0.3f, 0.5f);
    const auto body = inkHeights(monkey, imageOf("rws139_monkey_1"), 0.0f, 1.0f);
    ASSERT_TRUE(wood && body);
    EXPECT_GE(body->first, wood->first - 1.0f) << "the monkey hangs " << wood->first - body->first << " points below the branch";
    EXPECT_LE(body->first, wood->second + 1.0f) << "the monkey floats " << body->first - wood->second << " points above the branch";
}

TEST(MonkeyQuizLooks, TheMonkeySitsOnTheFirstBranchAndAfterHisRunOnTheLast) {
    words::seed();
    GameSession s(quizLink("MonkeyQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "MonkeyQuiz"; }, 5.0f));
    s.wait(0.5f);
    expectTheMonkeyOnABranch(s, "at the start");
    words::dragEveryPieceHome(s, "word0", "word0", 0.5f);
    s.skipWaiting(4.0f);  // three jumps of 1 s with 0.5 s between
    expectTheMonkeyOnABranch(s, "at the banana");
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

// How far the node is drawn turned on the screen: the turns of it and everything it hangs on, in
// degrees between -180 and 180.
float turnOnScreen(cocos2d::Node* node) {
    float turned = 0;
    for (cocos2d::Node* n = node; n; n = n->getParent()) turned += n->getRotation();
    return std::remainder(turned, 360.0f);
}

// The letter a tile shows: the picture in the tile's inner box.
cocos2d::Node* letterOn(cocos2d::Node* tile) {
    cocos2d::Node* box = QvApp::Common::DomUtils::querySelector(tile, "bundle_inner_sprite");
    return box && !box->getChildren().empty() ? box->getChildren().front() : nullptr;
}

void expectLettersUpright(const std::vector<cocos2d::Node*>& tiles, const char* when) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        cocos2d::Node* letter = letterOn(tiles[i]);
        ASSERT_NE(letter, nullptr) << when << ": tile " << i;
        EXPECT_NEAR(turnOnScreen(letter), 0.0f, 1.0f) << when << ": the letter of tile " << i << " is drawn turned";
    }
}

// A "b" hanging turned reads as something else: each letter stays upright on its branch, in the
// finger, and back on its branch after a wrong drop.
TEST(MonkeyQuizLooks, TheLettersToChooseReadUpright) {
    words::seed();
    GameSession s(quizLink("MonkeyQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "MonkeyQuiz"; }, 5.0f));
    s.wait(0.6f);
    const auto right = words::piecesOf(s, "word0", "word0", true);
    const auto other = words::piecesOf(s, "word0", "word0", false);
    const auto holes = words::holesOf(s, "word0");
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    ASSERT_EQ(holes.size(), 1u);
    const std::vector<cocos2d::Node*> tiles = {right.front(), other.front()};
    expectLettersUpright(tiles, "on the branches");

    const cocos2d::Vec2 from = GameSession::centreOf(other.front()), box = GameSession::centreOf(holes.front());
    ASSERT_TRUE(s.press(from, other.front()));
    for (int k = 1; k <= 12; ++k) ASSERT_TRUE(s.moveTo(from.lerp(box, k / 12.0f)));
    s.wait(0.3f);
    expectLettersUpright({other.front()}, "in the finger");
    s.lift();
    s.wait(0.6f);
    expectLettersUpright(tiles, "after a wrong drop");
}

}  // namespace
}  // namespace curiola::games

// The word jigsaw as a child sees it: once the slices are swapped into place the board shows the
// word's picture whole, the slices meeting edge to edge with no frame or gap between them, and no
// larger than the picture is drawn (a picture blown up shows soft, with every edge smeared).

#include <gtest/gtest.h>

#include <algorithm>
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
#include "utils/Utilities.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

std::string param(cocos2d::Node* tile, const char* key) {
    auto* record = AttributeBasedQuizLayer::getSchema(tile);
    return record ? QvApp::Common::Utilities::getArgMap(record->imageUri)[key] : std::string();
}

// The slices ordered by the part of the picture they show, left to right.
std::vector<cocos2d::Node*> slicesInPictureOrder(GameSession& s) {
    std::vector<cocos2d::Node*> tiles = s.findAll("imgTiles");
    std::sort(tiles.begin(), tiles.end(),
              [](cocos2d::Node* a, cocos2d::Node* b) { return std::stof(param(a, "x")) < std::stof(param(b, "x")); });
    return tiles;
}

std::vector<cocos2d::Node*> slotsLeftToRight(GameSession& s) {
    std::vector<cocos2d::Node*> slots = s.findAll("maskTiles");
    std::sort(slots.begin(), slots.end(), [](cocos2d::Node* a, cocos2d::Node* b) { return a->getPositionX() < b->getPositionX(); });
    return slots;
}

// Swaps slices by dragging until each rests in its own slot; false when that does not come.
bool solve(GameSession& s) {
    const auto slots = slotsLeftToRight(s);
    if (slots.size() != 3) return false;
    for (int round = 0; round < 6; ++round) {
        const auto slices = slicesInPictureOrder(s);
        bool moved = false;
        for (size_t i = 0; i < slices.size() && !moved; ++i) {
            if (slices[i]->getPosition().distance(slots[i]->getPosition()) < 1.0f) continue;
            s.dragFromTo(GameSession::centreOf(slices[i]), GameSession::centreOf(slots[i]));
            s.wait(0.8f);
            moved = true;
        }
        if (!moved) return true;
    }
    return false;
}

// The picture a slice shows: the innermost sprite of the tile.
cocos2d::Node* slicePicture(cocos2d::Node* tile) {
    cocos2d::Node* n = tile;
    while (n && !n->getChildren().empty()) n = n->getChildren().back();
    return n;
}

cocos2d::Rect pixelBox(cocos2d::Node* node) {
    const cocos2d::Rect world = QvApp::Common::DomUtils::getWorldBoundingBox(node);
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMinX(), world.getMaxY()));
    const cocos2d::Vec2 b = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMaxX(), world.getMinY()));
    return cocos2d::Rect(a.x, a.y, b.x - a.x, b.y - a.y);  // top-left origin, rows down
}

TEST(JigsawWordQuizLooks, TheSolvedBoardShowsTheWordsPictureWhole) {
    GameSession s(quizLink("JigsawWordQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "JigsawWordQuiz"; }, 5.0f));
    s.wait(1.0f);
    ASSERT_TRUE(solve(s)) << "the slices swap into place";
    const auto slices = slicesInPictureOrder(s);
    ASSERT_EQ(slices.size(), 3u);

    // Edge to edge: each slice's picture starts where the one before it ends, on one line.
    std::vector<cocos2d::Rect> boxes;
    for (cocos2d::Node* tile : slices) boxes.push_back(pixelBox(slicePicture(tile)));
    for (size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].getMinX(), boxes[i - 1].getMaxX(), 1.5f) << "no gap before slice " << i;
        EXPECT_NEAR(boxes[i].getMinY(), boxes[0].getMinY(), 1.0f);
        EXPECT_NEAR(boxes[i].size.height, boxes[0].size.height, 1.0f);
    }

    // At its own size: a point of the picture takes at most a point of the window.
    const float shownPoints = boxes[0].size.width / ScreenPixels::pixelsPerPoint();
    EXPECT_LE(shownPoints, std::stof(param(slices[0], "w")) * 1.02f)
        << "a slice " << std::stof(param(slices[0], "w")) << " points of the picture wide shows " << shownPoints
        << " points wide: the picture is blown up";

    // The board shows the picture itself: sampled points of the whole cut, mapped onto the three
    // slices as one picture, carry the picture's own colours.
    auto* object = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(param(slices[0], "id"));
    ASSERT_NE(object, nullptr);
    auto picture = std::make_unique<cocos2d::Image>();
    ASSERT_TRUE(picture->initWithImageFile(cocos2d::FileUtils::getInstance()->fullPathForFilename(object->imagePath)));
    ASSERT_TRUE(picture->hasAlpha());
    const float pointsWide = QvApp::Common::Utilities::getSpriteDimensions(object->imagePath).width;
    const float px = picture->getWidth() / pointsWide;  // picture pixels per picture point
    const float cutX = std::stof(param(slices[0], "x")), cutY = std::stof(param(slices[0], "y"));
    const float cutW = 3 * std::stof(param(slices[0], "w")), cutH = std::stof(param(slices[0], "h"));

    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "literacy", "JigsawWordQuiz_solved"));
    const cocos2d::Rect whole(boxes[0].getMinX(), boxes[0].getMinY(), boxes[2].getMaxX() - boxes[0].getMinX(),
                              boxes[0].size.height);
    auto pictureAt = [&](int x, int y) {
        const unsigned char* p = picture->getData() + (static_cast<size_t>(y) * picture->getWidth() + x) * 4;
        return cocos2d::Color4B(p[0], p[1], p[2], p[3]);
    };
    int compared = 0, alike = 0;
    for (int gy = 1; gy < 40; ++gy)
        for (int gx = 1; gx < 60; ++gx) {
            const float u = cutX + cutW * gx / 60.0f, v = cutY + cutH * gy / 40.0f;
            const int ix = static_cast<int>(u * px), iy = static_cast<int>(v * px);
            // Only inside the picture's ink and away from its edges, where a pixel's place cannot blur it.
            bool flat = true;
            const cocos2d::Color4B c = pictureAt(ix, iy);
            for (int dy = -3; dy <= 3 && flat; ++dy)
                for (int dx = -3; dx <= 3 && flat; ++dx) {
                    const int x = std::clamp(ix + dx, 0, picture->getWidth() - 1), y = std::clamp(iy + dy, 0, picture->getHeight() - 1);
                    const cocos2d::Color4B n = pictureAt(x, y);
                    flat = n.a == 255 && ScreenPixels::distance(n, c) < 30;
                }
            if (!flat) continue;
            const cocos2d::Color4B shown = frame.at(static_cast<int>(whole.getMinX() + whole.size.width * gx / 60.0f),
                                                    static_cast<int>(whole.getMinY() + whole.size.height * gy / 40.0f));
            ++compared;
            if (ScreenPixels::distance(shown, c) < 60) ++alike;
        }
    ASSERT_GT(compared, 100) << "enough of the picture to compare";
    EXPECT_GE(alike, compared * 9 / 10) << alike << " of " << compared << " points show the picture where the whole picture has them";
}

}  // namespace
}  // namespace curiola::games

// The two ready-made quiz sprites, drawn on the offscreen view.

#include "AttributeQuizSpriteTestSupport.h"

#include "framework/ReadyMadeQuizSprites.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldSceneSchema.h"

namespace curiola::test {
namespace {

using cocos2d::Color3B;
using cocos2d::Vec2;
using QvApp::Quiz::createColoredRectSprite;
using QvApp::Quiz::createGreyScaleSceneSprite;

class AttributeQuizSpriteReadyMadeTest : public AttributeSpriteTest {};

TEST_F(AttributeQuizSpriteReadyMadeTest, ColouredRectangleTakesHeightBeforeWidth) {
    struct Case {
        float height, width;
        const char* color;
        uint8_t opacity;
        Color3B shown;  // over the black clear colour
    };
    const Case cases[] = {
        {10, 200, "FFFFFF", 255, {255, 255, 255}},
        {60, 20, "1ba1e2", 255, {0x1b, 0xa1, 0xe2}},
        {30, 30, "ff0000", 128, {128, 0, 0}},
        {30, 30, "not a colour", 255, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        auto* sprite = createColoredRectSprite(c.height, c.width, c.color, c.opacity);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(near(sprite->getContentSize(), cocos2d::Size(c.width, c.height)));
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
        sprite->setPosition(128, 128);
        scene->addChild(sprite);
        step();
        EXPECT_TRUE(rgbNear(pixel(128, 128), c.shown, 2));
        // Just outside the rectangle the screen stays clear.
        EXPECT_TRUE(rgbNear(pixel(128 + static_cast<int>(c.width / 2) + 2, 128), Color3B(0, 0, 0), 2));
        sprite->removeFromParent();
    }
}

TEST_F(AttributeQuizSpriteReadyMadeTest, GreySceneIsADarkScratchableBackgroundWithGreyObjects) {
    EXPECT_EQ(createGreyScaleSceneSprite("NoSuchScene"), nullptr);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("NoSuchScene") != std::string::npos; }));

    const std::string id = "RealWorldScene_189";
    auto* record = QvApp::RealWorld::RealWorldSceneStore::getInstance()->getScene(id);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->objects.empty());
    auto* root = createGreyScaleSceneSprite(id);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->scratchable);
    EXPECT_EQ(root->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(root->getOpacity(), 245);
    EXPECT_EQ(root->sourceUri, record->backgroundImage);
    ASSERT_EQ(root->getChildrenCount(), record->objects.size());

    for (size_t i = 0; i < record->objects.size(); ++i) {
        const auto* object = record->objects[i];
        SCOPED_TRACE(object->id);
        auto* child = dynamic_cast<Sprite*>(root->getChildren().at(i));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->sourceUri, object->imagePath);
        EXPECT_TRUE(near(child->getPosition(), object->position));
        EXPECT_EQ(child->getLocalZOrder(), object->zIndex);
        ASSERT_NE(child->overlayCanvas, nullptr);
        EXPECT_GT(child->scratchablePixelCount, 0);
        // The grey layer reaches over the whole picture, also one that is not a whole number of points
        // wide or high (the bubble): a layer cut at its right or top edge shows the picture cut flat there.
        const cocos2d::Size size = child->getContentSize();
        ASSERT_NE(child->overlayCanvas->getSprite(), nullptr);
        const cocos2d::Size layer = child->overlayCanvas->getSprite()->getContentSize();  // shown centred on the canvas
        const Vec2 corner = child->overlayCanvas->getPosition() - Vec2(layer.width / 2, layer.height / 2);
        EXPECT_LE(corner.x, 0.01f);
        EXPECT_LE(corner.y, 0.01f);
        EXPECT_GE(corner.x + layer.width, size.width - 0.01f) << "cut at the right";
        EXPECT_GE(corner.y + layer.height, size.height - 0.01f) << "cut at the top";
        // The picture's copy is grey wherever it shows.
        cocos2d::Image* image = child->sourceImage;
        ASSERT_NE(image, nullptr);
        int visible = 0;
        for (int y = 0; y < image->getHeight(); y += 3)
            for (int x = 0; x < image->getWidth(); x += 3) {
                const auto p = imagePixel(image, x, y);
                if (p.a == 0) continue;
                ++visible;
                ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << ", " << y;
            }
        EXPECT_GT(visible, 0);
    }

    // On screen: the background is nearly black, each object shows its grey layer.
    root->setAnchorPoint(Vec2(0, 0));
    root->setPosition(0, 0);
    scene->addChild(root);
    step();
    const auto* jelly = record->objects[1];
    const auto shown = pixel(static_cast<int>(jelly->position.x), static_cast<int>(jelly->position.y));
    EXPECT_LE(std::abs(shown.r - shown.g), 3);
    EXPECT_LE(std::abs(shown.g - shown.b), 3);
    EXPECT_GT(shown.r, 20);
    const auto corner = pixel(200, 100);
    EXPECT_LT(corner.r + corner.g + corner.b, 40);

    // A scene without objects still gives its background, scratchable and tinted.
    const auto placements = record->objects;
    record->objects.clear();
    auto* empty = createGreyScaleSceneSprite(id);
    record->objects = placements;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_TRUE(empty->scratchable);
    EXPECT_EQ(empty->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(empty->getOpacity(), 245);
    EXPECT_TRUE(near(empty->getContentSize(), root->getContentSize()));
}

}  // namespace
}  // namespace curiola::test

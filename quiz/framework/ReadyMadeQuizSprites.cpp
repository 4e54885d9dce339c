/*
 * Builds two kinds of sprite in code: a tinted rectangle with no image, and a scene composed from
 * stored data. The scene's background is the root, its objects become grey children, and the
 * scratch flag, tint and opacity go on the root last. Both return null when the sprite to be
 * returned cannot be created.
 */
#include "framework/ReadyMadeQuizSprites.h"

#include "framework/AttributeQuizBaseSprite.h"
#include "math/Rect.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

AttributeQuizBaseSprite* createColoredRectSprite(float height, float width, const std::string& color,
                                                 uint8_t opacity) {
    const cocos2d::Color3B tint = Common::Utilities::parseHexColor(color);
    auto* sprite = AttributeQuizBaseSprite::create();
    if (!sprite) return nullptr;
    // A cocos2d sprite without a texture draws as plain white, so this rect gives the size and the
    // colour below shows unmixed. Rect takes width before height, the reverse of this function's
    // parameters.
    sprite->setTextureRect(cocos2d::Rect(0, 0, width, height));
    sprite->setColor(tint);
    sprite->setOpacity(opacity);
    return sprite;
}

AttributeQuizBaseSprite* createGreyScaleSceneSprite(const std::string& sceneId) {
    auto* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(sceneId);
    if (!scene) return nullptr;  // the store has logged the unknown id
    auto* root = AttributeQuizBaseSprite::create();
    if (!root) return nullptr;
    root->initWithUri(scene->backgroundImage);
    for (const auto* object : scene->objects) {
        // A null object, or one whose sprite cannot be created, is left out and the rest of the
        // scene is still built.
        if (!object) continue;
        auto* sprite = AttributeQuizBaseSprite::create();
        if (!sprite) continue;
        sprite->initWithUri(object->imagePath);
        sprite->transformToGreyScale();
        sprite->setPosition(object->position);
        sprite->setLocalZOrder(object->zIndex);
        root->addChild(sprite);
    }
    root->scratchable = true;
    root->setColor(cocos2d::Color3B(0, 0, 0));
    root->setOpacity(245);
    return root;
}

}  // namespace Quiz
}  // namespace QvApp

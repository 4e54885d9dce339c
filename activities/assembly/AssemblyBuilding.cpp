/*
 * Shared building steps for puzzles in which loose pieces are matched to shadows.
 * addFixedPartsAndShadows puts the fixed parts and the shadows in place, while WaitingParts gives
 * slots to as many loose pieces as there is room for, keeps the selectors of the rest and brings
 * those out in later batches. listenForMatches passes each match event to the layer's callback,
 * which is where pendingPegCount has to be lowered.
 */
#include "assembly/AssemblyBuilding.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "assembly/DraggableSprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "common/base/BaseSprite.h"
#include "dom/DomUtils.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

const cocos2d::Vec2 kOffscreenPosition(2000, 2000);

void shuffleSlots(std::vector<cocos2d::Vec2>& slots) {
    std::shuffle(slots.begin(), slots.end(), Common::Utilities::getRandomGenerator());
}

std::vector<cocos2d::Node*> addFixedPartsAndShadows(cocos2d::Node* parent, const AssemblySetSchema& set, float xOffset,
                                                    const std::function<cocos2d::Texture2D*(const std::string&)>& shadowTexture,
                                                    const std::function<void(cocos2d::Sprite*)>& styleFixed) {
    std::vector<cocos2d::Node*> shadows;
    for (const AssemblyPartSchema& part : set.partsList) {
        auto* sprite = Common::BaseSprite::create();
        if (!sprite) continue;
        sprite->setPosition(cocos2d::Vec2(part.x + xOffset, part.y));
        Common::DomUtils::setSelector(sprite, part.objectId);
        if (part.isShadow) {
            if (cocos2d::Texture2D* texture = shadowTexture(part.imageUri)) {
                sprite->initWithTexture(texture);
                // The sprite holds its own reference by now, so the one that shadowTexture handed
                // over is given back here; without this each shadow would leak its texture.
                texture->release();
            }
            sprite->setName(part.imageUri);
            shadows.push_back(sprite);
        } else {
            sprite->initWithFile(part.imageUri);
            if (styleFixed) styleFixed(sprite);
        }
        sprite->setRotation(sprite->getRotation() + part.rotateBy);
        sprite->setFlippedX(part.flipX);
        sprite->setFlippedY(part.flipY);
        parent->addChild(sprite, part.zorder);
        sprite->savedZOrder = part.zorder;
        sprite->setLocalZOrder(part.zorder);
    }
    return shadows;
}

// slotIndex belongs to the caller and moves on with each slot given. With two slots and five
// pieces, counting from 0, the first two get slots and raise pendingPegCount, and the other three
// are queued.
cocos2d::Vec2 WaitingParts::place(int& slotIndex, const std::string& selector) {
    if (slotIndex < static_cast<int>(pegPositions.size())) {
        ++pendingPegCount;
        return pegPositions[slotIndex++];
    }
    hiddenPegSelectors.push_back(selector);
    return kOffscreenPosition;
}

bool WaitingParts::showMore(cocos2d::Node* layer, const std::function<void(cocos2d::Node*, const cocos2d::Vec2&)>& bringOut) {
    if (hiddenPegSelectors.empty()) return false;
    // Never more pieces than slots. With three queued and two slots k starts at 2, and as it is
    // lowered before use, slots 1 and 0 are filled and one piece stays queued.
    int k = static_cast<int>(std::min(hiddenPegSelectors.size(), pegPositions.size()));
    shuffleSlots(pegPositions);
    while (k > 0) {
        const std::string selector = hiddenPegSelectors.back();
        hiddenPegSelectors.pop_back();
        --k;
        if (cocos2d::Node* part = Common::DomUtils::querySelector(layer, selector)) {
            bringOut(part, pegPositions[k]);
            ++pendingPegCount;
        }
    }
    return true;
}

void listenForMatches(cocos2d::Node* layer, const std::function<void()>& matched) {
    auto* listener = cocos2d::EventListenerCustom::create(kPegMatchedEvent, [matched](cocos2d::EventCustom*) { matched(); });
    // Tied to the layer, the listener is removed together with it, so a callback that uses the
    // layer is not called after the layer is gone.
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

void speakIntro(cocos2d::Node* layer, const std::function<void(const std::string&)>& say, const char* letter, const char* phonic,
                const char* word) {
    // say and the id are copied because the sounds start 0.7, 1.4 and 2.1 seconds later, when
    // speakIntro has long returned.
    auto speak = [say](std::string id) { return cocos2d::CallFunc::create([say, id] { say(id); }); };
    auto pause = [] { return cocos2d::DelayTime::create(0.7f); };
    layer->runAction(cocos2d::Sequence::create(pause(), speak(letter), pause(), speak(phonic), pause(), speak(word), pause(), nullptr));
}

}  // namespace Playfold
}  // namespace QvApp

#pragma once
// The steps the three assembly layers share: the picture built from a set's parts (fixed pieces
// and shadows first, then the loose parts), two slots where loose parts wait, and the waiting parts
// brought out two at a time as the shown ones are matched.

#include <functional>
#include <string>
#include <vector>

#include "assembly/AssemblySchemas.h"
#include "2d/Node.h"
#include "dom/DomUtils.h"
#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
class Texture2D;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

extern const cocos2d::Vec2 kOffscreenPosition;  // (2000, 2000): where waiting parts wait

// A uniform shuffle over the app's one seeded generator.
void shuffleSlots(std::vector<cocos2d::Vec2>& slots);

// First pass: every part in file order as a sprite under `parent` with the part's objectId as
// selector; a part with isShadow gets the shadow texture (node name = its image path) and joins
// the returned shadows; the others show their image and are handed to `styleFixed`.
std::vector<cocos2d::Node*> addFixedPartsAndShadows(cocos2d::Node* parent, const AssemblySetSchema& set, float xOffset,
                                                    const std::function<cocos2d::Texture2D*(const std::string&)>& shadowTexture,
                                                    const std::function<void(cocos2d::Sprite*)>& styleFixed = {});

// The loose parts still waiting, and the slots; `bringOut` places one part at a slot.
struct WaitingParts {
    std::vector<cocos2d::Vec2> pegPositions;
    std::vector<std::string> hiddenPegSelectors;
    int pendingPegCount = 0;

    // Where the i-th loose part of the file goes: a slot while slots are left (counted as shown),
    // else off screen (its selector joins the waiting ones). Returns the position.
    cocos2d::Vec2 place(int& slotIndex, const std::string& selector);
    // After a match: when none is left on show, the next waiting ones (last listed first) come out;
    // false when no part was waiting (the set is complete).
    bool showMore(cocos2d::Node* layer, const std::function<void(cocos2d::Node*, const cocos2d::Vec2&)>& bringOut);
};

// Second pass: every part with isShadow, in file order, as a loose part of class Part with the
// selector "peg_" + objectId, matched against `shadows`; the first ones take the slots, the rest
// wait off screen. `place` puts a part at its position (`inSlot`: a slot, not off screen).
template <class Part>
std::vector<Part*> addLooseParts(cocos2d::Node* parent, const AssemblySetSchema& set, const std::vector<cocos2d::Node*>& shadows,
                                 WaitingParts& waiting, const std::function<void(Part*, const cocos2d::Vec2&, bool)>& place) {
    std::vector<Part*> parts;
    int slot = 0;
    for (const AssemblyPartSchema& record : set.partsList) {
        if (!record.isShadow) continue;
        Part* part = Part::create();
        if (!part) continue;
        part->isMovable = true;
        part->shadowName = record.imageUri;
        part->initWithFile(record.imageUri);
        part->partRecord = record;
        const std::string selector = "peg_" + record.objectId;
        Common::DomUtils::setSelector(part, selector);
        const int before = slot;
        const cocos2d::Vec2 at = waiting.place(slot, selector);
        place(part, at, slot != before);
        part->setRotation(part->getRotation() + record.rotateBy);
        part->setFlippedX(record.flipX);
        part->setFlippedY(record.flipY);
        part->shadowCandidates = shadows;
        part->setLocalZOrder(record.zorder);
        part->savedZOrder = record.zorder;
        parent->addChild(part, record.zorder);
        parts.push_back(part);
    }
    return parts;
}

// Calls `matched` on every "PegMatchedEvent" while the layer is in the scene.
void listenForMatches(cocos2d::Node* layer, const std::function<void()>& matched);
// The spoken intro of a vehicle: three sounds, 0.7 s apart.
void speakIntro(cocos2d::Node* layer, const std::function<void(const std::string&)>& say, const char* letter, const char* phonic,
                const char* word);

}  // namespace Playfold
}  // namespace QvApp

/*
 * Independent helpers that hold no state of their own: they build target schemas and lists, draw
 * an answer's property, draw the tongue, and work out scene names and node positions.
 */
#include "games/tapcatch/FrogCatch.h"

#include <algorithm>

#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace TapCatch {

using Common::Utilities;

// The caller owns the returned schema, which keeps a pointer to the object itself, not a copy.
Schema::AttributeSpriteSchema* createBugSpriteSchema(Schema::RealWorldObjectSchema* object, const Vec2& position) {
    auto* r = new Schema::AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = position;
    r->scale = 0.8f;
    r->isDraggable = true;
    r->horizontalMotionType = 0;
    r->verticalMotionType = 18;
    r->idleEffect = 0;
    r->isHole = false;
    return r;
}

// The pointers are repeated, not the objects: 3 objects with repeat 2 give 6 entries, each object
// twice. A repeat of 0 gives an empty list.
std::vector<Schema::RealWorldObjectSchema*> repeatedShuffled(const std::vector<Schema::RealWorldObjectSchema*>& objects,
                                                            int repeat) {
    std::vector<Schema::RealWorldObjectSchema*> list;
    for (int i = 0; i < repeat; ++i) list.insert(list.end(), objects.begin(), objects.end());
    std::shuffle(list.begin(), list.end(), Utilities::getRandomGenerator());
    return list;
}

std::string answerValue(const std::vector<Schema::RealWorldObjectSchema*>& list, int shown, const std::string& property) {
    if (list.empty()) return std::string();
    // Keeps the draw inside the list: with shown 5 and 3 entries, the index is 0, 1 or 2.
    shown = std::min(shown, static_cast<int>(list.size()));
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(
        list[Utilities::getRandomNumberWithinRange(0, shown)], property);
}

DrawNode* drawTongue(const Vec2& from, const Vec2& to) {
    DrawNode* tongue = DrawNode::create(2);
    Common::DomUtils::setSelector(tongue, "frog_tongue");
    tongue->drawSegment(from, to, 5, Color4F(0.82f, 0.3f, 0.3f, 1.0f));
    return tongue;
}

std::string sceneFrame(const std::string& tmpl, const std::string& scene, const std::string& frame) {
    // Scene 12 and frame 3 turn "scene{0}/rws{1}_frog_{0}.png" into "scene12/rws12_frog_{0}.png",
    // then "scene12/rws12_frog_3.png".
    return Utilities::format(Utilities::format(tmpl, scene, scene), frame);
}

std::string sceneNumberOf(const std::string& backgroundUri) {
    return Utilities::getCanonicalName("RealWorldScene", Common::Url(backgroundUri).getParam("id"));
}

Vec2 positionOnLayer(Node* node, Node* layer) {
    // A null node or layer gives the origin, which a caller can't tell from a real position there.
    if (!node || !layer) return Vec2::ZERO;
    Node* parent = node->getParent();
    // Without a parent, the node's own position already counts as world space.
    const Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return layer->convertToNodeSpace(world);
}

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp

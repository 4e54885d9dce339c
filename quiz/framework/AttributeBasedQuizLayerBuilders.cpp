// Sprite-record builders, stock effects (sparkle, bursts, highlight dot, right panel) and small
// callbacks that the quiz classes bind.

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/DrawNode.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/__String.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Schema::AttributeSpriteSchema;

// ---- sprite-record builders ----

AttributeSpriteSchema* AttributeBasedQuizLayer::createDecorationSchema(const std::string& image, const Vec2& position) {
    // The record is new and has no owner until createAttributeSprite takes it, so a caller that
    // drops it leaks it; the same holds for the other builders here. Fields not set keep the
    // values the record's constructor gives them.
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->isClickable = false;
    r->isHole = false;
    // Decorations stay low, so that the pictures built with 500 and 501 are drawn over them when
    // they share a parent.
    r->zOrder = 1;
    return r;
}

// A picture that can be looked at but not answered. Being silent matters as much as not being
// clickable: a tap judged wrong on a silent record costs no attempt and plays no wrong sound.
AttributeSpriteSchema* AttributeBasedQuizLayer::createStaticSpriteSchema(const std::string& image,
                                                                         const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->isDraggable = false;
    r->isClickable = false;
    r->isSilent = true;
    r->isHole = false;
    r->zOrder = 500;
    return r;
}

// Sets no solution flag, so whether a tap on this picture is right stays with the caller. The
// picture sits one step above static ones, at 501 against 500.
AttributeSpriteSchema* AttributeBasedQuizLayer::createClickableSpriteSchema(const std::string& image,
                                                                            const Vec2& position, const Size& fitSize) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->isDraggable = false;
    r->isClickable = true;
    r->isSilent = false;
    r->isHole = false;
    r->zOrder = 501;
    r->fitSize = fitSize;
    return r;
}

AttributeSpriteSchema* AttributeBasedQuizLayer::createPegSpriteSchema(const std::string& image,
                                                                      const std::string& pegId, const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    // The identity is stored under the key that selects the peg-hole test, so this one entry both
    // switches the test on and says which peg this is.
    r->attributes[HoleKeys::PegHoleHash] = pegId;
    // The start position is also recorded as a home position, apart from `position`, which
    // describes where the sprite is laid out.
    r->homePositions.push_back(position);
    r->isDraggable = true;
    r->isClickable = true;
    r->isHole = false;
    r->zOrder = 501;
    return r;
}

// Starts from a peg record, so that hole and peg carry the same attribute key and differ only in
// the flags and z order overwritten below. Pass both builders the same pegId to make a pair. At
// 500 the hole lies under its peg at 501. Unlike createDarkHoleSchema, this does not mark the hole
// as a solution.
AttributeSpriteSchema* AttributeBasedQuizLayer::createPegHoleSchema(const std::string& image, const std::string& pegId,
                                                                    const Vec2& position) {
    auto* r = createPegSpriteSchema(image, pegId, position);
    r->isDraggable = false;
    r->isClickable = false;
    r->isHole = true;
    r->zOrder = 500;
    return r;
}

AttributeSpriteSchema* AttributeBasedQuizLayer::createDarkHolePegSchema(const std::string& image,
                                                                        const std::string& darkHoleId,
                                                                        const std::string& peerUri,
                                                                        const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->attributes[HoleKeys::DarkHoleHash] = darkHoleId;
    r->homePositions.push_back(position);
    // The value must equal the imageUri of the sprite to link with, because linkPeerSprites finds
    // peers by that text. Changing a picture's uri therefore means changing it here too.
    r->attributes[HoleKeys::PeerUri] = peerUri;
    r->isDraggable = true;
    r->isClickable = true;
    r->isHole = false;
    r->zOrder = 501;
    return r;
}

AttributeSpriteSchema* AttributeBasedQuizLayer::createDarkHoleSchema(const std::string& image,
                                                                     const std::string& darkHoleId,
                                                                     const Vec2& position,
                                                                     const Controls::GridSchema* grid) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->attributes[HoleKeys::DarkHoleHash] = darkHoleId;
    r->homePositions.push_back(position);
    // The places are copied out of the grid in its own order, so the record does not point back to
    // the grid. A null grid adds no places and is not an error.
    if (grid) r->darkHolePoints.insert(r->darkHolePoints.end(), grid->locations.begin(), grid->locations.end());
    r->isDraggable = false;
    r->isClickable = false;
    r->isHole = true;
    // The hole itself counts as a solution, so the layer also lists it among `sprites`, where
    // holes are otherwise left out.
    r->isSolution = true;
    r->zOrder = 500;
    return r;
}

AttributeSpriteSchema* AttributeBasedQuizLayer::createGridSpriteSchema(const Rect& rect, int rows, int columns,
                                                                       const std::string& backgroundColor,
                                                                       const std::string& boxColor) {
    using Common::Utilities;
    auto* r = new AttributeSpriteSchema();
    // The picture is described entirely by the uri. Height comes before width in the argument
    // list, matching {4} and {5}, and both lose their fraction: a rect 299.8 wide is written as
    // w=299.
    r->imageUri = Utilities::format(
        "potsprite://gridsprite/?nrow={0}&ncolumn={1}&bgcolor={2}&boxcolor={3}&h={4}&w={5}&padding={6}",
        Utilities::itos(rows), Utilities::itos(columns), backgroundColor, boxColor,
        Utilities::itos(static_cast<int>(rect.size.height)), Utilities::itos(static_cast<int>(rect.size.width)),
        Utilities::itos(5));
    // The position is the middle of the rect, not its corner: a rect at (100, 50) of size 300 x
    // 200 gives (250, 150).
    r->position = Vec2(rect.getMinX() + rect.size.width / 2, rect.getMinY() + rect.size.height / 2);
    r->isClickable = false;
    return r;
}

// Only the uri, the position and the hole flag are set; a caller that needs a certain z order or
// click behaviour must set it on the returned record.
AttributeSpriteSchema* AttributeBasedQuizLayer::createRectangleSpriteSchema(float width, float height,
                                                                            const std::string& color,
                                                                            const Vec2& position) {
    Common::Url url("potsprite://rectangle/");
    url.addParam("h", height);
    url.addParam("w", width);
    url.addParam("color", color);
    auto* r = new AttributeSpriteSchema();
    r->imageUri = url.getUri();
    r->position = position;
    r->isHole = false;
    return r;
}

AttributeSpriteSchema* AttributeBasedQuizLayer::createCountSpriteSchema(const std::string& bgid,
                                                                        const std::string& numid,
                                                                        const std::string& numcolor,
                                                                        const Vec2& position, const Size& fitSize) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = Common::PotpourriSprite::getCountSpriteUri(bgid, numid, numcolor);
    r->position = position;
    r->isHole = false;
    r->isClickable = false;
    r->fitSize = fitSize;
    return r;
}

// ---- effects ----

void AttributeBasedQuizLayer::showSparkle(Node* node) { showSparkleWithVolume(node, 1.0f); }

// The volume only chooses between two sounds and is not passed on to the player: 0.49 picks the
// low one, 0.5 the normal one. The sound plays even for a null node; only the picture part is
// skipped.
void AttributeBasedQuizLayer::showSparkleWithVolume(Node* node, float volume) {
    Services::AudioManager::getInstance()->playAudioFromId(volume < 0.5f ? "effect_sparkle_low_volume"
                                                                         : "effect_sparkle");
    if (!node) return;
    // Undoes any fade, so the node is fully visible under its sparkle.
    node->setOpacity(255);
    // The bounding box takes scale, rotation and anchor point into account, so its centre is the
    // middle of the node as it is drawn, which getPosition() need not be.
    const Rect box = node->getBoundingBox();
    addSparkleBurst(Vec2(box.getMidX(), box.getMidY()));
}

void AttributeBasedQuizLayer::addHighlightDot(Node* node) {
    if (!node) return;
    auto* dot = DrawNode::create(2.0f);
    if (!dot) return;
    // The unscaled size is right here, since the dot is a child and takes on the node's scale. The
    // radius follows the height alone: for a node 100 high it is 60, so the dot reaches 10 beyond
    // the top and bottom edges.
    const Size size = node->getContentSize();
    dot->drawDot(Vec2(size.width / 2, size.height / 2), 0.6f * size.height, Color4F(0.0f, 0.0f, 1.0f, 25.0f / 255.0f));
    // The colour is straight, not premultiplied: blended as its alpha says it lays a faint blue veil
    // on the picture; the draw node's own blend would add the full blue and recolour the picture.
    dot->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    node->addChild(dot);
}

// Shared end of the burst effects. The burst becomes a child so that it follows the node's
// position and scale. The node itself stays in the scene, faded out, and loses every child after
// the delay, including those it had before the burst. The delay runs as an action of the node, so
// stopping the node's actions first would leave the burst in place.
void AttributeBasedQuizLayer::finishBurst(Node* node, Node* burst) {
    Common::DomUtils::fadeTo(node, 0.001f, 0);
    node->addChild(burst);
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFuncN::create(&AttributeBasedQuizLayer::removeAllChildrenOf), nullptr));
}

void AttributeBasedQuizLayer::burstSprite(Node* node, const std::string& sound, const std::string& burstImage) {
    burstSpriteWithColor(node, sound, burstImage, std::string());
}

void AttributeBasedQuizLayer::burstSpriteWithColor(Node* node, const std::string& sound, const std::string& burstImage,
                                                   const std::string& color) {
    // The sound comes before the checks, so it is heard even when there is no node or no picture.
    // In those cases finishBurst is not reached and the node stays visible with its children.
    Services::AudioManager::getInstance()->playEffect(sound, false);
    if (!node) return;
    Sprite* burst = Sprite::create(burstImage);
    if (!burst) {
        log("AttributeBasedQuizLayer: no burst picture \"%s\"", burstImage.c_str());
        return;
    }
    // Content size and a zero anchor make the burst, left at the node's origin, cover the node
    // from corner to corner. The node's scale is not applied here because the child inherits it.
    burst->setContentSize(node->getContentSize());
    burst->setAnchorPoint(Vec2::ZERO);
    if (!color.empty()) burst->setColor(Common::Utilities::parseHexColor(color));
    finishBurst(node, burst);
}

// The node must carry a record, since the shape is built anew from the record's imageUri rather
// than taken from the node. Without a record, a shape or a burst picture only the sound happens.
void AttributeBasedQuizLayer::burstPotpourriSprite(Node* node, const std::string& sound,
                                                   const std::string& burstImage) {
    Services::AudioManager::getInstance()->playEffect(sound, false);
    AttributeSpriteSchema* record = getSchema(node);
    if (!node || !record) return;
    // This helper sprite is autoreleased and never gets a parent, so its shape child is used at
    // once, within this call, and must not be kept for later.
    auto* pot = Common::PotpourriSprite::create();
    if (!pot) return;
    pot->initWithUri(record->imageUri.c_str());
    Node* shape = pot->getChildByTag(Common::PotpourriSprite::kBuiltChildTag);
    Sprite* burst = Sprite::create(burstImage);
    if (!shape || !burst) {
        log("AttributeBasedQuizLayer: no burst shape for \"%s\"", record->imageUri.c_str());
        return;
    }
    const Size size = node->getContentSize();
    AttributeQuizBaseSprite* masked =
        AttributeQuizBaseSprite::createMaskedSprite(shape, burst, Vec2(size.width / 2, size.height / 2));
    if (!masked) return;
    masked->setAnchorPoint(Vec2::ZERO);
    finishBurst(node, masked);
}

// Static and taking just the node, so the delayed callback in finishBurst holds no pointer to the
// layer.
void AttributeBasedQuizLayer::removeAllChildrenOf(Node* node) {
    if (node) node->removeAllChildren();
}

// Uses panelWidth as it is at the call, so a quiz that wants another width must set it first; a
// later change does not resize the panel.
Sprite* AttributeBasedQuizLayer::createRightPanel(const std::string& color, uint8_t opacity) {
    const Vec2 origin = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    const int w = static_cast<int>(panelWidth);
    const int h = static_cast<int>(area.height);
    Sprite* panel = Common::DomUtils::createRectangle(area.height, static_cast<float>(w), color, opacity);
    if (!panel) return nullptr;
    // The point is the panel's centre. With the area starting at x = 0, 800 wide, and a panel of
    // 60, it is 770, so the panel spans 740 to 800. The halves are whole-number divisions, so an
    // odd width of 61 also gives 770.
    panel->setPosition(origin.x + area.width - static_cast<float>(w / 2), origin.y + static_cast<float>(h / 2));
    // Far above the 500 and 501 of the record builders, so the panel covers such sprites when they
    // are children of the layer.
    addChild(panel, 5000);
    return panel;
}

// Repeats the whole list in order: {a, b} with n = 3 gives a, b, a, b, a, b. The entries are the
// same node pointers, not new nodes, so a change to one shows at each repeat. Zero or a negative n
// gives an empty list.
std::vector<Node*> AttributeBasedQuizLayer::repeatList(const std::vector<Node*>& list, int n) {
    std::vector<Node*> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), list.begin(), list.end());
    return out;
}

void AttributeBasedQuizLayer::playEffectFromString(Ref* text) {
    // The cast gives null both for a null argument and for an object of another type; either way
    // nothing is played.
    auto* s = dynamic_cast<__String*>(text);
    if (!s) return;
    Services::AudioManager::getInstance()->playEffect(s->getCString(), false);
}

// The sender is ignored; it is there to fit the button callback signature, with the effect path
// bound in beforehand.
void AttributeBasedQuizLayer::playEffectOnClick(Ref*, const std::string& effect) {
    Services::AudioManager::getInstance()->playEffect(effect, false);
}

}  // namespace Quiz
}  // namespace QvApp

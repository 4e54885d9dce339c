/*
 * Builds the schema records of a fair scene and, once nodes exist for them, places those nodes and
 * sets them moving. The two halves meet only through selector strings such as "ping" and
 * "giant_wheel": the create functions write them, the later ones look them up under the layer and
 * do nothing for a node that is not found. The stand, held balloon and splash added later carry
 * selectors too, so a repeated call finds them and adds no second copy.
 */
#include "games/tapcatch/BalloonCartScene.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/SceneMotion.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace TapCatch {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {

const char* const kSplash = "balloon_pop_color_splash";
const char* const kWheelStand = "giant_wheel_stand";
const char* const kHeldBalloon = "held_balloon";
// The fair's picture starts its grass this share of its height up from its foot.
constexpr float kFairGroundLevel = 0.18f;

// The record is allocated here and no pointer to it is kept, so the caller owns it. By z the
// character (3) draws over the wheel (1), and the wheel over the cart (0).
AttributeSpriteSchema* sceneSchema(const std::string& selector, const std::string& image, const Vec2& position, int z) {
    auto* r = new AttributeSpriteSchema();
    r->selector = selector;
    r->imageUri = cartScenePicture(image);
    r->position = position;
    r->zOrder = z;
    r->isSilent = true;
    r->isClickable = false;
    r->raisesWhileDragging = false;
    return r;
}

}  // namespace

std::string cartScenePicture(const std::string& name) { return Utilities::format("common/scenes/scene174/{0}.png", name); }

AttributeSpriteSchema* createCharacterBodySchema(const Vec2& position) {
    return sceneSchema("ping", "ping_body_2", position, 3);
}

AttributeSpriteSchema* createBalloonCartSchema(const Vec2& position) {
    return sceneSchema("balloon_cart", "balloon_cart", position, 0);
}

AttributeSpriteSchema* createGiantWheelSchema(const Vec2& position) {
    return sceneSchema("giant_wheel", "giant_wheel", position, 1);
}

void animateCharacter(Node* layer) {
    if (Node* ping = DomUtils::querySelector(layer, "ping")) {
        ping->runAction(RepeatForever::create(
            frameAnimate({cartScenePicture("ping_waving_1"), cartScenePicture("ping_waving_2")}, 0.4f, false)));
    }
}

// Shifts each figure by the distance between the present foot of its picture and the wanted one,
// so its anchor point does not matter and a second call on the same layout moves nothing further.
void standOnGround(Node* layer, Node* background) {
    Sprite* picture = nullptr;
    if (background)
        for (Node* child : background->getChildren())
            if ((picture = dynamic_cast<Sprite*>(child))) break;
    if (!picture) return;
    const Rect seen = DomUtils::getWorldBoundingBox(picture);
    const float ground = seen.getMinY() + kFairGroundLevel * seen.size.height;
    const float foot = Utilities::getVisibleOrigin().y;
    // How deep into the grass a figure's feet stand, as a share of the grass in sight.
    const std::pair<const char*, float> figures[] = {{"balloon_cart", 0.2f}, {"ping", 0.35f}};
    for (const auto& [selector, depth] : figures) {
        Node* figure = DomUtils::querySelector(layer, selector);
        if (!figure || !figure->getParent()) continue;
        // With the picture's foot at -20 and a height of 400 the ground is at 52; above a visible
        // edge at 0 the cart stands at 52 - 0.2 * 52 = 41.6 and the character at 33.8. The max
        // keeps the feet on screen when the grass lies below its edge.
        const float stand = std::max(ground - depth * (ground - foot), foot);
        const float now = DomUtils::getWorldBoundingBox(figure).getMinY();
        Node* parent = figure->getParent();
        // Subtracting two converted points cancels the parent's position and keeps its scale:
        // under a parent scaled by 2, a rise of 10 becomes a shift of 5.
        const Vec2 shift = parent->convertToNodeSpace(Vec2(0, stand)) - parent->convertToNodeSpace(Vec2(0, now));
        figure->setPositionY(figure->getPositionY() + shift.y);
    }
}

void swingGiantWheel(Node* layer) {
    Node* wheel = DomUtils::querySelector(layer, "giant_wheel");
    if (!wheel) return;
    // Only the wheel turns: its stand is a picture of its own that holds the hub from below and
    // stays where it stands, drawn in front of the wheel's lower cabins.
    if (!DomUtils::querySelector(layer, kWheelStand) && wheel->getParent()) {
        if (Sprite* stand = Sprite::create(cartScenePicture(kWheelStand))) {
            // Hung by its top middle from the point the wheel turns about.
            stand->setAnchorPoint(Vec2(0.5f, 1.0f));
            stand->setPosition(wheel->getPosition());
            stand->setScale(wheel->getScale());
            DomUtils::setSelector(stand, kWheelStand);
            // Nodes of equal z draw in the order they were added, so the stand comes out in front
            // of the wheel.
            wheel->getParent()->addChild(stand, wheel->getLocalZOrder());
        }
    }
    // The angles are absolute, so the swing cannot drift; after the first leg each one sweeps 40
    // degrees in 4 s.
    wheel->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(4.0f, -20.0f), RotateTo::create(4.0f, 20.0f), nullptr)));
}

void showColorSplash(Node* splash, const std::string& colour) {
    if (!splash) return;
    // The last showing ended by making this same node transparent, so its opacity has to come back
    // first.
    splash->setOpacity(255);
    splash->setColor(Utilities::parseHexColor(colour));
}

void showRoundColour(Node* layer, const std::string& colour) {
    Node* ping = DomUtils::querySelector(layer, "ping");
    if (!ping) return;
    // The character keeps its own colours: the round's colour shows on the balloon it holds, a
    // white balloon drawn for the tint, tied to its raised flipper.
    Node* held = DomUtils::querySelector(ping, kHeldBalloon);
    if (!held) {
        held = Sprite::create(cartScenePicture("balloon_1"));
        if (!held) return;
        const Size s = ping->getContentSize();
        held->setAnchorPoint(Vec2(0.5f, 0.0f));
        held->setPosition(0.85f * s.width, 0.55f * s.height);
        held->setScale(0.8f);
        DomUtils::setSelector(held, kHeldBalloon);
        // A negative z draws the balloon behind the character's own picture.
        ping->addChild(held, -1);
    }
    // Started before the splash is looked up, so the balloon is tinted even when the splash
    // picture fails to load.
    held->runAction(TintTo::create(0.6f, Utilities::parseHexColor(colour)));
    Node* splash = DomUtils::querySelector(held, kSplash);
    if (!splash) {
        splash = Sprite::create(cartScenePicture(kSplash));
        if (!splash) return;
        const Size s = held->getContentSize();
        splash->setPosition(0.5f * s.width, 0.6f * s.height);
        DomUtils::setSelector(splash, kSplash);
        held->addChild(splash, 5);
    }
    // The callbacks run after this function has returned, so the colour is captured by copy.
    layer->runAction(Sequence::create(CallFunc::create([splash, colour]() { showColorSplash(splash, colour); }),
                                      DelayTime::create(0.5f), CallFunc::create([splash]() { makeNodeTransparent(splash); }),
                                      nullptr));
}

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp

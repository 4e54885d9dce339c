/*
 * Builds ready-made visual nodes (rectangles, backgrounds, frames, particles, rising messages) and
 * starts small animations on nodes given by the caller. The create functions return a node that
 * the caller must add to a parent, while the add, show and wrap functions attach their own
 * children. Repeating motions on the caller's node go through replaceAction, whose tags let one
 * kind restart without doubling while other kinds run on. Both background builders measure the gap
 * up to the visible screen's top and fill it. Scene backgrounds need setSceneNodeMaker to have run
 * first.
 */
#include "dom/DomEffects.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "dom/BackgroundEdges.h"
#include "dom/DomUtils.h"
#include "dom/SceneNodeMaker.h"
#include "renderer/TextureCache.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

namespace {

const char* const kSparkleTexture = "common/chrome/app/star_sparkle.png";
// A flying message rises for this long and fades out over the last part of its rise (seconds).
constexpr float kFlyingMessageRise = 1.5f;
constexpr float kFlyingMessageFade = 0.4f;
SceneNodeMaker sceneNodeMaker = nullptr;

enum EffectTag { kPendulumTag = 0x7e01, kBoxTag, kPulseTag, kUpDownTag, kFloatTag, kToAndFroTag, kGlowTag };

// Without the stop, a second call would run the same motion twice at once and two MoveBy loops
// would add up. Stopping does not move the node back to where the old run began.
void replaceAction(cocos2d::Node* node, cocos2d::Action* action, int tag) {
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

// Each node of the subtree gets its own action, so children fade even where a parent does not pass
// its opacity on. They all end at the same value, whatever they started from.
void fadeTree(cocos2d::Node* node, float duration, uint8_t opacity) {
    node->runAction(cocos2d::FadeTo::create(duration, opacity));
    for (cocos2d::Node* c : node->getChildren()) fadeTree(c, duration, opacity);
}

// Height from `top` (in the coordinates of a node at `origin`) up to the visible screen's top
// edge; 0 when `top` already reaches it.
float bandAboveArea(const cocos2d::Vec2& origin, float top) {
    // `origin` is taken as a screen position, so the node's parent must be unscaled and unshifted.
    // With the screen top at 768, an origin at y 20 and a `top` of 700, the gap is 768 - 20 - 700
    // = 48.
    const float screenTop = Utilities::getVisibleOrigin().y + Utilities::getVisibleSize().height - origin.y;
    return screenTop - top > 0.5f ? screenTop - top : 0.0f;
}
}  // namespace

void setSceneNodeMaker(SceneNodeMaker maker) { sceneNodeMaker = maker; }

// Height comes before width, the reverse of cocos2d::Size. The engine draws a sprite without an
// image as plain white, so the colour tints it and the texture rectangle sets its size.
cocos2d::Sprite* DomEffects::createRectangle(float height, float width, const cocos2d::Color3B& color, uint8_t opacity) {
    auto* s = cocos2d::Sprite::create();
    s->setTextureRect(cocos2d::Rect(0, 0, width, height));
    s->setColor(color);
    s->setOpacity(opacity);
    return s;
}

cocos2d::Sprite* DomEffects::createRectangle(float height, float width, const std::string& hexColor, uint8_t opacity) {
    return createRectangle(height, width, Utilities::parseHexColor(hexColor), opacity);
}

// The holder is returned even when no picture could be made, so the caller gets a node of the
// asked size in either case. A missing maker leaves a scene background empty; it is not tried as
// an image file.
cocos2d::Node* DomEffects::createBackgroundNode(const cocos2d::Vec2& origin, float height, float width,
                                                const std::string& uri) {
    auto* holder = cocos2d::Node::create();
    holder->setContentSize(cocos2d::Size(width, height));
    holder->setPosition(origin);
    DomUtils::setSelector(holder, "background");
    Url url(uri);
    cocos2d::Node* picture = nullptr;
    if (url.getProtocol() == "potsprite" && url.getHostName() == "scene") {
        if (sceneNodeMaker) picture = sceneNodeMaker(url.getParam("id"));
    } else if (!uri.empty())
        picture = cocos2d::Sprite::create(uri);
    if (picture) {
        // Covering takes the larger ratio: a 960 x 640 picture in a 1024 x 768 area gets max(1.07,
        // 1.2) = 1.2, becomes 1152 x 768 and runs 64 past each side. A picture without size keeps
        // scale 1, which avoids a division by zero.
        cocos2d::Size s = picture->getContentSize();
        float scale = s.width > 0 && s.height > 0 ? std::max(width / s.width, height / s.height) : 1.0f;  // cover
        picture->setScale(scale);
        picture->setPosition(cocos2d::Vec2(width / 2, height / 2));
        holder->addChild(picture);
        // Above the area (the top strip, where a banner may show) the picture goes on up to the
        // screen's top edge, so no empty band shows where no banner is.
        const float band = bandAboveArea(origin, height / 2 + s.height * scale / 2);
        // The edge pieces are children inside the picture's scale, so a band of 60 at scale 1.2 is
        // passed as 50. A scene node that is not a Sprite casts to null, which bleedEdges ignores.
        if (band > 0 && scale > 0) bleedEdges(dynamic_cast<cocos2d::Sprite*>(picture), 0, band / scale);
    }
    return holder;
}

cocos2d::Node* DomEffects::createBackgroundNode(const cocos2d::Vec2& origin, float height, float width,
                                                const std::string& color1, const std::string& color2) {
    auto* holder = cocos2d::Node::create();
    holder->setContentSize(cocos2d::Size(width, height));
    holder->setPosition(origin);
    DomUtils::setSelector(holder, "background");
    // The upper colour reaches the screen's top edge (the top strip, where a banner may show).
    auto* upper = cocos2d::LayerColor::create(Utilities::parseHexColor4B(color1), width,
                                              height / 2 + bandAboveArea(origin, height));
    // With height 600 and a band of 50, the lower layer fills 0 to 300 and this one 300 to 650.
    upper->setPosition(cocos2d::Vec2(0, height / 2));
    auto* lower = cocos2d::LayerColor::create(Utilities::parseHexColor4B(color2.empty() ? color1 : color2), width, height / 2);
    holder->addChild(lower);
    holder->addChild(upper);
    return holder;
}

// Frames the node with four thin strips; the returned frame is already the node's child. Strip
// width is 3 per cent of the shorter side, at least 2 and at most half that side: a 200 x 100 box
// gets 3, a 3 x 3 box gets 1.5. An earlier frame is removed first, so frames do not pile up.
cocos2d::Node* DomEffects::wrapNodeWithRectangle(cocos2d::Node* node, const std::string& hexColor, uint8_t opacity,
                                                 float padding, float offset) {
    if (!node) return nullptr;
    unWrapNodeRectangle(node);
    const cocos2d::Size& s = node->getContentSize();
    const float w = s.width + 2 * padding;
    const float h = s.height + 2 * padding;
    // Only the rim: what the node shows inside the frame stays as it is.
    const float line = std::min(std::max(2.0f, 0.03f * std::min(w, h)), std::min(w, h) / 2);
    auto* frame = cocos2d::Node::create();
    frame->setContentSize(cocos2d::Size(w, h));
    frame->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    frame->setCascadeOpacityEnabled(true);
    frame->setCascadeColorEnabled(true);
    // The side strips stop short of the top and bottom ones, so the corners are covered once and a
    // translucent rim keeps an even tone.
    const cocos2d::Rect edges[] = {cocos2d::Rect(0, 0, w, line), cocos2d::Rect(0, h - line, w, line),
                                   cocos2d::Rect(0, line, line, h - 2 * line), cocos2d::Rect(w - line, line, line, h - 2 * line)};
    for (const cocos2d::Rect& e : edges) {
        if (e.size.width <= 0 || e.size.height <= 0) continue;
        auto* edge = createRectangle(e.size.height, e.size.width, hexColor, opacity);
        edge->setPosition(cocos2d::Vec2(e.getMidX(), e.getMidY()));
        frame->addChild(edge);
    }
    frame->setName("wrapRectangle");
    // A positive offset moves the frame right and down, since y grows upwards.
    frame->setPosition(cocos2d::Vec2(s.width / 2 + offset, s.height / 2 - offset));
    node->addChild(frame, 1);
    return frame;
}

void DomEffects::unWrapNodeRectangle(cocos2d::Node* node) {
    if (node && node->getChildByName("wrapRectangle")) node->removeChildByName("wrapRectangle", true);
}

cocos2d::ParticleSystem* DomEffects::createSparkleAtPosition(const cocos2d::Vec2& position) {
    auto* p = cocos2d::ParticleExplosion::createWithTotalParticles(40);
    if (!p) return nullptr;
    p->setPosition(position);
    p->setDuration(0.3f);
    p->setAutoRemoveOnFinish(true);
    // A sparkle glints where it is made: short-lived golden stars (seen on a light sky as on a
    // dark one) that fade within a finger's reach or so, never the explosion's slow dark blobs drifting over the whole screen.
    p->setLife(0.45f);
    // A star lives 0.30 to 0.60 s, so with 0.3 s of emission the last are gone after about 0.9 s.
    // At 120 points a second or less they travel about 72 points at most.
    p->setLifeVar(0.15f);
    p->setSpeed(90.0f);
    p->setSpeedVar(30.0f);
    p->setStartSize(12.0f);
    p->setStartSizeVar(4.0f);
    p->setEndSize(4.0f);
    p->setStartColor(cocos2d::Color4F(1.0f, 0.9f, 0.45f, 1.0f));
    p->setStartColorVar(cocos2d::Color4F(0.0f, 0.1f, 0.3f, 0.0f));
    p->setEndColor(cocos2d::Color4F(1.0f, 1.0f, 1.0f, 0.0f));
    p->setEndColorVar(cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    if (auto* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(kSparkleTexture))
        p->setTexture(texture);
    // Must follow setTexture: the engine picks the normal blend by whether the current texture's
    // alpha is premultiplied.
    p->setBlendAdditive(false);
    return p;
}

cocos2d::ParticleSystem* DomEffects::createFireworks(float scale) {
    auto* p = cocos2d::ParticleFireworks::create();
    if (!p) return nullptr;
    p->setScale(scale);
    // The preset emits without end; a finite duration is what lets the system finish and remove
    // itself.
    p->setDuration(2.0f);
    p->setAutoRemoveOnFinish(true);
    return p;
}

void DomEffects::pendulamEffect(cocos2d::Node* node, float angle, float period) {
    if (!node) return;
    // The angle at the call is the middle of the swing. With base 10, angle 15 and period 2, the
    // node turns to 25 in 0.5 s, to -5 in 1 s and back to 10 in 0.5 s. The floor of 0.05 keeps a
    // zero or negative period from giving a swing without length.
    float base = node->getRotation(), quarter = std::max(0.05f, period / 4);
    auto* swing = cocos2d::Sequence::create(cocos2d::RotateTo::create(quarter, base + angle),
                                            cocos2d::RotateTo::create(2 * quarter, base - angle),
                                            cocos2d::RotateTo::create(quarter, base));
    replaceAction(node, cocos2d::RepeatForever::create(swing), kPendulumTag);
}

void DomEffects::boxMotion(cocos2d::Node* node) {
    if (!node) return;
    const float d = 4.0f, t = 0.4f;
    // The four moves add up to zero, so the loop is back at its start after 1.6 s and does not
    // drift.
    auto* box = cocos2d::Sequence::create(cocos2d::MoveBy::create(t, cocos2d::Vec2(d, 0)), cocos2d::MoveBy::create(t, cocos2d::Vec2(0, d)),
                                          cocos2d::MoveBy::create(t, cocos2d::Vec2(-d, 0)), cocos2d::MoveBy::create(t, cocos2d::Vec2(0, -d)));
    replaceAction(node, cocos2d::RepeatForever::create(box), kBoxTag);
}

void DomEffects::pulseEffect(cocos2d::Node* node) {
    if (!node) return;
    // The scale at the call becomes the rest size, so start this on a node at its normal scale.
    // One factor serves both axes, which must be equal.
    float s = node->getScale();
    auto* pulse = cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, s * 1.08f), cocos2d::ScaleTo::create(0.5f, s));
    replaceAction(node, cocos2d::RepeatForever::create(pulse), kPulseTag);
}

void DomEffects::upDownEffect(cocos2d::Node* node, float distance, int times) {
    if (!node) return;
    auto* bob = cocos2d::Sequence::create(cocos2d::MoveBy::create(0.3f, cocos2d::Vec2(0, distance)),
                                          cocos2d::MoveBy::create(0.3f, cocos2d::Vec2(0, -distance)));
    // The count is raised to at least 1 before the cast, because a negative number would become a
    // huge unsigned one.
    replaceAction(node, cocos2d::Repeat::create(bob, static_cast<unsigned int>(std::max(1, times))), kUpDownTag);
}

void DomEffects::fadeTo(cocos2d::Node* node, float duration, uint8_t opacity) {
    if (node) fadeTree(node, duration, opacity);
}

void DomEffects::particalExplosion(cocos2d::Node* node) {
    if (!node || !node->getParent()) return;
    // The sparkle becomes the node's sibling because getPosition is in the parent's space; the
    // higher z order draws it in front.
    auto* p = createSparkleAtPosition(node->getPosition());
    if (p) node->getParent()->addChild(p, node->getLocalZOrder() + 1);
}

void DomEffects::floatForeverMotion(cocos2d::Node* node) {
    if (!node) return;
    auto* f = cocos2d::Sequence::create(cocos2d::MoveBy::create(1.5f, cocos2d::Vec2(0, 6)), cocos2d::MoveBy::create(1.5f, cocos2d::Vec2(0, -6)));
    replaceAction(node, cocos2d::RepeatForever::create(f), kFloatTag);
}

void DomEffects::toAndFroEffect(cocos2d::Node* node) {
    if (!node) return;
    auto* f = cocos2d::Sequence::create(cocos2d::MoveBy::create(0.6f, cocos2d::Vec2(8, 0)), cocos2d::MoveBy::create(0.6f, cocos2d::Vec2(-8, 0)));
    replaceAction(node, cocos2d::RepeatForever::create(f), kToAndFroTag);
}

void DomEffects::glowEffect(cocos2d::Node* node) {
    if (!node) return;
    // Each cycle ends at full opacity, whatever opacity the node had before.
    auto* g = cocos2d::Sequence::create(cocos2d::FadeTo::create(0.5f, 150), cocos2d::FadeTo::create(0.5f, 255));
    replaceAction(node, cocos2d::RepeatForever::create(g), kGlowTag);
}

void DomEffects::showSnowEffect(cocos2d::Node* node) {
    if (!node) return;
    auto* snow = cocos2d::ParticleSnow::create();
    if (!snow) return;
    const cocos2d::Size& s = node->getContentSize();
    // Snow falls from the middle of the top edge. Nothing here ends it, so it lasts as long as the
    // node keeps it, and a second call adds a second emitter.
    snow->setPosition(cocos2d::Vec2(s.width / 2, s.height));
    node->addChild(snow, 50);
}

void DomEffects::addFireFlyAnimation(cocos2d::Node* node, const std::string& image) {
    if (!node) return;
    const cocos2d::Size& s = node->getContentSize();
    for (int i = 0; i < 8; ++i) {
        auto* fly = cocos2d::Sprite::create(image);
        if (!fly) return;
        fly->setPosition(cocos2d::Vec2(Utilities::jsrandom() * s.width, Utilities::jsrandom() * s.height));
        // The second move undoes the first, so a fly stays near its random start. Fly 0 drifts by
        // (20, 15), fly 4 straight up, fly 7 by (-15, 15); round trips take 5.6 s to 8.4 s, so the
        // flies fall out of step.
        auto* drift = cocos2d::Sequence::create(
            cocos2d::MoveBy::create(2.0f + i * 0.2f, cocos2d::Vec2(20 - 5.0f * (i % 8), 15)), cocos2d::FadeTo::create(0.8f, 60),
            cocos2d::MoveBy::create(2.0f + i * 0.2f, cocos2d::Vec2(5.0f * (i % 8) - 20, -15)), cocos2d::FadeTo::create(0.8f, 255));
        fly->runAction(cocos2d::RepeatForever::create(drift));
        node->addChild(fly, 40);
    }
}

void DomEffects::addFloatingDropsAnimation(cocos2d::Node* node, const std::string& pattern, int count) {
    if (!node) return;
    const cocos2d::Size& s = node->getContentSize();
    for (int i = 0; i < std::max(1, count); ++i) {
        auto* drop = cocos2d::Sprite::create(Utilities::format(pattern, i + 1));
        // Each drop has its own numbered image, so a missing one is skipped and the others keep
        // their places.
        if (!drop) continue;
        drop->setPosition(cocos2d::Vec2(s.width * (i + 1) / (count + 1), -20));
        // For a node 200 high a drop climbs 240, from 20 below to 20 above, and the move of no
        // duration puts it back for the next round. Each further drop takes a second longer.
        auto* rise = cocos2d::Sequence::create(cocos2d::MoveBy::create(6.0f + i, cocos2d::Vec2(0, s.height + 40)),
                                               cocos2d::MoveBy::create(0.0f, cocos2d::Vec2(0, -(s.height + 40))));
        drop->runAction(cocos2d::RepeatForever::create(rise));
        node->addChild(drop, 30);
    }
}

void DomEffects::addMusicNodeAnimation(cocos2d::Node* node, const std::string& frameTemplate) {
    if (!node) return;
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i) frames.push_back(Utilities::format(frameTemplate, i));
    // The first frame also gives the note its size for the placement below, so without it nothing
    // is added. If the animation cannot be made, the note stands still.
    auto* note = cocos2d::Sprite::create(frames.front());
    if (!note) return;
    const cocos2d::Size& s = node->getContentSize();
    // Near the node's top right corner, wholly inside it: the notes are not cut by its top edge.
    note->setPosition(cocos2d::Vec2(s.width * 0.8f, s.height - note->getContentSize().height / 2 - 4.0f));
    DomUtils::setSelector(note, "backgroundNote");
    if (auto* animate = Utilities::createAnimateFromFrameList(frames, 0.15f, 1, false))
        note->runAction(cocos2d::RepeatForever::create(animate));
    node->addChild(note, 20);
}

void DomEffects::showFlyingMessageOnNode(cocos2d::Node* node, const std::string& text) {
    if (!node) return;
    auto* label = cocos2d::Label::createWithTTF(text, "fonts/Andika-Bold.ttf", 24);
    if (!label) return;
    // Dark ink with a white rim: the message reads on the pale scenes it flies over. It rises at full
    // strength, long enough for a child to read it, and fades only at the end of its flight.
    label->setTextColor(cocos2d::Color4B(61, 43, 86, 255));
    label->enableShadow(cocos2d::Color4B::WHITE, cocos2d::Size(1, -1));
    // It sets off standing on the node's top edge, clear of the node's own outline, and rises from there.
    const cocos2d::Size& s = node->getContentSize();
    label->setAnchorPoint(cocos2d::Vec2(0.5f, 0.0f));
    label->setPosition(cocos2d::Vec2(s.width / 2, s.height + 2));
    // Rise and fade share one clock: a wait of 1.1 s and a fade of 0.4 s fill the 1.5 s rise, and
    // then the label removes itself. The fade constant must not exceed the rise, or the wait would
    // be negative.
    label->runAction(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::MoveBy::create(kFlyingMessageRise, cocos2d::Vec2(0, 40)),
                               cocos2d::Sequence::create(cocos2d::DelayTime::create(kFlyingMessageRise - kFlyingMessageFade),
                                                         cocos2d::FadeOut::create(kFlyingMessageFade), nullptr)),
        cocos2d::RemoveSelf::create()));
    node->addChild(label, 100);
}

}  // namespace Common
}  // namespace QvApp

/*
 * Plays the ending of a colouring page and then reports the quiz as complete. The text in
 * animationType selects one of nine endings; the chosen method starts its actions and writes
 * completionDelay, and an action on the layer waits that long before it calls the completion
 * routine. Some endings act on the picture node found in the layer, others add catalogue pictures
 * through addDecoration. When a node or picture is missing, that effect is left out but the
 * completion still comes.
 */
#include "games/literacy/ColorCompletionAnimations.h"

#include <climits>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Node;
using cocos2d::Vec2;
using Common::DomEffects;
using Common::DomUtils;

namespace {

const char* const kTargetSelector = "quiz";
const char* const kStarTexture = "common/chrome/quiz/star_small.png";
const char* const kCloud = "quizchrome_set1_background_sky_cloud";
const char* const kBubble = "quizchrome_set1_background_water_bubble";
const char* const kFish = "quizchrome_set1_background_water_fish";
const char* const kNightStar = "quizchrome_set1_background_night_star";

// One decoration's place: x and y are fixed layer coordinates, not fitted to the quiz area or the
// screen, and scale multiplies the picture's own size.
struct Placed {
    float x, y, scale;
};

const Placed kBubbles[] = {{90, 60, 0.7f},   {113, 127, 1.0f}, {105, 168, 0.8f}, {126, 212, 1.0f},
                           {454, 142, 0.8f}, {467, 198, 0.9f}, {466, 247, 1.0f}, {523, 235, 1.0f}};
const Placed kFishes[] = {{33, 32, 1.0f},   {61, 276, 0.9f}, {98, 258, 1.0f}, {243, 59, 0.9f},
                          {274, 22, 0.8f},  {311, 64, 1.0f}, {504, 48, 1.0f}};
const Placed kNightStars[] = {{21, 269, 0.5f},  {32, 202, 1.0f},  {27, 110, 1.0f},  {54, 110, 1.0f},  {124, 226, 1.0f},
                              {132, 148, 1.0f}, {201, 90, 0.5f},  {155, 11, 0.5f},  {282, 291, 0.5f}, {227, 244, 0.5f},
                              {305, 136, 0.5f}, {320, 32, 1.0f},  {376, 226, 0.5f}, {444, 143, 0.5f}, {441, 53, 1.0f},
                              {522, 55, 1.0f},  {499, 271, 1.0f}, {552, 178, 1.0f}};

}  // namespace

// The delays returned here equal those the animation methods write themselves.
// playCompletionAnimation reads only the animation from the result, so a new duration takes effect
// only when the method is changed, and this table has to follow to stay in agreement.
ColorCompletionChoice chooseColorCompletion(const std::string& type) {
    if (type == "rotate" || type == "rotation") return {ColorCompletion::Rotate, 1.0f};
    if (type == "moveLeft") return {ColorCompletion::MoveLeft, 1.0f};
    if (type == "moveRight") return {ColorCompletion::MoveRight, 1.0f};
    if (type == "bounce") return {ColorCompletion::Bounce, 1.0f};
    if (type == "flyCloud") return {ColorCompletion::FlyClouds, 1.0f};
    if (type == "celebration") return {ColorCompletion::Celebration, 1.0f};
    if (type == "seaAnimation") return {ColorCompletion::Sea, 2.0f};
    if (type == "spaceAnimation") return {ColorCompletion::Space, 2.5f};
    if (type == "backAndForthAnimation") return {ColorCompletion::BackAndForth, 2.5f};
    return {ColorCompletion::Celebration, 1.0f};
}

// Without a layer nothing starts and no completion is scheduled.
void ColorCompletionAnimations::playCompletionAnimation() {
    if (!_layer) return;
    completionDelay = 1.0f;
    Node* target = DomUtils::querySelector(_layer, kTargetSelector);
    const ColorCompletionChoice choice = chooseColorCompletion(animationType);
    switch (choice.animation) {
        case ColorCompletion::Rotate: rotateObject(target); break;
        case ColorCompletion::MoveLeft: moveObjectLeft(target); break;
        case ColorCompletion::MoveRight: moveObjectRight(target); break;
        case ColorCompletion::Bounce: bounceObject(target); break;
        case ColorCompletion::FlyClouds: flyClouds(); break;
        case ColorCompletion::Celebration: showCelebration(target); break;
        case ColorCompletion::Sea: showSeaAnimation(); break;
        case ColorCompletion::Space: showSpaceAnimation(); break;
        case ColorCompletion::BackAndForth: moveObjectBackAndForth(target); break;
    }
    // completionDelay is read after the switch because the animation method has just set it: 2.0
    // for the sea, 2.5 for the stars. The layer runs the action itself, so the captured pointer is
    // the node that is running it, and the callback does not depend on this object.
    AttributeBasedQuizLayer* layer = _layer;
    _layer->runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(completionDelay),
        cocos2d::CallFunc::create([layer]() { callBaseQuizProcessingComplete(layer); }), nullptr));
}

void ColorCompletionAnimations::rotateObject(Node* target) {
    completionDelay = 1.0f;
    if (target) target->runAction(cocos2d::RotateBy::create(1.0f, 360.0f));
}

// The target is absolute in the parent's coordinates: with an origin of 20 and an unscaled width
// of 200 the picture goes to x = -220 at an unchanged height.
void ColorCompletionAnimations::moveObjectLeft(Node* target) {
    completionDelay = 1.0f;
    if (!target || !_layer) return;
    const float w = target->getContentSize().width;
    target->runAction(cocos2d::MoveTo::create(1.0f, Vec2(-(_layer->getQuizAreaOrigin().x + w), target->getPositionY())));
}

void ColorCompletionAnimations::moveObjectRight(Node* target) {
    completionDelay = 1.0f;
    if (!target || !_layer) return;
    const float w = target->getContentSize().width;
    target->runAction(cocos2d::MoveTo::create(1.0f, Vec2(_layer->getQuizAreaSize().width + w, target->getPositionY())));
}

// Three hops of 30 units that end away from the start: from (240, 160) the picture lands at (320,
// 150).
void ColorCompletionAnimations::bounceObject(Node* target) {
    completionDelay = 1.0f;
    if (!target) return;
    const Vec2 p = target->getPosition();
    target->runAction(cocos2d::JumpTo::create(1.0f, Vec2(p.x + 80.0f, p.y - 10.0f), 30.0f, 3));
}

// All four targets come from the starting position, so the steps do not add up. From x = 200 the
// picture goes to 170, 230, 170 and 230, and stays 30 to the right of where it began.
void ColorCompletionAnimations::moveObjectBackAndForth(Node* target) {
    completionDelay = 2.5f;
    if (!target) return;
    const Vec2 p = target->getPosition();
    target->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(0.7f, Vec2(p.x - 30.0f, p.y)),
                                                cocos2d::MoveTo::create(0.7f, Vec2(p.x + 30.0f, p.y)),
                                                cocos2d::MoveTo::create(0.7f, Vec2(p.x - 30.0f, p.y)),
                                                cocos2d::MoveTo::create(0.7f, Vec2(p.x + 30.0f, p.y)), nullptr));
}

// The emitter becomes a child of the picture, so its position is in the picture's coordinates and
// it moves and disappears with it.
void ColorCompletionAnimations::showCelebration(Node* target) {
    completionDelay = 1.0f;
    if (!target) return;
    cocos2d::ParticleSnow* snow = cocos2d::ParticleSnow::createWithTotalParticles(200);
    if (!snow) return;
    target->addChild(snow, INT_MAX);
    snow->setLocalZOrder(1);
    snow->setLife(4.0f);
    snow->setLifeVar(1.0f);
    snow->setGravity(Vec2(0.0f, -10.0f));
    snow->setSpeed(90.0f);
    snow->setSpeedVar(20.0f);
    // Total particles divided by mean life, 200 / 4 = 50 a second, gives a steady fall instead of
    // one burst.
    snow->setEmissionRate(200.0f / 4.0f);
    snow->setOpacity(255);
    // If the star picture cannot be loaded, the emitter keeps the texture that ParticleSnow set up
    // for itself.
    if (cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(kStarTexture))
        snow->setTexture(texture);
    snow->setStartColor(_stars.start);
    snow->setEndColor(_stars.end);
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    snow->setPosition(Vec2(win.width / 4.0f, win.height));
}

// The cloud picture sinks straight down: with a height of 100 and an area 320 high, from y = 420
// to y = -100. This takes 5 s, so the completion, called after 1 s, comes while it is still
// falling.
void ColorCompletionAnimations::flyClouds() {
    completionDelay = 1.0f;
    if (!_layer) return;
    const Schema::RealWorldObjectSchema* cloud = _layer->objectStore ? _layer->objectStore->getObject(kCloud) : nullptr;
    if (!cloud) {
        cocos2d::log("ColorCompletionAnimations: no catalogue object \"%s\"", kCloud);
        return;
    }
    const float kw = cloud->width, kh = cloud->height;
    Node* clouds = addDecoration(kCloud,
                                 Vec2(_layer->getQuizAreaOrigin().x + kw / 2, _layer->getQuizAreaSize().height + kh),
                                 1.0f, 500);
    if (clouds) clouds->runAction(cocos2d::MoveTo::create(5.0f, Vec2(clouds->getPositionX(), -kh)));
}

// Bubbles have z order 501 and fish 500, so a bubble passes in front of a fish. A picture that
// cannot be made is skipped and the rest still appear.
void ColorCompletionAnimations::showSeaAnimation() {
    completionDelay = 2.0f;
    for (const Placed& p : kBubbles)
        if (Node* bubble = addDecoration(kBubble, Vec2(p.x, p.y), p.scale, 501)) DomEffects::boxMotion(bubble);
    for (const Placed& p : kFishes)
        if (Node* fish = addDecoration(kFish, Vec2(p.x, p.y), p.scale, 500)) DomEffects::pendulamEffect(fish);
}

void ColorCompletionAnimations::showSpaceAnimation() {
    completionDelay = 2.5f;
    for (const Placed& p : kNightStars) {
        Node* star = addDecoration(kNightStar, Vec2(p.x, p.y), p.scale, 501);
        if (!star) continue;
        DomEffects::boxMotion(star);
        // One blink takes 0.8 s, about three in the 2.5 s before completion. Opacity stays between
        // 50 and 250 once the first fade is done, so a star dims but does not vanish.
        star->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
            cocos2d::FadeTo::create(0.4f, 50), cocos2d::FadeTo::create(0.4f, 250), nullptr)));
    }
}

Node* ColorCompletionAnimations::addDecoration(const std::string& objectId, const Vec2& position, float scale,
                                               int zOrder) {
    if (!_layer) return nullptr;
    const Schema::RealWorldObjectSchema* object = _layer->objectStore ? _layer->objectStore->getObject(objectId) : nullptr;
    cocos2d::Sprite* sprite = object ? cocos2d::Sprite::create(object->imagePath) : nullptr;
    if (!sprite) {
        cocos2d::log("ColorCompletionAnimations: cannot show the catalogue object \"%s\"", objectId.c_str());
        return nullptr;
    }
    sprite->setPosition(position);
    sprite->setScale(scale);
    _layer->addChild(sprite, zOrder);
    return sprite;
}

}  // namespace Quiz
}  // namespace QvApp

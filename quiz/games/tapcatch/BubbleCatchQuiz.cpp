/*
 * Runs a round in which three or four bubbles holding the same object hang in a row and a girl
 * from the background scene catches each object whose bubble is tapped. getData picks the object
 * and builds the bubbles, then loadView finds the girl and starts the waves and fish. A tap pauses
 * the quiz processing and starts a chain of timed actions: the girl walks over, reaches, the
 * object drops into her hand and is marked found, and processing resumes. The steps share the girl
 * node, the direction she faces and the scene number. Once no solution is pending, she walks off
 * and a second girl waves.
 */
#include "games/tapcatch/BubbleCatchQuiz.h"


#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const BubblePicture = "common/scenes/scene{0}/rws{1}_vegetable_bubbles.png";
const char* const BubbleUri = "potsprite://spriteInsideBubble/?bubbleUri={0}&spriteObjId={1}";
const char* const GirlFrames = "common/scenes/scene{0}/rws{1}_girl_{0}.png";
const char* const WavingSelector = "rws{0}_girl_waving_1";
const char* const WavingFrames = "common/scenes/scene{0}/rws{1}_girl_waving_{0}.png";
// Filled in two steps: sceneFrameTemplate takes the scene number first, then animateFishes puts
// the fish and the frame number into what is left.
const char* const FishFrames = "common/scenes/scene{0}/rws{1}_fish_{0}_{1}.png";
const char* const DecorationScene = "RealWorldScene_164";
// The girl reaches with the hand drawn on her picture's right, up beside her head: its place from the
// middle of her picture, as parts of her width and height. She turns that hand towards a bubble
// (mirrored, it is on her left) and catches the object in it.
constexpr float HandAcross = 0.30f;
constexpr float HandUp = 0.38f;
}  // namespace

using cocos2d::Vec2;
using Common::DomEffects;
using Common::DomUtils;
using Common::Utilities;

BubbleCatchQuiz* BubbleCatchQuiz::create() { return createQuizLayer<BubbleCatchQuiz>(); }

// Returns nullptr when there is no set or the set has no objects. The scene number and girl
// selector stored here are needed by loadView and the animations, so this has to run first.
Schema::AttributeQuizSchema* BubbleCatchQuiz::getData() {
    // The object pick below passes the list size as upper bound of the same call and uses the
    // result as an index, so that bound is exclusive: this draws 3 or 4.
    bubbleCount = Utilities::getRandomNumberWithinRange(3, 5);
    girlFacesRight = true;
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    auto* objects = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet->objectSrc);
    if (!objects || objects->objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", ClassName, currentSet->id.c_str());
        return nullptr;
    }
    sceneNumber = TapCatch::sceneNumberFromBackground(currentSet->bgImg);
    girlSelector = Utilities::format("rws{0}_girl_1", sceneNumber);
    quizSchema = createSetQuestionSchema(*currentSet, std::string());
    quizSchema->showsQuestionBar = true;

    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    // The middle three fifths of the width and the band from 30% to 60% of the height. In an area
    // of 1000 x 600 at the origin that is x 200 to 800 and y 180 to 360, shared by one row of
    // bubbles.
    bubbleRect.setRect(o.x + a.width / 5, o.y + 0.3f * a.height, 0.6f * a.width, 0.3f * a.height);
    bubbleLocations = Controls::LayoutHelper::getLocationsInGrid(bubbleRect, Controls::LayoutGrid::Kind7, 1, bubbleCount);

    // Drawn once for the whole round: all bubbles show this object, and its audio id is the one
    // played at each catch.
    auto* object = objects->objects[static_cast<size_t>(
        Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects->objects.size())))];
    announceAudioId = object->audioId;
    const std::string picture = Utilities::format(BubblePicture, sceneNumber, sceneNumber);
    for (const Vec2& place : bubbleLocations->locations) {
        auto* schema = new Schema::AttributeSpriteSchema();
        schema->imageUri = Utilities::format(BubbleUri, picture, object->id);
        schema->position = place;
        schema->scale = 0.8f;
        schema->isDraggable = false;
        schema->idleEffect = 3;  // box motion: the bubbles drift until tapped
        schema->isHole = false;
        // No bubble is a wrong answer; the round ends when all of them have been caught.
        schema->isSolution = true;
        schema->selector = "catchBubble";
        quizSchema->spriteSchemas.push_back(schema);
    }
    return quizSchema;
}

void BubbleCatchQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // The walking and catching methods use this pointer without checking it, so the round must
    // stop here when the scene has no such girl.
    girl = DomUtils::querySelector(this, girlSelector);
    if (!girl) {
        // Without its girl nobody catches anything: the round is not played.
        cocos2d::log("%s: the scene of set \"%s\" has no %s; the quiz is skipped", ClassName,
                     currentSet->id.c_str(), girlSelector.c_str());
        raiseQuizFailedEvent();
        return;
    }
    absolutePositionView(quiz);
    for (int k = 1; k <= 2; ++k) {
        // The wave names are fixed to one scene. In a background without these nodes the lookup
        // finds nothing and the step is skipped.
        if (auto* wave = DomUtils::querySelector(this, Utilities::format("rws164_wave_{0}", k)))
            DomEffects::upDownEffect(wave, k * 1.0f, 4);
    }
    animateFishes();
}

void BubbleCatchQuiz::animateFishes() {
    const std::string frames = TapCatch::sceneFrameTemplate(FishFrames, sceneNumber);
    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    auto loopFish = [&](const char* selector, const char* fish, int a, int b) {
        auto* node = DomUtils::querySelector(this, selector);
        if (!node) return;
        const std::vector<std::string> paths = {Utilities::format(frames, fish, a), Utilities::format(frames, fish, b)};
        node->runAction(cocos2d::RepeatForever::create(Utilities::createAnimateFromFrameList(paths, 0.7f, 1, false)));
        DomEffects::pendulamEffect(node);
    };
    auto addBubble = [&](const char* id) {
        auto* object = store->getSceneObjectById(id);
        if (!object) return;
        auto* sprite = cocos2d::Sprite::create(object->imagePath);
        if (!sprite) return;
        sprite->setPosition(object->position);
        sprite->setScale(object->scale);
        addChild(sprite, object->zIndex);
        riseBubble(sprite);
    };
    // Fish and rising bubbles belong to this one scene, so without it in the store neither is
    // started. The second fish gets its two frames in reverse order, which keeps the pair from
    // showing the same pose together.
    if (!store->getScene(DecorationScene)) return;
    loopFish("rws164_fish_1_1", "1", 1, 2);
    addBubble("rws164_fish_bubble_1");
    loopFish("rws164_fish_3_1", "3", 2, 1);
    addBubble("rws164_fish_bubble_2");
}

// Loops a bubble from its start up to 40% of the visible height. The speed is drawn once, between
// about 7.3 and 20 units a second, and the duration follows from it: a rise of 200 at a draw of
// 150 (speed 10) takes 20 seconds. The reset at the end is needed because MoveTo starts from
// wherever the sprite is; without it the second round would stand still at the top. The first rise
// grows from the object's own scale, later ones from 0.2.
void BubbleCatchQuiz::riseBubble(cocos2d::Node* sprite) {
    const Vec2 start = sprite->getPosition();
    const Vec2 end(start.x, 0.4f * Utilities::getVisibleSize().height);
    const float speed = static_cast<float>(Utilities::getRandomNumberWithinRange(110, 300)) / 15.0f;
    const float duration = start.distance(end) / speed;
    sprite->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::MoveTo::create(duration, end), cocos2d::ScaleTo::create(duration, 0.8f),
                               nullptr),
        cocos2d::DelayTime::create(0.5f), cocos2d::CallFunc::create([sprite, start] {
            sprite->setPosition(start);
            sprite->setScale(0.2f);
        }),
        nullptr)));
}

void BubbleCatchQuiz::onSolutionSpriteClicked(cocos2d::Node* sprite) {
    showSparkle(sprite);
    pauseAttributeProcessing();
    // Ends the bubble's running actions before walkToBubble reads its position, so that she walks
    // to where the object stays.
    sprite->stopAllActions();
    // Only the bubble child goes; the object remains in the sprite, to be dropped into her hand.
    if (auto* bubble = DomUtils::querySelector(sprite, "bubble")) bubble->removeFromParent();
    playAudioById("efect_pop_0");
    playAudioById(announceAudioId);
    walkToBubble(sprite);
}

void BubbleCatchQuiz::walkToBubble(cocos2d::Node* sprite) {
    sprite->setLocalZOrder(20000);
    // The girl stands in the background scene: the bubble's x in her parent's space.
    const Vec2 world = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
    const float f = girl->getParent()->convertToNodeSpace(world).x;
    // She stops with her reaching hand under the bubble.
    const float hand = HandAcross * girl->getBoundingBox().size.width;
    const float target = TapCatch::catcherTargetX(girl, girlFacesRight, f, hand);
    girl->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(0.5f, Vec2(target, girl->getPositionY())),
                                              cocos2d::CallFunc::create([this] { playReachAnimation(); }),
                                              cocos2d::DelayTime::create(0.5f),
                                              cocos2d::CallFunc::create([this, sprite] { takeObject(sprite); }),
                                              nullptr));
}

void BubbleCatchQuiz::playReachAnimation() {
    // Runs as an action of its own, so the walking sequence does not wait for it and the object
    // can drop while she is still moving her arm.
    girl->runAction(TapCatch::sceneFrameAnimation(GirlFrames, sceneNumber, {2, 1, 2, 3, 4, 3, 2, 1}, 0.3f));
}

void BubbleCatchQuiz::takeObject(cocos2d::Node* sprite) {
    playAudioById("effect_whoosh");
    // The object drops straight down into her raised hand.
    const cocos2d::Size size = girl->getContentSize();
    // Here her unscaled content size is right, because convertToWorldSpace applies her scale
    // itself. The fractions count from the lower left corner: in a picture of 200 x 400 the hand
    // is at (160, 352). Only the height is used afterwards, as the walk has already lined up x.
    const Vec2 handWorld = girl->convertToWorldSpace(Vec2((0.5f + HandAcross) * size.width, (0.5f + HandUp) * size.height));
    const float handY = sprite->getParent()->convertToNodeSpace(handWorld).y;
    // The sequence runs on the caught sprite, so the sprite has to stay in the scene until the
    // last callback; removing it earlier would end the sequence with processing still paused.
    // Marking it found must come before checkAllFound, which looks at the pending solutions.
    sprite->runAction(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::MoveTo::create(0.5f, Vec2(sprite->getPositionX(), handY)),
                               cocos2d::ScaleTo::create(0.5f, 0.25f), nullptr),
        cocos2d::CallFunc::create([] { playAudioById("effect_swish"); }), cocos2d::DelayTime::create(0.3f),
        cocos2d::CallFunc::create([this, sprite] { TapCatch::fadeOutAndMarkFound(this, sprite); }),
        cocos2d::DelayTime::create(0.3f), cocos2d::CallFunc::create([this] {
            checkAllFound();
            resumeAttributeProcessing();
        }),
        nullptr));
}

// With every object caught she walks away to the left while the second girl comes to wave in
// the middle; she stops short of the home button's column, so the buttons stay in sight and free.
void BubbleCatchQuiz::checkAllFound() {
    if (!pendingSolutions.empty()) return;
    cocos2d::Node* scene = girl->getParent();
    if (!scene) return;
    const cocos2d::Rect seen = DomUtils::getWorldBoundingBox(girl);
    // The world x for her middle that leaves her left edge 4 units clear of the button corner.
    // With the visible area starting at 0, a corner 90 wide and a girl 120 wide this is 90 + 60 +
    // 4 = 154, and her edge stands at 94.
    const float clear = Utilities::getVisibleOrigin().x + buttonCornerSize().width + seen.size.width / 2 + 4;
    const float x = scene->convertToNodeSpace(Vec2(clear, 0)).x;
    // A hand distance of 0, because here her middle and not her hand has to reach the spot.
    const float target = TapCatch::catcherTargetX(girl, girlFacesRight, x, 0);
    girl->runAction(cocos2d::MoveTo::create(3.0f, Vec2(target, girl->getPositionY())));
    celebrate();
}

// The waving frames and the move to the middle are separate actions on the same node, so they play
// at the same time. A scene without the second girl skips this, while the first one still walks
// off.
void BubbleCatchQuiz::celebrate() {
    auto* waving = DomUtils::querySelector(this, Utilities::format(WavingSelector, sceneNumber));
    if (!waving) return;
    const auto frames = TapCatch::sceneFrames(WavingFrames, sceneNumber, {1, 2});
    waving->runAction(cocos2d::Repeat::create(Utilities::createAnimateFromFrameList(frames, 0.3f, 1, false), 13));
    waving->runAction(cocos2d::MoveTo::create(4.0f, Vec2(0.5f * getQuizAreaSize().width, waving->getPositionY())));
}

void BubbleCatchQuiz::onQuizProcessingComplete() {
    // Five seconds outlast both the 3 second walk and the 4 second move of the closing scene
    // before the base class finishes the quiz.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(5.0f),
                                        cocos2d::CallFunc::create([this] { callBaseQuizProcessingComplete(this); }),
                                        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

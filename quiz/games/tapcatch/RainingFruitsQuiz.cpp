/*
 * Runs a catching game: fruits fall one after another, the child drags a girl sideways beneath
 * them, and the round ends after a set number of catches. getData prepares the waiting fruits and
 * the girl; loadView adds the catching zone, the ground and the progress bar, then starts two
 * repeating jobs. One job releases a waiting fruit each second, the other compares the fruits with
 * the catching zone and the ground. A fruit that is caught or lands is retired and replaced by a
 * waiting copy, so the supply lasts. A fruit's selector and its vertical motion together tell
 * whether it is waiting, falling or done.
 */
#include "games/tapcatch/RainingFruitsQuiz.h"

#include <algorithm>
#include <climits>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "controls/LayoutHelper.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const FruitSelector = "fruit";
const char* const ProcessedSelector = "fruit_processed";
const char* const HandSelector = "handSprite";
const char* const HandImage = "common/chrome/quiz/hand_1.png";
const char* const BarColour = "C0C0C0";
const char* const TickKey = "tick_schedule";
const char* const SwishSound = "effect_swish";
// Also marks a fruit as waiting: dropNextFruit releases only fruits whose vertical motion still
// has this value, so a released fruit must be given another one.
const int NoMotion = 18;
const int FallsFast = 8;
}  // namespace

using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;
using Controls::div;

RainingFruitsQuiz* RainingFruitsQuiz::create() { return createQuizLayer<RainingFruitsQuiz>(); }

Schema::AttributeQuizSchema* RainingFruitsQuiz::getData() {
    caughtCount = 0;
    catchTarget = 10;
    // Only catches end the round: tapping away every fruit must not complete it.
    manualCompletion = true;
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    sceneNumber = TapCatch::sceneNumberFromCustomKey3(*currentSet);
    auto* objects = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(
        currentSet->objectSrc, currentSet->excludeObjectIds);
    // Must be known before computeSpawnLayout, which asks for one place per object.
    objectCount = objects ? static_cast<int>(objects->objects.size()) : 0;
    if (objectCount == 0) {
        cocos2d::log("%s: set \"%s\" has no objects to drop; the quiz is skipped", ClassName, currentSet->id.c_str());
        return nullptr;
    }
    quizSchema = createSetQuestionSchema(*currentSet, std::string());
    quizSchema->showsQuestionBar = true;
    computeSpawnLayout();
    // Stops at the shorter of the two lists, so objects without a place are left out and no place
    // is read past the end.
    for (size_t i = 0; i < objects->objects.size() && i < spawnLocations->locations.size(); ++i) {
        auto* schema = createFruitSchema(objects->objects[i], spawnLocations->locations[i]);
        schema->isSolution = true;
        quizSchema->spriteSchemas.push_back(schema);
    }
    // The girl is created here and not in loadView so that a set without one can still be skipped
    // by returning null.
    girl = TapCatch::createGirl(this, sceneNumber, 500);
    if (!girl) {
        cocos2d::log("%s: set \"%s\" has no girl; the quiz is skipped", ClassName, currentSet->id.c_str());
        delete quizSchema;
        // Cleared after the delete so that the member does not keep pointing at freed memory.
        quizSchema = nullptr;
        return nullptr;
    }
    DomUtils::setSelector(girl, "catchingGirl");
    return quizSchema;
}

void RainingFruitsQuiz::computeSpawnLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    const cocos2d::Size v = Utilities::getVisibleSize();
    // The band is three quarters of the quiz area wide, centred, and straddles the top edge. With
    // area and visible size both 1000 by 600 and the origin at 0, it runs from x = 125 to 875 and
    // from y = 450 to 750.
    spawnRect.setRect(o.x + (v.width - 0.75f * a.width) / 2, o.y + v.height - a.height / 4, 0.75f * a.width,
                      a.height / 2);
    spawnLocations = Controls::LayoutHelper::getLocationsInGrid(spawnRect, Controls::LayoutGrid::Kind6, 1, objectCount);
}

Schema::AttributeSpriteSchema* RainingFruitsQuiz::createFruitSchema(Schema::RealWorldObjectSchema* object,
                                                                    const Vec2& place) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object->imagePath;
    schema->object = object;
    schema->objectId = object->id;
    schema->position = place;
    schema->scale = 0.7f;
    schema->tapAudioId = object->audioId;
    schema->isDraggable = false;
    schema->idleEffect = 0;
    schema->horizontalMotionType = NoMotion;
    schema->verticalMotionType = NoMotion;
    schema->isHole = false;
    schema->selector = FruitSelector;
    schema->zOrder = 501;
    // Fruits wait unseen at their place; dropNextFruit makes them visible when it lets them go.
    schema->opacity = 0;
    return schema;
}

void RainingFruitsQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // The catching zone is this small invisible sprite and not the whole girl, so a fruit that
    // merely brushes her elsewhere does not count. Opacity has no effect on its bounding box.
    catcher = cocos2d::Sprite::create();
    catcher->setTextureRect(cocos2d::Rect(0, 0, 35, 15));
    // The offset of 10 to the right is repeated in onGirlTouchMoved; change both together, or the
    // zone jumps on the first drag.
    catcher->setPosition(girl->getPositionX() + 10, girl->getPositionY() - 22);
    catcher->setOpacity(0);
    addChild(catcher, 500);

    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    // A touch that onGirlTouchBegan accepts goes no further to listeners behind this one; a touch
    // beside the girl is refused and passes on.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onGirlTouchBegan(t, e); };
    listener->onTouchMoved = [this](cocos2d::Touch* t, cocos2d::Event* e) { onGirlTouchMoved(t, e); };
    listener->onTouchEnded = [](cocos2d::Touch*, cocos2d::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, girl);

    absolutePositionView(quiz);
    createProgressBar();

    // The ground strip is centred on the bottom of the quiz area, across the whole window.
    const cocos2d::Size v = Utilities::getVisibleSize();
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    ground = div::create(cocos2d::Size(v.width, 50));
    // Half of the strip's 50 units lie below the bottom of the quiz area: with the origin at y = 0
    // it covers -25 to 25.
    ground->setPosition(win.width / 2 - v.width / 2, getQuizAreaOrigin().y - 25);
    addChild(ground, INT_MAX);

    // The delay comes first in the sequence, so the first fruit falls one second after the view is
    // loaded.
    runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this] { dropNextFruit(); }), nullptr)));
    // Started only now because checkCatches uses the catcher, the ground and the progress bar
    // without testing for null. The key lets it be stopped by name at the last catch.
    schedule([this](float) { checkCatches(); }, 0.01f, TickKey);
    showHint();
}

void RainingFruitsQuiz::createProgressBar() {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    auto* bar = div::create(cocos2d::Size(14, 104));
    bar->setColor(Utilities::parseHexColor(BarColour));
    bar->setOpacity(255);
    // Placed by its centre.
    bar->setPosition(o.x + 20 - 7, win.height / 2 + 20 - 52);
    // The white inner part is 4 units smaller than the frame each way, which leaves a border of 2.
    // Its height of 100 matches ten catches at 10 units each in showProgress.
    progressFill = div::create(cocos2d::Size(10, 100));
    progressFill->setColor(cocos2d::Color3B::WHITE);
    progressFill->setOpacity(255);
    bar->addChildInCenter(progressFill);
    DomUtils::setSelector(progressFill, "catchProgress");
    addChild(bar, INT_MAX);
}

void RainingFruitsQuiz::showHint() {
    auto* hand = cocos2d::Sprite::create(HandImage);
    if (!hand) return;
    const Vec2 g = girl->getPosition();
    const float w = getQuizAreaSize().width;
    hand->setAnchorPoint(Vec2(0, 1));
    hand->setPosition(g);
    DomUtils::setSelector(hand, HandSelector);
    addChild(hand, 5000);
    // The hand moves out and back twice in three seconds, then fades for three more. The targets
    // are fixed points, so it keeps returning to where the girl stood at the start even if she has
    // been dragged away.
    const Vec2 away(g.x + 0.3f * w, g.y);
    hand->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(0.75f, away), cocos2d::MoveTo::create(0.75f, g),
                                              cocos2d::MoveTo::create(0.75f, away), cocos2d::MoveTo::create(0.75f, g),
                                              cocos2d::FadeTo::create(3.0f, 0), nullptr));
}

// Tapping a fruit has no effect on the round; catches are counted in checkCatches alone.
void RainingFruitsQuiz::onSolutionSpriteClicked(cocos2d::Node*) {}

bool RainingFruitsQuiz::onGirlTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
    const Vec2 p = convertToWorldSpace(convertToNodeSpace(touch->getLocation()));
    return girl->getBoundingBox().containsPoint(p);
}

void RainingFruitsQuiz::onGirlTouchMoved(cocos2d::Touch* touch, cocos2d::Event*) {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Tested against the girl's present place before she moves: a finger that darts beyond her box
    // in one step leaves her behind until it comes back over her. Only x follows the finger.
    if (!girl->getBoundingBox().containsPoint(p)) return;
    girl->setPositionX(p.x);
    catcher->setPositionX(p.x + 10);
}

void RainingFruitsQuiz::dropNextFruit() {
    auto fruits = DomUtils::querySelectorAll(this, FruitSelector);
    // The shuffle makes the next fruit random, since the loop releases the first waiting one it
    // meets and then returns. If all are already falling, this turn passes without a drop.
    std::shuffle(fruits.begin(), fruits.end(), Utilities::getRandomGenerator());
    for (cocos2d::Node* fruit : fruits) {
        auto* schema = getSchema(fruit);
        if (!schema || schema->verticalMotionType != NoMotion) continue;
        schema->verticalMotionType = FallsFast;
        fruit->setOpacity(255);
        return;
    }
}

void RainingFruitsQuiz::checkCatches() {
    // The list is a snapshot: respawnFruit adds new fruits during the loop, and these are first
    // looked at in the next pass.
    const auto fruits = DomUtils::querySelectorAll(this, FruitSelector);
    const cocos2d::Rect groundBox = ground->getBoundingBox();
    for (cocos2d::Node* fruit : fruits) {
        auto* schema = getSchema(fruit);
        if (!schema) continue;
        const cocos2d::Rect box = fruit->getBoundingBox();
        // The catcher is tested before the ground, so a fruit touching both counts as caught.
        if (box.intersectsRect(catcher->getBoundingBox())) {
            // A caught fruit is done with: it does not also land on the ground.
            if (++caughtCount > catchTarget) return;
            incrementCorrectAttempts();  // a catch is the round's right answer
            showProgress();
            respawnFruit(fruit);
            playAudioById(schema->tapAudioId);
            // Takes the fruit out of the selector query. Its closing animation lasts 0.2 seconds,
            // and under the old selector the following passes would count the same fruit again.
            DomUtils::setSelector(fruit, ProcessedSelector);
            schema->horizontalMotionType = schema->verticalMotionType = NoMotion;
            // The actions run side by side, so the swish sounds at once while the fruit shrinks
            // into the catcher.
            fruit->runAction(cocos2d::Spawn::create(cocos2d::ScaleTo::create(0.1f, 0.0f),
                                                    cocos2d::MoveTo::create(0.2f, catcher->getPosition()),
                                                    cocos2d::FadeOut::create(0.1f),
                                                    cocos2d::CallFunc::create([] { playAudioById(SwishSound); }),
                                                    nullptr));
            if (caughtCount == catchTarget) {
                unschedule(TickKey);
                // Replacement fruits keep being added to this list, the latest just above, so it
                // would not run empty through catches. It is cleared before the completion check
                // for that reason.
                pendingSolutions.clear();
                checkQuizProcessingComplete(this);
                return;
            }
        } else if (box.intersectsRect(groundBox)) {
            // A missed fruit costs nothing: it fades and is replaced, and the number of catches
            // stays as it is.
            fruit->runAction(cocos2d::FadeOut::create(0.2f));
            respawnFruit(fruit);
            DomUtils::setSelector(fruit, ProcessedSelector);
            schema->horizontalMotionType = schema->verticalMotionType = NoMotion;
        }
    }
}

void RainingFruitsQuiz::showProgress() {
    progressFill->removeAllChildren();
    // The bar is rebuilt at each catch, and colour and opacity are set again after the reset.
    // Three catches give a red fill 30 high out of 100, growing from the bottom.
    progressFill->reset();
    progressFill->setColor(cocos2d::Color3B::WHITE);
    progressFill->setOpacity(255);
    auto* fill = div::create(cocos2d::Size(10, static_cast<float>(caughtCount * 10)));
    fill->setColor(cocos2d::Color3B(255, 0, 0));
    fill->setOpacity(255);
    progressFill->addChildToBottom(fill);
}

void RainingFruitsQuiz::respawnFruit(cocos2d::Node* fruit) {
    auto* schema = getSchema(fruit);
    if (!schema) return;
    Schema::AttributeSpriteSchema* copy = schema->clone();
    copy->isDraggable = true;
    // The copy starts out waiting and invisible whatever the state of the falling original, so
    // dropNextFruit can pick it in a later turn.
    copy->horizontalMotionType = copy->verticalMotionType = NoMotion;
    copy->idleEffect = 0;
    copy->isHole = false;
    copy->isSolution = true;
    copy->opacity = 0;
    copy->selector = FruitSelector;
    copy->zOrder = 501;
    quizSchema->spriteSchemas.push_back(copy);
    AttributeQuizBaseSprite* sprite = createAttributeSprite(copy);
    if (!sprite) return;
    // Registered as an answer and as an open solution, because this sprite is created after the
    // ones the quiz began with.
    answers.push_back(sprite);
    pendingSolutions.push_back(sprite);
    addChild(sprite, copy->zOrder);
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Builds a one-row picking round and runs each pick as a timed chain of actions. getData chooses
 * the set and one random object, computes the row of places and makes a solution sprite for each
 * place, then creates the girl; loadView lays the sprites out and only afterwards draws the tree,
 * because the tree is measured from them. A tap pauses attribute processing and sends the fruit
 * through walkToFruit and takeFruit, whose last callback checks for completion and resumes
 * processing. getData returns null when the set, its objects or the girl cannot be had.
 */
#include "games/tapcatch/HangingFruitsQuiz.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const ReachFrames = "common/scenes/scene{0}/rws{1}_girl_{0}.png";
const char* const CountingMode = "fruit_number";
const int GirlZOrder = 20000;
// The fruits hang by stalks from a leafy branch across the top of the orchard, the bough of a tree
// that stands on the ground at its right end: a trunk up to a crown of leaves the bough grows out of.
// The branch picture's bough runs along its middle.
const char* const BranchImage = "common/scenes/scene211/rws211_branch.png";
const char* const TrunkImage = "common/scenes/scene211/rws211_trunk.png";
const char* const CrownImage = "common/scenes/scene211/rws211_crown.png";
const char* const StalkColor = "6d4c41";
const float StalkLength = 14.0f;  // from a fruit's top to the bough
const float StalkWidth = 2.5f;
const float BranchOverhang = 30.0f;  // past the outer fruits at either end
}  // namespace

using cocos2d::Vec2;
using Common::Utilities;

HangingFruitsQuiz* HangingFruitsQuiz::create() { return createQuizLayer<HangingFruitsQuiz>(); }

Schema::AttributeQuizSchema* HangingFruitsQuiz::getData() {
    // The upper bound is exclusive, so the draw gives 3 or 4.
    fruitCount = Utilities::getRandomNumberWithinRange(3, 5);
    pickedCount = 0;
    girlFacesRight = true;
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    sceneNumber = TapCatch::sceneNumberFromCustomKey3(*currentSet);
    auto* objects = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(
        currentSet->objectSrc, currentSet->excludeObjectIds);
    if (!objects || objects->objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", ClassName, currentSet->id.c_str());
        return nullptr;
    }
    quizSchema = createSetQuestionSchema(*currentSet, std::string());
    quizSchema->showsQuestionBar = true;
    computeHangLayout();

    // With 6 objects the index runs from 0 to 5; the empty check above guarantees that there is at
    // least one to draw.
    auto* object = objects->objects[static_cast<size_t>(
        Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects->objects.size())))];
    // Outside counting mode this one id serves every pick; in counting mode the id is rebuilt at
    // each tap from the running count.
    if (currentSet->customKey2 != CountingMode) announceAudioId = object->audioId;
    for (const Vec2& place : hangLocations->locations) {
        auto* schema = new Schema::AttributeSpriteSchema();
        schema->imageUri = object->imagePath;
        schema->object = object;
        schema->objectId = object->id;
        schema->position = place;
        schema->scale = 0.7f;
        schema->isDraggable = false;
        schema->idleEffect = 0;
        schema->isHole = false;
        // Every copy is a solution, so this round has no wrong fruit to tap.
        schema->isSolution = true;
        schema->selector = "hangingFruit";
        quizSchema->spriteSchemas.push_back(schema);
    }
    girl = TapCatch::createGirl(this, sceneNumber, GirlZOrder);
    // The pick sequence runs on the girl, so there is no round without her. Resetting the member
    // keeps it from pointing at the deleted schema.
    if (!girl) {
        cocos2d::log("%s: set \"%s\" has no girl; the quiz is skipped", ClassName, currentSet->id.c_str());
        delete quizSchema;
        quizSchema = nullptr;
        return nullptr;
    }
    return quizSchema;
}

// Makes a strip across the middle three fifths of the quiz area, a fifth of its height tall, with
// its top 60 below the area's top. An area of 500 by 300 at the origin gives x 100, y 180, width
// 300 and height 60. fruitCount must be drawn before this runs.
void HangingFruitsQuiz::computeHangLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    hangRect.setRect(o.x + a.width / 5, o.y + a.height - 0.2f * a.height - 60, 0.6f * a.width, 0.2f * a.height);
    hangLocations = Controls::LayoutHelper::getLocationsInGrid(hangRect, Controls::LayoutGrid::Kind7, 1, fruitCount);
}

void HangingFruitsQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    hangFromABranch();
}

// Measures the fruits as placed: their outer edges set the branch's width, the highest top sets
// the bough's height, and the lowest z order is the one the tree must stay behind.
void HangingFruitsQuiz::hangFromABranch() {
    const std::vector<cocos2d::Node*> fruits = Common::DomUtils::querySelectorAll(this, "hangingFruit");
    if (fruits.empty()) return;
    float left = fruits.front()->getBoundingBox().getMinX(), right = left, top = fruits.front()->getBoundingBox().getMaxY();
    int z = fruits.front()->getLocalZOrder();
    for (cocos2d::Node* fruit : fruits) {
        const cocos2d::Rect box = fruit->getBoundingBox();
        left = std::min(left, box.getMinX());
        right = std::max(right, box.getMaxX());
        top = std::max(top, box.getMaxY());
        z = std::min(z, fruit->getLocalZOrder());
    }
    const float bough = top + StalkLength;
    if (auto* branch = cocos2d::Sprite::create(BranchImage)) {
        const cocos2d::Size size = branch->getContentSize();
        branch->setPosition(Vec2((left + right) / 2, bough));
        // Fruits spanning 100 to 300 need 200 + 60 = 260, so a picture 520 wide is scaled by 0.5.
        // The check avoids dividing by zero.
        if (size.width > 0) branch->setScaleX((right - left + 2 * BranchOverhang) / size.width);
        addChild(branch, z - 1);
    }
    // The trunk stands exactly where the branch ends on the right: 300 + 30 = 330 in that example.
    const Vec2 stem(right + BranchOverhang, bough);
    // The tree stands level with the girl's feet; without her, the bottom of the quiz area serves
    // as the ground.
    const float ground = girl ? girl->getBoundingBox().getMinY() : getQuizAreaOrigin().y;
    if (auto* trunk = cocos2d::Sprite::create(TrunkImage)) {
        trunk->setAnchorPoint(Vec2(0.5f, 0.0f));
        trunk->setPosition(Vec2(stem.x, ground));
        if (trunk->getContentSize().height > 0) trunk->setScaleY((stem.y - ground) / trunk->getContentSize().height);
        // One order below the branch and crown, so that both cover the trunk's top.
        addChild(trunk, z - 2);
    }
    if (auto* crown = cocos2d::Sprite::create(CrownImage)) {
        crown->setPosition(stem + Vec2(0, 0.15f * crown->getContentSize().height));
        addChild(crown, z - 1);
    }
    // Each fruit's stalk reaches from inside its top up to the bough; picked, it goes with the fruit.
    for (cocos2d::Node* fruit : fruits) {
        const cocos2d::Size size = fruit->getContentSize();
        // The stalk is a child of the fruit and inherits its scale, so screen lengths are divided
        // by this. A scale of zero is replaced by 1 to keep the division valid.
        const float scale = std::abs(fruit->getScaleY()) > 0 ? std::abs(fruit->getScaleY()) : 1.0f;
        const float from = 0.85f * size.height;
        // The gap to the bough plus the part inside the fruit, in the fruit's own units. For a
        // fruit 100 high at scale 0.7 with a gap of 14, that is 14 / 0.7 + 15 = 35.
        const float length = (bough - fruit->getBoundingBox().getMaxY()) / scale + (size.height - from);
        auto* stalk = Common::DomEffects::createRectangle(length, StalkWidth / scale, StalkColor, 255);
        if (!stalk) continue;
        stalk->setAnchorPoint(Vec2(0.5f, 0.0f));
        stalk->setPosition(Vec2(size.width / 2, from));
        // The negative order draws the stalk behind its fruit, which hides the overlapping lower
        // end.
        fruit->addChild(stalk, -1);
    }
}

void HangingFruitsQuiz::onSolutionSpriteClicked(cocos2d::Node* fruit) {
    // Processing stays paused until the last callback of takeFruit, so that method has to run to
    // its end for the round to go on.
    pauseAttributeProcessing();
    if (currentSet->customKey2 == CountingMode) {
        ++pickedCount;
        announceAudioId = Utilities::format(currentSet->customKey1, Utilities::itos(pickedCount));
        // The count is seen as well as heard: the number stays just under where the fruit hung.
        const cocos2d::Rect hung = fruit->getBoundingBox();
        TapCatch::showCountBadge(fruit->getParent(), Vec2(hung.getMidX(), hung.getMinY() - 12.0f), pickedCount, 20001);
    }
    playAudioById(announceAudioId);
    walkToFruit(fruit);
}

// Moves the girl along x only. The reach starts 0.2 s after the call and the fruit is taken 0.4 s
// later, while the reach animation, a separate action, may still be playing.
void HangingFruitsQuiz::walkToFruit(cocos2d::Node* fruit) {
    fruit->setLocalZOrder(20000);
    const float target = TapCatch::catcherTargetX(girl, girlFacesRight, fruit->getPositionX(), 27.0f);
    girl->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.1f, Vec2(target, girl->getPositionY())), cocos2d::DelayTime::create(0.1f),
        cocos2d::CallFunc::create([this] { playReachAnimation(); }), cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([this, fruit] { takeFruit(fruit); }), nullptr));
}

void HangingFruitsQuiz::playReachAnimation() {
    // Frame 5 is listed five times to hold that pose while the fruit comes down.
    girl->runAction(TapCatch::sceneFrameAnimation(ReachFrames, sceneNumber, {1, 2, 3, 4, 5, 5, 5, 5, 5, 6}, 0.1f));
}

// Shrinking and falling start together as two actions. The fall ends at 0.3 s, the fade starts at
// 0.5 s and the completion check follows at 0.7 s, with processing resumed only after it.
void HangingFruitsQuiz::takeFruit(cocos2d::Node* fruit) {
    playAudioById("effect_whoosh");
    fruit->runAction(cocos2d::ScaleTo::create(0.2f, 0.3f));
    fruit->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.3f, Vec2(fruit->getPositionX(), girl->getPositionY() + 25)),
        cocos2d::CallFunc::create([] { playAudioById("effect_swish"); }), cocos2d::DelayTime::create(0.2f),
        cocos2d::CallFunc::create([this, fruit] { TapCatch::fadeOutAndMarkFound(this, fruit); }),
        cocos2d::DelayTime::create(0.2f), cocos2d::CallFunc::create([this] {
            checkQuizProcessingComplete(this);
            resumeAttributeProcessing();
        }),
        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

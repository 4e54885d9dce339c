/*
 * Builds a quiz from one play set and runs the catch that follows a tap. getData picks the number
 * of objects, lays them in one row and makes a sprite schema for each; loadView then looks up the
 * girl and places the view. A tap starts a chain of timed actions: the girl runs, her catch
 * animation plays, the object drops, fades and is marked found, and the completion check comes
 * last. The chain uses the girl without a null test, so loadView must have found her first.
 */
#include "games/tapcatch/FlyingShapesQuiz.h"


#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
// The last {0} takes the frame number, the first {0} and {1} the scene number.
const char* const GirlFrames = "common/scenes/scene{0}/rws{1}_girl_{0}.png";
}

using cocos2d::Vec2;
using Common::Utilities;

FlyingShapesQuiz* FlyingShapesQuiz::create() { return createQuizLayer<FlyingShapesQuiz>(); }

Schema::AttributeQuizSchema* FlyingShapesQuiz::getData() {
    // The upper bound is exclusive, so this gives 5, 6 or 7.
    objectCount = Utilities::getRandomNumberWithinRange(5, 8);
    facingRight = true;
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    auto* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet->objectSrc);
    // An empty set has to stop here: the loop below takes an index modulo the set's size.
    if (!set || set->objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", ClassName, currentSet->id.c_str());
        return nullptr;
    }
    quizSchema = createSetQuestionSchema(*currentSet, std::string());
    quizSchema->showsQuestionBar = true;
    sceneName = TapCatch::sceneNumberFromBackground(currentSet->bgImg);
    girlSelector = Utilities::format("rws{0}_girl_1", sceneName);

    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    const float h = 0.3f * a.height;
    // The middle three fifths of the width and the top 30% of the height: an area of 1000 by 600
    // gives a strip 600 wide and 180 high, starting 200 from the left.
    gridRect.setRect(o.x + a.width / 5, o.y + a.height - h, 3 * a.width / 5, h);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind7, 1, objectCount);

    // The set's objects in order, from the start again when the set is smaller.
    for (int i = 0; i < objectCount; ++i) {
        auto* object = set->objects[static_cast<size_t>(i) % set->objects.size()];
        auto* schema = createScaledObjectSpriteSchema(object, gridLocations->locations[static_cast<size_t>(i)]);
        schema->isSolution = true;
        schema->objectId = object->id;
        schema->selector = "flyingObject";
        quizSchema->spriteSchemas.push_back(schema);
    }
    return quizSchema;
}

void FlyingShapesQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    girl = Common::DomUtils::querySelector(this, girlSelector);
    if (!girl) {
        cocos2d::log("%s: the scene of set \"%s\" has no %s; the quiz is skipped", ClassName,
                     currentSet->id.c_str(), girlSelector.c_str());
        raiseQuizFailedEvent();
        return;
    }
    absolutePositionView(quiz);
}

void FlyingShapesQuiz::onSolutionSpriteClicked(cocos2d::Node* object) { catchObject(object); }

void FlyingShapesQuiz::catchObject(cocos2d::Node* object) {
    object->setLocalZOrder(20000);
    const Vec2 world = object->getParent()->convertToWorldSpace(object->getPosition());
    // The two nodes may have different parents, so the object's place goes through world space
    // into the coordinates the girl's MoveTo uses.
    const float x = girl->getParent()->convertToNodeSpace(world).x;
    const float target = TapCatch::catcherTargetX(girl, facingRight, x, 25.0f);
    // She arrives after 0.1 s, the catch animation starts at 0.2 s and the drop at 0.6 s.
    girl->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.1f, Vec2(target, girl->getPositionY())), cocos2d::DelayTime::create(0.1f),
        cocos2d::CallFunc::create([this] { animateGirlCatch(); }), cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([this, object] { dropObject(object); }), nullptr));
}

void FlyingShapesQuiz::animateGirlCatch() {
    girl->runAction(TapCatch::sceneFrameAnimation(GirlFrames, sceneName, {1, 2, 3, 4, 5, 5, 5, 5, 5, 6}, 0.1f));
}

void FlyingShapesQuiz::dropObject(cocos2d::Node* object) {
    playAudioById("effect_whoosh");
    const Vec2 girlWorld = girl->getParent()->convertToWorldSpace(girl->getPosition());
    const float y = object->getParent()->convertToNodeSpace(girlWorld).y + 30;
    // The object falls straight down, keeping its x. It is marked found 0.4 s after the fall
    // begins, and the completion check follows 0.2 s later.
    object->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.2f, Vec2(object->getPositionX(), y)),
        cocos2d::CallFunc::create([] { playAudioById("effect_swish"); }), cocos2d::DelayTime::create(0.2f),
        cocos2d::CallFunc::create([this, object] { TapCatch::fadeOutAndMarkFound(this, object); }),
        cocos2d::DelayTime::create(0.2f), cocos2d::CallFunc::create([this] { checkQuizProcessingComplete(this); }),
        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Runs a round in which every target is a right answer and the frog takes on the colour of the one
 * it catches. getData derives the frog's selectors from the scene number, lays out one row of four
 * and marks each target as a solution; loadView finds the body, gives it the set's starting colour
 * and sets the water rings going. A tap pauses attribute processing, reads the colour from the
 * target's image address and starts the catch, whose closing callbacks pass the target to the base
 * class and then resume processing.
 */
#include "games/tapcatch/HungryFrogV2Quiz.h"

#include <algorithm>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "games/tapcatch/FrogCatch.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "games/tapcatch/SceneMotion.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

HungryFrogV2Quiz* HungryFrogV2Quiz::create() { return createQuizLayer<HungryFrogV2Quiz>(); }

AttributeQuizSchema* HungryFrogV2Quiz::getData() {
    const int repeat = Utilities::getRandomNumberWithinRange(1, 4);
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    // Must come before layoutBugGrid, which builds the frog's selectors from it: scene number 129
    // gives rws129_frog_body and rws129_frog_1.
    sceneNumber = TapCatch::sceneNumberOf(currentSet->bgImg);
    layoutBugGrid(objects.size());
    const std::vector<RealWorldObjectSchema*> list = TapCatch::repeatedShuffled(objects, repeat);
    // A short repeated list shows as many targets as it holds.
    const std::string value = TapCatch::answerValue(list, bugCount, currentSet->customKey1);
    createQuizSchema(value);
    // Keeps the schema owned while the sprites are added, so an exception in that step does not
    // leak it; the caller takes over at release.
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    createBugSpriteSchemas(list);
    return owned.release();
}

// The object count plays no part: the row is laid out for 4 targets, and a shorter list simply
// leaves places empty.
bool HungryFrogV2Quiz::layoutBugGrid(size_t) {
    bugCount = 4;
    frogBodySelector = Utilities::format("rws{0}_frog_body", sceneNumber);
    frogSelector = Utilities::format("rws{0}_frog_1", sceneNumber);
    // customKey2 is read as a hex colour here; the frog wears it until the first catch.
    frogColorCode = currentSet->customKey2;
    // With 4 targets the remainder is 0, which gives one row; a count such as 6 would give two.
    const int rows = bugCount % 4 == 0 ? 1 : 2;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float h = a.height;
    // Takes 0.6 of the height and ends 10 below the area's top: with h = 500 it runs from o.y +
    // 190 to o.y + 490.
    gridRect = Rect(o.x, o.y + h - 0.6f * h - 10, a.width, 0.6f * h);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind7, rows, 4);
    return true;
}

void HungryFrogV2Quiz::createBugSpriteSchemas(const std::vector<RealWorldObjectSchema*>& list) {
    for (size_t i = 0; i < static_cast<size_t>(bugCount) && i < list.size() && i < gridLocations->locations.size(); ++i) {
        AttributeSpriteSchema* r = TapCatch::createBugSpriteSchema(list[i], gridLocations->locations[i]);
        // The bug hangs in its place in the sky, swinging: a bug drifting along would slide off the
        // window's edge, half of it out of sight and out of reach.
        r->horizontalMotionType = 18;
        // The target's own property is not compared with the asked value; being on the grid is
        // enough to be right.
        r->isSolution = true;
        r->selector = "frog_bug";
        quizSchema->spriteSchemas.push_back(r);
    }
}

void HungryFrogV2Quiz::createQuizSchema(const std::string& value) {
    quizSchema = new AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText =
        resourceLoader->format(resourceLoader->getLocString(currentSet->question), resourceLoader->getLocString(value));
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->questionAudio = resourceLoader->getAudio(resourceLoader->format(currentSet->bgMusic, value));
}

void HungryFrogV2Quiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    frogBody = DomUtils::querySelector(this, frogBodySelector);
    // The tongue starts at the frog's body: a scene without one cannot be played.
    if (!frogBody) TapCatch::skipQuestion(currentSet, "no \"" + frogBodySelector + "\" in \"" + currentSet->bgImg + "\"");
    frogBody->setColor(Utilities::parseHexColor(frogColorCode));
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i)
        frames.push_back(
            TapCatch::sceneFrame("common/scenes/scene{0}/rws{1}_water_ring_{0}.png", sceneNumber, Utilities::itos(i)));
    // A cocos2d action drives one node at a time, so every ring gets an action of its own, while
    // the frame list is shared.
    for (Node* ring : DomUtils::querySelectorAll(this, Utilities::format("rws{0}_water_ring_1", sceneNumber)))
        ring->runAction(RepeatForever::create(TapCatch::frameAnimate(frames, 1.0f, false)));
}

void HungryFrogV2Quiz::onSolutionSpriteClicked(Node* target) {
    pauseAttributeProcessing();
    AttributeSpriteSchema* schema = getSchema(target);
    // A target without a schema is not skipped: the lookups then work on an empty address and the
    // catch still goes on.
    const Common::Url url(schema ? schema->imageUri : std::string());
    const std::string colour = url.getParam("color");
    frogColorCode = Controls::ColorPicker::getInstance()->getColorCode(colour);
    // A colorCode in the address wins over the picker's code for the colour name. The spoken word
    // still follows the name.
    if (!url.getParam("colorCode").empty()) frogColorCode = url.getParam("colorCode");
    Services::AudioManager::getInstance()->playAudioFromId(Utilities::format("color_{0}", colour));
    catchBug(target);
}

// frogColorCode must be set before this call, because animateFrog tints the frog at once and not
// when the target is eaten.
void HungryFrogV2Quiz::catchBug(Node* target) {
    target->setLocalZOrder(20000);
    Node* body = DomUtils::getChildByTagRecursive(target, Common::PotpourriSprite::kBuiltChildTag);
    if (!body) body = target;
    Services::AudioManager::getInstance()->playAudioFromId("effect_water_drop");
    const Vec2 from = TapCatch::positionOnLayer(frogBody, this);
    tongue = TapCatch::drawTongue(Vec2(from.x, from.y + 5), target->getPosition());
    addChild(tongue, 20000);
    // The second callback ends the pause begun in onSolutionSpriteClicked. Both hang on body's
    // actions, so if body were cleaned up before the 0.2 seconds are over, neither would run and
    // this resume would be missed.
    body->runAction(Sequence::create(FadeOut::create(0.1f), DelayTime::create(0.1f),
                                     CallFunc::create([this, target]() { onBugEaten(target); }),
                                     CallFunc::create([this]() { resumeAttributeProcessing(); }), nullptr));
    animateFrog(frogBody);
}

// Tints the body before it tests the frog node, so a scene without that node still shows the new
// colour and just leaves out the frames.
void HungryFrogV2Quiz::animateFrog(Node* body) {
    frog = DomUtils::querySelector(this, frogSelector);
    if (body) body->setColor(Utilities::parseHexColor(frogColorCode));
    if (!frog) return;
    std::vector<std::string> frames;
    // Frame 5 stands twice, which holds that pose for two steps before the return to frame 1.
    for (int i : {1, 2, 3, 4, 5, 5, 1})
        frames.push_back(TapCatch::sceneFrame("common/scenes/scene{0}/rws{1}_frog_{0}.png", sceneNumber, Utilities::itos(i)));
    frog->runAction(TapCatch::frameAnimate(frames, 0.25f, true));
}

void HungryFrogV2Quiz::onBugEaten(Node* target) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_frog_ribbet");
    // The drawn tongue is looked up by selector, not through the field. The field is cleared in
    // either case, so it does not keep pointing at a removed node.
    if (Node* drawn = DomUtils::querySelector(this, "frog_tongue")) drawn->removeFromParentAndCleanup(true);
    tongue = nullptr;
    AttributeBasedQuizLayer::onSolutionSpriteClicked(target);
}

}  // namespace Quiz
}  // namespace QvApp

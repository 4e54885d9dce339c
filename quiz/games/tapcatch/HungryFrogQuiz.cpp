/*
 * Builds and runs a tap round in which a frog or a lizard from the background scene eats the
 * insects whose property matches the question. getData picks the play set, lays out the grid, then
 * builds the schema and its sprites; loadView finds the catcher node from which the tongue starts.
 * A tap on a right insect goes through catchBug, a short fade and onBugEaten, and the base class's
 * own handling runs just at the end of that path. The set's customKey2 names the catcher, and that
 * string decides grid size, art and sounds.
 */
#include "games/tapcatch/HungryFrogQuiz.h"

#include <algorithm>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/PermutationShuffle.h"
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
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kLizard = "rws161_lizzy_0";
const char* const kFrogFrame0 = "common/scenes/scene129/rws129_frog_0.png";
const char* const kFrogFrame1 = "common/scenes/scene129/rws129_frog_1.png";
const char* const kFrogFrame2 = "common/scenes/scene129/rws129_frog_2.png";
const char* const kLizardFrame1 = "common/scenes/scene161/rws161_lizzy_1.png";
const char* const kLizardFrame2 = "common/scenes/scene161/rws161_lizzy_2.png";

}  // namespace

HungryFrogQuiz* HungryFrogQuiz::create() { return createQuizLayer<HungryFrogQuiz>(); }

// Reads catcherSelector, which layoutBugGrid fills from the set; before that call the string is
// empty and the answer is false.
bool HungryFrogQuiz::isLizard() const { return catcherSelector == kLizard; }

// Returns null when no play set comes back. Otherwise the steps build on one another: the grid
// sets bugCount, the answer is drawn with bugCount, and the sprites need both the answer's value
// and the grid's locations.
AttributeQuizSchema* HungryFrogQuiz::getData() {
    const int repeat = Utilities::getRandomNumberWithinRange(6, 10);
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    layoutBugGrid(objects.size());

    // Repeating the objects before the shuffle lets one object fill several places: 4 objects with
    // repeat 6 give 24 entries, of which at most the first bugCount are shown.
    std::vector<RealWorldObjectSchema*> list;
    for (int i = 0; i < repeat; ++i) list.insert(list.end(), objects.begin(), objects.end());
    const std::string permId = shuffleWithPermutationId(list.begin(), list.end());
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // The range is tied to bugCount because just the front of the shuffled list goes on screen; an
    // answer from further back might match none of the insects shown.
    RealWorldObjectSchema* answer = list[Utilities::getRandomNumberWithinRange(0, static_cast<int>(bugCount))];
    const std::string value = store->getObjectProperty(answer, currentSet->customKey1);

    createQuizSchema(value);
    // Owns the schema while the sprites are added, so an exception there frees it. release hands
    // it to the caller, and the quizSchema field stays a plain pointer.
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    for (AttributeSpriteSchema* r : createBugSpriteSchemas(list, value)) quizSchema->spriteSchemas.push_back(r);
    setAnalyticsIds(currentSet->objectSrc, value, permId);
    return owned.release();
}

// Fills catcherSelector first, because both limits below ask isLizard. Fewer objects than the
// limit lower bugCount.
bool HungryFrogQuiz::layoutBugGrid(size_t objectCount) {
    catcherSelector = currentSet->customKey2;
    const unsigned cap = isLizard() ? 4u : 6u;
    const unsigned columns = isLizard() ? 4u : 3u;
    bugCount = std::min(static_cast<unsigned>(objectCount), cap);
    // Rounds up: 4 insects in 3 columns give (4 + 2) / 3 = 2 rows, 3 insects give 1, and none
    // gives 0.
    const unsigned rows = (bugCount + columns - 1) / columns;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // The y axis points up, so the rectangle covers the upper half of h: with h = 600 it runs from
    // o.y + 300 to o.y + 600. In full bleed the strip's height comes off first, which lowers the
    // grid's top by that much.
    const float h = a.height - (_fullBleed ? TopStripHeight : 0.0f);
    gridRect = Rect(o.x, o.y + h - h * 0.5f, a.width, h * 0.5f);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind7, static_cast<int>(rows),
                                                               static_cast<int>(columns));
    return true;
}

std::vector<AttributeSpriteSchema*> HungryFrogQuiz::createBugSpriteSchemas(const std::vector<RealWorldObjectSchema*>& list,
                                                                          const std::string& value) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    std::vector<AttributeSpriteSchema*> added;
    // Stops at the smallest of the three limits, so a short list or a grid with few locations
    // shows fewer insects instead of reading past an end.
    for (unsigned i = 0; i < bugCount && i < list.size() && i < gridLocations->locations.size(); ++i) {
        const std::string own = store->getObjectProperty(list[i], currentSet->customKey1);
        AttributeSpriteSchema* r = createBugSpriteSchema(list[i], gridLocations->locations[i]);
        quizSchema->spriteSchemas.push_back(r);
        if (own == value) {
            r->isSolution = true;
            // Just the first match gives the question its picture. It gets a schema of its own
            // that takes over the image but not the position or the dragging flag.
            if (!quizSchema->questionImage) {
                auto* hint = new AttributeSpriteSchema();
                hint->imageUri = r->imageUri;
                quizSchema->questionImage = hint;
            }
        }
    }
    return added;
}

AttributeSpriteSchema* HungryFrogQuiz::createBugSpriteSchema(RealWorldObjectSchema* object, const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = position;
    r->isDraggable = true;
    // The bug hangs in its place in the sky, swinging: a bug drifting along would slide off the
    // window's edge, half of it out of sight and out of reach.
    r->horizontalMotionType = 18;
    r->verticalMotionType = 18;
    r->idleEffect = 0;
    r->isHole = false;
    r->selector = "frog_bug";
    return r;
}

// The value is used in two forms: localized in the question text, raw in the audio name. bgMusic
// serves here as a pattern into which the value is put.
void HungryFrogQuiz::createQuizSchema(const std::string& value) {
    quizSchema = new AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->title = resourceLoader->getLocString(currentSet->title);
    quizSchema->questionText =
        resourceLoader->format(resourceLoader->getLocString(currentSet->question), resourceLoader->getLocString(value));
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->questionAudio = resourceLoader->getAudio(resourceLoader->format(currentSet->bgMusic, value));
}

void HungryFrogQuiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    catcher = DomUtils::querySelector(this, catcherSelector);
    // The tongue starts at the catcher: a scene without one cannot be played.
    if (!catcher) TapCatch::skipQuestion(currentSet, "no catcher \"" + catcherSelector + "\" in \"" + currentSet->bgImg + "\"");
    for (Node* node : DomUtils::querySelectorAll(this, "eye_and_wings")) animateEyesAndWings(node);
}

void HungryFrogQuiz::animateEyesAndWings(Node* node) {
    const int k = isLizard() ? 2 : 3;
    const std::string tmpl = isLizard() ? "common/scenes/scene161/rws161_bug_wing_eye_{0}.png"
                                        : "common/scenes/scene129/rws129_bug_wing_eye_{0}.png";
    // s lets nodes start on different frames, so they need not move in step. The modulo keeps
    // every frame number within 1 to k: a frog scene with s = 2 plays 3, 1, 2, a lizard scene with
    // s = 1 plays 2, 1.
    const int s = Utilities::getRandomNumberWithinRange(1, 4);
    std::vector<std::string> frames;
    for (int i = 0; i < k; ++i) frames.push_back(Utilities::format(tmpl, Utilities::itos((s + i) % k + 1)));
    node->runAction(RepeatForever::create(TapCatch::frameAnimate(frames, 0.5f, false)));
}

// Holds back the base class's handling, which onBugEaten calls once the insect has faded.
void HungryFrogQuiz::onSolutionSpriteClicked(Node* node) { catchBug(node); }

void HungryFrogQuiz::catchBug(Node* insect) {
    insect->setLocalZOrder(20000);
    Node* body = DomUtils::getChildByTagRecursive(insect, Common::PotpourriSprite::kBuiltChildTag);
    if (!body) body = insect;
    Services::AudioManager::getInstance()->playAudioFromId("effect_water_drop");
    const Vec2 at = TapCatch::positionOnLayer(catcher, this);
    const Size s = catcher->getBoundingBox().size;
    // The offsets grow with the catcher's box: at 80 by 160 the tongue starts 20 above the
    // catcher's position, and for the lizard also 10 to the left.
    const Vec2 start = isLizard() ? Vec2(at.x - s.width / 8, at.y + s.height / 8) : Vec2(at.x, at.y + s.height / 8);
    // A second catch can start while the first is still fading. The field holds one tongue, so the
    // earlier one must leave the layer before the pointer is overwritten.
    if (tongue) tongue->removeFromParentAndCleanup(true);
    tongue = TapCatch::drawTongue(start, insect->getPosition());
    addChild(tongue, 20000);
    // Fade and wait take 0.1 seconds each, so onBugEaten comes about 0.2 seconds after the tap.
    // The callback hangs on body's actions: cleaning body up earlier would cancel it, and the base
    // class's handling would not be reached.
    body->runAction(Sequence::create(FadeOut::create(0.1f), DelayTime::create(0.1f),
                                     CallFunc::create([this, insect]() { onBugEaten(insect); }), nullptr));
    if (isLizard())
        animateLizard(catcher);
    else
        animateFrog(catcher);
}

void HungryFrogQuiz::animateFrog(Node* frog) {
    frog->runAction(TapCatch::frameAnimate({kFrogFrame0, kFrogFrame2, kFrogFrame1, kFrogFrame2, kFrogFrame1}, 0.25f, true));
}

void HungryFrogQuiz::animateLizard(Node* lizard) {
    lizard->runAction(
        TapCatch::frameAnimate({kLizardFrame1, kLizardFrame1, kLizardFrame2, kLizardFrame1, kLizardFrame2}, 0.25f, false));
}

void HungryFrogQuiz::onBugEaten(Node* insect) {
    if (!isLizard()) Services::AudioManager::getInstance()->playAudioFromId("effect_frog_ribbet");
    // When two catches overlap, the first callback removes the newer tongue. The reset to null
    // lets the second callback pass without touching a removed node.
    if (tongue) {
        tongue->removeFromParentAndCleanup(true);
        tongue = nullptr;
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(insect);
}

}  // namespace Quiz
}  // namespace QvApp

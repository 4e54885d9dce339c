/*
 * Sets three objects above the water and lets each tapped one fall in, to float or to sink.
 * getData draws the answer's column and calls addColumn for each place; addColumn stores in the
 * schema's flag whether the object floats. Both tap handlers pause the attribute processing, count
 * the attempt and hand over to dropObject, which reads the flag back, picks the motion and resumes
 * the processing at its end. waterLevel, measured in getData from a wave picture, sets the heights
 * of that motion.
 */
#include "games/world/FloatSinkQuiz.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "dom/DomEffects.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const WaveId = "quizchrome_set1_wave_{0}";
const char* const WatchCircleId = "quizchrome_set1_watch_circle";
const char* const StripId = "chrome_sortitout_strip";
const char* const LabelRectangleId = "shape_set3_medium_rectangle";
const char* const SplashId = "chrome_animation_set4_water_splash_1";
const char* const SplashFrame = "common/chrome/animation/animation_set4/animation_set4_water_splash_{0}.png";
// Filled with the set's type, so a new type needs a hint object of its own.
const char* const HintId = "quizchrome_set1_hint_{0}";
const char* const Selector = "float_sink_object";
const char* const LabelSelector = "float_sink_name";
// Base length of the legs in dropObject: a third of it for each leg down to the surface, the whole
// of it for the slower ones.
const float DropTime = 2.0f;
const float DeepTime = 0.5f;
const float EndDelay = 5.0f;

// Reads what addColumn stored. A node that is no quiz sprite, or has no schema, counts as sinking.
bool floatsFlag(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    return sprite && sprite->getSchema() && sprite->getSchema()->flag;
}
}  // namespace

using cocos2d::Vec2;
using Common::Utilities;

FloatSinkQuiz* FloatSinkQuiz::create() { return createQuizLayer<FloatSinkQuiz>(); }

Schema::AttributeQuizSchema* FloatSinkQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();
    setType = set->type;

    World::DataCheck check(ClassName, set);
    std::vector<Schema::RealWorldObjectSchema*> answers = check.shuffledSet(set->objectSrc, 3);
    std::vector<Schema::RealWorldObjectSchema*> others = check.shuffledSet(set->customKey1, 3);
    // addColumn and loadView use these objects' picture paths without a null test, so a missing
    // one has to stop the quiz here.
    for (const char* id : {"quizchrome_set1_wave_1", "quizchrome_set1_wave_2", "quizchrome_set1_wave_3", WatchCircleId,
                           StripId, LabelRectangleId, SplashId})
        check.object(id);
    Schema::RealWorldObjectSchema* hint = check.object(Utilities::format(HintId, setType));
    if (!check.ok()) return nullptr;

    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const float nav = Utilities::getNavButtonsYOffset();
    // The row takes 80% of the width, centred, and 20% of the height. In an area of 1000 x 700 at
    // the origin with a button offset of 50, it starts at x 100 and spans y 440 to 580.
    columnArea.setRect((area.width - 0.8f * area.width) / 2 + o.x, area.height - 1.5f * 0.2f * area.height - nav + o.y,
                       0.8f * area.width, 0.2f * area.height);
    columns = Controls::LayoutHelper::getLocationsInGrid(columnArea, Controls::LayoutGrid::Kind6, 1, 3);
    waterLevel = Utilities::getSpriteDimensions(check.object("quizchrome_set1_wave_1")->imagePath).height;

    quizSchema = createSetQuestionSchema(*set);
    // The column also serves as the index into the answers, so it must be 0, 1 or 2. With column 1
    // the row shows others[0], answers[1] and others[2], which is why three objects are asked for
    // on either side.
    const int answerColumn = Utilities::getRandomNumberWithinRange(0, 3);
    addColumn(answerColumn, answers[static_cast<size_t>(answerColumn)], true, answerFloats(setType));
    // The other two do the opposite of the answer: in a "floating" set they sink, in a set of any
    // other type they float.
    for (int column = 0; column < 3; ++column)
        if (column != answerColumn) addColumn(column, others[static_cast<size_t>(column)], false, !answerFloats(setType));

    auto* hintPicture = new Schema::AttributeSpriteSchema();
    hintPicture->imageUri = hint->imagePath;
    quizSchema->questionImage = hintPicture;
    return quizSchema;
}

// Fills one column with the object, its name and a circle as schemas. The strip is different: it
// is added to the layer as a sprite right away, so this method must run on the live layer.
void FloatSinkQuiz::addColumn(int column, Schema::RealWorldObjectSchema* object, bool solution, bool floats) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    const Vec2 p = columns->locations[static_cast<size_t>(column)];
    auto* sprite = createClickableSpriteSchema(object->imagePath, p, columns->cellSize);
    sprite->idleEffect = 0;
    sprite->isSolution = solution;
    sprite->flag = floats;
    sprite->zOrder = 20000;
    sprite->object = object;
    sprite->selector = Selector;
    quizSchema->spriteSchemas.push_back(sprite);

    Common::Url label("potsprite://spriteWithColoredText/?");
    label.addParam("text", object->label);  // the spoken word, as the catalogue writes it
    label.addParam("id", LabelRectangleId);
    label.addParam("color", "000000");
    const float labelHeight = Utilities::getSpriteDimensions(store->getObject(LabelRectangleId)->imagePath).height;
    // The name hangs right under the object, high above the water: an object floating on the water
    // stops well below it instead of over it.
    auto* name = createDecorationSchema(label.getUri(), p - Vec2(0, 0.5f * (columns->cellSize.height + labelHeight)));
    name->selector = LabelSelector;
    quizSchema->spriteSchemas.push_back(name);

    const float top = getQuizAreaSize().height - Utilities::getNavButtonsYOffset();
    const std::string stripImage = store->getObject(StripId)->imagePath;
    if (auto* strip = cocos2d::Sprite::create(stripImage)) {
        strip->setPosition(Vec2(p.x, top));
        strip->setScale(0.2f);
        addChild(strip, 500);
    }
    const float stripHeight = Utilities::getSpriteDimensions(stripImage).height;
    const std::string circleImage = store->getObject(WatchCircleId)->imagePath;
    const float circleHeight = Utilities::getSpriteDimensions(circleImage).height;
    // The strip is drawn at a fifth of its size, and the circle hangs a third of that drawn height
    // plus two circle heights below the top. A strip of 600 and a circle of 30 give 40 + 60 = 100.
    quizSchema->spriteSchemas.push_back(
        createDecorationSchema(circleImage, Vec2(p.x, top - (0.2f / 3) * stripHeight - 2 * circleHeight)));
}

void FloatSinkQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    const Vec2 o = getQuizAreaOrigin();
    for (int n = 1; n <= 3; ++n) {
        const std::string image = store->getObject(Utilities::format(WaveId, Utilities::itos(n)))->imagePath;
        auto* wave = cocos2d::Sprite::create(image);
        if (!wave) continue;
        const cocos2d::Size size = Utilities::getSpriteDimensions(image);
        // The centre lies only a third of the height up, so the lowest sixth is below the area's
        // edge. A wave 240 high reaches from -40 to 200.
        wave->setPosition(Vec2(size.width / 2 + o.x, size.height / 3 + o.y));
        Common::DomEffects::upDownEffect(wave, 1.0f, 5);
        // The waves get the orders 500, 501 and 502, and dropObject puts a falling object among
        // them.
        addChild(wave, 499 + n);
    }
    if (cocos2d::Node* bar = Utilities::getTopBarForAdsSafety("6fe1e9")) addChild(bar, 20000);
}

// The right object counts one right attempt, each other object tapped one wrong attempt: the score
// follows the answers. A wrong object speaks its own name instead of the wrong-answer sound.
void FloatSinkQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    // The pause lasts until the last step of dropObject's sequence, so a handler that pauses has
    // to go on to dropObject.
    pauseAttributeProcessing();
    callBaseOnSolutionSpriteClicked(this, node);
    dropObject(node);
}

void FloatSinkQuiz::onNonSolutionSpriteClicked(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    // dropObject clears clickable, so a second tap on a fallen object ends here and is not counted
    // again.
    if (!sprite || !sprite->getSchema() || !sprite->clickable) return;
    pauseAttributeProcessing();
    incrementWrongAttempts();
    if (sprite->getSchema()->object) playAudioById(sprite->getSchema()->object->audioId);
    dropObject(node);
}

void FloatSinkQuiz::dropObject(cocos2d::Node* node) {
    if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node)) sprite->clickable = false;
    // Brings the object down from order 20000 to the waves' range, so the front wave at 502 covers
    // it.
    node->setLocalZOrder(501);
    const float x = node->getPositionX();
    const float level = waterLevel;
    // For a level of 240 the stops are 280, 240, 220, 72 and 228, all at the same x, so the object
    // falls straight down.
    const Vec2 above(x, level + 40), surface(x, level), under(x, level - 20), deep(x, 0.3f * level),
        nearSurface(x, 0.95f * level);
    playAudioById("effect_water_drop");
    auto* splash = cocos2d::CallFunc::create([this, node] {
        playAudioById("effect_bubble_0");
        showWaterSplash(node);
    });
    auto* resume = cocos2d::CallFunc::create([this] { resumeAttributeProcessing(); });
    if (floatsFlag(node)) {
        // The legs take 0.67 + 0.67 + 2 + 2 s, about 5.3 s in all. The object dips 20 below the
        // surface and comes to rest at 95% of the level.
        node->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(DropTime / 3, above),
                                                  cocos2d::MoveTo::create(DropTime / 3, surface), splash,
                                                  cocos2d::MoveTo::create(DropTime, under),
                                                  cocos2d::MoveTo::create(DropTime, nearSurface), resume, nullptr));
    } else {
        // Whatever still moves the object is stopped here, so that nothing works against the
        // sinking and the final tilt.
        node->stopAllActions();
        // The way down to 30% of the level takes 3 s and the tilt another 2 s, so the whole
        // sequence lasts about 6.3 s.
        node->runAction(cocos2d::Sequence::create(
            cocos2d::MoveTo::create(DropTime / 3, above), cocos2d::MoveTo::create(DropTime / 3, surface), splash,
            cocos2d::MoveTo::create(2 * DeepTime + DropTime, deep), cocos2d::RotateTo::create(DropTime, -45.0f), resume,
            nullptr));
    }
}

void FloatSinkQuiz::showWaterSplash(cocos2d::Node* node) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* splash = cocos2d::Sprite::create(store->getObject(SplashId)->imagePath);
    if (!splash) return;
    splash->setOpacity(170);
    // Called when the object has just reached the surface, so the splash stands 25 above that
    // point and does not follow the object down.
    splash->setPosition(node->getPosition() + Vec2(0, 25));
    addChild(splash, 502);
    auto* animation = cocos2d::Animation::create();
    for (int n = 1; n <= 6; ++n) animation->addSpriteFrameWithFile(Utilities::format(SplashFrame, Utilities::itos(n)));
    animation->setDelayPerUnit(0.15f);
    // Six frames of 0.15 s play for 0.9 s, then the splash fades out in 0.1 s.
    splash->runAction(cocos2d::Sequence::create(cocos2d::Animate::create(animation), cocos2d::FadeTo::create(0.1f, 0), nullptr));
}

void FloatSinkQuiz::onQuizProcessingComplete() {
    // The end is put off while a right answer is still waiting to be found.
    if (!pendingSolutions.empty()) return;
    World::completeAfter(this, EndDelay);
}

}  // namespace Quiz
}  // namespace QvApp

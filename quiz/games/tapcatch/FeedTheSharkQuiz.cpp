#include "games/tapcatch/FeedTheSharkQuiz.h"

#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "games/tapcatch/SceneMotion.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {
const char* const kSharkFrame1 = "common/scenes/scene133/rws133_shark_1.png";
const char* const kSharkFrame2 = "common/scenes/scene133/rws133_shark_2.png";
}  // namespace

FeedTheSharkQuiz* FeedTheSharkQuiz::create() { return createQuizLayer<FeedTheSharkQuiz>(); }

AttributeQuizSchema* FeedTheSharkQuiz::getData() {
    foodCount = Utilities::getRandomNumberWithinRange(3, 5);
    currentSet = openPlayData({nullptr, /*fullBleed*/ false, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    std::vector<Schema::RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet, false);
    setupSharkScene();
    createQuizSchema();
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    createFoodSchemas(objects);
    return owned.release();
}

void FeedTheSharkQuiz::setupSharkScene() {
    sharkSelector = "rws133_shark_1";
    waveSelectors = {"rws133_wave_1", "rws133_wave_2", "rws133_wave_3"};
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    foodRect = Rect(o.x, o.y + a.height / 4 - 0.2f * a.height, a.width, 0.2f * a.height);
    foodGrid = Controls::LayoutHelper::getLocationsInGrid(foodRect, Controls::LayoutGrid::Kind7, 1, foodCount);
}

void FeedTheSharkQuiz::createQuizSchema() {
    quizSchema = new AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText =
        resourceLoader->format(resourceLoader->getLocString(currentSet->question), resourceLoader->getLocString(""));
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->questionAudio = resourceLoader->getAudio(resourceLoader->format(currentSet->bgMusic, ""));
}

void FeedTheSharkQuiz::createFoodSchemas(const std::vector<Schema::RealWorldObjectSchema*>& objects) {
    Schema::RealWorldObjectSchema* target = objects[Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects.size()))];
    targetAudioId = target->audioId;
    for (int i = 0; i < foodCount && i < static_cast<int>(foodGrid->locations.size()); ++i)
        quizSchema->spriteSchemas.push_back(createFoodSchema(target, foodGrid->locations[i]));
}

AttributeSpriteSchema* FeedTheSharkQuiz::createFoodSchema(Schema::RealWorldObjectSchema* object, const Vec2& location) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = location;
    r->scale = 1.0f;
    r->isDraggable = true;
    r->verticalMotionType = 18;
    r->horizontalMotionType = 6;
    r->idleEffect = 0;
    r->isHole = false;
    r->opacity = 230;
    r->isSolution = true;
    r->selector = "shark_food";
    return r;
}

void FeedTheSharkQuiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // The feed flies to the shark: a scene without one cannot be played.
    shark = DomUtils::querySelector(this, sharkSelector);
    if (!shark) TapCatch::skipQuestion(currentSet, "no \"" + sharkSelector + "\" in \"" + currentSet->bgImg + "\"");
    waves.clear();
    for (const std::string& selector : waveSelectors) waves.push_back(DomUtils::querySelector(this, selector));
    const struct {
        float distance;
        int times;
    } bobbing[] = {{1.4f, 6}, {1.2f, 5}, {1.0f, 4}};
    for (size_t i = 0; i < waves.size(); ++i)
        if (waves[i]) DomUtils::upDownEffect(waves[i], bobbing[i].distance, bobbing[i].times);
    DomUtils::upDownEffect(shark, 2.0f, 3);
}

void FeedTheSharkQuiz::onSolutionSpriteClicked(Node* node) {
    pauseAttributeProcessing();
    Services::AudioManager::getInstance()->playAudioFromId(targetAudioId);
    playSharkBite();
    feedShark(node);
}

void FeedTheSharkQuiz::playSharkBite() {
    if (shark) shark->runAction(TapCatch::frameAnimate({kSharkFrame1, kSharkFrame2, kSharkFrame1}, 0.4f, false));
}

void FeedTheSharkQuiz::feedShark(Node* node) {
    node->setLocalZOrder(20000);
    Services::AudioManager::getInstance()->playAudioFromId("effect_water_drop");
    const Vec2 mouth = shark ? node->getParent()->convertToNodeSpace(shark->getParent()->convertToWorldSpace(shark->getPosition()))
                             : node->getPosition();
    node->runAction(Sequence::create(MoveTo::create(0.2f, mouth), CallFunc::create([this, node]() { fadeFood(node); }),
                                     DelayTime::create(0.4f),
                                     CallFunc::create([this, node]() { callBaseOnSolutionSpriteClicked(this, node); }),
                                     CallFunc::create([this]() { resumeAttributeProcessing(); }), nullptr));
}

void FeedTheSharkQuiz::fadeFood(Node* node) {
    DomUtils::fadeTo(node, 0.3f, 0);
    node->runAction(FadeOut::create(0.3f));
}

}  // namespace Quiz
}  // namespace QvApp

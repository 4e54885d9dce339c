#include "games/tapcatch/FeedTheSharkQuiz.h"

#include <algorithm>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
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
constexpr int kFedZOrder = 20000;  // a copy flying to the shark, over everything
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
    schedule([this](float) { keepFoodInReach(); }, "keepFoodInReach");
}

bool FeedTheSharkQuiz::freeStrip(float* left, float* right) {
    const Vec2 origin = Utilities::getVisibleOrigin();
    const Size visible = Utilities::getVisibleSize();
    *left = origin.x;
    *right = origin.x + visible.width;
    bool found = false;
    const float middle = origin.x + visible.width / 2;
    for (const char* selector : {"homeButton", "nextButton", "hintButton"}) {
        Node* button = DomUtils::querySelector(this, selector);
        if (!button) continue;
        found = true;
        const Rect box = DomUtils::getWorldBoundingBox(button);
        if (box.getMidX() < middle)
            *left = std::max(*left, box.getMaxX());
        else
            *right = std::min(*right, box.getMinX());
    }
    const Vec2 a = convertToNodeSpace(Vec2(*left, 0)), b = convertToNodeSpace(Vec2(*right, 0));
    *left = a.x + 4;
    *right = b.x - 4;
    return found && *right > *left;
}

// The food drifts left and comes back at the right end of the strip the buttons leave free. The
// row is first spread over that strip in its order, one step apart, the last copy a step short of
// the right end; a copy leaving on the left comes back as many steps further right as there are
// copies: the row turns round like a belt, and a copy that comes back lands one step behind the
// copy that was last, never on it. The belt keeps its steps only while every copy drifts at one
// speed (a copy's speed follows its motion phase, dealt at random when it is made), and only if
// its ends stay where they were laid: the copies swing, and a swinging copy's box is wider, so
// ends measured from it anew each frame would nudge the copy coming back.
void FeedTheSharkQuiz::keepFoodInReach() {
    std::vector<Node*> row;
    for (Node* food : pendingSolutions)
        if (food && food->getLocalZOrder() < kFedZOrder) row.push_back(food);  // not on its way to the shark
    if (row.empty()) return;
    if (!foodSpread) {
        float left = 0, right = 0;
        if (!freeStrip(&left, &right)) return;
        float half = 0;
        for (Node* food : row) {
            half = std::max(half, food->getBoundingBox().size.width / 2);
            if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(food)) sprite->motionPhase = 0.5f;
        }
        beltStart = left + half;
        beltLength = std::max(0.0f, right - half - beltStart);
        std::stable_sort(row.begin(), row.end(), [](Node* a, Node* b) { return a->getPositionX() < b->getPositionX(); });
        const float step = beltLength / static_cast<float>(row.size());
        for (size_t k = 0; k < row.size(); ++k) row[k]->setPositionX(beltStart + step * static_cast<float>(k));
        foodSpread = true;
    }
    for (Node* food : row) {
        Vec2 p = food->getPosition();
        if (p.x < beltStart) p.x += beltLength;
        food->setPosition(p);
        if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(food))
            if (sprite->homePositions.size() == 1) sprite->homePositions[0] = p;
    }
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
    node->setLocalZOrder(kFedZOrder);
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

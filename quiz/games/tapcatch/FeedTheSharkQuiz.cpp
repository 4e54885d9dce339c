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
const Vec2 kSharkMouth(0.34f, 0.6f);  // in the shark's picture, from its lower left corner
constexpr int kFedZOrder = 20000;  // a copy flying to the shark, over everything
constexpr float kButtonClearance = 10.0f;  // a swinging copy's box grows by a few points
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
    driftAtOnePace();
    schedule([this](float) { liftRowClearOfButtons(); }, "liftRowClearOfButtons");
}

// The food drifts left at one pace, so the row keeps its spacing: a copy that leaves the window
// on the left, whole, comes back whole on the right (the sprite's own wrap), at least one step
// behind the copy that was last. A copy's pace follows its motion phase, dealt at random when it
// is made.
void FeedTheSharkQuiz::driftAtOnePace() {
    for (Node* child : getChildren())
        if (auto* food = dynamic_cast<AttributeQuizBaseSprite*>(child))
            if (food->isMoving()) food->motionPhase = 0.5f;
}

// The home and next buttons stand in the window's bottom corners, the hint button over the next
// one: just where the row drifts out of the window and back in. Once the buttons are on the page
// the row rises, as one, until it passes over the highest of them.
void FeedTheSharkQuiz::liftRowClearOfButtons() {
    float top = 0;
    bool found = false;
    for (const char* selector : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton"}) {
        Node* button = DomUtils::querySelector(this, selector);
        if (!button) continue;
        top = found ? std::max(top, DomUtils::getWorldBoundingBox(button).getMaxY())
                    : DomUtils::getWorldBoundingBox(button).getMaxY();
        found = true;
    }
    if (!found) return;
    unschedule("liftRowClearOfButtons");
    std::vector<AttributeQuizBaseSprite*> row;
    float lowest = 0;
    for (Node* child : getChildren()) {
        auto* food = dynamic_cast<AttributeQuizBaseSprite*>(child);
        if (!food || !food->isMoving() || food->getLocalZOrder() >= kFedZOrder) continue;
        const float bottom = DomUtils::getWorldBoundingBox(food).getMinY();
        lowest = row.empty() ? bottom : std::min(lowest, bottom);
        row.push_back(food);
    }
    const float lift = top + kButtonClearance - lowest;
    if (row.empty() || lift <= 0) return;
    for (AttributeQuizBaseSprite* food : row) {
        const Vec2 world = food->getParent()->convertToWorldSpace(food->getPosition());
        const Vec2 p = food->getParent()->convertToNodeSpace(world + Vec2(0, lift));
        food->setPosition(p);
        if (food->homePositions.size() == 1) food->homePositions[0] = p;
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
    // Into the shark's open mouth (drawn facing left, its mouth a third of the way along, above the
    // middle), not onto its belly.
    const Vec2 mouth = shark ? node->getParent()->convertToNodeSpace(shark->convertToWorldSpace(
                                   Vec2(kSharkMouth.x * shark->getContentSize().width, kSharkMouth.y * shark->getContentSize().height)))
                             : node->getPosition();
    // The sea animals are drawn facing left: one that swims right to the mouth turns round first, so
    // it goes head first.
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setFlippedX(mouth.x > node->getPosition().x);
    node->runAction(Sequence::create(MoveTo::create(0.2f, mouth), CallFunc::create([this, node]() { fadeFood(node); }),
                                     DelayTime::create(0.4f),
                                     CallFunc::create([this, node]() { callBaseOnSolutionSpriteClicked(this, node); }),
                                     CallFunc::create([this]() { resumeAttributeProcessing(); }), nullptr));
}

void FeedTheSharkQuiz::fadeFood(Node* node) {
    DomUtils::fadeTo(node, 0.3f, 0);
    node->runAction(FadeOut::create(0.3f));
    node->runAction(ScaleBy::create(0.3f, 0.3f));  // swallowed: it goes into the mouth as it fades
}

}  // namespace Quiz
}  // namespace QvApp

#include "games/world/ShapesMatchingQuiz.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const TortoiseFrame = "common/chrome/quiz/tortoise_frame_{0}.png";
const char* const GemsId = "shape_set16_xx_large_{0}";
const char* const BubbleId = "quizchrome_set1_chrome_bubble_2";
const char* const TreasureBoxId = "quizchrome_set1_treasure_box";
const int ShapeCount = 5;
const float BubbleScale = 0.7f;
// How far a bubble's idle box motion carries it, and the room kept between a bubble and its neighbours.
const float BubbleDrift = 4.0f;
const float BubbleGap = 6.0f;
// The top of the tortoise's shell, as shares of its picture from the lower left.
const float ShellTopX = 0.45f, ShellTopY = 0.9f;
}  // namespace

using cocos2d::Vec2;
using Common::Utilities;
using RealWorld::RealWorldObjectMetaInfoStore;

ShapesMatchingQuiz* ShapesMatchingQuiz::create() { return createQuizLayer<ShapesMatchingQuiz>(); }

Schema::AttributeQuizSchema* ShapesMatchingQuiz::getData() {
    const int repeats = Utilities::getRandomNumberWithinRange(2, BubbleCount);
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();
    propertyName = set->customKey1;

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* bubbleObject = check.object(BubbleId);
    Schema::RealWorldObjectSchema* treasureBox = check.object(TreasureBoxId);
    if (propertyName.empty()) check.fail("names no property to match on (\"customKey1\")");
    auto* store = RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* pool =
        set->objectSrc.empty() ? nullptr : store->getSetWithoutObjectIds(set->objectSrc, set->excludeObjectIds);
    if (!pool || pool->objects.size() < static_cast<size_t>(BubbleCount))
        check.fail("needs " + std::to_string(BubbleCount) + " objects in \"" + set->objectSrc + "\"");
    if (!check.ok()) return nullptr;

    std::vector<Schema::RealWorldObjectSchema*> six(pool->objects.begin(), pool->objects.end());
    World::shuffleList(six);
    six.resize(BubbleCount);
    World::shuffleList(six);
    const std::vector<Schema::RealWorldObjectSchema*> five(six.begin(), six.begin() + ShapeCount);
    std::vector<Schema::RealWorldObjectSchema*> list;
    for (int r = 0; r < repeats; ++r) list.insert(list.end(), five.begin(), five.end());
    World::shuffleList(list);
    Schema::RealWorldObjectSchema* target = list[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, BubbleCount))];
    targetProperty = store->getObjectProperty(target, propertyName);
    Schema::RealWorldObjectSchema* gems = check.object(Utilities::format(GemsId, targetProperty));
    if (targetProperty.empty()) check.fail("has an object without \"" + propertyName + "\": \"" + target->id + "\"");
    if (!check.ok()) return nullptr;

    quizSchema = createSetQuestionSchema(*set, targetProperty);
    const Vec2 origin = Utilities::getVisibleOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const float w = area.width, h = area.height;
    const Vec2 tortoisePlace(origin.x + w * 0.13f, origin.y + h * 0.25f);
    // The tortoise carries the sample on its back: standing on the top of its shell, clear of its
    // face at the right.
    const cocos2d::Size tortoiseSize = Utilities::getSpriteDimensions(Utilities::format(TortoiseFrame, "1"));
    const cocos2d::Size sampleSize = Utilities::getSpriteDimensions(target->imagePath);
    const Vec2 samplePlace = tortoisePlace + Vec2((ShellTopX - 0.5f) * tortoiseSize.width,
                                                  (ShellTopY - 0.5f) * tortoiseSize.height + 0.4f * sampleSize.height);
    const Vec2 boxPlace(origin.x + w * 0.31f, origin.y + h * 0.15f);

    // Two rows of three bubbles in a block that ends at 0.9 of the width (the right column stays
    // clear of the hint button). The block starts right of the tortoise and of the sample it carries,
    // and its lower row stands above the treasure box, so no bubble hides either of them.
    const float bubble = BubbleScale * std::max(bubbleObject->width, bubbleObject->height) + 2 * BubbleDrift;
    const float tortoiseRight = tortoisePlace.x + tortoiseSize.width / 2;
    const float sampleRight = samplePlace.x + sampleSize.width / 2;
    const float clearLeft = std::max(tortoiseRight, sampleRight) + BubbleGap;
    const float right = origin.x + w * 0.9f;
    // The first column's centre lies a sixth of the block's width in: left + (right - left) / 6 must
    // keep half a bubble from clearLeft.
    const float left = std::max(origin.x + w * 0.1f, (6 * (clearLeft + bubble / 2) - right) / 5);
    const float rowHeight = h * 0.2f;
    const float lowestRow = boxPlace.y + treasureBox->height / 2 + BubbleGap + bubble / 2;
    const float bottom = std::max(origin.y + h * 0.2f, lowestRow - rowHeight / 2);
    const cocos2d::Rect cells(left, bottom, right - left, 2 * rowHeight);
    bubbleCells = Controls::LayoutHelper::getLocationsInGrid(cells, Controls::LayoutGrid::Kind8, BubbleCount / 3, 3);
    createBubbles(list, targetProperty);

    auto* tortoise = createSpriteSchemaFromSource(Utilities::format(TortoiseFrame, "1"), tortoisePlace);
    tortoise->isClickable = false;
    tortoise->zOrder = 500;
    tortoise->selector = "tortoise";
    quizSchema->spriteSchemas.push_back(tortoise);
    auto* sample = createSpriteSchemaFromSource(target->imagePath, samplePlace);
    sample->isClickable = false;
    sample->zOrder = 501;
    sample->selector = "tortoiseSample";
    quizSchema->spriteSchemas.push_back(sample);

    auto* box = createSpriteSchemaFromSource(treasureBox->imagePath, boxPlace);
    box->isClickable = false;
    box->zOrder = 498;
    box->selector = "treasureBox";
    quizSchema->spriteSchemas.push_back(box);
    auto* gemsSchema = createSpriteSchemaFromSource(gems->imagePath, boxPlace);
    gemsSchema->isClickable = false;
    gemsSchema->zOrder = 505;
    gemsSchema->selector = "treasureBoxGems";
    gemsSchema->fitSize = cocos2d::Size(treasureBox->width, treasureBox->height) * 0.6f;  // the gems lie in the box
    quizSchema->spriteSchemas.push_back(gemsSchema);
    return quizSchema;
}

void ShapesMatchingQuiz::createBubbles(const std::vector<Schema::RealWorldObjectSchema*>& list, const std::string& property) {
    auto* store = RealWorldObjectMetaInfoStore::getInstance();
    for (size_t i = 0; i < static_cast<size_t>(BubbleCount) && i < bubbleCells->locations.size(); ++i) {
        Schema::RealWorldObjectSchema* object = list[i];
        auto* schema = new Schema::AttributeSpriteSchema();
        schema->imageUri = Common::PotpourriSprite::getSpriteInsideBubbleUri(BubbleId, object->id, "");
        schema->position = bubbleCells->locations[i];
        schema->zOrder = 501;
        schema->scale = BubbleScale;
        schema->isClickable = true;
        schema->idleEffect = 3;
        schema->object = object;
        schema->selector = object->name;
        schema->touchEndAudio = object->audioId;
        // A bubble matches when its shape has the asked value of the set's property.
        schema->isSolution = store->getObjectProperty(object, propertyName) == property;
        quizSchema->spriteSchemas.push_back(schema);
    }
}

void ShapesMatchingQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void ShapesMatchingQuiz::onSolutionSpriteClicked(cocos2d::Node* bubble) {
    bubble->stopAllActions();
    popBubble(bubble);
    if (cocos2d::Node* tortoise = Common::DomUtils::querySelector(this, "tortoise")) {
        auto* animation = cocos2d::Animation::create();
        animation->addSpriteFrameWithFile(Utilities::format(TortoiseFrame, "2"));
        animation->setDelayPerUnit(0.75f);
        animation->setRestoreOriginalFrame(true);
        tortoise->runAction(cocos2d::Animate::create(animation));
    }
    callBaseOnSolutionSpriteClicked(this, bubble);
}

void ShapesMatchingQuiz::popBubble(cocos2d::Node* bubble) {
    cocos2d::Node* shape = Common::DomUtils::querySelector(bubble, "objectInsideBubble");
    cocos2d::Node* box = Common::DomUtils::querySelector(this, "treasureBox");
    if (shape && box && shape->getParent()) {
        const Vec2 at = shape->getParent()->convertToWorldSpace(shape->getPosition());
        shape->retain();
        shape->removeFromParentAndCleanup(false);
        shape->setPosition(convertToNodeSpace(at));
        addChild(shape, 2000);
        shape->release();
        // It keeps its size and shows whole on its jump, lands in the box, and sinks into it there: one
        // that shrank and faded on its way was gone long before it reached the box.
        const float size = shape->getScale() * bubble->getScale();
        shape->setScale(size);
        shape->runAction(cocos2d::Sequence::create(
            cocos2d::JumpTo::create(0.8f, convertToNodeSpace(box->getParent()->convertToWorldSpace(box->getPosition())), 80, 1),
            cocos2d::Spawn::create(cocos2d::ScaleTo::create(0.4f, 0.1f * size), cocos2d::FadeOut::create(0.4f), nullptr), nullptr));
    }
    burstSprite(bubble, "effect_bubble_2", "common/chrome/quiz/bubble_popped_up.png");
}

void ShapesMatchingQuiz::onQuizProcessingComplete() { callBaseQuizProcessingComplete(this); }

}  // namespace Quiz
}  // namespace QvApp

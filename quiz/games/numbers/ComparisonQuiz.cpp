/*
 * Runs a question about which of two bubbles holds more or fewer fish, and lets a big fish swallow
 * the right one. getData checks that a big fish exists, draws the counts and the kind of
 * comparison, and turns them into a schema with the fish in the middle cell and the bubbles beside
 * it. The side of the answer, fixed while the question is drawn, later decides which way the fish
 * faces. A right tap starts the swallowing, which finds the fish through its selector.
 */
#include "games/numbers/ComparisonQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {
const char* const MouthFrames = "animation_set4";
}  // namespace

ComparisonQuiz* ComparisonQuiz::create() { return createQuizLayer<ComparisonQuiz>(); }

// Draws the counts and the kind of question, then derives the side of the answer. The other
// builders read these members, so this must run before them.
void ComparisonQuiz::generateQuestion() {
    minCount_ = 1;
    maxCount_ = 6;
    bigFishSelector_ = "bigFish";
    // Two different counts: with equal ones neither bubble would hold more.
    const std::vector<int> counts = Utilities::getNRandomNumbersV1(2, minCount_, maxCount_ + 1);
    leftCount_ = counts[0];
    rightCount_ = counts[1];
    // Turns a tie into neighbouring counts without leaving the range: 3 and 3 become 3 and 4,
    // while 6 and 6 become 6 and 1.
    if (leftCount_ == rightCount_) rightCount_ = leftCount_ == maxCount_ ? minCount_ : leftCount_ + 1;
    comparisonType_ = Utilities::getRandomNumberWithinRange(0, 2) == 0 ? "greater" : "lesser";
    // d is never zero after the correction above, so its sign alone decides. With 5 on the left
    // and 2 on the right d is 3: "greater" gives left, "lesser" gives right.
    const int d = leftCount_ - rightCount_;
    if (comparisonType_ == "greater")
        answerSide_ = d > 0 ? "left" : "right";
    else
        answerSide_ = d < 0 ? "left" : "right";
}

// The question in the data is a pattern: the comparison type is filled in, and the result serves
// as the key for both text and audio. Each type therefore needs an entry of its own in both.
void ComparisonQuiz::createQuizSchema(QuizData* data) {
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema_ = new Schema::AttributeQuizSchema();
    quizSchema_->backgroundUri = data->bgImg;
    quizSchema_->questionBarColor = data->qsBgColor;
    const std::string questionId = Utilities::format(data->question, comparisonType_);
    quizSchema_->questionText = loader->getLocString(questionId);
    quizSchema_->questionAudio = loader->getAudio(questionId);
    quizSchema_->showsQuestionBar = true;
}

// A single cell over the whole quiz area; createOptionGrid uses only its rectangle.
Controls::GridSchema* ComparisonQuiz::createAreaGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    return Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x, o.y, a.width, a.height),
                                                      Controls::LayoutGrid::Kind6, 1, 1);
}

// Leaves a tenth of the height free at the top and at the bottom, then splits the rest into three
// cells side by side. For an area 600 high, the cells start 60 up and share a height of 480.
// areaGrid_ must be set before.
Controls::GridSchema* ComparisonQuiz::createOptionGrid() {
    const cocos2d::Rect r = areaGrid_->rect;
    playRect_ = cocos2d::Rect(r.origin.x, r.origin.y + 0.1f * r.size.height, r.size.width, 0.8f * r.size.height);
    return Controls::LayoutHelper::getLocationsInGrid(playRect_, Controls::LayoutGrid::Kind6, 1, 3);
}

AttributeSpriteSchema* ComparisonQuiz::createBigFishSchema(const Vec2& position, const Size& fitSize) {
    AttributeSpriteSchema* r = createClickableSpriteSchema(bigFishObject_->imagePath, position, fitSize);
    // The builder is the one for clickable sprites, so clicking is switched off again: the big
    // fish is no answer. Its selector is what animateBigFish searches for.
    r->isClickable = false;
    r->raisesWhileDragging = false;
    r->selector = bigFishSelector_;
    return r;
}

std::vector<AttributeSpriteSchema*> ComparisonQuiz::createSpriteSchemas() {
    const Size cell = optionGrid_->cellSize;
    bigFishSchema_ = createBigFishSchema(optionGrid_->locations[1], cell);
    const auto bubble = [&](int count, const char* side, const Vec2& position) {
        auto* r = new AttributeSpriteSchema();
        r->imageUri = Common::PotpourriSprite::getFishesInBubbleUri(count, side);
        r->position = position;
        r->fitSize = cell;
        // answerSide_ is a std::string, so this compares the text and not the pointers. Exactly
        // one of the two bubbles becomes the solution.
        r->isSolution = answerSide_ == side;
        r->number = count;
        r->selector = std::string(side) + "Bubble";
        return r;
    };
    return {bigFishSchema_, bubble(rightCount_, "right", optionGrid_->locations[2]),
            bubble(leftCount_, "left", optionGrid_->locations[0])};
}

Schema::AttributeQuizSchema* ComparisonQuiz::getData() {
    QuizPlayData opened = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false});
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    setPanelAdWanted(true);
    Schema::RealWorldTypeSchema* fish = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithObjectIds(
        currentSet_->objectSrc, currentSet_->includeObjectIds);
    // The first object becomes the big fish and its image path is read without a further check, so
    // an empty set or a null entry ends the quiz here, before any schema is created.
    if (!fish || fish->objects.empty() || !fish->objects.front()) {
        cocos2d::log("%s: set \"%s\" keeps no big fish in \"%s\"; the quiz is skipped", ClassName, currentSet_->id.c_str(),
                     currentSet_->objectSrc.c_str());
        return nullptr;
    }
    bigFishObject_ = fish->objects.front();
    // The order matters: the question text needs comparisonType_, the option grid needs areaGrid_,
    // and the sprites need both the counts and the grid.
    generateQuestion();
    createQuizSchema(opened.data);
    areaGrid_ = createAreaGrid();
    optionGrid_ = createOptionGrid();
    for (AttributeSpriteSchema* r : createSpriteSchemas()) quizSchema_->spriteSchemas.push_back(r);
    setAnalyticsIds(currentSet_->id, comparisonType_, "");
    return quizSchema_;
}

void ComparisonQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void ComparisonQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    showSparkle(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    animateBigFish(node);
}

// Plays the swallowing as one sequence: the mouth opens, the bubble is drawn in, the mouth closes.
// Without the fish or the bubble nothing happens.
void ComparisonQuiz::animateBigFish(cocos2d::Node* bubble) {
    auto* bigFish = dynamic_cast<cocos2d::Sprite*>(Common::DomUtils::querySelector(this, bigFishSelector_));
    Schema::RealWorldTypeSchema* frames = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(MouthFrames);
    if (!bigFish || !bubble) return;
    bigFishPosition_ = bigFish->getPosition();
    // The picture is mirrored only for an answer on the left, so it has to be drawn facing right.
    if (answerSide_ == "left") bigFish->setFlippedX(true);
    if (!frames || frames->objects.size() < 2) {
        // Without the mouth's frames the bubble is still swallowed.
        cocos2d::log("%s: no frames in \"%s\"; the big fish swallows without opening its mouth", ClassName, MouthFrames);
        swallowBubble(bubble);
        return;
    }
    // Frame 0 is left out, which is why at least two frames are required above. With frames 0 to 3
    // the mouth opens through 1, 2, 3 and closes through 3, 2, 1.
    std::vector<Schema::RealWorldObjectSchema*> opening(frames->objects.begin() + 1, frames->objects.end());
    std::vector<Schema::RealWorldObjectSchema*> closing(opening.rbegin(), opening.rend());
    // The callback runs only after the opening animation. The extra reference keeps the bubble
    // alive until then, even if its parent lets go of it; the callback gives it back.
    bubble->retain();
    bigFish->runAction(cocos2d::Sequence::create(
        Utilities::createAnimateFromFrameList(opening, 0.3f, 1, false), cocos2d::CallFunc::create([this, bubble] {
            swallowBubble(bubble);
            bubble->release();
        }),
        Utilities::createAnimateFromFrameList(closing, 0.3f, 1, false), nullptr));
}

// Shrinks the bubble to nothing while it moves to the fish, both over the same 0.7 seconds.
// bigFishPosition_ must have been saved before, and it is used as a point in the bubble's own
// parent, so fish and bubble need a common parent. The raised order draws the bubble above
// siblings with a lower one.
void ComparisonQuiz::swallowBubble(cocos2d::Node* bubble) {
    bubble->setLocalZOrder(100);
    bubble->runAction(cocos2d::Spawn::create(cocos2d::ScaleTo::create(0.7f, 0),
                                             cocos2d::MoveTo::create(0.7f, bigFishPosition_), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

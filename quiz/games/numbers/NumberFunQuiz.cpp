/*
 * Runs a round in which as many fruits as a drawn number are dragged into boxes, beside a flower
 * that shows the number. getData picks the fruit, then createQuizSchema sets the match values,
 * setupLayout draws the number and divides the screen, and the record methods turn the grids into
 * sprites. These steps pass their results on through members, so their order matters. A right drop
 * speaks the running count and scales the fruit to its box.
 */
#include "games/numbers/NumberFunQuiz.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Rect;
using cocos2d::Size;
using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {
const char* const BoxPicture = "common/chrome/quiz/frame_big.png";
const cocos2d::Color3B DisabledBoxTint(135, 206, 101);
}  // namespace

NumberFunQuiz* NumberFunQuiz::create() { return createQuizLayer<NumberFunQuiz>(); }

void NumberFunQuiz::createQuizSchema(QuizSet* set) {
    fruitBoxHash_ = "fruit_box";
    placedCount_ = 0;
    // Tinted boxes get this value instead of the fruits' one, so no fruit matches them.
    disabledBoxHash_ = "disabled_box_nonmatch";
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema_ = new Schema::AttributeQuizSchema();
    quizSchema_->questionText = loader->getLocString(set->question);
    quizSchema_->questionAudio = loader->getAudio(set->bgMusic);
    quizSchema_->backgroundUri = set->bgImg;
    quizSchema_->questionBarColor = set->qsBgColor;
    quizSchema_->matchKeys = {HoleKeys::PegHoleHash};
}

// Each step reads what earlier ones stored: the fruit grid needs the number and the band ratio,
// the flower grid needs the inner area, and the box grid needs the flower grid's width.
void NumberFunQuiz::setupLayout() {
    maxNumber_ = 9;
    boxesPerRow_ = 5;
    maxBoxCount_ = 10;
    targetNumber_ = Utilities::getRandomNumberWithinRange(1, maxNumber_ + 1);
    // A number up to 5 gets one row of 5 boxes, a larger one gets two rows: 4 gives 5 boxes with
    // one to spare, 6 gives 10 with four to spare.
    boxCount_ = targetNumber_ > boxesPerRow_ ? maxBoxCount_ : boxesPerRow_;
    fruitBandRatio_ = 0.25f;
    flowerColumnRatio_ = 0.2f;
    boxBandRatio_ = 1 - fruitBandRatio_;
    createFruitGrid();
    computeBoxArea();
    createFlowerGrid();
    createBoxGrid();
}

// The fruits take the top quarter of the area: at a height of 400 the band starts 300 above the
// bottom and is 100 high. One row with targetNumber_ columns gives exactly one place per fruit, so
// more fruits mean narrower cells.
void NumberFunQuiz::createFruitGrid() {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    fruitRect_ = Rect(o.x, o.y + boxBandRatio_ * a.height, a.width, fruitBandRatio_ * a.height);
    fruitGrid_ = Controls::LayoutHelper::getLocationsInGrid(fruitRect_, Controls::LayoutGrid::Kind6, 1, targetNumber_);
}

// The rest, below the fruits, loses a tenth on each side. An area of 500 by 400 from the origin
// leaves a band 300 high, and the inner area starts at (50, 30) and measures 400 by 240.
void NumberFunQuiz::computeBoxArea() {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float h = boxBandRatio_ * a.height;
    boxAreaRect_ = Rect(o.x, o.y, a.width, h);
    innerRect_ = Rect(o.x + 0.1f * a.width, o.y + 0.1f * h, (1 - 0.1f - 0.1f) * a.width, 0.8f * h);
}

// A single cell in the left fifth of the inner area; for an inner width of 400 it is 80 wide.
void NumberFunQuiz::createFlowerGrid() {
    flowerGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect(innerRect_.origin.x, innerRect_.origin.y, flowerColumnRatio_ * innerRect_.size.width, innerRect_.size.height),
        Controls::LayoutGrid::Kind6, 1, 1);
}

// The boxes take what the flower leaves, less a ninth of the height above and below. For the inner
// area of 400 by 240 they start at x = 50 + 80 = 130 and are 320 wide and about 187 high.
void NumberFunQuiz::createBoxGrid() {
    const float f = flowerGrid_->rect.size.width;
    const float ih = innerRect_.size.height;
    const Rect boxes(innerRect_.origin.x + f, innerRect_.origin.y + ih / 9, innerRect_.size.width - f,
                     (1 - 1.0f / 9 - 1.0f / 9) * ih);
    boxGrid_ = Controls::LayoutHelper::getLocationsInGrid(boxes, Controls::LayoutGrid::Kind6,
                                                          targetNumber_ > boxesPerRow_ ? 2 : 1, boxesPerRow_);
}

// Needs fruitObjectId_ and the fruit grid to be set. All the fruits share one picture and one
// match value, so any fruit fits any open box.
std::vector<AttributeSpriteSchema*> NumberFunQuiz::createFruitSchemas() {
    const std::string image = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(fruitObjectId_)->imagePath;
    const Size fit(fruitGrid_->cellSize.width * 0.9f, fruitGrid_->cellSize.height * 0.9f);
    std::vector<AttributeSpriteSchema*> list;
    for (const cocos2d::Vec2& place : fruitGrid_->locations) {
        AttributeSpriteSchema* r = createPegSpriteSchema(image, fruitBoxHash_, place);
        r->fitSize = fit;
        r->selector = "fruit";
        list.push_back(r);
    }
    return list;
}

std::vector<AttributeSpriteSchema*> NumberFunQuiz::createBoxSchemas() {
    std::vector<cocos2d::Vec2> places = boxGrid_->locations;
    // The grid lists its lower row first: the first boxes to take fruit are those of the upper row.
    if (boxCount_ > boxesPerRow_)
        for (int i = 0; i < boxCount_ / 2 && i + boxCount_ / 2 < static_cast<int>(places.size()); ++i)
            std::swap(places[static_cast<size_t>(i)], places[static_cast<size_t>(i + boxCount_ / 2)]);
    const Size fit(boxGrid_->cellSize.width * 0.9f, boxGrid_->cellSize.height * 0.9f);
    std::vector<AttributeSpriteSchema*> list;
    // Stops at the shorter of the places and the box count, so a grid with fewer places can't be
    // overrun.
    for (size_t i = 0; i < places.size() && static_cast<int>(i) < boxCount_; ++i) {
        AttributeSpriteSchema* r = createPegHoleSchema(BoxPicture, fruitBoxHash_, places[i]);
        r->fitSize = fit;
        r->selector = "fruitBox";
        // The first targetNumber_ boxes stay open, as many as there are fruits. For 7, boxes 0 to
        // 6 take fruit and boxes 7 to 9 are tinted and given the other match value.
        if (static_cast<int>(i) >= targetNumber_) {
            r->color = DisabledBoxTint;
            r->attributes[HoleKeys::PegHoleHash] = disabledBoxHash_;
            r->selector = "tintedBox";
        }
        list.push_back(r);
    }
    return list;
}

Schema::AttributeQuizSchema* NumberFunQuiz::getData() {
    QuizPlayData opened = openPlayData();
    if (!opened) return nullptr;
    QuizSet* set = opened.set;
    Schema::RealWorldTypeSchema* fruits = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(
        set->objectSrc, set->excludeObjectIds);
    // Checked before anything is allocated, and needed because the first of the drawn fruits is
    // taken below without a further test.
    if (!fruits || fruits->objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no fruits in \"%s\"; the quiz is skipped", ClassName, set->id.c_str(),
                     set->objectSrc.c_str());
        return nullptr;
    }
    // The catalogue keeps its set: the draw shuffles a copy of the list.
    std::vector<Schema::RealWorldObjectSchema*> drawn = fruits->objects;
    std::shuffle(drawn.begin(), drawn.end(), Utilities::getRandomGenerator());
    // The id must be stored before the fruit records are made, as they look up their picture by
    // it.
    fruitObjectId_ = drawn.front()->id;
    createQuizSchema(set);
    setupLayout();
    for (AttributeSpriteSchema* r : createFruitSchemas()) quizSchema_->spriteSchemas.push_back(r);
    for (AttributeSpriteSchema* r : createBoxSchemas()) quizSchema_->spriteSchemas.push_back(r);
    // The flower and its number come last in the list, after the fruits and the boxes, and fill
    // the single cell of the flower grid.
    AttributeSpriteSchema* flower = createCountSpriteSchema(
        "quizchrome_set1_flower", Utilities::format("number_set17_{0}", Utilities::itos(targetNumber_)), "336600",
        flowerGrid_->locations.front(), flowerGrid_->cellSize);
    flower->selector = "numberFlower";
    flower->number = targetNumber_;
    quizSchema_->spriteSchemas.push_back(flower);
    setAnalyticsIds(set->id, fruitObjectId_, "");
    return quizSchema_;
}

void NumberFunQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void NumberFunQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    if (!node) return;
    showSparkle(node);
    // Raised before it is spoken, so the first fruit placed plays "number_1".
    ++placedCount_;
    playAudioById("number_" + Utilities::itos(placedCount_));
    auto* fruit = dynamic_cast<AttributeQuizBaseSprite*>(node);
    if (fruit && fruit->boundHole) {
        const float s = Utilities::getScaleF(node->getBoundingBox().size, fruit->boundHole->getBoundingBox().size) * 0.95f;
        // ScaleBy multiplies the present scale, so the factor is measured from the fruit's present
        // size. If the box calls for a factor of 2, the fruit grows by 2 * 0.95 = 1.9 and leaves a
        // small margin. A fruit with no bound hole keeps its size.
        node->runAction(cocos2d::ScaleBy::create(0.6f, s));
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp

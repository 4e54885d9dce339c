/*
 * Sets up one round of putting three numbers in order. getData settles the direction and the card
 * colour first, because createSpriteSchemas reads both, and then wraps the returned sprites in a
 * quiz. Circles and cards are made from the same card records, so the circle of each place carries
 * the same peg-hole hash as the card that belongs there, and that hash is the quiz's match key. A
 * missing card set or card ends in a null quiz.
 */
#include "games/numbers/AscendingDescendingQuiz.h"

#include <algorithm>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {
const char* const CirclePicture = "potsprite://circlesprite/?id=&color=3B3131";
const char* const LessThan = "common/symbols/symbol_set3/symbol_set3_less_than.png";
const char* const GreaterThan = "common/symbols/symbol_set3/symbol_set3_greater_than.png";
const char* const Overlap = "25";
// The dealing order in createSpriteSchemas is written out as three indices, so it has to change
// together with this count.
constexpr int Places = 3;
}  // namespace

AscendingDescendingQuiz* AscendingDescendingQuiz::create() { return createQuizLayer<AscendingDescendingQuiz>(); }

// Makes a draggable card whose home is the place it was dealt to; for a circle the caller
// overrides these settings. Size and colour are appended with "&", so the picture path must
// already have a query, which the caller ensures by asking for its id parameter.
AttributeSpriteSchema* AscendingDescendingQuiz::createNumberSchema(RealWorldObjectSchema* card, const Vec2& position,
                                                                   const Size& size) const {
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    auto* r = new AttributeSpriteSchema();
    r->imageUri = card->imagePath + "&w=" + Utilities::itos(w) + "&h=" + Utilities::itos(h) + "&color=" + cardColor_;
    r->position = position;
    r->homePositions.push_back(position);
    r->attributes[HoleKeys::PegHoleHash] = Common::Url(card->imagePath).getParam("id");
    r->attributes[HoleKeys::PegHoleOverlap] = Overlap;
    r->isHole = false;
    r->isDraggable = true;
    r->fitSize = size;
    return r;
}

std::vector<AttributeSpriteSchema*> AscendingDescendingQuiz::createSpriteSchemas(Schema::RealWorldTypeSchema* cardSet) {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // The rows stand between the button corners: the outer cards of the lower row lie clear of home,
    // next and hint on a narrow screen too.
    const float corner = buttonCornerSize().width;
    // The grid gives up one corner width on each side: in an area 1000 wide with corners of 100 it
    // starts 100 in and is 800 wide.
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        o + Vec2(corner, 0), 0.9f * area.height, area.width - 2 * corner, Controls::LayoutGrid::Kind6, 2, Places);
    // Pictures are 60 smaller than their cell both ways, so a cell of 240 by 200 holds one of 180
    // by 140.
    const Size cell(grid->cellSize.width - 60, grid->cellSize.height - 60);
    // The grid lists its lower row first: the cards lie in it, the circles in the row above.
    const auto cardPlace = [&](int k) { return grid->locations[static_cast<size_t>(k)]; };
    const auto circlePlace = [&](int k) { return grid->locations[static_cast<size_t>(Places + k)]; };

    // Cutting a shuffled list to three gives three different numbers, so no two circles want the
    // same card. A draw of 7, 2, 5 is sorted to 2, 5, 7 and, for the descending question, reversed
    // to 7, 5, 2.
    std::vector<int> numbers = Utilities::getNumbersInRange(0, 9);
    std::shuffle(numbers.begin(), numbers.end(), Utilities::getRandomGenerator());
    numbers.resize(Places);
    std::sort(numbers.begin(), numbers.end());
    if (!isAscending_) std::reverse(numbers.begin(), numbers.end());

    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    std::vector<RealWorldObjectSchema*> cards;
    // Every card is looked up before the first sprite record is made, so giving up here leaves no
    // half-built list behind.
    for (int n : numbers) {
        const std::string id = cardSet->idPrefix + Utilities::itos(n);
        RealWorldObjectSchema* card = store->getObject(id);
        if (!card || Common::Url(card->imagePath).getParam("id").empty()) {
            cocos2d::log("%s: set \"%s\" has no number card \"%s\" with a picture id; the quiz is skipped", ClassName,
                         currentSet_->id.c_str(), id.c_str());
            return {};
        }
        cards.push_back(card);
    }
    // Dealt in the answer's order, the cards would show the answer before the child moves one.
    std::vector<size_t> shuffled = {0, 1, 2};
    shuffleOutOfOrder(shuffled.begin(), shuffled.end());

    std::vector<AttributeSpriteSchema*> list;
    const std::string circle = std::string(CirclePicture) + "&h=" + Utilities::itos(static_cast<int>(cell.height)) +
                               "&w=" + Utilities::itos(static_cast<int>(cell.width));
    for (int k = 0; k < Places; ++k) {
        // Built from the card that belongs here to get its hash; the number picture is then
        // replaced by a plain circle, so the answer does not show.
        AttributeSpriteSchema* r = createNumberSchema(cards[static_cast<size_t>(k)], circlePlace(k), cell);
        r->imageUri = circle;
        r->homePositions.clear();
        r->isHole = true;
        r->isDraggable = false;
        r->zoomsOnTouch = false;
        r->isClickable = false;
        r->selector = "orderCircle";
        list.push_back(r);
    }
    for (int k = 0; k < Places; ++k) {
        // The shuffled values are indices into cards and numbers, which both stay in answer order.
        // With numbers 2, 5, 7 and a shuffle of 2, 0, 1 the row reads 7, 2, 5, and each card keeps
        // its own number and hash.
        const size_t drawn = shuffled[static_cast<size_t>(k)];
        AttributeSpriteSchema* r = createNumberSchema(cards[drawn], cardPlace(k), cell);
        r->selector = "numberCard";
        r->number = numbers[drawn];
        list.push_back(r);
    }
    // One sign fewer than circles, each halfway between two neighbours: circles at x 200 and 400
    // put it at 300.
    for (int k = 0; k + 1 < Places; ++k) {
        const Vec2 a = circlePlace(k), b = circlePlace(k + 1);
        AttributeSpriteSchema* sign = createSpriteSchemaFromSource(isAscending_ ? LessThan : GreaterThan,
                                                                   Vec2((a.x + b.x) / 2, a.y));
        sign->isClickable = false;
        sign->zoomsOnTouch = false;
        sign->selector = "orderSign";
        list.push_back(sign);
    }
    return list;
}

Schema::AttributeQuizSchema* AscendingDescendingQuiz::getData() {
    QuizPlayData opened = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false});
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    Schema::RealWorldTypeSchema* cardSet = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet_->objectSrc);
    if (!cardSet) {
        cocos2d::log("%s: set \"%s\" names no card set (\"%s\"); the quiz is skipped", ClassName, currentSet_->id.c_str(),
                     currentSet_->objectSrc.c_str());
        return nullptr;
    }
    isAscending_ = Utilities::getRandomNumberWithinRange(0, 2) == 0;
    // This key has three uses: its localized text fills the question, the key itself goes into the
    // audio name, and analytics get it as an id.
    const char* order = isAscending_ ? "order_ascending" : "order_descending";
    cardColor_ = Controls::ColorPicker::getInstance()->getRandColorStr();
    std::vector<AttributeSpriteSchema*> schemas = createSpriteSchemas(cardSet);
    if (schemas.empty()) return nullptr;

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->spriteSchemas = std::move(schemas);
    quiz->questionText = loader->format(loader->getLocString(currentSet_->question), loader->getLocString(order));
    quiz->questionAudio = loader->getAudio(loader->format(currentSet_->bgMusic, order));
    quiz->questionBarColor = currentSet_->qsBgColor;
    quiz->backgroundUri = currentSet_->bgImg;
    quiz->matchKeys = {HoleKeys::PegHoleHash};
    quiz->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, order, "");
    return quiz;
}

void AscendingDescendingQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void AscendingDescendingQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    addHighlightDot(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp

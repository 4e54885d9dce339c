/*
 * Builds a one-step sum on a number line and judges the tapped answer. getData draws the numbers,
 * works out the layout of line, hand and sum into fields, then has two builders turn those fields
 * into sprite schemas, which loadView places as computed. The builders take no arguments, so the
 * fields must be filled before they run. The arrows of the hops are made with the rest but start
 * transparent; a right tap fades them in by selector.
 */
#include "games/numbers/NumberLineQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/LinkedPlaySet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const NumberImage = "common/numbers/number_set3/number_set3_{0}.png";
const char* const EqualsImage = "common/symbols/symbol_set3/symbol_set3_equal.png";
const char* const QuestionMarkImage = "common/symbols/symbol_set3/symbol_set3_question_mark.png";
const char* const AdditionImage = "common/symbols/symbol_set3/symbol_set3_addition.png";
const char* const SubtractionImage = "common/symbols/symbol_set3/symbol_set3_subtraction.png";
const char* const AddArrowImage = "common/chrome/quiz/arrow_1_1.png";
const char* const SubtractArrowImage = "common/chrome/quiz/arrow_2_1.png";
const char* const HandImage = "common/chrome/quiz/hand.png";
const char* const TickSet = "number_set4";
// Selectors, not pictures: createNumberLineSchemas puts them on the arrows and revealNodes finds
// the two groups by them.
const char* const FirstArrows = "arrow_set1";
const char* const SecondArrows = "arrow_set2";
constexpr float SideMargin = 60.0f;
constexpr float ArrowGap = 10.0f;
// Room between the line's right end and the hand, and round the sum below the tick labels.
constexpr float HandGap = 4.0f;
constexpr float EquationGap = 4.0f;
// How much smaller than its cell an image of the sum is drawn.
constexpr float EquationCellInset = 40.0f;
constexpr float SubtractionArrowLift = 50.0f;
const cocos2d::Color3B Black(0, 0, 0);
}  // namespace

NumberLineQuiz* NumberLineQuiz::create() { return createQuizLayer<NumberLineQuiz>(); }

Schema::AttributeSpriteSchema* NumberLineQuiz::createSpriteSchema(const std::string& image,
                                                                  const cocos2d::Vec2& position,
                                                                  const cocos2d::Size& fitSize) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = image;
    schema->position = position;
    schema->fitSize = fitSize;
    schema->isHole = false;
    return schema;
}

Schema::AttributeQuizSchema* NumberLineQuiz::getData() {
    QuizPlayData opened = openPlayData(linkedPlaySet(*this, false));
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    Schema::RealWorldTypeSchema* ticks = objectStore->getSet(TickSet);
    // createNumberLineSchemas fetches this set again without a check and reads entries 0 to 9, so
    // a set of another size has to be turned down here.
    if (!ticks || ticks->objects.size() != static_cast<size_t>(TickCount)) {
        cocos2d::log("%s: the catalogue set \"%s\" does not hold one number per tick; the quiz is skipped", ClassName,
                     TickSet);
        return nullptr;
    }

    isSubtraction_ = Utilities::getRandomNumberWithinRange(0, 2) != 0;
    // The number that limits the other is drawn first. For a subtraction that is the jump: with a
    // jump of 3 the start is drawn from 4 upward, so the difference stays above zero.
    if (isSubtraction_) {
        jumpSize_ = Utilities::getRandomNumberWithinRange(2, 9);
        startNumber_ = Utilities::getRandomNumberWithinRange(jumpSize_ + 1, 10);
        answer_ = startNumber_ - jumpSize_;
    } else {
        // Here the start comes first, as it caps the jump: after a start of 6 the upper bound
        // passed for the jump is 4.
        startNumber_ = Utilities::getRandomNumberWithinRange(2, 9);
        jumpSize_ = Utilities::getRandomNumberWithinRange(1, 10 - startNumber_);
        answer_ = startNumber_ + jumpSize_;
    }
    startColour_ = Controls::ColorPicker::GREEN;
    jumpColour_ = isSubtraction_ ? Controls::ColorPicker::RED : Controls::ColorPicker::YELLOW;
    startImage_ = Utilities::format(NumberImage, Utilities::itos(startNumber_));
    jumpImage_ = Utilities::format(NumberImage, Utilities::itos(jumpSize_));
    operatorImage_ = isSubtraction_ ? SubtractionImage : AdditionImage;

    auto* loader = Common::ResourceLoader::getInstance();
    const char* operation = isSubtraction_ ? "subtract" : "add";
    // The set's question is a template that takes "add" or "subtract". The finished text is needed
    // this early because the top of its bar decides how much room the sum gets.
    const std::string question = loader->format(loader->getLocString(currentSet_->question), operation);

    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const float w = getQuizAreaSize().width;
    const float h = getQuizAreaSize().height;
    // The hand stands beside the line's right end, not over the last tick's number: the line
    // leaves it the room of the hand as drawn (its picture fitted into 45 x 45).
    handSize_ = cocos2d::Size(45, 45);
    const cocos2d::Size hand = Utilities::getSpriteDimensions(HandImage);
    // The smaller ratio makes the picture fit both ways: 30 x 60 gets min(1.5, 0.75) = 0.75 and is
    // 22.5 wide. A picture without a size would divide by zero, so it counts as the full 45.
    const float handWidth = hand.width > 0 && hand.height > 0
                                ? hand.width * std::min(handSize_.width / hand.width, handSize_.height / hand.height)
                                : handSize_.width;
    lineOrigin_ = cocos2d::Vec2(o.x + SideMargin / 2, o.y + 0.65f * h);
    // Line, gap and hand together leave 30 free at each side. With w = 900 and a hand 22.5 wide
    // the line is 813.5 long and runs from 30 to 843.5, and the hand fills 847.5 to 870, all
    // measured from o.x.
    lineSize_ = cocos2d::Size(w - SideMargin - handWidth - HandGap, 0.65f * h);
    lineCentre_ = cocos2d::Vec2(lineOrigin_.x + lineSize_.width / 2, o.y + 0.4875f * h);
    // The sum lies between the tick numbers and the question bar, so the bar never hides it; where
    // a taller bar (a question on two lines) leaves it too little room, the line moves up into the
    // free sky above it.
    float tallestTick = 0;
    for (const Schema::RealWorldObjectSchema* number : ticks->objects) tallestTick = std::max(tallestTick, number->height);
    equationImageHeight_ = 0.35f * h - EquationCellInset;
    const float bottom = std::max(o.y, questionBarTopFor(question) + EquationGap);
    // What is left between the lower edge of the tallest tick label and the question bar, less the
    // gaps. With o.y = 0, h = 400, a tallest tick of 40 and a bar top of 60, the line's centre is
    // at 195, bottom is 64 and room is 77.
    const float room = lineCentre_.y - tallestTick - ArrowGap - EquationGap - bottom;
    // In that example the pictures need 0.35 * 400 - 40 = 100, so the line rises by the missing 23
    // to 218 and the sum gets a height of 100.
    if (room < equationImageHeight_) lineCentre_.y += equationImageHeight_ - room;
    equationOrigin_ = cocos2d::Vec2(o.x + w / 2 - (2 * w / 3) / 2, bottom);
    equationSize_ = cocos2d::Size(2 * w / 3, std::max(room, equationImageHeight_));
    // Set after the line has its final height; an earlier value would leave the hand behind when
    // the line moves up.
    handPosition_ = cocos2d::Vec2(lineOrigin_.x + lineSize_.width + HandGap + handWidth / 2,
                                  lineCentre_.y - handSize_.height / 2 + 7);

    auto* quiz = new Schema::AttributeQuizSchema();
    for (const auto& part : {createNumberLineSchemas(), createEquationSchemas()})
        quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), part.begin(), part.end());
    quiz->questionText = question;
    quiz->questionAudio = loader->getAudio(loader->format(currentSet_->bgMusic, std::string("word_") + operation));
    quiz->backgroundUri = currentSet_->bgImg;
    quiz->questionBarColor = currentSet_->qsBgColor;
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    setAnalyticsIds(currentSet_->id, operation, "");
    return quiz;
}

std::vector<Schema::AttributeSpriteSchema*> NumberLineQuiz::createNumberLineSchemas() {
    std::vector<Schema::AttributeSpriteSchema*> schemas;
    auto* line = createSpriteSchema(
        Utilities::format("potsprite://numberline/?length={0}&n={1}",
                          Utilities::itos(static_cast<int>(lineSize_.width)), Utilities::itos(TickCount)),
        lineCentre_, lineSize_);
    line->isClickable = false;
    line->selector = "numberLine";
    schemas.push_back(line);
    // The hand only points the way: it swings, and a touch on it is no answer.
    auto* hand = createSpriteSchema(HandImage, handPosition_, handSize_);
    hand->idleEffect = 0;
    hand->zoomsOnTouch = false;
    hand->isClickable = false;
    hand->selector = "numberLineHand";
    schemas.push_back(hand);

    // One row with a cell for each tick. The grid starts at lineCentre_.y, not lineOrigin_.y, so
    // labels and arrows follow the line when getData has moved it up.
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(cocos2d::Vec2(lineOrigin_.x, lineCentre_.y), lineSize_.height,
                                                   lineSize_.width, Controls::LayoutGrid::Kind6, 1, TickCount);
    const float cw = grid->cellSize.width;
    const std::vector<Schema::RealWorldObjectSchema*>& numbers = objectStore->getSet(TickSet)->objects;
    // Each tick from lower up to, but not including, upper begins one hop of the jump. 8 - 3 gives
    // 5 and 8, so ticks 5, 6 and 7; 4 + 3 gives 4 and 7, so ticks 4, 5 and 6.
    const int lower = isSubtraction_ ? startNumber_ - jumpSize_ : startNumber_;
    const int upper = isSubtraction_ ? startNumber_ : startNumber_ + jumpSize_;
    for (int i = 0; i < TickCount; ++i) {
        const Schema::RealWorldObjectSchema* number = numbers[static_cast<size_t>(i)];
        const cocos2d::Vec2 p = grid->locations[static_cast<size_t>(i)];
        // The label's lower edge lies number->height + 10 below p.y less half the line height.
        // getData sets aside the same amount as tallestTick + ArrowGap, so the two must change
        // together.
        auto* label = createSpriteSchema(number->imagePath,
                                         cocos2d::Vec2(p.x, p.y - lineSize_.height / 2 - number->height / 2 - 10),
                                         cocos2d::Size(number->width, number->height));
        label->color = Black;
        // The index is taken as the number shown, so the tick set has to be in order from 0 to 9.
        label->isSolution = i == answer_;
        label->selector = "tickLabel";
        schemas.push_back(label);
        const float arrowY = p.y - lineSize_.height / 2 + number->height + ArrowGap;
        const auto arrow = [&](const std::string& image, const std::string& colour, const char* selector, float lift) {
            // Half a cell to the right puts the arrow between tick i and tick i + 1.
            auto* schema = createSpriteSchema(image, cocos2d::Vec2(p.x + cw / 2, arrowY + lift),
                                              cocos2d::Size(cw, lineSize_.height));
            schema->color = Utilities::parseHexColor(colour);
            schema->selector = selector;
            schema->opacity = 0;
            schema->isClickable = false;
            schemas.push_back(schema);
        };
        // The last of these arrows begins at start - 1 and so ends at the start. In 8 - 3 the
        // ticks 5 to 7 carry two arrows, and the lift sets the second ones apart; in an addition
        // the jump begins where these stop, so it needs no lift.
        if (i < startNumber_) arrow(AddArrowImage, startColour_, FirstArrows, 0);
        if (i >= lower && i < upper)
            arrow(isSubtraction_ ? SubtractArrowImage : AddArrowImage, jumpColour_, SecondArrows,
                  isSubtraction_ ? SubtractionArrowLift : 0);
    }
    return schemas;
}

std::vector<Schema::AttributeSpriteSchema*> NumberLineQuiz::createEquationSchemas() {
    const std::vector<std::string> images = {startImage_, operatorImage_, jumpImage_, EqualsImage, QuestionMarkImage};
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(equationOrigin_, equationSize_.height, equationSize_.width,
                                                   Controls::LayoutGrid::Kind6, 1, static_cast<int>(images.size()));
    // Only the width is inset here; getData has already taken the inset off equationImageHeight_.
    const cocos2d::Size fit(grid->cellSize.width - EquationCellInset, equationImageHeight_);
    std::vector<Schema::AttributeSpriteSchema*> schemas;
    for (size_t i = 0; i < images.size(); ++i) {
        auto* schema = createSpriteSchema(images[i], grid->locations[i], fit);
        schema->isClickable = false;
        schema->selector = "equation";
        // By path: when start and jump are the same number both take the start's colour.
        schema->color = images[i] == startImage_  ? Utilities::parseHexColor(startColour_)
                        : images[i] == jumpImage_ ? Utilities::parseHexColor(jumpColour_)
                                                  : Black;
        schemas.push_back(schema);
    }
    return schemas;
}

void NumberLineQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

// Looks the nodes up at the moment of the call, so it finds them only once the view is loaded.
void NumberLineQuiz::revealNodes(const std::string& selector) {
    for (cocos2d::Node* node : Common::DomUtils::querySelectorAll(this, selector))
        node->runAction(cocos2d::FadeTo::create(1.0f, 255));
}

void NumberLineQuiz::onSolutionSpriteClicked(cocos2d::Node* sprite) {
    // The right answer counts at once, so the score the finished quiz stores holds it; the hops, the
    // sparkle and the dot follow while the level closes.
    callBaseOnSolutionSpriteClicked(this, sprite);
    // The first hops start to fade in at once, the second ones after 0.5 s while the first are
    // still halfway, and the sparkle and dot follow after 1 s. That last step uses the tapped
    // sprite through a plain pointer, so the label must outlive the wait.
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { revealNodes(FirstArrows); }),
                                        cocos2d::DelayTime::create(0.5f),
                                        cocos2d::CallFunc::create([this] { revealNodes(SecondArrows); }),
                                        cocos2d::DelayTime::create(0.5f), cocos2d::CallFunc::create([this, sprite] {
                                            showSparkle(sprite);
                                            addHighlightDot(sprite);
                                        }),
                                        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

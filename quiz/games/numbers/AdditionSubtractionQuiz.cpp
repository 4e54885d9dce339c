/*
 * Runs a sum round: it draws an operation and two numbers, shows them as two groups of one picture
 * with signs between, and offers four number circles for the result. getData leads: initLayout
 * draws the numbers and measures the columns, openPlayData picks the set, and the create methods
 * append sprite records to one list that goes to the quiz. The frame and the right circle are
 * matched by a shared DarkHoleHash. The create methods read the numbers, columns and set kept in
 * the layer, so the order of calls in getData must stay.
 */
#include "games/numbers/AdditionSubtractionQuiz.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "controls/LayoutHelper.h"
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

using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {
const char* const StripPicture = "quizchrome_set1_top_bar_pan_0";
const char* const AdditionSign = "symbols_math_set3_addition";
const char* const SubtractionSign = "symbols_math_set3_subtraction";
const char* const EqualsSign = "symbols_math_set3_equal";
const char* const NumberCircle = "number_circle_set0_";
const char* const AnswerFramePicture = "common/chrome/quiz/frame_set_0.png";
// The strip along each side edge that the home, hint and next buttons take: the sum stays clear of
// it, so the answer frame never lies under the hint button.
constexpr float SideMargin = 48.0f;
}  // namespace

AdditionSubtractionQuiz* AdditionSubtractionQuiz::create() { return createQuizLayer<AdditionSubtractionQuiz>(); }

// Runs before a set is opened or a record made, so a failure here leaves nothing to free. The
// strip's height is found first, because the play area and the five columns are cut from what it
// leaves.
bool AdditionSubtractionQuiz::initLayout() {
    panCount = 4;
    operation = Utilities::getRandomNumberWithinRange(0, 2) == 0 ? 1 : 0;
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    RealWorldObjectSchema* strip = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(StripPicture);
    // A picture without a size gives no usable scale, and the strip's height, and with it the
    // whole layout, hangs on that scale.
    if (!strip || strip->width <= 0 || strip->height <= 0) {
        cocos2d::log("%s: the pan strip's picture \"%s\" is not in the catalogue; the quiz is skipped", ClassName,
                     StripPicture);
        return false;
    }
    // The box to fit is one pan wide, a quarter of the area, with the picture's own height as its
    // other side.
    const float s = Utilities::getScaleF(Size(strip->width, strip->height),
                                         Size(area.width / static_cast<float>(panCount), strip->height));
    panStripHeight = strip->height * s;
    playAreaSize = Size(area.width - 2 * SideMargin, area.height - panStripHeight);
    playAreaOrigin = Vec2(o.x + SideMargin, o.y);

    // Columns left to right, each as high as the play area: first group, sign, second group,
    // equals, answer.
    const float answerShare = 0.2f, signShare = 0.15f;
    // The answer and the two signs leave 1 - 0.2 - 0.15 - 0.15 = 0.5, split two to one: a third of
    // the width for the first group, a sixth for the second. The first group stands in two columns
    // and the second in one, so a picture gets the same width in both. The five shares add up to 1
    // whatever answerShare and signShare are.
    const float firstShare = (1 - answerShare - signShare - signShare) * 2 / 3;
    float x = playAreaOrigin.x;
    for (auto [column, share] : {std::pair<Column*, float>{&firstColumn, firstShare},
                                 {&operatorColumn, signShare},
                                 {&secondColumn, firstShare / 2},
                                 {&equalsColumn, signShare},
                                 {&answerColumn, answerShare}}) {
        column->origin = Vec2(x, o.y);
        column->size = Size(share * playAreaSize.width, playAreaSize.height);
        x += column->size.width;
    }
    // The upper bound of the draw is exclusive, hence the + 1. With 2 to 6 and 1 to 2 the result
    // runs from 2 - 2 = 0 to 6 + 2 = 8, so it is never negative and the circles' range of 0 to 8
    // covers it. A firstNumberMin below secondNumberMax would break that.
    firstNumber = Utilities::getRandomNumberWithinRange(firstNumberMin, firstNumberMax + 1);
    secondNumber = Utilities::getRandomNumberWithinRange(secondNumberMin, secondNumberMax + 1);
    answerNumber = operation == 0 ? firstNumber + secondNumber : firstNumber - secondNumber;
    return true;
}

// The key joins the class name and the result, for instance "AdditionSubtractionQuiz5".
// createNumberCircleSchemas builds the circles' keys in the same way, so the two have to change
// together.
AttributeSpriteSchema* AdditionSubtractionQuiz::createAnswerFrameSchema() const {
    auto* frame = new AttributeSpriteSchema();
    frame->imageUri = AnswerFramePicture;
    frame->position = answerColumn.centre();
    frame->fitSize = Size(answerColumn.size.width, answerColumn.size.height / 2);
    frame->isHole = true;
    frame->isSolution = true;
    frame->isClickable = false;
    frame->zoomsOnTouch = false;
    frame->attributes[HoleKeys::DarkHoleHash] = ClassName + Utilities::itos(answerNumber);
    frame->darkHolePoints.push_back(frame->position);
    frame->selector = "answerFrame";
    return frame;
}

// Checks the pictures and both signs before the first push, so a false return leaves the list as
// it was.
bool AdditionSubtractionQuiz::createEquationSchemas(std::vector<AttributeSpriteSchema*>& list) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // The set's pictures less those it leaves out: a picture of several things (a stack of blocks, a
    // bunch of grapes) cannot stand for one in a sum.
    Schema::RealWorldTypeSchema* pictures = store->getSetWithoutObjectIds(currentSet->objectSrc, currentSet->excludeObjectIds);
    RealWorldObjectSchema* sign = store->getObject(operation == 0 ? AdditionSign : SubtractionSign);
    RealWorldObjectSchema* equals = store->getObject(EqualsSign);
    if (!pictures || pictures->objects.empty() || !sign || !equals) {
        cocos2d::log("%s: set \"%s\" has no pictures in \"%s\", or a sign is not in the catalogue; the quiz is skipped",
                     ClassName, currentSet->id.c_str(), currentSet->objectSrc.c_str());
        return false;
    }
    // Drawn once and used for both groups, as the sum adds or takes away things of one kind.
    RealWorldObjectSchema* picture =
        pictures->objects[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(pictures->objects.size())))];

    const auto signSchema = [](RealWorldObjectSchema* object, const Column& column, const char* selector) {
        AttributeSpriteSchema* r = createSizedObjectSpriteSchema(
            object, column.centre(), Size(column.size.width - 40, column.size.height / 2 - 40));
        r->isClickable = false;
        r->isDraggable = false;
        r->selector = selector;
        return r;
    };
    list.push_back(signSchema(sign, operatorColumn, "operatorSign"));
    list.push_back(signSchema(equals, equalsColumn, "equalsSign"));

    // Two columns and as many rows as the pairs need: 5 gives ceil(2.5) = 3 rows with one cell
    // empty. The division is by 2.0 because 5 / 2 in integers would give 2 rows, and group would
    // then drop the fifth picture.
    Controls::GridSchema* first = Controls::LayoutHelper::getLocationsInGrid(
        firstColumn.origin, firstColumn.size.height, firstColumn.size.width, Controls::LayoutGrid::Kind6,
        static_cast<int>(std::ceil(firstNumber / 2.0)), 2);
    Controls::GridSchema* second = Controls::LayoutHelper::getLocationsInGrid(
        secondColumn.origin, secondColumn.size.height, secondColumn.size.width, Controls::LayoutGrid::Kind6,
        secondNumber, 1);
    // One size for both groups. The second column is half as wide as the first, so half the first
    // column's width is the width of a cell in either.
    const Size fit(firstColumn.size.width / 2 - 15, first->cellSize.height - 15);
    const auto group = [&](Controls::GridSchema* grid, int count, const char* selector) {
        // The grid's size bounds the loop too, so a count above it gives fewer pictures and not a
        // read past the end.
        for (int i = 0; i < count && i < static_cast<int>(grid->locations.size()); ++i) {
            AttributeSpriteSchema* r = createSizedObjectSpriteSchema(picture, grid->locations[static_cast<size_t>(i)], fit);
            r->isClickable = false;
            r->zoomsOnTouch = false;
            r->selector = selector;
            list.push_back(r);
        }
    };
    group(first, firstNumber, "firstGroupPicture");
    group(second, secondNumber, "secondGroupPicture");
    return true;
}

// Picks the answer and three other numbers. The others are shuffled first; the answer then goes to
// the front, where the cut to four cannot remove it, and a second shuffle hides its place. With
// answer 5 and the others shuffled to 7, 0, 3, 8 and so on, the cut leaves 5, 7, 0, 3.
bool AdditionSubtractionQuiz::createNumberCircleSchemas(std::vector<AttributeSpriteSchema*>& list) {
    std::vector<int> numbers;
    for (int n = 0; n <= firstNumberMax + secondNumberMax; ++n)
        if (n != answerNumber) numbers.push_back(n);
    std::shuffle(numbers.begin(), numbers.end(), Utilities::getRandomGenerator());
    numbers.insert(numbers.begin(), answerNumber);
    // panCount may not exceed the nine numbers from 0 to 8: resize would pad a shorter list with
    // zeros and so repeat a circle.
    numbers.resize(static_cast<size_t>(panCount));
    std::shuffle(numbers.begin(), numbers.end(), Utilities::getRandomGenerator());

    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // Covers the same rectangle as the strip of createPanStripSchema, at the full width of the
    // area without the side margins, with a column for each pan. The two must change together or
    // the circles leave their pans.
    Controls::GridSchema* pans = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(o.x, o.y + area.height - panStripHeight), panStripHeight, area.width, Controls::LayoutGrid::Kind6, 1,
        panCount);
    const Size fit(pans->cellSize.width - 10, pans->cellSize.height - 10);
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    for (size_t i = 0; i < numbers.size() && i < pans->locations.size(); ++i) {
        const std::string id = NumberCircle + Utilities::itos(numbers[i]);
        RealWorldObjectSchema* circle = store->getObject(id);
        if (!circle) {
            cocos2d::log("%s: the number circle \"%s\" is not in the catalogue; the quiz is skipped", ClassName, id.c_str());
            // Circles made before the missing one stay in the list; getData frees them.
            return false;
        }
        AttributeSpriteSchema* r = createSizedObjectSpriteSchema(circle, pans->locations[i], fit);
        r->attributes[HoleKeys::DarkHoleHash] = ClassName + Utilities::itos(numbers[i]);
        r->idleEffect = 1;
        r->number = numbers[i];
        r->selector = "numberCircle";
        // Only the right circle names the frame's picture as its peer. This reads
        // answerFrameSchema, so the frame must have been made by now.
        if (numbers[i] == answerNumber) r->attributes[HoleKeys::PeerUri] = answerFrameSchema->imageUri;
        list.push_back(r);
    }
    list.push_back(createPanStripSchema());
    return true;
}

AttributeSpriteSchema* AdditionSubtractionQuiz::createPanStripSchema() const {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    auto* strip = new AttributeSpriteSchema();
    // The width and height go into the uri as whole numbers with the fraction cut off, so a strip
    // 99.6 high is asked for as 99.
    strip->imageUri = Utilities::format("potsprite://panstrip/?id=chrome_pan&n={0}&w={1}&h={2}", Utilities::itos(panCount),
                                        Utilities::itos(static_cast<int>(area.width)),
                                        Utilities::itos(static_cast<int>(panStripHeight)));
    strip->position = Vec2(o.x + area.width / 2, o.y + area.height - panStripHeight / 2);
    strip->isClickable = false;
    strip->idleEffect = 2;
    return strip;
}

Schema::AttributeQuizSchema* AdditionSubtractionQuiz::getData() {
    if (!initLayout()) return nullptr;
    QuizPlayData opened = openPlayData();
    if (!opened) return nullptr;
    currentSet = opened.set;

    std::vector<AttributeSpriteSchema*> schemas;
    // Until the quiz takes the list over, the records belong to this method, so a failed step
    // deletes what has been made so far.
    const auto discard = [&schemas] {
        for (auto* r : schemas) delete r;
        return nullptr;
    };
    answerFrameSchema = createAnswerFrameSchema();
    schemas.push_back(answerFrameSchema);
    if (!createEquationSchemas(schemas) || !createNumberCircleSchemas(schemas)) return discard();

    // The question names the operation drawn: "... add" or "... subtract".
    const char* word = operation == 0 ? "word_add" : "word_subtract";
    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->questionBarColor = currentSet->qsBgColor;
    quiz->backgroundUri = currentSet->bgImg;
    // The text gets the localised word but the audio name gets the bare id: for a subtraction the
    // text shows the translation of "word_subtract", while "word_subtract" itself is put into the
    // set's bgMusic pattern.
    quiz->questionText = loader->format(loader->getLocString(currentSet->question), loader->getLocString(word));
    quiz->questionAudio = loader->getAudio(loader->format(currentSet->bgMusic, word));
    // The records pass to the quiz here and discard no longer covers them, so a new failure exit
    // belongs above this line or has to free the quiz as well.
    quiz->spriteSchemas = std::move(schemas);
    quiz->matchKeys = {HoleKeys::DarkHoleHash};
    setAnalyticsIds(currentSet->id, operation == 0 ? "addition" : "subtraction", "");
    return quiz;
}

void AdditionSubtractionQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void AdditionSubtractionQuiz::endSpriteMoveActionToHole(cocos2d::Node* node) {
    AttributeBasedQuizLayer::endSpriteMoveActionToHole(node);
}

void AdditionSubtractionQuiz::onSolutionSpriteClicked(cocos2d::Node* node) { onSolutionSpriteClickedWithSparkle(this, node); }

}  // namespace Quiz
}  // namespace QvApp

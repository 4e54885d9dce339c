/*
 * Sets up and runs a subtraction round on a board of shapes. getData picks two kinds of shape,
 * draws the counts and builds the records for the board, the scattered shapes and the equation row
 * below them; the last two read the same counts and names, which therefore have to be set first.
 * Each tap on a shape of the second kind advances struckCount and marks the shape. When the round
 * completes, showAnswerNumber puts kindOneCount in the place of the question mark before the base
 * class carries on.
 */
#include "games/numbers/CutItOffQuiz.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const BoardObject = "quizchrome_set1_board";
const char* const StrikeObject = "quizchrome_set1_strike";
const char* const ShapeTemplate = "shape_set8_large_{0}";
const char* const EquationShapeTemplate = "shape_set80_large_{0}";
const char* const NumberTemplate = "number_set20_medium_{0}";
const char* const SignTemplate = "symbols_math_set3_{0}";
const char* const ShapeCategory = "shape";
const char* const QuestionMark = "question_mark";
constexpr int ShapeRowsDivisor = 4;
constexpr int ShapeColumnsDivisor = 5;
constexpr int EquationCellCount = 9;
constexpr int MarkZOrder = 20000;
constexpr uint8_t StruckOpacity = 150;
constexpr float NumberScale = 0.5f;

// An id that the catalogue does not know gives an empty path, so callers can pass the result
// straight on to a record.
std::string imageOf(const std::string& objectId) {
    Schema::RealWorldObjectSchema* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(objectId);
    return object ? object->imagePath : std::string();
}
}  // namespace

CutItOffQuiz* CutItOffQuiz::create() { return createQuizLayer<CutItOffQuiz>(); }

// Rows times columns has to reach `total`, so change this together with getShapeColumnCount: 7
// shapes get 2 rows of 4 with one cell free, 13 get 3 rows of 5 with two free. createShapeSchemas
// stops when the cells run out, so a smaller grid would drop shapes and the board would no longer
// match the equation.
int CutItOffQuiz::getShapeRowCount(int total) {
    if (total <= 5) return 1;
    if (total <= 8) return 2;
    if (total == 9) return 3;
    if (total == 10) return 2;
    if (total <= 15) return 3;
    return 4;
}

// The order of the tests matters: 6 is caught before the range up to 8, which would give it four
// columns, and 10 before the range up to 12. A total of 16 makes a square of 4 by 4, while 17 to
// 20 take five columns.
int CutItOffQuiz::getShapeColumnCount(int total) {
    if (total <= 5) return 5;
    if (total == 6 || total == 9) return 3;
    if (total <= 8) return 4;
    if (total == 10) return 5;
    if (total <= 12) return 4;
    if (total <= 15) return 5;
    if (total == 16) return 4;
    return 5;
}

void CutItOffQuiz::initCounts() {
    totalCount = Utilities::getRandomNumberWithinRange(5, 21);
    // The upper bound is exclusive, so this is at most totalCount - 1 and at least one shape is
    // left to strike out. With a total of 12 and 5 of kind one, strikeCount becomes 7.
    kindOneCount = Utilities::getRandomNumberWithinRange(1, totalCount);
    strikeCount = totalCount - kindOneCount;
    struckCount = 0;
}

Schema::AttributeQuizSchema* CutItOffQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    currentSet = play.set;
    setPanelAdWanted(true);
    // The quiz shuffles its own copy of the set's pictures; two kinds are needed.
    std::vector<QuizObject> kinds = currentSet->objects;
    std::shuffle(kinds.begin(), kinds.end(), Utilities::getRandomGenerator());
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // With fewer than two pictures both pointers stay null, so the single check below covers a
    // short list as well as an id missing from the catalogue.
    kindOneObject = kinds.size() >= 2 ? store->getObject(kinds[0].objectId) : nullptr;
    kindTwoObject = kinds.size() >= 2 ? store->getObject(kinds[1].objectId) : nullptr;
    if (!kindOneObject || !kindTwoObject) {
        cocos2d::log("%s: set \"%s\" has %d pictures, two are needed; the quiz is skipped", ClassName,
                     currentSet->id.c_str(), static_cast<int>(kinds.size()));
        return nullptr;
    }
    initCounts();
    // These names, rather than the catalogue objects, fill the picture templates and the question
    // later on, so they must be set before the records are created.
    kindOneName = Utilities::getCanonicalName(kindOneObject->name, ShapeCategory);
    kindTwoName = Utilities::getCanonicalName(kindTwoObject->name, ShapeCategory);
    Schema::RealWorldObjectSchema* board = store->getObject(BoardObject);
    if (!board) {
        cocos2d::log("%s: the board \"%s\" is not in the catalogue; the quiz is skipped", ClassName, BoardObject);
        return nullptr;
    }

    auto* loader = Common::ResourceLoader::getInstance();
    // Allocated after the last check that can give up the round, so none of the early returns has
    // to free it.
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = currentSet->bgImg;
    quiz->questionBarColor = currentSet->qsBgColor;
    // The name goes into the key first and the finished key is then looked up, so each kind needs
    // its own entry in the localised strings.
    quiz->questionText = loader->getLocString(Utilities::format(currentSet->question, kindTwoName));
    quiz->questionAudio = loader->getAudio(Utilities::format(currentSet->bgMusic, kindTwoName));
    quiz->idleHintEnabled = true;
    quiz->showsQuestionBar = true;

    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    // The rectangle starts at its lower left corner, hence the halves taken off. In an area of
    // 1000 by 700 at the origin, a board of 600 by 400 starts at (200, 80), which puts its centre
    // at 40 per cent of the height.
    const cocos2d::Rect boardRect(o.x + area.width / 2 - board->width / 2, o.y + 0.4f * area.height - board->height / 2,
                                  board->width, board->height);
    // A grid of one cell yields the board's centre and size; the shapes and the equation row are
    // both placed relative to these two values.
    Controls::GridSchema* boardGrid =
        Controls::LayoutHelper::getLocationsInGrid(boardRect, Controls::LayoutGrid::Kind6, 1, 1);
    const cocos2d::Vec2 centre = boardGrid->locations.front();
    const cocos2d::Size boardSize = boardGrid->rect.size;
    auto* boardSchema = createStaticSpriteSchema(board->imagePath, centre);
    boardSchema->fitSize = boardSize;
    quiz->spriteSchemas.push_back(boardSchema);
    createShapeSchemas(quiz, centre, boardSize);
    createEquationRowSchemas(quiz, centre, boardSize);
    setAnalyticsIds(currentSet->id, kindTwoName, "");
    return quiz;
}

void CutItOffQuiz::createShapeSchemas(Schema::AttributeQuizSchema* quiz, const cocos2d::Vec2& c,
                                      const cocos2d::Size& board) {
    // On a board of 600 by 400 this area runs from 105 below the centre to 180 above it. The
    // equation row ends 110 below the centre, so the two keep clear of each other; adjust both
    // rectangles together.
    const cocos2d::Rect rect(c.x - board.width / 2 + 5, c.y - board.height / 4 - 5, 0.95f * board.width,
                             0.75f * 0.95f * board.height);
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        rect, Controls::LayoutGrid::Kind6, getShapeRowCount(totalCount), getShapeColumnCount(totalCount));
    // Every board's shapes take the cell size of the largest grid, so a few shapes do not grow.
    const cocos2d::Size size(rect.size.width / ShapeColumnsDivisor - 5, rect.size.height / ShapeRowsDivisor - 5);
    // Shuffling a copy of the cells lets the loop deal the kinds in two plain runs and still
    // leaves them mixed on the board. It also varies which cells stay empty when the grid has more
    // cells than shapes.
    std::vector<cocos2d::Vec2> cells = grid->locations;
    std::shuffle(cells.begin(), cells.end(), Utilities::getRandomGenerator());
    for (int i = 0; i < totalCount && i < static_cast<int>(cells.size()); ++i) {
        // With 12 shapes and 5 of kind one, indexes 0 to 4 are kind one and 5 to 11 are the seven
        // solutions.
        const bool first = i < kindOneCount;
        const std::string image = imageOf(Utilities::format(ShapeTemplate, first ? kindOneName : kindTwoName));
        auto* shape = createClickableSpriteSchema(image, cells[static_cast<size_t>(i)], size);
        shape->isSolution = !first;
        shape->selector = "boardShape";
        quiz->spriteSchemas.push_back(shape);
    }
}

void CutItOffQuiz::createEquationRowSchemas(Schema::AttributeQuizSchema* quiz, const cocos2d::Vec2& c,
                                            const cocos2d::Size& board) {
    const cocos2d::Rect rect(c.x - 2 * board.width / 5, c.y - board.height / 2 + 10, 4 * board.width / 5,
                             board.height / 5);
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 1, EquationCellCount);
    const cocos2d::Size size(grid->cellSize.width - 5, grid->cellSize.height - 5);
    // One entry for each grid cell, left to right. For 12 shapes with 7 to strike out the row
    // reads 12, kind one, kind two, minus, 7, kind two, equals, question mark, kind one.
    const std::pair<std::string, std::string> items[EquationCellCount] = {
        {Utilities::itos(totalCount), "number"}, {kindOneName, "shape"},  {kindTwoName, "shape"},
        {"subtraction", "sign"},                 {Utilities::itos(strikeCount), "number"},
        {kindTwoName, "shape"},                  {"equal", "sign"},       {QuestionMark, "sign"},
        {kindOneName, "shape"}};
    for (size_t i = 0; i < grid->locations.size() && i < EquationCellCount; ++i) {
        if (auto* item = createEquationItemSchema(items[i].first, items[i].second, grid->locations[i], size))
            quiz->spriteSchemas.push_back(item);
    }
}

Schema::AttributeSpriteSchema* CutItOffQuiz::createEquationItemSchema(const std::string& id, const std::string& type,
                                                                     const cocos2d::Vec2& position,
                                                                     const cocos2d::Size& size) {
    Schema::AttributeSpriteSchema* item = nullptr;
    if (type == "number") {
        item = createStaticSpriteSchema(imageOf(Utilities::format(NumberTemplate, id)), position - cocos2d::Vec2(5, 0));
        item->color = cocos2d::Color3B(0, 0, 0);
        item->scale = NumberScale;
        item->selector = "equationNumber";
    } else if (type == "shape") {
        item = createStaticSpriteSchema(imageOf(Utilities::format(EquationShapeTemplate, id)), position);
        item->fitSize = size;
        item->selector = "equationShape";
    } else {
        item = createStaticSpriteSchema(imageOf(Utilities::format(SignTemplate, id)), position);
        item->fitSize = cocos2d::Size(size.width / 2, size.height / 2);
        // The id doubles as the selector, which is how showAnswerNumber finds the question mark
        // among the nodes.
        item->selector = id;
    }
    return item;
}

void CutItOffQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void CutItOffQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    ++struckCount;
    showSparkle(node);
    // If no mark can be laid over the shape, the tap is still counted, spoken and dimmed.
    if (cocos2d::Node* mark = Utilities::overlapImage(node, StrikeObject)) {
        mark->setName("strikeMark");
        mark->setLocalZOrder(MarkZOrder);
    }
    Services::AudioManager::getInstance()->playAudioFromId("number_" + Utilities::itos(struckCount));
    node->setOpacity(StruckOpacity);
    // The base handler comes last, so the count, the mark and the dimming are in place before
    // anything it sets off.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void CutItOffQuiz::onQuizProcessingComplete() {
    showAnswerNumber();
    AttributeBasedQuizLayer::onQuizProcessingComplete();
}

void CutItOffQuiz::showAnswerNumber() {
    // A repeated completion must not add a second number on top of the first.
    if (answerShown) return;
    answerShown = true;
    cocos2d::Node* mark = Common::DomUtils::querySelector(this, QuestionMark);
    if (!mark) return;
    // Hidden rather than removed, because its position and its parent are still needed below.
    mark->setVisible(false);
    cocos2d::Sprite* answer = cocos2d::Sprite::create(imageOf(Utilities::format(NumberTemplate, Utilities::itos(kindOneCount))));
    if (!answer) return;
    answer->setName("answerNumber");
    answer->setColor(cocos2d::Color3B(0, 0, 0));
    answer->setScale(NumberScale);
    // Uses the same shift, colour and scale that createEquationItemSchema gives the other numbers,
    // so the answer lines up with them. The position is relative to the mark's parent, so the
    // answer has to be added to that same parent.
    answer->setPosition(mark->getPosition() - cocos2d::Vec2(5, 0));
    mark->getParent()->addChild(answer, MarkZOrder);
}

}  // namespace Quiz
}  // namespace QvApp

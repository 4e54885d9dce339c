/*
 * Builds a counting round: each board cell shows a number of pictures, and number pieces from a
 * strip below are dragged onto the cells. createLayout shuffles the numbers and sets the sizes,
 * createBoard turns them into cells and remembers the cells in holeSchemas, and createNumberPieces
 * copies the matching strings from there. That order is required, as each step reads what the one
 * before it stored. Index i means the same count in numbers, holeSchemas and the strip. When a
 * piece is solved, its cell is dimmed through the record's peers.
 */
#include "games/matching/DragToMatchQuiz.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/SpriteUri.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {

const char* const kBoardUri = "potsprite://bordergrid/?nrow={0}&ncolumn={1}&bgcolor={2}&boxcolor={3}&h={4}&w={5}&opacity={6}";
// The n parameter carries the count. It keeps the uris of equally large cells different, which
// matters because a piece refers to its cell by uri.
const char* const kCellUri = "potsprite://rectangle/?color={0}&h={1}&w={2}&opacity={3}&n={4}";
const char* const kPanStripUri = "potsprite://panstrip/?id=chrome_pan&n={0}&w={1}&h={2}";
const char* const kBar = "quizchrome_set1_top_bar_pan_0";
const char* const kNumberCircle = "number_circle_set0_";
// The count is appended to this, so the cell with three pictures and the piece for 3 both carry
// DragToMatchQuizDarkHole3.
const char* const kHoleValue = "DragToMatchQuizDarkHole";
constexpr int kRectangleTag = 9898989;
// The strip along the right edge where the hint button stands: the board stops short of it, so no
// counted picture lies under the button.
constexpr float kHintColumnWidth = 44.0f;

// Drops the fraction instead of rounding: 119.7 becomes "119", so a drawn size is never larger
// than the space worked out for it.
std::string whole(float v) { return Utilities::itos(static_cast<int>(v)); }

}  // namespace

DragToMatchQuiz* DragToMatchQuiz::create() { return createQuizLayer<DragToMatchQuiz>(); }

// Gives null when no play set opens. The unique_ptr holds the quiz until release passes it to the
// caller, so leaving early by an exception would still free it.
Schema::AttributeQuizSchema* DragToMatchQuiz::getData() {
    createLayout();
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    const QuizSet& set = *play.set;

    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(set));
    // The board goes first, because createNumberPieces reads the holeSchemas filled here.
    for (AttributeSpriteSchema* record : createBoard(set)) quiz->spriteSchemas.push_back(record);
    for (AttributeSpriteSchema* record : createNumberPieces(set)) quiz->spriteSchemas.push_back(record);
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);
    setAnalyticsIds(set.objectSrc, "", "");
    return quiz.release();
}

// Needs rows, columns, lowNumber and highNumber to be set. The range must hold at least rows *
// columns numbers, as the board and the pieces index that many without a check.
void DragToMatchQuiz::createLayout() {
    numbers.clear();
    // The upper end is left out: 1 and 10 would give the numbers 1 to 9. Each occurs once, so no
    // two cells share a count.
    for (int n = lowNumber; n < highNumber; ++n) numbers.push_back(n);
    std::shuffle(numbers.begin(), numbers.end(), Utilities::getRandomGenerator());
    // Comes before the bar is measured, since the bar's width is divided by it.
    cellCount = rows * columns;
    const Size area = getQuizAreaSize();
    Schema::RealWorldObjectSchema* bar = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kBar);
    // Stands in for the bar's own size when the catalogue has no such object.
    const Size natural = bar ? Size(bar->width, bar->height) : Size(140, 56);
    barNaturalHeight = natural.height;
    barHeight = natural.height * Utilities::getScaleF(natural, Size(area.width / cellCount, natural.height));
    gridSize = Size(area.width - kHintColumnWidth, area.height - barHeight);
}

std::vector<AttributeSpriteSchema*> DragToMatchQuiz::createBoard(const QuizSet& set) {
    std::vector<AttributeSpriteSchema*> out;
    const Vec2 o = getQuizAreaOrigin();
    const Vec2 boardCorner(o.x, o.y + barNaturalHeight + 3);

    std::vector<Schema::RealWorldObjectSchema*> objects = Matching::setObjects(set.objectSrc, set.excludeObjectIds);
    // Each cell takes a different entry of the list, so there must be at least as many objects as
    // cells; the loop below does not check again.
    Matching::requireObjects(&set, objects.size(), static_cast<size_t>(cellCount), "2 x 2 counting board");
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());

    auto* board = new AttributeSpriteSchema();
    board->imageUri = Utilities::format(kBoardUri, Utilities::itos(rows), Utilities::itos(columns), boardColour,
                                        Controls::ColorPicker::WHITE, whole(gridSize.height), whole(gridSize.width), "1");
    board->position = boardCorner + Vec2(gridSize.width / 2, gridSize.height / 2);
    board->isClickable = false;
    board->idleEffect = 2;
    out.push_back(board);

    Controls::GridSchema* cells = Controls::LayoutHelper::getLocationsInGrid(boardCorner, gridSize.height, gridSize.width,
                                                                             Controls::LayoutGrid::Kind6, rows, columns);
    // The cells are read below without a further test, so this relies on skipRound not returning.
    if (!cells || cells->locations.size() < static_cast<size_t>(cellCount)) Matching::skipRound(&set, "no board cells");
    const Size cell = cells->cellSize;
    // Emptied first, so that index i refers to this round's cell even when the board is built
    // again.
    holeSchemas.clear();
    for (int i = 0; i < cellCount; ++i) {
        // Grid locations are cell centres, while the helpers below expect a corner. A centre of
        // (200, 150) in a cell of 100 x 80 gives (150, 110).
        const Vec2 corner = cells->locations[static_cast<size_t>(i)] - Vec2(cell.width / 2, cell.height / 2);
        AttributeSpriteSchema* hole = createCellHoleSchema(corner, cell, numbers[static_cast<size_t>(i)]);
        holeSchemas.push_back(hole);
        out.push_back(hole);
        for (AttributeSpriteSchema* picture :
             createCountedObjects(objects[static_cast<size_t>(i)], corner, cell, numbers[static_cast<size_t>(i)]))
            out.push_back(picture);
    }
    return out;
}

// Takes the corner and moves back to the centre for the record's position, which is also the
// single landing point, so a piece comes to rest in the middle of its cell.
AttributeSpriteSchema* DragToMatchQuiz::createCellHoleSchema(const Vec2& corner, const Size& size, int count) {
    auto* hole = new AttributeSpriteSchema();
    hole->imageUri = Utilities::format(kCellUri, boardColour, whole(size.height), whole(size.width), "1", Utilities::itos(count));
    hole->position = corner + Vec2(size.width / 2, size.height / 2);
    hole->isClickable = false;
    hole->isHole = true;
    hole->isSolution = true;
    hole->idleEffect = 2;
    hole->zOrder = 500;
    // Must equal the value on the number piece, which is why createNumberPieces copies it instead
    // of building it again.
    hole->attributes[HoleKeys::DarkHoleHash] = kHoleValue + Utilities::itos(count);
    hole->darkHolePoints.push_back(hole->position);
    hole->selector = "countCell";
    return hole;
}

// Adds nothing to the board when no grid can be made.
std::vector<AttributeSpriteSchema*> DragToMatchQuiz::createCountedObjects(Schema::RealWorldObjectSchema* object,
                                                                         const Vec2& corner, const Size& size, int count) {
    std::vector<AttributeSpriteSchema*> out;
    // Two rows with the columns rounded up: 5 pictures get 3 columns, and one of the 6 places
    // stays empty.
    const int cols = (count + 1) / 2;
    Controls::GridSchema* sub =
        Controls::LayoutHelper::getLocationsInGrid(corner, size.height, size.width, Controls::LayoutGrid::Kind6, 2, cols);
    if (!sub) return out;
    // Leaves a gap of 15 between neighbouring pictures so that they can be counted one by one.
    const Size item = sub->cellSize - Size(15, 15);
    for (int i = 0; i < count && i < static_cast<int>(sub->locations.size()); ++i) {
        AttributeSpriteSchema* picture = createSizedObjectSpriteSchema(object, sub->locations[static_cast<size_t>(i)], item);
        picture->isClickable = false;
        picture->selector = "countedPicture";
        out.push_back(picture);
    }
    return out;
}

// Requires createBoard to have run for the same numbers, since every piece takes its strings from
// holeSchemas.
std::vector<AttributeSpriteSchema*> DragToMatchQuiz::createNumberPieces(const QuizSet& set) {
    std::vector<AttributeSpriteSchema*> out;
    const Vec2 o = getQuizAreaOrigin();
    const float w = getQuizAreaSize().width;
    // The strip covers the middle 80 percent of the width, the same span as the pan strip. At a
    // width of 480 it runs from 48 to 432, with its centre at 240.
    Controls::GridSchema* strip = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(o.x + 0.1f * w, o.y + 0.1f * barHeight), 0.8f * barHeight, 0.8f * w, Controls::LayoutGrid::Kind6, 1, cellCount);
    if (!strip || strip->locations.size() < static_cast<size_t>(cellCount)) Matching::skipRound(&set, "no number strip");
    const Size piece = strip->cellSize - Size(8, 8);
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    for (int i = 0; i < cellCount; ++i) {
        const int count = numbers[static_cast<size_t>(i)];
        // Looked up by the count, so the catalogue needs a circle for each number that can be
        // drawn.
        Schema::RealWorldObjectSchema* circle = store->getObject(kNumberCircle + Utilities::itos(count));
        if (!circle) Matching::skipRound(&set, "the catalogue has no number circle \"" + std::string(kNumberCircle) + Utilities::itos(count) + "\"");
        AttributeSpriteSchema* number = createSizedObjectSpriteSchema(circle, strip->locations[static_cast<size_t>(i)], piece);
        // A drawn circle takes its size in its query; a picture file is fitted by its record instead.
        if (Common::SpriteUri::isSpriteUri(number->imageUri))
            number->imageUri += "&w=" + Utilities::ftos(piece.width) + "&h=" + Utilities::ftos(piece.height);
        // The cell at index i was built from numbers[i] as well, so the piece and the cell stand
        // for the same count.
        AttributeSpriteSchema* hole = holeSchemas[static_cast<size_t>(i)];
        number->attributes[HoleKeys::PeerUri] = hole->imageUri;
        number->attributes[HoleKeys::DarkHoleHash] = hole->attributes[HoleKeys::DarkHoleHash];
        number->idleEffect = 1;
        number->selector = "numberPiece";
        out.push_back(number);
    }
    out.push_back(createPanStripSchema());
    return out;
}

// Its width of 0.8 * w and its centre must follow the grid in createNumberPieces, or the pieces
// would no longer sit over the pans.
AttributeSpriteSchema* DragToMatchQuiz::createPanStripSchema() {
    const Vec2 o = getQuizAreaOrigin();
    const float w = getQuizAreaSize().width;
    auto* strip = new AttributeSpriteSchema();
    strip->imageUri = Utilities::format(kPanStripUri, Utilities::itos(cellCount), Utilities::ftos(0.8f * w), Utilities::ftos(barHeight));
    strip->position = Vec2(o.x + w / 2, o.y + barHeight / 2);
    strip->isClickable = false;
    strip->idleEffect = 2;
    return strip;
}

// Positions already include the quiz area's origin and need no further layout.
void DragToMatchQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void DragToMatchQuiz::endSpriteMoveActionToHole(Node* node) { forwardEndSpriteMoveActionToHole(this, node); }

// The cell is dimmed only if the piece has a record, at least one peer and a tagged rectangle
// somewhere below the first peer. The sparkle and the base class's handling follow in any case.
void DragToMatchQuiz::onSolutionSpriteClicked(Node* node) {
    AttributeSpriteSchema* record = getSchema(node);
    if (record && !record->peers.empty())
        if (Node* rectangle = Common::DomUtils::getChildByTagRecursive(record->peers.front(), kRectangleTag))
            rectangle->setOpacity(127);
    showSparkle(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Runs the plain bingo round: getData draws a round, lays out a square board with a sink to its
 * right and returns the records, and loadView places them at the positions worked out there. The
 * round and the two rectangles stay in the layer, because the tap handler needs the called value
 * after the records are built. A right tap goes through the base handler and then sends the
 * picture into the sink, which is found by its selector.
 */
#include "games/matching/BingoQuiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInterval.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/GridSquares.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {
const char* const kSink = "#sink";
}  // namespace

BingoQuiz* BingoQuiz::create() { return createQuizLayer<BingoQuiz>(); }

AttributeQuizSchema* BingoQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    round = Matching::startBingoRound(currentSet, 3, 3);
    computeBoardLayout();

    auto quiz = std::make_unique<AttributeQuizSchema>();
    Matching::setBingoQuestion(quiz.get(), currentSet, round);
    quiz->showsQuestionBar = true;
    // The grid takes the round's rows and columns, not 3 x 3, since a short list shrinks the
    // board.
    Matching::GridBoard board = Matching::makeGridBoard(boardRect, round.rows, round.columns, "56C5FF", "4294DE");
    quiz->spriteSchemas.push_back(board.picture);

    const Size fit = board.cells->cellSize - Size(20, 20);
    // The list can be longer than the board: four objects give 12 entries for 9 cells, and the
    // last three are not shown.
    for (size_t i = 0; i < board.cellCount() && i < round.board.size(); ++i) {
        AttributeSpriteSchema* cell = Matching::createBingoCell(round.board[i], board.cell(i), fit);
        cell->selector = "bingoCell";
        if (Matching::isBingo(round, round.board[i])) {
            cell->isSolution = true;
            // The first match doubles as the question's picture; it is the same record as the
            // cell, so a change to one shows in both.
            if (!quiz->questionImage) quiz->questionImage = cell;
        }
        quiz->spriteSchemas.push_back(cell);
    }
    auto* sink = new AttributeSpriteSchema();
    sink->imageUri = round.sink->imagePath;
    sink->scale = 1.5f;
    // The height is multiplied by the scale so that a centred picture stands on the foot of
    // sinkRect: 200 high is drawn 300 high, with its middle 150 above the foot.
    sink->position =
        Vec2(sinkRect.getMidX() - round.sink->width / 2, sinkRect.getMinY() + round.sink->height * 1.5f / 2);
    sink->selector = kSink;
    sink->isClickable = false;
    quiz->spriteSchemas.push_back(sink);
    setAnalyticsIds(currentSet->objectSrc, Matching::bingoFlavourId(round), round.permutationId);
    return quiz.release();
}

void BingoQuiz::computeBoardLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float m = 20;
    const float h = _fullBleed ? a.height - TopStripHeight : a.height;
    // The board keeps clear of the home button's corner: on a 4:3 window its first column would lie
    // under it.
    const float left = std::max(o.x + m, Utilities::getVisibleOrigin().x + buttonCornerSize().width);
    // Example with the origin at 0, an area of 1000 x 600, no top strip and a button corner 100
    // wide: left is 100, side is min(580, 560) = 560, and the board starts at x 100, because
    // centring it would put it at 70, under the button.
    const float side = static_cast<float>(static_cast<unsigned>(std::min(o.x + a.width * 0.7f - m - left, h - 2 * m)));
    boardRect = Rect(std::max(left, o.x + (a.width * 0.7f - side) / 2), o.y + m, side, side);
    const float w2 = a.width * 0.3f - 2 * m;
    sinkRect = Rect(o.x + a.width * 0.7f + (a.width * 0.3f - w2) / 2, o.y + m, w2, h / 2 - m);
}

void BingoQuiz::loadView(AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void BingoQuiz::onSolutionSpriteClicked(Node* node) {
    Node* sink = Common::DomUtils::querySelector(this, kSink);
    AttributeSpriteSchema* record = getSchema(node);
    auto* audio = Services::AudioManager::getInstance();
    audio->playAudioFromId(round.calledValue);
    showSparkleWithVolume(node, 0.4f);
    // Called before the early return below, so the tap is handled even when there is no sink to
    // jump to.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    audio->playAudioFromId("effect_object_moving");
    if (!sink || !record || !record->object) return;
    const Size target = sink->getBoundingBox().size - Size(60, 60);
    // ScaleTo takes an absolute scale, hence the object's catalogue size and not the size drawn in
    // the cell.
    const float scale = Utilities::getScaleF(Size(record->object->width, record->object->height), target);
    const Vec2 landing = sink->getPosition() - Vec2(0, 20);
    // The pictures of the sets are drawn facing left (or have no front): one that hops right to
    // the basket turns round first, so it goes head first.
    if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(node)) sprite->setFlippedX(landing.x > node->getPositionX());
    // The landing point is in the coordinates of the sink's parent, so the picture's parent must
    // share them. Equal durations make the picture reach its final size as it lands.
    node->runAction(Spawn::create(JumpTo::create(0.6f, landing, 150, 1), ScaleTo::create(0.6f, scale), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

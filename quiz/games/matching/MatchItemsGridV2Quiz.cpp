/*
 * Runs a round with a 3 x 3 board of pictures and four draggable options that appear one after
 * another. getData copies and shuffles the two catalogue sets, computes the squares and creates
 * the nine holes, adding an option for each of four randomly chosen cells. The options start off
 * to the left; loadView brings in the first, and each placement brings in the next. The selector
 * on an option's node is the state of this queue: it changes from waiting to placed, and
 * bringNextOption looks just for waiting ones. The round ends its supply when no waiting option is
 * found.
 */
#include "games/matching/MatchItemsGridV2Quiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/GridSquares.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// How many of the nine board cells get an option; the remaining five holes stay without a matching
// piece unless they share a value with a chosen cell.
constexpr int kOptions = 4;
constexpr size_t kBoardCells = 9;
// The two selectors mark whether an option is still to be placed. They must differ, or
// bringNextOption could pick up a placed one again.
const char* const kWaitingOption = "options";
const char* const kPlacedOption = "option_done";

}  // namespace

MatchItemsGridV2Quiz* MatchItemsGridV2Quiz::create() { return createQuizLayer<MatchItemsGridV2Quiz>(); }

// Returns null without an open set; otherwise the caller takes over the schema. Lists, property
// names, squares and sound prefix are members that createBoardAndOptions reads, so they are all
// set before it is called.
AttributeQuizSchema* MatchItemsGridV2Quiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;

    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // The round's own shuffled copies: the catalogue's sets keep their order.
    for (auto [list, name] : {std::make_pair(&optionObjects, currentSet->objectSrc), std::make_pair(&boardObjects, currentSet->customKey1)}) {
        // The first pass fills optionObjects from objectSrc, the second boardObjects from
        // customKey1.
        Schema::RealWorldTypeSchema* type = store->getSet(name);
        if (!type) Matching::skipRound(currentSet, "no catalogue set \"" + name + "\"");
        *list = type->objects;
        std::shuffle(list->begin(), list->end(), Utilities::getRandomGenerator());
    }
    pegProperty = currentSet->customKey2;
    holeProperty = currentSet->customKey3;
    // Checks the board's set alone. Whether the options suffice depends on the cells drawn, so
    // that is found out cell by cell in createBoardAndOptions.
    Matching::requireObjects(currentSet, boardObjects.size(), kBoardCells, "3 x 3 board");
    layoutSquares();

    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    optionSoundPrefix = currentSet->customKey4;
    quiz->idleHintEnabled = true;
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    createBoardAndOptions(quiz.get());
    return quiz.release();
}

void MatchItemsGridV2Quiz::layoutSquares() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // The board ends short of the next and hint buttons' column; on a narrow screen it shrinks to
    // leave the option its half.
    const float corner = buttonCornerSize().width;
    // The smaller of two limits. For an area 1200 x 700 with a corner 100 wide, height allows 620
    // and width (1200 - 200) / 2 - 10 = 490, so the side is 490.
    const float side = std::min(a.height - 4 * 20, (a.width - 2 * corner) / 2 - 10);
    Controls::GridSchema* centres =
        Controls::LayoutHelper::getLocationsInGrid(Vec2(o.x, o.y - 20), a.height, a.width, Controls::LayoutGrid::Kind6, 1, 2);
    const Vec2 half(side / 2, side / 2);
    Vec2 boardCentre = centres->locations.at(1);
    // Moves the board left if it would reach into the button column. With the numbers above and
    // the area starting at x 0, the centre may lie at 855 at most, so the right edge ends at 1100.
    boardCentre.x = std::min(boardCentre.x, o.x + a.width - corner - side / 2);
    // 70 percent of the board's side, shifted by 15 percent on both axes, which keeps the smaller
    // square centred in its cell.
    optionSquare = Rect(centres->locations.at(0) - half + Vec2(0.15f * side, 0.15f * side), Size(0.7f * side, 0.7f * side));
    boardSquare = Rect(boardCentre - half, Size(side, side));
}

// Fills the board and queues the options. Board object i goes to cell i, and a chosen cell's
// option shares the key of its hole.
void MatchItemsGridV2Quiz::createBoardAndOptions(AttributeQuizSchema* quiz) {
    Matching::GridBoard optionBoard = Matching::makeGridBoard(optionSquare, 1, 1);
    delete optionBoard.picture;  // only its cell is wanted
    Matching::GridBoard board = Matching::makeGridBoard(boardSquare, 3, 3);
    quiz->spriteSchemas.push_back(board.picture);
    if (board.cellCount() < kBoardCells || optionBoard.cellCount() < 1) Matching::skipRound(currentSet, "no board cells");
    const Size boardFit = board.cells->cellSize - Size(30, 30);
    const Size optionFit = optionBoard.cells->cellSize - Size(30, 30);

    // Draws four different cells from 0 to 8 by passing along those already taken. The options are
    // created in board order, not in drawing order: cells 7, 2, 5, 0 give records for 0, 2, 5, 7.
    chosenCells.clear();
    for (int i = 0; i < kOptions; ++i)
        chosenCells.push_back(Utilities::getUniqueRandomNumberWithInRange(chosenCells, 0, static_cast<int>(kBoardCells)));

    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    optionPosition = optionBoard.cell(0);
    for (size_t i = 0; i < kBoardCells; ++i) {
        RealWorldObjectSchema* object = boardObjects[i];
        const std::string value = store->getObjectProperty(object, holeProperty);
        AttributeSpriteSchema* hole = createPegHoleSchema(object->imagePath, value, board.cell(i));
        // Reused below as the option's selectedScale, which ties its size when selected to the
        // board picture's scale rather than to the larger option square.
        hole->scale = Utilities::getScaleF(Size(object->width, object->height), boardFit);
        hole->tapAudioId = object->name;
        hole->selector = "boardPicture";
        quiz->spriteSchemas.push_back(hole);
        if (std::find(chosenCells.begin(), chosenCells.end(), static_cast<int>(i)) == chosenCells.end()) continue;

        // An empty value matches nothing, so a board object lacking the property skips the round
        // instead of pairing with an option that lacks it too. Found options are not used up: two
        // chosen cells with the same value get the same object.
        auto found = std::find_if(optionObjects.begin(), optionObjects.end(), [&](RealWorldObjectSchema* o) {
            return !value.empty() && store->getObjectProperty(o, pegProperty) == value;
        });
        if (found == optionObjects.end())
            Matching::skipRound(currentSet, "no option with \"" + pegProperty + "\" \"" + value + "\" for \"" + object->id + "\"");
        RealWorldObjectSchema* option = *found;
        // Starts 500 units left of the place where it will wait, so the options do not lie on top
        // of each other there; bringNextOption slides them in singly.
        AttributeSpriteSchema* piece = createPegSpriteSchema(option->imagePath, value, optionPosition - Vec2(500, 0));
        piece->touchEndAudio =
            resourceLoader->getAudio(optionSoundPrefix + "_" + Utilities::getCanonicalName("alphabet", option->name));
        piece->selectedScale = hole->scale;
        piece->scale = 2.0f;
        piece->tapAudioId = option->name;
        piece->fitSize = optionFit;
        piece->selector = kWaitingOption;
        quiz->spriteSchemas.push_back(piece);
    }
}

// The nodes have to be in place first, because the search for a waiting option goes through them.
void MatchItemsGridV2Quiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    bringNextOption();
}

// Slides in one waiting option. When none is left the search gives null, the cast passes it on and
// the method does nothing, which is the normal case after the fourth placement.
void MatchItemsGridV2Quiz::bringNextOption() {
    auto* option = dynamic_cast<AttributeQuizBaseSprite*>(Common::DomUtils::querySelector(this, kWaitingOption));
    if (!option) return;
    // The option was created off to the left, so its home is set to the visible spot it is about
    // to move to.
    option->homePositions = {optionPosition};
    option->runAction(MoveTo::create(0.5f, optionPosition));
}

void MatchItemsGridV2Quiz::onSolutionSpriteClicked(Node* node) {
    if (auto* option = dynamic_cast<AttributeQuizBaseSprite*>(node)) option->clickable = false;
    // Must happen before bringNextOption runs, otherwise the search could return this placed
    // option and move it back to the waiting spot.
    Common::DomUtils::setSelector(node, kPlacedOption);
    // The sparkle shows at once and the next option follows a second later. The sequence runs on
    // the layer, so it does not depend on actions of the placed node.
    runAction(Sequence::create(CallFunc::create([this, node] { showSparkle(node); }), DelayTime::create(1.0f),
                               CallFunc::create([this] { bringNextOption(); }), nullptr));
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp

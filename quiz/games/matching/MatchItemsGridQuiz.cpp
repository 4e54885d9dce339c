/*
 * Sets up a round with four board pictures and one draggable picture, linked through a property
 * value. getData shuffles both catalogue sets, fills the board from the first, draws one of its
 * four objects as the answer and looks up the object in the second set whose name equals the
 * answer's value. That value is the key of both the piece and its hole. On a match,
 * onSolutionSpriteClicked finds the board picture by a selector, fades it and plays a clip before
 * passing the event to the base class. layoutSquares must run before the boards are made, as it
 * computes their rectangles.
 */
#include "games/matching/MatchItemsGridQuiz.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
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

// Must agree with the 2 x 2 board built in getData; it is also the excluded upper bound when the
// answer is drawn.
constexpr int kBoardCells = 4;

// A shuffled copy of the objects of the catalogue set `name`; skips the round when it has none.
std::vector<RealWorldObjectSchema*> shuffledSet(const QuizSet* set, const std::string& name) {
    Schema::RealWorldTypeSchema* type = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(name);
    if (!type || type->objects.empty()) Matching::skipRound(set, "no objects in the catalogue set \"" + name + "\"");
    // A copy, so the shuffle leaves the order of the shared catalogue set untouched.
    std::vector<RealWorldObjectSchema*> objects = type->objects;
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
    return objects;
}

}  // namespace

MatchItemsGridQuiz* MatchItemsGridQuiz::create() { return createQuizLayer<MatchItemsGridQuiz>(); }

// Returns null without an open set; otherwise the caller takes over the schema. objectSrc names
// the board's set, customKey1 the set of the draggable picture and customKey2 the property that
// links them.
AttributeQuizSchema* MatchItemsGridQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);

    const std::vector<RealWorldObjectSchema*> holeObjects = shuffledSet(currentSet, currentSet->objectSrc);
    pairingProperty = currentSet->customKey2;
    const std::vector<RealWorldObjectSchema*> pegObjects = shuffledSet(currentSet, currentSet->customKey1);
    // The board needs four objects because the loop below indexes the first four directly. For the
    // peg set, shuffledSet's check for an empty set is enough, as one matching object is searched
    // for later.
    Matching::requireObjects(currentSet, holeObjects.size(), kBoardCells, "2 x 2 board");
    layoutSquares();

    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    quiz->title = resourceLoader->getLocString(currentSet->title);
    quiz->idleHintEnabled = true;
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);

    Matching::GridBoard pegBoard = Matching::makeGridBoard(pegSquare, 1, 1);
    delete pegBoard.picture;  // only its cell is wanted
    Matching::GridBoard holeBoard = Matching::makeGridBoard(holeSquare, 2, 2);
    quiz->spriteSchemas.push_back(holeBoard.picture);
    // Checked before the first cell is read: the loop below uses four hole cells, and the piece
    // uses cell 0 of the peg board.
    if (holeBoard.cellCount() < kBoardCells || pegBoard.cellCount() < 1) Matching::skipRound(currentSet, "no board cells");

    // The board: the first four objects, one of them the answer.
    const Size fit = holeBoard.cells->cellSize - Size(20, 20);
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // Since the board objects are already shuffled, this draws which of the four, 0 to 3, the
    // piece will belong to.
    const int answer = Utilities::getRandomNumberWithinRange(0, kBoardCells);
    for (int i = 0; i < kBoardCells; ++i) {
        RealWorldObjectSchema* object = holeObjects[static_cast<size_t>(i)];
        const std::string value = store->getObjectProperty(object, pairingProperty);
        // Each hole is keyed by its own property value, not just the answer's. Two board pictures
        // with the same value, such as the same first letter, therefore carry the same key.
        AttributeSpriteSchema* hole = createPegHoleSchema(object->imagePath, value, holeBoard.cell(static_cast<size_t>(i)));
        hole->fitSize = fit;
        hole->isDraggable = false;
        hole->isClickable = false;
        hole->tapAudioId = object->name;
        // Serves as a link: after a match, the hole is looked up by the piece's tapAudioId, which
        // is the peg object's name. The lookup succeeds when a board object's audioId1 equals that
        // name.
        hole->selector = object->audioId1;
        quiz->spriteSchemas.push_back(hole);
        if (i == answer) answerValue = value;
    }
    // Stops an empty value here, before it could be compared with the names in the peg set or
    // become a key.
    if (answerValue.empty())
        Matching::skipRound(currentSet, "the answer has no \"" + pairingProperty + "\" to pair it by");

    // The draggable picture: the first object of the peg set named by the answer's value.
    auto peg = std::find_if(pegObjects.begin(), pegObjects.end(), [&](RealWorldObjectSchema* o) {
        return store->getObjectProperty(o, RealWorld::RealWorldObjectMetaInfoStore::property_name) == answerValue;
    });
    // The iterator is dereferenced right below, so a failed search has to leave the method here.
    if (peg == pegObjects.end())
        Matching::skipRound(currentSet, "no object named \"" + answerValue + "\" in \"" + currentSet->customKey1 + "\"");
    AttributeSpriteSchema* piece = createPegSpriteSchema((*peg)->imagePath, answerValue, pegBoard.cell(0));
    // The fit comes from the board's cells, not from the larger square the piece waits in. Piece
    // and holes are thus sized to the same box, and selectedScale is worked out from it too.
    piece->fitSize = fit;
    piece->idleEffect = 0;
    piece->selectedScale = Utilities::getScaleF(Size((*peg)->width, (*peg)->height), fit);
    piece->tapAudioId = (*peg)->name;
    piece->isDraggable = true;
    piece->selector = "gridPiece";
    quiz->spriteSchemas.push_back(piece);
    return quiz.release();
}

// Centres two equal squares in the two cells of a one-row grid. An area 1000 wide with a gap of 20
// gives a side of 500 - 80 = 420.
void MatchItemsGridQuiz::layoutSquares() {
    setEndOfQuizDelay(2.0f);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float side = a.width / 2 - 4 * gridGap;
    Controls::GridSchema* centres =
        Controls::LayoutHelper::getLocationsInGrid(o, a.height - 36, a.width - 2 * gridGap, Controls::LayoutGrid::Kind6, 1, 2);
    // Subtracting half the side turns a cell's centre into the lower left corner that Rect
    // expects: a centre at (250, 300) with side 420 gives (40, 90).
    const Vec2 half(side / 2, side / 2);
    pegSquare = Rect(centres->locations.at(0) - half, Size(side, side));
    holeSquare = Rect(centres->locations.at(1) - half, Size(side, side));
}

void MatchItemsGridQuiz::loadView(AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

// Locks the piece, then starts the effects for the board picture it was matched with. The base
// handler runs in both cases, so a failed lookup costs the fade, sparkle and clip but not the
// progress of the round.
void MatchItemsGridQuiz::onSolutionSpriteClicked(Node* node) {
    if (auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(node)) piece->clickable = false;
    AttributeSpriteSchema* record = getSchema(node);
    Node* hole = record ? Common::DomUtils::querySelector(this, record->tapAudioId) : nullptr;
    if (hole) {
        hole->runAction(FadeOut::create(0.5f));
        AttributeSpriteSchema* holeRecord = getSchema(hole);
        // Turns the board picture's own name into the id of another clip: "alphabet_b" becomes
        // "alphabet_object_b". Without a record the id stays empty.
        const std::string clip =
            holeRecord ? Utilities::strReplace(holeRecord->tapAudioId, "alphabet_", "alphabet_object_") : std::string();
        // The sparkle starts at once, alongside the half-second fade; the clip follows after 0.8
        // seconds, when the fade is over.
        runAction(Sequence::create(CallFunc::create([this, node] { showSparkle(node); }), DelayTime::create(0.8f),
                                   CallFunc::create([clip] { playAudioById(clip); }), nullptr));
    } else {
        log("MatchItemsGridQuiz: no board picture \"%s\" to fade", record ? record->tapAudioId.c_str() : "");
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp

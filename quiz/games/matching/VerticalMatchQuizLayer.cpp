/*
 * Builds a round in which four number tiles are dragged onto four rows of pictures. getData picks
 * the set and makes sprite records for the tiles and for the repeated pictures; loadView places
 * those and then adds a band over the rows as the drop target. Tile and band meet through the same
 * PegHoleHash value, the count as text, such as "3". rowCounts ties the steps together: it holds
 * the order of the tiles first and is then reshuffled into the order of the rows, which loadView
 * reads, so getData has to run before loadView.
 */
#include "games/matching/VerticalMatchQuizLayer.h"

#include <algorithm>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/ReadyMadeQuizSprites.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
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

const char* const kQuizFile = "VerticalMatchQuiz";
const char* const kNumbers = "numbers_set1";
constexpr int kCount = 4;
constexpr float kPicturesShare = 0.8f;  // of a row's width; the rest is its answer place

}  // namespace

VerticalMatchQuizLayer* VerticalMatchQuizLayer::create() { return createQuizLayer<VerticalMatchQuizLayer>(); }

VerticalMatchQuizLayer::~VerticalMatchQuizLayer() = default;

// Fills in a record that suits a number tile, with the image path as a first match key. The
// pictures in the rows start from it too, so getData changes what differs afterwards: a tile gets
// its count as key, a picture loses dragging and zoom.
AttributeSpriteSchema* VerticalMatchQuizLayer::createDraggableSchema(RealWorldObjectSchema* object, const Vec2& position,
                                                                     const Size& fitSize) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->isHole = false;
    r->isDraggable = true;
    r->zoomsOnTouch = true;
    r->attributes[HoleKeys::PegHoleHash] = r->imageUri;
    r->position = position;
    r->fitSize = fitSize;
    r->homePositions.push_back(position);
    return r;
}

// The rows' width: the quiz area right of the tiles, short of the column the hint and next buttons
// stand in, so that no button covers a number placed at a row's end.
float VerticalMatchQuizLayer::rowsWidth() const {
    // With an area 1000 wide and a button 100 wide, the share is 650 and the rows get 550. Half
    // the share, here 325, is the floor on an area so narrow that the button would take more than
    // that.
    const float share = rowsWidthShare * getQuizAreaSize().width;
    return std::max(0.5f * share, share - buttonCornerSize().width);
}

AttributeQuizSchema* VerticalMatchQuizLayer::getData() {
    quizFile = requestQuizData(kQuizFile);
    if (!quizFile || quizFile->sets.empty()) {
        log("VerticalMatch: no sets in \"%s\"; the quiz is skipped", QuizData::pathForQuiz(kQuizFile).c_str());
        return nullptr;
    }
    // set points into quizFile, which the layer owns, so it stays valid only until quizFile is
    // replaced; calling getData again replaces it.
    QuizSet* set = quizFile->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(quizFile->sets.size())))].get();
    setCurrentSetId(set->id);
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* numbers = store->getSet(kNumbers);
    // numbers is dereferenced further down with no second check, so this line relies on skipRound
    // not returning.
    if (!numbers) Matching::skipRound(set, std::string("no catalogue set \"") + kNumbers + "\"");
    // The cut to kCount below would pad a shorter list with empty objects, so the number of
    // objects is checked before the rows are made.
    Matching::requireObjects(set, set->objects.size(), kCount, "four-row");

    // Held by a unique_ptr so that the quiz record is freed if the method is left early; release
    // at the end passes it to the caller.
    auto quiz = std::make_unique<AttributeQuizSchema>();
    quiz->questionBarColor = quizFile->qsBgColor;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float tilesWidth = (1 - rowsWidthShare) * a.width;
    Controls::GridSchema* tileCells = Controls::LayoutHelper::getLocationsInGrid(o, a.height, tilesWidth, Controls::LayoutGrid::Kind6, kCount, 1);
    const Size tileFit = tileCells->cellSize - Size(20, 20);

    rowCounts = {1, 2, 3, 4};
    std::shuffle(rowCounts.begin(), rowCounts.end(), Utilities::getRandomGenerator());
    std::vector<AttributeSpriteSchema*> tiles;
    for (size_t i = 0; i < rowCounts.size(); ++i) {
        const std::string n = Utilities::itos(rowCounts[i]);
        RealWorldObjectSchema* number = store->getObject(numbers->idPrefix + n);
        if (!number) Matching::skipRound(set, "no number object \"" + numbers->idPrefix + n + "\"");
        AttributeSpriteSchema* tile = createDraggableSchema(number, tileCells->locations.at(i), tileFit);
        // Replaces the image path set by createDraggableSchema: a band's key is the bare count, so
        // the tile must carry the same text to match.
        tile->attributes[HoleKeys::PegHoleHash] = n;
        tile->zOrder = 2000;
        tile->selector = "numberTile";
        quiz->spriteSchemas.push_back(tile);
        tiles.push_back(tile);
    }

    // The rows: the first four objects of the play's own shuffled copy, a count each.
    std::vector<QuizObject> rowObjects = set->objects;
    std::shuffle(rowObjects.begin(), rowObjects.end(), Utilities::getRandomGenerator());
    rowObjects.resize(kCount);
    // Picture r is used for row r, so the result has to keep the order and length of rowObjects.
    const std::vector<RealWorldObjectSchema*> pictures = Matching::catalogueObjects(set, rowObjects);
    Controls::GridSchema* rows =
        Controls::LayoutHelper::getLocationsInGrid(Vec2(o.x + tilesWidth, o.y), a.height, rowsWidth(), Controls::LayoutGrid::Kind6, kCount, 1);
    rowCells = rows->locations;
    rowSize = rows->cellSize;
    // The rows' counts, top to bottom, never in the tiles' order: each tile would stand by its row.
    shuffleOutOfOrder(rowCounts.begin(), rowCounts.end());
    // A row reads as its pictures, then its number: the pictures stand in the first four fifths of
    // the row, and a right tile lands in the last fifth, its answer place, clear of them.
    const float picturesWidth = kPicturesShare * rowsWidth();
    for (size_t r = 0; r < rowCounts.size() && r < rowCells.size(); ++r) {
        // Halfway between the end of the pictures and the end of the row, at 0.9 of its width: in
        // rows 500 wide the pictures take 400 and the place lies at 450.
        const Vec2 answerPlace(o.x + tilesWidth + (picturesWidth + rowsWidth()) / 2, rowCells[r].y);
        // rowCounts holds each number from 1 to 4 once, so one tile fits this row and gets its
        // landing place here.
        for (AttributeSpriteSchema* tile : tiles)
            if (tile->attributes[HoleKeys::PegHoleHash] == Utilities::itos(rowCounts[r])) tile->darkHolePoints = {answerPlace};
        // The grid has four columns whatever the row's count, so the pictures are fitted to the
        // same size in every row; a row of two fills two cells and leaves the others empty.
        Controls::GridSchema* cells = Controls::LayoutHelper::getLocationsInGrid(
            Vec2(o.x + tilesWidth, rowCells[r].y), rowHeight, picturesWidth, Controls::LayoutGrid::Kind6, 1, kCount);
        const Size fit(cells->cellSize.width - 5, cells->cellSize.height);
        for (int c = 0; c < rowCounts[r]; ++c) {
            const Vec2 cell = cells->locations.at(static_cast<size_t>(c));
            // The grid starts at the row's y, so a cell's centre lies half a cell above it; taking
            // that half off sets the picture on the line of the band and the answer place.
            AttributeSpriteSchema* picture = createDraggableSchema(pictures[r], Vec2(cell.x, cell.y - cells->cellSize.height / 2), fit);
            picture->isDraggable = false;
            picture->zoomsOnTouch = false;
            picture->isHole = true;
            picture->selector = "countedPicture";
            quiz->spriteSchemas.push_back(picture);
        }
    }
    quiz->questionText = resourceLoader->getLocString(set->question);
    quiz->questionAudio = resourceLoader->getAudio(set->bgMusic);
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    return quiz.release();
}

void VerticalMatchQuizLayer::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    for (size_t r = 0; r < rowCounts.size() && r < rowCells.size(); ++r) {
        AttributeQuizBaseSprite* band = createColoredRectSprite(rowSize.height - 2, rowsWidth(), Controls::ColorPicker::CYAN, 150);
        if (!band) continue;
        auto* record = new AttributeSpriteSchema();
        // The band is not built from quiz->spriteSchemas, so it needs a record of its own with the
        // row's count as key, and it is entered in holes by hand below to take part in the
        // matching.
        record->isHole = true;
        record->zoomsOnTouch = false;
        record->attributes[HoleKeys::PegHoleHash] = Utilities::itos(rowCounts[r]);
        band->matchKeys.push_back(HoleKeys::PegHoleHash);
        band->clickable = false;
        band->setPosition(o.x + (1 - rowsWidthShare) * a.width + rowSize.width / 2, rowCells[r].y);
        Common::DomUtils::setData(band, AttributeQuizBaseSprite::kSchemaDataKey, record);
        Common::DomUtils::setSelector(band, "countBand");
        holes.push_back(band);
        addChild(band);
    }
}

void VerticalMatchQuizLayer::onSolutionSpriteClicked(Node* node) {
    addHighlightDot(node);
    Services::AudioManager::getInstance()->playAudioFromId("effect_sparkle");
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

// Unlike the right drop, this does not call the base method, so the wrong attempt is counted here.
void VerticalMatchQuizLayer::onNonSolutionSpriteClicked(Node*) {
    Services::AudioManager::getInstance()->playAudioFromId("voice_a_aa");
    incrementWrongAttempts();
}

}  // namespace Quiz
}  // namespace QvApp

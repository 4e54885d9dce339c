/*
 * Builds a drag puzzle of three holes and three pieces out of one play set and ends it shortly
 * after processing completes. getData checks the set, has chooseHoleObjects pick two objects, then
 * makes the layout cells, the holes, the pieces and the frame in that order. Holes take their
 * places and sizes from the cells, and pieces take picture and size from the holes, so the steps
 * cannot be swapped. loadView later reads the cells kept in the members to aim the hint hand.
 */
#include "games/world/FillShapeHolesQuiz.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomEffects.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

namespace {
const float Margin = 26.0f;
// Comes off the full width and height of a cell, so a centred picture keeps 20 free on each side.
const float CellInset = 40.0f;
}  // namespace

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::Utilities;

FillShapeHolesQuiz* FillShapeHolesQuiz::create() { return createQuizLayer<FillShapeHolesQuiz>(); }

Schema::AttributeQuizSchema* FillShapeHolesQuiz::getData() {
    quizSet = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!quizSet) return nullptr;
    if (quizSet->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, quizSet);
    std::vector<Schema::RealWorldObjectSchema*> objects = check.shuffledSet(quizSet->objectSrc, 2);
    if (!check.ok()) return nullptr;
    // With equal keys the replacement in createHoleSchemas would change nothing and a hole would
    // show the piece itself, so such a set is refused before any schema is made.
    if (quizSet->customKey1.empty() || quizSet->customKey1 == quizSet->customKey2)
        return check.fail("gives no path text that turns a piece into its hole (\"customKey1\" to \"customKey2\")"), nullptr;
    const HoleObjects chosen = chooseHoleObjects(objects);
    if (!chosen.fault.empty()) return check.fail(chosen.fault), nullptr;

    quizSchema = createSetQuestionSchema(*quizSet);
    quizSchema->matchKeys = {HoleKeys::DarkHoleHash};
    computeLayout();
    const std::vector<Schema::RealWorldObjectSchema*> upper = {chosen.upper, chosen.upper}, lower = {chosen.lower};
    std::vector<Schema::AttributeSpriteSchema*> holes = createHoleSchemas(upperHoleCells, upper);
    for (Schema::AttributeSpriteSchema* hole : createHoleSchemas(lowerHoleCells, lower)) holes.push_back(hole);
    quizSchema->spriteSchemas.insert(quizSchema->spriteSchemas.end(), holes.begin(), holes.end());
    // Piece i takes the picture of hole i, so this list has to keep the order of the holes: upper,
    // upper, lower.
    createPieceSchemas({chosen.upper, chosen.upper, chosen.lower}, holes);
    quizSchema->spriteSchemas.push_back(
        createGridSpriteSchema(pictureRect, 1, 1, Controls::ColorPicker::WHITE, Controls::ColorPicker::CRIMSON));
    return quizSchema;
}

// Takes the first fitting object in dealt order, so the shuffle in getData varies the result.
// Dealt a nose, eyes A, eyes B and a mouth, it returns eyes A above and the mouth below. When
// fault is not empty both pointers are null.
FillShapeHolesQuiz::HoleObjects FillShapeHolesQuiz::chooseHoleObjects(const std::vector<Schema::RealWorldObjectSchema*>& dealt) {
    HoleObjects chosen;
    size_t faceParts = 0;
    for (Schema::RealWorldObjectSchema* object : dealt) {
        const auto found = object->properties.find(FacePlaceProperty);
        if (found == object->properties.end()) continue;
        // Counts any value of the property, a nose too, because the test for a mixed set compares
        // this number with the size of the deal.
        ++faceParts;
        if (found->second == "eyes" && !chosen.upper) chosen.upper = object;
        if (found->second == "mouth" && !chosen.lower) chosen.lower = object;
    }
    if (faceParts == 0) {
        // Shapes: any two of them, the first twice above.
        if (dealt.size() < 2) return HoleObjects{nullptr, nullptr, "needs two objects"};
        return HoleObjects{dealt[0], dealt[1], ""};
    }
    if (faceParts < dealt.size())
        return HoleObjects{nullptr, nullptr, "mixes parts of a face with objects that do not say where on a face they go"};
    if (!chosen.upper) return HoleObjects{nullptr, nullptr, "has no eye for the eye holes"};
    if (!chosen.lower) return HoleObjects{nullptr, nullptr, "has no mouth for the mouth hole"};
    return chosen;
}

void FillShapeHolesQuiz::computeLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const float W = getQuizAreaSize().width, H = getQuizAreaSize().height;
    // In an area of 1024 x 768, side is 716 and column is 154. The pieces then span x 26 to 180
    // and the picture 180 to 896, so the two touch without overlapping. The area must be wider
    // than side, or column turns negative.
    const float side = H - 2 * Margin;
    const float column = (W - side) / 2;
    pieceColumnRect = Rect(o.x + Margin, o.y, column, H - Margin);
    pieceCells = Controls::LayoutHelper::getLocationsInGrid(pieceColumnRect, Controls::LayoutGrid::Kind6, PieceRowCount, 1);
    pictureRect = Rect(o.x + column + Margin, o.y + 10, side, side);
    // The y axis points up, so the upper half begins half a side above the bottom edge of the
    // picture.
    upperHoleCells = Controls::LayoutHelper::getLocationsInGrid(
        Rect(pictureRect.getMinX(), pictureRect.getMinY() + side * 0.5f, side, side * 0.5f), Controls::LayoutGrid::Kind6, 1, 2);
    lowerHoleCells = Controls::LayoutHelper::getLocationsInGrid(Rect(pictureRect.getMinX(), pictureRect.getMinY(), side, side * 0.5f),
                                                                Controls::LayoutGrid::Kind6, 1, 1);
}

std::vector<Schema::AttributeSpriteSchema*> FillShapeHolesQuiz::createHoleSchemas(
    const Controls::GridSchema* cells, const std::vector<Schema::RealWorldObjectSchema*>& objects) {
    std::vector<Schema::AttributeSpriteSchema*> holes;
    const cocos2d::Size fit = cells->cellSize - cocos2d::Size(CellInset, CellInset);
    for (size_t i = 0; i < cells->locations.size() && i < objects.size(); ++i) {
        const Vec2 p = cells->locations[i];
        const std::string image = Utilities::strReplace(objects[i]->imagePath, quizSet->customKey1, quizSet->customKey2);
        // A grid over a rectangle of no size has its one location at the centre of the hole
        // itself.
        Controls::GridSchema* point =
            Controls::LayoutHelper::getLocationsInGrid(Rect(p.x, p.y, 0, 0), Controls::LayoutGrid::Kind6, 1, 1);
        auto* hole = createDarkHoleSchema(image, image, p, point);
        hole->isSilent = true;
        hole->raisesWhileDragging = false;
        hole->zOrder = 500;
        hole->fitSize = fit;
        hole->selector = ".faceHole";
        hole->touchEndAudio = objects[i]->audioId;
        holes.push_back(hole);
    }
    return holes;
}

void FillShapeHolesQuiz::createPieceSchemas(const std::vector<Schema::RealWorldObjectSchema*>& objects,
                                            const std::vector<Schema::AttributeSpriteSchema*>& holes) {
    // Shuffles a copy, so pieceCells keeps its order, and only the places change: piece i still
    // belongs to hole i.
    piecePlaces = pieceCells->locations;
    World::shuffleList(piecePlaces);
    const cocos2d::Size fit = pieceCells->cellSize - cocos2d::Size(CellInset, CellInset);
    for (size_t i = 0; i < piecePlaces.size() && i < objects.size() && i < holes.size(); ++i) {
        Schema::RealWorldObjectSchema* object = objects[i];
        const std::string& holeImage = holes[i]->imageUri;
        auto* piece = createDarkHolePegSchema(object->imagePath, holeImage, holeImage, piecePlaces[i]);
        piece->touchEndAudio = object->audioId;
        piece->zOrder = 500;
        piece->fitSize = fit;
        piece->selector = "shape_piece";
        const cocos2d::Size size(object->width, object->height);
        // Both scales start from the object's catalogue size. The selected one is worked out for
        // the hole's fitSize and cut to nine tenths, which leaves a little room around the piece.
        piece->selectedScale = 0.9f * Utilities::getScaleF(size, holes[i]->fitSize);
        piece->scale = Utilities::getScaleF(size, fit);
        quizSchema->spriteSchemas.push_back(piece);
    }
}

void FillShapeHolesQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // piecePlaces is a copy of pieceCells->locations, so this test also guards the front() call on
    // that list.
    if (!piecePlaces.empty() && !upperHoleCells->locations.empty())
        World::showHintHand(this, pieceCells->locations.front(), upperHoleCells->locations.front(), 5050, 0.0f);
}

void FillShapeHolesQuiz::onQuizProcessingComplete() {
    // Touches go off first, so that no piece can be dragged during the half second before the end.
    disableTouches();
    World::completeAfter(this, 0.5f);
}

}  // namespace Quiz
}  // namespace QvApp

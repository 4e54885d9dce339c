/*
 * Turns a stored toy scene into a drag puzzle, with a column of cut-out pieces at the left and
 * their dark places, centred as a group, at the right. getData looks up the pictures first, then
 * makes a piece and a hole for each scene object from the same rotation and image strings, so that
 * the two belong together. A piece that reaches its place sparkles and goes through
 * finishPlacedPiece, which completes the quiz once no solutions are pending; a wrong drop is
 * passed on only if the piece really moved.
 */
#include "games/world/BuildTheToysQuiz.h"

#include <algorithm>

#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const CanvasId = "background_fullbleed_set1_texture_canvas";
// A release within this distance of where the piece was picked up is no move.
const float StillDistance = 4.0f;
}  // namespace

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::PotpourriSprite;
using Common::Utilities;

BuildTheToysQuiz* BuildTheToysQuiz::create() { return createQuizLayer<BuildTheToysQuiz>(); }

void BuildTheToysQuiz::finishPlacedPiece(AttributeBasedQuizLayer* layer, cocos2d::Node* piece) {
    if (!layer || !piece) return;
    // Read before the base handling runs. The piece must already be out of pendingSolutions when
    // this is called, for an empty list is what marks it as the last one.
    const bool last = layer->pendingSolutions.empty();
    if (last) layer->disableTouches();
    callBaseOnSolutionSpriteClicked(layer, piece);
    if (last) callBaseQuizProcessingComplete(layer);
}

Schema::AttributeQuizSchema* BuildTheToysQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    check.object(CanvasId);
    check.object(set->customKey1);
    Schema::RealWorldSceneSchema* scene = set->objectSrc.empty() ? nullptr : RealWorld::RealWorldSceneStore::getInstance()->getScene(set->objectSrc);
    if (!scene || scene->objects.empty()) check.fail("names no toy scene with pieces \"" + set->objectSrc + "\"");
    // Has to stand before the loop, which reads through the scene pointer.
    if (!check.ok()) return nullptr;
    std::vector<Schema::RealWorldObjectSchema*> pictures;
    for (Schema::RealWorldSceneObjectSchema* object : scene->objects) {
        // Stored in the order of scene->objects, so that the layout loop can use one index for
        // both. The dark place uses the same path with "set3" changed to "set4", and that picture
        // is looked up here too.
        pictures.push_back(check.object(object->imagePath));
        check.object(Utilities::strReplace(object->imagePath, "set3", "set4"));
    }
    if (!check.ok()) return nullptr;

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::DarkHoleHash};
    const Vec2 o = getQuizAreaOrigin();
    const float W = getQuizAreaSize().width, H = getQuizAreaSize().height;
    // The pieces wait in a column right of the home button's corner, so the lowest is not under it.
    const float corner = std::max(10.0f, Utilities::getVisibleOrigin().x + buttonCornerSize().width - o.x);
    leftPanel = Rect(o.x + corner, o.y + 20, 0.3f * W - 10 - corner, H - 80);
    rightPanel = Rect(o.x + 0.3f * W + 10, o.y + 20, 0.7f * W - 20, H - 80);
    const int n = static_cast<int>(scene->objects.size());
    piecePlaces = Controls::LayoutHelper::getLocationsInGrid(leftPanel, Controls::LayoutGrid::Kind6, n, 1);
    // Taking 20 off each side of the cell keeps neighbouring pieces apart.
    const cocos2d::Size cell = piecePlaces->cellSize - cocos2d::Size(20, 20);
    // The scene's lower left corner when it is centred in the right panel; object positions are
    // added to it. A 600 wide scene in a panel from 310 to 990 starts at 350.
    const float x0 = rightPanel.getMinX() + (rightPanel.size.width - scene->width) / 2;
    const float y0 = rightPanel.getMinY() + (rightPanel.size.height - scene->height) / 2;
    const float a = Utilities::getVisibleWidthAdjustmentFactor();

    for (size_t i = 0; i < scene->objects.size() && i < piecePlaces->locations.size(); ++i) {
        const Schema::RealWorldSceneObjectSchema& object = *scene->objects[i];
        // Fractions are cut off, so 45.7 gives 45, and a rotation of 0.01 or less gives -1. Piece
        // and hole use the same number, both in their image strings and in their schemas, so they
        // stay aligned.
        const int R = object.rotation > 0.01f ? static_cast<int>(object.rotation) : -1;
        const std::string tint = object.tintColor.empty() ? Controls::ColorPicker::WHITE : object.tintColor;
        const cocos2d::Size s(pictures[i]->width, pictures[i]->height);
        // The piece shrinks to fit its cell but is not enlarged beyond its size on the toy: with a
        // scale of 0.8, a fit of 1.2 becomes 0.8 and a fit of 0.5 stays.
        const float fit = Utilities::saturateF(Utilities::getScaleF(s, cell), 0.0f, object.scale);
        const cocos2d::Size holeSize = s * object.scale;
        // Objects with the same picture, tint and rotation get identical strings here, as the
        // texture and cell size are shared by the whole set.
        const std::string pieceImage =
            PotpourriSprite::getMaskSpriteUri(set->customKey1, object.imagePath, Vec2(2 * cell.width, 2 * cell.height), tint) +
            "&rotate=" + Utilities::itos(R);
        const std::string holeImage =
            PotpourriSprite::getParamSpriteUri(Utilities::strReplace(object.imagePath, "set3", "set4")) + "&rotate=" + Utilities::itos(R);

        auto* piece = createDarkHolePegSchema(pieceImage, pieceImage, holeImage, piecePlaces->locations[i]);
        // One layer above its own hole, which gets zIndex + 500. For a zIndex of 0 or more both
        // lie above the frame at 499 and the panels at 498.
        piece->zOrder = object.zIndex + 501;
        piece->rotation = R;
        piece->fitSize = s * fit;
        // Worked out from the size of the hole, not from the smaller size the piece may have in
        // the column.
        piece->selectedScale = Utilities::getScaleF(s, holeSize);
        piece->touchEndAudio = object.audioId;
        piece->selector = "toy_piece";
        quizSchema->spriteSchemas.push_back(piece);

        const Vec2 P(x0 + object.position.x - a, y0 + object.position.y);
        // A grid of one cell with no extent, which serves as the hole's single place.
        Controls::GridSchema* point = Controls::LayoutHelper::getLocationsInGrid(P, 0, 0, Controls::LayoutGrid::Kind6, 1, 1);
        auto* hole = createDarkHoleSchema(holeImage, pieceImage, P, point);
        hole->zOrder = object.zIndex + 500;
        hole->rotation = R;
        hole->fitSize = holeSize;
        hole->color = Utilities::parseHexColor(Controls::ColorPicker::BLACK);
        quizSchema->spriteSchemas.push_back(hole);
    }
    auto still = [this](const std::string& image, const Vec2& at, int z) {
        auto* schema = new Schema::AttributeSpriteSchema();
        schema->imageUri = image;
        schema->position = at;
        schema->zOrder = z;
        schema->isClickable = false;
        quizSchema->spriteSchemas.push_back(schema);
    };
    still(PotpourriSprite::getRectangleUri(cocos2d::Size(scene->width, scene->height), Controls::ColorPicker::YELLOW, 2, ""),
          Vec2(rightPanel.getMidX(), rightPanel.getMidY()), 499);
    still(PotpourriSprite::getRectMaskSpriteUri(CanvasId, leftPanel, ""), Vec2(leftPanel.getMidX(), leftPanel.getMidY()), 498);
    still(PotpourriSprite::getRectMaskSpriteUri(CanvasId, rightPanel, ""), Vec2(rightPanel.getMidX(), rightPanel.getMidY()), 498);
    return quizSchema;
}

void BuildTheToysQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // Set after the view is built, and only if there is a background node to tint.
    if (backgroundNode) backgroundNode->setColor(Utilities::parseHexColor("6A7892"));
}

void BuildTheToysQuiz::onSolutionSpriteClicked(cocos2d::Node* piece) {
    // The sparkle comes first because finishPlacedPiece may complete the quiz.
    showSparkle(piece);
    finishPlacedPiece(this, piece);
}

void BuildTheToysQuiz::onNonSolutionSpriteClicked(cocos2d::Node* node) {
    auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(node);
    // A piece dropped 3 across and 2 up from its home has moved about 3.6 and is ignored; 3 and 3
    // makes about 4.2 and is passed on. A node that is no quiz sprite, or has no home position, is
    // also passed on.
    if (piece && !piece->homePositions.empty() && piece->getPosition().distance(piece->homePositions.front()) < StillDistance) return;
    forwardOnNonSolutionSpriteClicked(this, node);
}

}  // namespace Quiz
}  // namespace QvApp

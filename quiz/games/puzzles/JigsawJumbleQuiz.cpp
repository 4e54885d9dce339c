/*
 * Runs a drag puzzle of four pieces cut from one picture. getData looks up the images, has
 * JigsawJumbleLayout::of work out the positions and turns them into records in which a piece and
 * its place share a peg id; loadView draws the box and the records and checks that four pieces
 * came out. A piece's tag leads onSolutionSpriteClicked to the matching shadow. boxRect is set in
 * getData and used by loadView and showCompletedPicture, so getData has to run first. Completion
 * is held back until the finished picture has been put up.
 */
#include "games/puzzles/JigsawJumbleQuiz.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "base/Log.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {
const char* const kQuizName = "JigsawJumbleQuiz";
const char* const kCardSound = "effect_card_flip";
const char* const kShadowFrames = "animation_set1";
constexpr int kStaticZOrder = 500;
// Pieces lie one step above the strip, the shadows and the places, which share kStaticZOrder, so a
// piece at rest is not covered by them.
constexpr int kPieceZOrder = 501;
constexpr int kBoxZOrder = 2;
constexpr int kRevealZOrder = 20000;
constexpr GLubyte kFaintOpacity = 40;
constexpr GLubyte kStripOpacity = 150;

// The image of a catalogue object; throws (the quiz is skipped) when the catalogue lacks it.
std::string catalogueImage(const char* id) {
    const Schema::RealWorldObjectSchema* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    if (!object || object->imagePath.empty()) throw std::runtime_error(std::string("no catalogue picture \"") + id + "\"");
    return object->imagePath;
}

// The mask of piece k (row k / 2 from the bottom, column k % 2).
std::string pieceMask(int k) {
    // The name ends in row and column: k = 2 gives "_1_0", the left cell of the upper row.
    return Utilities::format("{0}_{1}_{2}", JigsawJumbleQuiz::kPieceMask, Utilities::itos(k / JigsawJumbleQuiz::kColumns),
                             Utilities::itos(k % JigsawJumbleQuiz::kColumns));
}

// getData gives this selector to the shadow of piece k, and onSolutionSpriteClicked rebuilds it
// from the piece's tag, so both must go through this function.
std::string shadowSelector(int k) { return Utilities::format("{0}_shadow", Utilities::itos(k)); }
}  // namespace

JigsawJumbleLayout JigsawJumbleLayout::of(const Size& visible, const Vec2& origin, const Size& strip, const Size& box,
                                          const Size& picture) {
    JigsawJumbleLayout layout;
    const float h = visible.height - QuizBaseLayer::TopStripHeight;
    // The strip keeps clear of the column of the hint and next buttons at the right edge.
    const float right = visible.width - JigsawJumbleQuiz::kButtonColumn;
    layout.stripRect = Rect(origin.x + right - strip.width, origin.y + 25.0f, strip.width, strip.height);
    // This centres the box in the room left of the strip. With a visible width of 800, a strip of
    // 150 and a box of 300, right is 750, the room is 600 wide and dx is 300 - 150 = 150.
    const float dx = (right - strip.width) / 2 - box.width / 2;
    const float dy = h / 2 - box.height / 2;
    layout.boxRect = Rect(origin.x + dx, origin.y + dy, box.width, box.height);
    // Four places down the whole strip, inside its rim: the pieces as large as it lets them be.
    const float e = 0.1f * strip.width;
    // The rim is taken off on both sides, and the limit at zero keeps a very small strip from
    // giving a negative size. A strip of 100 by 420 has a rim of 10 and a room of 80 by 400, so
    // each slot is 80 by 100 and the centres lie 50, 150, 250 and 350 below the top of the room.
    const Rect room(layout.stripRect.origin.x + e, layout.stripRect.origin.y + e, std::max(0.0f, strip.width - 2 * e),
                    std::max(0.0f, strip.height - 2 * e));
    layout.slotSize = Size(room.size.width, room.size.height / 4);
    for (int k = 0; k < 4; ++k)
        layout.slots.emplace_back(room.getMidX(), room.getMaxY() - (static_cast<float>(k) + 0.5f) * layout.slotSize.height);
    const Vec2 centre(layout.boxRect.getMidX(), layout.boxRect.getMidY());
    const Size cell(picture.width / JigsawJumbleQuiz::kColumns, picture.height / JigsawJumbleQuiz::kRows);
    // Cells are counted from the bottom left, measured from the centre of the box. For a picture
    // of 400 by 300 a cell is 200 by 150, and k = 3 (row 1, column 1) lies 100 right of the centre
    // and 75 above it.
    for (int k = 0; k < JigsawJumbleQuiz::kRows * JigsawJumbleQuiz::kColumns; ++k) {
        const int row = k / JigsawJumbleQuiz::kColumns, column = k % JigsawJumbleQuiz::kColumns;
        layout.places.emplace_back(centre.x - picture.width / 2 + (static_cast<float>(column) + 0.5f) * cell.width,
                                   centre.y - picture.height / 2 + (static_cast<float>(row) + 0.5f) * cell.height);
    }
    return layout;
}

JigsawJumbleQuiz* JigsawJumbleQuiz::create() { return createQuizLayer<JigsawJumbleQuiz>(); }

AttributeQuizSchema* JigsawJumbleQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    QuizSet* set = play.set;
    if (!set) return nullptr;
    setPanelAdWanted(true);
    Schema::RealWorldTypeSchema* objects =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithObjectIds(set->objectSrc, set->includeObjectIds);
    if (!objects || objects->objects.empty() || !objects->objects.front())
        throw std::runtime_error("set \"" + set->id + "\": no picture in \"" + set->objectSrc + "\"");
    const Schema::RealWorldObjectSchema* picture = objects->objects.front();
    pictureImagePath = picture->imagePath;
    pictureObjectId = picture->id;
    const Size pictureSize = Utilities::getSpriteDimensions(pictureImagePath);
    // A picture narrower than the columns or lower than the rows cannot give each cell a whole
    // point, so it is treated like one that failed to load.
    if (pictureSize.width < kColumns || pictureSize.height < kRows)
        throw std::runtime_error("the picture \"" + pictureImagePath + "\" cannot be loaded");
    const std::string stripImage = catalogueImage(kStrip);
    const std::string placeImage = catalogueImage(kPlaceMask);
    const std::string shadowImage = catalogueImage(kShadow);
    // The returned paths are dropped on purpose: the call is made for its exception, so a missing
    // mask stops the quiz before any record exists.
    for (int k = 0; k < kRows * kColumns; ++k) catalogueImage(pieceMask(k).c_str());

    const JigsawJumbleLayout layout =
        JigsawJumbleLayout::of(Utilities::getVisibleSize(), Utilities::getVisibleOrigin(),
                               Utilities::getSpriteDimensions(stripImage), Utilities::getSpriteDimensions(kBoxImage), pictureSize);
    boxRect = layout.boxRect;

    // The unique_ptr frees the question if something below throws; release() hands it to the
    // caller at the end.
    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*set));
    quiz->matchKeys = {HoleKeys::PegHoleHash};
    const Vec2 boxCentre(boxRect.getMidX(), boxRect.getMidY());
    AttributeSpriteSchema* faint = createStaticSpriteSchema(pictureImagePath, boxCentre);
    faint->opacity = kFaintOpacity;
    faint->zOrder = kStaticZOrder;
    quiz->spriteSchemas.push_back(faint);
    AttributeSpriteSchema* strip = createStaticSpriteSchema(stripImage, Vec2(layout.stripRect.getMidX(), layout.stripRect.getMidY()));
    strip->opacity = kStripOpacity;
    strip->zOrder = kStaticZOrder;
    quiz->spriteSchemas.push_back(strip);

    std::vector<Vec2> slots = layout.slots;
    // Only this copy of the slots is shuffled. Piece k and its shadow both take slots[k], so they
    // stay together, while layout.places keeps its order and place k remains the cell of piece k.
    std::shuffle(slots.begin(), slots.end(), Utilities::getRandomGenerator());
    std::vector<AttributeSpriteSchema*> shadows;
    for (int k = 0; k < kRows * kColumns; ++k) {
        // Each piece has its own shape (flat on the picture's edges, a knob over a seam), laid
        // centred on its cell so its knobs reach over its neighbours and show their picture.
        Common::Url url(Common::PotpourriSprite::getJigsawSpriteUri(pictureObjectId, pieceMask(k), "", kRows, kColumns,
                                                                    k / kColumns, k % kColumns));
        url.addParam("centred", "true");
        const std::string uri = url.getUri();
        // The id "pegId" + k is what ties the piece to its place; the place made in the last loop
        // below must use the same text.
        AttributeSpriteSchema* piece = createPegSpriteSchema(uri, "pegId" + Utilities::itos(k), slots[k]);
        piece->fitSize = layout.slotSize;
        piece->selectedScale = 1.0f;
        // The tag carries the cell number to onSolutionSpriteClicked, which finds the shadow with
        // it.
        piece->tag = k;
        piece->selector = kPieceSelector;
        piece->zOrder = kPieceZOrder;
        quiz->spriteSchemas.push_back(piece);
        // The shadow lies 3 points right of its piece and 3 below, so its edge shows from under
        // the piece.
        AttributeSpriteSchema* shadow = createStaticSpriteSchema(shadowImage, slots[k] + Vec2(3.0f, -3.0f));
        shadow->fitSize = layout.slotSize;
        shadow->selector = shadowSelector(k);
        shadow->zOrder = kStaticZOrder;
        shadows.push_back(shadow);
    }
    quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), shadows.begin(), shadows.end());
    for (int k = 0; k < kRows * kColumns; ++k) {
        AttributeSpriteSchema* place = createPegHoleSchema(placeImage, "pegId" + Utilities::itos(k), layout.places[k]);
        place->selector = kPlaceSelector;
        place->zOrder = kStaticZOrder;
        quiz->spriteSchemas.push_back(place);
    }
    setAnalyticsIds(set->objectSrc, "", "");
    return quiz.release();
}

void JigsawJumbleQuiz::loadView(AttributeQuizSchema* quiz) {
    // The box is a plain sprite, not a record of the question. Its z order lies below that of all
    // records, so the faint picture and the places appear on it.
    if (Sprite* box = Sprite::create(kBoxImage)) {
        box->setPosition(Vec2(boxRect.getMidX(), boxRect.getMidY()));
        addChild(box, kBoxZOrder);
    }
    loadViewWithAbsolutePositions(this, quiz);
    const std::vector<Node*> pieces = DomUtils::querySelectorAll(this, kPieceSelector);
    // A piece that could not be made would leave its place empty for good and the puzzle without
    // an end, so a wrong count stops the quiz here.
    if (pieces.size() != static_cast<size_t>(kRows * kColumns))
        throw std::runtime_error("the four pieces could not be cut from \"" + pictureObjectId + "\"");
    // A piece that misses goes home at the size it has on the strip, not at its full size.
    for (Node* node : pieces)
        if (auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(node))
            if (AttributeSpriteSchema* record = piece->getSchema()) record->scale = piece->getScale();
}

void JigsawJumbleQuiz::onIncorrectSpriteDrop(Node*) { Services::AudioManager::getInstance()->playAudioFromId(kCardSound); }

void JigsawJumbleQuiz::onSolutionSpriteClicked(Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    Node* shadow = DomUtils::querySelector(this, shadowSelector(node->getTag()));
    Schema::RealWorldTypeSchema* frames = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(kShadowFrames);
    // The animation is mere decoration: without a shadow or frames the piece still counts, as the
    // base class has already been called.
    if (!shadow || !frames || frames->objects.empty()) return;
    // The shadow of the placed piece crumples and goes.
    if (Animate* animate = Utilities::createAnimateFromFrameList(frames->objects, 0.1f, 1, false))
        shadow->runAction(Sequence::create(animate, FadeOut::create(0.2f), nullptr));
}

void JigsawJumbleQuiz::onQuizProcessingComplete() {
    // The base class is not called here but at the end of showCompletedPicture, one second later,
    // so the level does not complete before the picture is shown.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this]() { showCompletedPicture(); }), nullptr));
}

void JigsawJumbleQuiz::showCompletedPicture() {
    // A second box goes above everything laid out so far, with the picture as its child so that
    // both zoom as one. The child's position counts from the lower left corner of the box, hence
    // half the box's size. If an image fails to load, the level still completes.
    if (Sprite* box = Sprite::create(kBoxImage)) {
        box->setPosition(Vec2(boxRect.getMidX(), boxRect.getMidY()));
        if (Sprite* picture = Sprite::create(pictureImagePath)) {
            picture->setPosition(Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
            box->addChild(picture, 2);
        }
        addChild(box, kRevealZOrder);
        Utilities::showHintZoom(box, 2);
    }
    pictureShown = true;
    AttributeBasedQuizLayer::onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Runs a round in which pieces are dragged from a tray into an empty box until it holds as many as
 * a counted box. getData draws the target count and makes three records: the counted box, the
 * empty box and one flagged template for the pieces. loadView builds the two boxes first, then
 * clones the template into the tray, because the pieces' final size and places come from the
 * finished empty box. Each accepted piece raises placedCount, which picks the number that is
 * spoken.
 */
#include "games/numbers/MathsMatchCountQuizLayer.h"

#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/EmbeddedSpriteContainer.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
// The empty box is the pieces' peer: they find it by this name ("PeerUri").
const char* const TargetBoxUri = "mathsMatchCountTargetBox";
const char* const DarkHoleValue = "IMDarkHoleItem";
const char* const QuestionBarColour = "003366";
const char* const EqualsImage = "common/symbols/equal.png";
const char* const RefusedSound = "effect_card_flip";
constexpr float BoxSide = 110.0f;
constexpr float BoxScale = 0.8f;
constexpr float PieceScale = 0.5f;
constexpr int BoxZOrder = 100;
// The highest value a 32-bit int can hold: a dragged piece is drawn over the boxes, which sit at
// 100.
constexpr int PieceZOrder = 2147482647;
// Two columns of four spots in the tray, as fractions of its width and height.
const cocos2d::Vec2 TraySpots[MathsMatchCountQuizLayer::PieceCount] = {
    {0.25f, 0.12f}, {0.25f, 0.37f}, {0.25f, 0.62f}, {0.25f, 0.87f},
    {0.75f, 0.12f}, {0.75f, 0.37f}, {0.75f, 0.62f}, {0.75f, 0.87f}};
}  // namespace

MathsMatchCountQuizLayer* MathsMatchCountQuizLayer::create() { return createQuizLayer<MathsMatchCountQuizLayer>(); }

// Computed once and then kept, as a filled list ends the method at once. With an area 500 wide
// starting at 0, the equals sign is at 200, the counted box midway before it at 100, and the empty
// box at 300, midway between 200 and 400.
void MathsMatchCountQuizLayer::computeBoxPositions() {
    if (!boxPositions.empty()) return;
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const float x1 = o.x + 0.4f * area.width;
    const float x2 = o.x + 0.8f * area.width;
    const float y = o.y + 0.5f * area.height;
    equalsPosition = cocos2d::Vec2(x1, y);
    boxPositions = {cocos2d::Vec2(o.x + (x1 - o.x) * 0.5f, y), cocos2d::Vec2(x1 + (x2 - x1) * 0.5f, y)};
}

Schema::AttributeQuizSchema* MathsMatchCountQuizLayer::getData() {
    computeBoxPositions();
    // A new round counts from zero, so that its first placed piece is spoken as "number_1".
    placedCount = 0;
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    quizData = play.fresh;
    const QuizSet& set = *play.set;
    const std::string image = PictureBoxes::drawSetPicture(ClassName, set);
    if (image.empty()) return nullptr;
    // The upper end is exclusive, so the target is 1 to 8 and the tray's eight pieces always
    // suffice.
    targetCount = Utilities::getRandomNumberWithinRange(1, PieceCount + 1);

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    // The question is the file's, the same for every set.
    quiz->questionText = loader->getLocString(play.data->question);
    quiz->questionAudio = loader->getAudio(play.data->question);
    quiz->questionBarColor = QuestionBarColour;

    auto* counted = new Schema::AttributeSpriteSchema();
    counted->imageUri = image;
    counted->number = targetCount;
    counted->position = boxPositions[0];
    counted->scale = BoxScale;
    counted->isClickable = false;
    counted->selector = "countedBox";
    quiz->spriteSchemas.push_back(counted);

    // The empty box holds one place per piece it takes; it is the answer the pieces fill.
    auto* empty = new Schema::AttributeSpriteSchema();
    // The box carries a name instead of a picture here; the same name is set as the pieces' peer
    // below, so the two must stay equal.
    empty->imageUri = TargetBoxUri;
    empty->number = 0;
    empty->position = boxPositions[1];
    empty->scale = BoxScale;
    empty->isClickable = false;
    empty->isHole = true;
    empty->isSolution = true;
    empty->selector = "emptyBox";
    quiz->spriteSchemas.push_back(empty);

    // One record stands for all the pieces. Its flag keeps loadView from making a box of it, and
    // its position is replaced by a tray spot in each clone.
    auto* piece = new Schema::AttributeSpriteSchema();
    piece->imageUri = image;
    piece->position = boxPositions[1];
    piece->scale = PieceScale;
    piece->isDraggable = true;
    piece->attributes[HoleKeys::DarkHoleHash] = DarkHoleValue;
    piece->attributes[HoleKeys::PeerUri] = TargetBoxUri;
    piece->attributes["mathsMatchCountQuiz"] = "mathsMatchCountQuiz";
    piece->selector = "trayPiece";
    piece->flag = true;  // the tray's template
    quiz->spriteSchemas.push_back(piece);

    setAnalyticsIds(set.id, Utilities::itos(targetCount), "");
    return quiz;
}

void MathsMatchCountQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    if (!quiz) return;
    Schema::AttributeSpriteSchema* pieceTemplate = nullptr;
    for (Schema::AttributeSpriteSchema* record : quiz->spriteSchemas) {
        if (record->flag) {
            // Only remembered here: the tray needs the empty box, which has to be built first
            // whatever the order of the records.
            pieceTemplate = record;
            continue;
        }
        AttributeQuizBaseSprite* box = boxes.createBox(record, BoxSide);
        if (!box) continue;
        // The empty box is an answer of its own: the layer lists it with the sprites for the drop test.
        if (record->isHole) {
            holes.push_back(box);
            targetBox = box;
        } else {
            sprites.push_back(box);
        }
        addChild(box, BoxZOrder);
    }
    showEqualsSign();
    // Without a template or an empty box there is nothing to drag or nowhere to drop, so no tray
    // is made.
    if (pieceTemplate && targetBox) createPieceTray(pieceTemplate);
}

void MathsMatchCountQuizLayer::createPieceTray(Schema::AttributeSpriteSchema* pieceTemplate) {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    AttributeQuizBaseSprite* tray = PictureBoxes::createGreyBox(BoxSide, 0.7f * BoxSide);
    if (!tray) return;
    Common::DomUtils::setSelector(tray, "pieceTray");
    tray->setPosition(o.x + area.width - BoxSide / 2, o.y + area.height / 2);
    addChild(tray);

    // The places the pieces take in the empty box, and the scale that makes a placed piece as large
    // as a picture of the counted box.
    Controls::EmbeddedSpriteContainer filler;
    std::vector<cocos2d::Vec2> places;
    // The places are worked out for targetCount pieces, not for the eight in the tray, and are
    // stored in the empty box's record as its drop points.
    filler.getAbsolutePositionsForInnerItem(places, targetBox, targetCount);
    if (Schema::AttributeSpriteSchema* emptyRecord = getSchema(targetBox)) emptyRecord->darkHolePoints = places;
    const cocos2d::Size picture = Utilities::getSpriteDimensions(pieceTemplate->imageUri);
    // The counted box is drawn 110 * 0.8 = 88 points wide. If the inner scale is 0.25, a picture
    // there is 22 points wide, so a source picture of 44 points needs the scale 22 / 44 = 0.5. A
    // picture of unknown width would divide by zero and keeps the tray scale instead.
    const float placedScale =
        picture.width > 0 ? filler.getInnerItemScale(targetCount) * BoxSide * BoxScale / picture.width : PieceScale;

    // The bounding box is in the layer's coordinates, which suits the pieces, as they are added to
    // the layer and not to the tray. In a tray 100 points wide, the two columns lie 25 and 75
    // points from its left edge.
    const cocos2d::Rect box = tray->getBoundingBox();
    for (int i = 0; i < PieceCount; ++i) {
        const cocos2d::Vec2 spot(box.getMinX() + TraySpots[i].x * box.size.width,
                                 box.getMinY() + TraySpots[i].y * box.size.height);
        AttributeQuizBaseSprite* piece = AttributeQuizBaseSprite::create();
        if (!piece) continue;
        piece->initWithUri(pieceTemplate->imageUri);
        // Each piece needs a record of its own, since its home spot differs. The flag is cleared
        // because the clone is a real piece and no longer the template.
        Schema::AttributeSpriteSchema* record = pieceTemplate->clone();
        record->flag = false;
        record->position = spot;
        record->homePositions = {spot};
        // The scale for a placed piece, which differs from the smaller or larger scale it has in
        // the tray.
        record->selectedScale = placedScale;
        record->isSolution = true;
        piece->setScale(record->scale);
        piece->setPosition(spot);
        piece->homePositions = record->homePositions;
        piece->draggable = true;
        piece->clickable = true;
        piece->touchBeginFeedback.push_back(AttributeQuizBaseSprite::kFeedbackAudioAndZoomIn);
        piece->touchEndFeedback.push_back(AttributeQuizBaseSprite::kFeedbackRestoreScale);
        for (const auto& [key, value] : record->attributes) Common::DomUtils::setAttribute(piece, key, value);
        Common::DomUtils::setSelector(piece, record->selector);
        // The record is attached to the node, so later code can get from a piece back to its own
        // data.
        Common::DomUtils::setData(piece, AttributeQuizBaseSprite::kSchemaDataKey, record);
        sprites.push_back(piece);
        addChild(piece, PieceZOrder);
    }
}

void MathsMatchCountQuizLayer::showEqualsSign() {
    if (cocos2d::Sprite* equals = cocos2d::Sprite::create(EqualsImage)) {
        equals->setName("equalsSign");
        equals->setPosition(equalsPosition);
        addChild(equals);
    }
}

// The count is raised before the sound id is built, so the third accepted piece plays "number_3".
void MathsMatchCountQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    ++placedCount;
    Services::AudioManager::getInstance()->playAudioFromId("number_" + Utilities::itos(placedCount));
}

// A refused drop only makes a sound; placedCount stays as it is, so the spoken numbers go on
// without a gap.
void MathsMatchCountQuizLayer::onNonSolutionSpriteClicked(cocos2d::Node*) {
    Services::AudioManager::getInstance()->playAudioFromId(RefusedSound);
}

}  // namespace Quiz
}  // namespace QvApp

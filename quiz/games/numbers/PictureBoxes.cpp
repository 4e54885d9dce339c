/*
 * Turns question records into framed grey boxes filled with pictures and files them with the quiz
 * layer. placeBoxes walks the question's records, createBox builds a box for each on top of
 * createGreyBox, and the result goes to the layer's holes or sprites. The static helpers serve the
 * quiz around it: one draws the picture to count, two handle right and wrong answers. The filler
 * that puts the pictures in is the only state kept between calls.
 */
#include "games/numbers/PictureBoxes.h"

#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/ReadyMadeQuizSprites.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const BoxColour = "e6e6e6";
// Opacity runs from 0 to 255, so the box is about 59% opaque and its frame about 78%.
constexpr uint8_t BoxOpacity = 150;
constexpr uint8_t FrameOpacity = 200;
const char* const RightSound = "effect_sparkle";
const char* const WrongSound = "voice_a_aa";
}  // namespace

// The height comes first and the width second, which matters to callers whose boxes are not
// square.
AttributeQuizBaseSprite* PictureBoxes::createGreyBox(float height, float width) {
    AttributeQuizBaseSprite* box = createColoredRectSprite(height, width, BoxColour, BoxOpacity);
    if (!box) return nullptr;
    box->setName(PictureBoxName);
    Common::DomEffects::wrapNodeWithRectangle(box, Controls::ColorPicker::CYAN, FrameOpacity);
    return box;
}

AttributeQuizBaseSprite* PictureBoxes::createBox(Schema::AttributeSpriteSchema* record, float side) {
    if (!record) return nullptr;
    AttributeQuizBaseSprite* box = createGreyBox(side, side);
    if (!box) return nullptr;
    // Filled before the scale is applied below, so the pictures are laid out at the full side
    // length and then shrink or grow with the box.
    for (cocos2d::Sprite* picture : filler.populateContainer(box, record->imageUri, record->number))
        if (picture) picture->setName(PictureInBoxName);
    box->clickable = record->isClickable;
    box->draggable = record->isDraggable;
    box->floatsUp = record->floatsUp;
    box->wiggles = record->wiggles;
    box->setPosition(record->position);
    box->setScale(record->scale);
    for (const auto& [key, value] : record->attributes) Common::DomUtils::setAttribute(box, key, value);
    if (!record->selector.empty()) Common::DomUtils::setSelector(box, record->selector);
    Common::DomUtils::setData(box, AttributeQuizBaseSprite::kSchemaDataKey, record);
    return box;
}

void PictureBoxes::placeBoxes(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz, float side,
                              int zOrder) {
    if (!layer || !quiz) return;
    for (Schema::AttributeSpriteSchema* record : quiz->spriteSchemas) {
        AttributeQuizBaseSprite* box = createBox(record, side);
        // A null record or a box that could not be made is skipped, and the remaining records are
        // still placed.
        if (!box) continue;
        box->matchKeys = quiz->matchKeys;
        if (record->isHole) {
            // Overrides the flag createBox copied from the record: a hole does not take taps even
            // if its record says it is clickable. It also gets no touch feedback.
            box->clickable = false;
            layer->holes.push_back(box);
        } else {
            box->touchBeginFeedback.push_back(AttributeQuizBaseSprite::kFeedbackZoomOut);
            box->touchEndFeedback.push_back(AttributeQuizBaseSprite::kFeedbackRestoreScaleOnEnd);
            layer->sprites.push_back(box);
        }
        layer->addChild(box, zOrder);
    }
}

std::string PictureBoxes::drawSetPicture(const char* quizClass, const QuizSet& set) {
    // Must precede the draw, since an empty set has no valid index. With three objects the draw
    // below gives 0, 1 or 2, the upper bound being exclusive.
    if (set.objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", quizClass, set.id.c_str());
        return std::string();
    }
    const QuizObject& drawn = set.objects[static_cast<size_t>(
        Common::Utilities::getRandomNumberWithinRange(0, static_cast<int>(set.objects.size())))];
    Schema::RealWorldObjectSchema* object =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(drawn.objectId);
    // An object without an image path is treated like an unknown one, so an empty result always
    // means there is no picture to show.
    if (!object || object->imagePath.empty()) {
        cocos2d::log("%s: set \"%s\" names the unknown object \"%s\"; the quiz is skipped", quizClass, set.id.c_str(),
                     drawn.objectId.c_str());
        return std::string();
    }
    return object->imagePath;
}

// The shared sparkle routine handles the answer itself; this method adds the sound.
void PictureBoxes::answeredRight(AttributeBasedQuizLayer* layer, cocos2d::Node* box) {
    onSolutionSpriteClickedWithSparkle(layer, box);
    Services::AudioManager::getInstance()->playAudioFromId(RightSound);
}

void PictureBoxes::answeredWrong(AttributeBasedQuizLayer* layer) {
    if (!layer) return;
    layer->incrementWrongAttempts();
    Services::AudioManager::getInstance()->playAudioFromId(WrongSound);
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Builds the colouring page that has a fox and framed swatches. getData picks the object, prepares
 * the palette and picture records and tells the completion helper which ending to play; loadView
 * then creates the nodes, and the borders can only follow the palette. The fox is not held in a
 * member but found again by its selector, so a page without one takes the same path to the end.
 * There the fox changes its loop and the helper plays the picture's ending.
 */
#include "games/literacy/ColorTheObjectsQuizV3.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "framework/ColorPageSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using cocos2d::Vec2;

namespace {
const char* const kQuizName = "ColorTheObjectsQuizV3";
const char* const kSwatch = "common/chrome/quiz/swatch_1.png";
const char* const kFoxFrame = "common/chrome/quiz/color_fox_{0}.png";
const char* const kFoxObject = "quizchrome_set1_color_fox_1";
const char* const kSwatchBorder = "quizchrome_set1_swatch_border_1";
const char* const kFoxSelector = "foxSprite";
const char* const kDefaultColour = "ffd600";
constexpr int kFoxZOrder = 500;

cocos2d::Animate* foxFrames(std::initializer_list<int> frames, float delay) {
    cocos2d::Animation* animation = cocos2d::Animation::create();
    for (int frame : frames) animation->addSpriteFrameWithFile(Utilities::format(kFoxFrame, frame));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(true);
    return cocos2d::Animate::create(animation);
}
}  // namespace

ColorTheObjectsQuizV3* ColorTheObjectsQuizV3::create() { return createQuizLayer<ColorTheObjectsQuizV3>(); }

ColorTheObjectsQuizV3::ColorTheObjectsQuizV3()
    : _completion(this, {cocos2d::Color4F(1.0f, 0.9215f, 0.3019f, 1.0f), cocos2d::Color4F(1.0f, 0.9215f, 0.3019f, 0.2f)}) {}

ColorTheObjectsQuizV3::~ColorTheObjectsQuizV3() = default;

Schema::AttributeQuizSchema* ColorTheObjectsQuizV3::getData() {
    colorData.reset(static_cast<ColorQuizData*>(requestQuizDataWithParser(kQuizName, &parseColorQuizDataWithQuizType)));
    if (!colorData || !isColorQuizPlayable(*colorData, kQuizName)) return nullptr;
    setPanelAdWanted(true);

    // The set is the file's first one on each play; the set index is used below to choose among
    // the objects instead.
    const ColorQuizSet& set = colorData->sets.front();
    if (set.isFullBleed) applyFullBleed();
    const int index = getCurrentSetIndex(static_cast<unsigned>(colorData->objects.size()));
    const ColorQuizObject& object = colorData->objects[static_cast<size_t>(index)];
    // Stored now because onQuizProcessingComplete starts the ending without looking at the object
    // again.
    _completion.animationType = firstPictureAnimationType(object);
    quizSchema = ColorPages::createQuestion(*colorData, set);
    quizSchema->showsQuestionBar = true;

    const Vec2 anchor = ColorPages::layoutAnchor(this, set.isFullBleed);
    createColorBoards(*colorData);
    std::vector<Schema::AttributeSpriteSchema*> records =
        ColorPages::createSpriteSchemas(this, colorData->directory, object.images, anchor, true);
    quizSchema->spriteSchemas.insert(quizSchema->spriteSchemas.end(), records.begin(), records.end());
    return quizSchema;
}

void ColorTheObjectsQuizV3::createColorBoards(const ColorQuizData& data) {
    const float W = getQuizAreaSize().width;
    const float sw = Utilities::getSpriteDimensions(kSwatch).width;
    const float a = Utilities::getVisWidthAdjIf19by9();
    const float d = ColorPages::isNarrowScreen() ? 0.055f * W : 0.0f;
    // Measured from the centre of the quiz area, where loadView places the palette. With W = 1000,
    // sw = 50 and no adjustment, -363.6 is floored to -364; a narrow screen moves the column left
    // by a further 5.5% of the width.
    const float x = static_cast<float>(static_cast<int>(std::floor(-0.5f * W + 2.728f * sw) + a - d));
    for (const Schema::ColorBoardSchema& entry : data.colorSets)
        quizSchema->colorBoards.push_back(ColorPages::copyBoard(entry, x, true));
}

void ColorTheObjectsQuizV3::loadView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    Controls::ColorPicker* picker = Controls::ColorPicker::getInstance();
    picker->resetColor();
    createFox();
    if (ColorPages::addColourSprites(this, quiz, "", kQuizName) == 0)
        throw std::runtime_error("no picture of the object can be coloured");
    if (cocos2d::Node* board =
            picker->getColorBoardWithCustomMenu(quiz->colorBoards, ColorPages::quizAreaCentre(this)))
        addChild(board, ColorPages::kPaletteZOrder);
    // The borders are attached to swatches found by searching the layer, so the board must already
    // have been added.
    addSwatchBorders();
    // A current colour that belongs to the palette is kept; only one without an index is replaced
    // by the default.
    if (picker->getColorIndexFromColor4B(picker->getColor()).empty())
        picker->setColor(Utilities::parseHexColor4B(kDefaultColour));
}

// On narrow screens, or when the object or its image is missing, no fox is added and the page
// works without it.
void ColorTheObjectsQuizV3::createFox() {
    if (ColorPages::isNarrowScreen()) return;
    const Schema::RealWorldObjectSchema* object = objectStore ? objectStore->getObject(kFoxObject) : nullptr;
    cocos2d::Sprite* fox = object ? cocos2d::Sprite::create(object->imagePath) : nullptr;
    if (!fox) {
        cocos2d::log("%s: the fox cannot be shown", kQuizName);
        return;
    }
    const cocos2d::Size vs = Utilities::getVisibleSize();
    const Vec2 vo = Utilities::getVisibleOrigin();
    // The fox stands at the right, left of the corner that holds the hint and next buttons, so that
    // no button hides it.
    const float foxWidth = fox->getContentSize().width * fox->getScaleX();
    // With a visible width of 1000, a corner 150 wide and a fox 200 wide, x is 750 and the fox's
    // right edge meets the corner at 850. With a small corner the 0.9 limit decides instead.
    const float x = std::min(0.9f * vs.width, vs.width - buttonCornerSize().width - foxWidth / 2);
    fox->setPosition(Vec2(x + vo.x, object->height / 2 + vo.y + 6.0f));
    Common::DomUtils::setSelector(fox, kFoxSelector);
    addChild(fox, kFoxZOrder);
    playFoxIdle(fox);
}

void ColorTheObjectsQuizV3::playFoxIdle(cocos2d::Node* fox) {
    if (!fox) return;
    fox->runAction(cocos2d::RepeatForever::create(
        cocos2d::Sequence::create(foxFrames({1, 2}, 0.25f), cocos2d::DelayTime::create(2.0f), nullptr)));
}

// The two frames take 1.2 s and the jump 0.6 s, so the fox lands halfway through and stands for
// the rest; with the pause a round lasts 2 s. The jump's target is the position at the time of the
// call, so the fox must be at its resting place then.
void ColorTheObjectsQuizV3::playFoxCelebration(cocos2d::Node* fox) {
    if (!fox) return;
    fox->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::Spawn::create(foxFrames({3, 1}, 0.6f), cocos2d::JumpTo::create(0.6f, fox->getPosition(), 20.0f, 1),
                               nullptr),
        cocos2d::DelayTime::create(0.8f), nullptr)));
}

void ColorTheObjectsQuizV3::addSwatchBorders() {
    const Schema::RealWorldObjectSchema* border = objectStore ? objectStore->getObject(kSwatchBorder) : nullptr;
    if (!border) {
        cocos2d::log("%s: no catalogue object \"%s\"", kQuizName, kSwatchBorder);
        return;
    }
    Controls::ColorPicker* picker = Controls::ColorPicker::getInstance();
    for (cocos2d::Node* item : Common::DomUtils::querySelectorAll(this, "menuItem")) {
        cocos2d::Sprite* frame = cocos2d::Sprite::create(border->imagePath);
        // Each swatch uses the same image, so one failure ends the loop.
        if (!frame) return;
        const cocos2d::Size size = item->getContentSize();
        frame->setPosition(Vec2(size.width / 2, size.height / 2));
        // A swatch's tag is its colour's index in the picker, which gives the border the swatch's
        // own colour.
        frame->setColor(Utilities::parseHexColor(picker->getColor4BFromColorIndex(item->getTag())));
        // The negative order draws the border behind the swatch, so only the part that reaches
        // past it can frame it.
        item->addChild(frame, -1);
    }
}

void ColorTheObjectsQuizV3::onQuizProcessingComplete() {
    if (cocos2d::Node* fox = Common::DomUtils::querySelector(this, kFoxSelector)) {
        // The idle loop never ends by itself and would go on changing the fox's image during the
        // celebration.
        fox->stopAllActions();
        playFoxCelebration(fox);
    }
    _completion.playCompletionAnimation();
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Builds a colouring page and its ending. getData reads the quiz data, picks one object and fills
 * the question with palette entries and picture records; on screens that are not narrow it also
 * adds an animated character. loadView then puts up the scenery, the pictures to colour and the
 * palette, and sees to it that the picker holds a usable colour. At the end _completion plays the
 * ending named by the object while the character changes from idling to jumping.
 */
#include "games/literacy/ColorTheObjectsQuiz.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "framework/ColorPageSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using cocos2d::Vec2;

namespace {
const char* const kQuizName = "ColorTheObjects";
const char* const kFileName = "ColorTheObjectsQuiz";
const char* const kIdleFrames = "common/animation/blob_character/character_idle_side/character_idle_side_{0}.png";
const char* const kJumpFrames = "common/animation/blob_character/character_jump/character_jump_{0}.png";
const char* const kDefaultColour = "01FFFF";
// The character is added in getData, before the scenery of loadView, so this z order and not the
// order of adding keeps it in front.
constexpr int kCharacterZOrder = 8000;
constexpr int kDecorationZOrder = 500;
constexpr int kFrames = 24;

bool isNarrow() { return ColorPages::isNarrowScreen(); }

// 24 frames of 0.04 s make one pass of 0.96 s. Not restoring the original frame avoids a flash of
// the earlier picture after each pass.
cocos2d::Animate* blobAnimation(const char* pattern) {
    cocos2d::Animation* animation = cocos2d::Animation::create();
    for (int i = 0; i < kFrames; ++i) animation->addSpriteFrameWithFile(Utilities::format(pattern, i));
    animation->setDelayPerUnit(0.04f);
    animation->setRestoreOriginalFrame(false);
    return cocos2d::Animate::create(animation);
}
}  // namespace

ColorTheObjectsQuiz* ColorTheObjectsQuiz::create() { return createQuizLayer<ColorTheObjectsQuiz>(); }

// The two colours tint the falling stars, red at the start of a star's life and green at its end.
ColorTheObjectsQuiz::ColorTheObjectsQuiz()
    : _completion(this, {cocos2d::Color4F(0.8f, 0.019f, 0.176f, 0.8f), cocos2d::Color4F(0.047f, 0.9f, 0.062f, 0.8f)}) {}

ColorTheObjectsQuiz::~ColorTheObjectsQuiz() = default;

Schema::AttributeQuizSchema* ColorTheObjectsQuiz::getData() {
    colorData.reset(static_cast<ColorQuizData*>(requestQuizDataWithParser(kFileName, &parseColorQuizData)));
    if (!colorData || !isColorQuizPlayable(*colorData, kQuizName)) return nullptr;

    // Has to come first: it also sets directory and objectImages, which createSpriteSchemas reads
    // below.
    createQuizSchema(*colorData);
    layoutAnchor = ColorPages::layoutAnchor(this, colorData->sets.front().isFullBleed);
    for (Schema::ColorBoardSchema* entry : ColorPages::paletteRow(this, *colorData)) quizSchema->colorBoards.push_back(entry);
    std::vector<Schema::AttributeSpriteSchema*> records =
        ColorPages::createSpriteSchemas(this, directory, *objectImages, layoutAnchor, true);
    quizSchema->spriteSchemas.insert(quizSchema->spriteSchemas.end(), records.begin(), records.end());

    hasCharacter = !isNarrow();
    character = nullptr;
    if (hasCharacter) createCharacter();
    return quizSchema;
}

void ColorTheObjectsQuiz::createQuizSchema(const ColorQuizData& data) {
    const ColorQuizSet& set = data.sets.front();
    if (set.isFullBleed) applyFullBleed();
    // The index counts objects, not sets; the set used is the first one.
    const int index = getCurrentSetIndex(static_cast<unsigned>(data.objects.size()));
    const ColorQuizObject& object = data.objects[static_cast<size_t>(index)];
    directory = data.directory;
    // A pointer into the parsed data, not a copy, so it is valid only while colorData keeps that
    // data.
    objectImages = &object.images;
    _completion.animationType = firstPictureAnimationType(object);
    quizSchema = ColorPages::createQuestion(data, set);
    quizSchema->backgroundUri = set.bgImage;
}

void ColorTheObjectsQuiz::createCharacter() {
    cocos2d::TextureCache* cache = cocos2d::Director::getInstance()->getTextureCache();
    // Loads the 48 frames into the texture cache ahead of use. The callback is empty because
    // addSpriteFrameWithFile looks in the same cache.
    for (const char* pattern : {kIdleFrames, kJumpFrames})
        for (int i = 0; i < kFrames; ++i) cache->addImageAsync(Utilities::format(pattern, i), [](cocos2d::Texture2D*) {});
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 o = getQuizAreaOrigin();
    character = cocos2d::Sprite::create(Utilities::format(kIdleFrames, 0));
    if (!character) {
        cocos2d::log("%s: the blob character cannot be shown", kQuizName);
        // Lets the page go on without the character: onQuizProcessingComplete tests this flag
        // before it starts the jump.
        hasCharacter = false;
        return;
    }
    character->setPosition(Vec2(0.85f * area.width + o.x, 0.4f * area.height + o.y));
    Common::DomUtils::setSelector(character, "blobCharacter");
    addChild(character, kCharacterZOrder);
    // Must be false before playCharacterIdle, which does nothing once a jump has begun.
    isCharacterJumping = false;
    playCharacterIdle();
}

void ColorTheObjectsQuiz::playCharacterIdle() {
    if (!character || isCharacterJumping) return;
    character->stopAllActions();
    // 1000 passes of 0.96 s last 16 minutes; after that the last frame stays.
    character->runAction(cocos2d::Repeat::create(blobAnimation(kIdleFrames), 1000));
}

void ColorTheObjectsQuiz::playCharacterJump() {
    if (!character) return;
    isCharacterJumping = true;
    character->stopAllActions();
    character->runAction(cocos2d::Repeat::create(blobAnimation(kJumpFrames), 1000));
}

void ColorTheObjectsQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    Controls::ColorPicker* picker = Controls::ColorPicker::getInstance();
    picker->resetColor();
    createCanvas();
    // With no picture to colour, loading ends with an exception instead of an empty page.
    if (ColorPages::addColourSprites(this, quiz, "", kQuizName) == 0)
        throw std::runtime_error("no picture of the object can be coloured");
    if (cocos2d::Node* board =
            picker->getColorBoardWithCustomMenu(quiz->colorBoards, ColorPages::quizAreaCentre(this)))
        addChild(board, ColorPages::kPaletteZOrder);
    ColorPages::addColourShine(this);
    // An empty index is taken to mean that the picker's colour is not one of the palette's, and
    // the default replaces it.
    if (picker->getColorIndexFromColor4B(picker->getColor()).empty())
        picker->setColor(Utilities::parseHexColor4B(kDefaultColour));
}

// The pieces share one z order, so they are drawn in the order they are added: canvas, base,
// palette, vase. A missing piece is logged and skipped.
void ColorTheObjectsQuiz::createCanvas() {
    const cocos2d::Size vs = Utilities::getVisibleSize();
    const Vec2 vo = Utilities::getVisibleOrigin();
    const bool narrow = isNarrow();
    auto decoration = [this](const char* id) -> cocos2d::Sprite* {
        const Schema::RealWorldObjectSchema* object = objectStore ? objectStore->getObject(id) : nullptr;
        cocos2d::Sprite* sprite = object ? cocos2d::Sprite::create(object->imagePath) : nullptr;
        if (!sprite) {
            cocos2d::log("%s: cannot show the catalogue object \"%s\"", kQuizName, id);
            return nullptr;
        }
        addChild(sprite, kDecorationZOrder);
        return sprite;
    };
    // At a width of 480 the canvas moves right by 24, or by about 68 on a narrow screen.
    const float shift = vs.width * (narrow ? 0.142f : 0.05f);
    if (cocos2d::Sprite* canvas = decoration("quizchrome_set1_canvas_1"))
        canvas->setPosition(Vec2(vs.width / 2 + vo.x + shift, vs.height / 2 + vo.y - 14.0f));
    float cw = 0.0f;
    if (cocos2d::Sprite* base = decoration("quizchrome_set1_canvas_base")) {
        // decoration returned a sprite, so objectStore and this entry are known to exist.
        const float bh = objectStore->getObject("quizchrome_set1_canvas_base")->height;
        cw = base->getContentSize().width;
        base->setPosition(Vec2(vs.width / 2 + vo.x, bh / 2 + vo.y - 1.0f));
    }
    if (cocos2d::Sprite* palette = decoration("quizchrome_set1_color_palette_background")) {
        // Scaled before its box is measured, so a picture 50 high counts as 60. When the screen is
        // not narrow its left edge meets that of the base: for a width of 480, a base of 400 and a
        // box of 300 the centre is 240 - 200 + 150 = 190, and both begin at 40. Without a base cw
        // stays 0 and the palette begins at the middle.
        palette->setScaleY(1.2f);
        const cocos2d::Size box = palette->getBoundingBox().size;
        palette->setPosition(narrow ? Vec2(vs.width / 6 + vo.x, box.height / 2 + vo.y + 6.0f)
                                    : Vec2(vs.width / 2 + vo.x - cw / 2 + box.width / 2, box.height / 2 + vo.y + 6.0f));
    }
    if (!narrow) {
        if (cocos2d::Sprite* vase = decoration("quizchrome_set1_vase")) {
            const float sh = objectStore->getObject("quizchrome_set1_vase")->height;
            vase->setPosition(Vec2(0.9f * vs.width + vo.x - Utilities::getVisWidthAdjIf19by9(), sh / 2 + vo.y + 6.0f));
            Common::DomUtils::setSelector(vase, "vase");
        }
    }
}

// playCompletionAnimation schedules the completion itself, so the jump has no part in the timing.
void ColorTheObjectsQuiz::onQuizProcessingComplete() {
    _completion.playCompletionAnimation();
    if (hasCharacter) playCharacterJump();
}

}  // namespace Quiz
}  // namespace QvApp

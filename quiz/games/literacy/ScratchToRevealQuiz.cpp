/*
 * Turns one randomly picked object of a quiz set into a scratchable picture, then stages what
 * follows its reveal. getData reads the set, lays out a single cell and fills the schema that
 * loadView puts on screen; on the way it keeps the object's name, kind, value and frames in
 * members. A solved sprite arrives in onSolutionSpriteClicked, which strips the overlay and
 * remembers the node. onQuizProcessingComplete hands that node to playCompletion, which picks
 * sounds and animation from the kept members and raises the event that ends the round.
 */
#include "games/literacy/ScratchToRevealQuiz.h"

#include <cstdlib>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using cocos2d::Vec2;

namespace {
const char* const kQuizName = "ScratchToRevealQuiz";
const char* const kAnimalSet = "animal_scratch";
const char* const kNumberSet = "number_name_scratch_2";
const char* const kOverlayByName = "hasScratchLayerFileUri";
const char* const kClockHand = "clockHand";
// The cover of a picture that has no overlay of its own: a plain scratch-card coat larger than any
// such picture. A grey copy of the picture itself would show the animal before a single stroke.
const char* const kPlainCover = "common/scratch_cards/cover.png";

// The search resumes behind the inserted text, so a replacement that holds the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Overlay and trail of the named objects of the overlay sets.
struct NamedOverlay {
    const char* name;
    const char* overlay;
    const char* trail;
};
const NamedOverlay kNamedOverlays[] = {
    {"window_background_2", "playground/scratch_to_reveal/window_dust.png", "common/chrome/quiz/bubble_3.png"},
    {"snow_background", "playground/scratch_to_reveal/snow.png", "common/chrome/quiz/snowflake.png"},
    {"computer_background", "playground/scratch_to_reveal/screen_dust.png", ""},
};
}  // namespace

ScratchToRevealQuiz* ScratchToRevealQuiz::create() { return createQuizLayer<ScratchToRevealQuiz>(); }

// The order of the steps matters: the cell must be laid out before the sprite record is made from
// it, and that record must come before the clock, which needs objectKind.
Schema::AttributeQuizSchema* ScratchToRevealQuiz::getData() {
    const std::string quizName = getLaunchInfo() && !getLaunchInfo()->quizName.empty() ? getLaunchInfo()->quizName
                                                                                      : std::string(kQuizName);
    QuizData* data = QuizManager::getInstance()->getQuizData(quizName);
    if (!data || data->sets.empty()) {
        cocos2d::log("%s: the quiz file is missing or has no sets", kQuizName);
        return nullptr;
    }
    quizSet = data->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(data->sets.size())))].get();
    if (quizSet->objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no objects", kQuizName, quizSet->id.c_str());
        return nullptr;
    }
    setPanelAdWanted(true);
    if (quizSet->isFullBleed) applyFullBleed();

    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->backgroundUri = quizSet->bgImg;
    quizSchema->questionText = loader->getLocString(Utilities::format(quizSet->question, quizSet->customKey2));
    quizSchema->questionAudio = loader->getAudio(Utilities::format(quizSet->bgMusic, quizSet->customKey2));
    quizSchema->questionBarColor = quizSet->qsBgColor;
    quizSchema->showsQuestionBar = true;

    layoutObjectCell();
    const int pick = Utilities::getRandomNumberWithinRange(0, static_cast<int>(quizSet->objects.size()));
    const QuizObject& object = quizSet->objects[static_cast<size_t>(pick)];
    // Leaves 10 points free on each side of a centred picture: a 600 x 400 cell gives 580 x 380.
    const float inset = quizSet->id == kAnimalSet ? 0.0f : 20.0f;
    quizSchema->spriteSchemas.push_back(createScratchSpriteSchema(
        object, cellPosition, cocos2d::Size(cellSize.width - inset, cellSize.height - inset)));
    // createScratchSpriteSchema has just set objectKind, read here as the hour; text without a
    // leading number gives 0, an upright hand.
    if (quizSet->id == kNumberSet) addClockSchemas(std::atoi(objectKind.c_str()));
    return quizSchema;
}

// The margin m holds left and right, k scales it at the bottom, and s shifts the whole rectangle
// right and up. With m = 30 an ordinary set starts 30 points in and 15 up, a named-overlay set 30
// and 30, the number set 33.7 and 75 + 3.7 = 78.7. The animal set has m = 0 and takes the whole
// area.
void ScratchToRevealQuiz::layoutObjectCell() {
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 o = getQuizAreaOrigin();
    const float m = quizSet->id == kAnimalSet ? 0.0f : 30.0f;
    float k = 0.5f, s = 0.0f;
    if (quizSet->customKey4 == kOverlayByName) {
        k = 1.0f;
    } else if (quizSet->id == kNumberSet) {
        k = 2.5f;
        s = 3.7f;
    }
    layoutRect = cocos2d::Rect(o.x + m + s, o.y + m * k + s, area.width - 2 * m, area.height - 2 * m);
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(layoutRect, Controls::LayoutGrid::Kind6, 1, 1);
    if (grid && !grid->locations.empty()) {
        cellPosition = grid->locations.front();
        cellSize = grid->cellSize;
    } else {
        cellPosition = Vec2(layoutRect.getMidX(), layoutRect.getMidY());
        cellSize = layoutRect.size;
    }
}

// Besides building the record, this fills the members that the clock and the completion read
// later. An entry in the object store wins over the quiz file for each of them except the picture,
// which comes from the quiz object either way.
Schema::AttributeSpriteSchema* ScratchToRevealQuiz::createScratchSpriteSchema(const QuizObject& object,
                                                                             const Vec2& position,
                                                                             const cocos2d::Size& size) {
    const Schema::RealWorldObjectSchema* known = objectStore ? objectStore->getObject(object.objectId) : nullptr;
    objectName = known ? known->name : object.name;
    objectKind = known ? known->kind : object.kind;
    objectValue = known ? known->value : object.value;
    frameCount = known ? known->frameCount : object.frameCount;
    framePattern = known ? known->framePattern : object.framePattern;
    objectImage = object.imgSrc;

    auto* record = new Schema::AttributeSpriteSchema();
    record->position = position;
    record->imageUri = object.imgSrc;
    record->attributes[HoleKeys::ScratchIt] = kQuizName;
    record->isScratchable = true;
    record->hasTouchTrail = true;
    record->zoomsOnTouch = false;
    // These sets place the picture by the object's own coordinates and size. The last branch below
    // leaves this key out, so the cell's size does not overwrite them.
    if (quizSet->customKey3 == "hasImageBg") {
        quizSchema->backgroundUri = object.bgImg;
        record->position = Vec2(static_cast<float>(object.x), static_cast<float>(object.y));
        record->fitSize = cocos2d::Size(static_cast<float>(object.w), static_cast<float>(object.h));
    } else if (quizSet->customKey3 == "hasCompletionAnimation") {
        quizSchema->backgroundUri = Utilities::format(quizSet->bgImg, objectName);
    }

    if (quizSet->id == kNumberSet) {
        const std::string inside = Common::PotpourriSprite::getSpriteInsideSpriteUri("quizchrome_set1_scratch_screen", object.objectId);
        record->imageUri = Common::Url::updateParam(inside, "scratchLayerFileUri", "quizchrome_set1_scratch_layer");
        record->overlayImage = "common/chrome/quiz/scratch_layer.png";
    } else if (quizSet->customKey4 == kOverlayByName) {
        for (const NamedOverlay& overlay : kNamedOverlays) {
            if (objectName != overlay.name) continue;
            record->overlayImage = overlay.overlay;
            record->trailTexture = overlay.trail;
        }
    } else if (quizSet->customKey3 != "hasImageBg") {
        record->fitSize = size;
    }
    if (record->overlayImage.empty()) record->overlayImage = kPlainCover;
    return record;
}

// The three parts share one point and are stacked by z order 1 to 3. A full turn over 12 hours
// makes 30 degrees each: hour 4 stands at 120, hour 12 at 360, upright again.
void ScratchToRevealQuiz::addClockSchemas(int hour) {
    const cocos2d::Size area = getQuizAreaSize();
    const float x = Utilities::isAspect4by3() ? 0.19f * area.width : Utilities::getVisibleOrigin().x + 0.14f * area.width;
    const Vec2 at(x, 0.6f * area.height);
    auto clockPart = [&](const char* image, const char* selector, int z, int rotation) {
        auto* record = new Schema::AttributeSpriteSchema();
        record->imageUri = image;
        record->position = at;
        record->zOrder = z;
        record->rotation = rotation;
        record->isSilent = true;
        record->isClickable = false;
        if (selector) record->selector = selector;
        quizSchema->spriteSchemas.push_back(record);
    };
    clockPart("common/chrome/quiz/dial.png", nullptr, 1, 0);
    clockPart("common/chrome/quiz/minute_hand.png", kClockHand, 2, 0);
    clockPart("common/chrome/quiz/hour_hand.png", kClockHand, 3, 30 * hour);
}

// The hands exist only after absolutePositionView, so the query must come second. A node is placed
// by its anchor point and turns about it; with the anchor in the middle of the lower edge, each
// hand's foot sits at the clock's point and the hand swings around it.
void ScratchToRevealQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    for (cocos2d::Node* hand : Common::DomUtils::querySelectorAll(this, kClockHand)) hand->setAnchorPoint(Vec2(0.5f, 0.0f));
}

void ScratchToRevealQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    if (!node) return;
    if (!quizSet || quizSet->customKey4 != kOverlayByName) showSparkle(node);
    if (cocos2d::Node* overlay = Common::DomUtils::querySelector(node, "overlayCanvas")) overlay->removeFromParentAndCleanup(false);
    // Set before the base call, so that a completion started from within it already finds the
    // node.
    revealedSprite = node;
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

// The base version is not called: raising the end of the round is left to playCompletion, which
// does so after the animation.
void ScratchToRevealQuiz::onQuizProcessingComplete() {
    disableTouches();
    playCompletion(revealedSprite);
}

// Each path must raise the level-complete event, or the round would not end. Without a sprite or a
// set that happens at once; otherwise finish is the last step of a sequence on the sprite, so
// stopping the sprite's actions early would lose it.
void ScratchToRevealQuiz::playCompletion(cocos2d::Node* sprite) {
    if (!sprite || !quizSet) {
        raiseLevelCompleteEvent();
        return;
    }
    sprite->setLocalZOrder(20000);
    const float s = sprite->getScale();
    auto finish = [this]() { raiseLevelCompleteEvent(); };
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    // The last assignment that applies wins: an animal's own sound beats customKey1, which beats
    // the sound of the object's name.
    std::string sound = loader->getAudio(objectName);
    if (!quizSet->customKey1.empty()) sound = loader->getAudio(quizSet->customKey1);
    if (quizSet->type == "animal") sound = loader->getAudio(Utilities::format("sound_of_{0}", objectKind));
    auto play = [sound]() { playEffectOnClick(nullptr, sound); };
    const bool plainPulse = quizSet->id != kNumberSet && quizSet->id != kAnimalSet;
    // The growth is added to the scale, not multiplied: a sprite at 0.5 swells to 0.7 and returns.
    // The pulse takes 0.5 + 0.5 + 0.2 = 1.2 s, against a bare 0.2 s pause in the number and animal
    // sets.
    auto pulse = [&]() -> cocos2d::FiniteTimeAction* {
        if (!plainPulse) return cocos2d::DelayTime::create(0.2f);
        return cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, s + 0.2f), cocos2d::ScaleTo::create(0.5f, s),
                                         cocos2d::DelayTime::create(0.2f), nullptr);
    };
    if (quizSet->customKey3 == "hasCompletionAnimation") {
        sprite->runAction(cocos2d::Sequence::create(
            cocos2d::CallFunc::create([this, sprite]() { playObjectFrames(sprite, 3); }), cocos2d::DelayTime::create(0.6f),
            cocos2d::CallFunc::create(finish), nullptr));
    } else if (quizSet->id == kAnimalSet) {
        cocos2d::FiniteTimeAction* frames = createObjectFramesAnimate(sprite);
        // Sequence::create reads its arguments up to the first null, so missing frames are
        // replaced by an empty delay; otherwise the finish step would be dropped.
        sprite->runAction(cocos2d::Sequence::create(frames ? frames : cocos2d::DelayTime::create(0.0f),
                                                    cocos2d::DelayTime::create(0.6f), cocos2d::CallFunc::create(finish),
                                                    nullptr));
        sprite->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f), cocos2d::CallFunc::create(play), nullptr));
    } else if (!objectValue.empty()) {
        // The value sounds at 0.2 s and the name at 0.8 s; the round ends at 2.0 s with the pulse,
        // or at 1.0 s in the number set.
        const std::string valueSound = loader->getAudio(objectValue);
        sprite->runAction(cocos2d::Sequence::create(
            cocos2d::DelayTime::create(0.2f), cocos2d::CallFunc::create([valueSound]() { playEffectOnClick(nullptr, valueSound); }),
            cocos2d::DelayTime::create(0.6f), cocos2d::CallFunc::create(play), pulse(), cocos2d::CallFunc::create(finish),
            nullptr));
    } else {
        sprite->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.6f), cocos2d::CallFunc::create(play),
                                                    pulse(), cocos2d::CallFunc::create(finish), nullptr));
    }
}

// Derives the frame files from the picture's own name: "fox_1.png" with three frames gives
// fox_1.png, fox_2.png and fox_3.png. Returns null when the object has no frames, which the caller
// has to allow for.
cocos2d::Animate* ScratchToRevealQuiz::createObjectFramesAnimate(cocos2d::Node* sprite) {
    if (frameCount < 1) return nullptr;
    const std::string pattern = replaceAll(objectImage, "_1.png", "_{0}.png");
    std::vector<std::string> frames;
    for (int i = 1; i <= frameCount; ++i) frames.push_back(Utilities::format(pattern, i));
    return Utilities::createAnimateFromFrameList(frames, sprite->getContentSize(), 0.5f, 1, true);
}

// Takes its files from framePattern, not from the picture's name as the animal frames do. Fewer
// than two frames are no animation and are skipped. Four frames at 0.3 s, played three times, last
// 3.6 s; the last one then stays on view.
void ScratchToRevealQuiz::playObjectFrames(cocos2d::Node* sprite, int times) {
    if (frameCount < 2 || !sprite) return;
    cocos2d::Animation* animation = cocos2d::Animation::create();
    for (int i = 1; i <= frameCount; ++i) animation->addSpriteFrameWithFile(Utilities::format(framePattern, i));
    animation->setDelayPerUnit(0.3f);
    animation->setRestoreOriginalFrame(false);
    sprite->runAction(cocos2d::Repeat::create(cocos2d::Animate::create(animation), static_cast<unsigned>(times)));
}

}  // namespace Quiz
}  // namespace QvApp

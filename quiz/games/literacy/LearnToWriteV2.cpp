/*
 * Runs a tracing play with a three-crayon board and, for some sets, a picture animation at the
 * end. getData opens the character, builds the buttons and the board and starts the sprite in
 * testing mode; loadView then prepares the completion picture, the crayon covers and the first
 * highlight. A finished trace passes through onTraceComplete and playCompletionFrameAnimation to
 * finishTracing, which ends the quiz. The _completed flag lets this chain start once per play, and
 * colour events move the highlight between crayons meanwhile.
 */
#include "games/literacy/LearnToWriteV2.h"

#include <algorithm>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/QuizManager.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TracingButtons.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingCrayons.h"
#include "games/literacy/TracingLaunchSet.h"
#include "games/literacy/TracingRepaint.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::DomUtils;

namespace {

const char* const ClassName = "LearnToWriteV2";
const char* const BoardImage = "brambleton/tracing/crayon_base.png";
const char* const BoardSelector = "crayonBoard";
const char* const CrayonWhiteNonSelected = "brambleton/tracing/crayon_white_nonselected.png";
const char* const CrayonCoverNonSelected = "brambleton/tracing/crayon_cover_nonselected.png";
const char* const CrayonWhiteSelected = "brambleton/tracing/crayon_white_selected.png";
const char* const CrayonCoverSelected = "brambleton/tracing/crayon_cover_selected.png";
// This one picture gives the button width and the least row height for the whole set column, so
// the other set buttons should have the same size.
const char* const MeasuredSetButton = "brambleton/tracing/alphabets_capital.png";
const char* const PreviousImage = "brambleton/tracing/previous_alphabet.png";
const char* const NextImage = "brambleton/tracing/next_alphabet.png";

// Decides by the set's first custom key whether the character's name is spoken after the trace.
// The match is exact, including case; any other key leaves the end of the trace silent here.
bool speaksName(const std::string& customKey1) {
    static const char* const keys[] = {"sound_shape", "letter_spanish", "alphabets_small", "sound_alphabets",
                                       "sound_number"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return customKey1 == k; });
}

// Builds the picture path from the set type, so each type needs two files: "hindi" gives
// brambleton/tracing/hindi_selected.png when current and brambleton/tracing/hindi.png otherwise.
std::string boardButtonImage(const std::string& type, bool current) {
    return "brambleton/tracing/" + type + (current ? "_selected.png" : ".png");
}

}  // namespace

LearnToWriteV2* LearnToWriteV2::create() { return createQuizLayer<LearnToWriteV2>(); }

// The completion lambda captures this layer and must not be called once it is gone.
LearnToWriteV2::~LearnToWriteV2() { _traceListeners.removeAll(); }

// One cursor serves all instances of this class. It is separate from the cursors of the other
// tracing quizzes, so their plays do not move this one.
Tracing::TracingCursor& LearnToWriteV2::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

// Built once and returned by reference; the vector lives until the program ends, so callers may
// keep the reference. onButtonClicked hands these names to the shared click handler.
const std::vector<std::string>& LearnToWriteV2::setTypes() {
    static const std::vector<std::string> types = {"alphabets_capital", "english", "alphabets_small", "numbers",
                                                   "shapes",            "hindi",   "spanish"};
    return types;
}

Schema::AttributeQuizSchema* LearnToWriteV2::getData() {
    const std::string quizName = getLaunchInfo() ? getLaunchInfo()->quizName : std::string(ClassName);
    Tracing::TracingCursor& c = cursor();
    Tracing::TracingPlay play;
    _tracingSprite = Tracing::openCharacterPlay(*this, c, play, true);
    if (!_tracingSprite) return nullptr;
    _data = play.data;
    _set = play.set;
    _character = play.character;
    _characterIndex = play.characterIndex;
    _characterCount = play.characterCount;

    setPanelAdWanted(_set->type == "shapes" || _set->type == "numbers" || _set->type == "hindi");

    createNavigationGrid();
    // The names are fetched even when no set buttons are shown, because their number is part of
    // that decision.
    const std::vector<std::string> types = Tracing::setNames(*_data, true, _setIndexByType);
    if (Tracing::showsSetButtons(*this, types.size())) {
        createSetButtonGrid(static_cast<int>(types.size()));
        Tracing::createSetButtons(this, types, c.currentSetIndex, _setButtonGrid, this,
                                  static_cast<Controls::ButtonHandler>(&LearnToWriteV2::onButtonClicked),
                                  boardButtonImage, 1500);
    }
    Tracing::createNavigationButtons(this, _navigationGrid, this,
                                     static_cast<Controls::ButtonHandler>(&LearnToWriteV2::onButtonClicked),
                                     PreviousImage, NextImage, 1500);

    if (_set->isFullBleed) applyFullBleed();

    // The character's kind goes into the question only when there is a character; otherwise an
    // empty optional is passed.
    _quiz = createSetQuestionSchema(
        *_set, _character ? std::optional<std::string>(_character->kind) : std::nullopt);
    // The grid comes first, since both the board's position and the crayon entries are taken from
    // it.
    createCrayonGrid();
    putCrayonBoardSprite();
    CrayonShelf::appendCrayons(_quiz, objectStore, "crayon_set4_crayon_", 3, _crayonGrid);

    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 visible = Common::Utilities::getVisibleOrigin();
    _tracingSprite->setPosition(Vec2(area.width / 2 + visible.x, area.height / 2 + visible.y - 7));
    Tracing::applyTracingParameters(_tracingSprite);
    // Hindi characters get a scale of their own, set after the general parameters so that it is
    // the one that stays. onTraceComplete repaints with the same 0.7, so change both together.
    if (_set->type == "hindi") _tracingSprite->brushScale = 0.7f;
    addChild(_tracingSprite, 2000);
    _tracingSprite->setTestingActive();
    registerTraceListeners();
    // Opens the completion chain for this play; onTraceComplete closes it again.
    _completed = false;
    return _quiz;
}

// Puts the board picture at the bottom edge of the screen. A missing picture is logged and the
// play goes on without the board.
void LearnToWriteV2::putCrayonBoardSprite() {
    cocos2d::log("%s", "LearnToWriteV2::putCrayonBoardSprite");
    auto* board = cocos2d::Sprite::create(BoardImage);
    if (!board) {
        cocos2d::log("%s: no crayon board picture \"%s\"", ClassName, BoardImage);
        return;
    }
    const cocos2d::Size v = Common::Utilities::getVisibleSize();
    const float hb = board->getContentSize().height;
    // This share of the width, like the 4:3 one below, counts only when there is no crayon grid;
    // otherwise the middle of the grid replaces it.
    float x = 0.787f * v.width;
    if (Common::Utilities::isAspect4by3()) {
        cocos2d::log("Utilities::isAspect4by3 %s", "LearnToWriteV2::putCrayonBoardSprite");
        x = 0.935f * v.width;
    }
    // The board lies under its crayons, whose row ends before the next button's column: so it
    // keeps clear of the skip and hint buttons and of the next-letter arrow.
    if (_crayonGrid) x = _crayonGrid->rect.getMidX();
    // A sprite is placed by its centre, so half its height puts its lower edge at y = 0.
    board->setPosition(Vec2(x, hb / 2));
    Common::DomUtils::setSelector(board, BoardSelector);
    // Order 1000 keeps the board below the tracing sprite, which is added at 2000.
    addChild(board, 1000);
}

void LearnToWriteV2::createCrayonGrid() {
    const cocos2d::Size v = Common::Utilities::getVisibleSize();
    // The sizes come from the picture files, so new artwork moves the row. With a visible width of
    // 1000, crayons 40 wide and a button column of 100, the row is 130 wide: a 4:3 screen gets x =
    // min(865, 770) = 770, ending at 900, and other screens get min(700, 770) = 700.
    const float hb = Common::Utilities::getSpriteDimensions(BoardImage).height;
    const cocos2d::Size crayon = Common::Utilities::getSpriteDimensions(CrayonWhiteNonSelected);
    // The row ends before the next button's column.
    const float x = std::min((Common::Utilities::isAspect4by3() ? 0.865f : 0.7f) * v.width,
                             v.width - Tracing::NavigationButtonColumn - 3.25f * crayon.width);
    _crayonGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(x, hb / 2, 3.25f * crayon.width, crayon.height),
                                                             Controls::LayoutGrid::Kind6, 1, 3);
}

void LearnToWriteV2::createSetButtonGrid(int n) {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size s = Common::Utilities::getWinSize();
    const cocos2d::Size button = Common::Utilities::getSpriteDimensions(MeasuredSetButton);
    // A row is at least a button high (and a gap), so the buttons do not lie on each other.
    const float row = std::max(0.1f * s.height, button.height + 2);
    // The block of n rows is centred on the window height. With a height of 640 and buttons 80
    // high, a row is max(64, 82) = 82; seven rows take 574 and start 33 above the area's origin.
    _setButtonGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x, (s.height - row * n) / 2.0f + o.y, button.width, row * n),
        Controls::LayoutGrid::Kind6, n, 1);
}

void LearnToWriteV2::createNavigationGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size v = Common::Utilities::getVisibleSize();
    // Two cells side by side, centred across the width: on a visible width of 1000 they span 350
    // to 650 from the origin.
    _navigationGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect((1.0f - 0.3f) * v.width / 2 + o.x, 0.02f * v.height + o.y, 0.3f * v.width, 0.1f * v.height),
        Controls::LayoutGrid::Kind6, 1, 2);
}

void LearnToWriteV2::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // Clears what an earlier load left, so that a play without a matching object goes straight to
    // the end.
    _completionObject.reset();
    if (_set && _character && _tracingSprite && _set->customKey2 == "completionFrameAnimation") {
        std::unique_ptr<InteractingObjectSet> objects = loadInteractingObjects(InteractingObjectsPath);
        if (objects) {
            for (const InteractingObject& object : objects->objectList) {
                // Objects are matched to the character by name, so an objectId must equal the
                // catalogue name exactly.
                if (object.objectId != _character->name) continue;
                auto* picture = cocos2d::Sprite::create(object.imageUri);
                if (!picture) {
                    cocos2d::log("%s: no picture \"%s\" for \"%s\"", ClassName, object.imageUri.c_str(),
                                 object.objectId.c_str());
                    continue;
                }
                // Relies on getData having placed the tracing sprite: the picture later grows on
                // the spot where the character shrinks.
                picture->setPosition(_tracingSprite->getPosition());
                DomUtils::setSelector(picture, "animObject");
                // At scale 0 the picture is in the tree but not visible until
                // playCompletionFrameAnimation scales it to 1.
                picture->setScale(0);
                addChild(picture, 20000);
                // A copy is kept, because the loaded set is freed at the end of this block while
                // the sounds are needed after the trace.
                _completionObject = std::make_unique<InteractingObject>(object);
            }
        }
    }
    if (_tracingSprite) _tracingSprite->setPointMatcherActive();

    Tracing::putColorBoard(this, quiz);
    // The covers are hung on the crayon nodes, so this has to follow putColorBoard.
    addCrayonCovers();

    // A colour none of the board's crayons draws becomes the last crayon's (violet, palette index
    // 11), so the highlighted crayon is always the one that draws.
    const std::string index = Tracing::ensureBoardColor(this, Controls::ColorPicker::VIOLET);
    // The first highlight is put on directly, as the colour listener is added only afterwards.
    if (cocos2d::Node* crayon = Tracing::crayonWithIndex(this, index)) highlightCrayon(crayon);

    auto* listener = cocos2d::EventListenerCustom::create(
        "menuItemColorChanged", [this](cocos2d::EventCustom* e) { onCrayonColorChanged(e); });
    _colorListener = listener;
    // Scene graph priority ties the listener to this node, and the dispatcher drops it when the
    // node is destroyed, so the captured pointer does not outlive the layer.
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void LearnToWriteV2::addCrayonCovers() {
    for (cocos2d::Node* item : DomUtils::querySelectorAll(this, "menuItem")) {
        auto* cover = cocos2d::Sprite::create(CrayonCoverNonSelected);
        if (!cover) continue;
        const cocos2d::Size s = item->getContentSize();
        // Child positions count from the crayon's lower-left corner, so half its size is its
        // centre.
        cover->setPosition(Vec2(s.width / 2, s.height / 2));
        item->addChild(cover, 1000);
    }
}

// The event's own data is not used; the marked crayon is looked up instead. If none is marked, the
// old highlight stays.
void LearnToWriteV2::onCrayonColorChanged(cocos2d::EventCustom*) {
    if (cocos2d::Node* crayon = Tracing::markedCrayon(this)) highlightCrayon(crayon);
}

void LearnToWriteV2::highlightCrayon(cocos2d::Node* crayon) {
    if (!crayon) return;
    // The old pair is removed wherever it hangs, so at most one crayon is highlighted and a second
    // call for the same crayon does not stack sprites.
    for (const char* selector : {"crayonSelectedHighlight", "crayonSelectedCover"})
        if (cocos2d::Node* old = DomUtils::querySelector(this, selector)) old->removeFromParentAndCleanup(true);
    const cocos2d::Size s = crayon->getContentSize();
    const Vec2 centre(s.width / 2, s.height / 2);
    if (auto* highlight = cocos2d::Sprite::create(CrayonWhiteSelected)) {
        DomUtils::setSelector(highlight, "crayonSelectedHighlight");
        const cocos2d::Color4B colour = Controls::ColorPicker::getInstance()->getColor();
        // The tint multiplies the picture's colours, so a white picture takes on the picker's
        // colour. The picker must already hold the new colour when this runs; its alpha is not
        // used.
        highlight->setColor(cocos2d::Color3B(colour.r, colour.g, colour.b));
        highlight->setPosition(centre);
        // Orders 1500 and 2000 put the highlight above the plain cover at 1000 and the selected
        // cover above both.
        crayon->addChild(highlight, 1500);
    }
    if (auto* cover = cocos2d::Sprite::create(CrayonCoverSelected)) {
        DomUtils::setSelector(cover, "crayonSelectedCover");
        cover->setPosition(centre);
        crayon->addChild(cover, 2000);
    }
    _chosenCrayon = crayon;
}

void LearnToWriteV2::registerTraceListeners() {
    _traceListeners.add(getEventDispatcher(), _tracingSprite,
                        {nullptr, nullptr, [this](cocos2d::EventCustom* e) { onTraceComplete(e); }, nullptr});
}

void LearnToWriteV2::onTraceComplete(cocos2d::EventCustom*) {
    // A repeated completion event must not speak the name or start the closing sequence a second
    // time.
    if (_completed || !_tracingSprite) return;
    _tracingSprite->isDrawing = false;
    if (_set && _character && speaksName(_set->customKey1))
        Services::AudioManager::getInstance()->playAudioFromId(_character->name);
    const bool hindi = _set && _set->type == "hindi";
    auto* sprite = _tracingSprite;
    // The repaint is the first step and the animation follows 0.8 seconds later, which leaves the
    // repainted character visible for a moment.
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this, sprite, hindi]() { Tracing::repaintTrace(this, sprite, hindi ? 0.7f : 0.0f); }),
        cocos2d::DelayTime::create(0.8f), cocos2d::CallFunc::create([this]() { playCompletionFrameAnimation(); }),
        nullptr));
    _completed = true;
}

void LearnToWriteV2::playCompletionFrameAnimation() {
    cocos2d::Node* picture = DomUtils::querySelector(this, "animObject");
    // Both the picture and its object data are needed; without either, the quiz ends at once
    // instead of waiting for an animation.
    if (!picture || !_completionObject) {
        finishTracing();
        return;
    }
    auto* sprite = _tracingSprite;
    // The actions run after this function has returned, so the lambdas capture copies of the
    // object and not references.
    const InteractingObject object = *_completionObject;
    // The character starts to shrink at 0 seconds and the picture to grow at 0.5. The sounds start
    // at 0.5, 1.3 and 2.1. The spawn lasts as long as its longer branch, 2.4 seconds, so
    // finishTracing comes at 2.9.
    picture->runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([sprite]() {
            if (sprite) sprite->runAction(cocos2d::ScaleTo::create(1.0f, 0.0f));
        }),
        cocos2d::DelayTime::create(0.5f),
        cocos2d::Spawn::create(
            cocos2d::ScaleTo::create(1.0f, 1.0f),
            cocos2d::Sequence::create(cocos2d::CallFunc::create([object]() { playAudioById(object.audioSrc1); }),
                                      cocos2d::DelayTime::create(0.8f),
                                      cocos2d::CallFunc::create([object]() { playAudioById(object.audioSrc2); }),
                                      cocos2d::DelayTime::create(0.8f),
                                      cocos2d::CallFunc::create([object]() { playAudioById(object.audioSrc3); }),
                                      cocos2d::DelayTime::create(0.8f), nullptr),
            nullptr),
        cocos2d::CallFunc::create([this]() { finishTracing(); }), nullptr));
}

// Both ways out of the completion step end here. The crayons are disabled before the quiz is
// reported as done.
void LearnToWriteV2::finishTracing() {
    CrayonShelf(this).disableCrayons();
    onQuizProcessingComplete();
}

void LearnToWriteV2::onButtonClicked(cocos2d::Ref* sender) {
    Tracing::handleButtonClick(this, sender, cursor(), setTypes(), _setIndexByType, _characterCount);
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Plays one character to trace beside a column of crayons, leaning on the shared Tracing helpers
 * for opening the play, the buttons and the repaint. getData does much of the building: it fills
 * the members, makes buttons and question schema, and already adds the tracing sprite to the
 * layer. loadView places the schema's items, dresses the crayons, settles a colour and shows the
 * hand. An accepted trace is repainted and followed by two sparkles, then the quiz ends. The
 * static cursor is shared by all layers of this class and is passed both to opening a play and to
 * the button handler.
 */
#include "games/literacy/LearnToWriteV4.h"

#include <algorithm>

#include <new>
#include <string>
#include <vector>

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
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TracingButtons.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingCrayons.h"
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

const char* const ClassName = "LearnToWriteV4";

// Decides by the character's kind, not by its set; characters of other kinds are completed without
// a spoken name.
bool speaksName(const std::string& kind) {
    return kind == "shape" || kind == "letter_spanish" || kind == "letter" || kind == "number";
}

// The letter quizzes' scripts and the second cursive script (the cursive capitals): every set this
// quiz shows a button for opens when the button is tapped.
const std::vector<std::string>& setIds() {
    // Built once, on the first call. The extra id is added to a copy, so the helper's own list
    // stays as it is for its other users.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all = Tracing::letterSetIds();
        all.push_back("cursive_alphabets_2");
        return all;
    }();
    return ids;
}

cocos2d::Sprite* catalogueSprite(const char* objectId) {
    // An id without an image gives null, as does an image that can't be loaded, so callers test
    // the result and leave that decoration out.
    const std::string image = Tracing::catalogueImage(objectId);
    return image.empty() ? nullptr : cocos2d::Sprite::create(image);
}

}  // namespace

LearnToWriteV4* LearnToWriteV4::create() { return createQuizLayer<LearnToWriteV4>(); }

// The trace callbacks capture this layer and must not outlive it. The colour listener needs no
// such step, because the dispatcher drops scene graph listeners together with their node.
LearnToWriteV4::~LearnToWriteV4() { _traceListeners.removeAll(); }

Tracing::TracingCursor& LearnToWriteV4::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

Schema::AttributeQuizSchema* LearnToWriteV4::getData() {
    const std::string quizName = getLaunchInfo() ? getLaunchInfo()->quizName : std::string(ClassName);
    Tracing::TracingCursor& c = cursor();
    Tracing::TracingPlay play;
    _tracingSprite = Tracing::openCharacterPlay(*this, c, play, false);
    // Without a sprite there is nothing to trace; the members below are filled only from a play
    // that was opened.
    if (!_tracingSprite) return nullptr;
    _data = play.data;
    _set = play.set;
    _character = play.character;
    _characterIndex = play.characterIndex;
    _characterCount = play.characterCount;

    // The cast turns a member of this class into the general handler type, which is valid because
    // the target passed along is this very object.
    Tracing::createLetterQuizButtons(this, *_data, c.currentSetIndex, _setIndexById, _setButtonGrid, _navigationGrid,
                                     static_cast<Controls::ButtonHandler>(&LearnToWriteV4::onButtonClicked));

    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();

    _quiz = createSetQuestionSchema(
        *_set, _character ? std::optional<std::string>(_character->kind) : std::nullopt);
    // The grid must exist before the crayons are appended, since they take their places from it.
    createCrayonGrid();
    CrayonShelf::appendCrayons(_quiz, objectStore, "crayon_set6_crayon_", 5, _crayonGrid);

    Tracing::applyTracingParameters(_tracingSprite);
    const float brush = Tracing::brushScaleForSet(_set->id);
    // A scale of zero or less means the set has none of its own, and the sprite keeps the value it
    // has.
    if (brush > 0) _tracingSprite->brushScale = brush;
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 visible = Common::Utilities::getVisibleOrigin();
    // The sprite sits below the middle by a share of the height: in an area 1000 high, 65 points
    // for "cursive_alphabets_2" and 31 for other sets.
    const float drop = (_set->id == "cursive_alphabets_2" ? 0.065f : 0.031f) * area.height;
    _tracingSprite->setPosition(Vec2(area.width / 2 + visible.x, area.height / 2 + visible.y - drop));
    addChild(_tracingSprite, 2000);
    _tracingSprite->setTestingActive();
    registerTraceListeners();
    return _quiz;
}

void LearnToWriteV4::createCrayonGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    // The column ends at the window's right edge: a crayon further right would be cut off.
    const cocos2d::Size v = Common::Utilities::getVisibleSize();
    const float w = 0.15f * a.width;
    // With area and window both 1000 wide and starting at 0, a screen that is not 4 by 3 asks for
    // 910, but a column 150 wide must start at 850 to fit, so 850 is used. The rows fill the
    // height from 0.17 to 0.83, leaving equal margins above and below.
    const float x = std::min((Common::Utilities::isAspect4by3() ? 0.95f : 0.91f) * a.width + o.x,
                             Common::Utilities::getVisibleOrigin().x + v.width - w);
    _crayonGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(x, 0.17f * a.height + o.y, w, 0.66f * a.height), Controls::LayoutGrid::Kind6, 6, 1);
}

void LearnToWriteV4::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    if (_tracingSprite) _tracingSprite->setPointMatcherActive();
    if (cocos2d::Node* board = Tracing::putColorBoard(this, quiz)) board->setPositionY(board->getPositionY() + 40);
    // Has to follow the colour board, because it finds the crayons by searching the layer for the
    // board's menu items.
    addCrayonCovers();

    // Yellow when the colour picked is none of the crayons'; the crayon raised is the one of the
    // colour actually picked (its palette index), never a fixed tag.
    const std::string index = Tracing::ensureBoardColor(this, Controls::ColorPicker::YELLOW);
    if (cocos2d::Node* crayon = Tracing::crayonWithIndex(this, index)) highlightCrayon(crayon);

    // Added after the first crayon has been raised directly, so the opening state does not depend
    // on an event arriving.
    auto* listener = cocos2d::EventListenerCustom::create(
        "menuItemColorChanged", [this](cocos2d::EventCustom* e) { onCrayonColorChanged(e); });
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    showHandHint();
}

void LearnToWriteV4::addCrayonCovers() {
    for (cocos2d::Node* item : DomUtils::querySelectorAll(this, "menuItem")) {
        const cocos2d::Size s = item->getContentSize();
        if (auto* cover = catalogueSprite("quizchrome_set1_crayon_cover")) {
            // The cover goes over the crayon and the shadow, with its negative order, behind it.
            // The highlight added later uses 1500 and so lies above the cover.
            cover->setPosition(Vec2(s.width / 2, s.height / 2));
            item->addChild(cover, 1000);
        }
        if (auto* shadow = catalogueSprite("quizchrome_set1_crayon_selected_shadow")) {
            shadow->setPosition(Vec2(s.width / 2, s.height / 2));
            item->addChild(shadow, -50);
        }
    }
}

void LearnToWriteV4::onCrayonColorChanged(cocos2d::EventCustom*) {
    // The event's content is not used; the crayon marked on the board at this moment decides.
    if (cocos2d::Node* crayon = Tracing::markedCrayon(this)) highlightCrayon(crayon);
}

void LearnToWriteV4::highlightCrayon(cocos2d::Node* crayon) {
    if (!crayon) return;
    // The old highlight is removed first, from whichever crayon holds it, so that no more than one
    // is shown.
    if (cocos2d::Node* old = DomUtils::querySelector(this, "crayonSelectedHighlight")) old->removeFromParentAndCleanup(true);
    if (auto* highlight = catalogueSprite("quizchrome_set1_crayon_selected_highlight")) {
        DomUtils::setSelector(highlight, "crayonSelectedHighlight");
        const cocos2d::Color4B colour = Controls::ColorPicker::getInstance()->getColor();
        highlight->setColor(cocos2d::Color3B(colour.r, colour.g, colour.b));
        const cocos2d::Size s = crayon->getContentSize();
        highlight->setPosition(Vec2(s.width / 2, s.height / 2));
        crayon->addChild(highlight, 1500);
    }
    // The moves are relative, so choosing the raised crayon again leaves it in place: from 85 it
    // goes to 100 and back to 85. The first choice has no earlier crayon to put back.
    if (_raisedCrayon) _raisedCrayon->setPositionX(_raisedCrayon->getPositionX() + 15);
    crayon->setPositionX(crayon->getPositionX() - 15);
    _raisedCrayon = crayon;
}

void LearnToWriteV4::showHandHint() {
    if (!_tracingSprite) return;
    const std::vector<Vec2>& points = _tracingSprite->pathPoints;
    // Leaving here also protects front() below, which needs at least one point.
    if (points.empty()) {
        cocos2d::log("%s: the character \"%s\" has no stroke points; no hand", ClassName,
                     _character ? _character->id.c_str() : "");
        return;
    }
    auto* hand = cocos2d::Sprite::create(HandImage);
    if (!hand) return;
    DomUtils::setSelector(hand, "handHint");
    // The anchor is the picture's top left corner, so that corner follows the stroke. The points
    // can be used as they are because the hand is a child of the tracing sprite.
    hand->setAnchorPoint(Vec2(0, 1));
    hand->setPosition(points.front());
    _tracingSprite->addChild(hand, 20000);
    std::vector<cocos2d::FiniteTimeAction*> steps;
    // Each point takes 0.005 s, so 200 points are traced in 1 s; the hand then rests 0.3 s and
    // removes itself.
    for (const Vec2& p : points) steps.push_back(cocos2d::MoveTo::create(0.005f, p));
    steps.push_back(cocos2d::DelayTime::create(0.3f));
    steps.push_back(cocos2d::CallFunc::create([hand]() {
        hand->stopAllActions();
        hand->removeFromParent();
    }));
    hand->runAction(cocos2d::Sequence::create(steps));
}

void LearnToWriteV4::registerTraceListeners() {
    _traceListeners.add(getEventDispatcher(), _tracingSprite,
                        {nullptr, nullptr, [this](cocos2d::EventCustom* e) { onTraceComplete(e); }, nullptr});
}

void LearnToWriteV4::onTraceComplete(cocos2d::EventCustom*) {
    if (!_tracingSprite) return;
    // Drawing is switched off before the repaint, so that further strokes are not added to the
    // finished character.
    _tracingSprite->isDrawing = false;
    Tracing::repaintTrace(this, _tracingSprite, Tracing::brushScaleForSet(_set ? _set->id : std::string()));
    if (_character && speaksName(_character->kind))
        Services::AudioManager::getInstance()->playAudioFromId(_character->name);
    auto* sprite = _tracingSprite;
    // The sparkles come at 1.2 s and 1.6 s and the quiz ends at 2.8 s. The sprite is a child of
    // the layer that runs this sequence, which is why the callbacks can hold it by plain pointer.
    runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(1.2f),
        cocos2d::CallFunc::create([sprite]() { Tracing::showStarSparkle(sprite, Vec2(20, 40)); }),
        cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([sprite]() { Tracing::showStarSparkle(sprite, Vec2(190, 40)); }),
        cocos2d::DelayTime::create(1.2f), cocos2d::CallFunc::create([this]() { onQuizProcessingComplete(); }),
        nullptr));
}

void LearnToWriteV4::onButtonClicked(cocos2d::Ref* sender) {
    // The index map is the one given to createLetterQuizButtons in getData, so the buttons and
    // this handler work with the same set positions.
    Tracing::handleButtonClick(this, sender, cursor(), setIds(), _setIndexById, _characterCount);
}

}  // namespace Quiz
}  // namespace QvApp

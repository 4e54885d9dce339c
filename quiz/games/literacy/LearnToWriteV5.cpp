/*
 * Sets up and runs one round of tracing a character. getData picks the set and the character,
 * works out where the character stands in each look and returns the schema, or null when there is
 * nothing to play; loadView then depends on those fields to build the sprite, the crayons and the
 * look. Drawing events start and stop the laugh. applyLook does the swapping between monster and
 * green board, so at most one of them exists at a time. An accepted trace passes through
 * onTraceComplete and, after a short delay, finishTracing.
 */
#include "games/literacy/LearnToWriteV5.h"

#include <algorithm>

#include <new>
#include <stdexcept>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/EventCustom.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "storage/DataStore.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingCursor.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using cocos2d::Vec2;

namespace {
const char* const kGreenBoard = "common/chrome/quiz/greenboard.png";
const char* const kToggleOn = "common/chrome/toggle_buttons/monster/monster_on.png";
const char* const kToggleOff = "common/chrome/toggle_buttons/monster/monster_off.png";
const char* const kMonsterStill = "common/animation/monster_laugh/monster_laugh_0.png";
const char* const kMonsterFrame = "common/animation/monster_laugh/monster_laugh_{0}.png";
const char* const kLaughMusic = "effect_monster_laughing";
const char* const kForcedMonsterSet = "shape_2";
const char* const kStartDot = "common/chrome/quiz/trace_start_dot.png";

// Both ends are included: 0 to 49 gives 50 frames, or 5 seconds at 0.1 each, and 47 to 59 gives 13
// frames, or 1.3 seconds. The original frame is not restored, so the sprite stays on the last
// picture shown.
cocos2d::Animation* laughFrames(int first, int last) {
    auto* animation = cocos2d::Animation::create();
    for (int i = first; i <= last; ++i) animation->addSpriteFrameWithFile(Utilities::format(kMonsterFrame, i));
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(false);
    return animation;
}
}  // namespace

// The local static is made on the first call and shared by every layer of this class, so the
// position outlives a single play.
Tracing::TracingCursor& LearnToWriteV5::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

LearnToWriteV5* LearnToWriteV5::create() { return createQuizLayer<LearnToWriteV5>(); }

Schema::AttributeQuizSchema* LearnToWriteV5::getData() {
    // applyLook creates a sprite only where its pointer is null, so both must be cleared before a
    // new view is built.
    _greenBoard = nullptr;
    _monster = nullptr;
    _shelf.setLayer(this);
    const QuizLaunchInfo* launch = getLaunchInfo();
    const std::string quizName = launch && !launch->quizName.empty() ? launch->quizName : "LearnToWriteV5";
    _data = QuizManager::getInstance()->getQuizData(quizName);
    // An empty set list has to stop here, because the line that picks the set indexes into it.
    if (!_data || _data->sets.empty()) {
        cocos2d::log("LearnToWriteV5: quiz \"%s\" has no sets to play", quizName.c_str());
        return nullptr;
    }
    _set = _data->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(_data->sets.size())))].get();
    objectStore = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();

    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    // With an area of 1000 by 600 at origin (0, 0) this gives (440, 216). A board picture 400 high
    // gives (500, 204), which leaves its lower edge 4 points above the area's bottom.
    _monsterPoint = Vec2(0.44f * area.width + o.x, 0.36f * area.height + o.y);
    const cocos2d::Size board = Utilities::getSpriteDimensions(kGreenBoard);
    _boardPoint = Vec2(area.width / 2 + o.x, board.height / 2 + o.y + 4);

    _characterCount = static_cast<int>(_set->objects.size());
    _characterIndex = Tracing::takeCharacterIndex(cursor(), _characterCount);
    _character = Tracing::catalogueCharacter(quizName, *_set, _characterIndex);
    // Nothing has been allocated yet, so there is no record to free on this path.
    if (!_character) return nullptr;

    _record = createBoardQuizSchema(*_set, _set->id);
    createCrayonGrid();
    // On failure the record is never handed to the caller, so it is deleted here.
    if (!CrayonShelf::appendCrayons(_record, objectStore, "crayon_set7_crayon_", 4, _crayonGrid)) {
        delete _record;
        return nullptr;
    }
    return _record;
}

void LearnToWriteV5::createCrayonGrid() {
    // For a visible width of 1024 on a 4:3 screen the first argument is about 886 plus the origin;
    // on other shapes a width of 1280 gives 1024.
    const float f = Utilities::isAspect4by3() ? 0.865f : 0.8f;
    _crayonGrid = createCrayonRow(f * Utilities::getVisibleSize().width + getQuizAreaOrigin().x,
                                  getQuizAreaOrigin().y, 0.3f);
}

void LearnToWriteV5::loadView(Schema::AttributeQuizSchema* quiz) {
    _tracing = createBoardTracingSprite(_character->imagePath);
    if (!_tracing) throw std::runtime_error("no tracing sprite");
    // A shape is one filled area with its rim round its edge and its path along the rim, with
    // nothing else near: a finger following the rim may run the boards' full distance off the path.
    // (The narrower distance of a thinly drawn character keeps a letter's strokes apart; on a shape
    // it would hold the finger within a few points of a line drawn at the very edge.)
    if (_character->kind == "shape") {
        _tracing->setallowedDeviation(TraceDeviation);
        _tracing->setAllowedDeviationBuffer(TraceDeviationBuffer);
    }
    showStartCue();
    // This is only a starting place: applyLook moves the sprite to the point that belongs to the
    // look. Its order of 2000 keeps it above the monster at 800 and the board at 500.
    _tracing->setPosition(_monsterPoint);
    addChild(_tracing, 2000);
    _tracing->setTestingActive();
    registerTraceListeners();
    _completed = false;
    _tracing->setPointMatcherActive();

    _shelf.putBoard(quiz->colorBoards, _crayonGrid);

    if (_set->id == kForcedMonsterSet)
        applyLook(true, false);  // this set always shows the monster; the child's own choice stays stored
    else
        createMonsterToggle();
    _shelf.listenToColorChanges();
}

// The dot is a child of the tracing sprite and uses its coordinates, so it follows when applyLook
// moves the sprite. A character without strokes, or with an empty first stroke, gets no dot.
void LearnToWriteV5::showStartCue() {
    if (_tracing->pathStrokes.empty() || _tracing->pathStrokes.front().empty()) return;
    auto* dot = cocos2d::Sprite::create(kStartDot);
    if (!dot) return;
    dot->setPosition(_tracing->pathStrokes.front().front());
    DomUtils::setSelector(dot, StartCueSelector);
    // Under the ink: the child's first touch paints over it.
    _tracing->addChild(dot, 0);
}

void LearnToWriteV5::createMonsterToggle() {
    // In an area 1000 wide, a button 100 wide is centred at min(980, 946) = 946, so its right edge
    // is at 996. Buttons up to 32 wide use 980 instead.
    const cocos2d::Size t = Utilities::getSpriteDimensions(kToggleOn);
    const cocos2d::Size area = getQuizAreaSize();
    // Its centre stands in far enough for the whole button to show at the window's right edge.
    const Vec2 position(std::min(area.width - 20, area.width - t.width / 2 - 4),
                        area.height - (Utilities::getNavButtonsYOffset() + 30 + t.height));
    const bool initial = Storage::DataStoreManager::getInstance()->getUser()->getBoolKey(MonsterEnabledKey, false);
    auto* toggle = Controls::ToggleButtonV2::create(kToggleOn, kToggleOff, [this](bool on) { onMonsterToggled(on); },
                                                    initial);
    if (!toggle) return;
    toggle->setPosition(position);
    DomUtils::setSelector(toggle, "monster_toggle");
    addChild(toggle, 502);
    _toggle = toggle;
    // The toggle does not report its first state: show the stored look now (storing it again
    // changes nothing).
    applyLook(initial, false);
}

// Repeating the same look creates no second sprite, since the pointers tell what is already there.
// They must be set to null whenever a sprite is removed, or the next switch would use a sprite
// that is gone.
void LearnToWriteV5::applyLook(bool on, bool store) {
    if (store) Storage::DataStoreManager::getInstance()->getUser()->setKey(MonsterEnabledKey, on ? "true" : "false", -1);
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    if (on) {
        if (!_monster) {
            _monster = cocos2d::Sprite::create(kMonsterStill);
            if (_monster) {
                _monster->setPosition(area.width / 2 + o.x, area.height / 2 + o.y - 15);
                DomUtils::setSelector(_monster, "monster_base_sprite");
                _monster->setScale(1.3f);
                addChild(_monster, 800);
            }
        }
        _laughing = false;
        if (_greenBoard) {
            _greenBoard->removeFromParent();
            _greenBoard = nullptr;
        }
        if (_tracing) _tracing->setPosition(_monsterPoint);
    } else {
        if (_monster) {
            // This must come before the monster's pointer is cleared: stopMonsterLaugh resets
            // _laughing only while there is a monster, and it silences the laugh only if that flag
            // was set.
            if (_laughing) stopMonsterLaugh();
            _monster->removeFromParent();
            _monster = nullptr;
        }
        if (!_greenBoard) {
            _greenBoard = cocos2d::Sprite::create(kGreenBoard);
            if (_greenBoard) {
                _greenBoard->setPosition(_boardPoint);
                addChild(_greenBoard, 500);
            }
        }
        if (_tracing) _tracing->setPosition(_boardPoint);
    }
}

void LearnToWriteV5::registerTraceListeners() {
    // The handlers are told apart by their place in the list: the third accepts the trace, the
    // fifth starts the laugh and the sixth stops it. Each compares the event's user data with this
    // layer's sprite, so events about another sprite are ignored.
    _listeners.add(this, _tracing,
                   {nullptr, nullptr, [this](cocos2d::EventCustom* e) {
                        if (e->getUserData() == _tracing) onTraceComplete();
                    },
                    nullptr, [this](cocos2d::EventCustom* e) {
                        if (e->getUserData() == _tracing) startMonsterLaugh();
                    },
                    [this](cocos2d::EventCustom* e) {
                        if (e->getUserData() == _tracing) stopMonsterLaugh();
                    }});
}

void LearnToWriteV5::startMonsterLaugh() {
    // Without a monster, as on the green board, there is no laugh. The flag keeps a repeated event
    // from restarting the animation and the music.
    if (!_monster || _laughing) return;
    auto* laugh = cocos2d::Animate::create(laughFrames(0, 49));
    _monster->stopAllActions();
    // One round is 5 seconds of frames and a 0.3 second pause; 1000 rounds last about 88 minutes,
    // far longer than a stroke.
    _monster->runAction(cocos2d::Repeat::create(
        cocos2d::Sequence::create(laugh, cocos2d::DelayTime::create(0.3f), nullptr), 1000));
    Services::AudioManager::getInstance()->playBackgroundMusicFromId(kLaughMusic, 1.0f);
    _laughing = true;
}

void LearnToWriteV5::stopMonsterLaugh() {
    // The flag is read first because the block below clears it, and the music decision at the end
    // still needs the old value.
    const bool wasLaughing = _laughing;
    if (_monster) {
        // The laugh would otherwise keep running and change the same sprite's picture as the
        // closing frames.
        _monster->stopAllActions();
        auto* close = cocos2d::Animate::create(laughFrames(47, 59));
        close->setTag(LaughEndActionTag);
        _monster->runAction(close);
        _laughing = false;
    }
    // Only the laugh is silenced: with no laugh playing, the quiz's own music goes on.
    if (wasLaughing) Services::AudioManager::getInstance()->stopAllBackgroundAudio();
}

void LearnToWriteV5::onTraceComplete() {
    // A second acceptance event during the delay would otherwise schedule finishTracing twice.
    if (_completed) return;
    _tracing->isDrawing = false;
    disableTouches();
    repaintTrace(_tracing, this, _set->id == "hindi" ? 0.7f : 0.0f);
    _completed = true;
    // The delay runs as an action of this layer, so the callback goes away with the layer's other
    // actions when it is cleaned up.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.3f),
                                        cocos2d::CallFunc::create([this]() { finishTracing(); }), nullptr));
}

void LearnToWriteV5::finishTracing() {
    _shelf.disableCrayons();
    onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp

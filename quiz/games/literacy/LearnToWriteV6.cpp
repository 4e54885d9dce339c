/*
 * Runs a tracing round with set buttons, an animated blob and, for some sets, a board with gears.
 * getData opens the set and character held by the class-wide cursor and builds the buttons, board
 * and crayon schema; loadView follows and adds the tracing sprite and the blob. A set button only
 * changes the cursor and then raises the skip event, so the new choice is read by a later getData.
 * Drawing events turn the blob by way of runBlob, and an accepted trace makes it jump, blocks
 * further turns and ends the quiz after a delay.
 */
#include "games/literacy/LearnToWriteV6.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventCustom.h"
#include "base/Log.h"
#include "common/ads/AdsManager.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/QvButton.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingCursor.h"
#include "games/literacy/TracingLaunchSet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using cocos2d::Vec2;

namespace {
const char* const kIdleFront = "common/animation/blob_character/character_idle_front/character_idle_front{0}.png";
const char* const kIdleSide = "common/animation/blob_character/character_idle_side/character_idle_side_{0}.png";
const char* const kJump = "common/animation/blob_character/character_jump/character_jump_{0}.png";
const char* const kTurn = "common/animation/blob_character/character_turn/character_turn_{0}.png";
const char* const kNoSetBar = "no_set_selection_bar";
const int kBlobActionTag = 4711;

// These sets get the gear board. The wider test below adds three more that a button may switch to:
// "hindi" can be chosen, for example, but is shown without a board.
bool isGearScript(const std::string& id) {
    return id == "capital_alphabets" || id == "small_alphabets" || id == "numbers" || id == "shapes";
}
bool isSwitchableScript(const std::string& id) {
    return isGearScript(id) || id == "hindi" || id == "spanish" || id == "english";
}
// The key compared here is the set's customKey1, not its id, so "number" is matched rather than
// "numbers".
bool speaksCharacter(const std::string& key) {
    return key == "shape" || key == "letter_spanish" || key == "letter" || key == "number";
}
// A missing store or an unknown id gives an empty path, which createSetButtons uses to leave a
// button out.
std::string imageOf(RealWorld::RealWorldObjectMetaInfoStore* store, const std::string& id) {
    Schema::RealWorldObjectSchema* object = store ? store->getObject(id) : nullptr;
    return object ? object->imagePath : std::string();
}
}  // namespace

// One cursor serves every layer of the class: onButtonClicked writes the set and character into
// it, and the next layer's getData reads them.
Tracing::TracingCursor& LearnToWriteV6::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

LearnToWriteV6* LearnToWriteV6::create() { return createQuizLayer<LearnToWriteV6>(); }

Schema::AttributeQuizSchema* LearnToWriteV6::getData() {
    _shelf.setLayer(this);
    const QuizLaunchInfo* launch = getLaunchInfo();
    const std::string quizName = launchQuizName();
    Tracing::TracingCursor& c = cursor();
    const QuizPlayData opened = openPlayData(Tracing::cursorSetChoice(*this, c, true));
    if (!opened) return nullptr;
    _data = opened.data;
    _set = opened.set;
    const int n = static_cast<int>(_data->sets.size());
    objectStore = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    setPanelAdWanted(true);
    _setIndexById.clear();
    // With a repeated id, emplace keeps the first index and ignores the later one.
    for (int i = 0; i < n; ++i) _setIndexById.emplace(_data->sets[static_cast<size_t>(i)]->id, i);
    // The buttons appear only when there is more than one set, the launch puts no constraint on
    // the sets and the current set does not opt out. The grid has to be made first, because
    // createSetButtons reads its positions.
    if (n > 1 && !(launch && launch->setAvailabilityConstraint) && _set->customKey2 != kNoSetBar) {
        createSetButtonGrid(n);
        createSetButtons();
    }
    if (_set->isFullBleed) applyFullBleed();

    _characterCount = static_cast<int>(_set->objects.size());
    _characterIndex = Tracing::takeCharacterIndex(c, _characterCount);
    _character = Tracing::catalogueCharacter(quizName, *_set, _characterIndex);
    if (!_character) return nullptr;

    _record = createBoardQuizSchema(*_set, _set->customKey1);
    const Vec2 o = getQuizAreaOrigin();
    // With a visible width of 1280 and an origin of 0, the first argument is 64 + 40 = 104.
    _crayonGrid = createCrayonRow(0.05f * Utilities::getVisibleSize().width + o.x + 40, o.y, 0.6f);
    createGearBoard();
    if (!CrayonShelf::appendCrayons(_record, objectStore, "crayon_set5_crayon_", 4, _crayonGrid)) {
        // The record has not been returned yet, so this layer still has to free it.
        delete _record;
        return nullptr;
    }
    return _record;
}

void LearnToWriteV6::createSetButtonGrid(int n) {
    // One picture's size serves for all cells, so the column is n of these heights tall and
    // centred in the area. Five buttons 80 high in an area 600 high start at (600 - 400) / 2 = 100
    // and end at 500.
    const cocos2d::Size b =
        Utilities::getSpriteDimensions(imageOf(objectStore, "quizchrome_set1_button_press_capital_alphabets"));
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Rect rect(o.x, (getQuizAreaSize().height - n * b.height) / 2 + o.y, b.width, n * b.height);
    _buttonGrid = Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, n, 1);
}

void LearnToWriteV6::createSetButtons() {
    const int n = static_cast<int>(_data->sets.size());
    for (int i = 0; i < n; ++i) {
        const std::string& id = _data->sets[static_cast<size_t>(i)]->id;
        // The set being played gets the pressed picture and the others the normal one.
        const std::string image = imageOf(
            objectStore, (id == _set->id ? "quizchrome_set1_button_press_" : "quizchrome_set1_button_") + id);
        if (image.empty()) {
            cocos2d::log("LearnToWriteV6: no button picture for set \"%s\"; its button is left out", id.c_str());
            continue;
        }
        auto* button = Controls::QvButton::createButtonWithLayer(
            id, image, this, static_cast<Controls::ButtonHandler>(&LearnToWriteV6::onButtonClicked));
        if (!button) continue;
        button->setOpacity(100);
        // Positions are handed out in reverse: of five sets, the first takes location 4 and the
        // last location 0. The index comes from the set's own number, so a button left out leaves
        // a gap and does not shift the rest.
        button->setPosition(_buttonGrid->locations[static_cast<size_t>(n - 1 - i)]);
        addChild(button, 800);
    }
}

void LearnToWriteV6::onButtonClicked(cocos2d::Ref* sender) {
    if (!sender) {
        if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
        return;
    }
    // onTraceComplete switches touches off, so a press after acceptance can no longer change the
    // set or skip the ending.
    if (!areTouchesEnabled()) return;
    auto* name = static_cast<std::string*>(DomUtils::getData(static_cast<cocos2d::Node*>(sender), "CustomUserData"));
    if (name && isSwitchableScript(*name)) {
        auto it = _setIndexById.find(*name);
        // An id that is not among this quiz's sets leaves the cursor as it was.
        if (it != _setIndexById.end()) {
            cursor().currentSetIndex = it->second;
            // The old position belongs to the previous set, which may have more characters, so the
            // new set starts from its first.
            cursor().characterCursor = 0;
            Common::Instrumentation::getInstance()->logEventWithName(108, Common::InstEvent::GetStringFromInstType(3501));
        }
    }
    // Custom events are delivered at once, inside this call, so the cursor has to be written
    // before it. The event is raised even when the set did not change.
    getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameSkipEvent);
}

void LearnToWriteV6::createGearBoard() {
    float s = 1.0f;
    if (Utilities::isAspect4by3()) s = 0.8f;
    else if (Utilities::isAspect19by9() || Utilities::isAspect2by1()) s = 0.9f;
    if (!isGearScript(_set->id)) return;
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 p(0.5f * area.width + o.x, 0.5f * area.height + o.y - 15);
    auto* bottom = cocos2d::Sprite::create(imageOf(objectStore, "quizchrome_set1_board_bottom"));
    auto* top = cocos2d::Sprite::create(imageOf(objectStore, "quizchrome_set1_board_top"));
    // Both pictures are checked before either is added, so half a board is never shown.
    if (!bottom || !top) {
        cocos2d::log("LearnToWriteV6: the gear board's pictures are missing; no board is shown");
        return;
    }
    bottom->setPosition(p);
    bottom->setScale(s);
    addChild(bottom, 500);
    top->setPosition(p);
    top->setScale(s);
    addChild(top, 505);
    // The gears are children of the bottom picture, so they are placed in its unscaled coordinates
    // and take on its position and scale. They are drawn with it, and therefore under the top
    // picture at 505.
    const cocos2d::Size b = bottom->getContentSize();
    const cocos2d::Size g = Utilities::getSpriteDimensions(imageOf(objectStore, "quizchrome_set1_gear"));
    // For a board of 600 by 400 and gears of 100 by 100, the centres are at x 565 and 15 and y 365
    // and 35. The gears therefore stick out 15 points at the right, top and bottom and 35 at the
    // left.
    for (const Vec2& at : {Vec2(b.width - 0.35f * g.width, b.height - 0.35f * g.height),
                           Vec2(b.width - 0.35f * g.width, 0.35f * g.height),
                           Vec2(0.15f * g.width, b.height - 0.35f * g.height), Vec2(0.15f * g.width, 0.35f * g.height)})
        if (cocos2d::Sprite* gear = createGear(at)) bottom->addChild(gear, 500);
}

cocos2d::Sprite* LearnToWriteV6::createGear(const Vec2& position) {
    auto* gear = cocos2d::Sprite::create(imageOf(objectStore, "quizchrome_set1_gear"));
    if (!gear) return nullptr;
    gear->setPosition(position);
    // The speed is in degrees per second: a draw of 40 gives 190. The second draw reverses the
    // direction only when it is 1, so the gears can differ in both speed and direction.
    float speed = static_cast<float>(Utilities::getRandomNumberWithinRange(0, 100) + 150);
    if (Utilities::getRandomNumberWithinRange(0, 2) == 1) speed = -speed;
    gear->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(1.0f, speed), 10000));
    return gear;
}

void LearnToWriteV6::loadView(Schema::AttributeQuizSchema* quiz) {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    _tracing = createBoardTracingSprite(_character->imagePath);
    // Everything below uses the sprite without further checks, so loading stops here if there is
    // none.
    if (!_tracing) throw std::runtime_error("no tracing sprite");
    _tracing->setPosition((Utilities::isAspect4by3() ? 0.45f : 0.5f) * area.width + o.x, 0.5f * area.height + o.y - 15);
    addChild(_tracing, 2000);
    _tracing->setTestingActive();
    registerTraceListeners();
    _completed = false;
    _tracing->setPointMatcherActive();

    _shelf.putBoard(quiz->colorBoards, _crayonGrid);

    auto* cache = cocos2d::Director::getInstance()->getTextureCache();
    // The 78 blob pictures are loaded in the background so that later animations can find them in
    // the texture cache. The callback is empty because only the cache entry is wanted.
    const auto preload = [cache](const char* tmpl, int first, int last) {
        for (int i = first; i <= last; ++i)
            cache->addImageAsync(Utilities::format(tmpl, i), [](cocos2d::Texture2D*) {});
    };
    preload(kIdleFront, 0, 23);
    preload(kIdleSide, 0, 23);
    preload(kJump, 0, 23);
    preload(kTurn, 0, 5);

    _blob = cocos2d::Sprite::create(Utilities::format(kIdleFront, 0));
    if (_blob) {
        _blob->setPosition(0.85f * area.width + o.x, 0.4f * area.height + o.y);
        DomUtils::setSelector(_blob, "blob_character");
        addChild(_blob, 800);
    }
    // This has to be cleared before the idle loop starts, since runBlob refuses ordinary
    // animations while the flag is set.
    _jumping = false;
    playBlobIdleFront();
    _shelf.listenToColorChanges();
}

// Plays the frames from first to last, both included, in either direction. More than one loop
// simply repeats them; a single run is treated as a turn and passes on to an idle loop. Without a
// blob it does nothing, and during a jump it acts only if evenWhenJumping is set.
void LearnToWriteV6::runBlob(const std::string& frameTemplate, int first, int last, int loops, bool evenWhenJumping) {
    if (!_blob || (_jumping && !evenWhenJumping)) return;
    auto* animation = cocos2d::Animation::create();
    const int step = first <= last ? 1 : -1;
    // The end test sits inside the loop because the direction varies: 5 to 0 yields six frames,
    // and equal ends yield one.
    for (int i = first;; i += step) {
        animation->addSpriteFrameWithFile(Utilities::format(frameTemplate, i));
        if (i == last) break;
    }
    animation->setDelayPerUnit(0.04f);
    animation->setRestoreOriginalFrame(false);
    // This also drops a turn's pending callback, so an interrupted turn cannot start its idle loop
    // later.
    _blob->stopAllActions();
    cocos2d::Action* action = nullptr;
    if (loops > 1) {
        // At 0.04 seconds a frame, 24 frames take 0.96 seconds, so 1000 loops last 16 minutes.
        action = cocos2d::Repeat::create(cocos2d::Animate::create(animation), static_cast<unsigned>(loops));
    } else {
        // A turn: then the idle loop of the side it turned to.
        const bool toSide = frameTemplate == kTurn && step > 0;
        // The direction decides what follows: frames 0 to 5 lead to the side idle and 5 to 0 to
        // the front idle. The turn itself takes 0.24 seconds.
        action = cocos2d::Sequence::create(cocos2d::Animate::create(animation), cocos2d::CallFunc::create([this, toSide]() {
                                               if (toSide) playBlobIdleSide();
                                               else playBlobIdleFront();
                                           }),
                                           nullptr);
    }
    action->setTag(kBlobActionTag);
    _blob->runAction(action);
}

void LearnToWriteV6::playBlobIdleFront() { runBlob(kIdleFront, 0, 23, 1000, false); }
void LearnToWriteV6::playBlobIdleSide() { runBlob(kIdleSide, 0, 23, 1000, false); }
void LearnToWriteV6::turnBlobToSide() { runBlob(kTurn, 0, 5, 1, false); }
// The same six frames as the turn to the side, played backwards.
void LearnToWriteV6::turnBlobToFront() { runBlob(kTurn, 5, 0, 1, false); }

void LearnToWriteV6::playBlobJump() {
    runBlob(kJump, 0, 23, 1000, true);
    // From here on, turns and idle loops are refused, so a drawing event that arrives late cannot
    // interrupt the jump.
    _jumping = true;
}

void LearnToWriteV6::registerTraceListeners() {
    // Wraps a member function as an event handler that runs only when the event carries this
    // layer's own sprite.
    const auto mine = [this](void (LearnToWriteV6::*step)()) {
        return [this, step](cocos2d::EventCustom* e) {
            if (e->getUserData() == _tracing) (this->*step)();
        };
    };
    _listeners.add(this, _tracing,
                   {nullptr, nullptr, mine(&LearnToWriteV6::onTraceComplete), nullptr,
                    mine(&LearnToWriteV6::turnBlobToSide), mine(&LearnToWriteV6::turnBlobToFront)});
}

void LearnToWriteV6::onTraceComplete() {
    // Acceptance counts once; a repeated event would speak the name again and schedule a second
    // ending.
    if (_completed) return;
    if (speaksCharacter(_set->customKey1)) Services::AudioManager::getInstance()->playAudioFromId(_character->name);
    _tracing->isDrawing = false;
    disableTouches();
    repaintTrace(_tracing, this, _set->id == "hindi" ? 0.7f : 0.0f);
    playBlobJump();
    _completed = true;
    // The 1 second wait leaves room for one full jump of 0.96 seconds before the quiz ends.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f),
                                        cocos2d::CallFunc::create([this]() { finishTracing(); }), nullptr));
}

void LearnToWriteV6::finishTracing() {
    // The crayons are switched off before the quiz is reported as done, so the colour can no
    // longer be changed from them by then.
    _shelf.disableCrayons();
    onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp

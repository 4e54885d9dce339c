/*
 * Runs a play in two phases. getData settles the set, character, candy points and crayon row in
 * members, and returns null when the quiz has no set, no character is found or the crayon row
 * can't be filled. loadView then builds the nodes from those members, so it needs a getData that
 * succeeded. The completion listener leads to one timed sequence on the layer: candies at once,
 * feeding after 1 s, end of the quiz after 2.5 s. The cursors are function statics, shared by all
 * layers of this class, which lets the next play go on where the last one stopped.
 */
#include "games/literacy/LearnToWriteV3.h"

#include <algorithm>

#include <new>
#include <stdexcept>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/EventCustom.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/QuizManager.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingCursor.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using cocos2d::Vec2;

namespace {
// In these patterns {0} and {1} both take the scene, for the folder and the file name. With scene
// "170", kind 3 and frame 1 the candy pattern gives
// "common/scenes/scene170/rws170_candy_3_frame_1.png".
const char* const kChalk = "common/scenes/scene{0}/rws{1}_chalk.png";
const char* const kShelf = "common/scenes/scene{0}/rws{1}_chalk_shelf.png";
const char* const kMonsterWaiting = "common/scenes/scene{0}/rws{1}_cute_monster_waiting_frame_{2}.png";
const char* const kMonsterEating = "common/scenes/scene{0}/rws{1}_cute_monster_frame_{2}.png";
const char* const kCandy = "common/scenes/scene{0}/rws{1}_candy_{2}_frame_{3}.png";
const char* const kBlackboard = "quizchrome_set1_LearnToWriteV3_blackboard";
const char* const kChalkPrefix = "crayon_set3_crayon_";
const char* const kMovingSound = "effect_object_moving";
const char* const kMunchSound = "voice_paper_crumbled";
}  // namespace

Tracing::TracingCursor& LearnToWriteV3::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

Tracing::SetCursors& LearnToWriteV3::setCursors() {
    static Tracing::SetCursors sets;
    return sets;
}

LearnToWriteV3* LearnToWriteV3::create() { return createQuizLayer<LearnToWriteV3>(); }

// Fills patterns that need nothing but the scene; those with a kind or frame number call
// Utilities::format themselves.
std::string LearnToWriteV3::sceneAsset(const char* pattern) const { return Utilities::format(pattern, _scene, _scene); }

Schema::AttributeQuizSchema* LearnToWriteV3::getData() {
    _shelf.setLayer(this);
    const QuizLaunchInfo* launch = getLaunchInfo();
    const std::string quizName = launch && !launch->quizName.empty() ? launch->quizName : "LearnToWriteV3";
    _data = QuizManager::getInstance()->getQuizData(quizName);
    // This test must come before the set is picked: the index below is taken from the number of
    // sets and used on the vector without a further check.
    if (!_data || _data->sets.empty()) {
        cocos2d::log("LearnToWriteV3: quiz \"%s\" has no sets to play", quizName.c_str());
        return nullptr;
    }
    _set = _data->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(_data->sets.size())))].get();
    // The scene has to be known before createCrayonGrid, which measures the chalk image of this
    // scene.
    _scene = _set->customKey2;
    // A missing file or a character without an entry shows no candies; the play goes on.
    const TracingData tracing = loadTracingData("json/tracing_data/" + _set->customKey1 + ".json");

    // Set before createCrayonGrid and createBlackboard, which both look up catalogue objects
    // through it.
    objectStore = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();

    _characterCount = static_cast<int>(_set->objects.size());
    // Plays walk through the sets (letters, numbers, ...): each set goes on from its own next
    // character, so that every character of every set comes in turn.
    Tracing::followSet(cursor(), setCursors(), _set->id);
    _characterIndex = Tracing::takeCharacterIndex(cursor(), _characterCount);
    _character = Tracing::catalogueCharacter(quizName, *_set, _characterIndex);
    if (!_character) return nullptr;
    // The list may be empty. showCandies then adds nothing, while the monster's meal and the end
    // of the quiz still run on the same timing.
    _candyPositions = candyPositionsFor(tracing, _character->id);

    auto* record = createBoardQuizSchema(*_set, _set->id);
    createCrayonGrid();
    if (!_crayonGrid || !CrayonShelf::appendCrayons(record, objectStore, kChalkPrefix, 4, _crayonGrid)) {
        // The record has not been handed to the caller yet, so it is freed here when the crayons
        // can't be added.
        delete record;
        return nullptr;
    }
    return record;
}

void LearnToWriteV3::createCrayonGrid() {
    // The chalk is only measured: four chalks side by side make the grid. A cell is as wide as the
    // widest chalk the shelf shows, so that no chalk lies on its neighbour.
    cocos2d::Size chalk = Utilities::getSpriteDimensions(sceneAsset(kChalk));
    // The ids run from 1 to 4, matching the count given to appendCrayons. Each shown chalk counts
    // with 4 points to spare: if the scene's chalk is 50 wide and the widest shown one 64, a cell
    // becomes 68 and the row 272. The height stays that of the scene's chalk.
    for (int i = 1; objectStore && i <= 4; ++i)
        if (Schema::RealWorldObjectSchema* shown = objectStore->getObject(kChalkPrefix + Utilities::itos(i)))
            chalk.width = std::max(chalk.width, Utilities::getSpriteDimensions(shown->imagePath).width + 4);
    _crayonGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 4 * chalk.width, chalk.height),
                                                             Controls::LayoutGrid::Kind6, 1, 4);
}

void LearnToWriteV3::createBlackboard() {
    // Scene "170" uses the plain id; every other scene uses the one ending in "_1".
    const std::string id = _scene == "170" ? std::string(kBlackboard) : std::string(kBlackboard) + "_1";
    Schema::RealWorldObjectSchema* board = objectStore ? objectStore->getObject(id) : nullptr;
    _blackboard = board ? cocos2d::Sprite::create(board->imagePath) : nullptr;
    // loadView reads the board's size and hangs the tracing sprite on it, so a missing entry or
    // image stops the view here.
    if (!_blackboard) throw std::runtime_error("no blackboard \"" + id + "\"");
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 visible = Utilities::getVisibleOrigin();
    // The factor puts the board's centre a little below the middle: in an area 1000 high it lies
    // at 465 instead of 500, plus the visible origin.
    _blackboard->setPosition(area.width / 2 + visible.x, 0.93f * area.height / 2 + visible.y);
    addChild(_blackboard, 1000);
}

void LearnToWriteV3::loadView(Schema::AttributeQuizSchema* quiz) {
    createBlackboard();
    const cocos2d::Size board = _blackboard->getContentSize() * 1.2f;
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 o = getQuizAreaOrigin();

    auto* main = Controls::div::create(board);
    main->setIgnoreAnchorPointForPosition(false);
    main->setAnchorPoint(Vec2(0.5f, 0.5f));
    main->setPosition(area.width / 2 + o.x, area.height / 2 + o.y);
    addChild(main, 1000);

    _tracing = createBoardTracingSprite(_character->imagePath);
    if (!_tracing) throw std::runtime_error("no tracing sprite");
    const cocos2d::Size boardSize = _blackboard->getContentSize();
    // The position is in the blackboard's own space, as the sprite becomes its child; half the
    // content size is therefore the board's middle.
    _tracing->setPosition(boardSize.width / 2, boardSize.height / 2);
    _blackboard->addChild(_tracing, 2000);
    _tracing->setTestingActive();
    registerTraceListeners();
    _completed = false;
    _tracing->setPointMatcherActive();

    // The monster waits at the left.
    auto* monster = cocos2d::Sprite::create(Utilities::format(kMonsterWaiting, _scene, _scene, 1));
    // Without the image the play goes on: candyTarget falls back to a fixed point and feedMonster
    // skips the chewing.
    if (monster) {
        DomUtils::setSelector(monster, MonsterSelector);
        auto* left = Controls::div::create(cocos2d::Size(0.4f * board.width, board.height));
        left->setGlobalZOrder(500);
        left->addChildToLeftBottom(monster);
        // A shift relative to the place the box has just given the monster, so it must follow the
        // adding.
        if (_scene == "198") monster->setPositionX(monster->getPositionX() - 50);
        main->addChildToLeft(left);
        std::vector<std::string> waiting = {Utilities::format(kMonsterWaiting, _scene, _scene, 1),
                                            Utilities::format(kMonsterWaiting, _scene, _scene, 2)};
        if (auto* wait = Utilities::createAnimateFromFrameList(waiting, 0.8f, 1, false))
            monster->runAction(cocos2d::RepeatForever::create(wait));
    }

    // The chalks on their shelf at the right.
    auto* right = Controls::div::create(cocos2d::Size(0.6f * board.width, board.height));
    cocos2d::Node* chalks = nullptr;
    if ((chalks =
             Controls::ColorPicker::getInstance()->getColorBoardWithCustomMenu(quiz->colorBoards, Vec2::ZERO))) {
        // The colour board takes the size of the chalk row before it is aligned to the corner; the
        // move of 15 points afterwards is the same 15 the shelf's length allows for.
        if (_crayonGrid) chalks->setContentSize(_crayonGrid->rect.size);
        right->addChildToRightBottom(chalks);
        chalks->setPositionX(chalks->getPositionX() - 15);
    }
    right->reset();
    if (auto* shelf = cocos2d::Sprite::create(sceneAsset(kShelf))) {
        // The chalks lie on the shelf: a shelf shorter than their row (and the 15 points it stands
        // in from the right) is drawn long enough to hold it, a few points to spare at its left.
        const float row = _crayonGrid ? _crayonGrid->rect.size.width + 15 + 8 : 0.0f;
        const float plank = shelf->getContentSize().width;
        // Only a shelf that is too short is stretched. A row of 272 needs 272 + 15 + 8 = 295, so a
        // plank of 250 is scaled by 1.18. The test for a positive width also keeps the division
        // valid.
        if (plank > 0 && row > plank) shelf->setScaleX(row / plank);
        DomUtils::setSelector(shelf, "chalkShelf");
        right->addChildToRightBottom(shelf);
    }
    if (chalks) chalks->setLocalZOrder(1);  // the chalks lie on the shelf
    main->addChildToRight(right);

    _shelf.chooseDefaultColor();
    _shelf.listenToColorChanges();
}

void LearnToWriteV3::registerTraceListeners() {
    // Only the third callback is used. It compares the event's user data with this layer's sprite,
    // so an event carrying another sprite does not end this play.
    _listeners.add(this, _tracing,
                   {nullptr, nullptr,
                    [this](cocos2d::EventCustom* e) {
                        if (e->getUserData() == _tracing) onTraceComplete();
                    },
                    nullptr});
}

void LearnToWriteV3::onTraceComplete() {
    // A further completion event during the meal is dropped; otherwise the candies would appear
    // twice and the quiz would be ended twice.
    if (_completed) return;
    // The candies take 0.5 s to grow and are at full size when feeding starts at 1 s. Their jump
    // lasts 1 s, so they land at 2 s, half a second before the quiz ends.
    auto* meal = cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this]() { showCandies(); }), cocos2d::DelayTime::create(1.0f),
        cocos2d::CallFunc::create([this]() { feedMonster(); }), cocos2d::DelayTime::create(1.5f),
        cocos2d::CallFunc::create([this]() { onQuizProcessingComplete(); }), nullptr);
    _tracing->isDrawing = false;
    disableTouches();
    repaintTrace(_tracing, this, _set->id == "hindi" ? 0.7f : 0.0f);
    _completed = true;
    runAction(meal);
}

void LearnToWriteV3::showCandies() {
    for (const Vec2& position : _candyPositions) {
        // Kinds 1 to 4: the random call's upper bound is not drawn.
        const int kind = Utilities::getRandomNumberWithinRange(1, 5);
        auto data = std::make_unique<CandyData>();
        data->image = Utilities::format(kCandy, _scene, _scene, kind, 1);
        data->position = position;
        for (int frame = 1; frame <= 5; ++frame) data->frames.push_back(Utilities::format(kCandy, _scene, _scene, kind, frame));
        auto* candy = cocos2d::Sprite::create(data->image);
        // Nothing points to the data yet, so skipping a candy without an image simply frees its
        // data.
        if (!candy) continue;
        // The sprite keeps a bare pointer while _candyData takes ownership below. Moving the
        // unique_ptr leaves the object at its address, so the pointer stays valid as the vector
        // grows.
        candy->setUserData(data.get());
        candy->setScale(0);
        candy->setPosition(position);
        // One above the 500 given to the monster's box in loadView.
        candy->setGlobalZOrder(501);
        DomUtils::setSelector(candy, CandySelector);
        _tracing->addChild(candy, 32767);
        candy->runAction(cocos2d::Spawn::create(cocos2d::ScaleTo::create(0.5f, 1.0f),
                                                cocos2d::RotateBy::create(0.5f, 360.0f), nullptr));
        _candies.push_back(candy);
        _candyData.push_back(std::move(data));
    }
}

Vec2 LearnToWriteV3::candyTarget() const {
    // The monster's middle as it is drawn, taken into the tracing sprite's space: the candies are
    // its children, the monster stands in the box at the board's left.
    auto* monster = DomUtils::querySelector(const_cast<LearnToWriteV3*>(this), MonsterSelector);
    // The way through world space is needed because monster and candies hang under different
    // parents. With no monster or no tracing sprite, a fixed point chosen by scene is returned
    // instead.
    if (monster && monster->getParent() && _tracing) {
        const cocos2d::Size size = monster->getContentSize();
        const Vec2 middle = monster->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        return _tracing->convertToNodeSpace(middle);
    }
    return _scene == "170" ? Vec2(-30, 100) : Vec2(-60, 90);
}

void LearnToWriteV3::feedMonster() {
    auto* monster = dynamic_cast<cocos2d::Sprite*>(DomUtils::querySelector(this, MonsterSelector));
    if (monster) {
        // The waiting animation repeats forever and would keep replacing the eating picture if it
        // were not stopped.
        monster->stopAllActions();
        monster->setTexture(Utilities::format(kMonsterEating, _scene, _scene, 1));
    }
    const Vec2 target = candyTarget();
    // The callback below erases from this same vector, but only when the action reaches it later;
    // runAction does not run it during the loop.
    for (cocos2d::Sprite* candy : _candies) {
        auto* data = static_cast<CandyData*>(candy->getUserData());
        cocos2d::FiniteTimeAction* munch =
            data ? Utilities::createAnimateFromFrameList(data->frames, candy->getContentSize(), 0.3f, 1, false) : nullptr;
        auto* jump = cocos2d::JumpTo::create(1.0f, target, 150.0f, 1);
        // An eaten candy is gone: nothing of it stays on the board or over the scoreboard.
        auto* eaten = cocos2d::CallFunc::create([this, candy]() {
            // Taken off the list before the node is removed, since removal may free the sprite and
            // getCandies must not hand out a dead pointer.
            _candies.erase(std::remove(_candies.begin(), _candies.end(), candy), _candies.end());
            candy->removeFromParent();
        });
        // The argument list of Sequence ends at the first null. A missing munch animation is
        // therefore replaced by a delay of zero; a null in its place would cut off the step that
        // removes the candy.
        candy->runAction(cocos2d::Sequence::create(jump, munch ? munch : cocos2d::DelayTime::create(0.0f), eaten, nullptr));
    }
    Services::AudioManager::getInstance()->playAudioFromId(kMovingSound);
    // The candies have been sent off by now, so they jump and vanish even when there is no monster
    // to chew.
    if (!monster) return;
    std::vector<std::string> eating;
    for (int frame = 1; frame <= 4; ++frame) eating.push_back(Utilities::format(kMonsterEating, _scene, _scene, frame));
    cocos2d::FiniteTimeAction* chew = Utilities::createAnimateFromFrameList(eating, monster->getContentSize(), 0.1f, 4, true);
    // The delay equals the length of the jump, so the sound and the chewing start as the candies
    // arrive.
    monster->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f),
                                                 cocos2d::CallFunc::create([]() { playAudioById(kMunchSound); }), chew,
                                                 nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

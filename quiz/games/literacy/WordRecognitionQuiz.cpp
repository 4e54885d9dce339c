/*
 * Runs a question in which word cards that share an ending belong in the empty containers of a
 * truck. getData picks the words, then builds the records of the scene and of the cards; loadView
 * places them and drives the truck in. The id of each card reported as a solution joins
 * _truckParts, so the truck carries it away once the quiz is complete. _ending, _truckParts and
 * _wheels link these stages and are filled while the question is built.
 */
#include "games/literacy/WordRecognitionQuiz.h"

#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "sprites/PotpourriSprite.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::RealWorldObjectSchema;
using namespace cocos2d;

namespace {
const char* const kAccepted = "pegholekey";
const char* const kRefused = "emptypegholekey";

std::string english(const RealWorldObjectSchema* o) { return wordOf(o, "english"); }

// The name from character `from` on; "" when the name is shorter.
std::string tailOf(const std::string& name, size_t from) { return from <= name.size() ? name.substr(from) : ""; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

WordRecognitionQuiz* WordRecognitionQuiz::create() { return createQuizLayer<WordRecognitionQuiz>(); }

// Tries the short words of the shuffled pool in turn until one has a partner with the same ending.
// "cat" gives from = 1 and the ending "at"; "bat" matches because its text from index 1 is "at" as
// well. The pool is taken by value, so shuffling it leaves the caller's list alone. When no word
// finds a partner, the ending is cleared and the list is empty.
std::vector<RealWorldObjectSchema*> WordRecognitionQuiz::pickWords(std::vector<RealWorldObjectSchema*> pool,
                                                                   std::string& ending) {
    shuffleList(pool);
    for (RealWorldObjectSchema* w : pool) {
        const std::string name = english(w);
        // Words of two or three letters: a shorter one has no two-letter ending.
        if (name.size() > 3 || name.size() < 2) continue;
        const size_t from = name.size() - 2;
        const std::string end = name.substr(from);
        RealWorldObjectSchema* partner = nullptr;
        // Comparing names rather than pointers rules out the word itself and also a second object
        // with the same word.
        for (RealWorldObjectSchema* p : pool)
            if (english(p) != name && english(p).size() >= from && tailOf(english(p), from) == end) {
                partner = p;
                break;
            }
        if (!partner) continue;
        std::vector<RealWorldObjectSchema*> choice = {w, partner};
        // Each remaining place takes the first word with a different tail from a fresh shuffle. If
        // the pool has no such word nothing is added, and the list comes back short.
        for (int k = 0; k < StripCount - MatchingCount; ++k) {
            std::vector<RealWorldObjectSchema*> again = pool;
            shuffleList(again);
            for (RealWorldObjectSchema* o : again)
                if (tailOf(english(o), from) != end) {
                    choice.push_back(o);
                    break;
                }
        }
        ending = end;
        // Without this shuffle the matching pair would stand first in the row each time.
        shuffleList(choice);
        return choice;
    }
    ending.clear();
    return {};
}

Schema::AttributeQuizSchema* WordRecognitionQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    if (_set->isFullBleed) applyFullBleed();
    auto* scenes = RealWorld::RealWorldSceneStore::getInstance();
    Schema::RealWorldSceneSchema* scene = scenes->getScene(_set->objectSrc);
    Schema::RealWorldSceneObjectSchema* strips = scene ? scenes->getSceneObjectById(scene->objects, "rws138_strips") : nullptr;
    Schema::RealWorldSceneObjectSchema* container =
        scene ? scenes->getSceneObjectById(scene->objects, "rws138_container_empty_1") : nullptr;
    if (!strips || !container) {
        logCannotBuild(_quizName, _set, "no truck scene \"" + _set->objectSrc + "\" with strips and containers");
        return nullptr;
    }
    _stripRow = Vec2(getQuizAreaOrigin().x, strips->position.y);
    // This one container's size serves all cards: it is their fitSize and the height passed to the
    // grid.
    _containerSize = Size(container->width, container->height);

    std::vector<RealWorldObjectSchema*> words = pickWords(objectsOfSet(_set->customKey1), _ending);
    // Catches both the empty and the short list from pickWords; createWordStrips reads StripCount
    // words without checking the size.
    if (static_cast<int>(words.size()) < StripCount) {
        logCannotBuild(_quizName, _set, "fewer than four words with and without a shared ending in \"" +
                                            _set->customKey1 + "\"");
        return nullptr;
    }

    // Created after the last null return, so a question that cannot be built leaves no record to
    // free. The two helpers below push into _quiz and need it to exist.
    _quiz = createSetQuestionSchema(*_set);  // the background is the scene's, below
    _quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    _audioPrefix = _set->customKey2;
    // The cards stand in a row between the button corners: none lies under home, next or hint.
    const float corner = buttonCornerSize().width;
    // The start moves in by one corner width, so the row's width must shrink by two: with a corner
    // of 100 and an area 1000 wide, the row begins at 100 and spans 800.
    _grid = Controls::LayoutHelper::getLocationsInGrid(_stripRow + Vec2(corner, 0), _containerSize.height,
                                                       getQuizAreaSize().width - 2 * corner, Controls::LayoutGrid::Kind6,
                                                       1, StripCount);
    createSceneSpriteSchemas(scene);
    createWordStrips(words);
    _quiz->backgroundUri = scene->backgroundImage;
    return _quiz;
}

// Makes one sprite record per scene object and notes the ids that later steps need. The selector
// is set to the object's id, which is how groupTruckParts and spinTires find the nodes again. The
// lists are cleared first, or cards added to _truckParts during an earlier question would remain
// in it.
void WordRecognitionQuiz::createSceneSpriteSchemas(Schema::RealWorldSceneSchema* scene) {
    _truckParts.clear();
    _wheels.clear();
    _greenLight.clear();
    Vec2 labelAt;
    for (Schema::RealWorldSceneObjectSchema* o : scene->objects) {
        if (!o) continue;
        Schema::AttributeSpriteSchema* record = nullptr;
        // All empty containers get the same key that createWordStrips gives to cards with the
        // ending, so no card is tied to one particular container.
        if (contains(o->imagePath, "rws138_container_empty")) {
            record = createPegHoleSchema(o->imagePath, kAccepted, o->position);
        } else {
            record = new Schema::AttributeSpriteSchema();
            record->imageUri = o->imagePath;
            record->position = o->position;
            record->zOrder = o->zIndex;
            record->isHole = false;
            record->isClickable = false;
            record->raisesWhileDragging = false;
        }
        record->selector = o->id;
        _quiz->spriteSchemas.push_back(record);
        // These tests are independent of each other: a tyre whose kindName is "rws138_truck" is
        // listed both as a part to move and as a wheel to spin.
        if (o->kindName == "rws138_truck") _truckParts.push_back(o->id);
        if (contains(o->id, "rws138_tire")) _wheels.push_back(o->id);
        if (contains(o->id, "rws138_signal_green")) _greenLight = o->id;
        if (o->id == "rws138_lable_container") labelAt = o->position;
    }
    // The label is a node of its own, not a sprite record, so groupTruckParts moves it by pointer
    // instead of by selector. Without an "rws138_lable_container" object in the scene it sits at
    // (0, 0).
    _label = Controls::QvLabel::createTextLabel(_ending, 24);
    if (_label) {
        _label->setPosition(labelAt);
        DomUtils::setSelector(_label, "endingLabel");
        addChild(_label, 501);
    }
}

void WordRecognitionQuiz::createWordStrips(const std::vector<RealWorldObjectSchema*>& words) {
    RealWorldObjectSchema* box = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject("rws138_container_full");
    for (int i = 0; i < StripCount; ++i) {
        RealWorldObjectSchema* v = words[static_cast<size_t>(i)];
        // With the ending "at", "cat" gets the accepted key and "dog" the refused one.
        const std::string value = contains(english(v), _ending) ? kAccepted : kRefused;
        const std::string image = Common::PotpourriSprite::getBundleSpriteUri(box ? box->id : "", v->id);
        auto* record = createPegSpriteSchema(image, value, _grid->locations[static_cast<size_t>(i)]);
        // The uri keeps the object's full name, from which onSolutionSpriteClicked derives the
        // spoken word. Selector and objectId are the same id, so an objectId added to _truckParts
        // can be looked up as a selector.
        record->uri = v->name;
        record->selector = v->id;
        record->objectId = v->id;
        record->fitSize = _containerSize;
        _quiz->spriteSchemas.push_back(record);
    }
}

// The view has to be laid out first, because driving in looks up the truck's parts by selector.
void WordRecognitionQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    driveTruckIn();
}

// Gathers the truck's parts and the ending label under one new node, so that a single action moves
// them together. It runs once for the drive in and again for the drive off, each time with the
// current _truckParts.
Node* WordRecognitionQuiz::groupTruckParts() {
    Node* group = Node::create();
    group->setTag(TruckTag);
    addChild(group, 501);
    auto moveIn = [group](Node* part) {
        if (!part || part == group) return;
        // Going through world space keeps the part in place on screen while its parent changes.
        // Without scaling, a part at (50, 20) in a parent at (100, 0) lands at (150, 20) in a
        // group at the origin.
        const Vec2 at = part->getParent()->convertToWorldSpace(part->getPosition());
        // Removal may drop the last reference, so the part is retained until the group holds it.
        // Passing false for cleanup keeps its actions.
        part->retain();
        part->removeFromParentAndCleanup(false);
        part->setPosition(group->convertToNodeSpace(at));
        group->addChild(part, 502);
        part->release();
    };
    for (const std::string& id : _truckParts) moveIn(DomUtils::querySelector(this, id));
    moveIn(_label);
    group->setLocalZOrder(502);
    // The old group goes last: the label has been moved out by now, and would otherwise be removed
    // along with it.
    if (_truck && _truck != group) _truck->removeFromParent();
    _truck = group;
    return group;
}

// The group is put one screen width to the left of its place and takes 2 seconds to return, so the
// parts must already be grouped at their final positions.
void WordRecognitionQuiz::driveTruckIn() {
    Node* group = groupTruckParts();
    const Vec2 home = group->getPosition();
    group->setPositionX(home.x - Utilities::getVisibleSize().width);
    group->runAction(MoveTo::create(2.0f, home));
    spinTires();
}

void WordRecognitionQuiz::spinTires() {
    // 20 steps of 20 degrees at 0.1 s each turn a wheel by 400 degrees in 2 s, the same time as
    // the drive in.
    for (const std::string& id : _wheels)
        if (Node* wheel = DomUtils::querySelector(this, id)) wheel->runAction(Repeat::create(RotateBy::create(0.1f, 20.0f), 20));
}

void WordRecognitionQuiz::onSolutionSpriteClicked(Node* node) {
    Schema::AttributeSpriteSchema* record = getSchema(node);
    // From here on the card counts as a truck part, and the next groupTruckParts call takes it
    // into the group.
    if (record) _truckParts.push_back(record->objectId);
    const std::string audio = Common::ResourceLoader::getInstance()->getAudio(
        _audioPrefix + "_" + Utilities::getCanonicalName("english", record ? record->uri : ""));
    // The word follows the sparkle by 0.8 s. Its audio id joins prefix and word, so "a" and "cat"
    // give "a_cat". The audio is captured by value because the action runs after this method has
    // returned.
    runAction(Sequence::create(CallFunc::create([this, node] { showSparkle(node); }), DelayTime::create(0.8f),
                               CallFuncN::create([audio](Node* n) { playEffectOnClick(n, audio); }), nullptr));
    showSparkle(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void WordRecognitionQuiz::onNonSolutionSpriteClicked(Node* node) { forwardOnNonSolutionSpriteClicked(this, node); }

// Touches are switched off first, as the ending takes 4 s: the start sound comes at 1 s, the truck
// moves at 2 s, and the base class's own completion runs at 4 s.
void WordRecognitionQuiz::onQuizProcessingComplete() {
    disableTouches();
    runAction(Sequence::create(
        DelayTime::create(1.0f),
        CallFunc::create([] { Services::AudioManager::getInstance()->playAudioFromId("voice_truck_start"); }),
        DelayTime::create(1.0f), CallFunc::create([this] { runTruck(); }), DelayTime::create(2.0f),
        CallFunc::create([this] { completeQuiz(); }), nullptr));
}

void WordRecognitionQuiz::runTruck() {
    // Grouped afresh because _truckParts has grown by the solved cards since the drive in; the old
    // group would leave them behind.
    Node* group = groupTruckParts();
    if (Node* green = DomUtils::querySelector(this, _greenLight)) green->setLocalZOrder(501);
    spinTires();
    group->runAction(MoveTo::create(DriveOff, Vec2(group->getPositionX() + getQuizAreaSize().width, group->getPositionY())));
}

void WordRecognitionQuiz::completeQuiz() { callBaseQuizProcessingComplete(this); }

}  // namespace Quiz
}  // namespace QvApp

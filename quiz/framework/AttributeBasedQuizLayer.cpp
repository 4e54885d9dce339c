/*
 * Runs a quiz round that is played by touching sprites. init takes the question record from
 * getData, has loadView lay it out and starts the timers. When fingers lift,
 * FinishAttributeProcessing goes through the touched sprites, counts right and wrong taps and
 * takes answers off pendingSolutions. Once that list is empty the round starts to close, but the
 * score waits until answersBeingCounted is empty too, or until a time limit. The layer owns the
 * question and the sprites' records and frees them in its destructor.
 */
#include "framework/AttributeBasedQuizLayer.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_set>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ParticleExamples.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {
const char* const kSparkleTexture = "common/chrome/app/star_sparkle.png";
const char* const kWrongSound = "negative_ding_3";
// These keys name the two scheduled callbacks; unschedule has to be given the same string that
// schedule got.
const char* const kUpdateSpritesKey = "AttributeBasedQuizLayer::updateSprites";
const char* const kLevelCompleteKey = "AttributeBasedQuizLayer::levelCompleteWhenCounted";
// Longer than any answer's animation (the longest counts its answer about 1.6 s after the tap).
constexpr float kLongestCountingWait = 4.0f;

// Null for a node of another kind, so callers test the result before they use it.
AttributeQuizBaseSprite* asSprite(Node* node) { return dynamic_cast<AttributeQuizBaseSprite*>(node); }
}  // namespace

AttributeBasedQuizLayer::AttributeBasedQuizLayer()
    : resourceLoader(Common::ResourceLoader::getInstance()),
      sceneStore(RealWorld::RealWorldSceneStore::getInstance()),
      objectStore(RealWorld::RealWorldObjectMetaInfoStore::getInstance()) {
    addTouchEventListener();
}

AttributeBasedQuizLayer::~AttributeBasedQuizLayer() {
    releaseSpriteSchemas();
    removeTouchEventListener();
}

AttributeSpriteSchema* AttributeBasedQuizLayer::getSchema(const Node* node) {
    if (!node) return nullptr;
    // The cast is not checked at run time: only an AttributeSpriteSchema may be stored under this
    // key.
    return static_cast<AttributeSpriteSchema*>(
        Common::DomUtils::getData(node, AttributeQuizBaseSprite::kSchemaDataKey));
}

void AttributeBasedQuizLayer::releaseSpriteSchemas() {
    // Every record the layer owns: those carried by its sprites and holes, those the question lists
    // (a quiz may lay out only some of them) and the question picture. A record carried by a sprite
    // may also be the child of another record; it is taken out of its parent's list first, so each
    // record is deleted exactly once.
    std::vector<AttributeSpriteSchema*> owned;
    // Serves twice: it keeps a record reached by several ways from being listed again, and later
    // tells which children are deleted on their own.
    std::unordered_set<AttributeSpriteSchema*> seen;
    auto keep = [&](AttributeSpriteSchema* record) {
        if (record && seen.insert(record).second) owned.push_back(record);
    };
    for (auto* list : {&sprites, &holes}) {
        for (Node* node : *list) {
            AttributeSpriteSchema* record = getSchema(node);
            if (!record) continue;
            // The node may outlive its record; with the entry cleared, getSchema no longer hands
            // out the old pointer.
            Common::DomUtils::setData(node, AttributeQuizBaseSprite::kSchemaDataKey, nullptr);
            keep(record);
        }
    }
    if (quizData) {
        for (auto* record : quizData->spriteSchemas) keep(record);
        keep(quizData->questionImage);
    }
    // If a record has the children A and B and only A is also carried by a sprite, its list keeps
    // just B. All lists are trimmed before the first delete, because trimming reads records that
    // the next loop frees.
    for (auto* record : owned) {
        auto& children = record->children;
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](AttributeSpriteSchema* c) { return seen.count(c) > 0; }),
                       children.end());
    }
    for (auto* record : owned) delete record;
    if (quizData) {
        for (auto* board : quizData->colorBoards) delete board;
        // Emptied before quizData itself is deleted, so that it holds no pointers to records
        // already freed.
        quizData->spriteSchemas.clear();
        quizData->questionImage = nullptr;
        quizData->colorBoards.clear();
    }
    delete quizData;
    quizData = nullptr;
}

// ---- touches ----

void AttributeBasedQuizLayer::addTouchEventListener() { Common::BaseLayer::addTouchEventListener(); }

void AttributeBasedQuizLayer::onTouchesBeganCustom(const std::vector<Touch*>& touches, Event* event) {
    // The marks of the last gesture are cleared before the base class handles the new touch; the
    // other way round would wipe out any it sets.
    for (Node* node : sprites)
        if (auto* sprite = asSprite(node)) sprite->touched = false;
    QuizBaseLayer::onTouchesBeganCustom(touches, event);
}

void AttributeBasedQuizLayer::onTouchesMovedCustom(const std::vector<Touch*>& touches, Event* event) {
    QuizBaseLayer::onTouchesMovedCustom(touches, event);
}

void AttributeBasedQuizLayer::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event* event) {
    QuizBaseLayer::onTouchesEndedCustom(touches, event);
    // Runs after the base class has dealt with the lifted touch, so the sprites are judged in
    // their final state.
    FinishAttributeProcessing();
}

void AttributeBasedQuizLayer::onTouchesCancelledCustom(const std::vector<Touch*>& touches, Event* event) {
    // A cancelled touch is not judged: FinishAttributeProcessing is left out, so the gesture
    // neither answers anything nor counts as wrong here.
    QuizBaseLayer::onTouchesCancelledCustom(touches, event);
}

// ---- init ----

bool AttributeBasedQuizLayer::init(QuizLaunchInfo* launchInfo) {
    QuizBaseLayer::init(launchInfo);
    rowHeight = 50.0f;
    panelWidth = 60.0f;
    const std::string quizName = launchInfo ? launchInfo->quizName : std::string();
    const std::string setId = launchInfo ? launchInfo->setId : std::string();
    // Stays empty until something goes wrong. A missing record and an exception both end at the
    // log line and cleanup below the try block.
    std::string failure;
    try {
        AttributeQuizSchema* record = getData();
        if (!record) {
            failure = "no question record";
        } else {
            // Owned from here on, so a failure below still frees it with the layer.
            quizData = record;

            const Vec2 origin = getQuizAreaOrigin();
            const Size area = getQuizAreaSize();
            Node* background = nullptr;
            // The first kind that fits wins: a potpourri sprite, then an image, then two colours.
            // The colours need both values; with only one of them, and no address, there is no
            // background.
            if (!record->backgroundUri.empty() &&
                Common::PotpourriSprite::isPotSpriteUri(record->backgroundUri.c_str())) {
                auto* pot = Common::PotpourriSprite::create();
                if (pot) {
                    pot->initWithUri(record->backgroundUri.c_str());
                    pot->setPosition(origin.x + area.width / 2, origin.y + area.height / 2);
                }
                background = pot;
            } else if (!record->backgroundUri.empty()) {
                background =
                    Common::DomUtils::createBackgroundNode(origin, area.height, area.width, record->backgroundUri);
                // Only the plain image is noted for release with the layer.
                addTextureToRelease(record->backgroundUri);
            } else if (!record->backgroundColor1.empty() && !record->backgroundColor2.empty()) {
                background = Common::DomUtils::createBackgroundNode(origin, area.height, area.width,
                                                                    record->backgroundColor1, record->backgroundColor2);
            }
            if (background) {
                backgroundNode = background;
                addChild(background, 1);
            }

            loadView(record);
            Services::AudioManager::getInstance()->playQuestionEffect(record->questionAudio);
            bindSpritesToHoles();
            schedule([this](float dt) { updateSprites(dt); }, kUpdateSpritesKey);

            createNavigationMenu(record->questionText, record->questionAudio,
                                 record->questionImage ? record->questionImage->imageUri : std::string(),
                                 record->showsQuestionBar);
            // Touches come on half a second later through an action, so stopAllActions in the
            // failure path also calls this off.
            runAction(
                Sequence::create(DelayTime::create(0.5f), CallFunc::create([this]() { enableTouches(); }), nullptr));
            setComplexity(launchInfo ? launchInfo->complexity : std::string());
            if (launchInfo) setOwnLaunchInfo(*launchInfo);
            startQuizTimer();
            startIdleHintTimer(record->idleHintEnabled);
            raiseGameLoadEvent();
            return true;
        }
    } catch (const std::exception& e) {
        failure = std::string("exception: ") + e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    log("AttributeBasedQuizLayer::init() Failed: quiz \"%s\" set \"%s\": %s", quizName.c_str(), setId.c_str(),
        failure.c_str());
    // Nothing of a half-built quiz keeps running; the controller moves on without a result.
    stopAllActions();
    // Scheduled callbacks are not actions, so stopAllActions leaves this one running and it has to
    // be stopped by its key.
    unschedule(kUpdateSpritesKey);
    disableTouches();
    return false;
}

// ---- touch-end processing ----

bool AttributeBasedQuizLayer::isPending(const Node* node) const {
    return std::find(pendingSolutions.begin(), pendingSolutions.end(), node) != pendingSolutions.end();
}

// Takes the node off the list and nothing more: it does not mark the sprite done or count an
// attempt. A node that is not pending is ignored.
void AttributeBasedQuizLayer::dropPending(const Node* node) {
    auto it = std::find(pendingSolutions.begin(), pendingSolutions.end(), node);
    if (it != pendingSolutions.end()) pendingSolutions.erase(it);
}

void AttributeBasedQuizLayer::answerAtTouchEnd(Node* node) {
    // The count before and after the call shows whether the answer was counted at once. If it goes
    // from 2 to 3 there is nothing to wait for. If it stays at 2 and the sprite is not done, the
    // node is remembered, and the round waits for a later onSolutionSpriteClicked to count it.
    const int counted = getCorrectAttempts();
    onSolutionSpriteClicked(node);
    auto* sprite = asSprite(node);
    // A quiz that ends its round itself counts (or not) on its own terms: nothing to wait for.
    if (!manualCompletion && sprite && !sprite->done && getCorrectAttempts() == counted)
        answersBeingCounted.push_back(node);
}

bool AttributeBasedQuizLayer::isSolutionSprite(Node* node) const {
    // Searches answers, which dropPending leaves alone, so an answer already given is still
    // recognised as one.
    return node && std::find(answers.begin(), answers.end(), node) != answers.end();
}

// Judges a finished gesture in two passes. The first only finds out whether any touched sprite is
// a pending answer, because that decides if the other touched sprites are wrong taps. The second
// handles each touched sprite by its kind, and after it the round is closed if no answer is
// pending.
void AttributeBasedQuizLayer::FinishAttributeProcessing() {
    if (processingPaused) return;
    // Counts touched holes in a row; a touched sprite that is not a hole sets it back to 0. Hole,
    // hole, plain gives 1, 2, 0 and lets the round close below, while plain, hole gives 0, 1 and
    // does not.
    int holeCount = 0;
    bool anyTouched = false;
    // A finger reaches every picture under it: when it found an answer, the pictures under that
    // answer (an apple's tree) took the same tap and are no wrong tap.
    bool answerTouched = false;
    for (Node* node : sprites) {
        auto* sprite = asSprite(node);
        if (sprite && sprite->touched && !sprite->scratchable && !hasHoleAttribute(sprite) && getSchema(sprite) &&
            isPending(sprite))
            answerTouched = true;
    }
    // By index: an override called from here may append to the list.
    for (size_t i = 0; i < sprites.size(); ++i) {
        Node* node = sprites[i];
        auto* sprite = asSprite(node);
        if (!sprite || !sprite->touched) continue;
        anyTouched = true;

        AttributeSpriteSchema* record = getSchema(sprite);
        const bool hole = hasHoleAttribute(sprite);
        // A hole that processHoles turns down is left out of all the steps below and does not
        // change holeCount.
        if (record && hole && !processHoles(sprite)) continue;
        holeCount = hole ? holeCount + 1 : 0;

        if (!sprite->scratchable && record && isPending(sprite)) {
            // With the mark cleared, the sprite is not judged a second time if this method runs
            // again before the next touch.
            sprite->touched = false;
            // A hole is only taken off the pending list here; no attempt is counted for it at this
            // point.
            if (!hole) answerAtTouchEnd(sprite);
            dropPending(node);
            onSolutionListUpdated();
            // One tap settles both halves of a pair: the bound partner is answered along with the
            // sprite if it is still pending.
            if (record->attributes.count(HoleKeys::Partner)) {
                Node* partner = sprite->boundHole;
                if (partner && isPending(partner)) {
                    answerAtTouchEnd(partner);
                    dropPending(partner);
                }
            }
        } else if (!hole && sprite->touched && !isPending(sprite) && !sprite->done && !answerTouched) {
            // Tapping an answer that is already done costs nothing. A scratchable sprite that is
            // still pending takes neither branch: how much of it is scratched away decides further
            // down.
            onNonSolutionSpriteClicked(sprite);
        }

        // Exactly 95 percent is not enough yet.
        if (sprite->traceable && sprite->getTracePercentage() > 95) {
            const Rect box = sprite->getBoundingBox();
            const Size size = sprite->getContentSize();
            addSparkleBurst(Vec2(box.origin.x + size.width / 2, box.origin.y + size.height / 2));
            showRevealSprites();
            dropPending(node);
        }

        if (sprite->scratchable && sprite->getScratchPercentage() > 80 && isPending(sprite)) {
            // Dropped before it is answered, so that further scratching finds it no longer pending
            // and cannot answer it twice.
            dropPending(node);
            answerAtTouchEnd(sprite);
        }

        if (sprite->fillable && sprite->touchTrailEnabled) showSparkle(sprite);
        if (sprite->fillable && sprite->getFillPercentage() == 100) {
            // A full sprite stops being fillable, so later touches neither sparkle again nor count
            // as a fill without progress, which is a wrong attempt below.
            sprite->fillable = false;
            showSparkle(sprite);
            dropPending(node);
        } else if (sprite->fillable && !sprite->hasFillProgressChanged()) {
            incrementWrongAttempts();
        }
    }

    // anyTouched keeps a gesture that hit no sprite from closing a round whose pending list is
    // empty.
    if (!manualCompletion && pendingSolutions.empty() && holeCount == 0 && anyTouched) {
        log("FinishAttributeProcessing:onQuizProcessingComplete");
        onQuizProcessingComplete();
        // A quiz that plays its own closing animation first (its onQuizProcessingComplete ends the
        // round later) times its score itself; so does one that never counts its answers.
        if (!completionStarted) answersBeingCounted.clear();
    }
}

// ---- answers ----

void AttributeBasedQuizLayer::onSolutionSpriteClicked(Node* node) {
    auto* sprite = asSprite(node);
    if (sprite) sprite->done = true;
    incrementCorrectAttempts();
    answersBeingCounted.erase(std::remove(answersBeingCounted.begin(), answersBeingCounted.end(), node),
                              answersBeingCounted.end());
    resetIdleClock();
    AttributeSpriteSchema* record = getSchema(node);
    if (sprite && record && !record->isSilent) sprite->clickable = false;
}

void AttributeBasedQuizLayer::onNonSolutionSpriteClicked(Node* node) {
    AttributeSpriteSchema* record = getSchema(node);
    // Silent sprites and nodes without a record are scenery: tapping them costs no attempt and
    // makes no sound.
    if (!record || record->isSilent) return;
    incrementWrongAttempts();
    Services::AudioManager::getInstance()->playAudioFromId(kWrongSound);
}

void AttributeBasedQuizLayer::onIncorrectSpriteDrop(Node* node) {
    AttributeSpriteSchema* record = getSchema(node);
    // A wrong drop only plays a sound and counts no attempt here. A sprite with a touch-end sound
    // of its own does not get this one on top.
    if (!record || record->isSilent || !record->touchEndAudio.empty()) return;
    Services::AudioManager::getInstance()->playAudioFromId(kWrongSound);
}

// Does nothing here; FinishAttributeProcessing calls it after taking an answered sprite off the
// pending list.
void AttributeBasedQuizLayer::onSolutionListUpdated() {}

// Null makes init fail with "no question record", so a quiz has to supply its own record.
AttributeQuizSchema* AttributeBasedQuizLayer::getData() { return nullptr; }

void AttributeBasedQuizLayer::loadView(AttributeQuizSchema* quiz) { listView(quiz); }

// Retires an answer without counting an attempt. Unlike dropPending it marks the sprite done, so a
// later tap on it is not taken as wrong. False means the node was null or not pending.
bool AttributeBasedQuizLayer::removeSolutionSprite(Node* node) {
    if (!node) return false;
    auto it = std::find(pendingSolutions.begin(), pendingSolutions.end(), node);
    if (it == pendingSolutions.end()) return false;
    auto* sprite = asSprite(node);
    if (sprite) {
        sprite->done = true;
        AttributeSpriteSchema* record = getSchema(node);
        if (record && !record->isSilent) sprite->clickable = false;
    }
    pendingSolutions.erase(it);
    return true;
}

// Retires every peer of the node apart from `except`. The result is true even when there is no
// record or no peer was pending.
bool AttributeBasedQuizLayer::removePeerSolutionSprites(Node* node, Node* except) {
    AttributeSpriteSchema* record = getSchema(node);
    if (!record) return true;
    const std::vector<Node*> peers = record->peers;  // removal may touch the records
    for (Node* peer : peers)
        if (peer != except) removeSolutionSprite(peer);
    return true;
}

// ---- completion ----

void AttributeBasedQuizLayer::onQuizProcessingComplete() {
    // The pending list stays empty after the last answer, so further taps can lead here again; the
    // flag lets the round close only once.
    if (completionStarted) return;
    completionStarted = true;
    scheduleLevelComplete();
}

void AttributeBasedQuizLayer::scheduleLevelComplete() {
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this]() { raiseLevelCompleteWhenCounted(); }),
                               nullptr));
}

void AttributeBasedQuizLayer::raiseLevelCompleteWhenCounted() {
    if (answersBeingCounted.empty()) {
        raiseLevelCompleteEvent();
        return;
    }
    // The last answer's animation still runs; the score is taken once it has been counted. An
    // answer that is never counted (a quiz that handles it some other way) must not hold the round
    // open: after kLongestCountingWait the score is taken as it stands.
    auto waited = std::make_shared<float>(0.0f);
    // The elapsed time sits behind a shared_ptr because it must outlive this call and add up from
    // one tick to the next; the lambda could not change a float captured by value.
    schedule(
        [this, waited](float dt) {
            *waited += dt;
            if (!answersBeingCounted.empty() && *waited < kLongestCountingWait) return;
            if (!answersBeingCounted.empty()) {
                log("AttributeBasedQuizLayer: %zu answer(s) still uncounted after %.1f s; the round ends as it stands",
                    answersBeingCounted.size(), static_cast<double>(kLongestCountingWait));
                answersBeingCounted.clear();
            }
            // Unscheduled before the event is raised, so the next tick cannot raise it a second
            // time.
            unschedule(kLevelCompleteKey);
            raiseLevelCompleteEvent();
        },
        kLevelCompleteKey);
}

// ---- idle hint ----

void AttributeBasedQuizLayer::startIdleHintTimer(bool enabled) {
    if (!enabled) return;
    resetIdleClock();
    // Looks once a second whether a hint is due; showIdleHint itself decides if enough time has
    // gone by.
    runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([this]() { showIdleHint(); }), nullptr)));
}

void AttributeBasedQuizLayer::showIdleHint() {
    const size_t n = pendingSolutions.size();
    const uint64_t now = Common::Utilities::getTicks();
    // The ticks are unsigned, so without the comparison a clock that stepped back would give a
    // huge span. The division rounds down: 8,999 ticks give 8 and no hint, 9,000 give 9 and one.
    const uint64_t elapsed = now > lastProgressTicks ? (now - lastProgressTicks) / 1000 : 0;
    if (n == 0 || elapsed <= 8) return;
    Node* pending =
        pendingSolutions[static_cast<size_t>(Common::Utilities::getRandomNumberWithinRange(0, static_cast<int>(n)))];
    // A sprite bound to a hole is hinted together with it, so both ends of the match show.
    if (auto* sprite = asSprite(pending); sprite && sprite->boundHole)
        Common::Utilities::showHintZoom(sprite->boundHole, 3);
    Common::Utilities::showHintZoom(pending, 3);
    // Starts the idle span again; otherwise the next check, a second later, would give another
    // hint.
    resetIdleClock();
}

void AttributeBasedQuizLayer::resetIdleClock() { lastProgressTicks = Common::Utilities::getTicks(); }

void AttributeBasedQuizLayer::updateSprites(float dt) {
    // By index, so the loop copes with a list that grows while a sprite updates.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (auto* sprite = asSprite(sprites[i])) sprite->updateSprite(dt);
}

// ---- bursts ----

void AttributeBasedQuizLayer::addSparkleBurst(const Vec2& position) {
    auto* burst = ParticleFlower::createWithTotalParticles(100);
    if (!burst) return;
    burst->setDuration(0.3f);
    // The burst ends after its 0.3 s and then removes itself from the layer, so nobody has to keep
    // track of it. If the sparkle texture cannot be loaded, it runs with its default one.
    burst->setAutoRemoveOnFinish(true);
    if (auto* texture = Director::getInstance()->getTextureCache()->addImage(kSparkleTexture))
        burst->setTexture(texture);
    burst->setPosition(position);
    addChild(burst, TopZOrder);
}

}  // namespace Quiz
}  // namespace QvApp

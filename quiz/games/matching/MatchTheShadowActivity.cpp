/*
 * Plays ten rounds of one picture and four shadows inside a single quiz. The sprites of the whole
 * run are made at the start, the first round's in view and the others' parked off screen, and
 * iterationIndex, matched against the number in their selectors, tells which round is live. A
 * drop, right or wrong, raises a state-change event for the counters and smileys on the bar, and
 * nextIteration then swaps the rounds. The event has to come first, because its listeners read the
 * index of the round just answered. Flags set in initActivitySpecifics decide which parts the bar
 * gets.
 */
#include "games/matching/MatchTheShadowActivity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/EventDispatcher.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "renderer/TextureCache.h"
#include "base/Director.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/Instrumentation.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kStateChange = "MatchTheShadowActivity_QuizStateChange";
const char* const kTimerUpdate = "MatchTheShadowActivity_TimerUpdateEvent";
const char* const kQuizComplete = "MatchTheShadowActivity_QuizCompleteEvent";
const char* const kTimerKey = "MatchTheShadowActivity_QuizTimerUpdateScheculerKey";
// The best score is stored under this exact spelling; with another one the saved value would no
// longer be found.
const char* const kBestScoreKey = "MatchTheShadoActivity_QuizBestScoreKey";
const char* const kIterationLabel = "MatchTheshadowActivity_IterationCountLabel";
const char* const kTimerLabel = "MatchTheShadowActivity_TimerLabel";
const char* const kCurrentScoreLabel = "MatchTheShadowActivity_CurrentScoreLabel";
const char* const kBestScoreLabel = "MatchTheShadowActivity_BestScoreLabel";
const char* const kIterationBox = "common/chrome/quiz/scoreboard_iteration.png";
const char* const kHappy = "common/chrome/smiley/smiley_happy.png";
const char* const kSad = "common/chrome/smiley/smiley_sad.png";

std::string itr(const char* pattern, int i) { return Utilities::format(pattern, Utilities::itos(i)); }

void setLabel(Node* root, const std::string& selector, int value) {
    if (auto* label = dynamic_cast<Label*>(DomUtils::querySelector(root, selector))) label->setString(Utilities::itos(value));
}

}  // namespace

MatchTheShadowActivity* MatchTheShadowActivity::create() { return createQuizLayer<MatchTheShadowActivity>(); }

MatchTheShadowActivity::~MatchTheShadowActivity() {
    log("%s", "QvLog::MatchTheShadowActivity::~MatchTheShadowActivity");
    MatchTheShadowActivity::dispose();
}

// Stops the timer's callback, which holds a pointer to this layer. The destructor calls it by its
// qualified name, so this version is the one that runs.
void MatchTheShadowActivity::dispose() { unscheduleAllCallbacks(); }

AttributeQuizSchema* MatchTheShadowActivity::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    // Each iteration shows four shadows of the set's objects: a smaller set cannot be played.
    std::vector<RealWorldObjectSchema*> objects = Matching::catalogueObjects(currentSet, currentSet->objects);
    Matching::requireObjects(currentSet, objects.size(), static_cast<size_t>(objectsPerIteration), "four-shadow");
    Common::Instrumentation::getInstance()->logEventWithName(1007, Common::InstEvent::GetStringFromInstType(3531));
    // The order matters here: the counts set first size the circle and the bar in
    // setupPageLayouts, and the sprite records below take their positions from that circle.
    initActivitySpecifics();
    setupPageLayouts();
    listen(kQuizComplete, [this](EventCustom*) { QvApp::Quiz::callBaseQuizProcessingComplete(this); });

    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet, currentSet->customKey2));
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    quiz->showsQuestionBar = true;
    for (AttributeSpriteSchema* r : getOneToManyQuizSpriteSet(objects)) quiz->spriteSchemas.push_back(r);
    return quiz.release();
}

void MatchTheShadowActivity::initActivitySpecifics() {
    const std::string stored = Storage::DataStoreManager::getInstance()->getUser()->getKey(kBestScoreKey);
    bestScore = stored.empty() ? 0 : std::atoi(stored.c_str());
    iterationIndex = 0;
    iterationCount = 10;
    currentScore = 0;
    // The mode turns on either the countdown or the count of rounds left. With this value the
    // timer flag comes out false, and addChromeElements schedules no countdown.
    activityMode = "iteration_count_based";
    objectsPerIteration = 4;
    timerSeconds = 30;
    timerModuleEnabled = activityMode == "timer_based";
    iterationCountModuleEnabled = activityMode == "iteration_count_based";
    bestScoreModuleEnabled = false;
    currentScoreModuleEnabled = false;
    smileysModuleEnabled = true;
}

void MatchTheShadowActivity::setupPageLayouts() {
    const Vec2 o = Utilities::getVisibleOrigin();
    const Size v = Utilities::getVisibleSize();
    const Vec2 centre(o.x + 0.5f * v.width, o.y + 0.5f * v.height + 20);
    solutionSpritePositions = {centre};
    referenceSpritePositions.clear();
    const float r = 0.2f * v.height;
    const int step = 360 / objectsPerIteration;
    for (int i = 0; i < objectsPerIteration; ++i) {
        // Sine for x and cosine for y start the circle at the top and go clockwise: four shadows
        // stand at 0, 90, 180 and 270 degrees, which is top, right, bottom and left.
        const float a = static_cast<float>(i * step) * static_cast<float>(M_PI) / 180.0f;
        referenceSpritePositions.push_back(Vec2(centre.x + r * std::sin(a), centre.y + r * std::cos(a)));
    }
    const Size bar(static_cast<float>(iterationCount) * 32, 0.1f * getQuizAreaSize().height);
    chromeBar = Controls::div::create(bar);
    // Centred under the circle: the box lays out from its lower-left corner.
    chromeBar->setPosition(getQuizAreaOrigin().x + getQuizAreaSize().width / 2 - bar.width / 2, getQuizAreaOrigin().y + 53 - bar.height / 2);
    chromeBar->setLocalZOrder(2);
    // The bar has no parent until addChromeElements runs, so it is retained here to outlive the
    // autorelease pool.
    chromeBar->retain();
}

// Makes one picture and four shadows for each of the ten rounds, 50 records in all. The list comes
// by value, so the shuffles leave the caller's order alone. After a shuffle objects[0] is the
// picture and, at k = 0, its right shadow; the next three are the wrong ones. An object can come
// up again in a later round.
std::vector<AttributeSpriteSchema*> MatchTheShadowActivity::getOneToManyQuizSpriteSet(std::vector<RealWorldObjectSchema*> objects) {
    std::vector<AttributeSpriteSchema*> out;
    auto& random = Utilities::getRandomGenerator();
    for (int i = 0; i < iterationCount; ++i) {
        std::shuffle(objects.begin(), objects.end(), random);
        AttributeSpriteSchema* picture = createDraggableObjectSchema(objects[0], i == 0 ? solutionSpritePositions[0] : Vec2(-10000, 0));
        picture->selector = itr("sol_sprite_itr_{0}", i);
        out.push_back(picture);
        // Without this the right shadow would stand at the top of the circle in the first round,
        // as it is the first one placed. Later rounds get their places in
        // fadeInNextIterationSprites.
        std::shuffle(referenceSpritePositions.begin(), referenceSpritePositions.end(), random);
        for (int k = 0; k < objectsPerIteration; ++k) {
            AttributeSpriteSchema* shadow =
                createShadowSchema(objects[static_cast<size_t>(k)], i == 0 ? referenceSpritePositions[static_cast<size_t>(k)] : Vec2(-1000, 0));
            // Black as the quiz's shadows: a clear shadow colour would draw nothing to aim at.
            shadow->shadowColor = Color4B(0, 0, 0, 255);
            shadow->selector = itr("ref_sprite_itr_{0}", i);
            out.push_back(shadow);
        }
    }
    return out;
}

void MatchTheShadowActivity::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // Has to come before resetTimer, whose event is heard by a listener that this call registers
    // when the timer is on.
    addChromeElements();
    resetTimer();
}

// A missing background still gives a box, empty but not null, so the callers can add the result
// without a test. setLabel later finds the label by the selector given here.
Node* MatchTheShadowActivity::createLabelBox(const std::string& background, const std::string& text, const std::string& selector) {
    auto* box = Controls::div::create();
    Sprite* picture = Sprite::create(background);
    if (!picture) {
        log("MatchTheShadowActivity: no picture \"%s\"", background.c_str());
        return box;
    }
    if (Label* label = Controls::QvLabel::createTextLabel(text, 20)) {
        label->setColor(Color3B::BLACK);
        label->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
        DomUtils::setSelector(label, selector);
        picture->addChild(label);
    }
    box->setContentSize(picture->getContentSize());
    box->addChildInCenter(picture);
    return box;
}

// The listener is bound to this node, so the dispatcher drops it along with the node and the
// pointer captured by the handlers is not used afterwards.
void MatchTheShadowActivity::listen(const std::string& event, const std::function<void(EventCustom*)>& handler) {
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(EventListenerCustom::create(event, handler), this);
}

void MatchTheShadowActivity::addChromeElements() {
    if (!chromeBar) return;
    addChild(chromeBar, 2);
    // Gives back the reference taken in setupPageLayouts. It follows addChild, which takes the
    // parent's own; the other way round could free the bar.
    chromeBar->release();
    auto stateOf = [](EventCustom* e) { return static_cast<const QuizStateChangeData*>(e->getUserData()); };
    if (timerModuleEnabled && !isScheduled(kTimerKey)) {
        chromeBar->addChildToLeft(createLabelBox(kIterationBox, Utilities::itos(timerSeconds), kTimerLabel));
        listen(kTimerUpdate, [this](EventCustom*) { setLabel(this, kTimerLabel, timerSeconds); });
        schedule([this](float) { decrementTimer(); }, 1.0f, kTimerKey);
    }
    if (iterationCountModuleEnabled) {
        chromeBar->addChildToLeft(createLabelBox(kIterationBox, Utilities::itos(iterationCount - iterationIndex), kIterationLabel));
        listen(kStateChange, [this, stateOf](EventCustom* e) { onIterationAttempt(*stateOf(e)); });
    }
    if (bestScoreModuleEnabled) {
        chromeBar->addChildToLeft(createLabelBox("common/chrome/score_labels/scoreboard_label_best_score.png", Utilities::itos(bestScore), kBestScoreLabel));
        listen(kStateChange, [this, stateOf](EventCustom* e) { onScoreChange(*stateOf(e), true); });
    }
    if (currentScoreModuleEnabled) {
        chromeBar->addChildToLeft(createLabelBox("common/chrome/score_labels/scoreboard_label_current_score.png", Utilities::itos(currentScore), kCurrentScoreLabel));
        listen(kStateChange, [this, stateOf](EventCustom* e) { onScoreChange(*stateOf(e), false); });
    }
    if (smileysModuleEnabled) {
        const Size smiley = Utilities::getSpriteDimensions(kHappy);
        auto* strip = Controls::div::create(Size(static_cast<float>(iterationCount) * smiley.width, smiley.height));
        strip->setItemMargin(2, 0);
        strip->setLocalZOrder(2);
        strip->addChildToLeft(Controls::div::createDummyDiv(Size(5, smiley.height)));
        for (int i = 0; i < iterationCount; ++i)
            if (Sprite* face = Sprite::create(kHappy)) {
                // The face stays dim until its round is answered; onSmileyAttempt then finds it by
                // the index in its selector and sets the full 255.
                face->setOpacity(100);
                DomUtils::setSelector(face, itr("smiley_iteration_{0}", i));
                strip->addChildToLeft(face);
            }
        chromeBar->addChildToLeft(strip);
        listen(kStateChange, [this, stateOf](EventCustom* e) { onSmileyAttempt(*stateOf(e)); });
    }
}

void MatchTheShadowActivity::resetTimer() {
    timerSeconds = 30;
    getEventDispatcher()->dispatchCustomEvent(kTimerUpdate);
}

// Counts from 30 to 0 in 30 ticks; the tick after that, the 31st, dispatches the completion event.
void MatchTheShadowActivity::decrementTimer() {
    if (timerSeconds > 0) {
        --timerSeconds;
        getEventDispatcher()->dispatchCustomEvent(kTimerUpdate);
    } else {
        getEventDispatcher()->dispatchCustomEvent(kQuizComplete);
    }
}

void MatchTheShadowActivity::onIterationAttempt(const QuizStateChangeData&) {
    // One more is taken off because the index has not moved yet: the first answer shows 10 - 0 - 1
    // = 9 and the tenth 10 - 9 - 1 = 0.
    setLabel(this, kIterationLabel, std::max(iterationCount - iterationIndex - 1, 0));
}

void MatchTheShadowActivity::onSmileyAttempt(const QuizStateChangeData& data) {
    const bool right = data.result == "correct";
    if (auto* face = dynamic_cast<Sprite*>(DomUtils::querySelector(this, itr("smiley_iteration_{0}", iterationIndex)))) {
        if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(right ? kHappy : kSad)) face->setTexture(texture);
        face->setOpacity(255);
    }
    playAudioById(Utilities::format("effect_enforcement_{0}", right ? "positive" : "negative"));
}

void MatchTheShadowActivity::onScoreChange(const QuizStateChangeData& data, bool best) {
    // Both branches add the points to currentScore, but just the second stores the sum there. The
    // best-score call therefore has to see currentScore before the other has run for the same
    // event: at 20 with 5 points both reach 25, while in the other order the best score would
    // become 30.
    const int reached = currentScore + data.points;
    if (best) {
        // The best score is the better of the stored one and the one reached now.
        const int target = std::max(bestScore, reached);
        bestScore = target;
        setLabel(this, kBestScoreLabel, bestScore);
        Storage::DataStoreManager::getInstance()->getUser()->setKey(kBestScoreKey, Utilities::itos(bestScore), -1);
    } else {
        currentScore = reached;
        setLabel(this, kCurrentScoreLabel, currentScore);
    }
}

void MatchTheShadowActivity::raiseStateChange(int points, const std::string& result) {
    // The record lives for the dispatch only: the listeners read it and keep nothing.
    QuizStateChangeData data{points, result};
    getEventDispatcher()->dispatchCustomEvent(kStateChange, &data);
}

void MatchTheShadowActivity::onSolutionSpriteClicked(Node* node) {
    raiseStateChange(5, "correct");
    // Calls the base layer directly, past MatchTheShadow's handler, so the spoken name, the drop
    // sound and the reveal do not run here.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    nextIteration();
}

// A wrong drop uses up the round as well: no points, one more wrong attempt, the picture handed to
// removeSolutionSprite and the next round brought in. The check at the end lets a wrong answer in
// the last round finish the quiz too.
void MatchTheShadowActivity::onNonSolutionSpriteClicked(Node* node) {
    raiseStateChange(0, "incorrect");
    incrementWrongAttempts();
    if (auto* picture = dynamic_cast<AttributeQuizBaseSprite*>(node)) picture->homePositions.clear();
    removeSolutionSprite(node);
    nextIteration();
    checkQuizProcessingComplete(this);
}

// The fade-out looks sprites up by the old index and the fade-in by the new one, so the increment
// has to stand between them. The tenth call clears round 9 and raises the index to 10, for which
// no sprites exist; further calls return at once.
void MatchTheShadowActivity::nextIteration() {
    if (iterationIndex >= iterationCount) return;
    fadeOutProcessedSprites();
    ++iterationIndex;
    fadeInNextIterationSprites();
}

void MatchTheShadowActivity::fadeOutProcessedSprites() {
    // A fresh action is built for each sprite, since an action runs on one target. The fade goes
    // first, so that the move to the parking place is not seen.
    auto away = [] { return Sequence::create(FadeOut::create(0.2f), MoveTo::create(0.2f, Vec2(-10000, 0)), nullptr); };
    if (Node* picture = DomUtils::querySelector(this, itr("sol_sprite_itr_{0}", iterationIndex))) {
        if (AttributeSpriteSchema* record = getSchema(picture)) {
            record->isSilent = true;
            record->isClickable = false;
            record->isSolution = false;
        }
        if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(picture)) sprite->clickable = false;
        picture->runAction(away());
    }
    for (Node* shadow : DomUtils::querySelectorAll(this, itr("ref_sprite_itr_{0}", iterationIndex))) shadow->runAction(away());
}

void MatchTheShadowActivity::fadeInNextIterationSprites() {
    if (auto* picture = dynamic_cast<AttributeQuizBaseSprite*>(DomUtils::querySelector(this, itr("sol_sprite_itr_{0}", iterationIndex)))) {
        // The record was built with its parking place as home, so the home is replaced by the
        // middle of the circle.
        picture->homePositions = {solutionSpritePositions[0]};
        // Made clear before the move, so that the flight in from the parking place is not seen;
        // the picture appears in the second 0.2 seconds.
        picture->setOpacity(0);
        picture->runAction(Sequence::create(MoveTo::create(0.2f, solutionSpritePositions[0]), FadeIn::create(0.2f), nullptr));
    }
    std::shuffle(referenceSpritePositions.begin(), referenceSpritePositions.end(), Utilities::getRandomGenerator());
    size_t k = 0;
    for (Node* shadow : DomUtils::querySelectorAll(this, itr("ref_sprite_itr_{0}", iterationIndex))) {
        // Keeps the index below in range should the selector find more shadows than the circle has
        // places.
        if (k >= referenceSpritePositions.size()) break;
        shadow->setOpacity(0);
        shadow->runAction(Sequence::create(MoveTo::create(0.2f, referenceSpritePositions[k++]), FadeIn::create(0.2f), nullptr));
    }
}

// Takes the place of MatchTheShadow's finale: completion follows the log entry at once, with no
// delay and no tractor.
void MatchTheShadowActivity::onQuizProcessingComplete() {
    Common::Instrumentation::getInstance()->logEventWithName(1008, Common::InstEvent::GetStringFromInstType(3532));
    QvApp::Quiz::callBaseQuizProcessingComplete(this);
}

}  // namespace Quiz
}  // namespace QvApp

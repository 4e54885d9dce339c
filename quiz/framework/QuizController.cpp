/*
 * Turns a parsed scene URI into a list of quizzes and plays them in a loop until the child quits
 * or none can be played. Entering the node builds the list, registers the listeners and loads the
 * first quiz; from then on the quiz layers steer the run by raising events. A completed quiz is
 * recorded and praised, then leads into advance, while a broken one goes through
 * skipUnplayableQuiz. Both paths clear the old layer, its ads and the pending actions, move the
 * position and schedule the next load.
 */
#include "framework/QuizController.h"

#include <exception>
#include <map>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/QuizFactory.h"
#include "framework/RewardScreens.h"
#include "framework/StoryManager.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

namespace {
QuizController::QuizLayerCreator& layerCreator() {
    static QuizController::QuizLayerCreator creator;
    return creator;
}

Common::ConfigurationBase* config() { return Services::AppManager::get()->getConfigInstance(); }
}  // namespace

void QuizController::setQuizLayerCreator(QuizLayerCreator creator) { layerCreator() = std::move(creator); }

QuizController* QuizController::create(const std::string& sceneUri) {
    auto* controller = new (std::nothrow) QuizController(sceneUri);
    if (!controller) return nullptr;
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

QuizController::QuizController(const std::string& sceneUri) : _scene(QuizSceneUri::parse(sceneUri)) {
    _fullScreenAdThreshold = config()->getFullscreenAdThreshold();
}

// The listener functions capture this, so they are taken off the dispatcher before the controller
// is gone; the ads are hidden while they are still its children.
QuizController::~QuizController() {
    _leaving = true;
    disposeAllAds();
    if (auto* dispatcher = getEventDispatcher()) {
        for (auto* listener : _listeners) dispatcher->removeEventListener(listener);
    }
    _listeners.clear();
}

bool QuizController::isPlayMode() const { return _scene.isPlayMode(); }

// ---- the run ----

void QuizController::onEnter() {
    Node::onEnter();
    // Each entry starts a fresh run. The position is zeroed before buildQuizList, which may
    // replace it with the stored play-list position, and the listeners are registered before
    // loadQuiz, because a quiz can raise events from inside its setup.
    _loadCount = 0;
    _quizManager = QuizManager::getInstance();
    _position = 0;
    _leaving = false;
    buildQuizList(_scene);
    _musicChosen = false;
    registerEventListeners();
    loadQuiz(_scene.skipped, _scene.completed);
}


// Three sources feed the list: the quizzes listed in the URI when it has no type, the app's play
// list in play mode, and otherwise the type itself, read as comma-separated quiz names. Listed or
// typed names the catalogue does not know are left out, so the list may end up empty; loadQuiz
// then goes home.
void QuizController::buildQuizList(const QuizSceneUri& scene) {
    _quizList.clear();
    _linkSets.clear();
    if (!_quizManager) _quizManager = QuizManager::getInstance();
    const std::string& type = scene.type;
    if (type.empty()) {
        for (const QuizSceneUri::Listed& listed : scene.listed) {
            QuizInfo* info = _quizManager->getQuizInfo(listed.name);
            if (!info) {
                log("QuizController: quiz \"%s\" of the scene URI is not in the catalogue; left out", listed.name.c_str());
                continue;
            }
            if (!scene.setId.empty()) _setId = scene.setId;
            _quizList.push_back(info);
            // Pushed together with the quiz so that both vectors share one index; a left-out quiz
            // adds to neither.
            _linkSets.push_back(listed.set);
        }
    } else if (scene.isPlayMode()) {
        _quizList = _quizManager->getAppQuizList();
        _position = _quizManager->getPlayListPosition();
        if (_position < 0 || _position >= static_cast<int>(_quizList.size())) _position = 0;
    } else {
        // The added comma closes the last name, so it needs no extra step: "a,b" becomes "a,b,"
        // and gives a (start 0, comma 1) and b (start 2, comma 3); the search from 4 then finds
        // nothing.
        std::string names = type + ",";
        size_t start = 0;
        for (size_t comma = names.find(','); comma != std::string::npos; comma = names.find(',', start)) {
            const std::string name = names.substr(start, comma - start);
            start = comma + 1;
            QuizInfo* info = _quizManager->getQuizInfo(name);
            if (!info) continue;
            _quizList.push_back(info);
        }
    }
}

void QuizController::registerEventListeners() {
    EventDispatcher* dispatcher = getEventDispatcher();
    // Entering the node again would otherwise add a second listener for each event, and each
    // handler would run twice.
    for (auto* listener : _listeners) dispatcher->removeEventListener(listener);
    _listeners.clear();
    const std::pair<const char*, void (QuizController::*)(EventCustom*)> handlers[] = {
        {GameLayerEvent_RaiseLevelCompleteEvent, &QuizController::onLevelComplete},
        {GameLayerEvent_RaiseGameSkipEvent, &QuizController::onGameSkip},
        {GameLayerEvent_RaiseGameQuitEvent, &QuizController::onGameQuit},
        {GameLayerEvent_RaiseGameLoadEvent, &QuizController::onGameLoad},
        {GameLayerEvent_RaiseScoreBoardBannerAdDisposeEvent, &QuizController::onScoreBoardBannerAdDispose},
        {GameLayerEvent_RaiseQuizFailedEvent, &QuizController::onQuizFailed},
    };
    for (const auto& entry : handlers) {
        auto handler = entry.second;
        auto* listener = EventListenerCustom::create(entry.first, [this, handler](EventCustom* e) { (this->*handler)(e); });
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
        _listeners.push_back(listener);
    }
}

// A creator that is set goes first, and its null falls through to the factory. Null from here,
// also for a layer of the wrong kind, makes loadQuiz skip the quiz.
QuizBaseLayer* QuizController::makeQuizLayer(const std::string& quizName) {
    if (layerCreator()) {
        if (QuizBaseLayer* layer = layerCreator()(quizName)) return layer;
    }
    Layer* made = Common::QuizFactory::createQuizLayer(quizName);
    if (!made) return nullptr;
    auto* layer = dynamic_cast<QuizBaseLayer*>(made);
    if (!layer) log("QuizController: the factory's layer for \"%s\" is no quiz layer", quizName.c_str());
    return layer;  // a layer of another kind is autoreleased and goes by itself
}

void QuizController::loadQuiz(bool skipped, bool completed) {
    // A load scheduled by loadNextFrame can fire after the run has ended; no quiz may be built for
    // a scene that is being left.
    if (_leaving) return;
    // Before every fourth load, when _loadCount is 3, 7 or 11, the texture cache is emptied so
    // that images of past quizzes do not pile up. Textures still held by a node live on until it
    // lets go of them. Loads that produced no layer count too.
    if ((_loadCount + 1) % 4 == 0) Director::getInstance()->getTextureCache()->removeAllTextures();

    if (_quizList.empty()) {
        log("QuizController: no quiz to play for \"%s\"; going home", _scene.uri.c_str());
        chooseMusic(nullptr);
        goHome();
        return;
    }
    if (_position < 0 || _position >= static_cast<int>(_quizList.size())) _position = 0;
    QuizInfo* info = _quizList[_position];
    const std::string name = info->id;

    Common::Instrumentation::getInstance()->logEventWithName(QuizAnalytics::QuizLoaded, name);

    QuizBaseLayer* layer = makeQuizLayer(name);
    ++_loadCount;
    chooseMusic(layer);
    if (!layer) {
        _currentLayer = nullptr;
        skipUnplayableQuiz("no quiz layer for \"" + name + "\"");
        return;
    }
    Common::DomUtils::setSelector(layer, "quizLayer");
    addChild(layer);

    _previousLaunchInfo = std::move(_launchInfo);
    _launchInfo = std::make_unique<QuizLaunchInfo>();
    _launchInfo->quizName = info->id;
    _launchInfo->setId = _setId;
    _launchInfo->complexity = info->complexity;
    _launchInfo->setAvailabilityConstraint = info->setAvailabilityConstraint;
    _launchInfo->setIndex = info->setIndex;
    _launchInfo->setOrder = info->setOrder;
    // Only a listed quiz has a set the link names; the play list and a list by names have none.
    if (_position < static_cast<int>(_linkSets.size())) _launchInfo->linkSet = _linkSets[_position];
    _launchInfo->skipped = skipped;
    _launchInfo->completed = completed;
    layer->setQuizInfo(info);

    // The controller knows its layer before the layer's init runs: whatever the init raises refers
    // to this quiz.
    _currentLayer = layer;
    _quizEnded = false;
    // While this is set, onLevelComplete and onQuizFailed only note the failure in _initFailed.
    // The layer is then removed after setUp has returned or thrown, and not from under its own
    // running code.
    _initRunning = true;
    _initFailed = false;
    bool ok = false;
    try {
        ok = layer->setUp(_launchInfo.get());
    } catch (const std::exception& e) {
        log("QuizController: quiz \"%s\" threw in init: %s", name.c_str(), e.what());
    } catch (...) {
        log("QuizController: quiz \"%s\" threw in init", name.c_str());
    }
    _initRunning = false;
    if (!ok || _initFailed) {
        skipUnplayableQuiz("the init of \"" + name + "\" failed");
        return;
    }
    createGamePagePanelAd();
    showPanelAd();
}

void QuizController::chooseMusic(QuizBaseLayer* firstLayer) {
    // The scene's first quiz decides, before its init, whether the quiz track plays.
    if (_musicChosen) return;
    _musicChosen = true;
    if (!firstLayer || !firstLayer->playsOwnMusic())
        Services::AudioManager::getInstance()->playBackgroundMusicFromId("background_quiz", 1.0f);
}

// ---- end of a quiz ----

void QuizController::onLevelComplete(EventCustom* event) {
    // The layer owns the record it raises; the controller keeps a copy of its own.
    const auto* raised = event ? static_cast<const Common::QuizStatsSchema*>(event->getUserData()) : nullptr;
    if (_initRunning) {
        // A quiz that ends while it is still being set up could not build its question.
        log("QuizController: quiz \"%s\" ended inside its init; treated as not playable", getCurrentQuizName().c_str());
        _initFailed = true;
        return;
    }
    if (!raised || !_currentLayer || _quizEnded || _leaving) {
        log("QuizController: level-complete event ignored (no quiz is being played)");
        return;
    }
    // Set before anything is recorded, so a second completion event from the same layer cannot
    // count the result twice.
    _quizEnded = true;
    _failedLoads = 0;

    auto record = std::make_unique<Common::QuizStatsSchema>(*raised);
    const std::string name = getCurrentQuizName();
    _quizManager->addQuizResult(name, record.get(), Common::QuizStatsSchema::MaxStars);
    StoryManager* story = StoryManager::getInstance();
    // The story gets the result before isStickerDue is asked below, so that answer can take the
    // quiz just finished into account.
    story->addQuizResult(name, record->stars, Common::QuizStatsSchema::MaxStars);
    const float delay = getEndOfQuizDelay();

    const PraiseEntry* praise = _quizManager->getRandomPraise(record->stars);
    _praise = praise ? std::make_unique<PraiseEntry>(*praise) : nullptr;

    int cadence = config()->getScoreboardSkipQuizCount();
    // A cadence of 0 would divide by zero in the remainder below.
    if (cadence < 1) cadence = 1;
    // The counter runs from 1 up to the cadence, and its last step is due for a board. With a
    // cadence of 3 the completions see 1, 2 and 3: only the third is due, and 3 % 3 + 1 brings the
    // counter back to 1. With a cadence of 1 every completion is due.
    const bool due = _rewardCounter >= cadence;
    _rewardCounter = (_rewardCounter % cadence) + 1;

    // The record waits in a member because the actions store copyable functions, which cannot
    // capture a unique_ptr. This also lets advance and skipUnplayableQuiz drop it when they stop
    // the sequence.
    _pendingRecord = std::move(record);
    auto clap = CallFunc::create([this]() { playClapEffect(); });
    auto praiseAudio = CallFunc::create([this]() { playPraiseAudio(); });
    auto board = CallFunc::create([this]() {
        if (!_pendingRecord) return;
        const Common::QuizStatsSchema shown = *_pendingRecord;
        _pendingRecord.reset();
        showScoreboard(shown);
    });
    if (due && story->isStickerDue()) {
        // With a quiz delay of 1 second the clap comes at 1, the board and the praise at 3, and
        // the choose-reward caption at 4.
        runAction(Sequence::create(DelayTime::create(delay), clap, DelayTime::create(2.0f), board, praiseAudio,
                                   DelayTime::create(1.0f),
                                   CallFunc::create([this]() { playChooseRewardCaption(); }), nullptr));
    } else if (due) {
        runAction(Sequence::create(DelayTime::create(delay), clap, DelayTime::create(2.0f), board, praiseAudio, nullptr));
    } else {
        // No board is due, so the sequence itself moves on: with the same delay of 1 second, clap
        // at 1, praise at 3 and onNextQuiz at 5.
        runAction(Sequence::create(DelayTime::create(delay), clap, DelayTime::create(2.0f), praiseAudio,
                                   DelayTime::create(2.0f), CallFunc::create([this]() {
                                       _pendingRecord.reset();
                                       onNextQuiz(this);
                                   }),
                                   nullptr));
    }
}

void QuizController::showScoreboard(const Common::QuizStatsSchema& record) {
    if (_leaving) return;
    auto* cfg = config();
    const bool stickerDue = StoryManager::getInstance()->isStickerDue() && cfg->isStoryEnabled();

    // The finished quiz takes no more touches: its buttons and sprites under the board would
    // otherwise catch the taps meant for the board.
    if (_currentLayer) getEventDispatcher()->pauseEventListenersForTarget(_currentLayer, true);

    const bool fullScreen = cfg->hasFullscreenAdSupport();
    // Read before updateFullScreenAdCounter, which may set the stored count back to 0. Read later,
    // the threshold would look unreached and the interstitial would not be shown.
    const bool thresholdReached = isFullScreenAdThresholdReached();
    if (cfg->hasScoreboardAdSupport()) disposeQuizPageAd();

    RewardScreens* screens = RewardScreens::get();
    if (!screens) log("QuizController: no reward screens are registered");
    // Once a board is up, nothing here moves the run on by time; the board has to call onNextQuiz.
    const auto next = static_cast<RewardScreens::Next>(&QuizController::onNextQuiz);
    bool boardShown = false;
    if (stickerDue) {
        Scene* running = Director::getInstance()->getRunningScene();
        Node* board = running && screens ? screens->showStickerBoard(running, TopZOrder, StickerBoardTag, this, next)
                                         : nullptr;
        if (board) {
            boardShown = true;
            // The count rises here only while it is below the threshold. Once that is reached it
            // is left alone, and the due interstitial waits for a later plain scoreboard.
            if (fullScreen && !thresholdReached) updateFullScreenAdCounter();
        } else {
            log("QuizController: the sticker board could not be made; showing the scoreboard");
        }
    }
    if (!boardShown) {
        Node* scoreboard = screens ? screens->showScoreboard(this, this, next, _praise.get(), record.stars, record.score)
                                   : nullptr;
        if (!scoreboard) {
            log("QuizController: the scoreboard could not be made; going on");
            // Goes on through an action, so that onNextQuiz runs after this function has returned;
            // the ad count and the banners are left alone.
            runAction(CallFunc::create([this]() { onNextQuiz(this); }));
            return;
        }
        _scoreboard = scoreboard;
        updateFullScreenAdCounter();
    }

    // The interstitial goes with a plain scoreboard once the threshold is reached. With a sticker
    // board up, the banners are used even then.
    if (fullScreen && thresholdReached && !(stickerDue && boardShown)) {
        showInterstitialAd();
    } else {
        createScoreboardBannerAds();
        showScoreboardBannerAds();
    }
}

void QuizController::onNextQuiz(Node* /*sender*/) {
    if (_leaving) return;
    _failedLoads = 0;
    advance(QuizAnalytics::QuizFinished, true, true);
}

// A skip counts only while a quiz is in play: during setup and after the end, another path already
// decides what comes next. The stored play-list position is not moved by a skip.
void QuizController::onGameSkip(EventCustom* /*event*/) {
    if (_leaving || _quizEnded || _initRunning || !_currentLayer) return;
    _failedLoads = 0;
    advance(QuizAnalytics::QuizSkippedOrQuit, false, false);
}

void QuizController::onQuizFailed(EventCustom* /*event*/) {
    if (_leaving || _quizEnded) return;
    if (_initRunning) {
        _initFailed = true;
        return;
    }
    if (!_currentLayer) return;
    skipUnplayableQuiz("\"" + getCurrentQuizName() + "\" reported that it cannot be played");
}

void QuizController::onGameQuit(EventCustom* /*event*/) {
    if (_leaving) return;
    // Set first, so that a load already scheduled, or an event raised while leaving, finds the run
    // closed.
    _leaving = true;
    stopAllActions();
    logQuizEvent(QuizAnalytics::QuizSkippedOrQuit, _currentLayer);
    removeQuizLayer(_currentLayer);
    Services::Navigator::navigateToHome();
}

void QuizController::advance(int eventType, bool completed, bool storePlayListPosition) {
    stopAllActions();
    _pendingRecord.reset();
    removeScoreboard();
    disposeAllAds();
    // Must come before the layer is removed and the position moved, because the event carries the
    // layer's counts and the quiz id at the current position.
    logQuizEvent(eventType, _currentLayer);
    removeQuizLayer(_currentLayer);
    if (_quizList.empty()) {
        log("QuizController: the quiz list is empty; going home");
        goHome();
        return;
    }
    if (_position < 0 || _position >= static_cast<int>(_quizList.size())) _position = 0;
    // The catalogue entry itself is changed, so the next time this quiz is loaded its launch
    // record carries the raised index.
    _quizList[_position]->setIndex += 1;
    // Wraps round: in a list of 3, position 2 is followed by (2 + 1) % 3 = 0.
    _position = (_position + 1) % static_cast<int>(_quizList.size());
    // Stores the position of the quiz to come, so a new run in play mode starts with it and not
    // with the one just finished.
    if (storePlayListPosition && isPlayMode()) _quizManager->setPlayListPosition(_position);
    loadNextFrame(!completed, completed);
}

void QuizController::loadNextFrame(bool skipped, bool completed) {
    // The next quiz is built on the next frame, not inside the tap or event that ended this one:
    // nodes of the old quiz released during that dispatch are gone by then.
    scheduleOnce([this, skipped, completed](float) { loadQuiz(skipped, completed); }, 0.0f, "QuizController.loadNext");
}

void QuizController::skipUnplayableQuiz(const std::string& reason) {
    log("QuizController: %s; skipped without a result", reason.c_str());
    // Failures in a row are counted against the list length: with 3 quizzes the third failure goes
    // home, which keeps a wholly broken list from looping forever. A completed quiz or a skip by
    // the child sets the count back to 0; a setup that merely succeeds does not.
    ++_failedLoads;
    stopAllActions();
    _pendingRecord.reset();
    removeScoreboard();
    disposeAllAds();
    removeQuizLayer(_currentLayer);
    if (_quizList.empty() || _failedLoads >= static_cast<int>(_quizList.size())) {
        log("QuizController: no quiz of the list can be played; going home");
        goHome();
        return;
    }
    if (_position < 0 || _position >= static_cast<int>(_quizList.size())) _position = 0;
    _quizList[_position]->setIndex += 1;
    _position = (_position + 1) % static_cast<int>(_quizList.size());
    loadNextFrame(true, false);
}

void QuizController::goHome() {
    if (_leaving) return;
    _leaving = true;
    stopAllActions();
    Services::Navigator::navigateToHome();
}

// ---- small steps ----

void QuizController::removeQuizLayer(QuizBaseLayer* layer) {
    removeScoreboard();
    if (layer) {
        if (layer == _currentLayer) _currentLayer = nullptr;
        layer->removeFromParentAndCleanup(true);
    }
    // Each pass removes the node it found, so the loop ends once no such node is left under the
    // controller, including boards that _scoreboard does not point at.
    while (Node* leftover = Common::DomUtils::querySelector(this, "scoreboardLayer")) {
        leftover->removeFromParentAndCleanup(true);
    }
}

void QuizController::removeScoreboard() {
    if (_scoreboard) {
        _scoreboard->removeFromParentAndCleanup(true);
        _scoreboard = nullptr;
    }
}

// The layer's own launch info wins over the record the controller handed it; with no layer the
// name is empty.
std::string QuizController::getCurrentQuizName() const {
    if (!_currentLayer) return std::string();
    const std::string& own = _currentLayer->getOwnLaunchInfo().quizName;
    if (!own.empty()) return own;
    QuizLaunchInfo* given = _currentLayer->getLaunchInfo();
    return given ? given->quizName : std::string();
}

float QuizController::getEndOfQuizDelay() const { return _currentLayer ? _currentLayer->getEndOfQuizDelay() : 0.5f; }

void QuizController::playPraiseAudio() {
    if (_praise) Services::AudioManager::getInstance()->playAudioFromId(_praise->audioId);
}

void QuizController::playClapEffect() { Services::AudioManager::getInstance()->playAudioFromId("effect_clap"); }

void QuizController::playChooseRewardCaption() {
    Services::AudioManager::getInstance()->playAudioFromId("caption_please_choosereward");
}

// A null layer adds no properties of its own; stars go along only with a finished quiz, and empty
// ids are left out.
void QuizController::logQuizEvent(int eventType, QuizBaseLayer* layer) {
    std::map<std::string, std::string> properties;
    if (_position >= 0 && _position < static_cast<int>(_quizList.size()))
        properties["eventName"] = _quizList[_position]->id;
    if (layer) {
        properties["ncorrect"] = Common::Utilities::itos(layer->getCorrectAttempts());
        properties["nwrong"] = Common::Utilities::itos(layer->getWrongAttempts());
        properties["ninteractions"] = Common::Utilities::itos(layer->getInteractions());
        properties["time"] = std::to_string(layer->getElapsedTime());
        if (eventType == QuizAnalytics::QuizFinished) properties["stars"] = Common::Utilities::itos(layer->computeStars());
        if (!layer->getSetId().empty()) properties["setid"] = layer->getSetId();
        if (!layer->getPermId().empty()) properties["permid"] = layer->getPermId();
        if (!layer->getFlavorId().empty()) properties["flavorid"] = layer->getFlavorId();
    }
    Common::Instrumentation::getInstance()->logEvent(eventType, &properties);
}

}  // namespace Quiz
}  // namespace QvApp

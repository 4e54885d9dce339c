// The quiz controller's ads: the quiz-page banner a quiz names when it loads, the game-page panel ad
// a quiz asks for, the two scoreboard banners, and the full-screen interstitial that replaces the
// banners once every configured number of scoreboards (counted in the user store, across runs).

#include <cstdlib>

#include "common/ads/AdsManager.h"
#include "common/ads/QvAd.h"
#include "common/ads/QvAdSchema.h"
#include "base/EventCustom.h"
#include "framework/QuizController.h"
#include "framework/StoryManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

// The count is kept in the user store under this exact spelling; another one would lose it.
const char* const QuizController::FullScreenAdCounterKey = "showFullScreenAdThresHold";

namespace {
Common::ConfigurationBase* adConfig() { return Services::AppManager::get()->getConfigInstance(); }
// Each method that creates an ad or moves the counter depends on this answer.
bool adsAvailable() { return Services::AppManager::get()->isUserFirstAdReady(); }
Storage::DataStore* userStore() { return Services::AppManager::get()->getDataStoreManager()->getUser(); }
}  // namespace

// Only a current layer that wants the panel, on a platform that supports it, gets one; loadQuiz
// calls this after the layer's setup has succeeded.
void QuizController::createGamePagePanelAd() {
    if (!adsAvailable() || !_currentLayer || !_currentLayer->isPanelAdWanted()) return;
    if (!adConfig()->hasPlatformPanelAdSupport()) return;
    disposeAd(_panelAd);  // a replaced panel ad does not linger until the controller goes
    _panelAd = Common::QvAd::create("QVAdId_GamePage_Panel");
    if (_panelAd) addChild(_panelAd, TopZOrder);
}

void QuizController::showPanelAd() {
    if (_panelAd) _panelAd->show();
}

// A load event without a payload leaves the ad id empty, and setupGamePageAds then makes no
// quiz-page ad.
void QuizController::onGameLoad(EventCustom* event) {
    if (_leaving) return;
    auto* schema = event ? static_cast<Common::QvAdSchema*>(event->getUserData()) : nullptr;
    setupGamePageAds(schema ? schema->adId : std::string());
    showQuizPageAd();
}

void QuizController::setupGamePageAds(const std::string& adId) {
    if (!adsAvailable()) return;
    auto* cfg = adConfig();
    const bool gamePage = cfg->hasGamePageAdSupport();
    const bool scoreboard = cfg->hasScoreboardAdSupport();
    const bool fullScreen = cfg->hasFullscreenAdSupport();
    // The ads for the coming scoreboard are made while the quiz loads. With a threshold of 3, a
    // stored count of 2 allows the banners, while 3 holds them back and lets the interstitial be
    // made instead.
    const bool thresholdReached = isFullScreenAdThresholdReached();
    if (gamePage && !adId.empty())
        createQuizPageAd(adId);
    else if (scoreboard && !thresholdReached)
        createScoreboardBannerAds();
    if (fullScreen && thresholdReached) createInterstitialAd();
}

void QuizController::createQuizPageAd(const std::string& adId) {
    if (!adsAvailable() || _quizPageAd || !Common::AdsManager::getInstance()->hasAdConfig(adId)) return;
    _quizPageAd = Common::QvAd::create(adId);
    if (_quizPageAd) addChild(_quizPageAd, TopZOrder);
}

// Called both at quiz load and when a board is shown, so it adds only the banners that are not
// there yet.
void QuizController::createScoreboardBannerAds() {
    if (!adsAvailable() || !adConfig()->hasScoreboardAdSupport()) return;
    auto* ads = Common::AdsManager::getInstance();
    const std::string topId = adConfig()->getScoreboardTopAdId();
    const std::string leftId = adConfig()->getScoreboardLeftAdId();
    if (!_scoreboardTopAd && ads->hasAdConfig(topId)) {
        _scoreboardTopAd = Common::QvAd::create(topId);
        if (_scoreboardTopAd) addChild(_scoreboardTopAd, TopZOrder);
    }
    if (!_scoreboardLeftAd && ads->hasAdConfig(leftId)) {
        _scoreboardLeftAd = Common::QvAd::create(leftId);
        if (_scoreboardLeftAd) addChild(_scoreboardLeftAd, TopZOrder);
    }
}

void QuizController::createInterstitialAd() {
    if (!adsAvailable()) return;
    disposeAd(_interstitialAd);  // the earlier one goes before its replacement comes
    _interstitialAd = Common::QvAd::create("QVAdId_Interstitial_Gamepage");
    if (_interstitialAd) addChild(_interstitialAd, TopZOrder);
}

void QuizController::showInterstitialAd() {
    if (adsAvailable() && _interstitialAd) _interstitialAd->show();
}

void QuizController::showScoreboardBannerAds() {
    if (_scoreboardTopAd) _scoreboardTopAd->show();
    // The left banner is not shown when a sticker is due and the story is enabled, the same test
    // by which showScoreboard picks the sticker board.
    const bool stickerDue = StoryManager::getInstance()->isStickerDue() && adConfig()->isStoryEnabled();
    if (_scoreboardLeftAd && !stickerDue) _scoreboardLeftAd->show();
}

void QuizController::showQuizPageAd() {
    if (_quizPageAd) _quizPageAd->show();
}

// Takes the pointer by reference so that the member itself is cleared: once removed from its
// parent the ad may be destroyed, and the show methods test for null.
void QuizController::disposeAd(Common::QvAd*& ad) {
    if (!ad) return;
    ad->hide();
    ad->removeFromParentAndCleanup(true);
    ad = nullptr;
}

void QuizController::disposeAllAds() {
    disposeAd(_quizPageAd);
    disposeAd(_scoreboardTopAd);
    disposeAd(_scoreboardLeftAd);
    disposeAd(_interstitialAd);
    disposeAd(_panelAd);
}

void QuizController::disposeQuizPageAd() { disposeAd(_quizPageAd); }

// The interstitial, panel and quiz-page ads are left in place.
void QuizController::onScoreBoardBannerAdDispose(EventCustom* /*event*/) {
    disposeAd(_scoreboardTopAd);
    disposeAd(_scoreboardLeftAd);
}

// An empty value, or text that does not start with a number, reads as 0.
int QuizController::readFullScreenAdCounter() { return std::atoi(userStore()->getKey(FullScreenAdCounterKey).c_str()); }

bool QuizController::isFullScreenAdThresholdReached() { return readFullScreenAdCounter() >= _fullScreenAdThreshold; }

void QuizController::updateFullScreenAdCounter() {
    if (!adsAvailable()) return;
    const int counter = readFullScreenAdCounter();
    // With a threshold of 3, three scoreboards take the count from 0 to 3; the next one, with an
    // interstitial at hand, writes 0 and the cycle starts again. Without an interstitial the count
    // goes on to 4, so the threshold stays reached until one is made.
    if (_interstitialAd && counter >= _fullScreenAdThreshold)
        userStore()->setKey(FullScreenAdCounterKey, "0", -1);
    else
        userStore()->setKey(FullScreenAdCounterKey, Common::Utilities::itos(counter + 1), -1);
}

}  // namespace Quiz
}  // namespace QvApp

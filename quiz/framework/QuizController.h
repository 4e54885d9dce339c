#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizManager.h"
#include "framework/QuizSceneUri.h"

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class QvAd;
}

namespace Quiz {

// Runs a scene's quizzes: turns the scene URI into a quiz list, creates each quiz layer and hands it
// its launch record, listens to the quiz events, records every finished quiz (quiz manager and story
// manager), plays the clap and the praise, shows the scoreboard or the sticker reward board every
// configured number of quizzes, goes on to the next quiz, and leaves for home when the child quits.
//
// A quiz that cannot be played (its init answers false, it raises GameLayerEvent_RaiseQuizFailedEvent,
// it raises level-complete while its init is still running, or the factory has no layer for it) is
// treated as skipped: no result is recorded, no story progress, and the next quiz loads. When no quiz
// of the list can be loaded the controller goes home.
class QuizController : public cocos2d::Node {
public:
    // Test seam: makes the quiz layers instead of QuizFactory::createQuizLayer. The creator gets the
    // catalogue quiz name and returns a new autoreleased layer, or null to fall back to the factory.
    // An empty function restores the factory. Tests only (fixture quizzes):
    //   static void QuizController::setQuizLayerCreator(
    //       std::function<QuizBaseLayer*(const std::string& quizName)> creator);
    using QuizLayerCreator = std::function<QuizBaseLayer*(const std::string& quizName)>;
    static void setQuizLayerCreator(QuizLayerCreator creator);

    static constexpr int StickerBoardTag = 34340934;
    static constexpr int TopZOrder = 2147483647;
    // User-store key of the number of scoreboards since the last full-screen ad.
    static const char* const FullScreenAdCounterKey;  // "showFullScreenAdThresHold"

    static QuizController* create(const std::string& sceneUri);
    explicit QuizController(const std::string& sceneUri);
    ~QuizController() override;

    void onEnter() override;

    // ---- the run ----
    void buildQuizList(const QuizSceneUri& scene);
    // Loads the quiz-list entry at the current position; its launch record carries the flags.
    void loadQuiz(bool skipped = false, bool completed = false);
    void registerEventListeners();

    // ---- end of a quiz and navigation ----
    void onLevelComplete(cocos2d::EventCustom* event);
    // Shows the scoreboard or the sticker board for the record.
    void showScoreboard(const Common::QuizStatsSchema& record);
    void onNextQuiz(cocos2d::Node* sender);
    void onGameSkip(cocos2d::EventCustom* event);
    void onGameQuit(cocos2d::EventCustom* event);
    void onQuizFailed(cocos2d::EventCustom* event);

    void removeQuizLayer(QuizBaseLayer* layer);
    void removeScoreboard();
    std::string getCurrentQuizName() const;
    float getEndOfQuizDelay() const;
    void playPraiseAudio();
    void playClapEffect();
    void playChooseRewardCaption();
    void logQuizEvent(int eventType, QuizBaseLayer* layer);

    // ---- ads ----
    void createGamePagePanelAd();
    void showPanelAd();
    void setupGamePageAds(const std::string& adId);
    void createQuizPageAd(const std::string& adId);
    void createScoreboardBannerAds();
    void createInterstitialAd();
    void showInterstitialAd();
    void showScoreboardBannerAds();
    void showQuizPageAd();
    // Hides the ad, removes it from the controller and clears the member.
    void disposeAd(Common::QvAd*& ad);
    void disposeAllAds();
    void disposeQuizPageAd();
    void onScoreBoardBannerAdDispose(cocos2d::EventCustom* event);
    void onGameLoad(cocos2d::EventCustom* event);
    bool isFullScreenAdThresholdReached();
    void updateFullScreenAdCounter();

    // ---- state, for the scene and tests ----
    const std::string& getSceneUri() const { return _scene.uri; }
    const QuizSceneUri& getScene() const { return _scene; }
    const std::string& getSetId() const { return _setId; }
    const std::vector<QuizInfo*>& getQuizList() const { return _quizList; }
    int getListPosition() const { return _position; }
    int getLoadCount() const { return _loadCount; }
    int getRewardCounter() const { return _rewardCounter; }
    QuizBaseLayer* getCurrentLayer() const { return _currentLayer; }
    cocos2d::Node* getScoreboard() const { return _scoreboard; }
    const PraiseEntry* getPraise() const { return _praise.get(); }
    Common::QvAd* getInterstitialAd() const { return _interstitialAd; }
    Common::QvAd* getPanelAd() const { return _panelAd; }
    Common::QvAd* getQuizPageAd() const { return _quizPageAd; }
    Common::QvAd* getScoreboardTopAd() const { return _scoreboardTopAd; }
    Common::QvAd* getScoreboardLeftAd() const { return _scoreboardLeftAd; }
    int getFullScreenAdThreshold() const { return _fullScreenAdThreshold; }

private:
    // Moves on after the current quiz: scoreboard removed, ads disposed, analytics, layer removed,
    // setIndex + 1, position + 1 (stored in play mode when storePlayListPosition), then the next
    // quiz, opened after a completion or after a skip.
    void advance(int eventType, bool completed, bool storePlayListPosition);
    // The current quiz cannot be played: moves on without a result, or home when nothing loads.
    void skipUnplayableQuiz(const std::string& reason);
    QuizBaseLayer* makeQuizLayer(const std::string& quizName);
    // Starts the quiz track unless the scene's first quiz (null when none could be made) plays
    // music of its own; once per scene.
    void chooseMusic(QuizBaseLayer* firstLayer);
    void loadNextFrame(bool skipped, bool completed);
    bool isPlayMode() const;
    void goHome();
    int readFullScreenAdCounter();

    QuizSceneUri _scene;  // the scene URI, read once
    std::string _setId;
    std::vector<QuizInfo*> _quizList;
    // The set the link names for each quiz of a listed scene ("" none); the launch record carries
    // it to the quiz, the shared catalogue entry never does.
    std::vector<std::string> _linkSets;
    QuizManager* _quizManager = nullptr;
    std::vector<cocos2d::EventListenerCustom*> _listeners;

    int _fullScreenAdThreshold = 0;
    Common::QvAd* _interstitialAd = nullptr;
    Common::QvAd* _panelAd = nullptr;
    Common::QvAd* _quizPageAd = nullptr;
    Common::QvAd* _scoreboardTopAd = nullptr;
    Common::QvAd* _scoreboardLeftAd = nullptr;

    int _rewardCounter = 1;
    std::unique_ptr<PraiseEntry> _praise;  // copy of the praise of the last finished quiz
    QuizBaseLayer* _currentLayer = nullptr;
    cocos2d::Node* _scoreboard = nullptr;
    int _position = 0;
    int _loadCount = 0;

    std::unique_ptr<QuizLaunchInfo> _launchInfo;         // the current layer's record
    std::unique_ptr<QuizLaunchInfo> _previousLaunchInfo;  // kept one load longer for a leaving layer
    std::unique_ptr<Common::QuizStatsSchema> _pendingRecord;  // the controller's copy of the finished quiz's record
    bool _initRunning = false;
    bool _initFailed = false;
    bool _quizEnded = false;  // the end-of-quiz sequence runs: skips and further completions are ignored
    int _failedLoads = 0;     // quizzes in a row that could not be played
    bool _musicChosen = false;  // the first quiz of the scene has decided about the quiz track
    bool _leaving = false;
};

}  // namespace Quiz
}  // namespace QvApp

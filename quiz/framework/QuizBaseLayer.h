#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/base/BaseLayer.h"
#include "common/base/BaseSprite.h"
#include "data/DataController.h"
#include "framework/QuizEvents.h"
#include "framework/QuizStatsSchema.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "schema/RecordArena.h"

namespace cocos2d {
class Label;
class Node;
class Ref;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {

struct QuizInfo;
struct QuizData;
struct QuizSet;

// What the quiz controller hands to a quiz's init. The controller owns it and keeps it alive at
// least as long as the layer it was given to; the quiz keeps a copy of its own (getOwnLaunchInfo).
struct QuizLaunchInfo {
    std::string quizName;    // the catalogue id of the quiz (the quiz name of the key table)
    std::string setId;       // the scene URI's "set_id"; empty when absent
    std::string complexity;  // "low", "medium" or "high"
    bool setAvailabilityConstraint = false;
    int setCount = 0;            // number of question sets, written by getCurrentSetIndex
    int setIndex = 0;            // play count of the quiz (completed or skipped), from the catalogue
    std::vector<int> setOrder;   // shuffled order of the question sets, filled on first use
    std::string linkSet;         // the set the scene link names for this quiz ("q<i>_set"); empty when none
    bool skipped = false;        // opened after the quiz before it was skipped
    bool completed = false;      // opened after the quiz before it was completed

    // The link's set as the index of one of setCount sets: -1 unless it is plain decimal digits
    // naming a set below setCount.
    int linkSetIndex(int setCount) const;
    // The link's set read by its leading decimal digits; 0 when it has none (absent or not a number).
    int linkSetLeadingNumber() const;
    // The link names a set and this is a fresh opening (not the reload after a skip or a completion).
    bool opensLinkSet() const { return !linkSet.empty() && !skipped && !completed; }
};

// What a quiz plays: its quiz data (the quiz manager's) and the question set of this play.
struct QuizPlayData {
    QuizData* data = nullptr;
    QuizSet* set = nullptr;
    int setIndex = -1;
    // The data read afresh for this play (openOwnPlayData); `data` points into it. Keep the play
    // data as long as the set is used.
    std::shared_ptr<QuizData> fresh;
    explicit operator bool() const { return set != nullptr; }
};

// How QuizBaseLayer::openPlayData picks the set of a play.
struct PlaySetChoice {
    // The quiz's own rule for the set index out of setCount sets (a class-wide cursor); empty: the
    // launch record's set order (getCurrentSetIndex).
    std::function<int(int setCount)> index;
    // The chosen set's full-bleed flag applies to the layer.
    bool fullBleed = false;
    // The scene link's "set_id", when it names a set of the data, picks that set (after the
    // full-bleed flag was read from the set of the launch order).
    bool sceneSetId = false;
};

// The two-field summary of a finished quiz.
struct QuizScoreSummary {
    int score = 0;
    int stars = 0;
};

// Base of the quiz sprites: a common BaseSprite with nothing added.
class QuizBaseSprite : public Common::BaseSprite {
public:
    QuizBaseSprite() = default;
    ~QuizBaseSprite() override = default;
};

// The root of every quiz layer: the quiz area under a 36-point top strip, the navigation menu with
// the home and next buttons, the question bar and hint button, the quiz timer and attempt counts,
// the score and stars of a finished quiz, and the events through which the quiz reports to the
// quiz controller (framework/QuizEvents.h).
//
// Lifecycle: create() (the quiz class), added to the controller, then init(launchInfo). A quiz
// that cannot build its question logs one line and returns false from init (or, when it finds out
// later, raises GameLayerEvent_RaiseQuizFailedEvent): the controller then moves on without a
// result. A finished quiz calls raiseLevelCompleteEvent().
class QuizBaseLayer : public Common::BaseLayer {
public:
    static constexpr float TopStripHeight = 36.0f;
    static constexpr int TopZOrder = 2147483647;

    QuizBaseLayer();
    ~QuizBaseLayer() override;

    // The engine's colour-layer init stays reachable next to the quiz init. A quiz class that
    // declares its own init(QuizLaunchInfo*) hides it again: its create() calls LayerColor::init()
    // by name (or the class adds `using QuizBaseLayer::init;`).
    using cocos2d::LayerColor::init;

    // ---- BaseLayer slots ----
    void dispose() override {}
    void addTouchEventListener() override {}
    // Pause, resume or remove every event listener of this node (not of its children).
    void pauseTouchEventListener() override;
    void resumeTouchEventListener() override;
    void removeTouchEventListener() override;
    // Counts one interaction, then BaseLayer's handler.
    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // ---- the quiz's own slots ----
    // Keeps the pointer as the launch record and answers true. Every quiz overrides it, calls it
    // first, copies the record into its own (setOwnLaunchInfo) and builds its view; false when the
    // quiz cannot be played.
    virtual bool init(QuizLaunchInfo* launchInfo);
    // Runs init with every sprite and question record made meanwhile owned by this layer until it
    // goes (unless deleted sooner by whoever took it over): a quiz that refuses its data half way,
    // by a throw or an early return, leaves none of what it built behind. Exceptions pass through.
    bool setUp(QuizLaunchInfo* launchInfo);
    // "QVAdId_QuizPage_Top".
    virtual std::string getTopBannerAdId();
    // True for a quiz that plays music of its own: when it is the first quiz of its scene, the
    // controller does not start the quiz background track.
    virtual bool playsOwnMusic() const { return false; }

    void onEnter() override;

    // ---- set-up ----
    // "low" 1, "medium" 2, "high" 3, anything else 1 (exact, lower case).
    void setComplexity(std::string complexity);
    int getComplexity() const { return _complexity; }
    // The quiz area becomes the whole visible area (no top strip).
    void applyFullBleed();
    void setHintOnLeft(bool onLeft) { _hintOnLeft = onLeft; }
    void setAnalyticsIds(std::string setId, std::string flavorId, std::string permId);
    const std::string& getSetId() const { return _setId; }
    const std::string& getFlavorId() const { return _flavorId; }
    const std::string& getPermId() const { return _permId; }
    // The one opening of a play: the quiz data of the launch record's quiz name and the set of this
    // play (by `choice`), which becomes the current set id. An empty result when the record names
    // no quiz, the file is missing or holds no set, or the quiz's own rule names a set outside the
    // list: one log line names the quiz and the reason, and the quiz answers false from its init
    // (the controller then skips it without a score).
    QuizPlayData openPlayData(const PlaySetChoice& choice = PlaySetChoice());
    // The same opening for a quiz that reads a quiz file of its own: "json/quiz/<fileName>.json" read
    // afresh (every set of the file, requestQuizData) instead of the catalogue's cached data of the
    // launch name; the result owns it (QuizPlayData::fresh). Its log line names the file.
    QuizPlayData openOwnPlayData(const std::string& fileName, const PlaySetChoice& choice = PlaySetChoice());
    // The name the launch record gives the quiz ("" without a record).
    std::string launchQuizName() const;
    // "json/quiz/<name>.json" parsed into question sets; null when the file is missing or not
    // JSON. Read afresh on every call; the caller owns the result.
    std::unique_ptr<QuizData> requestQuizData(std::string quizName);
    // The same file through the caller's parser; what the parser returned (caller owns), or null.
    void* requestQuizDataWithParser(std::string quizName, Services::JsonParser parser);
    // The navigation menu (home and next buttons, active after their configured delays) and, when
    // showQuestionBar is set, the question bar and hint button (and the hint bubble for a
    // non-empty hintPicture: a potsprite URI or an image path).
    void createNavigationMenu(std::string title, std::string questionAudioId, std::string hintPicture,
                              bool showQuestionBar);

    // ---- during play ----
    // Plays the question audio and shows the question bar for 5 s; ignored while it shows.
    void playQuestion(std::string audioId);
    // For a quiz whose second stage asks something else: the question bar's title becomes `title`
    // (upper-cased and fitted as the first one was), the hint button asks with `questionAudioId`
    // from now on, and the new question is asked at once. Nothing without a question bar.
    void askNewQuestion(const std::string& title, const std::string& questionAudioId);
    bool isQuestionShowing() const { return _questionShowing; }
    void disableTouches();
    void enableTouches();
    bool areTouchesEnabled() const { return _touchesEnabled; }
    void incrementCorrectAttempts() { ++_correctAttempts; }
    void incrementWrongAttempts() { ++_wrongAttempts; }
    void incrementInteractions() { ++_interactions; }
    int getCorrectAttempts() const { return _correctAttempts; }
    int getWrongAttempts() const { return _wrongAttempts; }
    int getInteractions() const { return _interactions; }
    // The question set to play out of n: on first use fills the launch record's set order with
    // 0..n-1 shuffled (and copies it to the catalogue entry); then order[setIndex mod n].
    // 0 for n == 0 (a quiz without sets tests for that first and does not play).
    int getCurrentSetIndex(unsigned n);
    void startQuizTimer();
    void stopQuizTimer();
    // Stop minus start, in milliseconds; a play not stopped yet runs to now.
    int64_t getElapsedTime() const;
    bool isPanelAdWanted() const { return _panelAdWanted; }
    void setPanelAdWanted(bool wanted) { _panelAdWanted = wanted; }
    bool isTopBannerAdWanted() const { return _topBannerAdWanted; }
    void setTopBannerAdWanted(bool wanted) { _topBannerAdWanted = wanted; }

    // ---- at the end ----
    // 1.0 up to 5000 x complexity ms, 0.8 up to 10000 x complexity ms, else 0.5 (stored).
    float computeTimeFactor();
    // floor(50c x factor + 5 x (correct - wrong)), at least 50c / 3 (integer division).
    int computeScore();
    // 3 x score / maxScore (integer division), kept within 1..3.
    int computeStars();
    // The score record of the quiz as it stands.
    std::unique_ptr<Common::QuizStatsSchema> createScoreRecord();
    std::unique_ptr<QuizScoreSummary> createScoreSummary();
    int getMaxScore() const { return _maxScore; }
    float getTimeFactor() const { return _timeFactor; }
    // Game-load event with a QvAdSchema of the top banner ad id (empty when not wanted).
    void raiseGameLoadEvent();
    // Disables touches, stops the timer and raises the level-complete event. Its payload is a
    // `const Common::QuizStatsSchema*` the layer owns for the length of the dispatch: a listener
    // that keeps the result copies it, and none frees it.
    void raiseLevelCompleteEvent();
    // The quiz cannot be played after all: GameLayerEvent_RaiseQuizFailedEvent.
    void raiseQuizFailedEvent();

    // ---- read and set by the quiz controller ----
    QuizLaunchInfo* getLaunchInfo() const { return _launchInfo; }
    const QuizLaunchInfo& getOwnLaunchInfo() const { return _ownLaunchInfo; }
    void setOwnLaunchInfo(const QuizLaunchInfo& info) { _ownLaunchInfo = info; }
    QuizInfo* getQuizInfo() const { return _quizInfo; }
    void setQuizInfo(QuizInfo* info) { _quizInfo = info; }
    float getEndOfQuizDelay() const { return _endOfQuizDelay; }
    void setEndOfQuizDelay(float seconds) { _endOfQuizDelay = seconds; }
    const std::string& getCurrentSetId() const { return _currentSetId; }
    void setCurrentSetId(const std::string& id) { _currentSetId = id; }
    // Texture-cache keys removed from the engine's texture cache when the layer goes.
    void addTextureToRelease(const std::string& key) { _texturesToRelease.push_back(key); }

    // Quiz area (bottom-left origin and size).
    const cocos2d::Vec2& getQuizAreaOrigin() const { return _quizAreaOrigin; }
    const cocos2d::Size& getQuizAreaSize() const { return _quizAreaSize; }

    // ---- the question bar's title ----
    // The title stands on one line at QuestionTitleFontSize when it fits the bar; otherwise it wraps
    // to two lines and shrinks in half points, down to QuestionTitleMinFontSize, until both fit. The
    // bar grows to hold two lines and keeps its bottom edge where it was.
    static constexpr float QuestionTitleFontSize = 13.0f;
    static constexpr float QuestionTitleMinFontSize = 9.0f;
    // The bar's width on a window `visibleWidth` points wide: it stays clear of the home and next
    // buttons at either end.
    static float questionBarWidth(float visibleWidth);
    // The box the title must fit on that bar (points).
    static cocos2d::Size questionTitleBox(float visibleWidth);
    // Lays the label out in the box as above; false when even the smallest size overflows it.
    static bool fitQuestionTitle(cocos2d::Label* label, const cocos2d::Size& box);
    // The top edge of the question bar while it shows, in the layer's points (the visible bottom
    // when there is no bar): what the child must read stays above it.
    float questionBarTop() const;
    // The same edge for a bar of that title on this window, before the bar is made (a quiz lays
    // out its view before its navigation menu).
    static float questionBarTopFor(const std::string& title);

    // The box the home or next button and the hint button above it take at each bottom corner of
    // the window, with a fingertip's margin: what the child must touch stays out of both corners.
    static cocos2d::Size buttonCornerSize();

    cocos2d::Node* getQuestionBar() const { return _questionBar; }
    cocos2d::Node* getHintButton() const { return _hintButton; }
    cocos2d::Node* getHintBubble() const { return _hintBubble; }
    cocos2d::Node* getNavigationMenu() const { return _navigationMenu; }

    // Click handler of the navigation buttons; a null sender is the back key.
    void onNavigationButtonClicked(cocos2d::Ref* sender);

protected:
    // openPlayData and openOwnPlayData: the quiz data from the catalogue (freshFile "") or read afresh.
    QuizPlayData openPlayDataFrom(const std::string& freshFile, const PlaySetChoice& choice);
    void createQuestionBar(const std::string& upperTitle, const std::string& questionAudioId);
    void createHintButton(const std::string& questionAudioId);
    void createHintBubble(const std::string& picture);
    cocos2d::Node* createNavigationButton(const std::string& imageUri, const std::string& activeSelector,
                                          int appearSeconds, int activationSeconds);
    cocos2d::Vec2 questionBarHiddenPosition() const;
    // The bar's title, upper-cased and fitted to a bar on a window `visibleWidth` points wide.
    static cocos2d::Label* createQuestionTitle(const std::string& title, float visibleWidth);
    // The bar's size on that window with that title (null: no title).
    static cocos2d::Size questionBarSize(cocos2d::Label* title, float visibleWidth);

    cocos2d::Vec2 _quizAreaOrigin;
    cocos2d::Size _quizAreaSize;
    float _quizAreaHeight = 0.0f;
    float _quizAreaWidth = 0.0f;
    float _quizAreaX = 0.0f;
    float _quizAreaY = 0.0f;
    QuizLaunchInfo* _launchInfo = nullptr;  // not owned
    int _maxScore = 0;
    uint64_t _startTicks = 0;
    uint64_t _stopTicks = 0;
    int _complexity = 1;
    float _timeFactor = 1.0f;
    int _wrongAttempts = 0;
    int _correctAttempts = 0;
    int _interactions = 0;
    std::string _setId;
    std::string _flavorId;
    std::string _permId;
    cocos2d::Node* _questionBar = nullptr;
    cocos2d::Node* _hintButton = nullptr;
    cocos2d::Node* _hintBubble = nullptr;
    cocos2d::Node* _navigationMenu = nullptr;
    bool _questionShowing = false;
    std::string _hintAudioId;  // what the hint button asks
    QuizInfo* _quizInfo = nullptr;  // not owned
    std::string _currentSetId;
    std::vector<std::string> _texturesToRelease;
    float _endOfQuizDelay = 0.5f;
    bool _panelAdWanted = false;
    bool _topBannerAdWanted = true;
    bool _hintOnLeft = false;
    bool _touchesEnabled = true;
    bool _fullBleed = false;
    QuizLaunchInfo _ownLaunchInfo;

private:
    // Deleted after every derived class has let go of the records it deletes itself.
    Schema::RecordArena _recordsBuiltInSetUp;
};

// The two-phase creation every quiz class's create() uses: allocate, the engine layer's init,
// autorelease; null when the allocation or the init fails.
//     MyQuiz* MyQuiz::create() { return createQuizLayer<MyQuiz>(); }
template <class QuizLayer>
QuizLayer* createQuizLayer() {
    auto* quiz = new (std::nothrow) QuizLayer();
    if (quiz && quiz->cocos2d::LayerColor::init()) {
        quiz->autorelease();
        return quiz;
    }
    delete quiz;
    return nullptr;
}

}  // namespace Quiz
}  // namespace QvApp

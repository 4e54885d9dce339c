#pragma once
// The frame the runner and arcade activity layers share around their games: the per-activity
// values (music, banner, score board, lives, high-score key, analytics codes, interstitial group),
// the digit score board, the stored high score, the row of hearts, the hit burst, the spinning
// replay button, frame animations, and the ads of a layer (a top banner and the shared
// interstitial, due after a time or after a number of plays). Each layer keeps one ActivityChrome
// and calls it from its own constructor, onEnter, game over, replay and destructor.

#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class Animate;
class Event;
class EventListenerTouchAllAtOnce;
class LayerColor;
class Node;
class Sprite;
class Touch;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class QvAd;
}

namespace Playfold {

// When the shared interstitial becomes due.
enum class InterstitialGroup {
    Time,       // a one-shot timer of the configured seconds, started by the constructor
    PlayCount,  // a count of finished plays of the layer class (a file-level counter)
};

// One row of the per-activity table.
struct ChromeValues {
    std::string className;    // names the layer in the touch handlers' log lines
    std::string music;        // "" = no background music
    float musicVolume = 1.0f;
    std::string bannerId;
    InterstitialGroup group = InterstitialGroup::Time;
    std::string highScoreKey;  // "" = no high score is kept
    int startCode = 0;         // analytics codes; 0 = none logged
    int replayCode = 0;
    int overCode = 0;
    unsigned heartSlots = 5;
    unsigned lives = 3;
    unsigned digitCount = 6;
};

// The digit board's look.
struct DigitBoardStyle {
    std::string selector;    // the board's selector
    std::string image;       // the board picture
    std::string labelColour = "FFFF00";
    cocos2d::Color3B digitColour = cocos2d::Color3B(255, 255, 0);
    cocos2d::Vec2 labelAt = cocos2d::Vec2(0.5f, 0.23f);  // the label's place, as shares of the board
    float digitScale = 1.0f;
    float digitsXFactor = 1.0f;  // the digits' x, as a multiple of the label's x
};

inline constexpr int kChromeTopZOrder = 2147483647;
inline constexpr int kHeartZOrder = 504;
inline constexpr const char* kNumberSetFormat = "number_set29_large_{0}";
inline constexpr const char* kInterstitialAdId = "QVAdId_Activities_Interstitial";
inline constexpr const char* kChromeReplayButton = "RadarUvar/Pennywhirl/chrome/button/button_replay.png";
inline constexpr const char* kBurstTexture = "common/chrome/quiz/cross_set_0.png";

// ---- the score board

// A board sprite of `image` with a centred label (selector "scoreLabel") at `labelAt` (shares of
// the board's size); "" colour is black. Null (and a log line) when the picture is missing.
cocos2d::Sprite* createScoreLabel(const std::string& text, const std::string& image, int opacity, int fontSize,
                                  const std::string& colour, const cocos2d::Vec2& labelAt = cocos2d::Vec2(0.5f, 0.23f));
// The value the board shows for a score: the score, or all nines when it has more digits.
unsigned boardValue(unsigned score, unsigned digitCount);
// The digits the board shows for a score, most significant first ("000012" for 12 on six).
std::string boardDigits(unsigned score, unsigned digitCount);
// Sets the board's "digit_1".."digit_n" pictures to the score (see boardDigits).
void updateScoreBoard(cocos2d::Node* board, unsigned score, unsigned digitCount);
// Hides the board's "scoreLabel", shows its "scoreDiv" and refreshes the digits.
void showCurrentScoreOnScoreBoard(cocos2d::Node* board, unsigned score, unsigned digitCount);
// The "Hi-Score: n" board with its hidden row of digits (selector "scoreDiv", digits "digit_1"..).
cocos2d::Sprite* createDigitBoard(const DigitBoardStyle& style, unsigned highScore, unsigned digitCount);

// ---- the high score (the per-user store)
unsigned getHighScore(const std::string& key);
void setHighScore(const std::string& key, unsigned value);

// ---- lives
// n heart sprites of `image` side by side in `rect` (a 1 x n grid), numbered from the right
// ("<format with n - i>" for place i), scaled by `scale` (0: each fitted to its place); the hearts
// above `lives` start transparent.
void addHearts(cocos2d::Node* layer, const std::string& image, const std::string& selectorFormat, unsigned slots,
               unsigned lives, const cocos2d::Rect& rect, float scale = 1.0f);
// The rectangle of a heart row flush with the right edge at height y: n hearts of w each (the
// picture's width times `scale`), 1.05 n w in.
cocos2d::Rect heartRowRect(const cocos2d::Vec2& origin, const cocos2d::Size& visible, const std::string& image,
                           unsigned slots, float y, float scale = 1.0f);

// ---- effects
// The hit burst: a flower of crosses (or `texture`) for 0.3 s at the target's place, on top.
void particalExplosion(cocos2d::Node* layer, cocos2d::Node* target, const std::string& texture = kBurstTexture);
// The frames "format" filled with each index in turn, `delay` seconds each; `restore` shows the
// picture of before at the end. Frames whose picture is missing are left out; null when none is left.
cocos2d::Animate* frameAnimation(const std::string& format, const std::vector<int>& indices, float delay, bool restore);
// The replay button: an invisible touch sprite of `image` at `at` calling `onTap`, with a spinning,
// pulsing picture of the same image inside; selector "replayButton", on top.
cocos2d::Node* addReplayButton(cocos2d::Node* layer, const std::string& image, const cocos2d::Vec2& at,
                               std::function<void()> onTap);
// The replay button's place in the chrome: right of and above the centre by half the button.
cocos2d::Vec2 chromeReplayPlace(const cocos2d::Vec2& origin, const cocos2d::Size& visible, const std::string& image);

// ---- one layer's chrome
class ActivityChrome {
public:
    // From the layer's constructor: logs the start code, reads the ad configuration and, for a
    // time-threshold layer, schedules the threshold timer on the layer (it runs once the layer
    // runs). `playCounter` is the layer file's counter of plays (play-count layers).
    ActivityChrome(cocos2d::LayerColor* layer, ChromeValues values, int* playCounter = nullptr);
    ~ActivityChrome();
    ActivityChrome(const ActivityChrome&) = delete;
    ActivityChrome& operator=(const ActivityChrome&) = delete;

    const ChromeValues values;
    unsigned heartSlots;
    unsigned lives;
    unsigned score = 0;
    unsigned highScore = 0;
    bool gameOver = false;
    cocos2d::Vec2 origin;
    cocos2d::Size visible;

    // Ads.
    Common::QvAd* bannerAd = nullptr;
    Common::QvAd* interstitialAd = nullptr;
    bool fullScreenAdsEnabled = false;
    int interstitialThreshold = 0;
    bool thresholdPassed = false;
    bool replayed = false;
    int interstitialStatus = -1;

    // onEnter's steps after the layer's own scene: the music, the all-at-once touch listener
    // calling the layer's onTouchesBegan, onTouchesMoved and onTouchesEnded, the ads and the
    // banner shown.
    void enter();
    // Takes the visible origin and size (the start of loadView).
    void takeVisibleArea();
    // The navigation menu (on top) calling `back`.
    void addNavigation(std::function<void()> back);
    // The digit board, reading the high score; placed by `place` (given the board) and added on top.
    cocos2d::Sprite* addDigitBoard(const DigitBoardStyle& style, const std::function<cocos2d::Vec2(cocos2d::Sprite*)>& place);
    // The runners' board: "Hi-Score" in yellow over `image`, flush with the right edge, its top 5 %
    // of its height above the top edge.
    cocos2d::Sprite* addTopRightDigitBoard(const std::string& selector, const std::string& image);
    // A row of hearts (`row`, as heartRowRect gives it) moved down to just below the digit board when
    // the board stands over any of it: the board is drawn on top, and a heart under it is a life the
    // child cannot see. Unmoved when it is clear of the board, or there is no board.
    cocos2d::Rect clearOfTheBoard(const cocos2d::Rect& row) const;
    // The board switches to the score 2 s after this call ("scheduleScoreboardUpdateCallBack").
    void scheduleBoardSwitch();
    // Adds to the score and refreshes the board.
    void addScore(unsigned points);
    void refreshBoard();
    // The heart step of a hit: the heart of the current life fades out (over `fade` seconds), one
    // life less. True when no life is left.
    bool loseLife(const std::string& selectorFormat = "heartSet_{0}", float fade = 1.0f);
    // A life back (up to the slots): the next heart fades in over 1 s. The heart, or null when full.
    cocos2d::Node* gainLife(const std::string& selectorFormat = "heartSet_{0}");
    // The layer counts lives: from now until the chrome goes, livesLeftUnder (Playfold/ActivityLives.h)
    // answers `count` for it, or the chrome's own `lives` without one.
    void countLives(std::function<unsigned()> count = {});
    // Game over's chrome: logs the over code, sets the flag, stores a new best at once (a killed
    // process keeps it), stops every timer of the layer.
    void over();
    // The replay: logs the replay code, marks the layer replayed, reloads the page.
    void replay();
    void navigateBack();
    // The destructor's steps: the high score when beaten, the interstitial when due (never after a
    // replay), every timer off, the ads disposed.
    void leave();
    // Stores the score as the high score when it beats it (strictly).
    void storeBest();

    // Ad life cycle.
    void createAds();
    void createInterstitialAd();
    void showInterstitialAd();
    void disposeAds();
    void setInterstitialAdThresholdTimePassed();
    void interstitialAdStatusChangedHandler(int status, const std::string& text);
    bool interstitialDue() const;

private:
    cocos2d::LayerColor* _layer;
    int* _playCounter;
    cocos2d::Node* _board = nullptr;
    std::string _boardSelector;
};

}  // namespace Playfold
}  // namespace QvApp

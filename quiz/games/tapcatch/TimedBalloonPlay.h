#pragma once

// The timed play of the archery and timed balloon-cart quizzes: waiting balloons released one at a
// time, five speed levels on a chain of one-shot timers, and the three-digit archery scoreboard.

#include <functional>
#include <string>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {
class AttributeSpriteSchema;
}
namespace Quiz {

class AttributeBasedQuizLayer;
struct QuizSet;

namespace TapCatch {

// One waiting balloon (selector "balloon", record still: vertical motion 18), drawn in random
// order, floats up at the speed level, shown whole (a see-through balloon takes the colours behind it). Nothing when
// none waits.
void releaseBalloon(cocos2d::Node* layer, int speedLevel);

// The step of the speed chain that follows a level: the new level, and either the next step's
// delay and timer key ("changeBalloonSpeedtick_schedule_<n>") or the end of the play.
struct SpeedStep {
    int level = 2;
    float delay = 0.0f;
    std::string key;
    bool logsTopLevel = false;  // the analytics event of the top level is sent
    bool completes = false;
};
// Levels below the top last `levelSeconds`, the top level `topSeconds`.
SpeedStep speedStepAfter(int level, float levelSeconds, float topSeconds);
// Every floating balloon of the old level takes the new one (waiting balloons keep theirs).
void speedUpFloatingBalloons(cocos2d::Node* layer, int oldLevel, int newLevel);
// The key of the first step of the chain.
extern const char* const kFirstSpeedKey;
// Runs one step of the chain on the layer: the new level replaces `speedLevel`; the top level sends
// its analytics event; the step after the top level ends the play (no answer pending, the
// framework's own completion); otherwise `next` is scheduled once under the step's key. Floating
// balloons take the new level.
void changeSpeedLevel(AttributeBasedQuizLayer* layer, int& speedLevel, float levelSeconds, float topSeconds,
                      const std::function<void(float)>& next);

// Bursts a balloon in its colour with the set's sound ("customKey1") and burst picture
// ("customKey2", which takes the balloon picture's name); the balloon's selector becomes
// "balloon_processed".
void burstBalloon(AttributeBasedQuizLayer* layer, cocos2d::Node* balloon, const QuizSet* set);

// The record of a balloon that waits unseen and still at its place (selector "balloon").
void makeWaitingBalloon(Schema::AttributeSpriteSchema* schema, bool answer);

// The archery scoreboard with three digits (selectors "digit_1" to "digit_3") at
// (origin.x + xOffset + board width / 2, origin.y + board height / 4), z order 32767; the board's
// frame, or null when its picture is missing.
cocos2d::Node* createScoreBoard(cocos2d::Node* layer, float xOffset);
// Shows the score, hundreds to units; from 1000 on the board stays at 999.
void updateScoreBoard(cocos2d::Node* layer, int score);
// The three digits the board shows for a score.
std::string boardDigits(int score);

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp

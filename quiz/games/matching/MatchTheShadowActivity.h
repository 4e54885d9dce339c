#pragma once

// The game form of match the shadow: ten iterations, each one picture in the middle and four
// shadows on a circle round it, one of them its own. Right or wrong, a drop ends the iteration: a
// smiley of the chrome bar turns happy or sad and the next iteration slides in. The chrome is made of
// switchable modules (timer, iteration count, current and best score, smileys) that follow the
// quiz's own events; this game shows the iteration count and the smileys.

#include <string>
#include <vector>

#include "games/matching/MatchTheShadow.h"

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
class Label;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class div;
}
namespace Quiz {

// What every drop tells the chrome modules.
struct QuizStateChangeData {
    int points = 0;      // 5 for a right drop, 0 for a wrong one
    std::string result;  // "correct" or "incorrect"
};

class MatchTheShadowActivity : public MatchTheShadow {
public:
    static MatchTheShadowActivity* create();
    ~MatchTheShadowActivity() override;

    void dispose() override;
    // The layer's own completion (no tractor).
    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    // The pictures, the chrome bar and the timer.
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A right drop: "correct", then the next iteration.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // A wrong drop: "incorrect", one wrong attempt, then the next iteration.
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    int objectsPerIteration = 4;
    int iterationCount = 10;
    int iterationIndex = 0;
    int timerSeconds = 30;
    int currentScore = 0;
    int bestScore = 0;
    std::vector<cocos2d::Vec2> referenceSpritePositions;
    std::vector<cocos2d::Vec2> solutionSpritePositions;
    bool timerModuleEnabled = false;
    bool iterationCountModuleEnabled = true;
    bool bestScoreModuleEnabled = false;
    bool currentScoreModuleEnabled = false;
    bool smileysModuleEnabled = true;
    std::string activityMode = "iteration_count_based";

private:
    void initActivitySpecifics();
    void setupPageLayouts();
    std::vector<Schema::AttributeSpriteSchema*> getOneToManyQuizSpriteSet(std::vector<Schema::RealWorldObjectSchema*> objects);
    void addChromeElements();
    cocos2d::Node* createLabelBox(const std::string& background, const std::string& text, const std::string& selector);
    void listen(const std::string& event, const std::function<void(cocos2d::EventCustom*)>& handler);
    void raiseStateChange(int points, const std::string& result);
    void nextIteration();
    void fadeOutProcessedSprites();
    void fadeInNextIterationSprites();
    void resetTimer();
    void decrementTimer();
    void onIterationAttempt(const QuizStateChangeData& data);
    void onSmileyAttempt(const QuizStateChangeData& data);
    void onScoreChange(const QuizStateChangeData& data, bool best);

    Controls::div* chromeBar = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

// Three ticking clocks in a row, each on a different hour or half hour; a panel below them, just
// above the question bar, shows one of the times in words and the time is spoken. The child taps
// the clock that shows it. A wrong clock gets a cross that fades and goes; the right one spins its
// flower and the ticking stops (the second hands keep turning).

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class TickTockQuiz : public AttributeBasedQuizLayer {
public:
    static TickTockQuiz* create();
    ~TickTockQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    // The absolute view; the second hands start to tick and the ticking sound plays.
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // The time in words for an hour (1 to 12) and a minute (0, 15, 30, 45); `audioId` gets the id of
    // the spoken time ("time_<phrase>_<hour word>", lower case). The hour word keeps its case only
    // for o'clock.
    static std::string composeTimeText(int hour, int minute, std::string& audioId);
    // The row of clocks, from the quiz area's origin up: a quarter of its height up, 0.69 of it high.
    static cocos2d::Rect optionsRectFor(const cocos2d::Rect& area, float panelFraction);

private:
    void layoutTimePanel(const std::string& question);
    void createSpriteSchemas(Schema::AttributeQuizSchema* quiz);
    void updateSecondTick(float elapsed);
    void playTimeAudio();
    void showCross(cocos2d::Node* node);
    void stopTicking();

    static constexpr int kMaxHour = 12;
    static constexpr int kMinHour = 1;
    int optionCount = 3;
    int correctIndex = 0;
    float timePanelHeightFraction = 0.26f;
    cocos2d::Rect optionsRect;
    cocos2d::Rect timePanelRect;
    cocos2d::Size optionSize;
    std::string timeAudioId;
};

}  // namespace Quiz
}  // namespace QvApp

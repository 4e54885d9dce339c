#pragma once

// Spot the differences: two copies of one picture side by side under the question bar, each with
// the same small objects; in the right copy up to four of them are missing. The child taps an
// object of the left copy whose twin is missing (or the empty place where the twin belongs): the
// twin appears, both get a purple dot and a sparkle, and on a screen wider than 16:9 a thumb goes
// into one of the holders of the strip between the pictures. An object present in both copies is
// a wrong attempt. The last difference found ends the quiz. Only objects at least 70 % visible in
// the left copy are ever hidden. The quiz reads its own file, "FindDifferencesQuiz", with its own
// parser; the plays of a run go through its sets in turn.

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/puzzles/FindDifferencesQuizData.h"

namespace QvApp {
namespace Quiz {


class FindFourDifferencesQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FindFourDifferencesQuizLayer";
    static constexpr const char* QuizFileName = "FindDifferencesQuiz";
    static constexpr const char* Placeholder = "playground/find_four_differences/set_21/background_21.png";
    static constexpr const char* IndicatorSelector = "indicator_{0}";
    static constexpr int MostHidden = 4;
    static constexpr float Gap = 5.0f;

    static FindFourDifferencesQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // A lift over the empty place of a difference not found yet finds it.
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    int getMaxDifference() const { return maxDifference_; }
    int getHiddenCount() const { return hiddenCount_; }
    // The set the next play of this run takes, out of `setCount` (and the counter moves on).
    static int takeSetIndex(int setCount);
    // Plays start again from the first set.
    static void resetSetRotation();

private:
    void buildView(Schema::AttributeQuizSchema* quiz);

    int maxDifference_ = 4;
    int solutionClicksLeft_ = 8;
    int hiddenCount_ = 0;
};

}  // namespace Quiz
}  // namespace QvApp

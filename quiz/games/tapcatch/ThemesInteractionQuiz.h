#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/TapHint.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
}
namespace Quiz {

struct QuizSet;

// A snowy Christmas scene: the child switches on the lights and wakes the cookies by tapping
// them; each tap changes the reindeer's eyes, "number" sets count the taps aloud, "shape" sets
// light up catalogue shapes. The quiz plays the three carols in turn, one per play, and stops its
// carol when it leaves the stage. The framework completes it when every light and cookie is done.
// No words show what to tap: when the child waits, a hand taps a light still off, and once every
// light is on, a cookie still asleep.
class ThemesInteractionQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "ThemesInteractionQuiz";
    static ThemesInteractionQuiz* create();

    bool playsOwnMusic() const override { return true; }
    void onExit() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // The carol of the n-th play in this process (0-based).
    static std::string carolFor(int play);

private:
    void addSceneSpriteSchemas();
    Schema::AttributeSpriteSchema* createSceneSpriteSchema(Schema::RealWorldSceneObjectSchema* object);
    void showReindeerEyes(int number);
    void enableCookie(cocos2d::Node* sprite);
    void switchOnLight(cocos2d::Node* sprite, const std::string& pattern, bool fromCatalogue);

    QuizSet* currentSet = nullptr;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    int spokenCount = 0;
    std::string lightVariant;
    std::vector<cocos2d::Node*> untapped;  // the lights, then the cookies, not yet tapped
    TapHint tapHint;
};

}  // namespace Quiz
}  // namespace QvApp

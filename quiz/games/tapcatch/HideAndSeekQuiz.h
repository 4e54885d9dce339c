#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
class RealWorldSceneSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;

// Hide and seek in a composed scene: seekers (monkeys, or gnomes in the set "set_2") run behind
// hiding places (mushrooms, or trees) and the child taps the places to find them. A wrong tap makes
// a hidden monkey give a hint, or shows a cross gnome. Found seekers count as right answers and the
// round ends when all are found.
class HideAndSeekQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HideAndSeekQuiz";
    static HideAndSeekQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The seekers that hide: the drawn count, or every candidate of a scene with fewer.
    static int seekerCountFor(int drawn, int candidates) { return drawn < candidates ? drawn : candidates; }

    int getSeekerCount() const { return seekerCount; }
    int getFoundCount() const { return foundCount; }
    const std::vector<std::string>& getHiddenSeekers() const { return hiddenSeekers; }

private:
    // A place of the scene, as drawn on this window.
    static cocos2d::Vec2 onThisWindow(cocos2d::Vec2 position);

    void addSceneObjects();
    void placeSeekers(const std::string& selectorTemplate);
    void loadHidingPositions(const std::string& setId);
    void hideSeekers();
    std::string findHiddenSeeker(cocos2d::Node* place);
    void onMushroomClicked(const std::string& id, const std::string& name);
    void onTreeClicked(const std::string& id, const std::string& name);
    void onMonkeyFound(const std::string& selector);
    void onGnomeFound(const std::string& selector);
    void onMushroomMissed();
    void playMonkeyHint(const cocos2d::Vec2& point);
    void onTreeMissed(cocos2d::Node* tree);

    QuizSet* currentSet = nullptr;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    Schema::RealWorldSceneSchema* scene = nullptr;
    int seekerCount = 1;
    int foundCount = 0;
    std::vector<Schema::RealWorldSceneObjectSchema*> seekerCandidates;
    std::vector<cocos2d::Vec2> hidingPositions;
    std::vector<std::pair<cocos2d::Vec2, cocos2d::Vec2>> hintPositions;
    std::vector<std::string> hiddenSeekers;
};

}  // namespace Quiz
}  // namespace QvApp

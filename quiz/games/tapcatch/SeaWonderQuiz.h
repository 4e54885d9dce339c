#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneSchema;
}
namespace Quiz {

struct QuizSet;

// An undersea scene built from a real-world scene: its objects as still decorations, bobbing
// bubbles and rising and falling wave layers, and one sea animal (drawn from a set) at every slot
// the scene marks. The animals sway and blink; a tapped one says its name, swims to the scene's home
// wall and sinks behind it. The round ends when every animal has been tapped.
//
// A tap sends home the one animal the child tapped: where animals overlap, the one drawn in front
// whose picture lies under the finger. An animal on its way home takes no more taps (it neither
// drifts nor counts again), and the others stay tappable meanwhile.
class SeaWonderQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "SeaWonderQuiz";
    static SeaWonderQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    const std::string& getAnswerAudioId() const { return answerAudioId; }

private:
    struct ByPosition {
        bool operator()(const cocos2d::Vec2& a, const cocos2d::Vec2& b) const {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        }
    };

    void createSceneSpriteSchemas(Schema::RealWorldSceneSchema* scene);
    void placeSeaAnimals();
    void swimHome(cocos2d::Node* animal);
    // Of the animals a touch reached, only the one the child sees under the finger keeps the tap.
    void keepOneAnimalPerTouch(const std::vector<cocos2d::Touch*>& touches);

    std::string answerAudioId;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* currentSet = nullptr;
    std::string scenePrefix;
    int waveLayerCount = 4;
    std::map<cocos2d::Vec2, int, ByPosition> animalSlots;
    std::string answerImage;
};

}  // namespace Quiz
}  // namespace QvApp

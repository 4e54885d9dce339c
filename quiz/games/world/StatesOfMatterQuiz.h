#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace cocos2d {
class FiniteTimeAction;
class Sprite;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {
namespace World {
class DataCheck;
}

// A loading bay: three pulley stations each hold a box with one object, and a truck marked with a
// state of matter (the set's "type") drives in under the third station. The child taps the object
// in that state: its station brings the box over the truck, lowers it into the tank, where it rides
// hidden as the truck drives away. One object comes from each of the sets "objectSrc", "customKey1" and "customKey2"; exactly
// one of them must have the truck's state as its type.
class StatesOfMatterQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "StatesOfMatterQuiz";
    static constexpr const char* SceneId = "RealWorldScene_151";
    static constexpr int StationCount = 3;

    static StatesOfMatterQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // How many of the three set types are the wanted state (a playable set has exactly one).
    static int statesMatching(const std::vector<std::string>& setTypes, const std::string& wanted);

private:
    struct Station {
        cocos2d::Sprite* base = nullptr;
        cocos2d::Vec2 basePosition;
        cocos2d::Sprite* box = nullptr;
        cocos2d::Sprite* board = nullptr;
        cocos2d::Sprite* content = nullptr;
        cocos2d::Vec2 dropPoint;
        cocos2d::Size dropCell;
    };
    struct Candidate {
        Schema::RealWorldObjectSchema* object = nullptr;
        std::string state;
    };

    bool buildStation(int k, World::DataCheck& check);
    void addTruck();
    void spinGears();
    void stopGears();
    void lowerBox(int k);
    void truckLeaves();
    cocos2d::FiniteTimeAction* deliver(int k, bool moveFirst);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string wantedState;
    bool fullBleed = false;
    Candidate candidates[StationCount];
    Station stations[StationCount];
    std::vector<cocos2d::Node*> gears;
    cocos2d::Sprite* truck = nullptr;
    std::string tireImage, horn1Image, horn2Image, smokeImage;
    float completionDelay = 0.0f;
};

}  // namespace Quiz
}  // namespace QvApp

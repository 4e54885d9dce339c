#pragma once

// The coloured frog in a lively pond: six coloured targets, all right, drifting clouds, lotus
// flowers and tadpoles that play when touched, an animated tongue; when every target is eaten the
// tadpoles wriggle before the quiz ends.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace cocos2d {
class DrawNode;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldSceneSchema;
class RealWorldSceneObjectSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;

class HungryFrogV3Quiz : public AttributeBasedQuizLayer {
public:
    static HungryFrogV3Quiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // A finger that ends on targets flying over one another takes only the one drawn on top.
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    void onPondCreatureTouched(const std::string& id);

    int bugCount = 6;
    std::string frogBodySelector;
    std::string frogTongueSelector;
    std::string frogColorCode;
    std::string sceneNumber;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    QuizSet* currentSet = nullptr;
    cocos2d::Node* frogBody = nullptr;
    cocos2d::Node* frogLeg = nullptr;
    cocos2d::Node* frogTongue = nullptr;
    cocos2d::DrawNode* tongue = nullptr;
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper
    std::vector<std::string> pondCreatureIds;

protected:
    void createQuizSchema(const std::string& value);
    bool layoutBugGrid();
    void createBugSpriteSchemas(const std::vector<Schema::RealWorldObjectSchema*>& list);
    Schema::AttributeSpriteSchema* createCloudSpriteSchema(const std::string& image, const cocos2d::Vec2& position);
    Schema::RealWorldSceneObjectSchema* getSceneObject(Schema::RealWorldSceneSchema* scene, const std::string& id);
    void createPondCreatures();
    void catchBug(cocos2d::Node* target);
    void animateFrog();
    void onBugEaten(cocos2d::Node* target);
    void animateGrassShadow();
    void celebrateAndComplete();
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

// A frog (or a lizard) in the set's scene and insects hovering above it: tap the insects that share
// the asked property value; the catcher shoots its tongue at each one.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace cocos2d {
class DrawNode;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class HungryFrogQuiz : public AttributeBasedQuizLayer {
public:
    static HungryFrogQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    unsigned int bugCount = 0;
    std::string catcherSelector;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    QuizSet* currentSet = nullptr;
    cocos2d::Node* catcher = nullptr;
    cocos2d::DrawNode* tongue = nullptr;
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper

protected:
    bool isLizard() const;
    void createQuizSchema(const std::string& value);
    bool layoutBugGrid(size_t objectCount);
    std::vector<Schema::AttributeSpriteSchema*> createBugSpriteSchemas(const std::vector<Schema::RealWorldObjectSchema*>& list,
                                                                       const std::string& value);
    Schema::AttributeSpriteSchema* createBugSpriteSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position);
    void catchBug(cocos2d::Node* insect);
    void animateFrog(cocos2d::Node* frog);
    void animateLizard(cocos2d::Node* lizard);
    void onBugEaten(cocos2d::Node* insect);
    void animateEyesAndWings(cocos2d::Node* node);
};

}  // namespace Quiz
}  // namespace QvApp

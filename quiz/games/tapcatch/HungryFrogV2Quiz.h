#pragma once

// A coloured frog among water rings and four coloured targets above it, all right: each tap says
// the target's colour, the frog catches it and turns that colour.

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

class HungryFrogV2Quiz : public AttributeBasedQuizLayer {
public:
    static HungryFrogV2Quiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int bugCount = 4;
    std::string frogBodySelector;
    std::string frogSelector;
    std::string frogColorCode;
    std::string sceneNumber;
    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    QuizSet* currentSet = nullptr;
    cocos2d::Node* frogBody = nullptr;
    cocos2d::Node* frog = nullptr;
    cocos2d::DrawNode* tongue = nullptr;
    cocos2d::Rect gridRect;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper

protected:
    void createQuizSchema(const std::string& value);
    bool layoutBugGrid(size_t objectCount);
    void createBugSpriteSchemas(const std::vector<Schema::RealWorldObjectSchema*>& list);
    void catchBug(cocos2d::Node* target);
    void animateFrog(cocos2d::Node* body);
    void onBugEaten(cocos2d::Node* target);
};

}  // namespace Quiz
}  // namespace QvApp

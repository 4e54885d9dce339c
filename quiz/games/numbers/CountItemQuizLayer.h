#pragma once

#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
}
namespace Quiz {

struct QuizData;

// Counting in a composed scene: the child taps every object of the asked kind (the set's
// "customKey1", a part of the objects' ids); each one gets a circle with the running count and the
// number is spoken. Other small objects are wrong taps; large scenery cannot be tapped. The quiz
// reads its own quiz file, "CountingItemsQuiz".
class CountItemQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "CountItemQuizLayer";
    static constexpr const char* QuizFileName = "CountingItemsQuiz";
    static CountItemQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The objects counted so far in this play.
    int getCountedItems() const { return countedItems; }

    // The sprite record of one placed object of a scene, at `position`: its picture at its own
    // size and z-order, kept in the scene's stacking while touched; the placement id is its selector.
    static Schema::AttributeSpriteSchema* createSceneObjectSpriteSchema(Schema::RealWorldSceneObjectSchema* object,
                                                                        const cocos2d::Vec2& position);

private:
    std::shared_ptr<QuizData> quizData;  // the play's own read of the quiz file
    int countedItems = 0;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

// Two rows of four cells on a blue board. Each row starts with a reference picture that cannot be
// tapped (a letter), then three pictures in random order: the same object drawn from two picture
// sets, and one other object. The child taps the odd picture of each row: it is crossed out and its
// name is spoken; a wrong tap speaks the tapped picture's name.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class OddOneOutV2Quiz : public AttributeBasedQuizLayer {
public:
    static OddOneOutV2Quiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    static constexpr int Rows = 2;
    static constexpr int Columns = 4;

private:
    std::vector<Schema::RealWorldObjectSchema*> chooseRoundObjects();
    std::vector<Schema::RealWorldObjectSchema*> findSameNamedObjects(const Schema::RealWorldObjectSchema* object);
    bool isAnswer(const Schema::RealWorldObjectSchema* object) const;
    bool isReference(const Schema::RealWorldObjectSchema* object) const;

    const QuizSet* currentSet = nullptr;
    std::vector<const QuizSet*> otherSets;
    std::vector<Schema::RealWorldObjectSchema*> answers;
    std::vector<Schema::RealWorldObjectSchema*> references;
    std::string audioPrefix;
};

}  // namespace Quiz
}  // namespace QvApp

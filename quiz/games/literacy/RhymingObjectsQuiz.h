#pragma once

// Quiz key 198, "RhymingObjectsQuiz": one object on a coloured card and four round object buttons
// around it, two of which rhyme with the card's object. Each rhyming button the child finds takes the
// card's colour and says its word; a wrong button (or the card) says its own word and counts a wrong
// attempt, without the wrong sound. The quiz ends when both rhyming buttons are found.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class RhymingObjectsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int OptionCount = 4;
    static constexpr int RhymeCount = 2;
    static constexpr int OtherCount = 2;

    static RhymingObjectsQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    const std::string& getCardColor() const { return _cardColor; }

    // The options (shuffled) followed by the card's object, from a shuffled pool whose first entry is
    // the card's object: up to two rhyming partners, up to two others, and one more object when fewer
    // than four were taken and the pool still has one; nothing more when it has none.
    static std::vector<Schema::RealWorldObjectSchema*> chooseObjects(
        std::vector<Schema::RealWorldObjectSchema*> pool);

private:
    void createOptions(const std::vector<Schema::RealWorldObjectSchema*>& objects);
    std::string wordAudioId(cocos2d::Node* node) const;

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    std::string _rhymeGroup;
    std::string _cardColor;
    std::string _rhymeAudioPrefix;
    Controls::GridSchema* _grid = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp

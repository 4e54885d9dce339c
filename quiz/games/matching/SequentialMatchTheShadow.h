#pragma once

// Spelling with shadows: the letters of an object's name stand in a row, their shadows in a row
// below, and the child drags every letter onto its shadow; each letter says its name, and the
// finished word shows the object's picture and speaks it. A toggle switches lower and upper case
// from the next play (kept in the user store).

#include <string>
#include <vector>

#include "games/matching/MatchTheShadow.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

class SequentialMatchTheShadow : public MatchTheShadow {
public:
    static SequentialMatchTheShadow* create();
    SequentialMatchTheShadow();

    // The word's picture and voice, then the framework's completion.
    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    // The letter says its name.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // "lowerCaseLetters", or anything else for upper case.
    std::string letterCase;
    Schema::RealWorldObjectSchema* wordObject = nullptr;
    cocos2d::Vec2 wordObjectPosition;

    // The next word of the set of n objects: 1, 2, ... round the set (shared by every play).
    static int nextWordIndex(int n);

private:
    std::vector<Schema::AttributeSpriteSchema*> createLetterSchemas(const std::vector<std::string>& letters);
    void onLetterCaseToggled();

    std::vector<cocos2d::Vec2> upperRow;
    std::vector<cocos2d::Vec2> lowerRow;
};

}  // namespace Quiz
}  // namespace QvApp

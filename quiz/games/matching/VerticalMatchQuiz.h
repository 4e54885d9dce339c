#pragma once

// Three objects with short names as two-piece jigsaw cards: a column of picture cards on the left,
// and on the right three rows, each an empty slot beside the word card of one object in the card's
// colour. The child drags every picture card into the slot of the row that shows its word, and the
// word is spoken.

#include <map>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class VerticalMatchQuiz : public AttributeBasedQuizLayer {
public:
    static VerticalMatchQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // The word of the placed card is spoken.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    QuizSet* currentSet = nullptr;
    int rowCount = 3;
    std::string wordAudioPrefix;
    // The card colour of each picked object, by object id (the catalogue's records are not written).
    std::map<std::string, std::string> cardColors;

private:
    void layoutColumns();
    void createPictureCards(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& picked);
    void createWordRows(Schema::AttributeQuizSchema* quiz, const std::vector<Schema::RealWorldObjectSchema*>& picked);

    cocos2d::Rect wordArea;
    cocos2d::Rect pictureArea;
    std::vector<cocos2d::Vec2> wordCells;
    std::vector<cocos2d::Vec2> pictureCells;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

// Quiz key 202, "BasicCrossWordQuiz": a small picture crossword. Three short words lie on a 5 x 5
// grid, one across and two down, each with its picture in the cell before its first letter; the
// first letters are missing. A strip on the left holds four letter tiles (the two letters needed and
// two others) that the child drags onto the empty first cells. The across word and the first down
// word share their first cell; the second down word ends in the across word's last cell.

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

class BasicCrossWordQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int GridRows = 5;
    static constexpr int GridColumns = 5;

    static BasicCrossWordQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The across word B, a down word E with B's first letter and a down word G ending in B's last
    // letter but starting with another letter, all of at most three letters, from the (shuffled)
    // objects; words without a partner are passed over. Empty when no word has both partners.
    static std::vector<Schema::RealWorldObjectSchema*> chooseWords(
        const std::vector<Schema::RealWorldObjectSchema*>& objects);
    // B and G and then objects whose first letters differ from every chosen one, up to four, shuffled.
    static std::vector<Schema::RealWorldObjectSchema*> chooseStripLetters(
        const std::vector<Schema::RealWorldObjectSchema*>& objects,
        const std::vector<Schema::RealWorldObjectSchema*>& words);

private:
    void layoutBoard();
    void placeWords(const std::vector<Schema::RealWorldObjectSchema*>& words);
    void placeWordLetters(Schema::RealWorldObjectSchema* word, int firstCell, bool vertical);
    void createLetterStrip(const std::vector<Schema::RealWorldObjectSchema*>& letters);
    std::string tileUri(const std::string& letter, const std::string& colour) const;

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    std::string _letterImagePrefix;
    Controls::GridSchema* _gridCells = nullptr;
    Controls::GridSchema* _stripSlots = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp

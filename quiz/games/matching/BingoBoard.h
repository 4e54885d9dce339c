#pragma once

// The board of the bingo quizzes: every object of the set that has the called properties stands
// three times in a shuffled list, the board shows the first rows x columns entries, and every cell
// that agrees with the called object on the keys is a solution. A sink object beside the board takes
// the right pictures.

#include <string>
#include <vector>

#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class AttributeSpriteSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;

namespace Matching {

struct BingoRound {
    std::string propertyKey1;  // the set's "customKey1": the property the called object is matched on
    std::string propertyKey2;  // the set's "customKey2": a second one, may be empty
    std::vector<Schema::RealWorldObjectSchema*> board;  // each qualifying object three times, shuffled
    std::string permutationId;
    Schema::RealWorldObjectSchema* called = nullptr;
    std::string calledValue;
    Schema::RealWorldObjectSchema* sink = nullptr;  // the catalogue object of the set's "customKey3"
    int rows = 3;
    int columns = 3;
};

// The set's objects with both keys (three times each, shuffled) and its sink; the board shrinks to
// the largest square the list fills (rows and columns at most the given ones) and one object inside
// it is called. Skips the round when no object qualifies or the sink is missing.
BingoRound startBingoRound(const QuizSet* set, int rows, int columns);

// The question of the called object: with "name" as the key "the word first, then the name", else
// the value first; the audio id from the set's "bgMusic" template. Title colour, idle hints.
void setBingoQuestion(Schema::AttributeQuizSchema* quiz, const QuizSet* set, const BingoRound& round);

// A cell of the board: the object's picture fitted into `fit`, keeping the object.
Schema::AttributeSpriteSchema* createBingoCell(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position,
                                               const cocos2d::Size& fit);

// Whether the object agrees with the called one on both keys.
bool isBingo(const BingoRound& round, const Schema::RealWorldObjectSchema* object);

// "<key1>_<key2>_<called name>", or "<key1>_<called name>" without a second key.
std::string bingoFlavourId(const BingoRound& round);

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp

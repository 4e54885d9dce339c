#pragma once
// The grey boxes of pictures of the arithmetic quizzes: a square box holding as many copies of one
// picture as its record's number, the box the child counts and taps (or drags pieces into).

#include <string>
#include <vector>

#include "controls/EmbeddedSpriteContainer.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class AttributeSpriteSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;
class AttributeBasedQuizLayer;
class AttributeQuizBaseSprite;

// Node name of a box, and of each picture inside it.
inline constexpr const char* PictureBoxName = "container";
inline constexpr const char* PictureInBoxName = "boxPicture";

class PictureBoxes {
public:
    // A `side` x `side` grey box ("e6e6e6", opacity 150) framed in cyan, filled with record.number
    // copies of record.imageUri, carrying the record (node data) and its selector; clickable as the
    // record says, at its position and scale. Not yet added anywhere. Null when the box cannot be made.
    AttributeQuizBaseSprite* createBox(Schema::AttributeSpriteSchema* record, float side);
    // An empty grey box of that size with its cyan frame, named PictureBoxName; null when it cannot be made.
    static AttributeQuizBaseSprite* createGreyBox(float height, float width);

    // Every record of the question as a box on the layer at `zOrder`: holes to the layer's hole list,
    // the others to its sprite list, each with the question's matching keys.
    void placeBoxes(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz, float side, int zOrder);

    // The picture of one object of the set, drawn at random: its catalogue image path. "" (with one
    // line naming the quiz and the set) when the set has no objects or names an unknown object.
    static std::string drawSetPicture(const char* quizClass, const QuizSet& set);

    // The answers of a box quiz: the right box sparkles twice over, counts a correct attempt and
    // takes no further taps; a wrong box counts a wrong attempt with its sound and stays tappable.
    static void answeredRight(AttributeBasedQuizLayer* layer, cocos2d::Node* box);
    static void answeredWrong(AttributeBasedQuizLayer* layer);

private:
    Controls::EmbeddedSpriteContainer filler;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once
// What the number-line quizzes' pictures show, read as a child reads them: the picture a sprite
// draws and the number or sign in its file name.

#include <cstdint>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "PlayThrough.h"

namespace curiola::games {

// The path of the picture a sprite shows; empty for a node that shows none.
std::string linePicture(cocos2d::Node* node);
// The number ending a picture's file name ("..._7.png", ".../7.png"); -1 for none.
int lineNumberIn(const std::string& picture);
// The number a built sprite shows in a number picture of its own or of a child; -1 for none.
int lineNumberShownBy(cocos2d::Node* node);
// The text of the question bar's label in lower case (the bar shows capitals); empty for none.
std::string questionShown(cocos2d::Node* questionBar);
// The numbers family's row of a quiz played from a link naming set `set` ("&q1_set=<set>"), named
// "<quiz>_<setName>".
QuizPlay linkedSetRow(const std::string& quiz, int set, const std::string& setName, Step solve);
// The numbers family's row of a quiz that draws its set itself: the program seeded so that the quiz
// opens the set `setId`, which the row checks before `solve`; named "<quiz>_<setId>".
QuizPlay seededSetRow(const std::string& quiz, const std::string& setId, uint32_t seed, Step solve);
// The nodes ordered by the x of their centres.
std::vector<cocos2d::Node*> byX(std::vector<cocos2d::Node*> nodes);

}  // namespace curiola::games

#pragma once

// What the tap-and-catch quizzes build their questions from, once QuizBaseLayer::openPlayData has
// given them their set: the set's catalogue objects, balloon texts and questions, and the skip that
// ends a question that cannot be built.
//
// A question that cannot be built throws QuestionSkipped from getData: the attribute-based layer's
// init catches it, logs one line naming the quiz, the set and what is missing, and the controller
// treats the quiz as skipped.

#include <stdexcept>
#include <string>
#include <vector>

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {

class AttributeBasedQuizLayer;
struct QuizSet;

namespace TapCatch {

class QuestionSkipped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws QuestionSkipped naming the set and what is missing.
[[noreturn]] void skipQuestion(const QuizSet* set, const std::string& what);

// The set's "objectSrc" objects in catalogue order, without its "excludeObjectIds" when asked;
// skips when the catalogue set is missing or empty.
std::vector<Schema::RealWorldObjectSchema*> setObjects(const QuizSet* set, bool withoutExcluded = true);

// The object's id without the identifier of the set's "objectSrc" (its id prefix): "5" for
// "number_balloon_set0_5".
std::string objectKey(const QuizSet* set, const Schema::RealWorldObjectSchema* object);

// The text a balloon's source carries: its "alphabet" parameter with the first letter upper-cased,
// else its "number"; "" when both are empty.
std::string balloonText(const std::string& source);

// "potsprite://spriteWithTextOnly/?text={0}&color=ffffff" with the text.
std::string textOnlySource(const std::string& text);

// The cue of a burst-all round: a bunch of plain balloons in the colours the balloons on show carry
// ("color" of their sources; every colour on show, each once), not one balloon of a colour none
// of them has.
std::string balloonBunchSource(const std::vector<std::string>& balloonSources);

// The balloon question: in burst-all mode "caption_burst_all_balloons" (text and audio id), else the
// set's "question" filled with the key's text and the audio id of "bgMusic" filled with the key;
// the set's title and title colour.
void setBalloonQuestion(Schema::AttributeQuizSchema* quiz, const QuizSet* set, const std::string& key, bool burstAll);

// The query parameter of a sprite source ("" when absent).
std::string sourceParam(const std::string& source, const std::string& name);

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp

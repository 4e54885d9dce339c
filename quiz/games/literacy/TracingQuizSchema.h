#pragma once

// The question record of the tracing quizzes (LearnToWrite and the quizzes built on it).

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {
struct QuizSet;
namespace Tracing {

// A new question record (the caller hands it to the base layer, which owns it from then on):
// background = the set's "bgImg", question-bar colour = its "qsBgColor", question text = the
// localised text of its "question" and question audio = the audio file of its "bgMusic", each
// with the character's `kind` (letter, number, shape ...) filling "{0}". The question-bar flag
// keeps the record's default. A null character fills nothing.
Schema::AttributeQuizSchema* createQuizSchema(const QuizSet& set, const Schema::RealWorldObjectSchema* character);

// The same record without filling anything in (the training and test pages).
Schema::AttributeQuizSchema* createQuizSchema(const QuizSet& set);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

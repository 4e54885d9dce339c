#pragma once

// What the word, phonics and colour-naming quizzes share: the skip-rule log line, copies of catalogue sets, shuffling with the app's one generator, and the words an object
// stands for.

#include <algorithm>
#include <string>
#include <vector>

#include "utils/Utilities.h"

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {

class QuizBaseLayer;
struct QuizSet;

// The skip rule's log line: the quiz, its set and what is missing.
void logCannotBuild(const std::string& quizName, const QuizSet* set, const std::string& missing);

// The catalogue object of that id; null (one log line from the store) when there is none.
Schema::RealWorldObjectSchema* catalogueObject(const std::string& id);

// A question that will not be handed to the layer: its sprite records and the record itself are
// freed, and the pointer cleared.
void discardQuestion(Schema::AttributeQuizSchema*& quiz);

// A copy of the objects of a catalogue set; empty for an unknown set.
std::vector<Schema::RealWorldObjectSchema*> objectsOfSet(const std::string& setName);

// The list repeated `times` times, in order (the framework's repeatList for catalogue objects).
std::vector<Schema::RealWorldObjectSchema*> repeatObjects(const std::vector<Schema::RealWorldObjectSchema*>& list,
                                                          int times);

// Shuffles with the app's seeded generator.
template <class T>
void shuffleList(std::vector<T>& list) {
    std::shuffle(list.begin(), list.end(), Common::Utilities::getRandomGenerator());
}

// The object's word under a kind of name ("english", "rhyming", "name"): its canonical name without
// that kind's prefix. Empty for a null object.
std::string wordOf(const Schema::RealWorldObjectSchema* object, const std::string& kind);

}  // namespace Quiz
}  // namespace QvApp

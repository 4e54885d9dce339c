#pragma once

// The rules the matching quizzes build their rounds by: a round that cannot be built from its data
// (an object the catalogue does not know, fewer objects than the layout wants, a hole with no piece)
// is skipped, never played half-built.
//
// skipRound throws RoundSkipped from getData: the attribute-based layer's init catches it, logs one
// line naming the quiz, the set and the reason, and the controller moves on without a score.

#include <stdexcept>
#include <string>
#include <vector>

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizObject;
struct QuizSet;

namespace Matching {

class RoundSkipped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws RoundSkipped naming the set and what is missing.
[[noreturn]] void skipRound(const QuizSet* set, const std::string& what);

// The catalogue object of each quiz object, in order; skips the round naming the first id the
// catalogue does not know.
std::vector<Schema::RealWorldObjectSchema*> catalogueObjects(const QuizSet* set, const std::vector<QuizObject>& objects);

// A copy of the object list of the catalogue set `name` (without the ids in `excluded`); empty when
// the catalogue has no such set.
std::vector<Schema::RealWorldObjectSchema*> setObjects(const std::string& name, const std::vector<std::string>& excluded = {});

// Skips the round unless the set holds at least `least` objects for its layout.
void requireObjects(const QuizSet* set, size_t have, size_t least, const std::string& layout);

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp

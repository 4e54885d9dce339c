/*
 * Builds a new question record from a quiz set, resolving its text and audio ids through the
 * resource loader. Both overloads share one body: the one without a character passes null.
 */
#include "games/literacy/TracingQuizSchema.h"

#include "framework/QuizData.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

Schema::AttributeQuizSchema* createQuizSchema(const QuizSet& set, const Schema::RealWorldObjectSchema* character) {
    auto* loader = Common::ResourceLoader::getInstance();
    auto* record = new Schema::AttributeQuizSchema();
    record->backgroundUri = set.bgImg;
    record->questionBarColor = set.qsBgColor;
    // The kind is filled in at different stages: into the text after its lookup, but into the
    // audio id before it. With kind "letter", a bgMusic of "a_{0}" is looked up as "a_letter".
    const std::string kind = character ? character->kind : std::string();
    record->questionText = character ? Common::Utilities::format(loader->getLocString(set.question), kind)
                                     : loader->getLocString(set.question);
    record->questionAudio =
        loader->getAudio(character ? Common::Utilities::format(set.bgMusic, kind) : set.bgMusic);
    return record;
}

Schema::AttributeQuizSchema* createQuizSchema(const QuizSet& set) { return createQuizSchema(set, nullptr); }

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

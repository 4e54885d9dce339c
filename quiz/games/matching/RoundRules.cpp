/*
 * Fetches a round's objects from the catalogue and gives the round up by exception when they fall
 * short. Failed checks end in skipRound, which never returns, so the code after them needs no
 * fallback.
 */
#include "games/matching/RoundRules.h"

#include "framework/QuizData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldTypeSchema.h"

namespace QvApp {
namespace Quiz {
namespace Matching {

void skipRound(const QuizSet* set, const std::string& what) {
    throw RoundSkipped("set \"" + (set ? set->id : std::string()) + "\": " + what);
}

std::vector<Schema::RealWorldObjectSchema*> catalogueObjects(const QuizSet* set, const std::vector<QuizObject>& objects) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    std::vector<Schema::RealWorldObjectSchema*> found;
    found.reserve(objects.size());
    for (const QuizObject& object : objects) {
        Schema::RealWorldObjectSchema* known = store->getObject(object.objectId);
        // Throwing here keeps null pointers out of the list, so the result has one entry for each
        // quiz object.
        if (!known) skipRound(set, "the catalogue has no object \"" + object.objectId + "\"");
        found.push_back(known);
    }
    return found;
}

std::vector<Schema::RealWorldObjectSchema*> setObjects(const std::string& name, const std::vector<std::string>& excluded) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* type = excluded.empty() ? store->getSet(name) : store->getSetWithoutObjectIds(name, excluded);
    // An unknown set yields an empty list, not a skipped round, so the caller has to check the
    // size.
    return type ? type->objects : std::vector<Schema::RealWorldObjectSchema*>();
}

// Exactly `least` objects pass; one fewer skips the round.
void requireObjects(const QuizSet* set, size_t have, size_t least, const std::string& layout) {
    if (have < least)
        skipRound(set, std::to_string(have) + " objects, the " + layout + " layout wants " + std::to_string(least));
}

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp

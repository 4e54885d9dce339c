/*
 * Small helpers around a word question: reaching objects and sets in the catalogue store, deriving
 * an object's word, and freeing a question that will not be shown. The lists returned are new
 * vectors that hold the catalogue's own pointers. Reordering such a list leaves the catalogue set
 * as it was, while changing an object through it changes the catalogue's object.
 */
#include "games/literacy/WordQuizSupport.h"

#include "base/Log.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace QvApp {
namespace Quiz {

void logCannotBuild(const std::string& quizName, const QuizSet* set, const std::string& missing) {
    cocos2d::log("%s: set \"%s\" cannot build its question: %s", quizName.c_str(), set ? set->id.c_str() : "",
                 missing.c_str());
}

Schema::RealWorldObjectSchema* catalogueObject(const std::string& id) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
}

void discardQuestion(Schema::AttributeQuizSchema*& quiz) {
    if (!quiz) return;
    // The sprite records go first, since they are reached through the question. The pointer is
    // cleared through the reference, so a second call stops at the null check.
    for (auto* record : quiz->spriteSchemas) delete record;
    delete quiz;
    quiz = nullptr;
}

std::vector<Schema::RealWorldObjectSchema*> objectsOfSet(const std::string& setName) {
    Schema::RealWorldTypeSchema* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(setName);
    if (!set) return {};
    std::vector<Schema::RealWorldObjectSchema*> out;
    // Null entries are dropped, so callers may use each pointer without a check.
    for (auto* o : set->objects)
        if (o) out.push_back(o);
    return out;
}

std::vector<Schema::RealWorldObjectSchema*> repeatObjects(const std::vector<Schema::RealWorldObjectSchema*>& list,
                                                          int times) {
    std::vector<Schema::RealWorldObjectSchema*> out;
    // {a, b} repeated twice gives {a, b, a, b}; a count of 0 or less gives an empty list.
    for (int i = 0; i < times; ++i) out.insert(out.end(), list.begin(), list.end());
    return out;
}

std::string wordOf(const Schema::RealWorldObjectSchema* object, const std::string& kind) {
    return object ? Common::Utilities::getCanonicalName(kind, object->name) : std::string();
}

}  // namespace Quiz
}  // namespace QvApp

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

QuizSet* chooseQuizSet(QuizBaseLayer* layer, const std::string& fallbackName, std::string& quizName) {
    const QuizLaunchInfo* launch = layer ? layer->getLaunchInfo() : nullptr;
    quizName = launch && !launch->quizName.empty() ? launch->quizName : fallbackName;
    QuizData* data = QuizManager::getInstance()->getQuizData(quizName);
    const unsigned count = data ? static_cast<unsigned>(data->sets.size()) : 0u;
    if (count == 0 || !layer) {
        cocos2d::log("%s: quiz \"%s\" has no sets to play", fallbackName.c_str(), quizName.c_str());
        return nullptr;
    }
    const int index = layer->getCurrentSetIndex(count);
    QuizSet* set = data->sets[static_cast<size_t>(index) % count].get();
    if (set) layer->setCurrentSetId(set->id);
    return set;
}

void logCannotBuild(const std::string& quizName, const QuizSet* set, const std::string& missing) {
    cocos2d::log("%s: set \"%s\" cannot build its question: %s", quizName.c_str(), set ? set->id.c_str() : "",
                 missing.c_str());
}

Schema::AttributeQuizSchema* createSetQuestionSchema(const QuizSet& set) {
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = set.bgImg;
    quiz->questionText = loader->getLocString(set.question);
    quiz->questionAudio = loader->getAudio(set.bgMusic);
    quiz->questionBarColor = set.qsBgColor;
    return quiz;
}

Schema::RealWorldObjectSchema* catalogueObject(const std::string& id) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
}

void discardQuestion(Schema::AttributeQuizSchema*& quiz) {
    if (!quiz) return;
    for (auto* record : quiz->spriteSchemas) delete record;
    delete quiz;
    quiz = nullptr;
}

std::vector<Schema::RealWorldObjectSchema*> objectsOfSet(const std::string& setName) {
    Schema::RealWorldTypeSchema* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(setName);
    if (!set) return {};
    std::vector<Schema::RealWorldObjectSchema*> out;
    for (auto* o : set->objects)
        if (o) out.push_back(o);
    return out;
}

std::vector<Schema::RealWorldObjectSchema*> repeatObjects(const std::vector<Schema::RealWorldObjectSchema*>& list,
                                                          int times) {
    std::vector<Schema::RealWorldObjectSchema*> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), list.begin(), list.end());
    return out;
}

std::string wordOf(const Schema::RealWorldObjectSchema* object, const std::string& kind) {
    return object ? Common::Utilities::getCanonicalName(kind, object->name) : std::string();
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Turns a quiz set into the pieces of a question: its catalogue objects, the short key of an
 * object, the texts and audio of a balloon question, and sprite sources. The functions keep no
 * state of their own; they read the set, the object store and the resource loader. Balloon details
 * travel as query parameters in the sprite source, so the text and colour of a balloon are read
 * back from its address.
 */
#include "games/tapcatch/QuizSetChoice.h"
#include <algorithm>

#include <cctype>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace TapCatch {

void skipQuestion(const QuizSet* set, const std::string& what) {
    // A null set is allowed and is reported with an empty id.
    throw QuestionSkipped("set \"" + (set ? set->id : std::string()) + "\": " + what);
}

std::vector<Schema::RealWorldObjectSchema*> setObjects(const QuizSet* set, bool withoutExcluded) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* type = withoutExcluded ? store->getSetWithoutObjectIds(set->objectSrc, set->excludeObjectIds)
                                                        : store->getSet(set->objectSrc);
    if (!type || type->objects.empty()) skipQuestion(set, "no objects in \"" + set->objectSrc + "\"");
    // The caller gets its own vector and may shuffle or trim it, but the pointers in it lead to
    // the same objects as the store's list.
    return type->objects;
}

std::string objectKey(const QuizSet* set, const Schema::RealWorldObjectSchema* object) {
    Schema::RealWorldTypeSchema* type = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(set->objectSrc);
    // A type without an id prefix falls back to the set's source name plus an underscore: with
    // "number_balloon_set0", the id "number_balloon_set0_5" becomes "5".
    const std::string prefix = type && !type->idPrefix.empty() ? type->idPrefix : set->objectSrc + "_";
    return Common::Utilities::strReplace(object->id, prefix, "");
}

void setBalloonQuestion(Schema::AttributeQuizSchema* quiz, const QuizSet* set, const std::string& key, bool burstAll) {
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    std::string audioId;
    // In this mode neither the key nor the set's question is used; title and bar colour come from
    // the set either way.
    if (burstAll) {
        quiz->questionText = loader->getLocString("caption_burst_all_balloons");
        audioId = "caption_burst_all_balloons";
    } else {
        quiz->questionText = loader->format(loader->getLocString(set->question), loader->getLocString(key));
        audioId = loader->format(set->bgMusic, key);
    }
    quiz->title = loader->getLocString(set->title);
    quiz->questionBarColor = set->qsBgColor;
    quiz->questionAudio = loader->getAudio(audioId);
}

std::string balloonBunchSource(const std::vector<std::string>& balloonSources) {
    std::vector<std::string> colours;
    for (const std::string& source : balloonSources) {
        const std::string colour = sourceParam(source, "color");
        // Sources without a colour are passed over, and the rest keep the order in which they
        // first appear: red, blue, red gives "colors=red,blue".
        if (!colour.empty() && std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    }
    std::string list;
    for (const std::string& colour : colours) list += (list.empty() ? "" : ",") + colour;
    return "potsprite://balloon_color2/?colors=" + list;
}

std::string sourceParam(const std::string& source, const std::string& name) { return Common::Url(source).getParam(name); }

std::string balloonText(const std::string& source) {
    const Common::Url url(source);
    std::string text = url.getParam("alphabet");
    if (!text.empty()) {
        // The cast matters because toupper is undefined for negative values other than EOF, which
        // a plain char can hold. Only the first character changes: "ab" becomes "Ab".
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        return text;
    }
    return url.getParam("number");
}

std::string textOnlySource(const std::string& text) {
    return Common::Utilities::format("potsprite://spriteWithTextOnly/?text={0}&color=ffffff", text);
}

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp

/*
 * Builds a QuizData tree on the heap from the JSON of a quiz. The quiz-level fields are read
 * first, because parseSet reads them back from the half-filled quiz as fallbacks for each set. A
 * set's objectSrc then picks one of three sources: objects listed in the set itself, objects
 * copied out of the real-world catalogue, or a pair of scene lists. Whatever the source, the
 * results are held by value, so neither the JSON nor the catalogue is needed once parsing ends.
 */
#include "framework/QuizData.h"

#include <memory>

#include "cocos2d.h"
#include "data/CSJsonDictionary.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"

namespace QvApp {
namespace Quiz {

namespace {

using Services::CSJsonDictionary;

// Marks an objectSrc that names a catalogue set: "realworld_set_animals" is looked up as
// "animals".
const std::string kRealWorldSetPrefix = "realworld_set_";

// Each item is owned here and freed as soon as read returns, so read must copy what it needs and
// keep no reference to the item. Null items are skipped, so a caller may get fewer calls than the
// array has entries.
template <typename Read>
void forEachItem(const CSJsonDictionary& d, const char* name, Read read) {
    const int count = d.getArrayItemCount(name);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CSJsonDictionary> item(d.getSubItemFromArray(name, i));
        if (item) read(*item);
    }
}

// Keeps the array's order and length; unlike forEachItem it drops nothing, so an empty string
// stays in the list.
std::vector<std::string> readStrings(const CSJsonDictionary& d, const char* name) {
    std::vector<std::string> out;
    const int count = d.getArrayItemCount(name);
    for (int i = 0; i < count; ++i) out.push_back(d.getSubStringFromArray(name, i));
    return out;
}

// A set's own text, or the quiz's when the set leaves it empty.
std::string inherited(const CSJsonDictionary& d, const char* name, const std::string& quizValue) {
    // Emptiness is the only test, so a set cannot blank out a quiz text: with a quiz title "Count"
    // and a set title "", the set gets "Count".
    std::string value = d.getItemStringValue(name);
    return value.empty() ? quizValue : value;
}

// Fills only what an inline entry can carry. The descriptive fields (name, kind, letter, value and
// so on) stay empty and frameCount stays 0, so code that needs them has to use a catalogue set.
QuizObject objectFromEntry(const CSJsonDictionary& d) {
    QuizObject o;
    o.objectId = d.getItemStringValue("objectId");
    o.audioId = d.getItemStringValue("audioId");
    o.imgSrc = d.getItemStringValue("imgSrc");
    o.bgImg = d.getItemStringValue("bgImg");
    o.x = d.getItemIntValue("x", 0);
    o.y = d.getItemIntValue("y", 0);
    o.w = d.getItemIntValue("w", 0);
    o.h = d.getItemIntValue("h", 0);
    o.zIndex = d.getItemIntValue("zIndex", 0);
    return o;
}

// Copies every value out, since the source may belong to a clone that is freed when
// loadCatalogueObjects returns. No zIndex is taken from the catalogue, so it stays 0 for these
// objects.
QuizObject objectFromCatalogue(const Schema::RealWorldObjectSchema& c) {
    QuizObject o;
    o.objectId = c.id;
    o.audioId = c.audioId;
    o.imgSrc = c.imagePath;
    o.bgImg = c.backgroundKey;
    o.name = c.name;
    o.kind = c.kind;
    o.letter = c.letter;
    o.alphabet = c.alphabet;
    o.value = c.value;
    o.label = c.label;
    o.colorCode = c.colorCode;
    o.category = c.category;
    // The casts drop any fraction towards zero: 12.9 becomes 12 and -12.9 becomes -12.
    o.x = static_cast<int>(c.x);
    o.y = static_cast<int>(c.y);
    o.w = static_cast<int>(c.width);
    o.h = static_cast<int>(c.height);
    o.frameCount = c.frameCount;
    o.framePattern = c.framePattern;
    o.properties = c.properties;
    return o;
}

// Reads the same "x", "y", "w", "h" and "zIndex" keys as objectFromEntry, but stores the position
// and size as floats for the scene schema.
Schema::RealWorldSceneObjectSchema sceneObjectFromEntry(const CSJsonDictionary& d) {
    Schema::RealWorldSceneObjectSchema s;
    s.objectId = d.getItemStringValue("objectId");
    s.imagePath = d.getItemStringValue("imgSrc");
    s.position =
        cocos2d::Vec2(static_cast<float>(d.getItemIntValue("x", 0)), static_cast<float>(d.getItemIntValue("y", 0)));
    s.width = static_cast<float>(d.getItemIntValue("w", 0));
    s.height = static_cast<float>(d.getItemIntValue("h", 0));
    s.zIndex = d.getItemIntValue("zIndex", 0);
    return s;
}

// The objects of a catalogue set, restricted by the include list or else by the exclude list.
void loadCatalogueObjects(QuizSet& set) {
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    const Schema::RealWorldTypeSchema* found = nullptr;
    // Owns the unfiltered result only. It is declared outside the branches because found points
    // into it until the copying loop below is done; the filtered results are used through the
    // plain pointer and not freed here.
    std::unique_ptr<Schema::RealWorldTypeSchema> clone;
    // The include list wins when both are filled: including "cat" and "dog" while excluding "dog"
    // runs only the include lookup.
    if (!set.includeObjectIds.empty()) {
        found = catalogue->getSetWithObjectIds(set.objectSrc, set.includeObjectIds);
    } else if (!set.excludeObjectIds.empty()) {
        found = catalogue->getSetWithoutObjectIds(set.objectSrc, set.excludeObjectIds);
    } else {
        clone.reset(catalogue->getSetClone(set.objectSrc));
        found = clone.get();
    }
    // An unknown name is not fatal: the set stays in the quiz with an empty objects list, so users
    // of a set must cope with having no objects.
    if (!found) {
        cocos2d::log("parseQuizData: set \"%s\" names the unknown catalogue set \"%s\"; it has no objects",
                     set.id.c_str(), set.objectSrc.c_str());
        return;
    }
    for (const Schema::RealWorldObjectSchema* object : found->objects)
        if (object) set.objects.push_back(objectFromCatalogue(*object));
}

// Reads quiz for its defaults, so its text fields and isFullBleed must be filled before the call.
std::shared_ptr<QuizSet> parseSet(const CSJsonDictionary& d, const QuizData& quiz) {
    auto set = std::make_shared<QuizSet>();
    set->id = d.getItemStringValue("id");
    set->type = d.getItemStringValue("type");
    set->title = inherited(d, "title", quiz.title);
    set->bgImg = inherited(d, "bgImg", quiz.bgImg);
    set->bgColor1 = inherited(d, "bgColor1", quiz.bgColor1);
    set->bgColor2 = inherited(d, "bgColor2", quiz.bgColor2);
    set->bgMusic = inherited(d, "bgMusic", quiz.bgMusic);
    set->question = inherited(d, "question", quiz.question);
    set->complexity = inherited(d, "complexity", quiz.complexity);
    set->qsBgColor = inherited(d, "qsBgColor", quiz.qsBgColor);
    set->customKey1 = inherited(d, "customKey1", quiz.customKey1);
    set->customKey2 = inherited(d, "customKey2", quiz.customKey2);
    set->customKey3 = inherited(d, "customKey3", quiz.customKey3);
    set->customKey4 = inherited(d, "customKey4", quiz.customKey4);
    // Unlike the texts, this is an OR: a set can switch full bleed on for itself, but its false
    // cannot undo a quiz-level true.
    set->isFullBleed = d.getItemBoolvalue("isFullBleed", false) || quiz.isFullBleed;
    set->objectSrc = d.getItemStringValue("objectSrc");

    const auto prefix = set->objectSrc.find(kRealWorldSetPrefix);
    // An empty objectSrc means the same as "objectsList". Only this branch reads the set's
    // "objects" array; with any other source that array is ignored.
    if (set->objectSrc.empty() || set->objectSrc == "objectsList") {
        forEachItem(d, "objects", [&](const CSJsonDictionary& item) { set->objects.push_back(objectFromEntry(item)); });
    } else if (prefix != std::string::npos) {
        // The prefix must go, and both id lists must be read, before loadCatalogueObjects, which
        // takes the lookup name and the filters from the set.
        set->objectSrc.erase(prefix, kRealWorldSetPrefix.size());
        set->includeObjectIds = readStrings(d, "includeObjectIds");
        set->excludeObjectIds = readStrings(d, "excludeObjectIds");
        loadCatalogueObjects(*set);
    } else {
        // Any other objectSrc is kept as it stands and only the two scene lists are read. The
        // set's objects list stays empty here.
        forEachItem(d, "sceneInclusionList", [&](const CSJsonDictionary& item) {
            set->sceneInclusionList.push_back(sceneObjectFromEntry(item));
        });
        forEachItem(d, "sceneExclusionList", [&](const CSJsonDictionary& item) {
            set->sceneExclusionList.push_back(sceneObjectFromEntry(item));
        });
    }
    return set;
}

}  // namespace

// The caller owns the result and must cast it back to QuizData* before deleting it, as deleting
// through void* would not run the destructor.
void* parseQuizData(CSJsonDictionary& root) {
    auto* quiz = new QuizData();
    quiz->id = root.getItemStringValue("id");
    quiz->title = root.getItemStringValue("title");
    quiz->bgImg = root.getItemStringValue("bgImg");
    quiz->bgColor1 = root.getItemStringValue("bgColor1");
    quiz->bgColor2 = root.getItemStringValue("bgColor2");
    quiz->bgMusic = root.getItemStringValue("bgMusic");
    quiz->question = root.getItemStringValue("question");
    quiz->complexity = root.getItemStringValue("complexity");
    quiz->qsBgColor = root.getItemStringValue("qsBgColor");
    quiz->customKey1 = root.getItemStringValue("customKey1");
    quiz->customKey2 = root.getItemStringValue("customKey2");
    quiz->customKey3 = root.getItemStringValue("customKey3");
    quiz->customKey4 = root.getItemStringValue("customKey4");
    quiz->isFullBleed = root.getItemBoolvalue("isFullBleed", false);
    quiz->isHintOnLeft = root.getItemBoolvalue("isHintOnLeft", false);
    // Comes after the quiz-level reads above; a default read later than this would reach the sets
    // as empty. The sets keep the order of the file.
    forEachItem(root, "sets", [quiz](const CSJsonDictionary& item) { quiz->sets.push_back(parseSet(item, *quiz)); });
    return quiz;
}

}  // namespace Quiz
}  // namespace QvApp

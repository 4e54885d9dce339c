/*
 * Creates quiz layers by quiz name and other nodes by node key. Both kinds of creator are gathered
 * once, on first use, from the entry functions of the areas and then only read. A quiz name goes
 * through quizNameToKeyMap to an integer key and from there to its class, so
 * createQuizNameToKeyMap must run before createQuizLayer, or every name is unknown. Node keys skip
 * the integer step: registerWithBigFactory hands createNode to BigFactory for each key, and
 * createNode finds the creator by the same string.
 */
#include "framework/QuizFactory.h"
#include "framework/QuizFactoryTables.h"

#include <functional>
#include <set>
#include <utility>

#include "cocos2d.h"
#include "services/BigFactory.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {

std::map<std::string, int> QuizFactory::quizNameToKeyMap;

namespace {

struct KeyName {
    int key;
    const char* name;
};

// The quiz key table, made at build time from the quiz catalogue manifest (its one source).
constexpr KeyName kQuizTable[] = {
#include "framework/QuizKeyTable.inc"
};
constexpr int kQuizCount = sizeof(kQuizTable) / sizeof(kQuizTable[0]);
// With keys 100 to 227 the table needs 227 - 100 + 1 = 128 rows. Adding a quiz therefore means
// moving LastQuizKey too, or the build stops here.
static_assert(kQuizCount == QuizFactory::LastQuizKey - QuizFactory::FirstQuizKey + 1, "one quiz name per key");

// Row i must hold key FirstQuizKey + i, because quizNameOfKey finds a name by subtraction instead
// of searching.
constexpr bool keysInOrder() {
    for (int i = 0; i < kQuizCount; ++i)
        if (kQuizTable[i].key != QuizFactory::FirstQuizKey + i) return false;
    return true;
}
static_assert(keysInOrder(), "the key table runs from the first to the last quiz key in order");

// "ScratchTheItems" keeps its key and name but has no quiz class.
constexpr int kScratchTheItemsKey = 103;

}  // namespace

namespace QuizFactoryTables {

// Returns a reference, so both the names and the empty fallback are static. Key 103 reads index 3;
// 99 and 228 lie outside the range and give the empty string.
const std::string& quizNameOfKey(int key) {
    static const std::vector<std::string> names(
        [] {
            std::vector<std::string> all;
            for (const KeyName& row : kQuizTable) all.emplace_back(row.name);
            return all;
        }());
    static const std::string none;
    if (key < QuizFactory::FirstQuizKey || key > QuizFactory::LastQuizKey) return none;
    return names[key - QuizFactory::FirstQuizKey];
}

// An exact, case-sensitive search through the rows. 0 can stand for "not found" because the real
// keys start at 100.
int quizKeyOfName(const std::string& quizName) {
    for (const KeyName& row : kQuizTable)
        if (quizName == row.name) return row.key;
    return 0;
}

// Checks run from the name to the key to the duplicate, and only the first that fails is reported.
// A refused entry leaves _classes untouched, so one bad line does not stop the remaining entries
// from being added.
void QuizEntries::add(const std::string& quizName, LayerCreator create, const std::type_info& type) {
    const int key = quizKeyOfName(quizName);
    std::string error;
    if (key == 0) {
        error = "QuizFactory: entries name \"" + quizName + "\", which is not in the quiz key table";
    } else if (key == kScratchTheItemsKey) {
        error = "QuizFactory: quiz \"" + quizName + "\" has no quiz class; its entry is ignored";
    } else if (_classes.count(key)) {
        error = "QuizFactory: quiz \"" + quizName + "\" is entered twice; the first entry stands";
    }
    if (!error.empty()) {
        cocos2d::log("%s", error.c_str());
        _errors.push_back(error);
        return;
    }
    // Keeping the address of type is sound because typeid objects live until the program ends.
    _classes[key] = QuizClass{key, quizName, std::move(create), &type};
}

namespace {
struct GatheredQuizzes {
    std::map<int, QuizClass> classes;
    std::vector<std::string> errors;
};

// The static is built on the first call, so it does not depend on the start-up order of other
// files. The add functions must not call quizClasses() or quizEntryErrors(), which would re-enter
// this initialisation while it is still running.
const GatheredQuizzes& gatheredQuizzes() {
    static const GatheredQuizzes gathered = [] {
        GatheredQuizzes all;
        // Holds references into all, so it must not be kept beyond this lambda.
        QuizEntries entries(all.classes, all.errors);
        // The order of the areas matters for a name entered twice: the earlier area's class is the
        // one that stays.
        addFrameworkQuizzes(entries);
        addLiteracyQuizzes(entries);
        addTapCatchQuizzes(entries);
        addMatchingQuizzes(entries);
        addNumbersQuizzes(entries);
        addPuzzlesQuizzes(entries);
        addWorldQuizzes(entries);
        return all;
    }();
    return gathered;
}
}  // namespace

const std::map<int, QuizClass>& quizClasses() { return gatheredQuizzes().classes; }

const std::vector<std::string>& quizEntryErrors() { return gatheredQuizzes().errors; }

namespace {
struct GatheredNodes {
    std::map<std::string, NodeCreator> creators;
    std::set<std::string> withoutNode;
};

// All areas write into one plain map, so a key assigned by two areas keeps the later creator, and
// no error line is recorded as it is for quizzes.
const GatheredNodes& gatheredNodes() {
    static const GatheredNodes gathered = [] {
        std::map<std::string, NodeCreator> entered;
        addQuizSceneNodes(entered);
        addHomePageNodes(entered);
        addStickerPageNodes(entered);
        addStoryPageNodes(entered);
        addParentsPageNodes(entered);
        addAssemblyActivityNodes(entered);
        addRunnerActivityNodes(entered);
        addCreativeActivityNodes(entered);
        addArcadeActivityNodes(entered);
        GatheredNodes all;
        // Splits off the keys whose creator is empty, so that createNode never finds an empty
        // std::function; calling one would throw.
        for (auto& [key, creator] : entered) {
            if (creator)
                all.creators.emplace(key, std::move(creator));
            else
                all.withoutNode.insert(key);
        }
        return all;
    }();
    return gathered;
}
}  // namespace

const std::map<std::string, NodeCreator>& nodeCreators() { return gatheredNodes().creators; }

const std::set<std::string>& keysWithoutNode() { return gatheredNodes().withoutNode; }

}  // namespace QuizFactoryTables


const std::vector<std::string>& QuizFactory::nodeKeys() {
    // The entries are the one list: a key some area adds is registered, and no other.
    static const std::vector<std::string> keys = [] {
        // Going through a set merges both groups in name order, which becomes the registration
        // order.
        std::set<std::string> all(QuizFactoryTables::keysWithoutNode());
        for (const auto& entry : QuizFactoryTables::nodeCreators()) all.insert(entry.first);
        return std::vector<std::string>(all.begin(), all.end());
    }();
    return keys;
}

std::string QuizFactory::quizKeyToName(int key) {
    const std::string& name = QuizFactoryTables::quizNameOfKey(key);
    return name.empty() ? "none" : name;
}

void QuizFactory::createQuizNameToKeyMap() {
    // emplace leaves a name that is already present alone, which makes a second run harmless. The
    // loop stays inside the table, so the "none" fallback is not entered.
    for (int key = FirstQuizKey; key <= LastQuizKey; ++key) quizNameToKeyMap.emplace(quizKeyToName(key), key);
}

void QuizFactory::registerWithBigFactory() {
    for (const std::string& key : nodeKeys())
        BigFactory::getInstance()->registerwithFactory(key, &QuizFactory::createNode);
    // The activity library's own page (the car race, the car selection and the piano live there).
    QuizFactoryTables::registerActivityPage();
}

cocos2d::Layer* QuizFactory::createQuizLayer(std::string quizName) {
    // find is used because operator[] would insert the unknown name with key 0 into the shared
    // map.
    const auto named = quizNameToKeyMap.find(quizName);
    if (named == quizNameToKeyMap.end()) {
        cocos2d::log("QuizFactory::createQuizLayer: no quiz named \"%s\"", quizName.c_str());
        return nullptr;
    }
    const int key = named->second;
    const auto& classes = QuizFactoryTables::quizClasses();
    const auto creator = classes.find(key);
    if (key == kScratchTheItemsKey || creator == classes.end()) {
        cocos2d::log("QuizFactory::createQuizLayer: quiz \"%s\" (key %d) has no quiz class", quizName.c_str(), key);
        return nullptr;
    }
    // A null from the class's create() is logged and passed on, so callers must check the result
    // even for a known quiz.
    cocos2d::Layer* layer = creator->second.create();
    if (!layer) cocos2d::log("QuizFactory::createQuizLayer: quiz \"%s\" could not be created", quizName.c_str());
    return layer;
}

// Registered for every node key, including those without a creator, so the two log lines tell a
// deliberately empty key from an unknown one. Both cases return null.
cocos2d::Node* QuizFactory::createNode(std::string key, std::string uri) {
    const auto& creators = QuizFactoryTables::nodeCreators();
    const auto creator = creators.find(key);
    if (creator == creators.end()) {
        if (QuizFactoryTables::keysWithoutNode().count(key))
            cocos2d::log("QuizFactory::createNode: the key \"%s\" is registered but gives no node", key.c_str());
        else
            cocos2d::log("QuizFactory::createNode: no node for key \"%s\"", key.c_str());
        return nullptr;
    }
    return creator->second(uri);
}

}  // namespace Common
}  // namespace QvApp

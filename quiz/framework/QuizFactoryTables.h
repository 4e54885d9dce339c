#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace cocos2d {
class Node;
class Layer;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// The creators behind QuizFactory, gathered from the areas of the library that own the classes.
// Each area adds the entries of the classes it builds; a key nobody adds yields null.
//
// Quiz keys and names come from the key table (made at build time from the quiz catalogue
// manifest, content/manifests/quizzes.json); an entries file names each of its quiz classes once,
// by quiz name: `entries.add<SomeQuizClass>("SomeQuizName");`.
namespace QuizFactoryTables {

using LayerCreator = std::function<cocos2d::Layer*()>;
using NodeCreator = std::function<cocos2d::Node*(const std::string& uri)>;

// A quiz class of this build: its key, its creator and the class the creator makes.
struct QuizClass {
    int key = 0;
    std::string quizName;
    LayerCreator create;
    const std::type_info* type = nullptr;
};

// What an entries file fills: quiz classes by quiz key. A name outside the key table, a name added
// twice and the key that has no class are refused, each with one log line kept in `errors`.
class QuizEntries {
public:
    QuizEntries(std::map<int, QuizClass>& classes, std::vector<std::string>& errors)
        : _classes(classes), _errors(errors) {}

    // Registers Quiz (its static create()) as the class of the quiz name.
    template <class Quiz>
    void add(const std::string& quizName) {
        add(quizName, []() -> cocos2d::Layer* { return Quiz::create(); }, typeid(Quiz));
    }
    void add(const std::string& quizName, LayerCreator create, const std::type_info& type);

private:
    std::map<int, QuizClass>& _classes;
    std::vector<std::string>& _errors;
};

// The quiz key table: the quiz name of a key, "" outside it; the key of a name, 0 when none.
const std::string& quizNameOfKey(int key);
int quizKeyOfName(const std::string& quizName);

// The quiz classes of this build by quiz key, from every area's entries (gathered on first use).
const std::map<int, QuizClass>& quizClasses();
// The entries that were refused while gathering quizClasses(), one line each; empty when sound.
const std::vector<std::string>& quizEntryErrors();
// Pages, scenes and activities of this build by node key. The node entries are the one list of node
// keys: every key an area adds, and only those, is registered with the node factory
// (QuizFactory::nodeKeys). A key added with an empty creator (`creators[key] = nullptr;`) is
// registered but gives no node.
const std::map<std::string, NodeCreator>& nodeCreators();
// The keys added with an empty creator.
const std::set<std::string>& keysWithoutNode();

// Quiz classes by area. Every family folder has its entries file, wired here once: a family adds
// its quizzes with lines in its own file only.
void addFrameworkQuizzes(QuizEntries& entries);  // framework/FrameworkEntries.cpp
void addLiteracyQuizzes(QuizEntries& entries);   // games/literacy/LiteracyEntries.cpp
void addTapCatchQuizzes(QuizEntries& entries);   // games/tapcatch/TapCatchEntries.cpp
void addMatchingQuizzes(QuizEntries& entries);   // games/matching/MatchingEntries.cpp
void addNumbersQuizzes(QuizEntries& entries);    // games/numbers/NumbersEntries.cpp
void addPuzzlesQuizzes(QuizEntries& entries);    // games/puzzles/PuzzlesEntries.cpp
void addWorldQuizzes(QuizEntries& entries);      // games/world/WorldEntries.cpp

// Scenes and pages by node key.
void addQuizSceneNodes(std::map<std::string, NodeCreator>& creators);   // framework/QuizSceneEntries.cpp
void addHomePageNodes(std::map<std::string, NodeCreator>& creators);    // pages/HomePageEntries.cpp
void addStickerPageNodes(std::map<std::string, NodeCreator>& creators); // pages/StickerPageEntries.cpp
void addStoryPageNodes(std::map<std::string, NodeCreator>& creators);   // pages/StoryPageEntries.cpp
void addParentsPageNodes(std::map<std::string, NodeCreator>& creators); // pages/ParentsPageEntries.cpp
// Activities by node key, one entries file per activity group.
void addAssemblyActivityNodes(std::map<std::string, NodeCreator>& creators);  // activities/AssemblyActivityEntries.cpp
void addRunnerActivityNodes(std::map<std::string, NodeCreator>& creators);    // activities/RunnerActivityEntries.cpp
void addCreativeActivityNodes(std::map<std::string, NodeCreator>& creators);  // activities/CreativeActivityEntries.cpp
// The activity library's own page, "ActivityPage", registered with the node factory (activities/CreativeActivityEntries.cpp).
void registerActivityPage();
void addArcadeActivityNodes(std::map<std::string, NodeCreator>& creators);    // activities/ArcadeActivityEntries.cpp

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp

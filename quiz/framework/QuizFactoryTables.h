#pragma once

#include <functional>
#include <map>
#include <string>

namespace cocos2d {
class Node;
class Layer;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// The creators behind QuizFactory, gathered from the areas of the library that own the classes.
// Each area adds the entries of the classes it builds; a key nobody adds yields null.
namespace QuizFactoryTables {

using LayerCreator = std::function<cocos2d::Layer*()>;
using NodeCreator = std::function<cocos2d::Node*(const std::string& uri)>;

// Quiz classes by quiz key.
void addFrameworkQuizzes(std::map<int, LayerCreator>& creators);  // framework/FrameworkEntries.cpp

// Scenes and pages by node key.
void addQuizSceneNodes(std::map<std::string, NodeCreator>& creators);   // framework/QuizSceneEntries.cpp
void addHomePageNodes(std::map<std::string, NodeCreator>& creators);    // pages/HomePageEntries.cpp
void addStickerPageNodes(std::map<std::string, NodeCreator>& creators); // pages/StickerPageEntries.cpp
void addStoryPageNodes(std::map<std::string, NodeCreator>& creators);   // pages/StoryPageEntries.cpp
void addParentsPageNodes(std::map<std::string, NodeCreator>& creators); // pages/ParentsPageEntries.cpp

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp

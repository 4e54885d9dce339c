#pragma once

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class Node;
class Layer;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// The quiz library's creation point: the table of quiz names and keys, quiz layers by name, and
// the pages, scenes, tile strips and activities that common's BigFactory asks for by node key.
class QuizFactory {
public:
    static constexpr int FirstQuizKey = 100;
    static constexpr int LastQuizKey = 227;

    // Quiz name -> quiz key. Empty until createQuizNameToKeyMap() runs, then the 128 pairs.
    static std::map<std::string, int> quizNameToKeyMap;

    // Registers createNode with BigFactory for every node key, in nodeKeys() order.
    static void registerWithBigFactory();
    // Fills quizNameToKeyMap from the key table; calling it again changes nothing.
    static void createQuizNameToKeyMap();

    // The node for a node key (a page URI for the pages), or null. Keys compare exactly.
    static cocos2d::Node* createNode(std::string key, std::string uri);
    // A new autoreleased quiz layer for the name, or null (unknown name, or no class for the key).
    static cocos2d::Layer* createQuizLayer(std::string quizName);

    // The key table's name for a key; "none" outside FirstQuizKey..LastQuizKey.
    static std::string quizKeyToName(int key);
    // The node keys this library answers, in registration order: the keys the areas' entries add
    // (QuizFactoryTables::nodeCreators), by name.
    static const std::vector<std::string>& nodeKeys();
};

}  // namespace Common
}  // namespace QvApp

#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Common {

struct AdsCoreSchema;

// Registry of node makers by key: pages, scenes, quiz layers, home strips, the ads loader.
// A creator runs on every request; whatever it returns is handed on as received.
class BigFactory {
public:
    using Creator = std::function<cocos2d::Node*(std::string key, std::string uri)>;
    using CustomCreator = std::function<cocos2d::Node*(AdsCoreSchema*)>;

    static BigFactory* getInstance();

    // Registering a key again replaces its creator.
    void registerwithFactory(const std::string& key, Creator creator);
    void registerWithCustomFactory(const std::string& key, CustomCreator creator);
    bool hasKey(const std::string& key) const;

    // Null (and one log line) for an unknown key; null when the creator gives null.
    cocos2d::Node* createNode(const std::string& key, const std::string& uri = "");
    cocos2d::Node* createCustomNode(const std::string& key, AdsCoreSchema* schema);

    void unregisterAll();

private:
    BigFactory() = default;
    mutable std::mutex _mutex;
    std::map<std::string, Creator> _creators;
    std::map<std::string, CustomCreator> _customCreators;
};

}  // namespace Common
}  // namespace QvApp

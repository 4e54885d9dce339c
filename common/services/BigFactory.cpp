/*
 * Maps string keys to functions that build nodes, in two separate tables: one for creators that
 * take a key and a uri, one for creators that take an ads schema. One mutex guards both tables,
 * and each create method looks only in its own.
 */
#include "services/BigFactory.h"

#include "base/Log.h"

namespace QvApp {
namespace Common {

BigFactory* BigFactory::getInstance() {
    static BigFactory instance;
    return &instance;
}

void BigFactory::registerwithFactory(const std::string& key, Creator creator) {
    std::lock_guard<std::mutex> lock(_mutex);
    _creators[key] = std::move(creator);
}

void BigFactory::registerWithCustomFactory(const std::string& key, CustomCreator creator) {
    std::lock_guard<std::mutex> lock(_mutex);
    _customCreators[key] = std::move(creator);
}

bool BigFactory::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // True for a key in either table, so createNode can still return null for a key registered
    // only as custom.
    return _creators.count(key) > 0 || _customCreators.count(key) > 0;
}

cocos2d::Node* BigFactory::createNode(const std::string& key, const std::string& uri) {
    Creator creator;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _creators.find(key);
        // Copied rather than referenced, because another thread may replace or clear the entry
        // once the lock is released. An empty function stored under the key is treated like an
        // unknown key.
        if (it != _creators.end()) creator = it->second;
    }
    if (!creator) {
        cocos2d::log("BigFactory::createNode: no creator for key \"%s\"", key.c_str());
        return nullptr;
    }
    return creator(key, uri);  // called unlocked: a creator may ask the factory for other nodes
}

cocos2d::Node* BigFactory::createCustomNode(const std::string& key, AdsCoreSchema* schema) {
    CustomCreator creator;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _customCreators.find(key);
        if (it != _customCreators.end()) creator = it->second;
    }
    if (!creator) {
        cocos2d::log("BigFactory::createCustomNode: no creator for key \"%s\"", key.c_str());
        return nullptr;
    }
    // The lock is already released here too: std::mutex is not recursive, so a creator calling
    // back into the factory must not find it held by its own thread.
    return creator(schema);
}

void BigFactory::unregisterAll() {
    std::lock_guard<std::mutex> lock(_mutex);
    _creators.clear();
    _customCreators.clear();
}

}  // namespace Common
}  // namespace QvApp

/*
 * Offers named text stores on top of the one UserDatabase, with the store's name as the namespace
 * of its rows. The typed getters convert what getKey returns, and getObject and setObject add a
 * cache of parsed objects guarded by a mutex per store. KVStore goes to the same database under
 * the fixed namespace "kvstore" and has no cache.
 */
#include "storage/DataStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Storage {

std::string DataStore::getKey(const std::string& key) {
    // The result of get is dropped, so a missing key and a stored "" look the same here; hasKey
    // tells them apart.
    std::string value;
    UserDatabase::getInstance()->get(_name, key, value);
    return value;
}

bool DataStore::hasKey(const std::string& key) {
    std::string value;
    return UserDatabase::getInstance()->get(_name, key, value);
}

bool DataStore::setKey(const std::string& key, const std::string& value, long long expiry) {
    return UserDatabase::getInstance()->set(_name, key, value, expiry);
}

bool DataStore::removeKey(const std::string& key) {
    {
        // The inner scope releases the cache lock before the database call. The cached object is
        // forgotten, not freed.
        std::lock_guard<std::mutex> lock(_cacheMutex);
        _objects.erase(key);
    }
    return UserDatabase::getInstance()->remove(_name, key);
}

bool DataStore::getBoolKey(const std::string& key, bool defaultValue) {
    std::string v = Common::Utilities::trim(getKey(key));
    Common::Utilities::tolower(v);
    if (v == "true") return true;
    if (v == "false") return false;
    return defaultValue;
}

int DataStore::getIntKey(const std::string& key, int defaultValue) {
    std::string v = Common::Utilities::trim(getKey(key));
    // Without this, strtol would read "" as 0 with nothing left over, and a missing key would give
    // 0 instead of the default.
    if (v.empty()) return defaultValue;
    // strtol sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // "12abc" stops at 'a' and gives the default. 3000000000 does too, through the INT_MAX test
    // where long has 64 bits and through ERANGE where it has 32.
    if (*end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return defaultValue;
    return static_cast<int>(n);
}

void* DataStore::getObject(const std::string& key, ObjectParser parser) {
    // Held across the parser, so two threads cannot parse the same key twice. The parser must
    // therefore not call getObject, setObject or removeKey on this store, as the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(_cacheMutex);
    auto it = _objects.find(key);
    if (it != _objects.end()) return it->second;
    std::string text;
    if (!parser || !UserDatabase::getInstance()->get(_name, key, text)) return nullptr;
    void* object = parser(text);
    // A null result is not cached, so the next call parses again.
    if (object) _objects[key] = object;
    return object;
}

bool DataStore::setObject(const std::string& key, void* object, ObjectSerializer serializer) {
    if (!object || !serializer) return false;
    std::string text = serializer(object);
    // The database is written first; if that fails, the cache keeps its earlier object.
    if (!UserDatabase::getInstance()->set(_name, key, text, -1)) return false;
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _objects[key] = object;
    return true;
}

DataStoreManager* DataStoreManager::getInstance() {
    static DataStoreManager* instance = new DataStoreManager();
    return instance;
}

DataStore* DataStoreManager::getUser() { return getStore("user"); }

DataStore* DataStoreManager::getStore(const std::string& name) {
    std::lock_guard<std::mutex> lock(_mutex);
    // operator[] adds a null entry for a new name, which the next line replaces with the store.
    auto& store = _stores[name];
    if (!store) store = new DataStore(name);  // kept for the run: pages hold the pointer
    return store;
}

std::string KVStore::get(const std::string& key) {
    std::string value;
    UserDatabase::getInstance()->get("kvstore", key, value);
    return value;
}

void KVStore::add(const std::string& key, const std::string& value) {
    if (value.empty())
        UserDatabase::getInstance()->remove("kvstore", key);
    else
        UserDatabase::getInstance()->set("kvstore", key, value, -1);
}

}  // namespace Storage
}  // namespace QvApp

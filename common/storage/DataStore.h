#pragma once

#include <map>
#include <mutex>
#include <string>

namespace QvApp {
namespace Storage {

using ObjectParser = void* (*)(std::string);
using ObjectSerializer = std::string (*)(void*);

// A named area of the persistent user database. Values are text; every setKey is written at once.
class DataStore {
public:
    explicit DataStore(const std::string& name) : _name(name) {}

    const std::string& getName() const { return _name; }

    // "" when absent.
    std::string getKey(const std::string& key);
    bool hasKey(const std::string& key);
    // `expiry` is kept with the value (-1 = never expires) and otherwise not acted on.
    bool setKey(const std::string& key, const std::string& value, long long expiry = -1);
    bool removeKey(const std::string& key);
    // "true"/"false" (any case) -> bool; anything else -> defaultValue.
    bool getBoolKey(const std::string& key, bool defaultValue);
    // Decimal text -> int; missing or not a number -> defaultValue.
    int getIntKey(const std::string& key, int defaultValue);

    // The parser's object for the stored text, parsed once and then kept: the same pointer comes
    // back until setObject stores another object for the key. Null when nothing is stored or the
    // parser gives null. The store never frees these objects.
    void* getObject(const std::string& key, ObjectParser parser);
    // Stores serializer(object); a null object stores nothing. The object becomes the cached one.
    bool setObject(const std::string& key, void* object, ObjectSerializer serializer);

private:
    std::string _name;
    std::mutex _cacheMutex;
    std::map<std::string, void*> _objects;
};

// Hands out the app's stores. The user store holds everything the pages keep between runs.
class DataStoreManager {
public:
    static DataStoreManager* getInstance();
    DataStore* getUser();
    // Another named area of the same file (created on first request, kept for the run).
    DataStore* getStore(const std::string& name);

private:
    DataStoreManager() = default;
    std::mutex _mutex;
    std::map<std::string, DataStore*> _stores;
};

// The older counters ("AppStars", ...): a second area of the same persistent file.
class KVStore {
public:
    static std::string get(const std::string& key);
    // Sets the value; "" removes the key.
    static void add(const std::string& key, const std::string& value);
};

}  // namespace Storage
}  // namespace QvApp

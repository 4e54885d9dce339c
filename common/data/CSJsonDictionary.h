#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QvApp {
namespace Services {

// Read-only view of one JSON object (or array) with defaulting getters. Copies and sub-dictionaries
// share the parsed document, so a sub-dictionary stays valid after its parent is deleted.
//
// Getters never fail: a missing key or a value of the wrong kind gives the default. Numbers given
// as text ("12", "0.5") and booleans given as "true"/"false" are accepted; a number read as a
// string comes back as its text. An empty key addresses the dictionary's own value (for files
// whose root is an array).
class CSJsonDictionary {
public:
    CSJsonDictionary();
    ~CSJsonDictionary();
    CSJsonDictionary(const CSJsonDictionary& other);
    CSJsonDictionary& operator=(const CSJsonDictionary& other);

    // Parses `text`; false for bad text, and the dictionary is then empty.
    bool initWithDescription(const std::string& text);
    // Compact JSON text of this dictionary's value ("" when empty).
    std::string getDescription() const;

    bool isKeyValidate(const std::string& key) const;
    // True when this dictionary's own value is a JSON object.
    bool isObject() const;
    std::vector<std::string> getAllMemberNames() const;
    // Visits the members of an object in file order with a view of each value (no copy). Large
    // tables read this way in one pass; looking each name up again would be quadratic.
    void forEachMember(const std::function<void(const std::string& name, const CSJsonDictionary& value)>& visit) const;

    std::string getItemStringValue(const std::string& key) const;
    int getItemIntValue(const std::string& key, int defaultValue) const;
    float getItemFloatValue(const std::string& key, float defaultValue) const;
    double getItemDoubleValue(const std::string& key, double defaultValue) const;
    bool getItemBoolvalue(const std::string& key, bool defaultValue) const;

    int getArrayItemCount(const std::string& key) const;
    // New dictionary for the i-th element (caller deletes); null out of range or when not an object/array.
    CSJsonDictionary* getSubItemFromArray(const std::string& key, int index) const;
    std::string getSubStringFromArray(const std::string& key, int index) const;
    int getIntValueFromArray(const std::string& key, int index, int defaultValue) const;
    float getFloatValueFromArray(const std::string& key, int index, float defaultValue) const;
    bool getBoolValueFromArray(const std::string& key, int index, bool defaultValue) const;
    // New dictionary for an object member (caller deletes); null when absent or not an object.
    CSJsonDictionary* getSubDictionary(const std::string& key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Services
}  // namespace QvApp

/*
 * Fills a string map from a flat JSON object, read from a file or given as text, and answers
 * lookups from it. The file path serves as the origin named in the log.
 */
#include "AppResources.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace Platform {

bool AppResources::loadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        cocos2d::log("AppResources::loadFromFile: cannot open %s", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return loadFromString(buffer.str(), path);
}

bool AppResources::loadFromString(const std::string& json, const std::string& origin) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("AppResources::loadFromString: %s is not a JSON object (%s at %zu)", origin.c_str(),
                     doc.HasParseError() ? rapidjson::GetParseError_En(doc.GetParseError()) : "not an object",
                     doc.GetErrorOffset());
        return false;
    }
    // Loading adds to what is there: a key already present takes the new value, other keys stay,
    // and members that are not strings are skipped. Both failure returns come before this loop, so
    // a failed load changes nothing.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        if (it->value.IsString()) _values[it->name.GetString()] = it->value.GetString();
    }
    return true;
}

std::optional<std::string> AppResources::lookup(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

}  // namespace Platform

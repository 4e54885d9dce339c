#pragma once

#include <map>
#include <optional>
#include <string>

namespace Platform {

// The application's own resources (the markup's resource dictionary on the original platform):
// a flat JSON object of string values, e.g. {"SplashColor": "46B767"}.
class AppResources {
public:
    // Reads the file; a missing or malformed file leaves the resources empty and logs one line.
    bool loadFromFile(const std::string& path);
    bool loadFromString(const std::string& json, const std::string& origin = "string");

    std::optional<std::string> lookup(const std::string& key) const;
    void set(const std::string& key, const std::string& value) { _values[key] = value; }

private:
    std::map<std::string, std::string> _values;
};

}  // namespace Platform

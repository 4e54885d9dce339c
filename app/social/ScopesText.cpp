/*
 * Converts between a permission list and its comma-separated text, keeping the order of the names.
 */
#include "ScopesText.h"

namespace QvApp {
namespace Social {

std::string joinScopes(const std::list<std::string>& permissions) {
    std::string text;
    for (const std::string& name : permissions) {
        if (!text.empty()) text += ',';
        text += name;
    }
    return text;
}

std::list<std::string> splitScopes(const std::string& scopes) {
    std::list<std::string> names;
    size_t start = 0;
    // Runs once more when start equals the size, as after a trailing comma; that empty name is
    // skipped, so ",a," gives only "a".
    while (start <= scopes.size()) {
        size_t comma = scopes.find(',', start);
        if (comma == std::string::npos) comma = scopes.size();
        if (comma > start) names.push_back(scopes.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

}  // namespace Social
}  // namespace QvApp

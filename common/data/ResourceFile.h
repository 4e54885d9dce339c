#pragma once

#include <string>

namespace QvApp {
namespace Common {

// Resolves a resource path through the engine's search paths and reads the file as text.
// Returns false (and logs nothing: callers log in their own words) when the file is missing.
bool readResourceText(const std::string& path, std::string& out, std::string* fullPath = nullptr);

}  // namespace Common
}  // namespace QvApp

/*
 * Finds a resource and reads its text, writing the results only once the path has resolved, so a
 * false return leaves the caller's strings as they were.
 */
#include "data/ResourceFile.h"

#include "platform/FileUtils.h"

namespace QvApp {
namespace Common {

bool readResourceText(const std::string& path, std::string& out, std::string* fullPath) {
    if (path.empty()) return false;
    auto* fu = cocos2d::FileUtils::getInstance();
    if (!fu->isFileExist(path)) return false;
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) return false;
    out = fu->getStringFromFile(full);
    if (fullPath) *fullPath = full;
    return true;
}

}  // namespace Common
}  // namespace QvApp

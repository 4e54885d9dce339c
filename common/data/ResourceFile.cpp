#include "data/ResourceFile.h"

#if __has_include("platform/FileUtils.h")
#include "platform/FileUtils.h"
#define COMMON_HAS_FILEUTILS 1
#else
#include <fstream>
#include <sstream>
#endif

namespace QvApp {
namespace Common {

bool readResourceText(const std::string& path, std::string& out, std::string* fullPath) {
    if (path.empty()) return false;
#ifdef COMMON_HAS_FILEUTILS
    auto* fu = cocos2d::FileUtils::getInstance();
    if (!fu->isFileExist(path)) return false;
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) return false;
    out = fu->getStringFromFile(full);
    if (fullPath) *fullPath = full;
    return true;
#else
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    if (fullPath) *fullPath = path;
    return true;
#endif
}

}  // namespace Common
}  // namespace QvApp

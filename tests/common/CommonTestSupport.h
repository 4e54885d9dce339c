#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/UserDatabase.h"

#include "platform/FileUtils.h"

namespace curiola::test {

// A fresh folder under the system temp folder, removed when the object goes away.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "common-test-XXXXXX").string();
        _path = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Points the user database at `folder` (as --data-dir does) and closes any file open elsewhere.
inline void useDataFolder(const std::string& folder) {
    cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
    QvApp::Storage::UserDatabase::getInstance()->close();
}

inline std::string userDatabaseFile(const std::string& folder) {
    return folder + "/userdata.db";
}

}  // namespace curiola::test

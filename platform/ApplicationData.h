#pragma once

#include <map>
#include <memory>
#include <string>

namespace Platform {
namespace Storage {

// One named container of the app's local settings: string values by string key, kept in a file
// of its own in the per-user data folder. The folder is the owner's only (0700) and so is the file
// (0600); every insert rewrites the file whole through a temporary file and a rename, so the file
// holds either the old values or the new ones. A file that cannot be read as a container reads as
// empty (one log line naming the file, never its values).
class ApplicationDataContainer {
public:
    bool hasKey(const std::string& key) const;
    // The value, or "" when the key is absent.
    std::string lookup(const std::string& key) const;
    // False (with a log line) when the file could not be written; the old file then stays whole.
    bool insert(const std::string& key, const std::string& value);

    const std::string& path() const { return _path; }

private:
    friend class ApplicationData;
    explicit ApplicationDataContainer(std::string path) : _path(std::move(path)) {}
    std::map<std::string, std::string> read() const;

    std::string _path;
};

class ApplicationData {
public:
    // The container of that name in the local settings, made when missing. Each call reads the
    // file anew, so two containers of one name see each other's writes.
    static std::unique_ptr<ApplicationDataContainer> createContainer(const std::string& name);

    // The folder that holds the local settings: "LocalSettings" in the per-user data folder (the
    // engine's writable path) unless set here (tests).
    static std::string localSettingsFolder();
    static void setLocalSettingsFolder(const std::string& folder);
};

}  // namespace Storage
}  // namespace Platform

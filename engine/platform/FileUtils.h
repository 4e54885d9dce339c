#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Data.h"

namespace cocos2d {

// Finds and reads resource files, and reads and writes the app's own files.
//
// Lookup of a relative name "dir/file.png": for each search path in order, for each resolution
// folder in order (the plain folder "" always comes last), the candidate is
//     <search path><dir/><resolution folder>file.png
// and the first that exists wins. Relative search paths are taken under the default resource root
// (the "Resources" folder next to the program, or one level above it, as in the build tree), which
// is also always searched last. Found paths are cached until the search paths or resolution order
// change, or purgeCachedEntries() is called.
//
// A name that cannot be found answers "" (or empty data) and logs one line; nothing throws.
// Every method may be called from any thread (the asynchronous texture loader reads files).
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance() starts from the defaults (tests).
    static void destroyInstance();

    virtual ~FileUtils();

    void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    void addSearchResolutionsOrder(const std::string& order, bool front = false);
    std::vector<std::string> getSearchResolutionsOrder() const;

    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // Absolute path of a resource; "" and one log line when it exists nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    // Like fullPathForFilename but silent: true when the file resolves.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    bool isAbsolutePath(const std::string& path) const;

    // Whole file as text / as bytes; empty when missing or unreadable (one log line).
    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // Writes (replaces) a file at a full path; false and one log line on failure.
    bool writeStringToFile(const std::string& dataStr, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;

    // Folder for the app's own files, with a trailing '/': $XDG_DATA_HOME/curiola/, else
    // ~/.local/share/curiola/. Created on first use. setWritablePath overrides it (--data-dir, tests).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    long getFileSize(const std::string& filename) const;

    void purgeCachedEntries();

    // Told the name of every lookup above that finds no file (those that log "no file found"), on
    // the thread that looked; isFileExist, a question, is not told. Tests watch with it for a play
    // that asks for a file the resources lack; the program sets none. Null stops it. Kept across
    // destroyInstance().
    using MissingFileWatcher = std::function<void(const std::string& filename)>;
    static void setMissingFileWatcher(MissingFileWatcher watcher);

protected:
    FileUtils();

private:
    std::string resolve(const std::string& filename) const;
    static std::string withSlash(const std::string& path);
    std::string underRoot(const std::string& path) const;
    bool readFile(const std::string& filename, std::vector<unsigned char>& out, const char* caller) const;
    // Logs the miss and tells the watcher.
    static void noFileFound(const char* caller, const std::string& filename);

    mutable std::mutex _mutex;
    std::string _defaultResRootPath;
    std::vector<std::string> _searchPathArray;         // full folders, each ending in '/'
    std::vector<std::string> _searchResolutionsOrder;  // each ending in '/', "" last
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;
};

}  // namespace cocos2d

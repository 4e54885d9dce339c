#pragma once

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace QvApp {
namespace Storage {

// The one persistent key-value file of the app: "userdata.db" under the writable folder.
// SQLite in WAL mode with full sync; every write is its own transaction, so a write lands whole or
// not at all, and a process that dies between writes loses nothing already written. All access
// goes through prepared statements with bound parameters. Thread-safe (one lock).
class UserDatabase {
public:
    static UserDatabase* getInstance();

    // Opened on first use in the folder current at that time (FileUtils' writable path).
    bool get(const std::string& ns, const std::string& key, std::string& value);
    bool set(const std::string& ns, const std::string& key, const std::string& value, long long expiry);
    bool remove(const std::string& ns, const std::string& key);

    // Closes the file; the next access opens it again (in the then-current folder).
    void close();
    // Full path of the open file ("" when closed).
    std::string getPath();
    // The folder used when no explicit one was given: FileUtils' writable path.
    static std::string defaultFolder();

private:
    UserDatabase() = default;
    ~UserDatabase();
    bool ensureOpen();
    // On failure *damaged (when given) tells whether the file's content is the cause.
    bool openAt(const std::string& file, bool* damaged);
    void finalize();

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::string _path;
    bool _failed = false;
};

}  // namespace Storage
}  // namespace QvApp

/*
 * Keeps namespaced text values in one SQLite table, through a single connection and three prepared
 * statements that are reused for each call. get, set and remove take the mutex and then call
 * ensureOpen, which opens the file on first use. If the file is damaged it is set aside and a new
 * one made; if no file can be used, a memory-only database takes over. close drops the connection
 * and its state, and the next access opens it again.
 */
#include "storage/UserDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "base/Log.h"

#include "platform/FileUtils.h"

namespace QvApp {
namespace Storage {

namespace {
// The primary key on (ns, key) lets two stores use the same key, and it is what the ON CONFLICT
// clause of the insert relies on.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " ns TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, expiry INTEGER NOT NULL DEFAULT -1,"
    " PRIMARY KEY (ns, key)) WITHOUT ROWID";

// Runs a statement without results; logs one line on failure.
bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        cocos2d::log("UserDatabase: \"%s\" failed: %s", sql, err ? err : "?");
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Errors that say the file's content is not a usable database, as opposed to a folder that cannot be
// written or a file held by another process.
bool isDamage(int code) {
    // SQLite's extended codes carry the basic code in the low byte: 267 is 11 + 256, and masking
    // gives 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Renames `file` and its journal companions to "<file>.damaged-<n>", n the first number not in use.
bool setAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    for (int n = 1; n < 10000; ++n) {
        target = file + ".damaged-" + std::to_string(n);
        // A name with a leftover "-wal" counts as taken too, so the moved file is not paired with
        // another store's journal.
        if (!fs::exists(target, ec) && !fs::exists(target + "-wal", ec)) break;
    }
    fs::rename(file, target, ec);
    if (ec) {
        cocos2d::log("UserDatabase: cannot move the damaged store \"%s\" aside: %s", file.c_str(), ec.message().c_str());
        return false;
    }
    // SQLite finds these files by name. Left behind, they would lie next to the fresh store, and
    // the kept copy would lack changes that exist only in its "-wal". Failures are ignored because
    // the main file has already moved.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(file + companion, ignored)) fs::rename(file + companion, target + companion, ignored);
    }
    cocos2d::log("UserDatabase: the store \"%s\" is damaged; kept as \"%s\", starting a fresh store", file.c_str(),
                 target.c_str());
    return true;
}
}  // namespace

UserDatabase* UserDatabase::getInstance() {
    static UserDatabase* instance = new UserDatabase();  // never destroyed: stores may be used at exit
    return instance;
}

UserDatabase::~UserDatabase() { close(); }

std::string UserDatabase::defaultFolder() { return cocos2d::FileUtils::getInstance()->getWritablePath(); }

// Must run before sqlite3_close, which refuses to close while statements exist. Finalizing null
// does nothing, so this also works when only some were prepared.
void UserDatabase::finalize() {
    sqlite3_finalize(_get);
    sqlite3_finalize(_set);
    sqlite3_finalize(_remove);
    _get = _set = _remove = nullptr;
}

void UserDatabase::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    finalize();
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
    // Clears the failure mark as well, so the next access tries the file again.
    _failed = false;
}

std::string UserDatabase::getPath() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Empty before the first access, and ":memory:" when the fallback is in use.
    return _path;
}

// Expects no open connection, because _db is overwritten. On failure _db and the statements are
// null again, so the caller can try another file.
bool UserDatabase::openAt(const std::string& file, bool* damaged) {
    if (damaged) *damaged = false;
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        cocos2d::log("UserDatabase: cannot open \"%s\": %s", file.c_str(), _db ? sqlite3_errmsg(_db) : "out of memory");
        // A failed open usually still yields a handle; its error code must be read before the
        // close below, which is needed even then.
        if (damaged && _db) *damaged = isDamage(sqlite3_errcode(_db));
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    // Waits up to 5 seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(_db, 5000);
    // SQLite reads the file only when first needed, so damage often shows up here and not at the
    // open. The table must exist before the statements are prepared. With WAL, synchronous=FULL
    // syncs the log at each commit. A memory database keeps its own journal mode without an error,
    // so the fallback passes too.
    if (!exec(_db, "PRAGMA journal_mode=WAL") || !exec(_db, "PRAGMA synchronous=FULL") || !exec(_db, kSchema) ||
        sqlite3_prepare_v2(_db, "SELECT value FROM kv WHERE ns = ?1 AND key = ?2", -1, &_get, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db,
                           "INSERT INTO kv (ns, key, value, expiry) VALUES (?1, ?2, ?3, ?4) "
                           "ON CONFLICT (ns, key) DO UPDATE SET value = excluded.value, expiry = excluded.expiry",
                           -1, &_set, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE ns = ?1 AND key = ?2", -1, &_remove, nullptr) != SQLITE_OK) {
        cocos2d::log("UserDatabase: cannot prepare \"%s\": %s", file.c_str(), sqlite3_errmsg(_db));
        if (damaged) *damaged = isDamage(sqlite3_errcode(_db));
        finalize();
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    _path = file;
    return true;
}

// Runs with _mutex held by the caller; calling getPath or close from here would deadlock.
bool UserDatabase::ensureOpen() {
    if (_db) return true;
    // Set once even the memory store could not be opened, so later calls fail at once instead of
    // repeating the whole attempt.
    if (_failed) return false;
    std::string folder = defaultFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::error_code ec;
    // An error is not checked here because the open that follows fails and logs it.
    std::filesystem::create_directories(folder, ec);
    const std::string file = folder + "userdata.db";
    bool damaged = false;
    if (openAt(file, &damaged)) return true;
    // A file that is not a database (or no longer one) is kept aside for inspection, never deleted,
    // and a fresh store takes its place so that what the child earns from now on is kept.
    if (damaged && setAside(file) && openAt(file, nullptr)) return true;
    // The app keeps running on a memory-only store rather than losing every screen that reads it.
    cocos2d::log("UserDatabase: user data will not be kept after exit");
    // A memory store that opens sets _db, so later calls stay on it and do not return to the file
    // until close.
    _failed = !openAt(":memory:", nullptr);
    return !_failed;
}

namespace {
void bindText(sqlite3_stmt* st, int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call. The
    // explicit size spares the search for a terminator.
    sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}
}  // namespace

// value is left untouched unless a row is found, which lets callers preset their own default.
bool UserDatabase::get(const std::string& ns, const std::string& key, std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpen()) return false;
    sqlite3_reset(_get);
    bindText(_get, 1, ns);
    bindText(_get, 2, key);
    int rc = sqlite3_step(_get);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(_get, 0);
        // The size is asked for after the text, as sqlite3_column_text may convert the value and
        // change its length.
        value.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_column_bytes(_get, 0)));
        found = true;
    } else if (rc != SQLITE_DONE) {
        cocos2d::log("UserDatabase: reading \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(_db));
    }
    // Resetting ends the read; a statement left on its row would hold its read transaction open
    // and keep old WAL content from being reclaimed.
    sqlite3_reset(_get);
    sqlite3_clear_bindings(_get);
    return found;
}

bool UserDatabase::set(const std::string& ns, const std::string& key, const std::string& value, long long expiry) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpen()) return false;
    // Takes the write lock at once, so waiting for another writer happens here and not in the
    // middle of the insert.
    if (!exec(_db, "BEGIN IMMEDIATE")) return false;
    sqlite3_reset(_set);
    bindText(_set, 1, ns);
    bindText(_set, 2, key);
    bindText(_set, 3, value);
    sqlite3_bind_int64(_set, 4, expiry);
    int rc = sqlite3_step(_set);
    // rc is kept first, then the statement is reset so that it is no longer running when the
    // transaction ends.
    sqlite3_reset(_set);
    sqlite3_clear_bindings(_set);
    if (rc != SQLITE_DONE) {
        cocos2d::log("UserDatabase: writing \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(_db));
        exec(_db, "ROLLBACK");
        return false;
    }
    return exec(_db, "COMMIT");
}

bool UserDatabase::remove(const std::string& ns, const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpen()) return false;
    sqlite3_reset(_remove);
    bindText(_remove, 1, ns);
    bindText(_remove, 2, key);
    int rc = sqlite3_step(_remove);  // a single statement is its own transaction
    sqlite3_reset(_remove);
    sqlite3_clear_bindings(_remove);
    if (rc != SQLITE_DONE) cocos2d::log("UserDatabase: removing \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(_db));
    // Removing a key that does not exist also ends in SQLITE_DONE and returns true.
    return rc == SQLITE_DONE;
}

}  // namespace Storage
}  // namespace QvApp

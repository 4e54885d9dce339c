/*
 * Finds resource files by relative name and reads, writes and manages files on disk. A lookup goes
 * through resolve(), which tries the search paths combined with the resolution folders and
 * remembers hits in _fullPathCache; the readers then load the resolved path through
 * readWholeStream(). Changes to the search paths, the resolution order or the root clear that
 * cache, since it depends on them. _mutex guards the settings and the cache and is not recursive,
 * so code that holds it must not call resolve() or the locking getters. Failures are returned as
 * false, an empty value or -1.
 */
#include "platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "base/Log.h"
#include "platform/StreamRead.h"

namespace fs = std::filesystem;

namespace cocos2d {

namespace {

FileUtils* s_instance = nullptr;
std::mutex s_instanceMutex;

std::mutex s_watcherMutex;
FileUtils::MissingFileWatcher& missingFileWatcher() {
    static FileUtils::MissingFileWatcher watcher;
    return watcher;
}

// The error_code overload turns failures such as a missing file or a denied folder into false
// instead of an exception. Symbolic links are followed.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Folder of the running program, from /proc/self/exe; the working folder when that fails.
std::string programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

// For a program in /opt/app/bin this tries /opt/app/bin/Resources, then /opt/app/Resources. When
// neither is a folder the first is returned anyway, so the caller still gets a root.
std::string defaultRoot() {
    fs::path dir(programFolder());
    for (const fs::path& candidate : {dir / "Resources", dir / ".." / "Resources"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string() + "/";
    }
    return (dir / "Resources").lexically_normal().string() + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) s_instance = new (std::nothrow) FileUtils();
    return s_instance;
}

// Pointers from getInstance() are dead afterwards, so no other thread may still be using one.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils() : _defaultResRootPath(defaultRoot()) {
    _searchPathArray.push_back(_defaultResRootPath);
    _searchResolutionsOrder.push_back("");
}

FileUtils::~FileUtils() = default;

// An empty path stays empty rather than turning into "/", the file system root.
std::string FileUtils::withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// With root /app/Resources/, "ui" becomes /app/Resources/ui/, "/data" becomes /data/, and an empty
// path gives the root itself. Callers hold _mutex, as _defaultResRootPath is read here.
std::string FileUtils::underRoot(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return withSlash(path);
    return withSlash(_defaultResRootPath + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
    _searchPathArray.clear();
    bool hasRoot = false;
    for (const auto& p : searchPaths) {
        std::string full = underRoot(p);
        if (full == _defaultResRootPath) hasRoot = true;
        _searchPathArray.push_back(full);
    }
    // The default root is added as the last resort, unless the caller listed it, in which case its
    // position is kept.
    if (!hasRoot) _searchPathArray.push_back(_defaultResRootPath);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string full = underRoot(path);
    if (front)
        _searchPathArray.insert(_searchPathArray.begin(), full);
    else
        _searchPathArray.push_back(full);
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPathArray;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
    _searchResolutionsOrder.clear();
    bool hasPlain = false;
    for (const auto& o : order) {
        std::string dir = withSlash(o);
        if (dir.empty()) hasPlain = true;
        _searchResolutionsOrder.push_back(dir);
    }
    // Ensures an entry with no folder, so files outside the resolution folders stay reachable.
    if (!hasPlain) _searchResolutionsOrder.push_back("");
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string dir = withSlash(order);
    if (front)
        _searchResolutionsOrder.insert(_searchResolutionsOrder.begin(), dir);
    else
        _searchResolutionsOrder.insert(_searchResolutionsOrder.end() - 1, dir);  // keep "" last
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchResolutionsOrder;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string root = withSlash(path);
    // Replaces the root in place, keeping its priority. Paths built under the old root by
    // underRoot() are left as they were.
    for (auto& p : _searchPathArray)
        if (p == _defaultResRootPath) p = root;
    _defaultResRootPath = root;
    _fullPathCache.clear();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _defaultResRootPath;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

// Silent lookup; "" when not found.
std::string FileUtils::resolve(const std::string& filename) const {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : "";

    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(filename);
    // A hit is returned without another look at the disk, so files moved, or added ahead of it,
    // show up after purgeCachedEntries(). Misses are not stored and are searched again.
    if (cached != _fullPathCache.end()) return cached->second;

    std::string dir, base = filename;
    size_t slash = filename.find_last_of('/');
    if (slash != std::string::npos) {
        dir = filename.substr(0, slash + 1);
        base = filename.substr(slash + 1);
    }
    for (const auto& searchPath : _searchPathArray) {
        for (const auto& resolution : _searchResolutionsOrder) {
            // The resolution folder goes between the name's own folder and its file part:
            // "ui/button.png" with the order entry "hd/" gives /app/Resources/ui/hd/button.png.
            // Search paths form the outer loop, so an earlier path wins over an earlier resolution
            // entry found in a later path.
            std::string candidate = searchPath + dir + resolution + base;
            if (isRegularFile(candidate)) {
                _fullPathCache.emplace(filename, candidate);
                return candidate;
            }
        }
    }
    return "";
}

void FileUtils::setMissingFileWatcher(MissingFileWatcher watcher) {
    std::lock_guard<std::mutex> lock(s_watcherMutex);
    missingFileWatcher() = std::move(watcher);
}

// The watcher runs with s_watcherMutex held, so it must not call setMissingFileWatcher() or cause
// another failed lookup that reports here: the mutex is not recursive. resolve() has released
// _mutex by then, so lookups that succeed are fine.
void FileUtils::noFileFound(const char* caller, const std::string& filename) {
    log("FileUtils::%s: no file found for \"%s\"", caller, filename.c_str());
    std::lock_guard<std::mutex> lock(s_watcherMutex);
    if (missingFileWatcher()) missingFileWatcher()(filename);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string full = resolve(filename);
    if (full.empty()) noFileFound("fullPathForFilename", filename);
    return full;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !resolve(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code ec;
    if (isAbsolutePath(dirPath)) return fs::is_directory(dirPath, ec);
    // Tries the search paths alone, without resolution folders or cache. getSearchPaths() returns
    // a copy, so the disk is checked with _mutex free.
    for (const auto& searchPath : getSearchPaths())
        if (fs::is_directory(searchPath + dirPath, ec)) return true;
    return false;
}

namespace {

// Sizes the buffer from the end position, then reads until the stream ends. A 100-byte file takes
// one read of 100 and a peek. A stream that reports no size and holds 70000 bytes takes 65536,
// grows to 131072, reads the other 4464 and is trimmed to 70000.
template <typename Buffer>
bool readBlocks(std::istream& in, Buffer& out) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed seek or tellg sets an error flag that would block the read, so the flags are
    // cleared on both sides of the seek back.
    in.clear();
    in.seekg(0, std::ios::beg);
    in.clear();
    std::size_t have = 0;
    std::size_t want = size > 0 ? static_cast<std::size_t>(size) : std::size_t(64 * 1024);
    for (;;) {
        out.resize(have + want);
        in.read(reinterpret_cast<char*>(&out[0]) + have, static_cast<std::streamsize>(want));
        // Counted before the stream is tested, because a short read sets eof and fail yet has
        // delivered bytes. That is the normal end; bad() alone decides the result.
        have += static_cast<std::size_t>(in.gcount());
        if (!in) break;
        // Read all it was asked for: the end is usually here. Looking before growing keeps the
        // buffer at the file's size (growing would double it and copy the whole file once more).
        if (in.peek() == std::char_traits<char>::eof()) break;
        want = 64 * 1024;
    }
    out.resize(have);
    // A stream without a size (a kernel file) was read in blocks: keep only what it held.
    if (out.capacity() > have + have / 2 + 16) out.shrink_to_fit();
    return !in.bad();
}

// The whole text or bytes of a file by its resolved path.
template <typename Buffer>
bool readResolved(const std::string& full, Buffer& out, const char* caller) {
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        log("FileUtils::%s: cannot open \"%s\"", caller, full.c_str());
        return false;
    }
    if (!readWholeStream(in, out)) {
        log("FileUtils::%s: read error on \"%s\"", caller, full.c_str());
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

bool readWholeStream(std::istream& in, std::vector<unsigned char>& out) { return readBlocks(in, out); }
bool readWholeStream(std::istream& in, std::string& out) { return readBlocks(in, out); }

bool FileUtils::readFile(const std::string& filename, std::vector<unsigned char>& out, const char* caller) const {
    out.clear();
    const std::string full = resolve(filename);
    if (full.empty()) {
        noFileFound(caller, filename);
        return false;
    }
    return readResolved(full, out, caller);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string full = resolve(filename);
    if (full.empty()) {
        noFileFound("getStringFromFile", filename);
        return "";
    }
    std::string text;
    if (!readResolved(full, text, "getStringFromFile")) return "";
    return text;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> bytes;
    if (!readFile(filename, bytes, "getDataFromFile")) return Data();
    return Data(std::move(bytes));
}

long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = resolve(filename);
    if (full.empty()) return -1;
    std::error_code ec;
    auto size = fs::file_size(full, ec);
    return ec ? -1 : static_cast<long>(size);
}

bool FileUtils::writeStringToFile(const std::string& dataStr, const std::string& fullPath) const {
    return writeDataToFile(Data(reinterpret_cast<const unsigned char*>(dataStr.data()), dataStr.size()), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("FileUtils::writeDataToFile: cannot open \"%s\" for writing", fullPath.c_str());
        return false;
    }
    if (data.getSize())
        out.write(reinterpret_cast<const char*>(data.getBytes()), static_cast<std::streamsize>(data.getSize()));
    // Closing flushes the buffer, so a full disk shows up here; testing before the close could
    // miss it.
    out.close();
    if (!out) {
        log("FileUtils::writeDataToFile: write failed on \"%s\"", fullPath.c_str());
        return false;
    }
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath;
    }
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg == '/')
            path = withSlash(xdg) + "curiola/";
        else if (home && *home)
            path = withSlash(home) + ".local/share/curiola/";
        else
            path = "/tmp/curiola/";
    }
    // Runs outside the lock on each call; if it fails, the path is returned all the same.
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the folder being there, so one that already existed counts as success.
    if (fs::is_directory(path, ec)) return true;
    log("FileUtils::createDirectory: cannot create \"%s\"", path.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first. A missing file
    // makes it return false and is reported as a failure.
    if (fs::is_directory(path, ec) || !fs::remove(path, ec)) {
        log("FileUtils::removeFile: cannot remove \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    // Deletes the folder with everything in it; a failure midway may leave part of it gone.
    fs::remove_all(path, ec);
    if (ec) {
        log("FileUtils::removeDirectory: cannot remove \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace cocos2d

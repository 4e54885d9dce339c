/*
 * Keeps each settings container as one JSON file in an owner-only folder. Nothing is cached: a
 * lookup parses the whole file, and an insert reads it, changes one value and puts a new file in
 * its place. One process-wide mutex covers all containers, so the read and the replacement inside
 * an insert cannot interleave with another insert in this process.
 */
#include "ApplicationData.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace Platform {
namespace Storage {

namespace {

std::mutex g_mutex;  // one writer at a time, and no reader sees a half-made map
std::string g_folder;

// The folder exists and is the owner's only.
bool makeOwnerOnlyFolder(const std::string& folder) {
    std::string partial;
    // Makes each parent in turn, as mkdir creates one level only: "/a/b" gives an empty prefix at
    // the first slash, which is skipped, then "/a", then "/a/b". Levels that exist already are
    // accepted.
    for (size_t i = 0; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/') continue;
        partial = folder.substr(0, i);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // mkdir leaves an existing folder's mode alone, so the last level is narrowed here in any
    // case.
    return chmod(folder.c_str(), 0700) == 0;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from the first unwritten
        // byte; a call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Letters, digits, underscore and hyphen stay and any other byte becomes an underscore: "a/b c"
// gives "a_b_c.json". A slash in a name therefore cannot lead into another folder.
std::string fileNameFor(const std::string& name) {
    std::string safe;
    for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return (safe.empty() ? std::string("_") : safe) + ".json";
}

}  // namespace

std::string ApplicationData::localSettingsFolder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_folder.empty()) return g_folder;
    std::string root = cocos2d::FileUtils::getInstance()->getWritablePath();
    if (!root.empty() && root.back() != '/') root += '/';
    return root + "LocalSettings";
}

void ApplicationData::setLocalSettingsFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder = folder;
}

std::unique_ptr<ApplicationDataContainer> ApplicationData::createContainer(const std::string& name) {
    // This call takes g_mutex and releases it again; the mutex is not recursive, so
    // createContainer must not be called with it held.
    const std::string folder = localSettingsFolder();
    if (!makeOwnerOnlyFolder(folder))
        cocos2d::log("ApplicationData::createContainer: cannot make %s owner-only: %s", folder.c_str(),
                     std::strerror(errno));
    return std::unique_ptr<ApplicationDataContainer>(new ApplicationDataContainer(folder + "/" + fileNameFor(name)));
}

// Takes no lock itself: the callers hold g_mutex already, and locking again here would deadlock.
std::map<std::string, std::string> ApplicationDataContainer::read() const {
    std::map<std::string, std::string> values;
    std::ifstream in(_path, std::ios::binary);
    if (!in) return values;  // not written yet
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str(), text.str().size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("ApplicationDataContainer: %s is damaged; it reads as empty", _path.c_str());
        return values;
    }
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        if (!m->value.IsString()) continue;
        // Names and values are copied by length, so a zero character inside a string does not cut
        // it short; insert writes them by length for the same reason.
        values[std::string(m->name.GetString(), m->name.GetStringLength())] =
            std::string(m->value.GetString(), m->value.GetStringLength());
    }
    return values;
}

bool ApplicationDataContainer::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return read().count(key) > 0;
}

std::string ApplicationDataContainer::lookup(const std::string& key) const {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto values = read();
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool ApplicationDataContainer::insert(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto values = read();
    values[key] = value;

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [k, v] : values) {
        writer.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
        writer.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
    }
    writer.EndObject();
    const std::string text(buffer.GetString(), buffer.GetSize());

    // The temporary file lies beside the real one, because rename replaces a file in one step only
    // within a single file system.
    std::string temporary = _path + ".XXXXXX";
    int fd = mkstemp(temporary.data());  // made 0600
    if (fd < 0) {
        cocos2d::log("ApplicationDataContainer::insert: cannot write beside %s: %s", _path.c_str(),
                     std::strerror(errno));
        return false;
    }
    // fsync comes before the rename so that the new name never points to contents still waiting to
    // reach the disk. The close stands apart from this chain so that the descriptor is released
    // even when a write fails.
    const bool written = fchmod(fd, 0600) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), _path.c_str()) != 0) {
        cocos2d::log("ApplicationDataContainer::insert: cannot write %s: %s", _path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace Storage
}  // namespace Platform

/*
 * Appends usage events to a text log and times labelled steps. The logging methods differ only in
 * the name and properties they build, and all end in write, which opens the file anew for each
 * event. The profiler is separate: markS stores a tick under a label, and markE takes it out again
 * and logs the difference. Each of the two singletons guards its state with its own mutex.
 */
#include "services/Instrumentation.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

std::string InstEvent::GetStringFromInstType(int type) { return "InstType_" + std::to_string(type); }

Instrumentation* Instrumentation::getInstance() {
    static Instrumentation* instance = new Instrumentation();
    return instance;
}

void Instrumentation::setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _file = path;
}

std::string Instrumentation::getLogFile() {
    std::lock_guard<std::mutex> lock(_mutex);
    // The default path is worked out on each call and not stored, so it follows the database's
    // default folder until setLogFile gives a path.
    if (!_file.empty()) return _file;
    std::string folder = Storage::UserDatabase::defaultFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "instrumentation.log";
}

void Instrumentation::logEventWithName(int type, const std::string& name) { write(type, name, ""); }

void Instrumentation::logEvent(int code) { write(code, InstEvent::GetStringFromInstType(code), ""); }

void Instrumentation::logEvent(int type, std::map<std::string, std::string>* properties) {
    std::string props;
    // The map yields its keys in sorted order, so {b=2, a=1} is written as "a=1;b=2"; a null map
    // leaves the field empty.
    if (properties)
        for (const auto& kv : *properties) props += (props.empty() ? "" : ";") + kv.first + "=" + kv.second;
    write(type, InstEvent::GetStringFromInstType(type), props);
}

void Instrumentation::write(int type, const std::string& name, const std::string& properties) {
    // Must come before the lock below: getLogFile takes the same non-recursive mutex and would
    // deadlock inside it.
    std::string path = getLogFile();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::lock_guard<std::mutex> lock(_mutex);
    std::error_code ec;
    // The error code keeps a failure here from throwing; if the folder is still missing, opening
    // the file fails and the event is dropped with a log line.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        cocos2d::log("Instrumentation: cannot write \"%s\"", path.c_str());
        return;
    }
    out << ms.count() << '\t' << type << '\t' << name << '\t' << properties << '\n';
}

AppProfiler* AppProfiler::getInstance() {
    static AppProfiler* instance = new AppProfiler();
    return instance;
}

void AppProfiler::markS(const std::string& label) {
    std::lock_guard<std::mutex> lock(_mutex);
    // A second start with the same label overwrites the first, so the time runs from the latest
    // one.
    _starts[label] = Utilities::getTicks();
}

long long AppProfiler::markE(const std::string& label) {
    uint64_t start;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _starts.find(label);
        if (it == _starts.end()) {
            cocos2d::log("AppProfiler: end mark \"%s\" without a start mark", label.c_str());
            return -1;
        }
        start = it->second;
        // Each start serves one end: marks at ticks 100 and 350 give 250, and another end without
        // a new start gives -1.
        _starts.erase(it);
    }
    long long elapsed = static_cast<long long>(Utilities::getTicks() - start);
    cocos2d::log("AppProfiler: %s %lld ms", label.c_str(), elapsed);
    return elapsed;
}

}  // namespace Common
}  // namespace QvApp

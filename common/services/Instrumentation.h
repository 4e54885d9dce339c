#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace QvApp {
namespace Common {

class InstEvent {
public:
    // "InstType_<code>".
    static std::string GetStringFromInstType(int type);
};

// Usage events, appended to "instrumentation.log" in the writable folder, one line each:
// "<ms since epoch>\t<type>\t<name>\t<k=v;k=v>". Nothing leaves the machine.
class Instrumentation {
public:
    static Instrumentation* getInstance();

    void logEventWithName(int type, const std::string& name);
    void logEvent(int code);
    void logEvent(int type, std::map<std::string, std::string>* properties);

    // Log file path ("" means the default in the writable folder).
    void setLogFile(const std::string& path);
    std::string getLogFile();

private:
    Instrumentation() = default;
    void write(int type, const std::string& name, const std::string& properties);
    std::mutex _mutex;
    std::string _file;
};

// Start/end marks around slow steps; each end logs the elapsed milliseconds.
class AppProfiler {
public:
    static AppProfiler* getInstance();
    void markS(const std::string& label);
    // Logs "AppProfiler: <label> <n> ms" and returns n; -1 (and a log line) without a start mark.
    long long markE(const std::string& label);

private:
    AppProfiler() = default;
    std::mutex _mutex;
    std::map<std::string, uint64_t> _starts;
};

}  // namespace Common
}  // namespace QvApp

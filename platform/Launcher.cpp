/*
 * Passes an address to the installed handler or, without one, starts an opener program with the
 * address as its single argument. The handler is shared by the process and guarded by a mutex.
 */
#include "Launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "base/Log.h"

extern char** environ;

namespace Platform {

namespace {
std::mutex handlerMutex;
std::function<bool(const std::string&)>& handlerRef() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

bool openWithDesktop(const std::string& uri) {
    if (uri.empty()) return false;
    std::string opener = "xdg-open";
    if (const char* custom = std::getenv("CURIOLA_URI_OPENER"); custom && *custom) opener = custom;
    char* argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(uri.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH for the opener and returns an error number instead of setting errno. Success
    // means only that the process started; its exit status is collected and ignored.
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        cocos2d::log("Launcher: cannot start %s", opener.c_str());
        return false;
    }
    // Reap the opener without blocking the caller.
    std::thread([pid]() {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

bool Launcher::launchUri(const std::string& uri) {
    std::function<bool(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        // The handler is copied so that it runs without the lock held and may itself call
        // setHandler.
        handler = handlerRef();
    }
    return handler ? handler(uri) : openWithDesktop(uri);
}

std::function<bool(const std::string&)> Launcher::setHandler(std::function<bool(const std::string&)> handler) {
    std::lock_guard<std::mutex> lock(handlerMutex);
    auto previous = std::move(handlerRef());
    handlerRef() = std::move(handler);
    return previous;
}

}  // namespace Platform

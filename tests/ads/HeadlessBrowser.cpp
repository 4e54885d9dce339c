/*
 * Starts chromedriver as a child process on a free loopback port, opens one Chromium session
 * through it and sends each page load and script as an HTTP request. shared() runs start() once
 * per process; start() must have set the port and the session id before navigate() or execute()
 * can build their paths. The object owns the child process, the session and the temporary profile
 * folder, and its destructor gives them up in that order of dependence: session, driver, folder.
 */
#include "HeadlessBrowser.h"

#include <httplib.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ServerReady.h"

extern char** environ;

namespace curiola::test {

namespace {

// Binding to port 0 lets the system choose; the number is read back and the socket closed, which
// frees the port for chromedriver. Returns 0 when the bind fails.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ::close(fd);
    return port;
}

// Returns the text with its surrounding quotes, so a"b becomes "a\"b" and can be pasted into a
// request body as it is.
std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return out.GetString();
}

// Asks for execute permission, so a file that is present but cannot be run counts as missing.
bool exists(const char* path) { return ::access(path, X_OK) == 0; }

}  // namespace

HeadlessBrowser* HeadlessBrowser::shared(std::string& why) {
    static std::unique_ptr<HeadlessBrowser> browser;
    static std::string failure;
    static bool tried = false;
    // A failed start is remembered too: later calls return null with the same reason at once
    // instead of going through all the waits again.
    if (!tried) {
        tried = true;
        // The constructor is private, which rules out make_unique. If start() fails, the
        // destructor of this object clears away whatever had been started.
        std::unique_ptr<HeadlessBrowser> b(new HeadlessBrowser());
        if (b->start(failure)) browser = std::move(b);
    }
    why = failure;
    return browser.get();
}

bool HeadlessBrowser::start(std::string& why) {
    const char* chromium = std::getenv("CURIOLA_CHROMIUM");
    if (!chromium) chromium = "/usr/lib/chromium/chromium";
    const char* driver = std::getenv("CURIOLA_CHROMEDRIVER");
    if (!driver) driver = "/usr/bin/chromedriver";
    if (!exists(chromium) || !exists(driver)) {
        why = "chromium or chromedriver is not installed";
        return false;
    }
    // The port was free a moment ago; another program may take it first: then chromedriver ends or
    // someone else answers, and another port is tried.
    bool up = false;
    for (int attempt = 0; attempt < 3 && !up; ++attempt) {
        // Ends the driver of the attempt before, whose process id would otherwise be overwritten
        // and lost.
        stopDriver();
        _port = freePort();
        if (_port <= 0) {
            why = "no free port on 127.0.0.1";
            continue;
        }
        // A spawn that fails would fail on another port as well, so there is no further attempt.
        if (!startDriver(driver, why)) return false;
        if (!acceptsTcp(_port, std::chrono::seconds(10), &why)) {
            why = "chromedriver did not come up: " + why;
            continue;
        }
        httplib::Client probe("127.0.0.1", _port);
        probe.set_connection_timeout(std::chrono::milliseconds(200));
        // An open port is not enough, so /status must answer 200. Up to 50 tries with pauses of
        // 100 ms give about five seconds, cut short when the driver has ended.
        for (int i = 0; i < 50 && !up && driverRuns(); ++i) {
            auto r = probe.Get("/status");
            up = r && r->status == 200;
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!up) why = "chromedriver did not answer on port " + std::to_string(_port);
    }
    if (!up) {
        stopDriver();
        return false;
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char profile[] = "/tmp/curiola-chromium-XXXXXX";
    if (!::mkdtemp(profile)) {
        why = "no profile folder";
        return false;
    }
    // Stored before the session is requested, so the destructor removes the folder even if the
    // browser does not start.
    _profile = profile;
    const std::string caps =
        std::string("{\"capabilities\":{\"alwaysMatch\":{\"browserName\":\"chrome\",\"goog:chromeOptions\":{") +
        "\"binary\":" + jsonString(chromium) + ",\"args\":[\"--headless\",\"--no-sandbox\",\"--disable-gpu\"," +
        "\"--disable-background-networking\",\"--disable-dev-shm-usage\",\"--no-first-run\"," +
        "\"--user-data-dir=" + _profile + "\"," +
        "\"--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1\"]}}}}";
    int status = 0;
    const std::string answer = post("/session", caps, status);
    rapidjson::Document doc;
    doc.Parse(answer.c_str());
    // The order matters: each test makes the next one valid, as rapidjson may only look up members
    // on an object and index those that exist.
    if (status != 200 || doc.HasParseError() || !doc.IsObject() || !doc.HasMember("value") ||
        !doc["value"].IsObject() || !doc["value"].HasMember("sessionId")) {
        why = "the browser did not start: " + answer.substr(0, 300);
        return false;
    }
    _session = doc["value"]["sessionId"].GetString();
    return true;
}

bool HeadlessBrowser::startDriver(const char* driver, std::string& why) {
    const std::string portArg = "--port=" + std::to_string(_port);
    // posix_spawn wants an array of non-const pointers ended by null. portArg stays alive in this
    // function until the call is done.
    char* argv[] = {const_cast<char*>(driver), const_cast<char*>(portArg.c_str()),
                    const_cast<char*>("--allowed-ips=127.0.0.1"), const_cast<char*>("--silent"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the driver's output and errors to /dev/null, so they do not mix with the test's
    // report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&_driver, driver, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        why = "chromedriver did not start";
        _driver = -1;
        return false;
    }
    return true;
}

bool HeadlessBrowser::driverRuns() {
    if (_driver <= 0) return false;
    // With WNOHANG, waitpid gives 0 while the child runs and its id once it has ended, which also
    // reaps it. The id is then dropped, since the system may hand it to another process.
    if (::waitpid(_driver, nullptr, WNOHANG) != _driver) return true;
    _driver = -1;
    return false;
}

void HeadlessBrowser::stopDriver() {
    // More than a shortcut: kill() with -1 would signal every process this user may signal.
    if (_driver <= 0) return;
    ::kill(_driver, SIGTERM);
    int st = 0;
    ::waitpid(_driver, &st, 0);
    _driver = -1;
}

HeadlessBrowser::~HeadlessBrowser() {
    if (!_session.empty()) {
        // The session is closed while the driver still runs, because only the driver can pass the
        // request on to Chromium. The read timeout keeps a stuck browser from holding up the end
        // of the program.
        httplib::Client c("127.0.0.1", _port);
        c.set_read_timeout(std::chrono::seconds(5));
        c.Delete(("/session/" + _session).c_str());
    }
    stopDriver();
    if (!_profile.empty()) {
        // The overload with an error code does not throw for files it cannot remove, which matters
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_profile, ec);
    }
}

std::string HeadlessBrowser::post(const std::string& path, const std::string& body, int& status) {
    httplib::Client c("127.0.0.1", _port);
    c.set_read_timeout(std::chrono::seconds(30));
    auto r = c.Post(path.c_str(), body, "application/json");
    // Status 0 means that no HTTP answer came at all, which the callers treat like any other
    // status but 200.
    status = r ? r->status : 0;
    return r ? r->body : std::string();
}

bool HeadlessBrowser::navigate(const std::string& url) {
    int status = 0;
    // Keeps the reply in either case; it describes an error only when this returns false.
    _error = post("/session/" + _session + "/url", "{\"url\":" + jsonString(url) + "}", status);
    return status == 200;
}

std::string HeadlessBrowser::execute(const std::string& script) {
    int status = 0;
    // WebDriver runs the text as the body of a function, so a script has to use return to hand
    // back a value.
    const std::string answer =
        post("/session/" + _session + "/execute/sync", "{\"script\":" + jsonString(script) + ",\"args\":[]}", status);
    rapidjson::Document doc;
    doc.Parse(answer.c_str());
    if (status != 200 || doc.HasParseError() || !doc.IsObject() || !doc.HasMember("value")) {
        _error = answer;
        return "";
    }
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    // Written out as JSON again, so strings keep their quotes and a script without a result gives
    // null, never an empty text.
    doc["value"].Accept(w);
    return out.GetString();
}

}  // namespace curiola::test

#pragma once

// A web server on 127.0.0.1 for the network tests: it listens on a port the system picks, runs on
// its own thread, records every request it receives and answers each route from a script (status,
// headers, body, a delay, a held answer, or a connection dropped mid-answer). Routes nobody scripted
// answer 404. Queries are recorded as they came, however odd.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace curiola::test {

// One scripted answer.
struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/html; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // wait this long before answering
    bool hold = false;                   // wait until release() (or the server stops)
    bool dropConnection = false;         // send the status line and headers, then close

    static ScriptedAnswer text(std::string body, std::string contentType = "text/html; charset=utf-8") {
        ScriptedAnswer a;
        a.body = std::move(body);
        a.contentType = std::move(contentType);
        return a;
    }
    static ScriptedAnswer json(std::string body) { return text(std::move(body), "application/json"); }
    static ScriptedAnswer withStatus(int code, std::string body = {}) {
        ScriptedAnswer a;
        a.status = code;
        a.body = std::move(body);
        return a;
    }
};

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;    // decoded path, without the query
    std::string target;  // the request target as sent: path and raw query
    std::string query;   // the raw query (after '?'), empty without one
    std::multimap<std::string, std::string> params;   // the query decoded, as the server read it
    std::multimap<std::string, std::string> headers;  // names as sent
    std::string body;

    // The first header of that name (case-insensitive), or empty.
    std::string header(const std::string& name) const;
    // The first query parameter of that name, or empty.
    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const { return params.count(name) != 0; }
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds 127.0.0.1 on an ephemeral port and serves on a thread of its own; true once the port
    // accepts a connection. False (with the reason in whyNotStarted()) when the socket could not be
    // bound or the server did not come up in time.
    bool start();
    const std::string& whyNotStarted() const { return whyNotStarted_; }
    // Releases held answers, stops serving and joins the thread. Safe to call twice.
    void stop();
    bool running() const;

    int port() const { return port_; }
    std::string host() const { return "127.0.0.1"; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // baseUrl() + path (path starts with '/').
    std::string url(const std::string& path) const;

    // The answer a route gives every time (method "GET", "POST", ... or "*" for any).
    void answer(const std::string& path, ScriptedAnswer answer, const std::string& method = "*");
    // Answers given once each, in order, before the route's standing answer.
    void answerOnce(const std::string& path, ScriptedAnswer answer, const std::string& method = "*");
    // Forgets every scripted answer and every recorded request.
    void reset();

    // Lets every held answer go (and answers held later go at once until reset()).
    void release();
    // Held answers currently waiting.
    std::size_t heldCount() const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& path) const;
    std::size_t requestCount() const;
    std::size_t requestCount(const std::string& path) const;
    // Waits until at least n requests have arrived (any path, or the given one); false on timeout.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5),
                         const std::string& path = {}) const;
    // Waits until n answers are held; false on timeout.
    bool waitForHeld(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    struct Route {
        std::vector<ScriptedAnswer> once;
        bool hasStanding = false;
        ScriptedAnswer standing;
    };
    static std::string routeKey(const std::string& method, const std::string& path);
    bool pickAnswer(const std::string& method, const std::string& path, ScriptedAnswer& out);
    void serve(const void* request, void* response);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string whyNotStarted_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Route> routes_;
    std::vector<RecordedRequest> requests_;
    std::size_t held_ = 0;
    bool released_ = false;
    bool stopping_ = false;
};

}  // namespace curiola::test

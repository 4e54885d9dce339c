/*
 * Runs an HTTP server on its own thread and sends every routed request to serve(), which records
 * it, picks a scripted answer and may hold or delay it. Test threads add scripts and read records
 * while handlers run, so routes, records and the hold flags are guarded by one mutex. One
 * condition variable announces arrivals, holds, releases and stopping, which is why each wait
 * rechecks its own condition. start() and stop() manage the server and thread outside that mutex.
 */
#include "LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

#include "ServerReady.h"

namespace curiola::test {

namespace {

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// matter too: tolower is undefined for negative char values.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The map orders names by exact case, so a lookup by key would miss content-type for Content-Type;
// hence the scan.
std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

std::string RecordedRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer() = default;

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start() {
    if (server_) return true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Cleared for a start after stop(); left set, it would let held answers through at once.
        // Scripts and records survive a restart.
        stopping_ = false;
    }
    server_ = std::make_unique<httplib::Server>();
    // A test never waits long on a quiet peer.
    server_->set_read_timeout(std::chrono::seconds(5));
    server_->set_write_timeout(std::chrono::seconds(5));
    server_->set_keep_alive_timeout(2);
    // serve() takes untyped pointers, so the header only has to declare httplib::Server.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { serve(&req, &res); };
    const std::string any = ".*";
    server_->Get(any, handler);
    server_->Post(any, handler);
    server_->Put(any, handler);
    server_->Delete(any, handler);
    server_->Options(any, handler);
    server_->Patch(any, handler);

    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        whyNotStarted_ = "could not bind 127.0.0.1";
        return false;
    }
    // The thread uses a raw pointer, which stays valid because stop() joins the thread before it
    // frees the server.
    httplib::Server* s = server_.get();
    thread_ = std::thread([s] { s->listen_after_bind(); });
    // Stopping only takes effect once the accept loop runs: wait for it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s->is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!s->is_running()) whyNotStarted_ = "the accept loop did not start";
    if (s->is_running() && acceptsTcp(port_, std::chrono::seconds(5), &whyNotStarted_)) return true;
    // Also clears server_, so that a later start() tries again instead of returning true early.
    stop();
    port_ = 0;
    return false;
}

// Waiting handlers are woken before the server is stopped and the thread joined; a handler still
// held would keep the join from finishing. port_ is left alone, so url() still gives the old
// address afterwards.
void LoopbackServer::stop() {
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

bool LoopbackServer::running() const { return server_ && server_->is_running(); }

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LoopbackServer::url(const std::string& path) const { return baseUrl() + path; }

std::string LoopbackServer::routeKey(const std::string& method, const std::string& path) {
    return method + " " + path;
}

void LoopbackServer::answer(const std::string& path, ScriptedAnswer a, const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route& route = routes_[routeKey(method, path)];
    // Replaces an earlier standing answer but leaves queued one-time answers, which still go
    // first.
    route.hasStanding = true;
    route.standing = std::move(a);
}

void LoopbackServer::answerOnce(const std::string& path, ScriptedAnswer a, const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[routeKey(method, path)].once.push_back(std::move(a));
}

void LoopbackServer::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.clear();
    requests_.clear();
    // Makes later holds wait again after a release(). held_ is not touched, as each waiting
    // handler lowers it itself.
    released_ = false;
}

void LoopbackServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

std::size_t LoopbackServer::heldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the caller can read it while new requests are being
    // recorded.
    return requests_;
}

std::vector<RecordedRequest> LoopbackServer::requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.path == path) out.push_back(r);
    return out;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

std::size_t LoopbackServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(), [&](const RecordedRequest& r) { return r.path == path; }));
}

bool LoopbackServer::waitForRequests(std::size_t n, std::chrono::milliseconds timeout, const std::string& path) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        if (path.empty()) return requests_.size() >= n;
        return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                       [&](const RecordedRequest& r) { return r.path == path; })) >= n;
    });
}

bool LoopbackServer::waitForHeld(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return held_ >= n; });
}

// The caller must hold mutex_, since this takes one-time answers out of the route. The exact
// method is tried before "*", and its standing answer wins over a one-time answer under "*": a GET
// with a standing GET answer leaves the "*" queue untouched.
bool LoopbackServer::pickAnswer(const std::string& method, const std::string& path, ScriptedAnswer& out) {
    for (const std::string& key : {routeKey(method, path), routeKey("*", path)}) {
        auto it = routes_.find(key);
        if (it == routes_.end()) continue;
        Route& route = it->second;
        if (!route.once.empty()) {
            out = std::move(route.once.front());
            route.once.erase(route.once.begin());
            return true;
        }
        if (route.hasStanding) {
            out = route.standing;
            return true;
        }
    }
    return false;
}

void LoopbackServer::serve(const void* request, void* response) {
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);

    RecordedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    rec.target = req.target;
    const auto q = req.target.find('?');
    // Cut from the raw target, so escapes stay as sent: /hop/two?x=1 gives x=1.
    if (q != std::string::npos) rec.query = req.target.substr(q + 1);
    for (const auto& [k, v] : req.params) rec.params.emplace(k, v);
    for (const auto& [k, v] : req.headers) rec.headers.emplace(k, v);
    rec.body = req.body;

    // A copy of its own, so the script may be changed or reset while this answer is waiting.
    ScriptedAnswer a;
    bool scripted = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        scripted = pickAnswer(req.method, req.path, a);
        // Recorded before any hold or delay, so waitForRequests() can return while the answer is
        // still pending. Unscripted requests are counted as well.
        requests_.push_back(std::move(rec));
        changed_.notify_all();
        if (scripted && a.hold && !released_ && !stopping_) {
            // Raised and announced before waiting, which is what waitForHeld() looks for. The wait
            // gives up the mutex, so other requests and release() can proceed.
            ++held_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_ || stopping_; });
            --held_;
        }
        // Runs after any hold. Stopping cuts the delay short, but release() does not.
        if (scripted && a.delay.count() > 0)
            changed_.wait_for(lock, a.delay, [&] { return stopping_; });
    }

    if (!scripted) {
        res.status = 404;
        res.set_content("not scripted", "text/plain");
        return;
    }
    res.status = a.status;
    for (const auto& [k, v] : a.headers) res.set_header(k.c_str(), v);
    if (a.dropConnection) {
        // Promise a body and give up before sending any of it: the peer sees the connection close.
        const std::size_t promised = std::max<std::size_t>(a.body.size(), 16);
        // The promised length is at least 16, so even an empty body leaves bytes owed; a body of
        // "x" promises 16 and sends none.
        res.set_content_provider(
            promised, a.contentType.c_str(),
            [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(a.body, a.contentType.c_str());
}

}  // namespace curiola::test

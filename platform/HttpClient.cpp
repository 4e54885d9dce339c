/*
 * Runs each GET on a detached thread that owns its own curl handle and blocks until the transfer
 * ends. The outcome is packed into a response and handed to the dispatcher, or straight to the
 * completion when there is none. The cancel flag is polled by the progress callback and checked
 * once more at the end. A process-wide count under a mutex, with a condition variable, lets
 * waitIdle see when the threads have finished.
 */
#include "HttpClient.h"

#include "network/CurlLibrary.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "CoreDispatcher.h"

namespace Platform {

namespace {

std::atomic<long> configuredTimeout{0};
std::mutex idleMutex;
std::condition_variable idleChanged;
int running = 0;

struct Transfer {
    std::string body;
    std::shared_ptr<const std::atomic<bool>> cancel;
    static constexpr std::size_t kMaxBody = 4 * 1024 * 1024;  // an ad answer is small
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Returning fewer bytes than were offered makes libcurl stop with a write error, so an
    // oversized answer ends as a failure, not as a cut-off body. A body of exactly 4194304 bytes
    // still passes.
    if (t->body.size() + n > Transfer::kMaxBody) return 0;
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which perform reports
    // as cancelled. A null token means the request cannot be cancelled.
    return t->cancel && *t->cancel ? 1 : 0;
}

HttpResponse perform(const std::string& url, const std::shared_ptr<const std::atomic<bool>>& cancel) {
    HttpResponse r;
    const cocos2d::network::CurlLibrary* lib = cocos2d::network::curlLibrary();
    if (!lib) {
        r.error = "libcurl is not available";
        return r;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        r.error = "no transfer handle";
        return r;
    }
    Transfer t;
    t.cancel = cancel;
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Transfers run on several threads, so libcurl must not use signals for its timeouts.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(HttpClient::timeoutMs()));
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(HttpClient::timeoutMs()));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onData);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &t);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress reporting is off by default; without this line onProgress would not be called and a
    // cancel would not interrupt a running transfer.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode rc = lib->easyPerform(curl);
    if (rc == CURLE_OK) {
        long status = 0;
        lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // HTTP errors count as completed, because libcurl is not told to fail on them: a 404 gives
        // completed with status 404.
        r.completed = true;
        r.status = static_cast<int>(status);
        r.body = std::move(t.body);
    } else {
        r.cancelled = rc == CURLE_ABORTED_BY_CALLBACK;
        r.error = r.cancelled ? "cancelled" : lib->easyStrerror(rc);
    }
    lib->easyCleanup(curl);
    // A cancel can arrive after the last progress call, so it overrides even a successful
    // transfer.
    if (cancel && *cancel) {
        r.completed = false;
        r.cancelled = true;
        r.error = "cancelled";
    }
    return r;
}

}  // namespace

void HttpClient::setTimeoutMs(long ms) { configuredTimeout = ms; }

long HttpClient::timeoutMs() {
    if (long ms = configuredTimeout.load(); ms > 0) return ms;
    // Text that is not a positive number, such as "abc", which atol reads as 0, falls through to
    // the default.
    if (const char* env = std::getenv("CURIOLA_HTTP_TIMEOUT_MS"); env && std::atol(env) > 0) return std::atol(env);
    return 10000;
}

int HttpClient::inFlight() {
    std::lock_guard<std::mutex> lock(idleMutex);
    return running;
}

bool HttpClient::waitIdle(long ms) {
    std::unique_lock<std::mutex> lock(idleMutex);
    return idleChanged.wait_for(lock, std::chrono::milliseconds(ms), [] { return running == 0; });
}

void HttpClient::getAsync(const std::string& url, std::shared_ptr<const std::atomic<bool>> cancelToken,
                          Completion completion) {
    {
        // Counted before the thread starts, so a waitIdle called right after getAsync already sees
        // this transfer.
        std::lock_guard<std::mutex> lock(idleMutex);
        ++running;
    }
    // The thread takes the pointer, not the client, so the client may be destroyed during a
    // transfer; the dispatcher must outlive it.
    CoreDispatcher* dispatcher = _dispatcher;
    std::thread([url, cancelToken, completion = std::move(completion), dispatcher]() {
        HttpResponse response = perform(url, cancelToken);
        if (dispatcher)
            dispatcher->runAsync(CoreDispatcherPriority::Normal,
                                 [completion, response]() { completion(response); });
        else
            completion(response);
        {
            // Counted down only after the completion was called or handed over. With a dispatcher,
            // idle therefore does not mean that the completion has run.
            std::lock_guard<std::mutex> lock(idleMutex);
            --running;
        }
        idleChanged.notify_all();
    }).detach();
}

}  // namespace Platform

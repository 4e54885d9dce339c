#include "HttpClient.h"

#include <curl/curl.h>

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
    if (t->body.size() + n > Transfer::kMaxBody) return 0;
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && *t->cancel ? 1 : 0;
}

HttpResponse perform(const std::string& url, const std::shared_ptr<const std::atomic<bool>>& cancel) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "no transfer handle";
        return r;
    }
    Transfer t;
    t.cancel = cancel;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, HttpClient::timeoutMs());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, HttpClient::timeoutMs());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.completed = true;
        r.status = static_cast<int>(status);
        r.body = std::move(t.body);
    } else {
        r.cancelled = rc == CURLE_ABORTED_BY_CALLBACK;
        r.error = r.cancelled ? "cancelled" : curl_easy_strerror(rc);
    }
    curl_easy_cleanup(curl);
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
        std::lock_guard<std::mutex> lock(idleMutex);
        ++running;
    }
    CoreDispatcher* dispatcher = _dispatcher;
    std::thread([url, cancelToken, completion = std::move(completion), dispatcher]() {
        HttpResponse response = perform(url, cancelToken);
        if (dispatcher)
            dispatcher->runAsync(CoreDispatcherPriority::Normal,
                                 [completion, response]() { completion(response); });
        else
            completion(response);
        {
            std::lock_guard<std::mutex> lock(idleMutex);
            --running;
        }
        idleChanged.notify_all();
    }).detach();
}

}  // namespace Platform

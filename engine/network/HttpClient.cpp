/*
 * Runs HTTP transfers with libcurl on background threads and hands the answers back on the render
 * thread. Sending copies the request into a Job and retains it; a thread passes the Job to
 * perform(), which fills a Result, and Impl::run posts a closure to the scheduler that builds the
 * HttpResponse, calls the callback and drops the retains. Queued jobs share one lazily started
 * worker, while immediate ones get a thread each. The generation counter ties an answer to the
 * client that sent it, so one that arrives after destroyInstance() is discarded.
 */
#include "network/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "network/CurlLibrary.h"

namespace cocos2d {
namespace network {

namespace {

HttpClient* s_instance = nullptr;
// Bumped whenever the client is destroyed, so answers that arrive afterwards are dropped.
unsigned s_generation = 0;

// What a transfer needs, copied from the request on the render thread.
struct Job {
    HttpRequest* request = nullptr;  // retained by send(); released on the render thread
    Scheduler* scheduler = nullptr;  // retained likewise
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<char> data;
    std::vector<std::string> headers;
    long connectTimeout = 30;
    long readTimeout = 60;
    unsigned generation = 0;
};

struct Result {
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::vector<char> header;
    std::string error;
};

// Write callback for both body and headers; curl calls it repeatedly with partial chunks, so it
// appends. Returning a count other than the one offered would make curl fail the transfer.
size_t appendBytes(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* out = static_cast<std::vector<char>*>(userdata);
    out->insert(out->end(), ptr, ptr + size * nmemb);
    return size * nmemb;
}

// A non-zero return makes curl end the transfer with an error. Curl also polls this while no data
// moves, so a stalled transfer notices the abort flag too.
int abortCheck(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(clientp)->load() ? 1 : 0;
}

Result perform(const Job& job, std::atomic<bool>* abort) {
    Result result;
    const CurlLibrary* lib = curlLibrary();
    if (!lib) {
        result.error = "libcurl is not available";
        return result;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        result.error = "curl_easy_init failed";
        return result;
    }
    // Curl writes here during easyPerform and may leave it empty, in which case the error text
    // falls back to easyStrerror.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& h : job.headers) headers = lib->slistAppend(headers, h.c_str());

    lib->easySetopt(curl, CURLOPT_URL, job.url.c_str());
    lib->easySetopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // Keeps curl from using signals for timeouts, which is needed when transfers run on several
    // threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    lib->easySetopt(curl, CURLOPT_TIMEOUT, job.readTimeout);
    lib->easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &result.body);
    lib->easySetopt(curl, CURLOPT_HEADERFUNCTION, appendBytes);
    lib->easySetopt(curl, CURLOPT_HEADERDATA, &result.header);
    // Curl skips the progress callback by default; without this line abortCheck would not run.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, abort);

    const bool withBody = !job.data.empty();
    switch (job.type) {
        case HttpRequest::Type::GET:
            lib->easySetopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
            lib->easySetopt(curl, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            // Changes just the method word; the body, if there is one, is attached below through
            // POSTFIELDS.
            lib->easySetopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            lib->easySetopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    if (job.type == HttpRequest::Type::POST || withBody) {
        // Curl keeps this pointer without copying, so job.data must stay unchanged until
        // easyPerform returns. The explicit size lets a body contain zero bytes.
        lib->easySetopt(curl, CURLOPT_POSTFIELDS, withBody ? job.data.data() : "");
        lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.data.size()));
    }

    CURLcode rc = lib->easyPerform(curl);
    // An HTTP error status still counts as a completed transfer for curl: a 404 lands in the else
    // branch with code 404, succeed false, and its body kept.
    if (rc != CURLE_OK) {
        result.error = errorBuffer[0] ? errorBuffer : lib->easyStrerror(rc);
    } else {
        lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
        result.succeed = result.code >= 200 && result.code < 300;
        if (!result.succeed) result.error = "HTTP status " + std::to_string(result.code);
    }
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
    return result;
}

}  // namespace

// The mutex guards queue and stopping, which the worker shares with the sender; immediate and the
// timeouts have no lock and stay with the sending thread.
struct HttpClient::Impl {
    int connectTimeout = 30;
    int readTimeout = 60;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::thread worker;
    struct Immediate {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Immediate> immediate;
    std::atomic<bool> abort{false};

    // Both retains are balanced in the closure posted by run(), so a Job that is made must also be
    // run.
    Job makeJob(HttpRequest* request) {
        Job job;
        request->retain();
        job.request = request;
        job.scheduler = Director::getInstance()->getScheduler();
        job.scheduler->retain();
        job.url = request->getUrl();
        job.type = request->getRequestType();
        if (request->getRequestDataSize() > 0) {
            const char* data = request->getRequestData();
            job.data.assign(data, data + request->getRequestDataSize());
        }
        job.headers = request->getHeaders();
        job.connectTimeout = connectTimeout;
        job.readTimeout = readTimeout;
        job.generation = s_generation;
        return job;
    }

    // Runs the transfer on the calling (worker) thread and posts the answer to the render thread.
    void run(Job job) {
        auto result = std::make_shared<Result>(perform(job, &abort));
        if (!result->succeed) {
            // The query is left out: it may carry a token.
            log("HttpClient: %s: %s", job.url.substr(0, job.url.find('?')).c_str(), result->error.c_str());
        }
        const unsigned generation = job.generation;
        HttpRequest* request = job.request;
        Scheduler* scheduler = job.scheduler;
        scheduler->performFunctionInCocosThread([request, scheduler, result, generation]() {
            HttpClient* client = generation == s_generation ? s_instance : nullptr;
            if (client) {
                auto* response = new HttpResponse(request);
                response->setSucceed(result->succeed);
                response->setResponseCode(result->code);
                response->setResponseData(&result->body);
                response->setResponseHeader(&result->header);
                response->setErrorBuffer(result->error.c_str());
                if (request->getCallback()) request->getCallback()(client, response);
                response->release();
            }
            // Outside the if, so a dropped answer still gives back what makeJob retained.
            request->release();
            scheduler->release();
        });
    }

    // Leaves when the queue is empty after a stop, so jobs still queued go through run() first and
    // get their releases. run() is called with the mutex free, letting send() add more meanwhile.
    void workerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty()) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            run(std::move(job));
        }
    }
};

HttpClient* HttpClient::getInstance() {
    if (!s_instance) s_instance = new HttpClient();
    return s_instance;
}

// The pointer and generation change before the delete, because the destructor waits for threads
// that may still be posting answers. The generation is checked besides the pointer because a new
// client may exist when an old answer arrives.
void HttpClient::destroyInstance() {
    if (!s_instance) return;
    HttpClient* client = s_instance;
    s_instance = nullptr;
    ++s_generation;
    delete client;
}

HttpClient::HttpClient() : _impl(new Impl()) {}

HttpClient::~HttpClient() {
    {
        // Set under the mutex so the worker cannot miss the change between testing its condition
        // and going to sleep.
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->stopping = true;
    }
    // Queued requests still run, but aborted at once, so each is released on delivery.
    _impl->abort = true;
    _impl->wake.notify_all();
    if (_impl->worker.joinable()) _impl->worker.join();
    for (auto& t : _impl->immediate) t.thread.join();
    delete _impl;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job = _impl->makeJob(request);
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->queue.push_back(std::move(job));
    if (!_impl->worker.joinable()) _impl->worker = std::thread([impl = _impl] { impl->workerLoop(); });
    _impl->wake.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    Job job = _impl->makeJob(request);
    // Threads of earlier immediate requests that have finished are joined here.
    for (auto it = _impl->immediate.begin(); it != _impl->immediate.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = _impl->immediate.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The bare impl pointer stays valid because the destructor joins this thread before deleting
    // it.
    std::thread thread([impl = _impl, job = std::move(job), done]() mutable {
        impl->run(std::move(job));
        done->store(true);
    });
    _impl->immediate.push_back({std::move(thread), done});
}

// Applies to requests sent from now on; makeJob has already copied the value into earlier ones.
void HttpClient::setTimeoutForConnect(int value) { _impl->connectTimeout = value; }
int HttpClient::getTimeoutForConnect() { return _impl->connectTimeout; }
void HttpClient::setTimeoutForRead(int value) { _impl->readTimeout = value; }
int HttpClient::getTimeoutForRead() { return _impl->readTimeout; }

}  // namespace network
}  // namespace cocos2d

#pragma once

// A web client over libcurl: one GET at a time per call, run on a thread of its own, its outcome
// handed to the UI dispatcher. Only http and https are spoken; every transfer has a time limit;
// a cancelled request ends with the outcome "cancelled".

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class CoreDispatcher;

class CancellationTokenSource {
public:
    CancellationTokenSource() : _flag(std::make_shared<std::atomic<bool>>(false)) {}
    void cancel() { *_flag = true; }
    bool isCancelled() const { return *_flag; }
    std::shared_ptr<const std::atomic<bool>> token() const { return _flag; }

private:
    std::shared_ptr<std::atomic<bool>> _flag;
};

struct HttpResponse {
    bool completed = false;  // an answer arrived (any status)
    bool cancelled = false;
    int status = 0;
    std::string body;
    std::string error;  // transport error text, when not completed
    bool isSuccessStatus() const { return completed && status >= 200 && status <= 299; }
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    // `dispatcher` receives the completion; without one it runs on the transfer's thread.
    explicit HttpClient(CoreDispatcher* dispatcher) : _dispatcher(dispatcher) {}

    // Starts a GET. The completion runs exactly once.
    void getAsync(const std::string& url, std::shared_ptr<const std::atomic<bool>> cancelToken, Completion completion);

    // The longest a transfer may take, connection included (default 10 s, or CURIOLA_HTTP_TIMEOUT_MS).
    static void setTimeoutMs(long ms);
    static long timeoutMs();
    // Transfers still running in the process.
    static int inFlight();
    // Waits until no transfer runs (tests and shutdown); false when time ran out.
    static bool waitIdle(long ms);

private:
    CoreDispatcher* _dispatcher;
};

}  // namespace Platform

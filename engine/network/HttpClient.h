#pragma once

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

namespace cocos2d {
namespace network {

// HTTP over libcurl. Transfers run off the render thread; every answer is delivered to the
// request's callback on the render thread, through the Director's scheduler, at the end of a tick.
// The client retains each request from send() until its callback has run. Errors are reported in
// the response, never thrown.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Aborts transfers in flight and stops the worker; their callbacks are not called.
    static void destroyInstance();

    // Queued: one worker thread runs the queued requests in order.
    void send(HttpRequest* request);
    // Runs at once on a thread of its own, beside the queue.
    void sendImmediate(HttpRequest* request);

    // Seconds; the read timeout bounds the whole transfer.
    void setTimeoutForConnect(int value);
    int getTimeoutForConnect();
    void setTimeoutForRead(int value);
    int getTimeoutForRead();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();

    struct Impl;
    Impl* _impl;
};

}  // namespace network
}  // namespace cocos2d

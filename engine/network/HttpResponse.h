#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

// The answer to one HttpRequest, handed to the request's callback on the render thread.
// isSucceed() is true for a completed transfer with a 2xx status. A transfer that failed (no
// connection, timeout, bad URL) has code 0 and the transfer error in getErrorBuffer(); an answer
// with another status keeps its code, headers and body, and getErrorBuffer() names the status.
class HttpResponse : public Ref {
public:
    // Keeps the request alive as long as the response.
    explicit HttpResponse(HttpRequest* request) : _request(request) {
        if (_request) _request->retain();
    }
    ~HttpResponse() override {
        if (_request) _request->release();
    }

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _responseCode; }
    std::vector<char>* getResponseData() { return &_responseData; }
    // The raw header block of the answer: status line and header lines, each ending in CRLF.
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }

    void setSucceed(bool value) { _succeed = value; }
    void setResponseCode(long value) { _responseCode = value; }
    void setResponseData(std::vector<char>* data) { _responseData = data ? *data : std::vector<char>(); }
    void setResponseHeader(std::vector<char>* data) { _responseHeader = data ? *data : std::vector<char>(); }
    void setErrorBuffer(const char* value) { _errorBuffer = value ? value : ""; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    std::string _errorBuffer;
};

}  // namespace network
}  // namespace cocos2d

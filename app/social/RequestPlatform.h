#pragma once

#include <memory>

#include "social/SocialBases.h"

namespace cocos2d {
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace cocos2d

namespace QvApp {
namespace Social {

// Sends the framework's Graph requests through the engine's HTTP client: a GET of the Graph root,
// the request's path and "?access_token=" with the session's token percent-encoded (the method and
// parameters are not sent). The answer reaches the request's callback on the render thread: 0 and
// the parsed body for HTTP 200, 1 and the parsed error body for any other status, nothing when the
// transfer failed. The delivery keeps its own copy of the request, so neither this object nor the
// framework's request has to outlive the transfer.
class RequestPlatform : public RequestPlatformBase {
public:
    ~RequestPlatform() override = default;
    void execute(Request* request) override;

    // The address a request is sent to; "" when no Graph root is configured.
    static std::string requestUrl(const std::string& graphRoot, const std::string& graphPath, const std::string& token);

    static void onHttpResponse(cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response,
                               const std::shared_ptr<Request>& request);
};

}  // namespace Social
}  // namespace QvApp

/*
 * Turns a Graph request into an HTTP GET and its answer into a callback. execute builds the
 * address from the configured root and the active session's token, then queues the transfer with a
 * copy of the request bound to it. onHttpResponse later parses the body and calls the callback. A
 * missing root or a missing answer leaves only a log line, and the callback is not called.
 */
#include "RequestPlatform.h"

#include "RedirectParameters.h"
#include "SocialClient.h"
#include "base/Log.h"
#include "network/HttpClient.h"

namespace QvApp {
namespace Social {

std::string RequestPlatform::requestUrl(const std::string& graphRoot, const std::string& graphPath,
                                        const std::string& token) {
    if (graphRoot.empty()) return "";
    // Root and path are joined as they stand, so the root must end with "/": "R/", "me" and the
    // token "a|b" give "R/me?access_token=a%7Cb".
    return graphRoot + graphPath + "?access_token=" + RedirectParameters::percentEncode(token);
}

void RequestPlatform::execute(Request* request) {
    if (!request) return;
    SocialClient* client = socialClient();
    const std::string root = client ? client->graphRoot() : std::string();
    if (root.empty()) {
        cocos2d::log("RequestPlatform::execute: no Graph root is configured; the request is not sent");
        return;
    }
    Session* session = Session::getActiveSession();
    const std::string url = requestUrl(root, request->getGraphPath(), session ? session->getAccessToken() : "");

    auto pending = std::make_shared<Request>(*request);
    auto* http = new cocos2d::network::HttpRequest();
    http->setHeaders({"Accept: application/json"});
    http->setUrl(url);
    http->setRequestType(cocos2d::network::HttpRequest::Type::GET);
    http->setResponseCallback(
        [pending](cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response) {
            onHttpResponse(client, response, pending);
        });
    cocos2d::network::HttpClient::getInstance()->send(http);
    // Drops the reference held since new; the HTTP client retains the request for the transfer.
    http->release();
}

void RequestPlatform::onHttpResponse(cocos2d::network::HttpClient*, cocos2d::network::HttpResponse* response,
                                     const std::shared_ptr<Request>& request) {
    // A transfer that never got an answer (no connection, dropped, timed out) has no status.
    if (!response || response->getResponseCode() == 0) {
        cocos2d::log("RequestPlatform::onHttpResponse: the Graph request got no answer");
        return;
    }
    const Request::Callback callback = request->getCallback();
    // Without a callback the body is not even parsed.
    if (!callback) return;
    const std::vector<char>* data = response->getResponseData();
    const std::string body(data->begin(), data->end());
    GraphObject* object = GraphObject::create(body);
    // Only 200 counts as success; a 201 is passed on as 1, like a 400.
    callback(response->getResponseCode() == 200 ? 0 : 1, object);
}

}  // namespace Social
}  // namespace QvApp

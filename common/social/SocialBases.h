#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "2d/Node.h"
#include "base/Ref.h"
#include "base/Value.h"

namespace QvApp {
namespace Common {

// A pending outcome that can be cancelled; reference counted.
class Promise : public cocos2d::Ref {
public:
    static Promise* create();
    bool isCancelled() const { return _cancelled; }
    void cancel() { _cancelled = true; }

private:
    bool _cancelled = false;
};

}  // namespace Common

namespace Social {

class SessionError {};

class GraphObject : public cocos2d::Ref {
public:
    // Null when the text is not a JSON object.
    static GraphObject* create(const std::string& json);
    const std::string& getJson() const { return _json; }

private:
    std::string _json;
};

class JsonUtils {
public:
    // The JSON text as a map of its top-level members (texts as they are, other values as JSON).
    static std::map<std::string, std::string> parse(const std::string& text);
};

// A graph request: path, method, parameters and the callback that gets the answer.
class Request {
public:
    using Callback = std::function<void(int error, GraphObject* result)>;
    Request(const std::string& graphPath, const std::string& method, const std::map<std::string, cocos2d::Value>& params,
            Callback callback)
        : _graphPath(graphPath), _method(method), _params(params), _callback(std::move(callback)) {}
    const std::string& getGraphPath() const { return _graphPath; }
    const std::string& getMethod() const { return _method; }
    const std::map<std::string, cocos2d::Value>& getParams() const { return _params; }
    const Callback& getCallback() const { return _callback; }

private:
    std::string _graphPath, _method;
    std::map<std::string, cocos2d::Value> _params;
    Callback _callback;
};

// The platform's side of a login session, made by the platform interop and owned by Session.
class SessionImpl {
public:
    virtual ~SessionImpl() = default;
};
class SessionPlatformBase : public SessionImpl {
public:
    virtual ~SessionPlatformBase() = default;
    virtual void open(const std::list<std::string>& permissions) = 0;
    virtual void close() = 0;
    virtual void requestReadPermissions(const std::list<std::string>& permissions) { open(permissions); }
    virtual void requestPublishPermissions(const std::list<std::string>& permissions) { open(permissions); }
    virtual void start() {}
};

class RequestImpl {
public:
    virtual ~RequestImpl() = default;
};
class RequestPlatformBase : public RequestImpl {
public:
    virtual ~RequestPlatformBase() = default;
    virtual void execute(Request* request) = 0;
};

class WebDialogImpl {
public:
    virtual ~WebDialogImpl() = default;
};
class WebDialogPlatformBase : public WebDialogImpl {
public:
    virtual ~WebDialogPlatformBase() = default;
    virtual void show() {}
};

// The one login session. start() makes the platform session and opens it with
// "public_profile" and "email"; the platform reports back through updateSessionState.
class Session {
public:
    enum class State { Created = 0, Opening = 1, Open = 5, LoginFailed = 6, Closed = 7 };

    static Session* start();
    static Session* getActiveSession();
    std::list<std::string> getPermissions() const { return _permissions; }
    std::string getAccessToken() const { return _token; }
    int64_t getExpiry() const { return _expiryMs; }
    State getState() const { return _state; }

    void updateState(State state, const std::list<std::string>& permissions, SessionError* error);
    void updateState(State state, const std::list<std::string>& permissions, const std::string& token, int64_t expiryMs);

private:
    Session() = default;
    ~Session();
    SessionPlatformBase* _platform = nullptr;
    State _state = State::Created;
    std::list<std::string> _permissions;
    std::string _token;
    int64_t _expiryMs = 0;
};

// The app's social manager (a node). The base keeps the session state the platform reports, on
// the render thread.
class FacebookManagerBase : public cocos2d::Node {
public:
    virtual bool startSession() = 0;
    virtual Common::Promise* share(const std::string& appId, const std::string& href, std::function<void(bool)> done) = 0;

    void updateSessionState(int state, const std::list<std::string>& permissions, SessionError* error);
    void updateSessionState(int state, const std::list<std::string>& permissions, const std::string& token,
                            int64_t expiryMs);
};

}  // namespace Social
}  // namespace QvApp

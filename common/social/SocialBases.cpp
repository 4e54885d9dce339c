/*
 * Runs the login session and gives the social code its JSON helpers. Session::start creates the
 * single session, gets its platform side from the platform interop and opens it. Outcomes come
 * back through FacebookManagerBase::updateSessionState, which queues them for the cocos thread,
 * where they are written into the active Session.
 */
#include "social/SocialBases.h"

#include <memory>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "data/CSJsonDictionary.h"
#include "services/AppManager.h"
#include "services/PlatformInteropBase.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

Promise* Promise::create() {
    auto* p = new Promise();
    // The caller does not own the result and must retain it to keep it past the autorelease pool's
    // next clearing.
    p->autorelease();
    return p;
}

}  // namespace Common

namespace Social {

GraphObject* GraphObject::create(const std::string& json) {
    Services::CSJsonDictionary d;
    std::string trimmed = Common::Utilities::trim(json);
    // The empty test must come first, because front() on an empty string is undefined. The brace
    // test turns away arrays and plain values before parsing.
    if (trimmed.empty() || trimmed.front() != '{' || !d.initWithDescription(trimmed)) return nullptr;
    auto* g = new GraphObject();
    g->_json = json;
    g->autorelease();
    return g;
}

std::map<std::string, std::string> JsonUtils::parse(const std::string& text) {
    std::map<std::string, std::string> out;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("JsonUtils::parse: not a JSON object");
        return out;
    }
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        std::string key(m->name.GetString(), m->name.GetStringLength());
        if (m->value.IsString()) {
            out[key].assign(m->value.GetString(), m->value.GetStringLength());
            continue;
        }
        // Non-string values are written back as JSON, so {"a":"7","b":7,"c":[1,2]} gives a="7",
        // b="7" and c="[1,2]"; the map no longer tells the text 7 from the number 7. For a
        // repeated name the last member wins.
        rapidjson::StringBuffer buf;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buf);
        m->value.Accept(writer);
        out[key].assign(buf.GetString(), buf.GetSize());
    }
    return out;
}

namespace {
// Returns a reference to the pointer so that start can fill it in; it stays null until then.
Session*& active() {
    static Session* s = nullptr;
    return s;
}
}  // namespace

Session* Session::start() {
    if (!active()) active() = new Session();
    Session* s = active();
    // A null platform is asked for again on the next start; until one is given, the state stays as
    // it was.
    if (!s->_platform) s->_platform = Services::AppManager::get()->getPlatformInterop()->createSessionPlatform();
    if (s->_platform) {
        // Set before open, so that a state reported during that call is not overwritten with
        // Opening.
        s->_state = State::Opening;
        s->_platform->open({"public_profile", "email"});
    }
    return s;
}

Session* Session::getActiveSession() { return active(); }

Session::~Session() { delete _platform; }

void Session::updateState(State state, const std::list<std::string>& permissions, SessionError*) {
    _state = state;
    _permissions = permissions;
}

void Session::updateState(State state, const std::list<std::string>& permissions, const std::string& token,
                          int64_t expiryMs) {
    _state = state;
    _permissions = permissions;
    _token = token;
    _expiryMs = expiryMs;
}

void FacebookManagerBase::updateSessionState(int state, const std::list<std::string>& permissions, SessionError* error) {
    cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread([state, permissions, error] {
        if (Session* s = Session::getActiveSession()) s->updateState(static_cast<Session::State>(state), permissions, error);
    });
}

void FacebookManagerBase::updateSessionState(int state, const std::list<std::string>& permissions,
                                             const std::string& token, int64_t expiryMs) {
    // Captures copies, since the caller's strings and list may be gone when this runs. The session
    // is looked up at that time, and the report is dropped if there is none. state must use the
    // numbers of Session::State, for example 5 for Open.
    cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread([=] {
        if (Session* s = Session::getActiveSession())
            s->updateState(static_cast<Session::State>(state), permissions, token, expiryMs);
    });
}

}  // namespace Social
}  // namespace QvApp

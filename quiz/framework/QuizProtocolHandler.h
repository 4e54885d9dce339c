#pragma once

#include <string>

#include "cocos2d.h"

namespace QvApp {
namespace Common {

// The quiz library's app-protocol routes: the sticker story page, and the parents' corner behind
// the parental gate.
class QuizProtocolHandler : public cocos2d::Ref {
public:
    static const std::string Stickers;          // "appprotocol://stickers"
    static const std::string ParentsControlV2;  // "appprotocol://page?id=Corvane.ParentPageScene"

    QuizProtocolHandler() = default;
    explicit QuizProtocolHandler(const std::string& uri) : _uri(uri) {}
    QuizProtocolHandler(const QuizProtocolHandler& other) : cocos2d::Ref(), _uri(other._uri) {}
    QuizProtocolHandler& operator=(const QuizProtocolHandler& other) {
        _uri = other._uri;
        return *this;
    }
    virtual ~QuizProtocolHandler() = default;

    // Registers execute with common's protocol router for ParentsControlV2, then Stickers.
    static void registerWithProtocolFactory();
    // True when the URI (compared exactly) was handled here.
    static bool execute(std::string uri);

    // The parental gate's outcomes.
    void ParentsFlyoutInterceptAccept(cocos2d::Ref* sender);
    void ParentsFlyoutInterceptReject(cocos2d::Ref* sender);

    const std::string& getUri() const { return _uri; }

private:
    std::string _uri;
};

}  // namespace Common
}  // namespace QvApp

#include "framework/QuizProtocolHandler.h"

#include "controls/ParentalFlyout.h"
#include "framework/RewardScreens.h"
#include "services/Navigator.h"
#include "services/ProtocolHandler.h"

namespace QvApp {
namespace Common {

const std::string QuizProtocolHandler::Stickers = "appprotocol://stickers";
const std::string QuizProtocolHandler::ParentsControlV2 = "appprotocol://page?id=Corvane.ParentPageScene";

void QuizProtocolHandler::registerWithProtocolFactory() {
    auto* router = ProtocolHandler::getInstance();
    router->registerwithProtocolHandler(ParentsControlV2, &QuizProtocolHandler::execute);
    router->registerwithProtocolHandler(Stickers, &QuizProtocolHandler::execute);
}

bool QuizProtocolHandler::execute(std::string uri) {
    if (uri == Stickers) {
        if (!cocos2d::Director::getInstance()->getRunningScene()) {
            cocos2d::log("QuizProtocolHandler::execute: no running scene to show the story page over");
            return false;
        }
        Quiz::RewardScreens* screens = Quiz::RewardScreens::get();
        if (!screens) {
            cocos2d::log("QuizProtocolHandler::execute: no story page is registered");
            return false;
        }
        screens->showStoryPage();
        return true;
    }
    if (uri == ParentsControlV2) {
        // The gate keeps a reference to its target until it is gone, so the handler lives exactly
        // as long as the gate can call back.
        auto* handler = new QuizProtocolHandler();
        auto* gate = new Controls::ParentalFlyout(
            handler, static_cast<Controls::FlyoutCallback>(&QuizProtocolHandler::ParentsFlyoutInterceptAccept),
            static_cast<Controls::FlyoutCallback>(&QuizProtocolHandler::ParentsFlyoutInterceptReject));
        handler->release();
        gate->show();
        if (!gate->getParent()) {  // no running scene: nothing was shown (the gate has logged it)
            gate->release();
            return false;
        }
        return true;
    }
    return false;
}

void QuizProtocolHandler::ParentsFlyoutInterceptAccept(cocos2d::Ref* /*sender*/) {
    Services::Navigator::navigateToUri(ParentsControlV2);
}

void QuizProtocolHandler::ParentsFlyoutInterceptReject(cocos2d::Ref* /*sender*/) {
    cocos2d::log("QvFnlog : Name %s", "QuizProtocolHandler::ParentsFlyoutInterceptReject");
}

}  // namespace Common
}  // namespace QvApp

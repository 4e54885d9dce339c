#pragma once

#include <string>

#include "cocos2d.h"
#include "page/PageFramework.h"

namespace QvApp {
namespace Controls {
class div;
}

namespace Page {

struct HomePanelViewData;

// Draws the whole home page: the background scene with its animated details and seasonal
// effects, the header (sticker and parents' buttons, logo, title), the footer (play and more-games
// buttons) and the tile area with the first cluster's strip. What each element shows is switched
// by the configuration. Buttons send app-protocol URIs to the protocol handler (the parents'
// button's route puts the parental gate first).
//
// One block renders one page: renderPage returns a new root node that belongs to the caller. The
// footer buttons keep the block alive for as long as they exist.
class HomeTilesViewBlock : public Controls::ViewBlock {
public:
    static constexpr float HeaderHeight = 60.0f;
    static constexpr float FooterHeight = 75.0f;
    static constexpr int HeaderZOrder = 100;
    static constexpr int FooterZOrder = 20;

    HomeTilesViewBlock();
    ~HomeTilesViewBlock() override;

    Controls::div* renderPage(HomePanelViewData* data);
    Controls::div* createHeader();
    Controls::div* createTitle();
    virtual Controls::div* createFooter();
    // Opens the URI when the touch ends on the button (type ENDED); other phases do nothing.
    virtual void onFooterButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type, std::string uri);

    void animateBackgroundScene(cocos2d::Node* background);
    void runMoreGamesAnimation(cocos2d::Node* button);
    void runQuizTimeAnimation(cocos2d::Node* button);
};

}  // namespace Page
}  // namespace QvApp

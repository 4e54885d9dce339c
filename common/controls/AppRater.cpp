/*
 * Shows a rating panel over the running scene and removes it again on either answer. show() builds
 * the panel as a child of this node and hangs the node on the scene; the two buttons lead to
 * rate() or later(), which both take the node out.
 */
#include "controls/AppRater.h"

#include <cstdint>

#include "2d/Scene.h"
#include "base/Director.h"
#include "controls/QvButton.h"
#include "controls/div.h"
#include "services/AppManager.h"
#include "services/PlatformInteropBase.h"
#include "services/UserDataManagerBase.h"

namespace QvApp {
namespace Controls {

AppRater* AppRater::create() {
    auto* r = new AppRater();
    r->init();
    r->autorelease();
    return r;
}

void AppRater::show() {
    auto* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) return;
    cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    auto* panel = div::create(cocos2d::Size(260, 120));
    panel->setColor(cocos2d::Color3B(255, 255, 255));
    panel->setOpacity(240);
    // Centres the 260 by 120 panel: a 1024 by 768 window gives (382, 324).
    panel->setPosition(cocos2d::Vec2((win.width - 260) / 2, (win.height - 120) / 2));
    auto* rate = QvButton::createButtonWithLayer("rate", "common/chrome/buttons/next_button.png", "");
    auto* later = QvButton::createButtonWithLayer("later", "common/chrome/buttons/back_button.png", "");
    if (rate) rate->onClick([this] { this->rate(); });
    if (later) later->onClick([this] { this->later(); });
    panel->setItemMargin(20, 0);
    panel->setPadding(0, 20, 0, 20);
    if (rate) panel->addChildToRight(rate);
    if (later) panel->addChildToLeft(later);
    addChild(panel);
    // A node can have only one parent, so one already placed by its host stays there. The huge z
    // order draws it over the scene's other children.
    if (!getParent()) scene->addChild(this, INT32_MAX - 1);
}

void AppRater::rate() {
    Services::AppManager::get()->getPlatformInterop()->openStorePage("");
    Common::UserDataManagerBase::markAppRated();
    // Comes last because leaving the parent may free this node.
    removeFromParentAndCleanup(true);
}

void AppRater::later() { removeFromParentAndCleanup(true); }

}  // namespace Controls
}  // namespace QvApp

// The Utilities members that build nodes from the framework's own controls, stores and services
// (buttons, the back-key listener, catalogue pictures). They sit with the controls they make, so
// that utils/ stays at the bottom of the library.

#include <functional>

#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerKeyboard.h"
#include "controls/QvButton.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Constants.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

// Null entries are skipped and the rest keep their order, so the animation may have fewer frames
// than the list has entries. The actual building is left to the overload that takes picture paths,
// which gets a zero size from here.
cocos2d::Animate* Utilities::createAnimateFromFrameList(const std::vector<Schema::RealWorldObjectSchema*>& frames,
                                                        float delay, int loops, bool restore) {
    std::vector<std::string> paths;
    for (auto* o : frames)
        if (o) paths.push_back(o->imagePath);
    return createAnimateFromFrameList(paths, cocos2d::Size::ZERO, delay, loops, restore);
}

// An id the store doesn't know gives an empty string rather than an error. overlapImage relies on
// that to tell that there is no picture to lay on its node.
std::string Utilities::getRealWorldObjectUriFromObjId(const std::string& id) {
    auto* o = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    return o ? o->imagePath : "";
}

// Lays the object's picture over the middle of the node, scaled by getScaleF from the two content
// sizes. The position is in the node's own space: on a 200 by 100 node the mark sits at (100, 50),
// wherever the node itself stands. With an unknown id or a picture that fails to load, the result
// is null and the node is left as it was.
cocos2d::Node* Utilities::overlapImage(cocos2d::Node* node, const std::string& objectId) {
    if (!node) return nullptr;
    std::string path = getRealWorldObjectUriFromObjId(objectId);
    cocos2d::Sprite* mark = path.empty() ? nullptr : cocos2d::Sprite::create(path);
    if (!mark) return nullptr;
    const cocos2d::Size& s = node->getContentSize();
    mark->setPosition(cocos2d::Vec2(s.width / 2, s.height / 2));
    mark->setScale(getScaleF(mark->getContentSize(), s));
    node->addChild(mark, 10);
    return mark;
}

// The bar is returned without a parent, so the caller has to add it. Its height follows the
// background: a background height of 1536 gives 50 * 1536 / 768 = 100.
cocos2d::Node* Utilities::getTopBarForAdsSafety(const std::string& hexColor) {
    cocos2d::Size v = getVisibleSize();
    cocos2d::Vec2 o = getVisibleOrigin();
    // A banner is 50 pixels tall on the medium screen class (768 pixels for the 320-point height).
    const float height = 50.0f * getBgSize().height / 768.0f;
    auto* bar = cocos2d::LayerColor::create(parseHexColor4B(hexColor), v.width, height);
    // A layer is positioned by its lower left corner, hence the bar's own height is taken off the
    // top edge of the visible area.
    bar->setPosition(cocos2d::Vec2(o.x, o.y + v.height - height));
    DomUtils::setSelector(bar, "topBarForAdsSafety");
    return bar;
}

// The button is put at the middle of getNavigationButtonBox, so a layout that keeps clear of that
// box keeps clear of the button too. Change the two together.
cocos2d::Node* Utilities::createActivityNavigationMenu(std::function<void()> fn) {
    auto* button = Controls::QvButton::createButton("back", AssetStore::Image_Common_Button_Back, "");
    if (!button) return nullptr;
    button->onClick(std::move(fn));
    const cocos2d::Rect box = getNavigationButtonBox();
    button->setPosition(cocos2d::Vec2(box.getMidX(), box.getMidY()));
    DomUtils::setSelector(button, "activityNavigationBack");
    return button;
}

// Works out the box from the picture's size alone, with no button needed. It sits 8 in from the
// left and top of the visible area, then lower by the navigation offset. With a visible height of
// 768, origin 0, offset 0 and a 60 by 60 picture, top is 760 and the box runs from y 700 to 760.
cocos2d::Rect Utilities::getNavigationButtonBox() {
    const cocos2d::Size s = getSpriteDimensions(AssetStore::Image_Common_Button_Back);
    const cocos2d::Size v = getVisibleSize();
    const cocos2d::Vec2 o = getVisibleOrigin();
    const float top = o.y + v.height - 8 - getNavButtonsYOffset();
    return cocos2d::Rect(o.x + 8, top - s.height, s.width, s.height);
}

// The priority is taken once, when the listener is added, and captured by value. The listener
// answers a back key only while that same number is the Navigator's current one, which lets one of
// several listening controls take the press. This function doesn't give the priority back. The
// listener is bound to the node and goes when the node is destroyed.
cocos2d::EventListenerKeyboard* Utilities::addBackKeyListeners(cocos2d::Node* node, std::function<void()> fn) {
    if (!node) return nullptr;
    int priority = Services::Navigator::useBackkeyPriority();
    auto* listener = cocos2d::EventListenerKeyboard::create();
    listener->onKeyReleased = [priority, fn](cocos2d::EventKeyboard::KeyCode key, cocos2d::Event* event) {
        if (key != cocos2d::EventKeyboard::KeyCode::KEY_BACK) return;
        // This check has to come before the event is stopped: a listener whose turn it isn't must
        // leave the press for the others.
        if (Services::Navigator::getCurrentBackkeyPriority() != priority) return;
        // The key is this control's alone: fn often closes the control and gives its priority back,
        // and the listeners still to hear this press (the scene's, which navigates back) must not
        // take it as a second press.
        if (event) event->stopPropagation();
        if (fn) fn();
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

cocos2d::Node* Utilities::addHandHintToClickArea(cocos2d::Node* node) {
    if (!node) return nullptr;
    cocos2d::Sprite* hand = cocos2d::Sprite::create("common/chrome/app/hand.png");
    if (!hand) return nullptr;
    const cocos2d::Size& s = node->getContentSize();
    hand->setPosition(cocos2d::Vec2(s.width * 0.6f, s.height * 0.3f));
    DomUtils::setSelector(hand, "handHint");
    auto* tap = cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.4f, 0.85f), cocos2d::ScaleTo::create(0.4f, 1.0f));
    hand->runAction(cocos2d::RepeatForever::create(tap));
    node->addChild(hand, 100);
    return hand;
}

// An empty name falls back to the stock sticker picture; anything else is passed on as given.
cocos2d::Node* Utilities::createStickerButton(const std::string& image) {
    return Controls::QvButton::createButtonWithLayer("sticker", image.empty() ? AssetStore::Image_Common_Sticker_Button : image,
                                                     "appprotocol://stickers");
}

cocos2d::Node* Utilities::createParentsControlButton(const std::string& imageOrUrl) {
    std::string image = imageOrUrl.empty() ? AssetStore::Image_Common_Parents_Button : imageOrUrl;
    // The parents' corner is only ever reached through the router, which puts the gate first.
    return Controls::QvButton::createButtonWithLayer("parents", image, "appprotocol://page?id=Corvane.ParentPageScene");
}

// The setting is read once, when the button is made. If the logo isn't clickable, the button gets
// an empty target instead of the link.
cocos2d::Node* Utilities::createQVLogoButton() {
    bool clickable = Services::AppManager::get()->getConfigInstance()->isQVBrandingLogoClickable();
    return Controls::QvButton::createButton("logo", AssetStore::Image_App_HomePage_logo, clickable ? "appprotocol://moreapps" : "");
}

// The toggle starts from the AudioManager's present state, read once here, and each change it
// reports is written back there.
cocos2d::Node* Utilities::createSoundButtonCore() {
    auto* audio = Services::AudioManager::getInstance();
    return Controls::ToggleButtonV2::create(AssetStore::Image_Common_Sound_On, AssetStore::Image_Common_Sound_Off,
                                            [audio](bool on) { audio->setSoundOn(on); }, audio->isSoundOn());
}

// Works like the sound toggle, but through the separate music switch, so either can be on without
// the other.
cocos2d::Node* Utilities::createMusicButtonCore() {
    auto* audio = Services::AudioManager::getInstance();
    return Controls::ToggleButtonV2::create(AssetStore::Image_Common_Music_On, AssetStore::Image_Common_Music_Off,
                                            [audio](bool on) { audio->setMusicOn(on); }, audio->isMusicOn());
}

}  // namespace Common
}  // namespace QvApp

#pragma once

#include <string>
#include <vector>

#include "common/base/BaseLayer.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
class EventListenerTouchOneByOne;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
struct GridSchema;
}

namespace Quiz {

class StickerStore;

// The sticker board behind the story: a full-screen layer with a banner, flowers and a butterfly.
//
// "selection" mode (after a quiz, put on the running scene by the quiz controller with tag NodeTag):
// up to three stickers not yet earned are offered; the child taps one, it is recorded in the sticker
// store and flies to the banner, and the next button fades in. The next button calls the callback
// and removes the board from the running scene; it reacts only once a sticker is chosen, or at once
// when there is none to choose (its picture is shown then).
//
// Any other mode ("earned_stickers", the story scene): the earned stickers, ten per page, with
// numbered page buttons and a home button.
//
// While shown the board takes every touch that none of its own buttons takes, so nothing under it
// reacts. Render thread only.
class StickerBoard2Layer : public Common::BaseLayer {
public:
    static constexpr int NodeTag = 34340934;
    static const std::string SelectionMode;  // "selection"
    static constexpr int StickersPerPage = 10;
    static constexpr int ChoiceCount = 3;

    // The next button's callback: a member function of the target, given the board. A controller
    // passes its handler as static_cast<StickerBoard2Layer::Callback>(&Controller::onBoardDone).
    using Callback = void (cocos2d::Node::*)(cocos2d::Node*);

    // A new autoreleased board built for the mode; null when it cannot be initialised.
    static StickerBoard2Layer* create(const std::string& mode);
    bool init(const std::string& mode);

    // Called by the next button once the child is done (selection mode). The target is not retained.
    void setCallback(cocos2d::Node* target, Callback callback);
    // The next button's handler: the callback, analytics event 1106, then the running scene's child
    // tagged NodeTag is removed. Later calls do nothing.
    void onNext();

    // Shows earned-stickers page `page` (from 1); `item` is that page's button.
    void showPage(cocos2d::Node* item, int page);
    // Records the sticker (its selector is the sticker id) and flies it to the banner.
    void chooseSticker(cocos2d::Sprite* sprite);

    const std::string& getMode() const { return mode; }
    int getCurrentPage() const { return currentPage; }
    const std::vector<cocos2d::Sprite*>& getPageStickers() const { return pageStickers; }
    const std::vector<cocos2d::Sprite*>& getChoiceStickers() const { return choiceStickers; }
    cocos2d::Sprite* getBanner() const { return banner; }
    cocos2d::Sprite* getNextButton() const { return nextButton; }
    const cocos2d::Vec2& getMessagePosition() const { return messagePosition; }
    // The ten sticker places of a page, in the order stickers fill them; empty outside earned mode.
    std::vector<cocos2d::Vec2> getPageSlots() const;

    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    // The board's one listener: every touch on the board is claimed and swallowed and handed to the
    // four ...Custom handlers. Paused, the board still takes touches but hands them to nobody.
    void addTouchEventListener() override;
    void pauseTouchEventListener() override;
    void resumeTouchEventListener() override;
    void removeTouchEventListener() override;

    int currentPage = 1;

protected:
    StickerBoard2Layer();
    ~StickerBoard2Layer() override;

private:
    void build();
    void buildDecorations();
    void buildSelection();
    void buildEarnedPages();
    void showMessage(const std::string& text);
    // The banner's box; where it would be when its picture is missing.
    cocos2d::Rect bannerBox() const;

    std::string mode;
    std::vector<cocos2d::Sprite*> pageStickers;    // children of the layer
    std::vector<cocos2d::Sprite*> choiceStickers;  // children of the layer
    cocos2d::Sprite* banner = nullptr;
    cocos2d::Sprite* nextButton = nullptr;
    cocos2d::Vec2 messagePosition;
    StickerStore* store = nullptr;
    cocos2d::Node* callbackTarget = nullptr;
    Callback callback = nullptr;
    Controls::GridSchema* pageSlots = nullptr;  // kept by LayoutHelper
    std::vector<cocos2d::Vec2> rotatedSlots;
    cocos2d::EventListenerTouchOneByOne* _listener = nullptr;
    bool _handling = false;  // paused: touches are still taken, but go to no handler
    bool _chosen = false;
    bool _finished = false;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

#include <string>

#include "2d/Scene.h"
#include "base/Macros.h"
#include "services/NavigableScene.h"

namespace cocos2d {
class EventListenerCustom;
class EventListenerKeyboard;
}

namespace QvApp {
namespace Common {

// The scene every page is shown in. On entering it takes the back key (Escape): unless a control
// holds a back-key priority or a full-screen ad is on screen, the key goes to onBackKeyPressed,
// which navigates back. While running it also follows the window: when the view's frame size
// changes (the custom event WindowResizedEvent), onWindowResized asks the page layer to lay itself
// out again for the new visible size; a page layer that cannot is shown whole as it was laid out
// (NavigableScene::keepPageLayoutInWindow).
class BaseScene : public cocos2d::Scene, public Services::NavigableScene {
public:
    // Dispatched by the view once the frame and viewport follow a new window size.
    static constexpr const char* WindowResizedEvent = "glview_window_resized";

    CREATE_FUNC(BaseScene);
    ~BaseScene() override;

    void onEnter() override;
    // Disposes the page layer (when it is a BaseLayer), once per layer. Called when the page is left.
    void dispose() override;
    virtual void onBackKeyPressed();
    // The page layer (when it is a BaseLayer) lays itself out again; true when it did.
    virtual bool onWindowResized();

    cocos2d::Node* getPageLayer() const { return pageLayer; }
    void setPageLayer(cocos2d::Node* layer) { pageLayer = layer; }
    const std::string& getUri() const { return _uri; }
    void setUri(const std::string& uri) override { _uri = uri; }

    cocos2d::Node* pageLayer = nullptr;  // not retained: it is a child of the scene

protected:
    cocos2d::EventListenerKeyboard* _backKeyListener = nullptr;
    cocos2d::EventListenerCustom* _resizeListener = nullptr;
    std::string _uri;
    cocos2d::Node* _disposedLayer = nullptr;  // the page layer last disposed; compared, never used
};

}  // namespace Common
}  // namespace QvApp

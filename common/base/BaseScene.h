#pragma once

#include <string>

#include "2d/Scene.h"
#include "base/Macros.h"
#include "services/NavigableScene.h"

namespace cocos2d {
class EventListenerKeyboard;
}

namespace QvApp {
namespace Common {

// The scene every page is shown in. On entering it takes the back key (Escape): unless a control
// holds a back-key priority or a full-screen ad is on screen, the key goes to onBackKeyPressed,
// which navigates back.
class BaseScene : public cocos2d::Scene, public Services::NavigableScene {
public:
    CREATE_FUNC(BaseScene);
    ~BaseScene() override;

    void onEnter() override;
    // Disposes the page layer (when it is a BaseLayer), once per layer. Called when the page is left.
    void dispose() override;
    virtual void onBackKeyPressed();

    cocos2d::Node* getPageLayer() const { return pageLayer; }
    void setPageLayer(cocos2d::Node* layer) { pageLayer = layer; }
    const std::string& getUri() const { return _uri; }
    void setUri(const std::string& uri) override { _uri = uri; }

    cocos2d::Node* pageLayer = nullptr;  // not retained: it is a child of the scene

protected:
    cocos2d::EventListenerKeyboard* _backKeyListener = nullptr;
    std::string _uri;
    cocos2d::Node* _disposedLayer = nullptr;  // the page layer last disposed; compared, never used
};

}  // namespace Common
}  // namespace QvApp

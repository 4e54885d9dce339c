#pragma once

#include <functional>
#include <string>

#include "2d/LayerColor.h"

namespace cocos2d {
class Sprite;
class EventListenerTouchOneByOne;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {

// A box that places its children at its centre, edges or corners and can be tapped.
//
// Placement: each side keeps a cursor that starts at the padding. addChildToLeft puts the child
// against the left edge (vertically centred) and moves the left cursor right by the child's width
// plus the horizontal margin, so successive left adds form a row; right adds grow leftwards from
// the right edge; top/bottom adds stack down/up, horizontally centred. Corners: TopLeft and
// BottomLeft form rows from the left along the top/bottom edge, BottonRight a row from the right
// along the bottom; LeftTop/LeftBottom columns down/up the left edge, RightBottom a column up the
// right edge. Sizes are the children's bounding boxes (scale and anchor included).
// Touch effects: 0 none, 1 shrink while pressed, 2 dim while pressed, 3 grow while pressed,
// 4 darken while pressed, 5 pressed image (setImageSrc).
// Inside a scrolling list (an engine ui::ScrollView that takes touches) a tappable box shares its
// touch with the list, as the list's own items do: the list follows the finger, and once the finger
// has moved past a small slop along the list's direction the touch is a scroll and no longer a tap
// (the box lets go of its press and its release opens nothing). Elsewhere a box keeps its touches.
class div : public cocos2d::LayerColor {
public:
    static div* create();
    static div* create(const cocos2d::Size& size);
    // An invisible box of that size (a spacer).
    static div* createDummyDiv(const cocos2d::Size& size);

    void setItemMargin(float x, float y);
    void setPadding(float top, float right, float bottom, float left);

    void addChildToLeft(cocos2d::Node* child);
    void addChildToRight(cocos2d::Node* child);
    void addChildToTop(cocos2d::Node* child);
    void addChildToBottom(cocos2d::Node* child);
    void addChildToTopLeft(cocos2d::Node* child);
    void addChildToLeftTop(cocos2d::Node* child);
    void addChildToLeftBottom(cocos2d::Node* child);
    void addChildToBottomLeft(cocos2d::Node* child);
    void addChildToRightBottom(cocos2d::Node* child);
    void addChildToBottonRight(cocos2d::Node* child);
    void addChildInCenter(cocos2d::Node* child);
    // Restarts every placement cursor.
    void reset();

    void onClick(std::function<void()> callback);
    void setDivTouchEffect(int effect) { _touchEffect = effect; }
    void setImageSrc(const std::string& normal, const std::string& pressed);
    void pauseClickProcessing() { _clickPaused = true; }
    void resumeClickProcessing() { _clickPaused = false; }
    bool isClickProcessingPaused() const { return _clickPaused; }

    // The tap as the touch listener sees it (world space); public for hosts and tests.
    bool handleTouchBegan(const cocos2d::Vec2& worldPoint);
    void handleTouchMoved(const cocos2d::Vec2& worldPoint);
    void handleTouchEnded(const cocos2d::Vec2& worldPoint);

protected:
    bool initWithSize(const cocos2d::Size& size);
    // Puts the child so that its bounding box's centre is at `centre` (div space).
    void place(cocos2d::Node* child, const cocos2d::Vec2& centre);
    void pressed(bool down);

    float _marginX = 0, _marginY = 0;
    float _padTop = 0, _padRight = 0, _padBottom = 0, _padLeft = 0;
    float _left = 0, _right = 0, _top = 0, _bottom = 0;
    float _topLeft = 0, _leftTop = 0, _leftBottom = 0, _bottomLeft = 0, _rightBottom = 0, _bottomRight = 0;
    std::function<void()> _onClick;
    int _touchEffect = 0;
    bool _clickPaused = false;
    bool _pressed = false;
    float _restScale = 1.0f;
    cocos2d::Sprite* _image = nullptr;
    std::string _normalImage, _pressedImage;
    cocos2d::EventListenerTouchOneByOne* _clickListener = nullptr;
    // The direction of the scrolling list the pressed touch began in (an engine ScrollView
    // direction; 0, none, outside a list) and where it began.
    int _listDirection = 0;
    cocos2d::Vec2 _touchStart;
};

}  // namespace Controls
}  // namespace QvApp

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "controls/div.h"

namespace cocos2d {
class Touch;
namespace ui {
class ListView;
}
}  // namespace cocos2d

namespace QvApp {
namespace Controls {

// Copies of one picture arranged inside a box (beads in a frame, apples in a basket): the
// squarest grid with room for `count`, filled row by row from the lowest row, inside 90% of the
// box. Callers create it with new and keep it.
class EmbeddedSpriteContainer {
public:
    // Adds count sprites of the image to box (box space), each scaled to fit its cell.
    std::vector<cocos2d::Sprite*> populateContainer(cocos2d::Node* box, const std::string& image, int count);
    // World positions of the count places in box.
    void getAbsolutePositionsForInnerItem(std::vector<cocos2d::Vec2>& out, cocos2d::Node* box, int count);
    // Share of the box side one item may take: 0.9 / columns.
    float getInnerItemScale(int count);
};

// A row of piano keys (a div).
class PianoControl : public div {
public:
    static PianoControl* create(const cocos2d::Size& size);
};

// One key: shows `pressedImage` while held and `restImage` otherwise; onPress runs when a touch
// begins on it, onRelease when that touch ends. The key shrinks to the touch-down scale while held.
class PianoKeySprite : public cocos2d::Sprite {
public:
    static PianoKeySprite* create(const cocos2d::Size& size, const std::string& pressedImage,
                                  const std::string& restImage, std::function<void()> onPress,
                                  std::function<void()> onRelease);
    void setTouchDownScaleF(float scale) { _downScale = scale; }
    // The touch as its listener sees it (world space).
    bool press(const cocos2d::Vec2& worldPoint);
    void lift();
    bool isPressed() const { return _pressed; }

private:
    std::string _pressedImage, _restImage;
    std::function<void()> _onPress, _onRelease;
    float _downScale = 1.0f;
    float _restScale = 1.0f;
    bool _pressed = false;
};

// Pictures laid side by side and scrolled right to left forever (`speed` points per second),
// each picture moving to the end of the row when it leaves on the left.
class InfiniteParallaxNodeV2 : public cocos2d::Node {
public:
    static InfiniteParallaxNodeV2* create(const std::vector<std::string>& images, float speed);
    void startScrolling();
    void stopScrolling();
    void update(float dt) override;

private:
    float _speed = 0.0f;
    float _offset = 0.0f;    // how far the row has moved, modulo its width
    float _rowWidth = 0.0f;  // the pictures' widths together
    std::vector<cocos2d::Node*> _tiles;
    std::vector<float> _starts;  // each picture's x before scrolling
};

enum class AcceleratedScrollDirection : int { Horizontal = 0, Vertical = 1 };

// Turns drags into scroll distances: while the finger moves the callback gets each step's
// distance; after release it keeps getting a decaying distance (inertia) every frame until the
// speed falls under 5 points per second.
class AcceleratedScrollBehavior {
public:
    AcceleratedScrollBehavior(cocos2d::Node* target, std::function<void(float)> onScroll,
                              AcceleratedScrollDirection direction = AcceleratedScrollDirection::Horizontal);
    ~AcceleratedScrollBehavior();

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches);
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches);
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches);
    // One frame of inertia (called by the target's scheduler; public for tests).
    void step(float dt);
    bool isCoasting() const { return _velocity != 0.0f; }

private:
    float along(const cocos2d::Vec2& v) const;
    cocos2d::Node* _target;
    std::function<void(float)> _onScroll;
    AcceleratedScrollDirection _direction;
    float _velocity = 0.0f;
    float _lastDelta = 0.0f;
    std::string _key;
};

// Horizontal scroll position helpers for list views.
class QvListView {
public:
    // 0 at the left end, 100 at the right end (0 when everything fits).
    static float getScrollPercent(cocos2d::ui::ListView* listView);
    // Moves the items by one view width to the left (toward the right end of the list, the
    // percent grows) / to the right (back toward its left end), clamped to the ends.
    static void scrollLeft(cocos2d::ui::ListView* listView);
    static void scrollRight(cocos2d::ui::ListView* listView);
};

}  // namespace Controls

namespace Common {

// A tile that advertises one of the maker's other apps: its picture ("app/promotion/<tileId>.png"),
// opening that app's store page (openStorePage(appId)) on tap. Null without ids or picture.
class PromotionTileV2 {
public:
    static cocos2d::Node* create(const std::string& appId, const std::string& tileId);
};

}  // namespace Common

namespace Controls {

// Asks the grown-up to rate the app: a small panel with "rate" and "later". Rating opens the store
// page and records it (UserDataManagerBase::markAppRated).
class AppRater : public cocos2d::Node {
public:
    static AppRater* create();
    void show();
    void rate();
    void later();
};

}  // namespace Controls
}  // namespace QvApp

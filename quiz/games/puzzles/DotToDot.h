#pragma once

// The dot-to-dot game the connect-the-dots quizzes share: dots along the outline of a hidden
// picture, touched (or dragged over) in their order; each connected dot takes its connected image,
// says its number or letter and draws the outline from the dot before; between dots a rubber-band
// line follows the finger; the last dot ends the drawing and hands over to the quiz's finish.
//
// A quiz builds one DotTrail in its loadView with its DotLook (what differs between the quizzes:
// thinning distance, dot images, tints, line colour and width) and feeds it every touch of the
// layer's one touch listener (began, moved, ended, cancelled). Render thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {
namespace Dots {

inline constexpr int kDotTag = 55;         // dots and their labels
inline constexpr int kRubberBandTag = 50;  // the line that follows the finger (and faded dots)
inline constexpr int kSegmentTag = 60;     // the drawn outline
inline constexpr int kPulseActionTag = 1925;
inline constexpr int kDotZOrder = 5050;
inline constexpr int kLineZOrder = 500;
inline constexpr int kLabelZOrder = 5000;
// The outline is drawn through every fifth point of the picture's boundary.
inline constexpr int kSegmentStride = 5;

enum class DotKind { Number, Alphabet };

// What a quiz's dots look like.
struct DotLook {
    float spacing = 70.0f;  // a point within this of a chosen dot on both axes gets no dot
    std::string waitingImage;
    std::string connectedImage;
    cocos2d::Color3B labelColour = cocos2d::Color3B::WHITE;
    bool tinted = false;  // waiting, next and connected dots take the tints below
    cocos2d::Color3B waitingTint{0, 0, 200};
    cocos2d::Color3B nextTint{255, 153, 0};
    cocos2d::Color3B connectedTint{204, 0, 0};
    cocos2d::Color4F lineColour{181 / 255.0f, 38 / 255.0f, 101 / 255.0f, 1.0f};
    float lineRadius = 2.0f;
};

// The indices of the outline points that carry a dot, ascending: point 0, then every point that
// does not lie strictly within `spacing` of a chosen one on both axes.
std::vector<int> thinOutline(const std::vector<cocos2d::Vec2>& outline, float spacing);

// The label of the k-th dot (from 0): "1", "2" ... or "A", "B" ...; "" past "Z".
std::string dotLabel(DotKind kind, int k);
// The audio id the k-th dot says: "number_<k+1>" or "alphabet_<a+k>"; "" past "z".
std::string dotAudioId(DotKind kind, int k);
// Why a picture with that many dots cannot be played ("" when it can): fewer than two dots, or
// more letters than the alphabet has.
std::string dotCountProblem(DotKind kind, int dots);

// A touch at `location` hits the dot when it lies in the dot's scaled box (edges included).
bool dotHit(const cocos2d::Node* dot, const cocos2d::Vec2& location);

class DotTrail {
public:
    // Places the dots on `outline` (layer coordinates) as children of `layer`; the first pulses.
    // Answers "" or why the picture cannot be played (then no dot is placed).
    std::string build(cocos2d::Node* layer, std::vector<cocos2d::Vec2> outline, DotKind kind, const DotLook& look);

    // A finger put down or lifted at `location` (a cancelled touch counts as lifted): the rubber
    // band goes; when the location hits the next dot it is connected. True when it was.
    bool touch(const cocos2d::Vec2& location);
    // A finger moved to `location`: as touch; when no dot was hit the rubber band follows the finger.
    void drag(const cocos2d::Vec2& location);

    // The dots fade out (1.5 s, their labels 2 s) and are retagged as lines.
    void fadeOutDots();
    // Removes the outline, the rubber band and the faded dots, and lets the outline points go.
    void removeLines();

    bool finished() const { return _finished; }
    bool started() const { return _started; }
    int dotCount() const { return static_cast<int>(_dotIndices.size()); }
    const std::vector<cocos2d::Node*>& waitingDots() const { return _waiting; }

    // Called with each connected dot's audio id, and once when the last dot is connected.
    std::function<void(const std::string& audioId)> onDotConnected;
    std::function<void()> onLastDot;

private:
    void connect(cocos2d::Node* dot);
    void drawSegment(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int tag);
    void pulse(cocos2d::Node* dot);

    cocos2d::Node* _layer = nullptr;
    DotLook _look;
    DotKind _kind = DotKind::Number;
    std::vector<cocos2d::Vec2> _outline;
    std::vector<int> _dotIndices;
    std::vector<cocos2d::Node*> _waiting;  // not yet connected, in order; held by the layer
    int _current = 0;                      // index in _dotIndices of the last connected dot
    bool _started = false;
    bool _finished = false;
    cocos2d::Vec2 _lastDot;
};

}  // namespace Dots
}  // namespace Quiz
}  // namespace QvApp

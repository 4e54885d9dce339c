#pragma once

// What the tracing boards do with common's tracing sprite besides judging: the listeners they put
// on its events (kept, so each board removes exactly the listeners it added), and the repaint of an
// accepted character as dots of its trace's colour along its stroke path.

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class TraceableSprite;
struct GridSchema;
}  // namespace Controls
namespace Schema {
class AttributeQuizSchema;
}

namespace Quiz {

struct QuizSet;

// A tracing sprite of the picture at scale 1 with the boards' judging: allowed deviation 12, front
// window 14, deviation buffer 15, drawing on (not yet in testing mode); on a character drawn less
// than 12 points either side of its stroke path the deviation is how far it is drawn (the median
// over its path) and the buffer shrinks in proportion. Null, with one log line, when the picture
// cannot be read.
Controls::TraceableSprite* createBoardTracingSprite(const std::string& image);

// A board's question record: question bar on, background "bgImg", bar colour "qsBgColor", the text
// of "question" and the audio id of "bgMusic", each with `value` as {0}.
Schema::AttributeQuizSchema* createBoardQuizSchema(const QuizSet& set, const std::string& value);

// The row of four crayon cells (grid kind 6) over a rectangle four times 1.5 crayon bases wide and
// one base high, its lower-left corner at (left, originY - drop x base height); the crayon base
// "common/chrome/quiz/base_crayons.png" is only measured.
Controls::GridSchema* createCrayonRow(float left, float originY, float drop);

class TraceListeners {
public:
    using Handler = std::function<void(cocos2d::EventCustom*)>;

    TraceListeners() = default;
    TraceListeners(const TraceListeners&) = delete;
    TraceListeners& operator=(const TraceListeners&) = delete;
    ~TraceListeners() { removeAll(); }

    // One listener per handler, on the sprite's event names in their order (an empty handler
    // listens without effect), on the layer's event dispatcher at fixed priority 20.
    void add(cocos2d::Node* layer, const Controls::TraceableSprite* sprite, const std::vector<Handler>& handlers);
    // One listener on one event name, as add() does.
    void addOne(cocos2d::Node* layer, const std::string& eventName, const Handler& handler);
    // Removes the listeners added here, and only those.
    void removeAll();
    size_t size() const { return _listeners.size(); }

private:
    std::vector<cocos2d::EventListenerCustom*> _listeners;  // retained
};

// The sprite's brush becomes "common/chrome/quiz/brush_2.png"; its canvas is replaced by an empty
// one of its size (added to `canvasParent` at z 400); then one brush dot in the trace's colour
// (TraceableSprite::traceColor) stands at every stroke-path point, a child of the sprite at z 500,
// scaled by dotScale (its natural size when dotScale is 0 or less).
void repaintTrace(Controls::TraceableSprite* sprite, cocos2d::Node* canvasParent, float dotScale);

}  // namespace Quiz
}  // namespace QvApp

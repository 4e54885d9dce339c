#pragma once
// The solving steps of the tracing quizzes. A tracing quiz counts no attempts: a trace is accepted
// or refused, and the score comes from the time alone (their play-through rows are `traced` rows of
// the literacy table). TracingScribbleTest: a refused scribble counts nothing and home leaves.

#include <string>
#include <vector>

#include "PlayThrough.h"
#include "math/Vec2.h"

namespace QvApp::Controls {
class TraceableSprite;
}
namespace QvApp::Quiz {
class AttributeQuizBaseSprite;
}

namespace curiola::games {

// Every tracing sprite (common's TraceableSprite) of the running scene, in tree order.
std::vector<QvApp::Controls::TraceableSprite*> tracingSprites(GameSession& session);
// The first tracing sprite once it is in the running scene; null after `seconds`.
QvApp::Controls::TraceableSprite* waitForTracingSprite(GameSession& session, float seconds = 5.0f);
// One finger stroke through the scene points, no move longer than a few points (well within a
// finger's width), as a finger draws it.
void fingerStroke(GameSession& session, const std::vector<cocos2d::Vec2>& scenePoints);
// The character the sprite shows written as a person writes it (WrittenCharacters.h: the strokes
// in the picture's points, through the sprite's transform), stroke by stroke; fails when the
// picture's strokes are not written down.
void traceAlongPath(GameSession& session, QvApp::Controls::TraceableSprite* sprite);

// The attribute sprite whose outline the picture tracing quiz asks for (its trace flag set).
QvApp::Quiz::AttributeQuizBaseSprite* outlineToTrace(GameSession& session);
// Strokes over the outline's trace cells, nearest cell next, each stroke starting beside a traced
// cell, until the sprite counts more than 95 percent traced (or every cell was visited).
void traceOutline(GameSession& session, QvApp::Quiz::AttributeQuizBaseSprite* sprite);

// A stroke along the bottom edge of the node's box, away from any character's strokes.
void scribbleOff(GameSession& session, cocos2d::Node* node);

// One refused scribble per kind of tracing sprite: it counts nothing and the quiz goes on.
struct TracingScribble {
    TracingScribble(std::string quiz, std::function<cocos2d::Node*(GameSession&)> findTarget)
        : quizName(std::move(quiz)), target(std::move(findTarget)) {}
    std::string quizName;
    std::function<cocos2d::Node*(GameSession&)> target;  // the sprite the scribble goes over
    float settle = 1.0f;
    std::string name;
};
inline void PrintTo(const TracingScribble& row, std::ostream* os) { *os << row.quizName; }

class TracingScribbleTest : public ::testing::TestWithParam<TracingScribble> {};

}  // namespace curiola::games

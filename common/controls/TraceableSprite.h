#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/Types.h"
#include "common/base/BaseSprite.h"

namespace cocos2d {
class RenderTexture;
}

namespace QvApp {
namespace Controls {

// A character picture the child traces with a finger.
//
// The path is the character's strokes (pathStrokes): the centre lines of its glyph, each an ordered
// polyline in the sprite's own points, read at creation from the stroke data beside the picture
// ("<picture>.strokes.json": {"size": [w, h], "strokes": [{"closed": bool, "points": [[x, y], ...]}]},
// y up). A picture without stroke data gets the chains of its trace-map cells (logged).
// pathPoints are the strokes' points one after another, every few points along them.
//
// Modes:
//  - testing: the strokes a child draws on the character add up. A stroke is kept when at least 80%
//    of it runs along the path: within allowedDeviation of a path point and in the path's direction
//    there (either way; any direction at stroke ends and corners), and when it is not a scribble
//    (more than 2.5 times as long as the path it covers). With the point matcher on, it must also
//    follow the path in order: from where it touches the path, each point goes on along the same
//    path stroke (either way, at most frontWindow path points on, every 3 points), over to
//    another path stroke where the two meet (within allowedDeviation + allowedDeviationBuffer), or
//    on down a path stroke from its start, the way it is written: a letter is written joined up in
//    one go (round the bowl of a cursive a, up its stem and down it into its tail; up the stem of an
//    n to where its next arch begins). Back up a stroke to its start, the walk takes it again only
//    on past where it came onto it: down a leg and back up it is going back and forth.
//    Where path strokes share the way or meet, it follows the one the stroke goes on along
//    furthest (round the bowl of an a, the bowl; down its side into the foot, the stem).
//    A path point is covered by a kept stroke passing within allowedDeviation of it in its
//    direction (the end of a stroke is not covered by another stroke meeting it there, nor a point
//    by a tap); at a corner, and on a stroke too short to have a direction (a dot, a stub), by any
//    touch within allowedDeviation. With the point matcher, only by a point following its path
//    stroke, where the walk along it has got to (or a sample on: round the bowl of an a, the finger
//    passes near the stem's foot but does not go down it), or following one passing within
//    allowedDeviation of it. The character is accepted (and a new attempt starts) at the kept
//    stroke after which every path stroke is covered over at least 80% of its length (with the
//    point matcher, of the part it shares with no other stroke too: the foot of an a) and at least
//    80% of all that the kept strokes drew lies on the path; a stroke that is not kept is refused
//    and clears what was drawn on the character, so the child starts again;
//  - training: the finished trace becomes the path (finishTraining answers whether one was kept and,
//    once one was, ends training: the sprite turns inactive);
//  - inactive: touches are ignored.
// While `isDrawing`, the trace is painted into `canvas` as a continuous line: the brush picture at
// `brushScale`, stamped along each move closer than half its width, tinted with the colour picked
// on the colour picker (blue while none is picked: traceColor); scratching: the brush erases instead.
// Events (engine custom events, the sprite as user data), in this order in eventNames:
// trace started, trace moved, trace accepted, trace rejected, drawing started, drawing stopped.
class TraceableSprite : public Common::BaseSprite {
public:
    static TraceableSprite* createTraceableSprite(const std::string& path, float& scale);

    void setallowedDeviation(int d) { _allowedDeviation = d; }
    void setFrontWindow(int w) { _frontWindow = w; }
    void setAllowedDeviationBuffer(int b) { _deviationBuffer = b; }
    void setTestingActive();
    void setPointMatcherActive() { _pointMatcher = true; }
    void setTrainingActive();
    bool finishTraining();
    void setInActive() { _mode = Mode::Inactive; }
    void setScratching(bool scratching) { _scratching = scratching; }
    // The colour a trace is painted in now: the colour picked on the colour picker, blue while none
    // is picked. A host that repaints an accepted character paints it in this colour too.
    static cocos2d::Color3B traceColor();
    // How far the last finished stroke was from the path: mean distance per point of the stroke to
    // the path stroke part it best matches (dynamic time warping), in points; 0 before any stroke.
    float getDTWCoefficient() const { return _dtw; }

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The trace as touches report it, in the sprite's coordinates (public for hosts and tests).
    void beginTrace(const cocos2d::Vec2& localPoint);
    void extendTrace(const cocos2d::Vec2& localPoint);
    // Judges (testing) or keeps (training) the trace; true when it accepts the character / is kept.
    bool endTrace();
    // Forgets the strokes drawn on the character so far and clears the painted trace.
    void clearTrace();

    ~TraceableSprite() override;

    bool isDrawing = false;
    std::string brushImagePath = "common/chrome/app/brush.png";
    float brushScale = 0.5f;
    std::string text;
    cocos2d::RenderTexture* canvas = nullptr;  // retained
    std::vector<cocos2d::Vec2> pathPoints;
    std::vector<std::vector<cocos2d::Vec2>> pathStrokes;  // closed strokes end on their first point
    std::vector<std::string> eventNames = {"TraceableSpriteTraceStarted",   "TraceableSpriteTraceMoved",
                                           "TraceableSpriteTraceAccepted",  "TraceableSpriteTraceRejected",
                                           "TraceableSpriteDrawingStarted", "TraceableSpriteDrawingStopped"};

private:
    enum class Mode { Inactive, Testing, Training };
    // One point every few points along the path strokes, with what judging needs to know of it.
    struct PathSample {
        cocos2d::Vec2 at;
        cocos2d::Vec2 tangent;  // unit
        int stroke = 0;
        int index = 0;        // within its stroke
        bool anyWay = false;  // a corner, or a stroke too short to have a way: any touch covers it
        bool free = false;    // that, or a stroke end: a drawn point in any direction lies on it
    };
    void buildPath(const std::string& path);
    bool readStrokes(const std::string& path);
    void traceMapStrokes(const std::string& path);
    void sample();
    void paint(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
    void raise(int index);
    bool judge();
    // Whether the strokes kept on this attempt write the whole character.
    bool written() const;
    void clearAttempt();
    // A walk along one path stroke: the sample reached, the way along it (0 until known) and the
    // sample where it joined the stroke.
    struct Walk {
        int stroke = -1;
        int index = 0;
        int way = 0;
        int joined = 0;
        bool landed = false;  // it joined the stroke where the finger came onto the path
    };
    const PathSample* sampleOn(int stroke, int index) const;  // null off an open stroke's ends
    // Takes the walk on to the point along its stroke (or keeps it where it is for a wobble a little
    // back); false when the point leaves the stroke.
    bool goOn(Walk& walk, const cocos2d::Vec2& p, bool wobbleBack = true) const;
    // Per drawn point, the point matcher's walk there: the path stroke it follows (-1: none), where
    // it joined that stroke and the sample it has got to.
    std::vector<Walk> inOrder(const std::vector<cocos2d::Vec2>& drawn) const;
    float strokeDistance(const std::vector<cocos2d::Vec2>& drawn) const;

    Mode _mode = Mode::Inactive;
    bool _pointMatcher = false;
    bool _scratching = false;
    bool _trained = false;
    int _allowedDeviation = 12;
    int _frontWindow = 14;
    int _deviationBuffer = 15;
    float _dtw = 0.0f;
    bool _tracing = false;
    std::vector<cocos2d::Vec2> _trace;
    std::vector<PathSample> _samples;
    std::vector<std::pair<size_t, size_t>> _strokeSamples;  // per path stroke: first sample, count
    std::vector<bool> _strokeClosed;
    std::vector<bool> _covered;  // per sample, by the strokes kept on this attempt
    size_t _drawnPoints = 0;     // points the strokes kept on this attempt drew
    size_t _drawnOn = 0;         // of those, the points on the path
};

}  // namespace Controls
}  // namespace QvApp

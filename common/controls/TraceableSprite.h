#pragma once

#include <string>
#include <vector>

#include "common/base/BaseSprite.h"

namespace cocos2d {
class RenderTexture;
}

namespace QvApp {
namespace Controls {

// A character picture the child traces with a finger.
//
// On creation the stroke path is taken from the picture: the trace-map cells (20-pixel cells of
// visible pixels) chained from the top-left-most one by nearest neighbour, in the sprite's own
// coordinates (pathPoints). Modes:
//  - testing: a finished trace (touch end) is accepted when at least 80% of the path points have a
//    trace point within allowedDeviation + allowedDeviationBuffer and at least 80% of the trace
//    points lie that close to the path. With the point matcher on, the trace must also follow the
//    path in order: each trace point is matched only against the next frontWindow path points
//    after the last one reached;
//  - training: the finished trace becomes the path (finishTraining answers whether one was kept and,
//    once one was, ends training: the sprite turns inactive);
//  - inactive: touches are ignored.
// While `isDrawing`, the trace is painted into `canvas` with the brush picture at `brushScale`
// (scratching: the brush erases instead).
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
    // How far the last trace was from the path: mean distance per matched point (dynamic time
    // warping), in points; 0 before any trace.
    float getDTWCoefficient() const { return _dtw; }

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The trace as touches report it, in the sprite's coordinates (public for hosts and tests).
    void beginTrace(const cocos2d::Vec2& localPoint);
    void extendTrace(const cocos2d::Vec2& localPoint);
    // Judges (testing) or keeps (training) the trace; true when accepted / kept.
    bool endTrace();

    ~TraceableSprite() override;

    bool isDrawing = false;
    std::string brushImagePath = "common/chrome/app/brush.png";
    float brushScale = 0.5f;
    std::string text;
    cocos2d::RenderTexture* canvas = nullptr;  // retained
    std::vector<cocos2d::Vec2> pathPoints;
    std::vector<std::string> eventNames = {"TraceableSpriteTraceStarted",   "TraceableSpriteTraceMoved",
                                           "TraceableSpriteTraceAccepted",  "TraceableSpriteTraceRejected",
                                           "TraceableSpriteDrawingStarted", "TraceableSpriteDrawingStopped"};

private:
    enum class Mode { Inactive, Testing, Training };
    void buildPath(const std::string& path);
    void paint(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
    void raise(int index);
    bool judge();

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
};

}  // namespace Controls
}  // namespace QvApp

#pragma once

// Quiz key 104, "ScratchPad": a scratch card. A dark grey copy of a real-world scene covers the whole
// window; the child rubs it away with a finger and the coloured scene shows through. When more than
// 85 percent of the quiz area has been rubbed, the cover vanishes and the quiz completes. There are no
// right or wrong answers: the quiz counts touches only and is scored by time.
//
// The scratching: every touch move stamps the brush (erasing blend) into a render texture that holds
// the cover, and records the stamped points; at a touch end the points mark brush-sized rectangles of
// a coverage grid of one cell per point of the quiz area (clipped to the grid), whose share of marked
// cells is the scratched percentage. A three-finger touch restores the whole cover (the coverage
// stays). Touch ends count only 0.5 s into the quiz.
//
// A quiz that cannot be built (no file, no sets, an unknown scene, a canvas or picture that cannot be
// made) logs one line and its init answers false: nothing later runs and no score is recorded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/QuizBaseLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class ParticleSystem;
class RenderTexture;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {

class AttributeQuizBaseSprite;
struct QuizSet;

// One byte per point of an area, row by row from the bottom left: 0 untouched, 1 scratched.
class ScratchCoverageGrid {
public:
    // A grid of the truncated size, all cells untouched.
    void reset(const cocos2d::Size& size);
    // Marks the brush-sized rectangle that starts at the point (truncated) and extends right and up,
    // clipped to the grid; nothing when either coordinate is negative.
    void mark(const cocos2d::Vec2& point, const cocos2d::Size& brush);
    // 100 x marked cells / all cells; 0 for an empty grid.
    float percentage() const;
    int width() const { return _width; }
    int height() const { return _height; }
    bool isMarked(int x, int y) const { return _cells[static_cast<size_t>(x) + static_cast<size_t>(y) * _width] != 0; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _cells;
};

class ScratchPad : public QuizBaseLayer {
public:
    static ScratchPad* create();
    ~ScratchPad() override;

    using QuizBaseLayer::init;
    bool init(QuizLaunchInfo* launchInfo) override;

    void addTouchEventListener() override;
    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void dispose() override;

    // Ends the quiz: touches off, timer stopped, the level-complete event with the score record.
    virtual void complete();

    // The share of the card scratched, as the reveal threshold is measured against.
    virtual float getScratchPercentage() const { return coverageGrid.percentage(); }
    const ScratchCoverageGrid& getCoverageGrid() const { return coverageGrid; }
    cocos2d::RenderTexture* getScratchCanvas() const { return scratchCanvas; }
    const cocos2d::Size& getBrushSize() const { return brushSize; }
    float getRevealThreshold() const { return revealThreshold; }

protected:
    template <class QuizLayer>
    friend QuizLayer* createQuizLayer();
    ScratchPad();

    // Brush, pool and the canvas state; false (logged) when the brush picture is missing.
    bool createBrush();
    // The canvas of the quiz area's size at its centre, the cover centred on it at the cover's own
    // scale, and the grid; false (logged) when it cannot be made.
    bool createCanvas();
    // Lays a card of another shape than the quiz area over it: centred and scaled evenly until it
    // covers the area whole, what overhangs cropped alike on both sides, so no band is left bare.
    void coverQuizArea(cocos2d::Node* card) const;
    // Question text, audio, navigation menu, frame refresh, question audio, touches on after 0.5 s.
    void setupQuestion(const std::string& questionText, const std::string& questionAudio);
    void startQuiz(QuizLaunchInfo* launchInfo);
    cocos2d::Vec2 quizAreaCentre() const;
    // A world point in the canvas's own drawing points (the canvas shows its drawing centred on its
    // position), so the cover and the brush land under the revealed picture's matching points.
    cocos2d::Vec2 toCanvas(const cocos2d::Vec2& world) const;
    void showRevealedPicture();

    bool needsCanvasRedraw = false;
    bool isDisposed = false;
    int brushPoolCapacity = 200;
    cocos2d::ParticleSystem* sparkle = nullptr;  // retained
    cocos2d::Sprite* revealedPicture = nullptr;  // retained
    bool isRevealedPictureShown = false;
    cocos2d::Sprite* brushSprite = nullptr;  // retained
    std::vector<cocos2d::Sprite*> brushPool;   // each entry holds one retain of brushSprite
    std::vector<cocos2d::Sprite*> usedBrushes;
    cocos2d::Size brushSize;
    ScratchCoverageGrid coverageGrid;
    cocos2d::Size gridSize;
    cocos2d::Sprite* coverSprite = nullptr;  // retained, never added to the scene
    cocos2d::RenderTexture* scratchCanvas = nullptr;
    float revealThreshold = 85.0f;
    std::vector<cocos2d::Vec2> scratchedPoints;

private:
    void refreshScratchCanvas(float dt);
    void createSparkle(const cocos2d::Vec2& at);
    void recycleBrushes();
    void stamp(const cocos2d::Vec2& at, bool& passOpen);
};

}  // namespace Quiz
}  // namespace QvApp

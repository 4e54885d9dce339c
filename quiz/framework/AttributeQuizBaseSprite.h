#pragma once

// AttributeQuizBaseSprite: the interactive sprite of the attribute-based quizzes.
//
// Every answer, option, hole and decoration that the attribute-based quiz layer builds from an
// AttributeSpriteSchema is one of these. The sprite carries its schema as node data under
// kSchemaDataKey ("AttributeSpriteSchema", DomUtils::setData/getData) and reads from it the scale,
// selected scale, rotation, tap audio, motion types, sequence points and dark-hole points.
//
// What it does by itself: follows the finger when draggable, gives press feedback (codes below),
// draws a particle trail, floats across the screen when the schema asks for motion, rocks while held
// when it wiggles, moves home or into its hole with short actions. It also carries the three drawing
// games built on it:
//  - scratching: a grey copy of the picture lies in `overlayCanvas`; touch moves erase it with the
//    brush and count the revealed brush-sized cells (getScratchPercentage);
//  - tracing: generateTracePath builds a map of 20-pixel cells on the picture; touch moves mark the
//    path cells next to those already traced and paint them with the picked colour, a bee following
//    (getTracePercentage);
//  - filling: setFloodFillPoints marks the regions to colour; a touch end flood-fills the region under
//    the finger with the picked or the expected colour (getFillPercentage).
// The layer reads the flags and counters below to judge answers. Render thread only.
//
// Image coordinates: `sourceImage` is a second decoded copy of the picture (W x H pixels, rows top
// first); s = W / content width. Markers written into it: 0xEF 0xEF in the first two bytes of a
// revealed scratch cell's centre pixel, blue byte 0x66 on a traced path pixel, and the 32-bit value
// 0x6666 at a fill target.

#include <cstdint>
#include <string>
#include <vector>

#include "common/base/BaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "pixels/PixelSchemas.h"

namespace cocos2d {
class Image;
class Node;
class ParticleSystem;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class SpriteScratchUtils;
}
namespace Schema {
class AttributeSpriteSchema;
}

namespace Quiz {

class AttributeQuizBaseSprite : public QuizBaseSprite {
public:
    // Node-data key of the sprite's AttributeSpriteSchema.
    static constexpr const char* kSchemaDataKey = "AttributeSpriteSchema";
    // Touch-feedback codes (touchBeginFeedback / touchEndFeedback).
    static constexpr int kFeedbackAudioAndZoomIn = 2000;
    static constexpr int kFeedbackRestoreScale = 2001;
    static constexpr int kFeedbackFade = 2002;
    static constexpr int kFeedbackZoomOut = 2003;
    static constexpr int kFeedbackRestoreScaleOnEnd = 2004;
    // Motion type of an axis that does not move; types 9 to 17 run at a fixed phase.
    static constexpr int kNoMotion = 18;
    // Local z order of a held sprite that raises while dragged (the largest int minus 100).
    static constexpr int kRaisedZOrder = 2147483547;

    // Allocates, runs the engine's Sprite::init and autoreleases; null when init fails. One of the
    // initialisers below runs next.
    static AttributeQuizBaseSprite* create();
    ~AttributeQuizBaseSprite() override;

    // A "potsprite://" URI becomes a PotpourriSprite child (selector "potSprite") centred on the
    // sprite, which takes its size; any other string is loaded as an image file. Always true.
    bool initWithUri(const std::string& uri);
    // The image file cut to `rect`; the engine's answer.
    bool initWithFileAndRect(const std::string& path, const cocos2d::Rect& rect);
    bool initWithTexture(cocos2d::Texture2D* texture, const cocos2d::Rect& rect) override;
    bool initWithTexture(cocos2d::Texture2D* texture) override;
    using QuizBaseSprite::initWithTexture;

    // The schema attached under kSchemaDataKey; null when none.
    Schema::AttributeSpriteSchema* getSchema() const;

    // ---- touches (called by BaseSprite's listener for the sprite's own touches) ----
    // BaseSprite's listener, and on a scratchable sprite a finger that comes onto it from outside (a
    // stroke begun off the card or at the window's edge) is taken as its own from where it enters.
    void registerTouchHandlers() override;
    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // ---- frame step, motion, moves ----
    // One frame: wiggles while held; otherwise floats when it moves and is clickable; a scratchable
    // sprite loads its source image on the first step.
    void updateSprite(float dt = 0.0f);
    void wiggle();
    void updateFloatingPosition();
    bool isMoving();
    bool movesHorizontally() const;
    bool movesVertically();
    static bool isFixedPhaseMotion(int motionType);
    // Points per frame of an axis with the given motion type (a fixed-phase type pins the phase at 0.5).
    double getMotionSpeed(int motionType);
    // MoveTo (0.25 s) to the first home position with ScaleTo / RotateTo (0.1 s) to the schema's scale
    // and rotation; nothing without a schema or home position.
    void moveToHomePosition();
    // Into the hole: the schema's current sequence point (JumpTo 0.25 s, height 20, one jump), else the
    // bound hole's position (MoveTo 0.25 s); a non-zero first dark-hole point takes precedence.
    void moveToHolePosition();

    // ---- touch feedback ----
    void applyTouchFeedback(int code);
    // Each acts on the node's own schema; nothing without one.
    static void zoomIn(cocos2d::Node* node);
    static void zoomOut(cocos2d::Node* node);
    static void restoreScale(cocos2d::Node* node);
    static void playAudioAndZoomIn(cocos2d::Node* node);

    // ---- touch trail ----
    // Null unless touchTrailEnabled; replaces an earlier trail.
    cocos2d::ParticleSystem* createTouchTrail();
    void moveTouchTrail(const cocos2d::Vec2& location);

    // A new sprite of `image` seen through `mask` (mask's size), `offset` shifting the image; placed
    // where the mask is. The two nodes keep their positions.
    static AttributeQuizBaseSprite* createMaskedSprite(cocos2d::Node* image, cocos2d::Node* mask,
                                                       const cocos2d::Vec2& offset);

    // ---- scratch, trace and fill ----
    // The sprite's pixels, loaded on first use (null when they cannot be read).
    cocos2d::Image* getSourceImage();
    // The canvas (selector "overlayCanvas", z 4000) and the brush, made once.
    void createOverlayCanvas();
    // Turns the picture's copy grey and paints it into the canvas as the layer to scratch away.
    void transformToGreyScale();
    // Touch location in world space.
    void scratchIt(const cocos2d::Vec2& location);
    void traceIt(const cocos2d::Vec2& location);
    // Builds the trace map from the picture and puts the bee at `beePosition` (node space).
    void generateTracePath(const cocos2d::Vec2& beePosition);
    // The picture's outline in the parent's space, shifted by `origin`; a new[]'d array the caller
    // delete[]s, null with count 0 when the picture shows nothing.
    void generateBoundaryPath(cocos2d::Vec2*& points, unsigned int& count, const cocos2d::Vec2& origin);
    // Fill targets given in world space; marks each target pixel that lies inside the picture.
    void setFloodFillPoints(std::vector<Schema::FloodFillCoordSchema*> targets);
    // Touch location in world space.
    void floodFill(const cocos2d::Vec2& location);
    // Counts the brush-sized cells under `points` (node space) that a stroke revealed.
    void updateScratchCoverage(cocos2d::Image* image, const cocos2d::Vec2* points, unsigned int count);
    unsigned int getScratchPercentage() const;
    unsigned int getTracePercentage() const;
    unsigned int getFillPercentage() const;
    // True when the fill percentage differs from the one last reported (and remembers it).
    bool hasFillProgressChanged();

    // ---- state (read and written by the attribute-based quiz layer) ----
    cocos2d::RenderTexture* overlayCanvas = nullptr;  // retained; child at z 4000
    cocos2d::Sprite* brush = nullptr;                 // retained
    cocos2d::Rect floatingArea;                       // bounding box cached at the first floating step
    // Where a floating sprite's middle stays, in its parent's space: at an edge it turns back (a
    // bubble that must stay in reach). Empty: it floats out of the window and in again at the other
    // side.
    cocos2d::Rect floatsWithin;
    cocos2d::Vec2 floatHeading{1.0f, 1.0f};  // per axis: 1 along its motion type's way, -1 turned back
    cocos2d::Size winSize;
    cocos2d::Size visibleSize;
    cocos2d::Vec2 dragOffset;  // touch location minus position at touch begin
    bool touchActive = false;  // a touch began on the sprite and has not ended
    bool traceStarted = false;
    uint32_t scratchedCells = 0;
    uint32_t scratchableCells = 0;
    uint32_t extraScratchCells = 0;
    uint32_t tracedPoints = 0;
    uint32_t tracePointCount = 0;
    uint32_t fillTargetCount = 0;
    uint32_t filledTargetCount = 0;
    int32_t scratchablePixelCount = -1;
    float lastFillPercentage = 0.0f;
    bool hasFillTargets = false;
    Common::SpriteScratchUtils* pathUtils = nullptr;  // owned; keeps the trace map
    cocos2d::Sprite* bee = nullptr;                   // child; follows the trace
    float beeTurnedAt = 0.0f;                         // the bee's x where it last turned (node space)
    cocos2d::ParticleSystem* touchTrail = nullptr;    // retained
    cocos2d::Vec2 lastTracePosition;                  // node space
    float motionPhase = 0.0f;
    cocos2d::Node* boundHole = nullptr;
    std::vector<cocos2d::Node*> alternativeHoles;
    std::string sourceUri;
    std::string overlayImage;  // empty: the scratch layer is a grey copy of the picture
    std::string trailTexture;
    std::string touchEndAudio;
    cocos2d::Image* sourceImage = nullptr;  // owned
    std::vector<cocos2d::Vec2> touchPoints;  // world space, current touch
    std::vector<Schema::FloodFillCoordSchema*> fillTargets;           // owned
    std::vector<Schema::FloodFillCoordSchema*> remainingFillTargets;  // entries of fillTargets
    bool touched = false;
    bool done = false;
    bool draggable = false;
    bool wiggles = false;
    bool traceable = false;
    bool floatsUp = false;
    bool clickable = true;
    bool fillable = false;
    bool scratchable = false;
    bool raiseWhileDragging = true;
    bool touchTrailEnabled = false;
    int32_t fillMode = 0;       // 10001 to 10004
    int32_t placedZOrder = -1;  // z order inside a hole; 0 or below means none
    std::vector<cocos2d::Vec2> homePositions;
    std::vector<cocos2d::Vec2> sequencePoints;
    std::vector<int32_t> touchEndFeedback;
    std::vector<int32_t> touchBeginFeedback;
    // Set only by the layer.
    std::string objectId;
    std::vector<std::string> matchKeys;
    bool stacksActions = false;

protected:
    AttributeQuizBaseSprite();

private:
    void clearImageState();
    void releaseTouchTrail();
    // Shows the source image's pixels after a fill that wrote rows [firstRow, firstRow + rows).
    void refreshFromSourceImage(int firstRow, int rows);
    // The source image's pixels changed other than by a fill: the next refresh uploads them whole.
    void sourcePixelsEdited();
    void showSparkle(const cocos2d::Vec2& local);

    bool _raised = false;             // this touch raised the z order (savedZOrder holds the old one)
    bool _sourceImageFailed = false;  // the pixels could not be read; not tried again every frame
    cocos2d::Texture2D* _fillTexture = nullptr;  // retained; made by the last whole refresh
};

}  // namespace Quiz
}  // namespace QvApp

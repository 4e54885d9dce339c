/*
 * Drives a quiz picture that can be tapped, dragged, floated, scratched off, traced or flood
 * filled. The touch handlers collect window positions in touchPoints; scratchIt and traceIt draw
 * along that list, and a fill happens on release. These features share sourceImage, a copy of the
 * pixels loaded on first need, and record progress by writing marks into it. Scratching and
 * tracing draw into overlayCanvas, which transformToGreyScale or generateTracePath must set up
 * first along with the counters behind the percentages. Image rows run downwards while node points
 * run upwards, hence the flips of y.
 */
#include "framework/AttributeQuizBaseSprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "2d/ActionInterval.h"
#include "2d/ParticleExamples.h"
#include "2d/ParticleSystem.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "base/Protocols.h"
#include "base/Touch.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "pixels/SpriteScratchUtils.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "services/Instrumentation.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;

namespace {

constexpr const char* kScratcherImage = "common/chrome/quiz/scratcher.png";
constexpr const char* kBeeImage = "common/chrome/tricky_maze/tricky_maze_bee_0.png";
constexpr const char* kTrailImage = "common/chrome/app/star_sparkle.png";
constexpr int kTraceCell = Common::SpriteScratchUtils::kTraceCell;
// Goes into the third byte of a path pixel once the trace reaches it, so that each path point
// counts once and later points can find the traced stretch.
constexpr unsigned char kTraceMark = 0x66;
// Goes into the first two bytes of the pixel that stands for a coverage cell, so that a cell
// rubbed twice counts once.
constexpr unsigned char kScratchMark = 0xEF;
// The bytes 66 66 00 00 read as one little-endian word; setFloodFillPoints writes the same four
// bytes into a target's pixel, so the two must change together.
constexpr uint32_t kFillTargetMark = 0x6666;

// Brackets one image operation with the profiler's start and end marks.
class ProfileScope {
public:
    explicit ProfileScope(const char* label) : _label(label) { Common::AppProfiler::getInstance()->markS(_label); }
    ~ProfileScope() { Common::AppProfiler::getInstance()->markE(_label); }
    // A copy would send the end mark a second time for a single start mark.
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    std::string _label;
};

// Null for a null node or one without a schema, which the callers check. The cast is unchecked, so
// nothing but an AttributeSpriteSchema may be stored under this key.
Schema::AttributeSpriteSchema* schemaOf(const cocos2d::Node* node) {
    if (!node) return nullptr;
    return static_cast<Schema::AttributeSpriteSchema*>(
        DomUtils::getData(node, AttributeQuizBaseSprite::kSchemaDataKey));
}

// Ends a trail: it stops emitting, leaves the tree once its particles are gone, and loses our reference.
void retireTrail(cocos2d::ParticleSystem*& trail) {
    if (!trail) return;
    // A short finite duration ends an emitter that otherwise runs on without limit.
    trail->setDuration(0.1f);
    trail->setAutoRemoveOnFinish(true);
    // The parent's reference keeps the trail alive until it removes itself; this gives back only
    // the one taken by retain in createTouchTrail. Nulling the caller's pointer then lets the next
    // touch make a new trail.
    trail->release();
    trail = nullptr;
}

}  // namespace

// motionPhase is drawn once per sprite and feeds getMotionSpeed, so two sprites with the same
// motion type can float at different speeds.
AttributeQuizBaseSprite::AttributeQuizBaseSprite()
    : winSize(Utilities::getWinSize()), visibleSize(Utilities::getVisibleSize()), motionPhase(Utilities::jsrandom()) {}

// Hands back an autoreleased sprite: the caller must add it to a parent or retain it to keep it.
AttributeQuizBaseSprite* AttributeQuizBaseSprite::create() {
    auto* sprite = new AttributeQuizBaseSprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// The image, the path helper and the fill targets belong to this object alone and are deleted,
// while textures and nodes are reference counted and only lose our reference.
AttributeQuizBaseSprite::~AttributeQuizBaseSprite() {
    delete sourceImage;
    sourceImage = nullptr;
    CC_SAFE_RELEASE_NULL(_fillTexture);
    delete pathUtils;
    pathUtils = nullptr;
    CC_SAFE_RELEASE_NULL(overlayCanvas);
    CC_SAFE_RELEASE_NULL(brush);
    CC_SAFE_RELEASE_NULL(touchTrail);
    // remainingFillTargets holds some of these same pointers, so it is only cleared; deleting
    // through both lists would free a record twice.
    for (auto* target : fillTargets) delete target;
    fillTargets.clear();
    remainingFillTargets.clear();
}

// Drops what was derived from the previous picture, so that getSourceImage loads afresh from the
// new sourceUri. It has to run before another picture is taken on; fill targets and progress
// counters are left as they are.
void AttributeQuizBaseSprite::clearImageState() {
    delete sourceImage;
    sourceImage = nullptr;
    // The fill texture shows the old picture, so it goes together with the pixels.
    sourcePixelsEdited();
    // A failed load is remembered per picture; without this reset a new uri would never be tried.
    _sourceImageFailed = false;
    // The trace map points into the old pixels.
    delete pathUtils;
    pathUtils = nullptr;
    if (overlayCanvas) {
        // The canvas has two owners, the node tree and our retain, and both references must go.
        overlayCanvas->removeFromParent();
        overlayCanvas->release();
        overlayCanvas = nullptr;
    }
    CC_SAFE_RELEASE_NULL(brush);
}

// Takes one of two routes: a pot sprite uri is drawn by a child node, any other uri becomes this
// sprite's own texture. The result is true on both, even when nothing could be loaded, so it tells
// the caller nothing about success.
bool AttributeQuizBaseSprite::initWithUri(const std::string& uri) {
    clearImageState();
    sourceUri = uri;
    if (Common::PotpourriSprite::isPotSpriteUri(uri.c_str())) {
        auto* pot = Common::PotpourriSprite::create();
        if (!pot) return true;
        pot->initWithUri(uri.c_str());
        const cocos2d::Size size = pot->getContentSize();
        // The drawing is in the child, so this sprite must take over its size: touch and pixel
        // conversions divide by the content width, and they give up when it is zero.
        setContentSize(size);
        pot->setPosition(Vec2(size.width / 2, size.height / 2));
        DomUtils::setSelector(pot, "potSprite");
        addChild(pot);
    } else {
        cocos2d::Sprite::initWithFile(uri);
    }
    return true;
}

bool AttributeQuizBaseSprite::initWithFileAndRect(const std::string& path, const cocos2d::Rect& rect) {
    clearImageState();
    // Kept because getSourceImage reads the pixels from this path later, on first need.
    sourceUri = path;
    return cocos2d::Sprite::initWithFile(path, rect);
}

bool AttributeQuizBaseSprite::initWithTexture(cocos2d::Texture2D* texture, const cocos2d::Rect& rect) {
    return cocos2d::Sprite::initWithTexture(texture, rect);
}

// Must leave sourceImage and _fillTexture alone, unlike the uri and file variants:
// refreshFromSourceImage calls it with a texture made from that very image and goes on using both.
bool AttributeQuizBaseSprite::initWithTexture(cocos2d::Texture2D* texture) {
    return cocos2d::Sprite::initWithTexture(texture);
}

Schema::AttributeSpriteSchema* AttributeQuizBaseSprite::getSchema() const { return schemaOf(this); }

// ---------------------------------------------------------------- touches

void AttributeQuizBaseSprite::registerTouchHandlers() {
    // The base class has to create the listener first, since its move handler is wrapped below.
    Common::BaseSprite::registerTouchHandlers();
    if (!_baseTouchListener) return;
    // Copied before the member is replaced; the new handler still calls it, so the ordinary move
    // handling goes on.
    auto ownMoves = _baseTouchListener->onTouchesMoved;
    _baseTouchListener->onTouchesMoved = [this, ownMoves](const std::vector<cocos2d::Touch*>& touches,
                                                          cocos2d::Event* event) {
        // Lets a scratch start outside the picture and slide in: a finger that enters during a
        // move is treated as if it had touched down there.
        if (scratchable && clickable) {
            bool shown = true;
            // isVisible speaks only for the node itself, so the parents are walked as well; a
            // sprite under a hidden parent must not pick up touches.
            for (const cocos2d::Node* n = this; n && shown; n = n->getParent()) shown = n->isVisible();
            std::vector<cocos2d::Touch*> entering;
            for (cocos2d::Touch* t : touches)
                if (shown && std::find(_claimed.begin(), _claimed.end(), t->getID()) == _claimed.end() &&
                    containsWorldPoint(t->getLocation())) {
                    entering.push_back(t);
                    // Claiming the finger's id keeps its next move from beginning the touch again.
                    _claimed.push_back(t->getID());
                }
            // Runs before the move is passed on, because onTouchesMoved ignores moves until
            // touchActive is set.
            if (!entering.empty()) onTouchesBegan(entering, event);
        }
        if (ownMoves) ownMoves(touches, event);
    };
}

void AttributeQuizBaseSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    // Set ahead of the early return: a fillable sprite skips the rest of this method, but
    // onTouchesEnded needs the flag to run the fill.
    touchActive = true;
    if (!clickable || fillable) return;
    touchPoints.clear();
    // Undoes a zoom left over from an earlier touch.
    restoreScale(this);
    Common::BaseSprite::onTouchesBegan(touches, event);
    if (raiseWhileDragging) {
        savedZOrder = getLocalZOrder();
        setLocalZOrder(kRaisedZOrder);
        // Tells onTouchesEnded that savedZOrder holds a real value, which a z order of 0 could not
        // show by itself.
        _raised = true;
    }
    const Vec2 location = DomUtils::getLocationFromTouches(touches);
    touchPoints.push_back(location);
    // Keeps the grabbed spot under the finger. A touch at (120, 80) on a sprite at (100, 100)
    // gives (20, -20); moving to (150, 90) then puts the sprite at (130, 110). The sum mixes
    // window and parent coordinates, so it holds while the parent is neither scaled nor rotated.
    dragOffset = location - getPosition();
    for (int code : touchBeginFeedback) applyTouchFeedback(code);
    if (touchTrailEnabled) moveTouchTrail(location);
}

void AttributeQuizBaseSprite::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!clickable || !touchActive) return;
    Common::BaseSprite::onTouchesMoved(touches, event);
    restoreScale(this);
    const Vec2 location = DomUtils::getLocationFromTouches(touches);
    // Stored before the calls below, because scratchIt and traceIt draw along touchPoints and
    // ignore their argument.
    touchPoints.push_back(location);
    // Dragging asks for isTouchActive as well, which this code only reads; touchActive is the flag
    // set by the handlers here.
    if (draggable && isTouchActive) setPosition(location - dragOffset);
    if (scratchable) {
        touched = true;
        scratchIt(location);
    }
    if (traceable) traceIt(location);
    if (touchTrailEnabled) moveTouchTrail(location);
}

void AttributeQuizBaseSprite::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (clickable && touchActive) {
        Common::BaseSprite::onTouchesEnded(touches, event);
        // The z order saved when the touch raised the sprite comes back, whatever it was (0 too).
        if (raiseWhileDragging && _raised) setLocalZOrder(savedZOrder);
        _raised = false;
        const Vec2 location = DomUtils::getLocationFromTouches(touches);
        touchPoints.push_back(location);
        touched = true;
        for (int code : touchEndFeedback) applyTouchFeedback(code);
        // The region is chosen by where the finger lifts, not by where it came down.
        if (fillable) floodFill(location);
        if (!touchEndAudio.empty()) Services::AudioManager::getInstance()->playEffect(touchEndAudio, false);
        if (touchTrailEnabled) retireTrail(touchTrail);
        touchPoints.clear();
    }
    // Outside the condition, so that a sprite that stopped being clickable during the touch does
    // not stay active.
    touchActive = false;
}

void AttributeQuizBaseSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    Common::BaseSprite::onTouchesCancelled(touches, event);
}

// ---------------------------------------------------------------- feedback

void AttributeQuizBaseSprite::applyTouchFeedback(int code) {
    // Both restore codes have the same effect, and a code without a case is ignored, so the
    // feedback lists may hold values unknown here.
    switch (code) {
        case kFeedbackAudioAndZoomIn:
            playAudioAndZoomIn(this);
            break;
        case kFeedbackRestoreScale:
        case kFeedbackRestoreScaleOnEnd:
            restoreScale(this);
            break;
        case kFeedbackFade:
            DomUtils::fadeTo(this, 0.2f, 0);
            break;
        case kFeedbackZoomOut:
            zoomOut(this);
            break;
        default:
            break;
    }
}

void AttributeQuizBaseSprite::zoomIn(cocos2d::Node* node) {
    auto* schema = schemaOf(node);
    if (!schema) return;
    // The target is worked out from the schema's scale, not the current one, so repeated taps do
    // not add up: scale 1.0 goes to 1.1 however often this runs.
    node->runAction(cocos2d::ScaleTo::create(0.1f, schema->scale + 0.1f));
}

void AttributeQuizBaseSprite::zoomOut(cocos2d::Node* node) {
    auto* schema = schemaOf(node);
    if (!schema) return;
    node->runAction(cocos2d::ScaleTo::create(0.1f, schema->scale - 0.1f));
}

void AttributeQuizBaseSprite::restoreScale(cocos2d::Node* node) {
    auto* schema = schemaOf(node);
    if (!schema) return;
    // A selectedScale of -1 means none is set. With scale 0.8 and selectedScale -1 the sprite
    // returns to 0.8; with selectedScale 1.2 it goes to 1.2.
    const float target = schema->selectedScale == -1.0f ? schema->scale : schema->selectedScale;
    node->runAction(cocos2d::ScaleTo::create(0.1f, target));
}

void AttributeQuizBaseSprite::playAudioAndZoomIn(cocos2d::Node* node) {
    auto* schema = schemaOf(node);
    if (!schema) return;
    // A sprite without a sound still zooms.
    if (!schema->tapAudioId.empty()) Services::AudioManager::getInstance()->playAudioFromId(schema->tapAudioId);
    zoomIn(node);
}

// ---------------------------------------------------------------- frame step and motion

void AttributeQuizBaseSprite::updateSprite(float) {
    // A touched sprite only wiggles; floating it as well would pull it away from the finger that
    // drags it.
    if (isTouchActive) {
        wiggle();
        return;
    }
    if (isMoving() && clickable) updateFloatingPosition();
    // Loads the pixels ahead of the first scratch. After a failed load getSourceImage returns at
    // once, so this does not read the file again on every step.
    if (scratchable && !sourceImage) getSourceImage();
}

void AttributeQuizBaseSprite::wiggle() {
    if (!wiggles) return;
    // Swings to the other side on each call: from 0 it goes to -10, then to 10, then back to -10.
    setRotation(getRotation() < 0 ? 10.0f : -10.0f);
}

bool AttributeQuizBaseSprite::isMoving() {
    auto* schema = getSchema();
    if (!schema) return false;
    // This query also writes: floatsUp overrides the vertical motion type in the schema itself,
    // and the schema keeps the new value.
    if (floatsUp) schema->verticalMotionType = 1;
    // Types from kNoMotion upwards stand still. A negative type passes this test, yet
    // getMotionSpeed gives it a speed of 0.
    return schema->horizontalMotionType < kNoMotion || schema->verticalMotionType < kNoMotion;
}

bool AttributeQuizBaseSprite::movesHorizontally() const {
    auto* schema = getSchema();
    return schema && schema->horizontalMotionType < kNoMotion;
}

bool AttributeQuizBaseSprite::movesVertically() {
    auto* schema = getSchema();
    if (!schema) return false;
    // Repeated from isMoving so that the answer is right whichever of the two is called first.
    if (floatsUp) schema->verticalMotionType = 1;
    return schema->verticalMotionType < kNoMotion;
}

bool AttributeQuizBaseSprite::isFixedPhaseMotion(int motionType) { return motionType >= 9 && motionType <= 17; }

double AttributeQuizBaseSprite::getMotionSpeed(int motionType) {
    // Types 9 to 17 repeat the speeds of 0 to 8 with a fixed phase. The assignment is lasting: the
    // sprite's random phase is lost from here on.
    if (isFixedPhaseMotion(motionType)) motionPhase = 0.5f;
    // A phase from 0 to 1 gives c from 0.2 to 0.5, and the fixed phase of 0.5 gives 0.35.
    const double c = static_cast<double>(motionPhase) * 0.3 + 0.2;
    if (motionType < 0 || motionType >= kNoMotion) return 0.0;
    // Type 11 leaves 2, hence 2 * 0.35 = 0.7 points per step. Remainders 6 to 8 give negative
    // speeds, which move the sprite down or to the left.
    switch (motionType % 9) {
        case 0:
            return c / 2;
        case 1:
            return c;
        case 2:
            return 2 * c;
        case 3:
            return 4 * c;
        case 4:
            return 6 * c;
        case 5:
            return 8 * c;
        case 6:
            return -c / 2;
        case 7:
            return -c;
        default:
            return -2 * c;
    }
}

void AttributeQuizBaseSprite::updateFloatingPosition() {
    if (!isMoving()) return;
    auto* schema = getSchema();
    // Measured once and then kept, since the bounding box changes as the sprite moves or turns;
    // only its size is used, for the wrap margins.
    if (floatingArea.size.height == 0.0f) floatingArea = getBoundingBox();
    const Vec2 origin = Utilities::getVisibleOrigin();
    const float w = floatingArea.size.width, h = floatingArea.size.height;
    Vec2 position = getPosition();
    // A box missing either width or height counts as no box, and the sprite wraps instead.
    const bool bounded = floatsWithin.size.width > 0.0f && floatsWithin.size.height > 0.0f;
    // Inside a box the sprite turns back at the edge it floats towards; one put outside the box (let
    // go there) floats on until it is back inside. Without a box it wraps round the window's edges.
    auto floatAlong = [bounded](float& at, double speed, float& heading, float lo, float hi, float wrapLo, float wrapHi) {
        // Testing the direction as well as the place prevents a second turn. With hi 300, speed
        // 0.35 and heading 1, a sprite at 301 turns to heading -1 and moves to 300.65; on the next
        // step it is still past 300 but moving inwards, so it keeps its heading.
        if (bounded && ((at >= hi && speed * heading > 0.0f) || (at <= lo && speed * heading < 0.0f))) heading = -heading;
        at += static_cast<float>(speed) * heading;
        if (!bounded) at = Utilities::overflowF(at, wrapLo, wrapHi);
    };
    // The wrap limits lie half a sprite beyond the window, so it is out of sight before it jumps.
    // For a height of 100 in a window from 0 to 600 they are -50 and 650.
    if (movesVertically())
        floatAlong(position.y, getMotionSpeed(schema->verticalMotionType), floatHeading.y, floatsWithin.getMinY(),
                   floatsWithin.getMaxY(), origin.y - h / 2, origin.y + visibleSize.height + h / 2);
    if (movesHorizontally())
        floatAlong(position.x, getMotionSpeed(schema->horizontalMotionType), floatHeading.x, floatsWithin.getMinX(),
                   floatsWithin.getMaxX(), origin.x - w / 2, origin.x + visibleSize.width + w / 2);
    setPosition(position);
    // A floating sprite goes back to where it floats now, not to where it started.
    if (homePositions.size() == 1) homePositions[0] = position;
}

void AttributeQuizBaseSprite::moveToHomePosition() {
    auto* schema = getSchema();
    if (!schema || homePositions.empty()) return;
    // The three actions run side by side: scale and rotation are back after 0.1 seconds, while the
    // move takes 0.25.
    runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(0.25f, homePositions.front()),
                                     cocos2d::ScaleTo::create(0.1f, schema->scale),
                                     cocos2d::RotateTo::create(0.1f, static_cast<float>(schema->rotation))));
}

void AttributeQuizBaseSprite::moveToHolePosition() {
    if (placedZOrder > 0) setLocalZOrder(placedZOrder);
    auto* schema = getSchema();
    Vec2 target;
    bool jump = false;
    // Sequence points come before the bound hole, and they alone make the sprite jump rather than
    // slide.
    if (schema && !schema->sequencePoints.empty()) {
        const int last = static_cast<int>(schema->sequencePoints.size()) - 1;
        // An index outside the list takes the nearest end: with three points, 5 becomes 2 and -1
        // becomes 0.
        target = schema->sequencePoints[static_cast<size_t>(std::clamp(schema->sequenceIndex, 0, last))];
        jump = true;
    } else if (boundHole) {
        target = boundHole->getPosition();
    }
    // Overrides either target above but leaves the kind of movement as chosen. A first point of
    // (0, 0) counts as not set.
    if (schema && !schema->darkHolePoints.empty() && schema->darkHolePoints.front() != Vec2::ZERO)
        target = schema->darkHolePoints.front();
    if (jump)
        runAction(cocos2d::JumpTo::create(0.25f, target, 20.0f, 1));
    else
        runAction(cocos2d::MoveTo::create(0.25f, target));
}

// ---------------------------------------------------------------- touch trail

void AttributeQuizBaseSprite::releaseTouchTrail() { retireTrail(touchTrail); }

cocos2d::ParticleSystem* AttributeQuizBaseSprite::createTouchTrail() {
    if (!touchTrailEnabled) return nullptr;
    // A trail still held is retired first; overwriting the pointer would lose our reference to it.
    releaseTouchTrail();
    auto* trail = cocos2d::ParticleFlower::create();
    if (!trail) return nullptr;
    // Our own reference keeps touchTrail valid even if the node is taken out of the tree, and
    // retireTrail gives it back.
    trail->retain();
    touchTrail = trail;
    addChild(trail, 10);
    if (trailTexture.empty()) trailTexture = kTrailImage;
    // When the image cannot be loaded the emitter keeps the texture it came with.
    if (auto* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(trailTexture))
        trail->setTexture(texture);
    trail->setLife(0.5f);
    // Parked far outside the picture, so nothing sparkles at the sprite's corner before
    // moveTouchTrail places it.
    trail->setPosition(Vec2(-10000, -10000));
    return trail;
}

void AttributeQuizBaseSprite::moveTouchTrail(const Vec2& location) {
    // The trail is made on the first move that needs it, which is also how it comes back after the
    // finger has left the sprite.
    if (!touchTrail && !createTouchTrail()) return;
    // The test is made in window coordinates, while the trail is a child and needs the point in
    // the sprite's own space. Outside the picture the trail is retired.
    if (DomUtils::getWorldBoundingBox(this).containsPoint(location))
        touchTrail->setPosition(convertToNodeSpace(location));
    else
        releaseTouchTrail();
}

// ---------------------------------------------------------------- masked sprite

AttributeQuizBaseSprite* AttributeQuizBaseSprite::createMaskedSprite(cocos2d::Node* image, cocos2d::Node* mask,
                                                                     const Vec2& offset) {
    // Draws the mask and then the image into a canvas of the mask's size, and wraps the canvas
    // texture in a new autoreleased sprite placed where the mask was. A missing node or a failed
    // canvas gives null.
    if (!image || !mask) {
        cocos2d::log("AttributeQuizBaseSprite::createMaskedSprite: missing image or mask");
        return nullptr;
    }
    // Both nodes are moved into the canvas for drawing and put back at the end, also when no
    // canvas could be made.
    const Vec2 imagePosition = image->getPosition(), maskPosition = mask->getPosition();
    const cocos2d::Size is = image->getContentSize(), ms = mask->getContentSize();
    // Brings the image point at offset to the middle of the mask. For a 100 by 100 mask and offset
    // (30, 40) the image's lower left corner lands at (20, 10), so its point (30, 40) lands at
    // (50, 50). This assumes centred anchors and no scale.
    image->setPosition(Vec2(is.width / 2 - offset.x + ms.width / 2, is.height / 2 - offset.y + ms.height / 2));
    mask->setPosition(Vec2(ms.width / 2, ms.height / 2));
    auto* canvas = cocos2d::RenderTexture::create(static_cast<int>(ms.width), static_cast<int>(ms.height));
    AttributeQuizBaseSprite* sprite = nullptr;
    if (canvas) {
        // The mask replaces what is in the canvas, alpha included; the image is then multiplied by
        // that alpha, so it shows only where the mask is opaque. Both nodes keep these blend
        // functions afterwards.
        if (auto* b = dynamic_cast<cocos2d::BlendProtocol*>(mask)) b->setBlendFunc({GL_ONE, GL_ZERO});
        if (auto* b = dynamic_cast<cocos2d::BlendProtocol*>(image)) b->setBlendFunc({GL_DST_ALPHA, GL_ZERO});
        canvas->begin();
        // The mask has to be drawn first, because the image's blending reads the alpha it leaves
        // behind.
        mask->visit();
        image->visit();
        canvas->end();
        sprite = create();
        if (sprite) {
            sprite->initWithTexture(canvas->getSprite()->getTexture());
            // The texture of a render target is stored bottom row first, so it would otherwise
            // appear upside down.
            sprite->setFlippedY(true);
        }
    } else {
        cocos2d::log("AttributeQuizBaseSprite::createMaskedSprite: the mask has no size");
    }
    image->setPosition(imagePosition);
    mask->setPosition(maskPosition);
    if (sprite) sprite->setPosition(maskPosition);
    return sprite;
}

// ---------------------------------------------------------------- source image, canvas, grey layer

cocos2d::Image* AttributeQuizBaseSprite::getSourceImage() {
    // Loads on the first call and serves the kept copy afterwards. A failure is kept too, so
    // callers may ask on every touch without reading the file again; they must handle null.
    if (sourceImage || _sourceImageFailed) return sourceImage;
    auto* image = new cocos2d::Image();
    bool ok = false;
    if (Common::PotpourriSprite::isPotSpriteUri(sourceUri.c_str())) {
        Common::Url url(sourceUri);
        // A layer named in the uri takes precedence over drawing the whole pot sprite.
        const std::string layer = url.getParam("scratchLayerFileUri");
        if (!layer.empty()) {
            ok = image->initWithImageFile(Utilities::getRealWorldObjectUriFromObjId(layer));
        } else if (auto* pot = Common::PotpourriSprite::create()) {
            pot->initWithUri(sourceUri.c_str());
            const cocos2d::Size size = pot->getContentSize();
            auto* canvas = cocos2d::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
            if (canvas) {
                pot->setPosition(Vec2(size.width / 2, size.height / 2));
                canvas->begin();
                pot->visit();
                canvas->end();
                // The new image belongs to us and takes the place of the blank one. The flip puts
                // the top row first, the order that the conversions of y here count on.
                if (cocos2d::Image* drawn = canvas->newImage(true)) {
                    delete image;
                    image = drawn;
                    ok = image->getData() != nullptr;
                }
            }
        }
    } else {
        ok = image->initWithImageFile(sourceUri);
    }
    if (ok && !image->hasAlpha()) {
        // Every pixel of a picture without alpha is opaque; one layout (RGBA) keeps the markers and
        // the fill in step.
        const int w = image->getWidth(), h = image->getHeight();
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
        const unsigned char* src = image->getData();
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
            // Each source pixel is three bytes and each target pixel four: pixel 2 is copied from
            // byte 6 to byte 8, and its alpha goes to byte 11.
            std::memcpy(&rgba[i * 4], src + i * 3, 3);
            rgba[i * 4 + 3] = 255;
        }
        auto* converted = new cocos2d::Image();
        // The image takes its own copy of the bytes, so the vector may end with this block.
        ok = converted->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), w, h, 8, true);
        delete image;
        image = converted;
    }
    if (!ok || image->getWidth() <= 0 || image->getHeight() <= 0) {
        cocos2d::log("AttributeQuizBaseSprite::getSourceImage: no pixels for \"%s\"", sourceUri.c_str());
        delete image;
        _sourceImageFailed = true;
        return nullptr;
    }
    sourceImage = image;
    return sourceImage;
}

void AttributeQuizBaseSprite::createOverlayCanvas() {
    // Callers may ask again at will: the canvas and what has been scratched or traced on it stay
    // until clearImageState drops them.
    if (overlayCanvas) return;
    const cocos2d::Size size = getContentSize();
    // Rounded up, with a point to spare for the layer's whole pixels, and laid from the sprite's lower
    // left corner: the layer covers the whole picture (cut to whole points it left a sliver at the right
    // and the top), and a point of the sprite is the same point of the layer, where the brush draws.
    const int width = static_cast<int>(std::ceil(size.width)) + 1,
              height = static_cast<int>(std::ceil(size.height)) + 1;
    // A sprite of 200.4 by 99 points gets a canvas of 202 by 100.
    auto* canvas = cocos2d::RenderTexture::create(width, height);
    if (!canvas) {
        cocos2d::log("AttributeQuizBaseSprite::createOverlayCanvas: the sprite has no size");
        return;
    }
    // With auto draw on, the canvas would draw its children again when shown, and the grey overlay
    // added as a child would cover the scratched places.
    canvas->setAutoDraw(false);
    const cocos2d::Size layer =
        canvas->getSprite() ? canvas->getSprite()->getContentSize() : cocos2d::Size(width, height);
    // A render texture is centred on its position, so half its size puts its lower left corner on
    // the sprite's.
    canvas->setPosition(Vec2(layer.width / 2, layer.height / 2));
    canvas->retain();
    overlayCanvas = canvas;
    DomUtils::setSelector(canvas, "overlayCanvas");
    addChild(canvas, 4000);
    brush = cocos2d::Sprite::create(kScratcherImage);
    // Without the brush picture the canvas remains, but scratchIt and traceIt return at once.
    if (!brush) return;
    brush->retain();
    // The scratching brush adds no colour: it multiplies what is in the canvas by one minus its
    // own alpha, which rubs a hole into the layer. For tracing the brush paints instead, in a
    // colour that traceIt replaces.
    if (scratchable)
        brush->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    else
        brush->setColor(Utilities::parseHexColor("1BA1E2"));
}

void AttributeQuizBaseSprite::transformToGreyScale() {
    ProfileScope profile("AttributeQuizBaseSprite::transformToGreyScale");
    // Comes first, because the grey layer is drawn into this canvas. The counters are reset even
    // if the picture then proves to have no pixels.
    createOverlayCanvas();
    scratchedCells = 0;
    extraScratchCells = 0;
    cocos2d::Image* image = getSourceImage();
    if (!image || !overlayCanvas) return;
    Common::SpriteScratchUtils utils(image->getData(), image->getHeight(), image->getWidth(), image->hasAlpha());
    // Works on sourceImage's own bytes, so the shared pixels are grey from here on. The returned
    // count is what updateScratchCoverage turns into a number of cells.
    scratchablePixelCount = utils.transformToGrayScale();
    sourcePixelsEdited();
    auto* texture = new cocos2d::Texture2D();
    texture->initWithImage(image);
    // An overlay picture, if given, covers the sprite in place of the grey copy; the pixel count
    // still comes from the source image.
    cocos2d::Sprite* overlay =
        overlayImage.empty() ? cocos2d::Sprite::createWithTexture(texture) : cocos2d::Sprite::create(overlayImage);
    // A second transform replaces the overlay of the first.
    if (auto* previous = DomUtils::querySelector(overlayCanvas, "overlay")) previous->removeFromParent();
    if (overlay) {
        const cocos2d::Size size = getContentSize();
        overlay->setPosition(Vec2(size.width / 2, size.height / 2));
        DomUtils::setSelector(overlay, "overlay");
        overlayCanvas->addChild(overlay, 2001);
        overlayCanvas->begin();
        overlay->visit();
        overlayCanvas->end();
        // Runs the queued drawing now, so that the layer is in the canvas before a stroke rubs at
        // it.
        cocos2d::Director::getInstance()->getRenderer()->render();
    }
    // The sprite made from the texture holds its own reference, and ours from new is no longer
    // needed.
    texture->release();
}

// ---------------------------------------------------------------- scratching

void AttributeQuizBaseSprite::scratchIt(const Vec2&) {
    ProfileScope profile("AttributeQuizBaseSprite::scratchIt");
    if (!overlayCanvas || !brush) return;
    std::vector<Common::Coordinate> coordinates;
    coordinates.reserve(touchPoints.size());
    float length = 0.0f;
    for (size_t i = 0; i < touchPoints.size(); ++i) {
        const Vec2 local = convertToNodeSpace(touchPoints[i]);
        coordinates.push_back({static_cast<int>(local.x), static_cast<int>(local.y)});
        // Length of the stroke in window points, used below to decide when to count.
        if (i > 0) length += touchPoints[i - 1].distance(touchPoints[i]);
    }
    // Only the smoothing is wanted here, and it works on coordinates alone, so no pixels are
    // passed.
    Common::SpriteScratchUtils smoother(nullptr, 0, 0, true);
    unsigned int count = 0;
    Vec2* points = smoother.getSmoothedScratchPoints(coordinates, count);
    for (unsigned int i = 0; i < count; ++i) {
        overlayCanvas->begin();
        brush->setPosition(points[i]);
        brush->visit();
        overlayCanvas->end();
    }
    // Coverage is counted once the stroke exceeds 25 points, and the list then starts afresh. With
    // moves of 10 points the lengths are 10, 20 and 30, so the third move counts; until then each
    // move draws the stroke again from its start.
    if (length > 25.0f) {
        updateScratchCoverage(getSourceImage(), points, count);
        touchPoints.clear();
    }
    // The smoothed points are released with free, not delete[], unlike the outline in
    // generateBoundaryPath.
    std::free(points);
}

void AttributeQuizBaseSprite::updateScratchCoverage(cocos2d::Image* image, const Vec2* points, unsigned int count) {
    if (!image || !points || !brush || getContentSize().width <= 0) return;
    const int W = image->getWidth(), H = image->getHeight();
    const int bpp = image->getBytesPerPixel();
    const bool alpha = image->hasAlpha();
    // Image pixels per point of the sprite: a picture 400 pixels wide shown at 200 points gives 2.
    const float s = static_cast<float>(W) / getContentSize().width;
    const int bw = static_cast<int>(s * brush->getContentSize().width);
    const int bh = static_cast<int>(s * brush->getContentSize().height);
    if (bw <= 0 || bh <= 0 || W <= 0 || H <= 0) return;
    // Rounding the number of cells up keeps a cell no larger than the brush. With W 400 and a
    // brush of 150 pixels there are 3 columns of 133 pixels.
    const int nx = static_cast<int>(std::ceil(static_cast<double>(W) / bw));
    const int ny = static_cast<int>(std::ceil(static_cast<double>(H) / bh));
    const int cw = W / nx, ch = H / ny;
    if (cw <= 0 || ch <= 0) return;
    // The part of the picture filled by whole cells; with columns of 133 that is 399 of 400
    // pixels.
    const int maxX = (W / cw) * cw, maxY = (H / ch) * ch;
    // An estimate of the cells to be scratched, from area alone: 100000 pixels in cells of 133 by
    // 150 make 5.
    scratchableCells =
        scratchablePixelCount > 0 ? static_cast<uint32_t>(scratchablePixelCount) / static_cast<uint32_t>(cw * ch) : 0;
    unsigned char* data = image->getData();
    auto at = [&](int column, int row) -> unsigned char* {
        if (column < 0 || row < 0 || column >= W || row >= H) return nullptr;
        return data + (static_cast<size_t>(row) * W + column) * bpp;
    };
    for (unsigned int i = 0; i < count; ++i) {
        const int x = static_cast<int>(points[i].x * s);
        const int y = static_cast<int>(points[i].y * s);
        const int xr = Utilities::saturate(x, cw / 2, maxX - cw / 2);
        const int yr = Utilities::saturate(y, ch / 2, maxY - ch / 2);
        // Moves the point to the middle of its cell, so that every point in the cell reaches the
        // same marker pixel. With cells of 133, x 150 is in column 1 and gives 133 + 66 = 199.
        int xc = Utilities::saturate((x / cw) * cw + cw / 2, cw / 2, maxX - cw / 2);
        int yc = Utilities::saturate((y / ch) * ch + ch / 2, ch / 2, maxY - ch / 2);
        // Rounds down to a multiple of four, so 199 becomes 196; raw keeps the unrounded point.
        xc = (xc >> 2) << 2;
        yc = (yc >> 2) << 2;
        unsigned char* raw = at(xr, H - yr);
        unsigned char* cell = at(xc, H - yc);
        if (!raw || !cell) continue;
        // This cell has been counted already.
        if (cell[0] == kScratchMark && cell[1] == kScratchMark) continue;
        const bool cellVisible = !alpha || cell[3] != 0;
        const bool rawVisible = !alpha || raw[3] != 0;
        // Scratching over transparent parts earns nothing, unless either the cell's marker or the
        // touched pixel is visible.
        if (!cellVisible && !rawVisible) continue;
        cell[0] = kScratchMark;
        cell[1] = kScratchMark;
        sourcePixelsEdited();
        ++scratchedCells;
        // The cell's middle is transparent but the finger is on the picture, as happens at its
        // rim. The total grows with the scratched count, so such cells do not push the percentage
        // up too fast.
        if (!cellVisible && rawVisible) ++extraScratchCells;
    }
}

unsigned int AttributeQuizBaseSprite::getScratchPercentage() const {
    // With 5 estimated cells, 1 extra and 3 scratched this gives 300 / 6 = 50. As the total is an
    // estimate, the result can pass 100; with no total it is 0.
    const uint32_t total = scratchableCells + extraScratchCells;
    return total == 0 ? 0u : scratchedCells * 100u / total;
}

// ---------------------------------------------------------------- tracing

void AttributeQuizBaseSprite::generateTracePath(const Vec2& beePosition) {
    ProfileScope profile("AttributeQuizBaseSprite::generateTracePath");
    bee = nullptr;
    // Comes before the brush is scaled, since the brush is created along with the canvas.
    createOverlayCanvas();
    if (brush) brush->setScale(0.5f);
    delete pathUtils;
    pathUtils = nullptr;
    cocos2d::Image* image = getSourceImage();
    if (!image) return;
    // The helper is given sourceImage's own bytes, not a copy, so it must not outlive them;
    // clearImageState drops both together.
    pathUtils =
        new Common::SpriteScratchUtils(image->getData(), image->getHeight(), image->getWidth(), image->hasAlpha());
    const int points = pathUtils->generateTracePath();
    // The trace counters start afresh only when a path was found; (-1, -1) means that no position
    // has been traced yet.
    if (points > 0) {
        tracePointCount = static_cast<uint32_t>(points);
        tracedPoints = 0;
        lastTracePosition = Vec2(-1, -1);
    }
    if (!bee) {
        bee = cocos2d::Sprite::create(kBeeImage);
        if (bee) {
            bee->setPosition(beePosition);
            addChild(bee, 10000);
        }
    }
}

void AttributeQuizBaseSprite::traceIt(const Vec2&) {
    // Nothing can be traced until generateTracePath has made the map and the canvas.
    if (!pathUtils || !overlayCanvas || !brush) return;
    cocos2d::Image* image = getSourceImage();
    if (!image || getContentSize().width <= 0) return;
    const int W = image->getWidth(), H = image->getHeight();
    const int bpp = image->getBytesPerPixel();
    const float s = static_cast<float>(W) / getContentSize().width;
    std::vector<Common::Coordinate> coordinates;
    coordinates.reserve(touchPoints.size());
    for (const Vec2& p : touchPoints) {
        const Vec2 local = convertToNodeSpace(p);
        // Points left of or below the sprite are moved to its edge before smoothing.
        coordinates.push_back({std::max(0, static_cast<int>(local.x)), std::max(0, static_cast<int>(local.y))});
    }
    Common::SpriteScratchUtils smoother(image->getData(), H, W, image->hasAlpha());
    unsigned int count = 0;
    Vec2* points = smoother.getSmoothedScratchPoints(coordinates, count);
    // The colour picked; before any is picked the picker rests on white, which would hardly show on
    // a light outline: the trace takes the tracing sprite's colour for no pick.
    brush->setColor(Controls::TraceableSprite::traceColor());
    if (count > 0) {
        ProfileScope profile("AttributeQuizBaseSprite::traceIt");
        // The map has two numbers per cell, the x and y of the path pixel in it, negative where
        // there is none.
        const std::vector<int16_t>& map = pathUtils->getTraceMap();
        const int columns = pathUtils->getTraceMapColumns(), rows = pathUtils->getTraceMapRows();
        unsigned char* data = image->getData();
        // The path pixel of a cell, or null when the cell is off the grid or the path misses it.
        auto pathPixel = [&](int cx, int cy) -> unsigned char* {
            if (cx < 0 || cy < 0 || cx >= columns || cy >= rows) return nullptr;
            // Cell (3, 2) on a grid of 10 columns starts at entry (2 * 10 + 3) * 2 = 46.
            const size_t entry = static_cast<size_t>(cy * columns + cx) * 2;
            const int px = map[entry], py = map[entry + 1];
            if (px < 0 || py < 0 || px >= W || py >= H) return nullptr;
            return data + (static_cast<size_t>(py) * W + px) * bpp;
        };
        // Looks for a traced pixel up to four cells away in each direction, a square of nine by
        // nine. The trace can therefore bridge small gaps but cannot jump to a distant part of the
        // path.
        auto nearTraced = [&](int cx, int cy) {
            for (int dx = -4; dx <= 4; ++dx)
                for (int dy = -4; dy <= 4; ++dy) {
                    const unsigned char* p = pathPixel(cx + dx, cy + dy);
                    if (p && p[2] == kTraceMark) return true;
                }
            return false;
        };
        // The finger's own cell comes first and then its eight neighbours, so a trace slightly
        // beside the line still counts.
        static const int offsets[9][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}};
        for (unsigned int i = 0; i < count; ++i) {
            const Vec2& p = points[i];
            const int cx = static_cast<int>(p.x * s) / kTraceCell;
            // The map's rows are counted from the top of the image, so the height is flipped
            // before dividing.
            const int cy = static_cast<int>(H - p.y * s) / kTraceCell;
            bool connected = false;
            int firstX = -1, firstY = -1;
            for (const auto& o : offsets) {
                const int kx = cx + o[0], ky = cy + o[1];
                unsigned char* pixel = pathPixel(kx, ky);
                if (!pixel) continue;
                if (!connected) {
                    // The first path cell reached may be anywhere and starts the trace; later
                    // cells have to join on to what is traced.
                    if (!traceStarted) {
                        traceStarted = true;
                        connected = true;
                    } else {
                        connected = nearTraced(kx, ky);
                    }
                }
                // Once one of the nine cells has joined, the remaining ones are marked without a
                // test of their own.
                if (!connected) continue;
                // Only a pixel without the mark adds to tracedPoints, so going over the same
                // stretch again leaves the percentage as it is.
                if (pixel[2] != kTraceMark) {
                    pixel[2] = kTraceMark;
                    sourcePixelsEdited();
                    ++tracedPoints;
                }
                // Keeps the first joined path pixel, which becomes lastTracePosition: a place on
                // the path itself, not under the finger.
                if (firstX < 0) {
                    const size_t entry = static_cast<size_t>(ky * columns + kx) * 2;
                    firstX = map[entry];
                    firstY = map[entry + 1];
                }
            }
            // A point that does not join the trace neither paints nor moves the bee.
            if (!connected) continue;
            lastTracePosition = Vec2(firstX / s, (H - firstY) / s);
            if (!bee) {
                bee = cocos2d::Sprite::create(kBeeImage);
                if (bee) addChild(bee, 10000);
            }
            if (bee) {
                // The bee is drawn facing left: it turns to face the way the finger takes it, once
                // the finger has gone a few points that way (not at every wobble).
                constexpr float kTurn = 3.0f;
                // Follows the furthest point in the current direction, so a turn is measured from
                // there. Facing left with the mark at 98, a finger at 100 is within 3 points and
                // changes nothing; at 102 the bee flips and the mark becomes 102.
                if (bee->isFlippedX() ? p.x > beeTurnedAt : p.x < beeTurnedAt) beeTurnedAt = p.x;
                if (std::fabs(p.x - beeTurnedAt) > kTurn) {
                    bee->setFlippedX(p.x > beeTurnedAt);
                    beeTurnedAt = p.x;
                }
                bee->setPosition(p);
            }
            brush->setPosition(p);
            overlayCanvas->begin();
            brush->visit();
            overlayCanvas->end();
            cocos2d::log("AttributeQuizBaseSprite::traceIt:visit");
            // Carries out this point's drawing before the same brush is placed at the next one.
            cocos2d::Director::getInstance()->getRenderer()->render();
        }
    }
    std::free(points);
}

unsigned int AttributeQuizBaseSprite::getTracePercentage() const {
    // Rounds down, and is 0 as long as no path has been found.
    return tracePointCount == 0 ? 0u : tracedPoints * 100u / tracePointCount;
}

// ---------------------------------------------------------------- boundary

void AttributeQuizBaseSprite::generateBoundaryPath(Vec2*& points, unsigned int& count, const Vec2& origin) {
    ProfileScope profile("AttributeQuizBaseSprite::generateBoundaryPath");
    // Cleared first, so each early return leaves the caller with null and 0. On success the array
    // comes from new[] and the caller must delete[] it.
    points = nullptr;
    count = 0;
    bee = nullptr;
    delete pathUtils;
    pathUtils = nullptr;
    cocos2d::Image* image = getSourceImage();
    // The bounding box includes the sprite's scale, so the outline fits the picture as it is
    // shown, unlike the content width used elsewhere.
    const float boxWidth = getBoundingBox().size.width;
    if (!image || boxWidth <= 0) return;
    pathUtils =
        new Common::SpriteScratchUtils(image->getData(), image->getHeight(), image->getWidth(), image->hasAlpha());
    unsigned int n = 0;
    Vec2* outline = pathUtils->generateBoundaryPath(n);
    if (!outline || n == 0) {
        delete[] outline;
        return;
    }
    const float H = static_cast<float>(image->getHeight());
    const float s = static_cast<float>(image->getWidth()) / boxWidth;
    points = new Vec2[n];
    // For an image 300 pixels high, 2 pixels per point and origin (10, 20), the outline pixel
    // (100, 50) becomes (100 / 2 + 10, 250 / 2 + 20) = (60, 145).
    for (unsigned int i = 0; i < n; ++i)
        points[i] = Vec2(outline[i].x / s + origin.x, (H - outline[i].y) / s + origin.y);
    count = n;
    delete[] outline;
}

// ---------------------------------------------------------------- fill

void AttributeQuizBaseSprite::setFloodFillPoints(std::vector<Schema::FloodFillCoordSchema*> targets) {
    // Replaces earlier targets and progress entirely. The given targets are only read: records of
    // our own are made in pixel coordinates, and the caller keeps those it passed.
    for (auto* target : fillTargets) delete target;
    fillTargets.clear();
    remainingFillTargets.clear();
    hasFillTargets = true;
    filledTargetCount = 0;
    lastFillPercentage = 0.0f;
    fillTargetCount = 0;
    cocos2d::Image* image = getSourceImage();
    if (!image || getContentSize().width <= 0) {
        cocos2d::log("AttributeQuizBaseSprite::setFloodFillPoints: no pixels for \"%s\"", sourceUri.c_str());
        return;
    }
    const int W = image->getWidth(), H = image->getHeight();
    const float s = static_cast<float>(W) / getContentSize().width;
    const float contentHeight = getContentSize().height;
    unsigned char* data = image->getData();
    for (const auto* target : targets) {
        if (!target) continue;
        const Vec2 local = convertToNodeSpace(Vec2(static_cast<float>(target->x), static_cast<float>(target->y)));
        const int x = static_cast<int>(local.x * s);
        // Flips y while still in points. With a content size of 200 by 150, an image of 400 by 300
        // and the local point (50, 100), the pixel is (100, 100).
        const int y = static_cast<int>((contentHeight - local.y) * s);
        // A target off the picture could never be filled: it is left out, so the picture can be finished.
        if (x < 0 || y < 0 || x >= W || y >= H) {
            cocos2d::log("AttributeQuizBaseSprite::setFloodFillPoints: target (%d, %d) lies outside \"%s\"",
                         static_cast<int>(target->x), static_cast<int>(target->y), sourceUri.c_str());
            continue;
        }
        auto* record = new Schema::FloodFillCoordSchema();
        record->x = x;
        record->y = y;
        record->color = target->color;
        record->filled = 0;
        fillTargets.push_back(record);
        // Both lists share the record: fillTargets owns it, and this list only tells which targets
        // are still open.
        remainingFillTargets.push_back(record);
        // Four bytes per pixel can be assumed here because getSourceImage turns pictures without
        // alpha into RGBA.
        unsigned char* pixel = data + (static_cast<size_t>(y) * W + x) * 4;
        uint32_t value;
        std::memcpy(&value, pixel, 4);
        // A second target on the same pixel finds the mark already there and writes nothing.
        if (value != kFillTargetMark) {
            const unsigned char mark[4] = {0x66, 0x66, 0, 0};
            std::memcpy(pixel, mark, 4);
            sourcePixelsEdited();
        }
    }
    // Counts only the targets kept, so that 100 percent can be reached.
    fillTargetCount = static_cast<uint32_t>(fillTargets.size());
}

void AttributeQuizBaseSprite::floodFill(const Vec2& location) {
    ProfileScope profile("AttributeQuizBaseSprite::floodFill");
    const Vec2 local = convertToNodeSpace(location);
    cocos2d::Image* image = getSourceImage();
    if (!image || getContentSize().width <= 0) return;
    const int W = image->getWidth(), H = image->getHeight();
    const float s = static_cast<float>(W) / getContentSize().width;
    // floor, not a plain cast: -0.5 has to become -1, off the picture, where a cast would give 0
    // and touch the first column.
    const int x = static_cast<int>(std::floor(local.x * s));
    const int y = static_cast<int>(std::floor((getContentSize().height - local.y) * s));
    // Works on the shared pixels and on the records of fillTargets; collectFilled reads their
    // filled field afterwards.
    Common::SpriteFillUtils fill(image->getData(), H, W, fillTargets);
    fill.setFillMode(fillMode);
    auto* picker = Controls::ColorPicker::getInstance();
    // Without a picked colour a touch changes nothing, in the expected-colour modes too.
    if (picker->noColorSelected()) return;
    // Targets this touch filled for the first time leave the remaining list and count once each, so
    // tapping a finished region again adds nothing.
    auto collectFilled = [this]() {
        uint32_t newlyFilled = 0;
        for (auto it = remainingFillTargets.begin(); it != remainingFillTargets.end();) {
            if ((*it)->filled) {
                it = remainingFillTargets.erase(it);
                ++newlyFilled;
            } else {
                ++it;
            }
        }
        return newlyFilled;
    };
    // The rows the fills of this touch wrote to, to be shown.
    int firstRow = H, endRow = 0;
    auto noteRows = [&fill, &firstRow, &endRow]() {
        if (fill.getChangedRowCount() <= 0) return;
        // Joins the ranges of several fills into one: rows 10 to 19 and 40 to 49 are shown as the
        // 40 rows from 10 to 49.
        firstRow = std::min(firstRow, fill.getChangedFirstRow());
        endRow = std::max(endRow, fill.getChangedFirstRow() + fill.getChangedRowCount());
    };
    using Mode = Common::SpriteFillUtils::FillMode;
    if (fillMode == Mode::ExpectedColor || fillMode == Mode::ExpectedColorV2) {
        if (hasFillTargets && !remainingFillTargets.empty()) {
            // The first target still open sets the colour expected for this touch.
            const auto* first = remainingFillTargets.front();
            const cocos2d::Color4B expected(first->color.r, first->color.g, first->color.b, 255);
            const bool filled = fill.floodFillWithCoordinates(x, y, expected);
            noteRows();
            if (!fill.getReportedFlag()) {
                const cocos2d::Color4B reported = fill.getReportedColor();
                // The expected colour did not fill here and the helper reported another one, so
                // the same spot is filled with that instead.
                if (!filled && reported != expected) {
                    fill.floodFillWithCoordinates(x, y, reported);
                    noteRows();
                }
                // Speaks the name of the colour reported for this spot, which need not be the one
                // picked.
                Services::AudioManager::getInstance()->playAudioFromId(
                    picker->getColorName(Utilities::color4bToHex(reported)));
                if (const uint32_t newlyFilled = collectFilled()) {
                    filledTargetCount += newlyFilled;
                    showSparkle(local);
                }
            }
        }
    } else if (fillMode == Mode::PickedColor || fillMode == Mode::PickedColorV2) {
        // In these modes the picked colour is used, so the order of the open targets does not
        // matter.
        const bool filled = hasFillTargets && fill.floodFillWithCoordinates(x, y, picker->getColor());
        noteRows();
        if (filled) {
            collectFilled();
            filledTargetCount += 1;
            showSparkle(local);
        }
    }
    // Runs after both fills, so that a touch costs a single upload.
    refreshFromSourceImage(firstRow, std::max(0, endRow - firstRow));
}

void AttributeQuizBaseSprite::showSparkle(const Vec2& local) {
    if (auto* sparkle = DomUtils::createSparkleAtPosition(local)) addChild(sparkle, 10000);
}

void AttributeQuizBaseSprite::refreshFromSourceImage(int firstRow, int rows) {
    if (!sourceImage) return;
    const int W = sourceImage->getWidth(), H = sourceImage->getHeight();
    // The texture the last refresh made holds the picture but for the rows filled since: only
    // those go up again. (Re-initialising with it resets the sprite as a new texture would.)
    if (_fillTexture && getTexture() == _fillTexture && _fillTexture->getPixelsWide() == W &&
        _fillTexture->getPixelsHigh() == H && firstRow >= 0 && rows >= 0 && firstRow + rows <= H) {
        // The offset skips the rows above: row 10 of a picture 400 pixels wide starts at byte 10 *
        // 400 * 4 = 16000. With no changed rows the upload is skipped.
        if (rows == 0 || _fillTexture->updateWithData(sourceImage->getData() + static_cast<size_t>(firstRow) * W * 4, 0,
                                                      firstRow, W, rows)) {
            initWithTexture(_fillTexture);
            return;
        }
    }
    // The texture no longer fits the pixels, so the whole picture is uploaded into a new one.
    CC_SAFE_RELEASE_NULL(_fillTexture);
    auto* texture = new cocos2d::Texture2D();
    if (texture->initWithImage(sourceImage)) {
        initWithTexture(texture);
        _fillTexture = texture;  // keeps the reference made with it
    } else {
        texture->release();
    }
}

// Code that writes to sourceImage outside a fill must call this. A refresh sends only the rows of
// the latest fill, so without it other edits would never reach a texture that is used again.
void AttributeQuizBaseSprite::sourcePixelsEdited() { CC_SAFE_RELEASE_NULL(_fillTexture); }

unsigned int AttributeQuizBaseSprite::getFillPercentage() const {
    // Rounds down: 3 of 7 targets give 42. With no targets the result is 0.
    return fillTargetCount == 0 ? 0u : filledTargetCount * 100u / fillTargetCount;
}

bool AttributeQuizBaseSprite::hasFillProgressChanged() {
    // Answers once per change, because it stores the value it compares with; a second call returns
    // false. Whole percents are compared, so 1 target of 300 still reads as 0 and reports no
    // change.
    const float percentage = static_cast<float>(getFillPercentage());
    if (percentage == lastFillPercentage) return false;
    lastFillPercentage = percentage;
    return true;
}

}  // namespace Quiz
}  // namespace QvApp

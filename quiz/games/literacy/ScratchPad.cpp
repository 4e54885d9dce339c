/*
 * Lets the child rub a cover off a picture and ends the quiz when enough of it is gone. The cover
 * is drawn into a render texture, and the brush erases from that texture while the picture lies on
 * a lower layer. Touch moves erase at once and store their points; when the touch ends, the points
 * are marked in a coverage grid and the share is compared with the threshold. Reaching it leads to
 * complete and then dispose, after which isDisposed stops the touch handlers. createBrush and
 * createCanvas must succeed in init before touches are enabled.
 */
#include "games/literacy/ScratchPad.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ParticleExamples.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "dom/DomEffects.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/ReadyMadeQuizSprites.h"
#include "realworld/RealWorldSceneStore.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;

namespace {
const char* const kQuizName = "ScratchPad";
const char* const kFileName = "ScratchPadQuiz";
const char* const kBrush = "common/chrome/quiz/scratcher.png";
const char* const kSparkleTexture = "common/chrome/app/star_sparkle.png";
// Keeps the canvas colour times one minus the brush's alpha: an opaque brush point leaves nothing,
// one with alpha 0.25 leaves three quarters.
const cocos2d::BlendFunc kErase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
const cocos2d::BlendFunc kAlpha{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// The canvas has to be above the revealed picture for the erased parts to act as holes onto it,
// and the sparkle is above both.
constexpr int kCanvasZOrder = 2;
constexpr int kRevealedZOrder = 1;
constexpr int kSparkleZOrder = 10;
}  // namespace

// ---------------------------------------------------------------- coverage grid

void ScratchCoverageGrid::reset(const cocos2d::Size& size) {
    // Sizes are cut to whole points and negative ones become 0: 1024.5 by 768 gives 1024 x 768 =
    // 786432 cells. Everything marked before is forgotten.
    _width = std::max(0, static_cast<int>(size.width));
    _height = std::max(0, static_cast<int>(size.height));
    _cells.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
}

// Marks a rectangle that has the point as its lower left corner. Point (10.7, 5.2) with a brush of
// 32.5 by 32 sets columns 10 to 42 and rows 5 to 36. A point outside the grid marks nothing, even
// if its rectangle would reach in.
void ScratchCoverageGrid::mark(const Vec2& point, const cocos2d::Size& brush) {
    const int x0 = static_cast<int>(point.x), y0 = static_cast<int>(point.y);
    if (x0 < 0 || y0 < 0 || x0 >= _width || y0 >= _height) return;
    // The rectangle is the brush size rounded up, clipped at the grid's right and top edges.
    int bw = static_cast<int>(brush.width), bh = static_cast<int>(brush.height);
    if (static_cast<float>(bw) < brush.width) ++bw;
    if (static_cast<float>(bh) < brush.height) ++bh;
    const int x1 = std::min(_width, x0 + bw), y1 = std::min(_height, y0 + bh);
    for (int y = y0; y < y1; ++y)
        std::fill(_cells.begin() + static_cast<ptrdiff_t>(x0 + static_cast<size_t>(y) * _width),
                  _cells.begin() + static_cast<ptrdiff_t>(x1 + static_cast<size_t>(y) * _width), uint8_t{1});
}

float ScratchCoverageGrid::percentage() const {
    if (_cells.empty()) return 0.0f;
    size_t count = 0;
    // Cells hold only 0 or 1, so their sum is the number marked, and a spot scratched twice counts
    // once.
    for (uint8_t cell : _cells) count += cell;
    return 100.0f * static_cast<float>(count) / static_cast<float>(_cells.size());
}

// ---------------------------------------------------------------- the quiz

ScratchPad* ScratchPad::create() { return createQuizLayer<ScratchPad>(); }

ScratchPad::ScratchPad() { addTouchEventListener(); }

// Covers a layer that goes away before the quiz is completed or whose init failed; after complete,
// dispose returns at once.
ScratchPad::~ScratchPad() { dispose(); }

void ScratchPad::addTouchEventListener() { Common::BaseLayer::addTouchEventListener(); }

Vec2 ScratchPad::quizAreaCentre() const {
    return getQuizAreaOrigin() + Vec2(getQuizAreaSize().width / 2, getQuizAreaSize().height / 2);
}

void ScratchPad::coverQuizArea(cocos2d::Node* card) const {
    card->setPosition(quizAreaCentre());
    const cocos2d::Size size = card->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // The larger ratio fills the area with no gap. An area of 1000 by 600 and a card of 500 by 400
    // give the ratios 2 and 1.5; at scale 2 the card is 1000 by 800 and overhangs by 100 at the
    // top and at the bottom.
    card->setScale(std::max(getQuizAreaSize().width / size.width, getQuizAreaSize().height / size.height));
}

// Turns a layer position into one measured from the canvas's lower left corner, which is what
// drawing into the texture needs. The canvas node has its origin at its centre, so half the size
// is added: with a canvas of 1000 by 600 centred at (500, 340), the point (500, 340) becomes (0,
// 0) and then (500, 300).
Vec2 ScratchPad::toCanvas(const Vec2& world) const {
    if (!scratchCanvas) return world;
    const cocos2d::Sprite* face = scratchCanvas->getSprite();
    const cocos2d::Size size = face ? face->getContentSize() : cocos2d::Size::ZERO;
    return scratchCanvas->convertToNodeSpace(world) + Vec2(size.width / 2, size.height / 2);
}

bool ScratchPad::init(QuizLaunchInfo* launchInfo) {
    QuizBaseLayer::init(launchInfo);
    initWithColor(cocos2d::Color4B(0, 0, 0, 255));
    // The card is the whole window: a scene laid in the area below a top strip is drawn low, under
    // a black band, and cut at the window's foot.
    applyFullBleed();
    std::unique_ptr<QuizData> data = requestQuizData(kFileName);
    if (!data || data->sets.empty()) {
        cocos2d::log("%s: the quiz file \"%s\" is missing or has no sets", kQuizName, kFileName);
        return false;
    }
    // Refers into data, which is destroyed when init returns, so no pointer to the set may be kept
    // in a member.
    const QuizSet& set = *data->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(data->sets.size())))];
    isRevealedPictureShown = false;
    needsCanvasRedraw = true;
    isDisposed = false;
    if (!createBrush()) return false;

    AttributeQuizBaseSprite* cover = createGreyScaleSceneSprite(set.objectSrc);
    if (!cover) {
        cocos2d::log("%s: set \"%s\" names the unknown scene \"%s\"", kQuizName, set.id.c_str(), set.objectSrc.c_str());
        return false;
    }
    addTextureToRelease(cover->sourceUri);
    // The cover shows the objects in grey alone: each grey copy lies over its object in colour, whose
    // colours would show through the copy's soft edges as a coloured rim around every grey shape.
    for (cocos2d::Node* object : cover->getChildren()) {
        // Without this, the opacity of 0 would pass down to the object's children and hide the
        // grey copy as well.
        object->setCascadeOpacityEnabled(false);
        object->setOpacity(0);
    }
    coverSprite = cover;
    coverSprite->retain();
    if (!createCanvas()) return false;
    try {
        revealedPicture = RealWorld::RealWorldSceneStore::getInstance()->getSceneSprite(set.objectSrc);
        if (!revealedPicture) throw std::runtime_error("the scene picture cannot be made");
        // The picture joins the layer only at the first touch, so this reference keeps it alive
        // until then. A null result and an exception from the store both end in the catch block
        // below.
        revealedPicture->retain();
        revealedPicture->setPosition(quizAreaCentre());
    } catch (const std::exception& e) {
        cocos2d::log("%s: %s; the quiz is skipped", kQuizName, e.what());
        return false;
    }

    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    setupQuestion(loader->getLocString(set.question), loader->getAudio(set.bgMusic));
    startQuiz(launchInfo);
    setAnalyticsIds(set.objectSrc, "", "");
    raiseGameLoadEvent();
    return true;
}

// Fills the pool with brushPoolCapacity entries that all point to the same sprite. Each entry has
// a retain of its own, and brushSprite one more, which dispose matches with one release per entry
// and one for the member.
bool ScratchPad::createBrush() {
    brushSprite = cocos2d::Sprite::create(kBrush);
    if (!brushSprite) {
        cocos2d::log("%s: the brush \"%s\" is missing; the quiz is skipped", kQuizName, kBrush);
        return false;
    }
    brushSprite->setBlendFunc(kErase);
    brushSprite->retain();
    brushSize = brushSprite->getBoundingBox().size;
    for (int i = 0; i < brushPoolCapacity; ++i) {
        brushSprite->setBlendFunc(kErase);
        brushSprite->retain();
        brushPool.push_back(brushSprite);
    }
    return true;
}

// Needs coverSprite to be set. The canvas is held only by the layer, as its child, which is why
// dispose does not release it.
bool ScratchPad::createCanvas() {
    try {
        const cocos2d::Size size = getQuizAreaSize();
        // Rounded up so that a fractional area is covered to its edge: 1000.5 points give a
        // texture 1001 wide.
        scratchCanvas = cocos2d::RenderTexture::create(static_cast<int>(std::ceil(size.width)),
                                                       static_cast<int>(std::ceil(size.height)));
        if (!scratchCanvas) throw std::runtime_error("the scratch canvas cannot be made");
        // The texture changes only between explicit begin and end calls, so erased spots stay
        // erased from frame to frame.
        scratchCanvas->setAutoDraw(false);
        scratchCanvas->setPosition(quizAreaCentre());
        coverSprite->setPosition(quizAreaCentre());
        if (cocos2d::Sprite* face = scratchCanvas->getSprite()) face->setBlendFunc(kAlpha);
        addChild(scratchCanvas, kCanvasZOrder);
        gridSize = getQuizAreaSize();
        revealThreshold = 85.0f;
        coverageGrid.reset(gridSize);
    } catch (const std::exception& e) {
        cocos2d::log("%s: %s; the quiz is skipped", kQuizName, e.what());
        scratchCanvas = nullptr;
        return false;
    }
    return true;
}

void ScratchPad::setupQuestion(const std::string& questionText, const std::string& questionAudio) {
    createNavigationMenu(questionText, questionAudio, "", true);
    schedule([this](float dt) { refreshScratchCanvas(dt); }, "refreshScratchCanvas");
    Services::AudioManager::getInstance()->playEffect(questionAudio, false);
    // The half second before touches are accepted gives the scheduled refresh time to draw the
    // cover first; a stroke made earlier would be painted over by it.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.5f),
                                        cocos2d::CallFunc::create([this]() { enableTouches(); }), nullptr));
}

void ScratchPad::startQuiz(QuizLaunchInfo* launchInfo) {
    setComplexity(launchInfo ? launchInfo->complexity : std::string());
    if (launchInfo) setOwnLaunchInfo(*launchInfo);
    startQuizTimer();
    sparkle = nullptr;
}

// Runs on every frame but draws only when needsCanvasRedraw is set, because clearing and redrawing
// the cover wipes out all that was scratched off the canvas.
void ScratchPad::refreshScratchCanvas(float) {
    if (!needsCanvasRedraw || !scratchCanvas || !coverSprite) return;
    scratchCanvas->beginWithClear(1.0f, 1.0f, 1.0f, 1.0f);
    const Vec2 placed = coverSprite->getPosition();
    // The cover is not a child of the layer and is drawn only here. It is moved into canvas
    // coordinates for the visit and then put back, so that a later redraw starts from the same
    // place.
    coverSprite->setPosition(toCanvas(placed));
    coverSprite->visit();
    coverSprite->setPosition(placed);
    scratchCanvas->end();
    // visit only queues draw commands; rendering now carries them out before other drawing is
    // queued.
    cocos2d::Director::getInstance()->getRenderer()->render();
    needsCanvasRedraw = false;
}

// The flag makes this a one-time step: later touches call it again, and cocos2d does not accept a
// child that already has a parent.
void ScratchPad::showRevealedPicture() {
    if (isRevealedPictureShown || !revealedPicture) return;
    addChild(revealedPicture, kRevealedZOrder);
    isRevealedPictureShown = true;
}

void ScratchPad::createSparkle(const Vec2& at) {
    if (sparkle) sparkle->release();  // it stays a child of the layer
    sparkle = cocos2d::ParticleFlower::create();
    if (!sparkle) return;
    // A reference of our own keeps the pointer valid for the move and end handlers, whatever the
    // layer does with its child.
    sparkle->retain();
    addChild(sparkle, kSparkleZOrder);
    if (cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(kSparkleTexture))
        sparkle->setTexture(texture);
    sparkle->setLife(0.5f);
    sparkle->setPosition(at);
}

void ScratchPad::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesBeganCustom(touches, event);  // counts the interaction
    if (isDisposed || touches.empty()) return;
    // Three or more fingers ask for the full cover back: the next refresh redraws it, and this
    // touch does not scratch.
    if (touches.size() >= 3) {
        needsCanvasRedraw = true;
        return;
    }
    showRevealedPicture();
    const Vec2 p = touches.front()->getLocation();
    if (!brushSprite || !scratchCanvas) return;
    // Erases one spot under the finger. The point is not stored for the coverage here; the first
    // move adds it as its previous location.
    brushSprite->setPosition(toCanvas(p));
    createSparkle(p);
    scratchCanvas->begin();
    brushSprite->visit();
    scratchCanvas->end();
    cocos2d::Director::getInstance()->getRenderer()->render();
}

// The pool and the used list together always hold the full set of entries, so moving them back
// makes the pool full again.
void ScratchPad::recycleBrushes() {
    brushPool.insert(brushPool.end(), usedBrushes.begin(), usedBrushes.end());
    usedBrushes.clear();
}

// Draws one brush spot, opening a render pass if none is open. passOpen carries the state between
// calls: when the pool runs out the pass is closed and rendered here, otherwise the caller has to
// close it after its last stamp.
void ScratchPad::stamp(const Vec2& at, bool& passOpen) {
    if (!passOpen) {
        recycleBrushes();
        scratchCanvas->begin();
        passOpen = true;
    }
    if (brushPool.empty()) return;
    cocos2d::Sprite* brush = brushPool.back();
    brush->setPosition(toCanvas(at));
    brush->visit();
    brushPool.pop_back();
    usedBrushes.push_back(brush);
    if (brushPool.empty()) {
        scratchCanvas->end();
        cocos2d::Director::getInstance()->getRenderer()->render();
        passOpen = false;
    }
}

void ScratchPad::onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesMovedCustom(touches, event);
    if (isDisposed || touches.empty() || !scratchCanvas) return;
    const Vec2 cur = touches.front()->getLocation();
    const Vec2 prev = touches.front()->getPreviousLocation();
    if (!sparkle) createSparkle(prev);
    if (sparkle) sparkle->setPosition(prev);
    showRevealedPicture();
    // Stamps the start and the middle of each move. From (100, 100) to (120, 100) that is x = 100
    // and x = 110; the end point 120 is the previous location of the next move.
    const Vec2 d = (cur - prev) / 2.0f;
    bool passOpen = false;
    for (int i = 0; i < 2; ++i) {
        const Vec2 point = prev + d * static_cast<float>(i);
        scratchedPoints.push_back(point);
        stamp(point, passOpen);
    }
    // Still open unless the last stamp emptied the pool; an open pass would send later drawing
    // into the canvas.
    if (passOpen) {
        scratchCanvas->end();
        cocos2d::Director::getInstance()->getRenderer()->render();
    }
}

void ScratchPad::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesEndedCustom(touches, event);
    if (isDisposed || !areTouchesEnabled() || touches.empty() || !scratchCanvas) return;
    const Vec2 p = touches.front()->getLocation();
    // The flower emitter runs without end by default, so a finite duration makes it stop after the
    // finger is lifted.
    if (sparkle) sparkle->setDuration(1.0f);
    const Vec2 half(gridSize.width / 2, gridSize.height / 2);
    // Adding half the grid size moves the origin from the canvas's centre to the grid's lower left
    // corner. Marking waits until the touch ends, so the moves themselves do no counting.
    for (const Vec2& point : scratchedPoints) coverageGrid.mark(scratchCanvas->convertToNodeSpace(point) + half, brushSize);
    scratchedPoints.clear();
    // Strictly more than the threshold is needed. Both this call and complete reach a subclass's
    // version where there is one, so a quiz can measure a share of its own.
    if (getScratchPercentage() > revealThreshold) {
        // Hides what is left of the cover, so the whole picture shows at once.
        if (cocos2d::Sprite* face = scratchCanvas->getSprite()) face->setOpacity(0);
        if (!sparkle) {
            if (cocos2d::ParticleSystem* burst = Common::DomEffects::createSparkleAtPosition(p)) addChild(burst, TopZOrder);
        }
        complete();
    }
}

void ScratchPad::complete() {
    if (isDisposed) return;
    raiseLevelCompleteEvent();
    dispose();
}

// Gives back each reference the quiz has retained and can be called repeatedly, since the flag is
// set first. The revealed picture and the sparkle stay visible if the layer holds them as
// children. With coverSprite null, the scheduled refresh returns at its first test.
void ScratchPad::dispose() {
    if (isDisposed) return;
    isDisposed = true;
    if (revealedPicture) revealedPicture->release();
    revealedPicture = nullptr;
    for (cocos2d::Sprite* brush : brushPool) brush->release();
    for (cocos2d::Sprite* brush : usedBrushes) brush->release();
    brushPool.clear();
    usedBrushes.clear();
    if (brushSprite) brushSprite->release();
    brushSprite = nullptr;
    if (coverSprite) coverSprite->release();
    coverSprite = nullptr;
    if (sparkle) sparkle->release();
    sparkle = nullptr;
}

}  // namespace Quiz
}  // namespace QvApp

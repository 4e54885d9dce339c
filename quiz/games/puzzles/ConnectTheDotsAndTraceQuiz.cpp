#include "games/puzzles/ConnectTheDotsAndTraceQuiz.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "base/Log.h"
#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;

namespace {
const char* const kBrushImage = "common/chrome/quiz/brush_2.png";
constexpr int kTraceZOrder = 2000;
constexpr int kCanvasZOrder = 400;
constexpr int kBrushZOrder = 500;
// Indices of the tracing sprite's events among its event names.
constexpr size_t kTraceStarted = 0;
constexpr size_t kTraceAccepted = 2;
constexpr size_t kTraceRejected = 3;
constexpr int kStartHandZOrder = 20000;
// Where the hand's fingertip lies in its picture (a hand pointing up).
const Vec2 kFingertip(0.4f, 0.94f);
// The letter picture is shown at least this share of the quiz area's height: a child's finger
// needs room to follow its strokes.
constexpr float kLetterHeightShare = 0.75f;
// The height of the tracing letters the judging distances are made for.
constexpr float kTracingLetterHeight = 150.0f;
// The brushes' scales on the screen: the child's stroke, the dots of the redrawn letter.
constexpr float kStrokeOnScreen = 0.5f;
constexpr float kRestrokeOnScreen = 1.5f;
}  // namespace

ConnectTheDotsAndTraceQuiz* ConnectTheDotsAndTraceQuiz::create() { return createQuizLayer<ConnectTheDotsAndTraceQuiz>(); }

ConnectTheDotsAndTraceQuiz::~ConnectTheDotsAndTraceQuiz() { removeTraceListeners(); }

LinkSetCursor& ConnectTheDotsAndTraceQuiz::traceCursor() {
    static LinkSetCursor cursor;
    return cursor;
}

std::string ConnectTheDotsAndTraceQuiz::traceObjectId(const std::string& letter) {
    return Utilities::format("alphabet_set19_{0}", letter);
}

AttributeQuizSchema* ConnectTheDotsAndTraceQuiz::getData() {
    std::unique_ptr<AttributeQuizSchema> quiz(ConnectTheDotsQuizLayerV2::getData());
    if (!quiz) return nullptr;
    const Schema::RealWorldObjectSchema* object = quiz->spriteSchemas.front()->object;
    traceLetter = object ? object->letter : std::string();
    for (char& c : traceLetter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Schema::RealWorldObjectSchema* letter =
        traceLetter.empty() ? nullptr
                            : RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(traceObjectId(traceLetter));
    if (!letter || letter->imagePath.empty())
        throw std::runtime_error("object \"" + (object ? object->id : std::string()) + "\" has no letter picture \"" +
                                 traceObjectId(traceLetter) + "\" to trace");
    traceImage = letter->imagePath;
    return quiz.release();
}

void ConnectTheDotsAndTraceQuiz::loadView(AttributeQuizSchema* quiz) {
    Dots::DotLook look = styleLook(buttonType);
    if (buttonType == "bubble_dots") look.waitingTint = Color3B(83, 109, 254);
    placePictureAndDots(quiz, Dots::DotKind::Number, look);
}

// The layer keeps taking touches: the navigation buttons work while the child traces.
void ConnectTheDotsAndTraceQuiz::onDotsConnected() {
    runAction(Sequence::create(CallFunc::create([this]() { trail.fadeOutDots(); }),
                               CallFunc::create([this]() { pictureSprite->runAction(FadeIn::create(1.5f)); }),
                               DelayTime::create(2.0f), CallFunc::create([this]() { trail.removeLines(); }),
                               CallFunc::create([this]() { hidePicture(); }),
                               CallFunc::create([this]() { startTracing(); }), nullptr));
}

void ConnectTheDotsAndTraceQuiz::hidePicture() {
    pictureSprite->runAction(ScaleTo::create(0.8f, 0.0f));
    if (!objectAudioId.empty()) Services::AudioManager::getInstance()->playAudioFromId(objectAudioId);
}

void ConnectTheDotsAndTraceQuiz::startTracing() {
    float scale = 1.0f;
    traceSprite = Controls::TraceableSprite::createTraceableSprite(traceImage, scale);
    if (!traceSprite) {
        // The catalogue names it but it cannot be read: nothing to trace, no score; next still leaves.
        log("ConnectTheDotsAndTraceQuiz: the letter picture \"%s\" cannot be shown", traceImage.c_str());
        return;
    }
    const Vec2 origin = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    traceSprite->setPosition(Vec2(area.width / 2 + origin.x, area.height / 2 + origin.y - 7.0f));
    // The judging distances (12 and 15 points off the path) are those of the 150-point tracing
    // letters; on a smaller letter picture they shrink with it, or one stroke would cover it all.
    const float height = traceSprite->getContentSize().height;
    const float fit = height > 0 ? std::min(1.0f, height / kTracingLetterHeight) : 1.0f;
    traceSprite->setallowedDeviation(std::max(2, static_cast<int>(std::lround(12.0f * fit))));
    traceSprite->isDrawing = true;
    traceSprite->setFrontWindow(14);
    traceSprite->setAllowedDeviationBuffer(static_cast<int>(std::lround(15.0f * fit)));
    float shown = traceSprite->getScale();
    if (height > 0 && shown * height < kLetterHeightShare * area.height) shown = kLetterHeightShare * area.height / height;
    // Grown from nothing in x and y only: a node whose z scale is 0 cannot map touches into itself.
    traceSprite->setScale(0.0f, 0.0f);
    // The brush keeps its own size on the screen however large the letter is shown.
    traceSprite->brushScale = kStrokeOnScreen / shown;
    brushScale = kRestrokeOnScreen / shown;
    addChild(traceSprite, kTraceZOrder);
    traceSprite->setTestingActive();
    Controls::ColorPicker::getInstance()->setColor(Color4B::GREEN);

    removeTraceListeners();
    Controls::TraceableSprite* sprite = traceSprite;
    auto listen = [this, sprite](size_t event, const std::function<void()>& handler) {
        auto* listener = EventListenerCustom::create(sprite->eventNames[event], [sprite, handler](EventCustom* e) {
            if (e->getUserData() == sprite) handler();
        });
        listener->retain();
        getEventDispatcher()->addEventListenerWithFixedPriority(listener, 20);
        traceListeners.push_back(listener);
    };
    listen(kTraceAccepted, [this]() { onTraceCompleted(); });
    // The hand leaves the start to the child's finger, and comes back when a refused stroke has
    // cleared the letter and the child starts over.
    listen(kTraceStarted, [this]() { showStartHand(false); });
    listen(kTraceRejected, [this]() { showStartHand(!isTraceDone); });
    addStartHand(shown);

    isTraceDone = false;
    traceSprite->setPointMatcherActive();
    traceSprite->runAction(ScaleTo::create(0.8f, shown));
    // The dots' question is over: the bar now asks for the letter.
    askNewQuestion(resourceLoader->getLocString(TraceQuestionText), resourceLoader->getAudio(TraceQuestionAudio));
}

// The tracing boards' hand, its fingertip on the point where the letter's first stroke begins. It
// grows with the letter and keeps its own size on the screen once the letter is shown.
void ConnectTheDotsAndTraceQuiz::addStartHand(float letterScale) {
    if (traceSprite->pathStrokes.empty() || traceSprite->pathStrokes.front().empty() || letterScale <= 0) {
        log("ConnectTheDotsAndTraceQuiz: the letter \"%s\" has no strokes; no hand shows where to start",
            traceLetter.c_str());
        return;
    }
    Sprite* hand = Sprite::create(StartHandImage);
    if (!hand) return;
    Common::DomUtils::setSelector(hand, "handHint");
    hand->setAnchorPoint(kFingertip);
    hand->setPosition(traceSprite->pathStrokes.front().front());
    hand->setScale(1.0f / letterScale);
    traceSprite->addChild(hand, kStartHandZOrder);
    startHand = hand;
}

void ConnectTheDotsAndTraceQuiz::showStartHand(bool shown) {
    if (startHand) startHand->setVisible(shown);
}

void ConnectTheDotsAndTraceQuiz::removeTraceListeners() {
    for (EventListenerCustom* listener : traceListeners) {
        getEventDispatcher()->removeEventListener(listener);
        listener->release();
    }
    traceListeners.clear();
}

void ConnectTheDotsAndTraceQuiz::onTraceCompleted() {
    if (isTraceDone) return;
    isTraceDone = true;
    showStartHand(false);
    disableTouches();
    traceSprite->setInActive();
    runAction(Sequence::create(CallFunc::create([this]() { restrokeTrace(); }), DelayTime::create(0.8f),
                               CallFunc::create([this]() { sayTracedLetter(); }), nullptr));
}

// The letter is redrawn in brush dots of the picked colour (green) along its strokes, on a fresh
// canvas. The sprite owns the canvas (it releases it) and the dots (its children).
void ConnectTheDotsAndTraceQuiz::restrokeTrace() {
    traceSprite->brushImagePath = kBrushImage;
    if (RenderTexture* old = traceSprite->canvas) {
        traceSprite->canvas = nullptr;
        old->removeFromParent();
        old->release();
    }
    const Size size = traceSprite->getContentSize();
    RenderTexture* canvas = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (canvas) {
        canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
        canvas->setAutoDraw(false);
        canvas->setPosition(Vec2(size.width / 2, size.height / 2));
        canvas->retain();
        traceSprite->canvas = canvas;
        traceSprite->addChild(canvas, kCanvasZOrder);
        canvas->begin();
    }
    // The letter takes the colour its trace was drawn in.
    const Color3B colour = Controls::TraceableSprite::traceColor();
    for (const Vec2& point : traceSprite->pathPoints) {
        Sprite* dot = Sprite::create(kBrushImage);
        if (!dot) break;
        dot->setColor(colour);
        dot->setScale(brushScale);
        dot->setPosition(point);
        traceSprite->addChild(dot, kBrushZOrder);
    }
    if (canvas) canvas->end();
}

void ConnectTheDotsAndTraceQuiz::sayTracedLetter() {
    auto* audio = Services::AudioManager::getInstance();
    const std::string name = Utilities::format("alphabet_{0}", traceLetter);
    const std::string sound = Utilities::format("alphabet_phonic_{0}", traceLetter);
    const std::string object = objectAudioId;
    runAction(Sequence::create(CallFunc::create([audio, name]() { audio->playAudioFromId(name); }), DelayTime::create(0.8f),
                               CallFunc::create([audio, sound]() { audio->playAudioFromId(sound); }),
                               DelayTime::create(0.8f), CallFunc::create([audio, object]() {
                                   if (!object.empty()) audio->playAudioFromId(object);
                               }),
                               DelayTime::create(0.8f), DelayTime::create(0.5f),
                               CallFunc::create([this]() { raiseLevelCompleteEvent(); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

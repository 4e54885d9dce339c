#include "Playfold/RingTossActivityLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "common/ads/AdsManager.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/TapSign.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "activities/ring_toss_activity/background.png";
const char* const asset_scoreboard = "common/scenes/scene200/rws200_scoreboard.png";
const char* const asset_station = "activities/ring_toss_activity/ring_station.png";
const char* const asset_frame = "activities/ring_toss_activity/screen_frame.png";
const char* const asset_screen = "activities/ring_toss_activity/screen.png";
const char* const asset_ring_back = "activities/ring_toss_activity/ring_back.png";
const char* const asset_ring_front = "activities/ring_toss_activity/ring_Front.png";
const char* const asset_banner = "activities/ring_toss_activity/banner.png";
const char* const asset_ring_left = "activities/ring_toss_activity/ring_left.png";
const char* const objectSetName = "ringTossActivityObjects";
const char* const objectIdFormat = "ringTossActivityObjects_{0}";

constexpr float kObjectSpeed = 50.0f;  // points a second
constexpr float kRingSpeed = 250.0f;
constexpr float kLandedRingScale = 0.75f;  // a thrown ring shrinks to this as it flies off
// How high a thrown ring's arc rises, as a share of its flight's length: it goes up well above the
// toys and comes down onto them, reaching the toy's height only as it lands, where the landing is
// judged. A flatter arc brought it level with the toy a fifth of a second before it landed, to hang
// there, drawn round the toy, while the toy slid on: the child saw the ring come to rest round a toy
// that had slid half out of it by the time it landed, and the ring fell.
constexpr float kRingArc = 1.0f;
constexpr float kCatchOverlap = 87.0f;
// How far from the ring's centre the toy's middle may stand and the ring still be round it, as a
// share of the ring picture's width: inside the opening (whose sides stand 0.34 out), clear of them.
constexpr float kRoundReach = 0.3f;
// The toy stands before the screen (z 5) and behind the frame and the station (z 10). A missed ring
// falls in front of the toy and behind the frame: drawn behind the toy, the ring's near side showed
// through the toy's picture and read as a ring round (half of) the toy.
constexpr int kToyZ = 8;
constexpr int kMissedRingZ = 9;
constexpr float kMissedRingFallSeconds = 0.25f;
constexpr float kMissedRingKnockSeconds = 0.1f;
// The throws a child has before the game ends without a catch: the free ones and the two whose
// rings are lost; the third throw past the free ones ends it.
constexpr int kThrowsPastTheFree = 2;
// The rings left, small on the station's upper shelf (its middle 79 % of the way up the station).
constexpr float kShelfHeight = 0.79f;
constexpr float kRingLeftSpacing = 1.2f;  // ring widths apart
constexpr int kRingLeftZ = 11;               // on the station, under the rings thrown

// The file's state, shared by every ring toss of the process.
int replayCount = 0;
int playCount = 0;
const Arcade::RoundStateReset resetRoundState([] {
    replayCount = 0;
    playCount = 0;
});

ChromeValues ringTossValues() {
    ChromeValues v;
    v.className = "RingTossActivityLayer";
    v.bannerId = "QVAdId_RingToss_Top";
    v.group = InterstitialGroup::PlayCount;
    v.highScoreKey = "RingTossActivityHighScore";
    v.digitCount = 6;
    return v;
}

bool isBadObject(const std::string& name) { return name == "fire" || name == "mine"; }
}  // namespace

RingTossActivityLayer* RingTossActivityLayer::create() { return createActivityLayer<RingTossActivityLayer>(); }

RingTossActivityLayer::RingTossActivityLayer() : chrome(std::make_unique<ActivityChrome>(this, ringTossValues(), &playCount)) {
    chrome->countLives([this] { return ringsLeft(); });
}

RingTossActivityLayer::~RingTossActivityLayer() {
    // The best score is stored when the layer goes (a new best only), then the play count and ads.
    chrome->storeBest();
    if (reloadListener) getEventDispatcher()->removeEventListener(reloadListener);
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
}

unsigned RingTossActivityLayer::catchPoints(float overlap) {
    if (!catches(overlap)) return 0;
    // A caught object hangs in the ring for the child to see: the catch always earns something.
    const int above = static_cast<int>(std::min(overlap, 100.0f)) - static_cast<int>(kCatchOverlap);
    return static_cast<unsigned>(std::max(above, 1)) * 10u;
}

bool RingTossActivityLayer::catches(float overlap) { return overlap > kCatchOverlap; }

void RingTossActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    reloadListener = cocos2d::EventListenerCustom::create(reloadEventName, [this](cocos2d::EventCustom* e) { reloadObject(e); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(reloadListener, this);
    loadView();
    chrome->enter();
}

void RingTossActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (touches.empty() || completed || empty) return;
    tapSignTapped(this);
    for (cocos2d::Node* piece : rings) {
        if (DomUtils::isTouchInsideNode(piece, touches.front(), event)) {
            tossRing(piece);
            return;
        }
    }
}

void RingTossActivityLayer::loadView() {
    chrome->takeVisibleArea();
    loadBackGround();
    addChromeElements();
    createAndShowObject();
    chrome->scheduleBoardSwitch();
    // Nothing says that a tap throws a ring: a hand taps a ring waiting on the station (the middle
    // one while it is there) from the start, and again whenever the child has waited a while, until
    // the child taps.
    if (rings.size() >= 3 && ringGrid) {
        addTapSign(this, {rings[1], {}, false, [this] { return tapSignPlace(); }, [this] { return !completed && !chrome->gameOver; },
                          [this] { return aTapThrows(); }, [] { return true; }});
    }
}

// Whether a tap on a ring throws it now: one waits on the station, none is in the air, and no toy is
// caught (a caught toy stops, fades and makes way for the next first). The hand shows only then:
// a tap where it points always throws.
bool RingTossActivityLayer::aTapThrows() const { return !ringInFlight && !objectBusy && !completed && waitingRing() != nullptr; }

// A ring waiting on the station to be thrown, the middle one first; null when none is.
cocos2d::Node* RingTossActivityLayer::waitingRing() const {
    for (size_t i : {size_t{1}, size_t{0}, size_t{2}}) {
        cocos2d::Node* ring = rings[i];
        if (!ringGone[i] && ring->getNumberOfRunningActions() == 0 && ring->getPosition().distance(ringGrid->locations[i]) < 1.0f)
            return ring;
    }
    return nullptr;
}

// Where the hand taps: on the upper part of the waiting ring.
cocos2d::Vec2 RingTossActivityLayer::tapSignPlace() const {
    cocos2d::Node* ring = waitingRing();
    if (!ring) ring = rings[1];
    const cocos2d::Rect box = ring->getBoundingBox();
    return cocos2d::Vec2(box.getMidX(), box.getMidY() + 0.3f * box.size.height);
}

void RingTossActivityLayer::loadBackGround() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    const float cx = origin.x + 0.5f * visible.width;
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        background->setPosition(cocos2d::Vec2(cx, origin.y + 0.5f * visible.height));
        addChild(background, 0);
    }
    cocos2d::Sprite* station = cocos2d::Sprite::create(asset_station);
    if (!station) {
        cocos2d::log("RingTossActivityLayer: no ring station picture, no rings");
        return;
    }
    const float hs = station->getContentSize().height;
    station->setPosition(cocos2d::Vec2(cx, origin.y + 0.5f * hs));
    DomUtils::setSelector(station, "ringStation");
    addChild(station, 10);
    createRings(station);
    createRingsLeftRow(station);

    cocos2d::Sprite* frame = cocos2d::Sprite::create(asset_frame);
    if (!frame) return;
    const float hf = frame->getContentSize().height;
    frame->setPosition(cocos2d::Vec2(cx, station->getPositionY() + 0.5f * hs + 0.5f * hf));
    DomUtils::setSelector(frame, "screenFrame");
    addChild(frame, 10);
    if (cocos2d::Sprite* screen = cocos2d::Sprite::create(asset_screen)) {
        const cocos2d::Size s = screen->getContentSize();
        screen->setPosition(cocos2d::Vec2(cx + 0.02f * s.width, frame->getPositionY() - 0.15f * s.height));
        DomUtils::setSelector(screen, "screen");
        addChild(screen, 5);
    }
}

void RingTossActivityLayer::createRings(cocos2d::Node* station) {
    const cocos2d::Size r = Utilities::getSpriteDimensions(asset_ring_back);
    const float w = 0.72f * station->getContentSize().width;
    const cocos2d::Vec2 at = station->getPosition();
    ringGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(at.x - 0.5f * w, at.y - 1.2f * r.height, w, r.height),
                                                          Controls::LayoutGrid::Kind6, 1, 3);
    if (!ringGrid || ringGrid->locations.size() < 3) {
        cocos2d::log("RingTossActivityLayer: no places for the rings");
        ringGrid = nullptr;
        return;
    }
    const float scale = std::min(Utilities::getScaleF(r, ringGrid->cellSize), 1.0f);
    for (int i = 1; i <= 3; ++i) {
        const std::string selector = Utilities::format("ring_{0}", i);
        cocos2d::Sprite* back = cocos2d::Sprite::create(asset_ring_back);
        cocos2d::Sprite* front = cocos2d::Sprite::create(asset_ring_front);
        if (!back || !front) {
            cocos2d::log("RingTossActivityLayer: no ring pictures");
            return;
        }
        for (cocos2d::Sprite* piece : {back, front}) {
            DomUtils::setSelector(piece, selector);
            piece->setTag(i - 1);
            piece->setScale(scale);
            piece->setPosition(ringGrid->locations[static_cast<size_t>(i - 1)]);
        }
        back->setName("ring_back");
        front->setName("ring_front");
        addChild(back, 200);
        addChild(front, 500);
        rings.push_back(back);
    }
}

unsigned RingTossActivityLayer::ringsLeft() const { return static_cast<unsigned>(std::max(0, throwsLeft + kThrowsPastTheFree)); }

// The throws left, seen: a row of small rings on the station's upper shelf, one going with each
// throw and one coming back with each good catch, so the end never comes unannounced.
void RingTossActivityLayer::createRingsLeftRow(cocos2d::Node* station) {
    const cocos2d::Size r = Utilities::getSpriteDimensions(asset_ring_left);
    const int count = static_cast<int>(ringsLeft());
    const float step = kRingLeftSpacing * r.width;
    const cocos2d::Rect box = station->getBoundingBox();
    const float y = box.getMinY() + kShelfHeight * box.size.height;
    for (int i = 1; i <= count; ++i) {
        cocos2d::Sprite* ring = cocos2d::Sprite::create(asset_ring_left);
        if (!ring) return;
        ring->setPosition(cocos2d::Vec2(box.getMidX() + (i - 0.5f * (count + 1)) * step, y));
        DomUtils::setSelector(ring, Utilities::format("ringLeft_{0}", i));
        addChild(ring, kRingLeftZ);
        ringsLeftRow.push_back(ring);
    }
}

void RingTossActivityLayer::showRingsLeft() {
    const size_t left = ringsLeft();
    for (size_t i = 0; i < ringsLeftRow.size(); ++i) {
        cocos2d::Node* ring = ringsLeftRow[i];
        const bool going = ring->getNumberOfRunningActions() > 0;
        if (i < left) {
            if (going || !ring->isVisible()) {
                ring->stopAllActions();
                ring->setVisible(true);
                ring->setOpacity(255);
            }
        } else if (ring->isVisible() && !going) {
            ring->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(0.3f), cocos2d::Hide::create(), nullptr));
        }
    }
}

void RingTossActivityLayer::addChromeElements() {
    chrome->addNavigation([this] { navigateCallback(); });
    chrome->addTopRightDigitBoard("RingTossScoreboard", asset_scoreboard);
    if (cocos2d::Sprite* banner = cocos2d::Sprite::create(asset_banner)) {
        const float hb = banner->getContentSize().height;
        banner->setPosition(cocos2d::Vec2(0.5f * chrome->visible.width, chrome->visible.height - 0.5f * hb));
        DomUtils::setSelector(banner, "banner");
        addChild(banner, 1000);
    }
}

void RingTossActivityLayer::createAndShowObject() {
    RealWorld::RealWorldObjectMetaInfoStore* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* set = store->getSet(objectSetName);
    std::vector<Schema::RealWorldObjectSchema*> objects;
    if (set) objects = set->objects;
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    if (objects.empty()) {
        leaveEmpty();
        return;
    }
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
    const Schema::RealWorldObjectSchema* o = objects.front();
    cocos2d::Node* frame = DomUtils::querySelector(this, "screenFrame");
    if (cocos2d::Node* previous = DomUtils::querySelector(this, "object")) previous->removeFromParentAndCleanup(true);
    objectBusy = false;
    if (!frame) return;
    const cocos2d::Rect f = frame->getBoundingBox();
    cocos2d::Sprite* object = cocos2d::Sprite::create(o->imagePath);
    if (!object) {
        cocos2d::log("RingTossActivityLayer: no picture for \"%s\", the next object comes", o->name.c_str());
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this] { createAndShowObject(); }),
                                            nullptr));
        return;
    }
    const float y = f.getMinY() + 0.75f * o->height;
    // The toy slides within the board: the frame's picture has a clear margin round its band, so its
    // box alone would start the toy over the sky. The opening is as wide on each side of the frame's
    // middle as the screen behind it reaches on its nearer side.
    float left = f.getMinX() + 0.7f * o->width, right = f.getMaxX() - 0.55f * o->width;
    if (cocos2d::Node* screen = DomUtils::querySelector(this, "screen")) {
        const cocos2d::Rect sb = screen->getBoundingBox();
        const float half = std::min(f.getMidX() - sb.getMinX(), sb.getMaxX() - f.getMidX());
        const float toyHalf = 0.5f * object->getBoundingBox().size.width;
        left = std::max(left, f.getMidX() - half + toyHalf);
        right = std::min(right, f.getMidX() + half - toyHalf);
    }
    object->setPosition(cocos2d::Vec2(left, y));
    object->setName(o->name);
    DomUtils::setSelector(object, "object");
    addChild(object, kToyZ);
    const cocos2d::Vec2 end(std::max(left, right), y);
    toyEndX = end.x;
    const float time = std::max(0.0f, end.x - object->getPositionX()) / kObjectSpeed;
    const std::string eventName = reloadEventName;
    object->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(time, end),
                                                cocos2d::CallFunc::create([this, eventName] { throwCustomEvent(eventName); }), nullptr));
}

void RingTossActivityLayer::leaveEmpty() {
    if (empty) return;
    empty = true;
    cocos2d::log("RingTossActivityLayer: the object set \"%s\" has no objects, leaving the ring toss", objectSetName);
    // Not from inside the page's own entry: the next frame goes back.
    scheduleOnce([](float) { activityNavigateBack(); }, 0.0f, "leaveEmptyRingToss");
}

void RingTossActivityLayer::reloadObject(cocos2d::EventCustom*) {
    cocos2d::Node* object = DomUtils::querySelector(this, "object");
    if (!object) {
        createAndShowObject();
        return;
    }
    object->stopAllActions();
    object->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(1.0f), cocos2d::DelayTime::create(1.0f),
                                                cocos2d::CallFunc::create([this] { createAndShowObject(); }), nullptr));
}

void RingTossActivityLayer::throwCustomEvent(const std::string& eventName) { getEventDispatcher()->dispatchCustomEvent(eventName, this); }

void RingTossActivityLayer::tossRing(cocos2d::Node* piece) {
    if (ringInFlight || objectBusy || !piece) return;
    const std::string selector = DomUtils::getSelector(piece);
    const float width = piece->getContentSize().width;
    const float dx = piece->getTag() == 0 ? 0.6f * width : piece->getTag() == 2 ? -0.6f * width : 0.0f;
    piece->stopAllActions();
    cocos2d::Node* frame = DomUtils::querySelector(this, "screenFrame");
    cocos2d::Node* object = DomUtils::querySelector(this, "object");
    const float y = frame && object ? (frame->getBoundingBox().getMinY() + 0.75f * object->getContentSize().height) * 1.005f
                                    : chrome->origin.y + 0.6f * chrome->visible.height;
    cocos2d::Vec2 target(piece->getPositionX() + dx, y);
    // Where the toy will be as the ring lands settles how the ring flies, so the child sees what the
    // throw did: one that would bring the toy's middle within the ring's reach is aimed at the toy and
    // comes down round it; one that would come down across the toy's side, neither round it nor clear
    // of it, is aimed just clear of it and falls beside it. Any other flies where it was thrown. (Left
    // where they were thrown, the first came down half beside the toy and jumped onto it, and the
    // second lay across the toy's side before it fell.) The landing is judged as before, a frame after
    // the flight ends; the guess of where the toy will be then may be a point or two out.
    if (object && !objectBusy && object->getNumberOfRunningActions() > 0) {
        const float ringWidth = kLandedRingScale * piece->getBoundingBox().size.width;
        const float reach = kRoundReach * ringWidth + 2.0f;
        const float clear = 0.5f * ringWidth + 0.5f * object->getBoundingBox().size.width + 3.0f;
        auto toyAt = [&](float x) {  // the toy's middle as a ring aimed at x lands
            const float flight = piece->getPosition().distance(cocos2d::Vec2(x, y)) / kRingSpeed + 1.0f / 60;
            return std::min(object->getPositionX() + kObjectSpeed * flight, toyEndX);
        };
        const float off = toyAt(target.x) - target.x;
        if (std::fabs(off) < std::max(reach, clear)) {
            const bool round = std::fabs(off) <= reach;
            float landX = target.x;
            for (int i = 0; i < 4; ++i) landX = round ? toyAt(landX) : toyAt(landX) - (off > 0 ? clear : -clear);
            target.x = landX;
        }
    }
    const float d = piece->getPosition().distance(target);
    const float t = d / kRingSpeed;
    ringInFlight = true;
    Services::AudioManager::getInstance()->playAudioFromId("effect_ring_throw");
    --throwsLeft;
    showRingsLeft();
    // The back and the front piece fly and fade together; the back piece's flight alone judges the
    // landing and brings the ring back, once a throw, so the landing is judged where the ring lands
    // and the return comes after it, however long a frame the device takes.
    const std::vector<cocos2d::Node*> pieces = DomUtils::querySelectorAll(this, selector);
    for (cocos2d::Node* node : pieces) {
        node->stopAllActions();
        cocos2d::FiniteTimeAction* flight =
            cocos2d::Spawn::create(cocos2d::JumpTo::create(t, target, kRingArc * d, 1), cocos2d::ScaleTo::create(t, kLandedRingScale), nullptr);
        if (node != piece) {
            node->runAction(cocos2d::Sequence::create(flight, cocos2d::FadeOut::create(1.0f), nullptr));
            continue;
        }
        node->runAction(cocos2d::Sequence::create(flight, cocos2d::CallFunc::create([this, piece] { detectObjectHit(piece); }),
                                                  cocos2d::FadeOut::create(1.0f),
                                                  cocos2d::CallFunc::create([this, selector] { createNewRing(selector); }), nullptr));
    }
}

void RingTossActivityLayer::detectObjectHit(cocos2d::Node* piece) {
    if (completed) return;
    // The ring has landed: another may be thrown while it fades.
    ringInFlight = false;
    keepPiecesTogether(piece);
    if (objectBusy) return;
    cocos2d::Node* object = DomUtils::querySelector(this, "object");
    // How much of the object, as drawn, lies inside the landed ring as drawn. The ring is wider
    // than the object, so boxes measured from their corners (anchors set to zero) would put the
    // ring half the difference of their widths to the right of where it shows: a ring seen round
    // the object would miss and one hanging off its left side would catch.
    const cocos2d::Rect toy = object ? DomUtils::getWorldBoundingBox(object) : cocos2d::Rect();
    const cocos2d::Rect ring = DomUtils::getWorldBoundingBox(piece);
    const float p = object ? DomUtils::rectSrcOverlapPercentage(toy, ring) : 0.0f;
    // The ring is round the toy when the toy's middle stands in the ring's opening: that is what
    // the child sees, the ring's sides either side of the toy, however much of the ring's box the
    // toy fills. A toy whose middle is by or beyond a side is beside the ring, and the ring falls.
    const bool round = object && std::fabs(toy.getMidX() - ring.getMidX()) <= kRoundReach * ring.size.width &&
                       toy.getMidY() >= ring.getMinY() && toy.getMidY() <= ring.getMaxY();
    if (round || (object && catches(p))) {
        // The ring hangs round the object: its back behind it, its front before it.
        piece->setLocalZOrder(6);
        for (cocos2d::Node* node : DomUtils::querySelectorAll(this, DomUtils::getSelector(piece))) node->setPositionX(object->getPositionX());
        object->stopAllActions();
        objectBusy = true;
        if (isBadObject(object->getName())) {
            lastThrowCaught = false;
            showFailureEffect(object);
        } else {
            ++throwsLeft;
            showRingsLeft();
            lastThrowCaught = true;
            showSuccessEffect(object);
            // A ring round the toy with little of the toy's box in it earns what the loosest catch does.
            chrome->addScore(std::max(catchPoints(p), catchPoints(kCatchOverlap + 1.0f)));
        }
    } else {
        lastThrowCaught = false;
        dropMissedRing(piece);
    }
    // Its fate is settled now, with the throws as they stand after this throw: a free throw or a
    // good catch brings it back, the first two throws past the free ones lose it, the third ends
    // the game.
    RingFate& fate = ringFates[static_cast<size_t>(std::clamp(piece->getTag(), 0, 2))];
    if (throwsLeft > 0 || lastThrowCaught)
        fate = RingFate::Returns;
    else if (throwsLeft <= -2)
        fate = RingFate::EndsGame;
    else
        fate = RingFate::Lost;
}

// The back piece's flight has ended; the front piece's may end after it in the same frame, where
// its jump would put it back at the landing point after the back piece had been moved round the
// toy: the ring would show in two halves. It lands with the back piece now and fades with it.
void RingTossActivityLayer::keepPiecesTogether(cocos2d::Node* piece) {
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, DomUtils::getSelector(piece))) {
        if (node == piece) continue;
        node->stopAllActions();
        node->setScale(piece->getScale());
        node->setPosition(piece->getPosition());
        node->runAction(cocos2d::FadeOut::create(1.0f));
    }
}

// A ring that caught nothing falls off the shelf, before the toy and behind the screen's frame, while
// it fades. Left where it landed, it would fade there for a second while the toy slides on into it, and
// the child would see a ring round a toy that scored nothing. One that came down on the toy's side is
// knocked off it first: in a tenth of a second it is pushed clear of the toy, away from its middle, so
// it is never seen resting with the toy in its opening.
void RingTossActivityLayer::dropMissedRing(cocos2d::Node* piece) {
    if (piece->getLocalZOrder() == kMissedRingZ) return;  // dropped already
    const float fall = 1.2f * piece->getBoundingBox().size.height;
    float away = 0;
    if (cocos2d::Node* object = DomUtils::querySelector(this, "object")) {
        const cocos2d::Rect toy = DomUtils::getWorldBoundingBox(object);
        const cocos2d::Rect ring = DomUtils::getWorldBoundingBox(piece);
        const float overlap = std::min(toy.getMaxX(), ring.getMaxX()) - std::max(toy.getMinX(), ring.getMinX());
        if (overlap > 0 && toy.intersectsRect(ring)) {
            // The toy slides on meanwhile; the push clears it with a few points to spare.
            const float clear = overlap + kObjectSpeed * kMissedRingKnockSeconds + 3.0f;
            away = (ring.getMidX() >= toy.getMidX() ? clear : -clear) / std::max(0.001f, getScaleX());
        }
    }
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, DomUtils::getSelector(piece))) {
        node->setLocalZOrder(kMissedRingZ);
        cocos2d::FiniteTimeAction* drop = cocos2d::MoveBy::create(kMissedRingFallSeconds, cocos2d::Vec2(0, -fall));
        if (away != 0) drop = cocos2d::Spawn::create(drop, cocos2d::MoveBy::create(kMissedRingKnockSeconds, cocos2d::Vec2(away, 0)), nullptr);
        node->runAction(drop);
    }
}

void RingTossActivityLayer::createNewRing(const std::string& selector) {
    if (completed) return;
    const std::vector<cocos2d::Node*> pieces = DomUtils::querySelectorAll(this, selector);
    if (pieces.empty()) return;
    const size_t place = static_cast<size_t>(std::clamp(pieces.front()->getTag(), 0, 2));
    const RingFate fate = ringFates[place];
    if (fate == RingFate::EndsGame) {
        callComplete();
        return;
    }
    const bool returns = fate == RingFate::Returns && ringGrid;
    for (cocos2d::Node* node : pieces) {
        // Whatever still moves the ring (the fall of a missed ring) ends here: a ring back on the
        // station lies in its place.
        node->stopAllActions();
        node->setScale(1.0f);
        node->setLocalZOrder(200);
        if (returns) {
            node->setPosition(ringGrid->locations[place]);
            node->setOpacity(255);
        } else {
            node->setPosition(cocos2d::Vec2(2000, 2000));  // out of sight: the ring has left the game
        }
    }
    ringGone[place] = !returns;
    // The child is never left without a ring and without the end.
    if (std::all_of(ringGone.begin(), ringGone.end(), [](bool gone) { return gone; })) callComplete();
}

void RingTossActivityLayer::showSuccessEffect(cocos2d::Node* object) {
    RealWorld::RealWorldObjectMetaInfoStore* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    const Schema::RealWorldObjectSchema* record = store->getObject(Utilities::format(objectIdFormat, object->getName()));
    const std::string eventName = reloadEventName;
    auto say = [this](const std::string& id) { return cocos2d::CallFunc::create([this, id] { playAudioEffect(id); }); };
    auto pause = [] { return cocos2d::DelayTime::create(0.7f); };
    auto reload = cocos2d::CallFunc::create([this, eventName] { throwCustomEvent(eventName); });
    if (record && !record->audioId.empty()) {
        runAction(cocos2d::Sequence::create(say("effect_correct"), pause(), pause(), say("alphabet_j"), pause(), say("alphabet_phonic_j"),
                                            pause(), say(record->audioId), pause(), reload, nullptr));
    } else {
        runAction(cocos2d::Sequence::create(say("effect_correct"), pause(), say("alphabet_j"), pause(), reload, nullptr));
    }
}

void RingTossActivityLayer::showFailureEffect(cocos2d::Node* object) {
    particalExplosion(this, object);
    const std::string eventName = reloadEventName;
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { playAudioEffect("effect_wrong"); }),
                                        cocos2d::DelayTime::create(1.0f),
                                        cocos2d::CallFunc::create([this, eventName] { throwCustomEvent(eventName); }), nullptr));
}

void RingTossActivityLayer::callComplete() {
    // Both pieces of the last ring come back in the same frame: the game ends once.
    if (completed) return;
    completed = true;
    chrome->gameOver = true;
    unscheduleAllCallbacks();
    stopAllActions();
    const cocos2d::Vec2 centre(chrome->origin.x + 0.5f * chrome->visible.width, chrome->origin.y + 0.5f * chrome->visible.height);
    addReplayButton(this, kChromeReplayButton, centre, [this] { replayActivity(); });
}

void RingTossActivityLayer::replayActivity() {
    replayCount = (replayCount + 1) % 4;
    if (replayCount != 0) {
        chrome->replayed = true;
        Services::Navigator::reloadCurrentPage();
        return;
    }
    if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
}

void RingTossActivityLayer::navigateCallback() { chrome->navigateBack(); }

void RingTossActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp

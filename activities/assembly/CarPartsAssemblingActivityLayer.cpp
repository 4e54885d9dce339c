/*
 * Runs one round of building a vehicle. Entering the layer picks the next set file, builds
 * background, flag, shadows and loose parts from it, and then waits for match events. Each event
 * lowers the count of parts on show; at zero the waiting parts come out, and when none waits a
 * timed finale raises the flag, animates the parts, drives the vehicle off to the left and starts
 * the replay. The set rotation and the exit count are kept per process, so they carry over from
 * one layer to the next.
 */
#include "Playfold/CarPartsAssemblingActivityLayer.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "assembly/AssemblyBuilding.h"
#include "assembly/AssemblySchemas.h"
#include "assembly/DraggableSprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "services/Instrumentation.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

namespace {
// For the process: the rotation of vehicles and the exits since the last interstitial.
int setCounter = 0;
int exitCount = 0;

constexpr int kInstrumentationCode = 3514;
constexpr int kTopZOrder = 2147483647;
const char* const kBannerId = "QVAdId_CarActivity_Top";
const char* const kDefaultBackground = "common/backgrounds/background_fullbleed/background_sports_car_2.png";
const char* const kFinishSound = "effect_car";
constexpr float kFlagRiseTime = 1.0f;  // seconds

// Over kFlagRiseTime the flag's top comes up out of the foot of its pole, the rest of it following:
// the upper part of the picture shows, standing on the foot, growing until the whole flag stands.
void riseFlag(cocos2d::Sprite* flag) {
    // The size comes from the texture because the sprite's own content size is 0 high by now:
    // loadBackGround has cut its texture rect to nothing. The progress sits in a shared_ptr so
    // that copies of the callback advance the same value. For a picture 200 high, a quarter of a
    // second shows its top 50, standing on the anchor at the foot.
    if (!flag->getTexture()) return;
    const cocos2d::Size whole = flag->getTexture()->getContentSize();
    auto risen = std::make_shared<float>(0.0f);
    flag->schedule(
        [flag, whole, risen](float dt) {
            *risen = std::min(1.0f, *risen + dt / kFlagRiseTime);
            // Texture rects count from the top of the picture, so a growing height reveals the
            // flag from its top downwards while the bottom anchor holds the lower edge still.
            flag->setTextureRect(cocos2d::Rect(0, 0, whole.width, *risen * whole.height));
            if (*risen >= 1.0f) flag->unschedule("flagRise");
        },
        "flagRise");
}
}  // namespace

CarPartsAssemblingActivityLayer* CarPartsAssemblingActivityLayer::create() { return createActivityLayer<CarPartsAssemblingActivityLayer>(); }

CarPartsAssemblingActivityLayer::CarPartsAssemblingActivityLayer()
    : waiting(std::make_unique<WaitingParts>()), ads(std::make_unique<ActivityAds>(exitCount, kBannerId)) {
    Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(kInstrumentationCode));
}

// Unbinding drops the callbacks of asynchronous image loads for the whole texture cache, not just
// for this layer, so that none runs once the layer is gone.
CarPartsAssemblingActivityLayer::~CarPartsAssemblingActivityLayer() {
    ads->leave(this);
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    unscheduleAllCallbacks();
}

std::string CarPartsAssemblingActivityLayer::setPath(int n) {
    return Common::Utilities::format("json/activities/vehicle_parts/vehicle_parts_set{0}.json", Common::Utilities::itos(n));
}

// Once a layer has been entered, this already points to the next vehicle, not to the one on show.
int CarPartsAssemblingActivityLayer::currentSetCounter() { return setCounter; }

void CarPartsAssemblingActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    // File numbers start at 1. With setCount 3, setOffset 0 and a counter of 2 this gives set 3,
    // and the counter then goes to 3 and wraps to 0. setCount is a divisor and must not be 0. The
    // counter moves on before the file is read, so an unreadable set is not tried again on the
    // next entry.
    const int n = ((setOffset + setCounter) % setCount) + 1;
    ++setCounter;
    AssemblyReadOptions options;
    options.xAdjustment = Common::Utilities::getVisWidthAdjIf19by9();
    vehicleSet = loadAssemblySet(setPath(n), options);
    setCounter %= setCount;
    if (!vehicleSet) {
        // Nothing to build: leave on the next frame (not while the page is still being entered).
        cocos2d::log("CarPartsAssemblingActivityLayer::onEnter: vehicle %d cannot be read, going back", n);
        runAction(cocos2d::CallFunc::create([this] { navigateCallback(); }));
        // Returning here keeps the rest of the class away from a null vehicleSet: no view is built
        // and no match listener is installed.
        return;
    }
    loadView();
    listenForMatches(this, [this] { pegMatched(); });
    ads->createAds(this);
    speakIntro(this, [this](const std::string& id) { playAudioEffect(id); }, "alphabet_c", "alphabet_phonic_c", "word_basics_car");
}

void CarPartsAssemblingActivityLayer::loadView() {
    // The origin and size come first, since the background and the vehicle node are laid out from
    // them. The slots must likewise be set before loadVehicleParts hands them out.
    visibleOrigin = Common::Utilities::getVisibleOrigin();
    visibleSize = Common::Utilities::getVisibleSize();
    loadBackGround();
    if (cocos2d::Node* menu = Common::Utilities::createActivityNavigationMenu([this] { navigateCallback(); }))
        addChild(menu, kTopZOrder);
    waiting->pegPositions = {cocos2d::Vec2(187.6f, 232.5f), cocos2d::Vec2(381.0f, 232.5f)};
    loadVehicleParts();
}

void CarPartsAssemblingActivityLayer::loadBackGround() {
    cocos2d::Sprite* background = cocos2d::Sprite::create(vehicleSet->background);
    if (!background) background = cocos2d::Sprite::create(kDefaultBackground);
    if (background) {
        background->setPosition(cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2));
        addChild(background);
    }
    if (vehicleSet->flag.empty()) return;
    if (cocos2d::Sprite* flag = cocos2d::Sprite::create(vehicleSet->flag)) {
        // The flag comes up out of the foot of its pole, where it stands when risen (its picture
        // centred on (flagX, flagY)); nothing of it shows below that foot, over the road.
        const cocos2d::Size whole = flag->getContentSize();
        flag->setAnchorPoint(cocos2d::Vec2(0.5f, 0.0f));
        // Moves the anchor from the centre to the foot: with flagY 300 and a height of 200 the
        // foot stands at 200. The full height has to be read before the texture rect is cut to 0,
        // because that also changes the content size.
        flag->setPosition(cocos2d::Vec2(vehicleSet->flagX, vehicleSet->flagY - 0.5f * whole.height));
        flag->setTextureRect(cocos2d::Rect(0, 0, whole.width, 0));
        flag->setOpacity(0);
        Common::DomUtils::setSelector(flag, "flag");
        addChild(flag);
    }
}

void CarPartsAssemblingActivityLayer::loadVehicleParts() {
    // One parent for fixed pieces, shadows and loose parts lets the finale move the whole vehicle
    // with a single action. It stays at the layer's origin, so slot positions mean the same in
    // both.
    auto* vehicle = cocos2d::Node::create();
    vehicle->setContentSize(visibleSize);
    Common::DomUtils::setSelector(vehicle, "vehicleParent");
    addChild(vehicle);
    // Must run before the loose parts take their slots. It varies which side the first part waits
    // on, while the parts still come in file order.
    shuffleSlots(waiting->pegPositions);
    // The offset is 0 because the adjustment is already in each part's x from reading the file.
    // The shadows have to exist before the loose parts, which each receive the list of them.
    const std::vector<cocos2d::Node*> shadows =
        addFixedPartsAndShadows(vehicle, *vehicleSet, 0, [this](const std::string& path) { return getShadowTexture(path); });
    draggableParts = addLooseParts<DraggableSprite>(vehicle, *vehicleSet, shadows, *waiting,
                                                    [](DraggableSprite* part, const cocos2d::Vec2& at, bool) { part->setPosition(at); });
}

// The count covers only parts on show, so with five loose parts it runs down from 2, from 2 again
// and then from 1 before the finale.
void CarPartsAssemblingActivityLayer::pegMatched() {
    if (--waiting->pendingPegCount == 0) showMorePegs();
}

void CarPartsAssemblingActivityLayer::showMorePegs() {
    if (waiting->showMore(this, [](cocos2d::Node* part, const cocos2d::Vec2& at) { part->setPosition(at); })) return;
    const bool hasFlag = Common::DomUtils::querySelector(this, "flag") != nullptr;
    // Both timings end 8 seconds after the last match (1.5 + 6.5 or 2.5 + 5.5). The flag needs one
    // second to rise, so its effect starts one second earlier and the finish sound falls at 2.5
    // seconds either way.
    const float beforeEffect = hasFlag ? 1.5f : 2.5f;
    const float beforeReplay = hasFlag ? 6.5f : 5.5f;
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(beforeEffect),
                                        cocos2d::CallFunc::create([this] { showCompleteEffect(); }),
                                        cocos2d::DelayTime::create(beforeReplay),
                                        cocos2d::CallFunc::create([this] { replayActivity(); }), nullptr));
}

void CarPartsAssemblingActivityLayer::showCompleteEffect() {
    float delay = 0;
    if (auto* flag = dynamic_cast<cocos2d::Sprite*>(Common::DomUtils::querySelector(this, "flag"))) {
        delay = 1;
        flag->setOpacity(255);
        riseFlag(flag);
    }
    // These are plain pointers to children of the vehicle node, valid as long as that node keeps
    // them. Their own actions run relative to the vehicle while it drives.
    for (DraggableSprite* part : draggableParts) part->animateDraggableSprite(part);
    const std::string sound = vehicleSet->finishSoundEffect.empty() ? kFinishSound : vehicleSet->finishSoundEffect;
    // With a flag, the sound and the drive wait 1 second and the drive takes 4; without one they
    // start at once and it takes 3. Both finish before the replay is due. The sound name is
    // captured by value because the callback runs after this method has returned.
    if (cocos2d::Node* vehicle = Common::DomUtils::querySelector(this, "vehicleParent"))
        vehicle->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(delay),
                                                     cocos2d::CallFunc::create([this, sound] { playAudioEffect(sound); }),
                                                     cocos2d::MoveBy::create(delay + 3, cocos2d::Vec2(-visibleSize.width, 0)), nullptr));
}

void CarPartsAssemblingActivityLayer::replayActivity() { Playfold::replayActivity(*ads, setCounter); }

void CarPartsAssemblingActivityLayer::navigateCallback() { activityNavigateBack(); }

void CarPartsAssemblingActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

cocos2d::Texture2D* CarPartsAssemblingActivityLayer::getShadowTexture(std::string path) {
    return makeShadowTexture(path, cocos2d::Color3B(255, 255, 255), 0.5f);
}

}  // namespace Playfold
}  // namespace QvApp

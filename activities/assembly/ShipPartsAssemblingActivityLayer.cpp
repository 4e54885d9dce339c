/*
 * Runs one round of building a ship: it reads a ship's set, draws the fixed parts and shadows, and
 * lays out loose parts to drag onto them. Each entry takes the next set in a rotation kept for the
 * whole process. From then on the layer is driven by match events, which count down the parts on
 * show; at zero more parts are brought out, or the ship sails off and the activity replays. The
 * set must be loaded before any view is built, since background and parts come from it.
 */
#include "Playfold/ShipPartsAssemblingActivityLayer.h"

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
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

namespace {
// For the process: the rotation of ships and the exits since the last interstitial.
int setCounter = 0;
int exitCount = 0;

// The largest int value, so no sibling can be given a higher place than the navigation menu.
constexpr int kTopZOrder = 2147483647;
const char* const kBannerId = "QVAdId_ShipActivity_Top";
const char* const kDefaultBackground = "activities/ships_activity/backgrouds/background_1.png";
const char* const kBackgroundMusic = "activities/ships_activity/background.mp3";
const char* const kDropSound = "activities/ships_activity/drop.mp3";
// showCompleteEffect draws its index for exactly two entries; a change in length needs a change of
// range there.
const char* const kHorns[2] = {"activities/ships_activity/horn_2.mp3", "activities/ships_activity/ship_horn_1.mp3"};
}  // namespace

ShipPartsAssemblingActivityLayer* ShipPartsAssemblingActivityLayer::create() { return createActivityLayer<ShipPartsAssemblingActivityLayer>(); }

ShipPartsAssemblingActivityLayer::ShipPartsAssemblingActivityLayer()
    : waiting(std::make_unique<WaitingParts>()), ads(std::make_unique<ActivityAds>(exitCount, kBannerId)) {}

ShipPartsAssemblingActivityLayer::~ShipPartsAssemblingActivityLayer() {
    // Runs in the destructor's body, while ads and the layer's other members still exist.
    ads->leave(this);
    // The texture cache is shared, so this drops the callbacks of all pending asynchronous image
    // loads, not just those for this ship.
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    unscheduleAllCallbacks();
}

std::string ShipPartsAssemblingActivityLayer::setPath(int n) {
    return Common::Utilities::format("json/activities/ship_parts/ship_parts_set{0}.json", Common::Utilities::itos(n));
}

// After onEnter this already names the following ship, not the one on screen, because the counter
// moves on before the set is read.
int ShipPartsAssemblingActivityLayer::currentSetCounter() { return setCounter; }

void ShipPartsAssemblingActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    // Gives numbers from 1 to setCount. With setCount 5, setOffset 3 and counter 4 it is 7 % 5 + 1
    // = 3. The counter is then raised to 5 and wrapped to 0 below. It also moves on when loading
    // fails, so the next entry tries another ship.
    const int n = ((setOffset + setCounter) % setCount) + 1;
    ++setCounter;
    AssemblyReadOptions options;
    options.readFlag = false;
    options.forcedDropAudioFile = kDropSound;
    vehicleSet = loadAssemblySet(setPath(n), options);
    setCounter %= setCount;
    if (!vehicleSet) {
        cocos2d::log("ShipPartsAssemblingActivityLayer::onEnter: ship %d cannot be read, going back", n);
        // Going back runs as an action, on a later frame, so the scene is not changed while this
        // onEnter is still running.
        runAction(cocos2d::CallFunc::create([this] { navigateCallback(); }));
        return;
    }
    loadView();
    Services::AudioManager::getInstance()->playBackgroundMusicFromFile(kBackgroundMusic, 0.4f);
    listenForMatches(this, [this] { pegMatched(); });
    ads->createAds(this);
    speakIntro(this, [this](const std::string& id) { playAudioEffect(id); }, "alphabet_s", "alphabet_phonic_s", "word_basics_ship");
}

// The order matters: the background and the ship's node use visibleSize, and loadVehicleParts
// shuffles the peg positions, which must be filled in before it.
void ShipPartsAssemblingActivityLayer::loadView() {
    visibleOrigin = Common::Utilities::getVisibleOrigin();
    visibleSize = Common::Utilities::getVisibleSize();
    loadBackGround();
    addChromeElements();
    waiting->pegPositions = {cocos2d::Vec2(187.6f, 232.5f), cocos2d::Vec2(381.0f, 232.5f)};
    loadVehicleParts();
}

void ShipPartsAssemblingActivityLayer::addChromeElements() {
    if (cocos2d::Node* menu = Common::Utilities::createActivityNavigationMenu([this] { navigateCallback(); }))
        addChild(menu, kTopZOrder);
}

void ShipPartsAssemblingActivityLayer::loadBackGround() {
    // Tries the set's own picture, then the default one; if neither loads, the ship is shown
    // without a background.
    cocos2d::Sprite* background = cocos2d::Sprite::create(vehicleSet->background);
    if (!background) background = cocos2d::Sprite::create(kDefaultBackground);
    if (!background) return;
    background->setPosition(cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChild(background);
}

// Fixed parts, shadows and loose parts hang under one node, so showCompleteEffect can find it by
// its selector and move the whole ship at once. The shadows are made first because the loose parts
// are given them as their snapping candidates.
void ShipPartsAssemblingActivityLayer::loadVehicleParts() {
    auto* ship = cocos2d::Node::create();
    ship->setContentSize(visibleSize);
    Common::DomUtils::setSelector(ship, "vehicleParent");
    addChild(ship);
    shuffleSlots(waiting->pegPositions);
    const std::vector<cocos2d::Node*> shadows =
        addFixedPartsAndShadows(ship, *vehicleSet, 0, [this](const std::string& path) { return getShadowTexture(path); });
    addLooseParts<DraggableSprite>(ship, *vehicleSet, shadows, *waiting,
                                   [](DraggableSprite* part, const cocos2d::Vec2& at, bool) { part->setPosition(at); });
}

void ShipPartsAssemblingActivityLayer::pegMatched() {
    // Acts just when the count reaches zero: with two parts pending, the first match leaves 1 and
    // the second calls showMorePegs.
    if (--waiting->pendingPegCount == 0) showMorePegs();
}

void ShipPartsAssemblingActivityLayer::showMorePegs() {
    // Once showMore reports nothing further, the ending is timed from the last match: the ship
    // leaves at 2.5 seconds and, its move taking 3, is gone at 5.5; the replay follows at 8.
    if (waiting->showMore(this, [](cocos2d::Node* part, const cocos2d::Vec2& at) { part->setPosition(at); })) return;
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.5f), cocos2d::CallFunc::create([this] { showCompleteEffect(); }),
                                        cocos2d::DelayTime::create(5.5f), cocos2d::CallFunc::create([this] { replayActivity(); }),
                                        nullptr));
}

void ShipPartsAssemblingActivityLayer::showCompleteEffect() {
    // The horn index is drawn from the app's half-open range: 0 or 1.
    const std::string horn = kHorns[Common::Utilities::getRandomNumberWithinRange(0, 2)];
    // The move is one visible width to the left, which carries a node as wide as the window fully
    // out of it. The horn is the first step of the same sequence, so it sounds as the ship sets
    // off.
    if (cocos2d::Node* ship = Common::DomUtils::querySelector(this, "vehicleParent"))
        ship->runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this, horn] { playAudioFromFile(horn); }),
                                                  cocos2d::MoveBy::create(3.0f, cocos2d::Vec2(-visibleSize.width, 0)), nullptr));
}

// The namespace is needed: inside the class the plain name finds this method, which takes no
// arguments, and hides the shared function.
void ShipPartsAssemblingActivityLayer::replayActivity() { Playfold::replayActivity(*ads, setCounter); }

void ShipPartsAssemblingActivityLayer::navigateCallback() { activityNavigateBack(); }

void ShipPartsAssemblingActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

void ShipPartsAssemblingActivityLayer::playAudioFromFile(std::string path) { activityPlayAudioFromFile(path); }

cocos2d::Texture2D* ShipPartsAssemblingActivityLayer::getShadowTexture(std::string path) {
    return makeShadowTexture(path, cocos2d::Color3B(0, 0, 0), 0.3f);
}

}  // namespace Playfold
}  // namespace QvApp

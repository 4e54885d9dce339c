// The spaceship assembly: four parts at the screen's sides, their outlines in the middle; each part
// snaps onto an outline of its own selector. The finished ship lifts off, then the planets follow.

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "assembly/SpaceActivity.h"
#include "assembly/SpaceFlight.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "common/ads/QvAd.h"
#include "common/controls/LayoutHelper.h"
#include "common/controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

namespace {
// Runs the drag-and-match game from first sprite to stage change. loadView turns the records into
// parts and outlines and gives each part the outlines that share its selector; detectOverlapping
// then tests a dragged part against that list. A match travels as a custom event to the layer,
// which counts the open parts down and raises a second event at zero. That one starts a timed
// sequence: clear the pieces, launch the ship, raise the planet stage. The layout must exist
// before the view is loaded, and the listeners are registered on entering.
const char* const kPartMatchedEvent = "SpaceshipPartOnMatchKey";
const char* const kAssemblyCompleteEvent = "SpaceshipAssemblyCompleteKey";
// Compared with a strict "greater than": an overlap of exactly 50 does not snap, 50.5 does.
constexpr float kSnapThreshold = 50.0f;
}  // namespace

// ---------------------------------------------------------------- SpaceshipAssetSprite

SpaceshipAssetSprite* SpaceshipAssetSprite::create() {
    // The nothrow form yields null instead of throwing, hence the check. The finished sprite is
    // autoreleased, so a caller has to add it to a parent or retain it before the pool is drained.
    auto* sprite = new (std::nothrow) SpaceshipAssetSprite();
    if (!sprite) return nullptr;
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void SpaceshipAssetSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    DraggableSprite::onTouchesBegan(touches, event);
    // One touchdown per touch, by the part it picked up (outlines and placed parts stay silent).
    static unsigned int lastFrame = ~0u;
    // Both statics are shared by all sprites of the class, so they remember the last touchdown
    // that made a sound, whichever part it was on. The start values, the largest unsigned and -1,
    // keep the first real touch from looking like a repeat.
    static int lastTouch = -1;
    // Read after the base handler has run, so the flags show what this touch did to the sprite.
    if (!isDragging || !isMovable || touches.empty()) return;
    const unsigned int frame = cocos2d::Director::getInstance()->getTotalFrames();
    const int id = touches.front()->getID();
    // The handler runs once per sprite, and one touch may drag two overlapping parts. If touch 0
    // reaches both in frame 900, the first plays the sound and the second returns here.
    if (frame == lastFrame && id == lastTouch) return;
    lastFrame = frame;
    lastTouch = id;
    Services::AudioManager::getInstance()->playAudioFromFile("SpaceActivity/chrome/spaceship_part_touchdown.mp3");
}

void SpaceshipAssetSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    // A cancelled touch ends the drag as a lifted finger does.
    DraggableSprite::onTouchesEnded(touches, event);
}

// Works on the sprite passed in, not on the one it is called on. The first free outline that is
// covered enough wins and ends the search, so a part fills at most one outline and reports one
// match.
void SpaceshipAssetSprite::detectOverlapping(cocos2d::Node* sprite) {
    auto* part = dynamic_cast<SpaceshipAssetSprite*>(sprite);
    // Outlines are created inactive and a placed part is made inactive below, so neither gets past
    // this line. That keeps a part from being counted twice.
    if (!part || !part->partData || !part->isActive) return;
    // A copy, so the walk does not depend on the part's own list staying unchanged.
    const std::vector<cocos2d::Node*> candidates = part->shadowCandidates;
    for (cocos2d::Node* node : candidates) {
        auto* outline = dynamic_cast<SpaceshipAssetSprite*>(node);
        // Only a free outline of the part's own selector takes it.
        if (!outline || !outline->partData || outline->partData->selector != part->partData->selector) continue;
        // The name is the mark of a free outline: loadView sets it to the selector and a landed
        // part takes it away. Without this check two parts with the same selector could settle on
        // one outline.
        if (outline->getName() != part->partData->selector) continue;
        // Written as a negated "greater than", so a result that is not a number is refused too.
        if (!(nodeOverlapPercentage(outline, part) > kSnapThreshold)) continue;
        Services::AudioManager::getInstance()->playAudioFromId("effect_puzzle_piece_drop");
        // The flags are cleared before the event goes out, so listeners already find the part
        // settled.
        part->isActive = false;
        part->isMovable = false;
        part->isDragging = false;
        // Part and outline are children of the same layer, so the position carries over without
        // conversion.
        part->setPosition(outline->getPosition());
        // Placed parts keep the parts' layering among the other sprites of the layer, so the
        // outlines still free (the window's on the body) stay in sight above a placed part.
        part->setLocalZOrder(part->partData->zIndex);
        // From here on the name check above refuses this outline. It stays a child of the layer,
        // merely transparent, until removeAssembledParts takes it out.
        outline->setName("");
        outline->setOpacity(0);
        part->animateDraggableSprite(part);
        // Dispatching is synchronous: the layer has lowered its count, and perhaps begun the
        // finish, before this call returns.
        part->getEventDispatcher()->dispatchCustomEvent(kPartMatchedEvent);
        return;
    }
}

// ---------------------------------------------------------------- SpaceshipAssemblyLayer

SpaceshipAssemblyLayer::SpaceshipAssemblyLayer(const SpaceActivityEventData& data) : SpaceActivityBase(data) {
    logName = "SpaceshipAssemblyLayer";
}

// The banner is a child of the layer, so it is hidden first and then removed with cleanup while
// the child list still exists.
SpaceshipAssemblyLayer::~SpaceshipAssemblyLayer() {
    if (bannerAd) {
        bannerAd->hide();
        removeChild(bannerAd, true);
        bannerAd = nullptr;
    }
}

bool SpaceshipAssemblyLayer::init() {
    SpaceActivityBase::init();
    // Has to precede loadView, which picks slots modulo the size of these vectors; empty ones
    // would mean a division by zero.
    setupLayouts();
    loadView();
    return true;
}

// Splits the screen into three columns, each a third of the visible width: parts left and right,
// outlines in the centre. With window and visible area both 960 wide and the origin at 0, col is
// 320, the centre column spans 320 to 640 and the right one starts at 640.
void SpaceshipAssemblyLayer::setupLayouts() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    const float vw = Common::Utilities::getVisibleSize().width;
    const cocos2d::Vec2 o = Common::Utilities::getVisibleOrigin();
    const float col = vw / 3;
    using Controls::LayoutGrid;
    using Controls::LayoutHelper;
    const auto* left = LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x, win.height / 2, col, 20), LayoutGrid::Kind6, 1, 2);
    const auto* centre = LayoutHelper::getLocationsInGrid(cocos2d::Rect(win.width / 2 - col / 2, win.height / 2, col, 20), LayoutGrid::Kind6, 1, 3);
    const auto* right = LayoutHelper::getLocationsInGrid(cocos2d::Rect(win.width / 2 + col / 2, win.height / 2, col, 20), LayoutGrid::Kind6, 1, 2);
    // Parts take these places in record order: the first two go left, the next two right.
    partSlotPositions = {left->locations[0], left->locations[1], right->locations[0], right->locations[1]};
    // The fourth outline shares the middle cell with the second.
    outlineSlotPositions = {centre->locations[0], centre->locations[1], centre->locations[2], centre->locations[1]};
}

void SpaceshipAssemblyLayer::loadView() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    if (auto* background = cocos2d::Sprite::create("SpaceActivity/backgrounds/background_screen_1.png")) {
        background->setPosition(cocos2d::Vec2(win.width / 2, win.height / 2));
        addChild(background);
    }
    // The member keeps the records alive, because each sprite holds only a raw pointer to its own.
    // Replacing the list while sprites exist would leave those pointers dangling.
    records = loadSpaceshipParts();
    // Separate counters, so parts and outlines fill their slots independently of how the records
    // are mixed. The modulo wraps: with four slots, a fifth part would land on the first.
    size_t nextPart = 0, nextOutline = 0;
    for (const auto& record : records) {
        auto* sprite = SpaceshipAssetSprite::create();
        if (!sprite) continue;
        sprite->initWithFile(record->imageUri);
        sprite->partData = record.get();
        if (record->isRefSprite) {
            sprite->setPosition(outlineSlotPositions[nextOutline++ % outlineSlotPositions.size()]);
            sprite->isActive = false;
            sprite->isMovable = false;
            sprite->setName(record->selector);  // free until a part sits on it
            Common::DomUtils::setSelector(sprite, "outline_" + record->objectId);
            outlineSprites.push_back(sprite);
        } else {
            sprite->setPosition(partSlotPositions[nextPart++ % partSlotPositions.size()]);
            sprite->isActive = true;
            sprite->isMovable = true;
            Common::DomUtils::setSelector(sprite, "part_" + record->objectId);
            partSprites.push_back(sprite);
        }
        sprite->savedZOrder = record->zIndex;
        // Outlines come after the parts in the file: at the same z index an outline lies over a part.
        addChild(sprite, record->zIndex);
    }
    // A second pass, since a part is created before the outlines that follow it in the records.
    // The candidates are raw pointers, and the layer's child list keeps them alive.
    for (auto* part : partSprites)
        for (auto* outline : outlineSprites)
            if (outline->partData->selector == part->partData->selector) part->shadowCandidates.push_back(outline);

    auto* home = createHomeNavButton();
    const cocos2d::Vec2 o = Common::Utilities::getVisibleOrigin();
    const cocos2d::Size s = home->getContentSize();
    // Leaves a margin of 10 to the visible corner: a button 60 wide gets its centre at x = 10 + 30
    // = 40 from the origin.
    placeCentred(home, cocos2d::Vec2(o.x + 10 + s.width / 2, o.y + 10 + s.height / 2));
    addChild(home);
}

// A node can be entered more than once, so the listeners and the banner are each created only when
// not there yet, while the music and the banner's show are repeated.
void SpaceshipAssemblyLayer::onEnter() {
    SpaceActivityBase::onEnter();
    Services::AudioManager::getInstance()->playBackgroundMusic("SpaceActivity/background/background_ambient_2.mp3", 1.0f);
    registerEventListeners();
    if (Services::AppManager::get()->isUserFirstAdReady() && !bannerAd) {
        bannerAd = Common::QvAd::create("QVAdId_SpaceActivity_Top");
        if (bannerAd) addChild(bannerAd);
    }
    if (bannerAd) bannerAd->show();
}

void SpaceshipAssemblyLayer::registerEventListeners() {
    // A second set of listeners would lower the count twice for one matched part and finish the
    // ship too early.
    if (!eventListeners.empty()) return;
    eventListeners.push_back(cocos2d::EventListenerCustom::create(kPartMatchedEvent, [this](cocos2d::EventCustom*) { onSpaceshipPartMatched(); }));
    eventListeners.push_back(
        cocos2d::EventListenerCustom::create(kAssemblyCompleteEvent, [this](cocos2d::EventCustom*) { onSpaceshipAssemblyComplete(); }));
    // Scene graph priority ties the listeners to this layer: they are removed along with it, so
    // the captured pointer does not outlive its target.
    for (auto* listener : eventListeners) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void SpaceshipAssemblyLayer::onSpaceshipPartMatched() {
    // Equality with zero lets the completion event go out on one match only: starting from 4, the
    // fourth match sends it.
    if (--remainingParts == 0) getEventDispatcher()->dispatchCustomEvent(kAssemblyCompleteEvent);
}

void SpaceshipAssemblyLayer::onSpaceshipAssemblyComplete() {
    if (complete) return;
    complete = true;
    // Runs on the layer, so cleaning up the layer drops the remaining steps. The finished ship
    // stands for 1 s, then the pieces vanish and the flying ship appears in their place. Its
    // flight takes 2 s of the following 3 s, and the stage changes 4 s after completion.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this] { removeAssembledParts(); }),
                                        cocos2d::CallFunc::create([this] { launchSpaceship(); }), cocos2d::DelayTime::create(3.0f),
                                        cocos2d::CallFunc::create([] {
                                            // Silences the ambient music and the rocket before the
                                            // next stage is raised, so neither sounds on into it.
                                            Services::AudioManager::getInstance()->stopAllBackgroundAudio();
                                            Services::AudioManager::getInstance()->stopAllAudio();
                                            raiseSpaceStage(kPlanetStage,
                                                            "User completed spaceship assembly. Next action: To show planet selection layer.");
                                        }),
                                        nullptr));
}

// Removal can destroy the sprites, so both lists are emptied right after it; otherwise they would
// hold dangling pointers.
void SpaceshipAssemblyLayer::removeAssembledParts() {
    for (auto* part : partSprites) part->removeFromParent();
    for (auto* outline : outlineSprites) outline->removeFromParent();
    partSprites.clear();
    outlineSprites.clear();
}

void SpaceshipAssemblyLayer::launchSpaceship() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    auto* ship = ToggleSprite::create("SpaceActivity/spaceship/spaceship_flying_shadowgame_1.png",
                                      "SpaceActivity/spaceship/spaceship_flying_shadowgame_2.png", 0.2f, true);
    if (ship) {
        Common::DomUtils::setSelector(ship, "launched_spaceship");
        ship->setPosition(cocos2d::Vec2(win.width / 2, win.height / 2));
        // The action is attached before the ship is on stage and starts once the ship is running.
        // In a window 640 high it climbs from 320 to 840, and the extra 200 carries a picture up
        // to 400 high fully out of sight.
        ship->runAction(cocos2d::MoveTo::create(2.0f, cocos2d::Vec2(win.width / 2, win.height + 200)));
        addChild(ship);
    }
    Services::AudioManager::getInstance()->playAudioFromFile("SpaceActivity/chrome/effect_rocket_launch.mp3");
}

}  // namespace Playfold
}  // namespace QvApp

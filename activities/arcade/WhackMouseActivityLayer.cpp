/*
 * Runs a whack-a-mouse game on a three by three grid of holes: a tap on a raised mouse scores a
 * point, a tap on an empty hole costs a hammer. onEnter builds the view through loadView, and a
 * repeating tick then raises random mice. Each mouse keeps its state in its node name, from
 * inactive to active, perhaps to hit, and back; showMouse, hideMouse and hitMouse decide by that
 * name. Twenty points reload the page at a higher stageSpeed, which lives outside the layer to
 * survive the reload. The last hammer or the last stage ends the game.
 */
#include "Playfold/WhackMouseActivityLayer.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/Log.h"
#include "common/ads/QvAd.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {

const char* const asset_background = "activities/whack_mouse_activity/background.png";
const char* const asset_carrot = "activities/whack_mouse_activity/carrot_out.png";
// Frame 0 is the mouse fully up and frame 7 the mouse down in its hole, so rising plays the frames
// from 7 to 0 and sinking from 0 to 7.
const char* const asset_mouse_format = "activities/whack_mouse_activity/animation/mouse/mouse1_{0}.png";
const char* const asset_mouse_hit_format = "activities/whack_mouse_activity/animation/mouse_hit/mouse_hit_{0}.png";
const char* const asset_hammer = "activities/whack_mouse_activity/hammer.png";
const char* const asset_scoreboard = "activities/whack_mouse_activity/scoreboard.png";
const char* const asset_hole_back = "activities/whack_mouse_activity/mouse_hole_back.png";
const char* const asset_hole_front = "activities/whack_mouse_activity/mouse_hole_front.png";
const char* const asset_replay = "activities/whack_mouse_activity/button_replay.png";
const char* const schedulerCheckKey = "show_mouse";

constexpr unsigned kPointsPerStage = 20;
// The test uses the speed of the stage just cleared: 1, 2 and 3 are not above 3.0, so they lead to
// 2, 3 and 4, and clearing stage 4 ends the game. A higher limit would let the 4.0f - stageSpeed
// wait in showMouse go below zero.
constexpr float kLastStage = 3.0f;  // a stage speed above this is the last stage

// The stage of the game: each stage is a fresh layer.
float stageSpeed = 1.0f;
int playCounter = 0;
const Arcade::RoundStateReset resetRound([] {
    stageSpeed = 1.0f;
    playCounter = 0;
});

// Hearts and lives are zero since the layer counts the tries itself, in hammersLeft, and draws its
// own hammers for them.
ChromeValues whackValues() {
    ChromeValues v;
    v.className = "WhackMouseActivityLayer";
    v.bannerId = "QVAdId_WhackMouse_Top";
    v.group = InterstitialGroup::PlayCount;
    v.startCode = 3550;
    v.heartSlots = 0;
    v.lives = 0;
    return v;
}

void logInstrumentation(int code) { Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(code)); }

}  // namespace

WhackMouseActivityLayer* WhackMouseActivityLayer::create() { return createActivityLayer<WhackMouseActivityLayer>(); }

WhackMouseActivityLayer::WhackMouseActivityLayer() : chrome(std::make_unique<ActivityChrome>(this, whackValues(), &playCounter)) {}

WhackMouseActivityLayer::~WhackMouseActivityLayer() {
    // Leaving (not the next stage, not a replay) starts the next visit at stage 1.
    if (!chrome->replayed) stageSpeed = 1.0f;
    // Drops the callbacks of pictures still loading in the background, so none of them runs for a
    // layer that is gone.
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
    applauseIds.clear();
}

void WhackMouseActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    // No music and no touch listener of the layer's own: the mice take the taps.
    chrome->createAds();
    if (chrome->bannerAd) chrome->bannerAd->show();
}

// The order matters: the grid gives the positions for the mice, the mice must be children before
// showMouse can find them by selector, and addChromeElements places the scoreboard from the same
// grid.
void WhackMouseActivityLayer::loadView() {
    chrome->takeVisibleArea();
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        background->setPosition(cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height));
        addChild(background);
    } else {
        cocos2d::log("WhackMouseActivityLayer: no background \"%s\"", asset_background);
    }
    createMouseGridLayout();
    createMouseOptions();
    scheduleMouseCheck();
    // Mice come up at once instead of at the first tick after 1.2 seconds. A hole drawn twice
    // would do no harm, as showMouse passes over a mouse that is no longer inactive.
    if (holeGrid)
        for (int hole : Utilities::getNRandomNumbersV1(3, 0, static_cast<int>(holeGrid->locations.size()))) showMouse(hole);
    loadHammers();
    addChromeElements();
    // loadNextStage draws an index from 0 to 11 with a fixed upper bound of 12, so the number of
    // ids here and that bound must change together.
    applauseIds = {"applause_goodjob_1",    "applause_greatjob_1",   "applause_bravo_1",      "applause_terrific_1",
                   "applause_intelligent_1", "applause_superjob_1",  "applause_youdid_1",     "applause_amazing_1",
                   "applause_brilliant_0",  "applause_phenomenal_0", "applause_excellent_0", "applause_youchamp_1"};
}

void WhackMouseActivityLayer::createMouseGridLayout() {
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    // The rows lie further apart than a risen mouse stands above its hole's middle plus the half of
    // a bowl below the middle: a mouse standing up stays clear of the bowl behind it, so every bowl
    // shows whole and a tap on it is a tap on its own hole.
    const float mouse = Utilities::getSpriteDimensions(Utilities::format(asset_mouse_format, 0)).height;
    const float bowl = Utilities::getSpriteDimensions(asset_hole_front).height;
    // Three rows share the height. With a mouse 120 high, a bowl 60 high and a view 768 high, the
    // choice is between 322.56 and 3 * (120 + 30 + 2) = 456; 456 wins and each row gets 152.
    const float height = std::max(0.42f * v.height, 3.0f * (mouse + 0.5f * bowl + 2.0f));
    holeGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x + 0.025f * v.width, o.y + 0.02f * v.height, 0.95f * v.width, height),
                                                          Controls::LayoutGrid::Kind8, 3, 3);
}

void WhackMouseActivityLayer::createMouseOptions() {
    if (!holeGrid) return;
    auto* cache = cocos2d::Director::getInstance()->getTextureCache();
    cocos2d::Texture2D* down = cache->addImage(Utilities::format(asset_mouse_format, 7));
    if (!down) {
        cocos2d::log("WhackMouseActivityLayer: no mouse pictures, nothing to whack");
        return;
    }
    // Collects the distinct row heights; places less than one unit apart count as the same row, so
    // a tiny difference does not split a row in two.
    std::vector<float> rows;
    for (const cocos2d::Vec2& place : holeGrid->locations)
        if (std::none_of(rows.begin(), rows.end(), [&place](float row) { return std::fabs(row - place.y) < 1.0f; })) rows.push_back(place.y);
    for (size_t i = 0; i < holeGrid->locations.size(); ++i) {
        const cocos2d::Vec2 place = holeGrid->locations[i];
        // A risen mouse stands taller than the rows lie apart: each row nearer the child (lower on
        // the screen) is drawn over the rows behind it, so no mouse hides behind another row's hole.
        const auto rowsBehind = std::count_if(rows.begin(), rows.end(), [&place](float row) { return row > place.y + 1.0f; });
        // With rows at y 500, 350 and 200 the depths are 0, 100 and 200. The middle row then has
        // its back at 105, its mouse at 110 and its bowl at 150, all above the top row's bowl at
        // 50 and below the swinging hammer at 500.
        const int depth = 100 * static_cast<int>(rowsBehind);
        if (cocos2d::Sprite* back = cocos2d::Sprite::create(asset_hole_back)) {
            back->setPosition(place);
            addChild(back, 5 + depth);
        }
        // The mouse is made before the bowl's front because the front's click handler holds a
        // pointer to it; if it cannot be made, the hole keeps only its back.
        Controls::TouchableSprite* mouse = Controls::TouchableSprite::create(true, Controls::SpriteTouchEffect::None);
        if (!mouse) continue;
        // The bowl's front hides the mouse's lower part and is part of its hole: a tap anywhere on the
        // bowl is a tap on the hole's mouse, up or down.
        if (Controls::TouchableSprite* front = Controls::TouchableSprite::create(true, Controls::SpriteTouchEffect::None)) {
            if (cocos2d::Texture2D* bowl = cache->addImage(asset_hole_front)) {
                front->setTexture(bowl);
                front->setTextureRect(cocos2d::Rect(cocos2d::Vec2::ZERO, bowl->getContentSize()));
            }
            front->setPosition(place);
            front->addClickEventListener([this, mouse](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { hitMouse(mouse); });
            DomUtils::setSelector(front, "bowl_" + Utilities::itos(static_cast<int>(i)));
            addChild(front, 50 + depth);
        }
        mouse->setTexture(down);
        mouse->setTextureRect(cocos2d::Rect(cocos2d::Vec2::ZERO, down->getContentSize()));
        mouse->setPosition(cocos2d::Vec2(place.x, place.y + 0.5f * mouse->getContentSize().height));
        mouse->addClickEventListener([this, mouse](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { hitMouse(mouse); });
        mouse->setName("inactive");
        // The number is the index into holeGrid->locations, the same one that updateTick draws and
        // showMouse looks up.
        DomUtils::setSelector(mouse, "mouse_" + Utilities::itos(static_cast<int>(i)));
        addChild(mouse, 10 + depth);
    }
}

void WhackMouseActivityLayer::scheduleMouseCheck() {
    if (isScheduled(schedulerCheckKey)) return;
    cocos2d::log("Scheduler: %s", schedulerCheckKey);
    schedule([this](float dt) { updateTick(dt); }, 1.2f, schedulerCheckKey);
}

// The upper bound itself is not drawn, so nine holes give 0 to 8. A tick that lands on a hole
// whose mouse is up or still sinking raises nothing.
void WhackMouseActivityLayer::updateTick(float) {
    if (holeGrid) showMouse(Utilities::getRandomNumberWithinRange(0, static_cast<int>(holeGrid->locations.size())));
}

void WhackMouseActivityLayer::showMouse(int hole) {
    cocos2d::Node* mouse = DomUtils::querySelector(this, "mouse_" + Utilities::itos(hole));
    if (!mouse || mouse->getName() != "inactive") return;
    // The name changes before the animation starts, so a tap during the rise already counts as a
    // hit and a second tick cannot start the rise again.
    setMouseActive(mouse);
    cocos2d::Animate* rise = frameAnimation(asset_mouse_format, Arcade::frameRange(7, 0), 0.1f, false);
    if (!rise) return;
    // The risen mouse waits 3 seconds in stage 1, 2 in stage 2, 1 in stage 3 and not at all in
    // stage 4. The rise itself is equally fast in each stage.
    mouse->runAction(cocos2d::Sequence::create(rise, cocos2d::DelayTime::create(4.0f - stageSpeed),
                                               cocos2d::CallFunc::create([this, mouse] { hideMouse(mouse); }), nullptr));
}

// Serves both a mouse whose time is up and one that was hit. The name stays as it was until the
// sinking ends, so an active mouse can still be hit on its way down, while a hit one ignores
// further taps.
void WhackMouseActivityLayer::hideMouse(cocos2d::Node* mouse) {
    if (mouse->getName() == "inactive") return;
    cocos2d::Animate* sink = frameAnimation(asset_mouse_format, Arcade::frameRange(0, 7), 0.05f, false);
    if (!sink) return;
    mouse->runAction(cocos2d::Sequence::create(sink, cocos2d::CallFunc::create([this, mouse] { setMouseInactive(mouse); }), nullptr));
}

void WhackMouseActivityLayer::setMouseActive(cocos2d::Node* mouse) { mouse->setName("active"); }

void WhackMouseActivityLayer::setMouseInactive(cocos2d::Node* mouse) { mouse->setName("inactive"); }

void WhackMouseActivityLayer::hitMouse(cocos2d::Node* mouse) {
    // After a cleared stage or the game's end the mice take taps but nothing counts.
    if (stageOver || mouse->getName() == "hit") return;
    // A tap on a lowered mouse or its bowl is a miss. It fades the hammer numbered hammersLeft
    // before counting down, so the numbers given in loadHammers must match the count.
    if (mouse->getName() != "active") {
        playAudioEffect("negative_ding_2");
        if (hammersLeft == 0) return;
        if (cocos2d::Node* hammer = DomUtils::querySelector(this, "hammerSet_" + Utilities::itos(static_cast<int>(hammersLeft))))
            hammer->runAction(cocos2d::FadeOut::create(1.0f));
        hammersLeft -= 1;
        if (hammersLeft == 0) endActivity();
        return;
    }
    showHammerAnimation(mouse->getPosition() + cocos2d::Vec2(0.5f * mouse->getContentSize().width, 0.5f * mouse->getContentSize().height));
    playAudioEffect("effect_whoosh");
    mouse->setName("hit");
    // Takes away the wait and the hideMouse call that showMouse queued; otherwise they would also
    // run, over the stunned animation.
    mouse->stopAllActions();
    if (cocos2d::Animate* stunned = frameAnimation(asset_mouse_hit_format, Arcade::frameRange(0, 7), 0.1f, false))
        mouse->runAction(cocos2d::Sequence::create(stunned, cocos2d::CallFunc::create([this, mouse] { hideMouse(mouse); }), nullptr));
    else
        hideMouse(mouse);
    points += 1;
    Services::AudioManager::getInstance()->playAudioFromId("number_" + Utilities::itos(static_cast<int>(points)));
    Arcade::showPoints(this, points);
    if (points == kPointsPerStage) {
        if (stageSpeed > kLastStage)
            endActivity();
        else
            loadNextStage(stageSpeed + 1.0f);
    }
}

void WhackMouseActivityLayer::showHammerAnimation(const cocos2d::Vec2& position) {
    cocos2d::Sprite* hammer = cocos2d::Sprite::create(asset_hammer);
    if (!hammer) return;
    hammer->setPosition(position);
    hammer->setRotation(30);
    DomUtils::setSelector(hammer, "hammerSwing");
    addChild(hammer, 500);
    // The hammer starts tilted at 30 degrees, strikes to 0 in 0.1 seconds and lifts back in 0.5.
    // The layer removes it after 0.75 seconds, when this 0.6 second swing is over.
    hammer->runAction(cocos2d::Sequence::create(cocos2d::RotateBy::create(0.1f, -30), cocos2d::RotateBy::create(0.5f, 30), nullptr));
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.75f), cocos2d::CallFunc::create([this, hammer] { removeHammer(hammer); }),
                                        nullptr));
}

void WhackMouseActivityLayer::removeHammer(cocos2d::Node* hammer) {
    hammer->stopAllActions();
    hammer->removeFromParentAndCleanup(true);
}

void WhackMouseActivityLayer::loadHammers() {
    const unsigned n = hammerSlots;
    // Slots are half the picture's size while the hammers are drawn at 0.4, which leaves a gap: a
    // picture 100 wide gives slots of 50 and hammers of 40.
    const cocos2d::Size s = Utilities::getSpriteDimensions(asset_hammer) * 0.5f;
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    Controls::GridSchema* rack = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x + v.width - 1.05f * n * s.width, o.y + 0.9f * v.height - Utilities::getNavButtonsYOffset(), n * s.width, s.height),
        Controls::LayoutGrid::Kind6, 1, static_cast<int>(n));
    if (!rack || rack->locations.size() < n) return;
    for (unsigned i = 0; i < n; ++i) {
        cocos2d::Sprite* hammer = cocos2d::Sprite::create(asset_hammer);
        if (!hammer) {
            cocos2d::log("WhackMouseActivityLayer: no hammer picture \"%s\"", asset_hammer);
            return;
        }
        hammer->setScale(0.4f);
        hammer->setPosition(rack->locations[i]);
        // Numbers run from n at the first place down to 1 at the last, so hitMouse uses up the
        // hammers in the order of the places. With n = 5 and hammersLeft = 3, places 0 and 1,
        // numbers 5 and 4, start invisible.
        DomUtils::setSelector(hammer, "hammerSet_" + Utilities::itos(static_cast<int>(n - i)));
        if (i < n - hammersLeft) hammer->setOpacity(0);
        addChild(hammer, 504);
    }
}

void WhackMouseActivityLayer::loadNextStage(float speed) {
    stageOver = true;
    Services::AudioManager::getInstance()->playAudioFromId(applauseIds[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, 12))]);
    // Stored before the reload, because the next layer reads it. If the child leaves during the
    // 2.5 second wait, replayed is still false and the destructor puts the speed back to 1.
    stageSpeed = speed;
    if (isScheduled(schedulerCheckKey)) unschedule(schedulerCheckKey);
    showCompleteEffect();
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.5f), cocos2d::CallFunc::create([this] { replayActivity(); }), nullptr));
}

void WhackMouseActivityLayer::endActivity() {
    if (stageOver) return;
    stageOver = true;
    Arcade::speakAfterPauses(this, {"alphabet_m", "alphabet_phonic_m", "animal_mouse"}, 0.7f, true);
    if (isScheduled(schedulerCheckKey)) unschedule(schedulerCheckKey);
    // The carrots celebrate: they rain on the last stage cleared, not on a game lost with the
    // last hammer.
    if (hammersLeft > 0) showCompleteEffect();
    showReplayButton();
}

void WhackMouseActivityLayer::showCompleteEffect() {
    Arcade::addEndSnow(this, asset_carrot, cocos2d::Vec2(0.5f * chrome->visible.width, chrome->visible.height), 20, kChromeTopZOrder);
}

void WhackMouseActivityLayer::showReplayButton() {
    const cocos2d::Size button = Utilities::getSpriteDimensions(asset_replay);
    // Used as it is only when there is no board. Otherwise the button's centre goes right of the
    // board's by half of both widths plus 12: a board 200 wide and a button 80 wide give 152.
    cocos2d::Vec2 at = chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height + 0.5f * button.height);
    // Beside the points board, so the final score stays in sight.
    if (cocos2d::Node* board = DomUtils::querySelector(this, "basketballScoreboard"))
        at = board->getPosition() + cocos2d::Vec2(0.5f * (board->getContentSize().width + button.width) + 12.0f, 0.0f);
    addReplayButton(this, asset_replay, at, [this] { replayActivity(); });
}

void WhackMouseActivityLayer::replayActivity() {
    // Must be set before the reload, since the destructor reads it to decide whether stageSpeed is
    // kept. The replay button comes here too, so the destructor also keeps the speed of a lost
    // game.
    chrome->replayed = true;
    logInstrumentation(3551);
    Services::Navigator::reloadCurrentPage();
}

void WhackMouseActivityLayer::navigateCallback() { chrome->navigateBack(); }

void WhackMouseActivityLayer::addChromeElements() {
    chrome->addNavigation([this] { navigateCallback(); });
    cocos2d::Sprite* board = cocos2d::Sprite::create(asset_scoreboard);
    if (!board) {
        cocos2d::log("WhackMouseActivityLayer: no points board \"%s\"", asset_scoreboard);
        return;
    }
    const cocos2d::Size b = board->getContentSize();
    // Above the middle of the screen, and above the highest risen mouse: the board never hides one.
    float y = chrome->origin.y + 0.5f * (chrome->visible.height + b.height);
    if (holeGrid && !holeGrid->locations.empty()) {
        float highest = holeGrid->locations.front().y;
        for (const cocos2d::Vec2& place : holeGrid->locations) highest = std::max(highest, place.y);
        const float mouseHeight = Utilities::getSpriteDimensions(Utilities::format(asset_mouse_format, 0)).height;
        // Leaves 4 units between the board's lower edge and a mouse standing in the highest hole.
        // With origin 0, a view 768 high, a board 100 high, the highest hole at 380 and a mouse
        // 120 high, 434 gives way to 380 + 120 + 50 + 4 = 554.
        y = std::max(y, highest + mouseHeight + 0.5f * b.height + 4);
    }
    board->setPosition(cocos2d::Vec2(chrome->origin.x + 0.5f * chrome->visible.width, y));
    DomUtils::setSelector(board, "basketballScoreboard");
    addChild(board, 5000);
    // The points stand in the middle of the board, inside its frame.
    if (cocos2d::Sprite* tile = Arcade::addPointsTile(board, Utilities::ui64tos(points), "ffffff", 0, 25, "ffffff", 0.45f))
        tile->setPositionY(0.5f * (b.height - tile->getContentSize().height));
}

void WhackMouseActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp

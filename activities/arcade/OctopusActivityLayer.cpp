#include "Playfold/OctopusActivityLayer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "framework/AlphaHitTest.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "framework/ActivityParts.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

struct ArmMasks {
    std::map<std::string, AlphaMask> byPicture;
};

namespace {

const char* const asset_background = "activities/octopus_activity/background.png";
const char* const asset_octopus_format = "activities/octopus_activity/octopus_{0}.png";
const char* const asset_hat_format = "activities/octopus_activity/hat_{0}.png";
const char* const asset_arm_format = "activities/octopus_activity/arm_{0}.png";
const char* const asset_life = "activities/octopus_activity/octopus_life.png";
const char* const asset_scoreboard = "activities/octopus_activity/scoreboard.png";
const char* const asset_bubble = "activities/octopus_activity/bubble_frames/bubble_1.png";
const char* const asset_bubble_frames = "activities/octopus_activity/bubble_frames/bubble_{0}.png";
const char* const asset_squid = "activities/octopus_activity/squid_life.png";
const char* const asset_replay = "activities/octopus_activity/button_replay.png";
const char* const sound_pop = "activities/octopus_activity/bubble_pop.mp3";

constexpr int kArmCount = 4;
constexpr float kTintSeconds = 1.5f;
// The tint that brings the hat and the arms their colours of a round. While it runs, they show
// colours on their way from the last round's to this one's: the hat matches no arm yet, or looks
// nearest to the wrong one.
constexpr int kTintTag = 110;
constexpr float kBubbleSpeed = 80.0f;
// How far from an arm's painted pixels a tap still counts for that arm, in points: half a fingertip
// (a fingertip is about 44 points across). An arm is a thin stroke (about 7 points) that tapers to
// its tip; a finger laid on it covers more than the stroke, and the middle of the finger, where the
// tap lands, often falls beside it.
constexpr float kFingerReach = 22.0f;

// The offsets of the hat and the four arms from the body, by body variant (1 to 3).
struct Shape {
    cocos2d::Vec2 hat;
    cocos2d::Vec2 arms[kArmCount];
};
const Shape kShapes[3] = {
    {{8, 41}, {{-62, -43}, {-27, -87}, {61, -74}, {79, -41}}},
    {{-3, 43}, {{-62, -43}, {-27, -87}, {61, -74}, {79, -41}}},
    {{-7, 35}, {{-50, -37}, {-15, -81}, {73, -68}, {91, -35}}},
};

cocos2d::Action* colourTint(const cocos2d::Color3B& colour) {
    cocos2d::Action* tint = cocos2d::TintTo::create(kTintSeconds, colour);
    tint->setTag(kTintTag);
    return tint;
}

ChromeValues octopusValues() {
    ChromeValues v;
    v.className = "OctopusActivityLayer";
    v.music = "activities/octopus_activity/background.mp3";
    v.musicVolume = 0.4f;
    v.bannerId = "QVAdId_OctopusActivity_Top";
    v.group = InterstitialGroup::Time;
    v.heartSlots = 0;
    v.lives = 7;
    return v;
}

}  // namespace

const std::vector<std::string>& OctopusActivityLayer::palette() {
    // Colours a child names at a glance, one name each, in the codes the colour games draw them in:
    // in-between hues (an amber, a red-orange, a periwinkle) read as one colour on the big hat and
    // as its neighbour on a thin arm, and a child looking for "the orange arm" picks the wrong one.
    static const std::vector<std::string> colours = {
        "E53935",  // red
        "FB8C00",  // orange
        "FDD835",  // yellow
        "43A047",  // green
        "1E88E5",  // blue
        "8E24AA",  // purple
        "F06292",  // pink
        "8D5524",  // brown
        "EEEEEE",  // white
    };
    return colours;
}

OctopusActivityLayer* OctopusActivityLayer::create() { return createActivityLayer<OctopusActivityLayer>(); }

OctopusActivityLayer::OctopusActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, octopusValues())), armMasks(std::make_unique<ArmMasks>()) {
    chrome->countLives([this] { return lives; });
}

OctopusActivityLayer::~OctopusActivityLayer() {
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
}

void OctopusActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

// Only a finished touch counts.
void OctopusActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (touches.empty()) return;
    cocos2d::Touch* touch = touches.front();
    if (cocos2d::Node* arm = armNearest(touch)) armTouched(arm);
    for (cocos2d::Node* bubble : bubbles) {
        if (bubble->getName() == "burst" || !DomUtils::isTouchInsideNode(bubble, touch, event)) continue;
        bubble->stopAllActions();
        if (cocos2d::Animate* pop = Playfold::frameAnimation(asset_bubble_frames, Arcade::frameRange(0, 7), 0.2f, false))
            bubble->runAction(cocos2d::Sequence::create(pop, cocos2d::FadeOut::create(0.0f), nullptr));
        else
            bubble->setOpacity(0);
        Services::AudioManager::getInstance()->playAudioFromFile(sound_pop);
        bubble->setName("burst");
        break;
    }
}

void OctopusActivityLayer::loadView() {
    chrome->takeVisibleArea();
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        background->setPosition(cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height));
        addChild(background, 0);
    } else {
        cocos2d::log("OctopusActivityLayer: no background \"%s\"", asset_background);
    }
    loadLives();
    addChromeElements();
    if (cocos2d::Node* octopus = createOctopus()) octopus->runAction(cocos2d::MoveTo::create(5.0f, getPosition()));
    createBubbles();
    applauseIds = {"applause_goodjob_1",    "applause_greatjob_1",   "applause_bravo_1",      "applause_terrific_1",
                   "applause_intelligent_1", "applause_superjob_1",  "applause_youdid_1",     "applause_amazing_1",
                   "applause_brilliant_0",  "applause_phenomenal_0", "applause_excellent_0", "applause_youchamp_1"};
}

cocos2d::Node* OctopusActivityLayer::createOctopus() {
    std::vector<cocos2d::Color3B> colours = getRandColor(kArmCount);
    cocos2d::Node* octopus = cocos2d::Node::create();
    octopus->setContentSize(getContentSize());
    octopus->setPosition(cocos2d::Vec2(getPositionX(), getPositionY() - 0.85f * getContentSize().height));
    DomUtils::setSelector(octopus, "octopusParent");
    addChild(octopus, 10);
    const int variant = 1 + Utilities::getRandomNumberWithinRange(0, 3);
    const Shape& shape = kShapes[variant - 1];
    const cocos2d::Vec2 body = chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.55f * chrome->visible.height);
    if (cocos2d::Sprite* sprite = cocos2d::Sprite::create(Utilities::format(asset_octopus_format, variant))) {
        sprite->setName(Utilities::format(asset_octopus_format, variant));  // the picture the hit test reads
        sprite->setPosition(body);
        DomUtils::setSelector(sprite, "octopusBody");
        octopus->addChild(sprite, 10);
    } else {
        cocos2d::log("OctopusActivityLayer: no octopus picture of variant %d", variant);
    }
    askedColour = colours[0];
    if (cocos2d::Sprite* hat = cocos2d::Sprite::create(Utilities::format(asset_hat_format, variant))) {
        hat->setName(Utilities::format(asset_hat_format, variant));
        hat->setPosition(body + shape.hat);
        hat->runAction(colourTint(askedColour));
        DomUtils::setSelector(hat, "hat");
        octopus->addChild(hat, 20);
    }
    seededShuffle(colours);
    for (int i = 1; i <= kArmCount; ++i) {
        const std::string picture = Utilities::format(asset_arm_format, i);
        cocos2d::Sprite* arm = cocos2d::Sprite::create(picture);
        if (!arm) {
            cocos2d::log("OctopusActivityLayer: no arm picture \"%s\"", picture.c_str());
            continue;
        }
        arm->setName(picture);
        arm->setPosition(body + shape.arms[i - 1]);
        arm->runAction(colourTint(colours[static_cast<size_t>(i - 1)]));
        DomUtils::setSelector(arm, "arm_" + Utilities::itos(i));
        octopus->addChild(arm, 5);
        arms.push_back(arm);
    }
    return octopus;
}

std::vector<cocos2d::Color3B> OctopusActivityLayer::getRandColor(unsigned count) { return drawRoundColours(count); }

std::vector<cocos2d::Color3B> OctopusActivityLayer::drawRoundColours(unsigned count) {
    std::vector<cocos2d::Color3B> all;
    for (const std::string& hex : palette()) all.push_back(Utilities::parseHexColor(hex));
    count = std::min<unsigned>(count, static_cast<unsigned>(all.size()));
    // Neighbours of the palette can still sit near each other (red and orange, orange and yellow): the
    // palette is walked in a random order and a colour joins the round only when it looks unlike
    // every colour already in it; a choice that leaves too few such colours is taken back.
    std::vector<size_t> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), Utilities::getRandomGenerator());
    std::vector<size_t> chosen;
    std::function<bool(size_t)> choose = [&](size_t from) {
        if (chosen.size() == count) return true;
        for (size_t k = from; k < order.size(); ++k) {
            const cocos2d::Color3B& candidate = all[order[k]];
            const bool distinct = std::all_of(chosen.begin(), chosen.end(), [&](size_t c) {
                return Arcade::colourDifference(all[c], candidate) >= kDistinctColours;
            });
            if (!distinct) continue;
            chosen.push_back(order[k]);
            if (choose(k + 1)) return true;
            chosen.pop_back();
        }
        return false;
    };
    if (!choose(0)) {
        cocos2d::log("OctopusActivityLayer: no %u colours of the palette stand apart, the round takes any", count);
        chosen.assign(order.begin(), order.begin() + count);
    }
    std::vector<cocos2d::Color3B> colours;
    for (size_t index : chosen) colours.push_back(all[index]);
    return colours;
}

void OctopusActivityLayer::reloadNextColor() {
    std::vector<cocos2d::Color3B> colours = getRandColor(static_cast<unsigned>(arms.size()));
    if (colours.empty()) return;
    if (cocos2d::Node* hat = DomUtils::querySelector(this, "hat")) {
        askedColour = colours[0];
        hat->runAction(colourTint(askedColour));
    }
    seededShuffle(colours);
    for (size_t i = 0; i < arms.size(); ++i) arms[i]->runAction(colourTint(colours[i]));
}

void OctopusActivityLayer::createBubbles() {
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    const float top = o.y + 1.1f * v.height;
    Controls::GridSchema* places =
        Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x + 0.25f * v.width, o.y, 0.5f * v.width, 10), Controls::LayoutGrid::Kind6, 1, 15);
    if (!places) return;
    for (int row = 0; row < 2; ++row) {
        for (const cocos2d::Vec2& place : places->locations) {
            cocos2d::Sprite* bubble = cocos2d::Sprite::create(asset_bubble);
            if (!bubble) {
                cocos2d::log("OctopusActivityLayer: no bubble picture \"%s\"", asset_bubble);
                return;
            }
            const float y = row == 0 ? o.y - Utilities::getRandomNumberWithinRange(50, 250)
                                     : o.y - 0.75f * v.height - Utilities::getRandomNumberWithinRange(10, 170);
            bubble->setPosition(cocos2d::Vec2(place.x, y));
            DomUtils::setSelector(bubble, "bubble");
            bubble->setScale(Utilities::getRandomNumberWithinRange(5, 11) / 10.0f);
            addChild(bubble, 1);
            bubbles.push_back(bubble);
            bubble->runAction(cocos2d::MoveTo::create((top - y) / kBubbleSpeed, cocos2d::Vec2(place.x, top)));
        }
    }
}

void OctopusActivityLayer::floatForeverMotion(cocos2d::Sprite* sprite, bool leftward) {
    const float speed = static_cast<float>(Utilities::getRandomNumberWithinRange(10, 30));
    const float w = sprite->getContentSize().width;
    const float y = sprite->getPositionY();
    cocos2d::Vec2 from(chrome->origin.x - 1.2f * w, y);
    cocos2d::Vec2 to(chrome->origin.x + chrome->visible.width + 1.2f * w, y);
    if (leftward) std::swap(from, to);
    // The laps start once the first stretch is swum: a repeat-forever inside a sequence would be
    // taken for an instant, and the fish would stay off the window after its first crossing.
    auto laps = [sprite, from, to, speed] {
        auto* lap = cocos2d::Sequence::create(cocos2d::MoveTo::create(0.0f, from), cocos2d::MoveTo::create(travelTime(from, to, speed), to), nullptr);
        sprite->runAction(cocos2d::RepeatForever::create(cocos2d::Repeat::create(lap, 2147483647u)));
    };
    sprite->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(sprite->getPosition(), to, speed), to),
                                                cocos2d::CallFunc::create(laps), nullptr));
}

void OctopusActivityLayer::frameAnimation(cocos2d::Node* node, const std::string& format, int count, float delay) {
    if (count <= 0) return;
    if (cocos2d::Animate* animate = Playfold::frameAnimation(format, Arcade::frameRange(0, count - 1), delay, false))
        node->runAction(cocos2d::RepeatForever::create(animate));
}

const AlphaMask& OctopusActivityLayer::maskOf(cocos2d::Node* node) {
    auto known = armMasks->byPicture.find(node->getName());
    if (known == armMasks->byPicture.end()) known = armMasks->byPicture.emplace(node->getName(), decodeAlpha(node->getName())).first;
    return known->second;
}

bool OctopusActivityLayer::isTouchInsideNode(cocos2d::Touch* touch, cocos2d::Event*, cocos2d::Node* node) {
    const cocos2d::Vec2 p = node->convertToNodeSpace(touch->getLocation());
    const cocos2d::Size size = node->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return false;
    return opaqueAt(maskOf(node), size, p);
}

// The arm a tap is for: the one whose painted pixels lie nearest the touch, within a finger's reach
// of it (the first of the arms on a tie). The body and the hat stand in front of the arms: a tap on
// their painted pixels is for neither arm, even where an arm's root lies hidden behind them.
cocos2d::Node* OctopusActivityLayer::armNearest(cocos2d::Touch* touch) {
    for (const char* cover : {"octopusBody", "hat"}) {
        cocos2d::Node* node = DomUtils::querySelector(this, cover);
        if (node && isTouchInsideNode(touch, nullptr, node)) return nullptr;
    }
    cocos2d::Node* nearest = nullptr;
    float nearestDistance = 0;
    for (cocos2d::Node* arm : arms) {
        // The arms are not scaled: a point of an arm's space is as long as a point of the screen.
        const float d = distanceToPainted(maskOf(arm), arm->getContentSize(), arm->convertToNodeSpace(touch->getLocation()), kFingerReach);
        if (d >= 0 && (!nearest || d < nearestDistance)) {
            nearest = arm;
            nearestDistance = d;
        }
    }
    return nearest;
}

// Whether the hat or an arm is still taking on its colour of the round.
bool OctopusActivityLayer::coloursChanging() {
    cocos2d::Node* hat = DomUtils::querySelector(this, "hat");
    if (hat && hat->getActionByTag(kTintTag)) return true;
    return std::any_of(arms.begin(), arms.end(), [](cocos2d::Node* arm) { return arm->getActionByTag(kTintTag) != nullptr; });
}

void OctopusActivityLayer::armTouched(cocos2d::Node* arm) {
    // The game is over: no arm counts any more, right or wrong.
    if (lives == 0) return;
    // An arm is judged by the colours the child sees: while they are still changing, the hat shows
    // no arm's colour yet, and a tap counts neither way.
    if (coloursChanging()) return;
    const cocos2d::Color3B shown = arm->getColor();
    if (shown == askedColour) {
        Services::AudioManager::getInstance()->playAudioFromId(applauseIds[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, 12))]);
        reloadNextColor();
        points += 10;
        Arcade::showPoints(this, points);
        return;
    }
    if (lives > 1) {
        playAudioEffect("effect_loose");
        lives -= 1;
        Arcade::showLives(this, lives);
        return;
    }
    lives = 0;
    Arcade::showLives(this, lives);
    runAction(cocos2d::Sequence::create(
        {cocos2d::CallFunc::create([this] { showCompleteEffect(); }), cocos2d::DelayTime::create(0.7f),
         cocos2d::CallFunc::create([this] { playAudioEffect("alphabet_o"); }), cocos2d::DelayTime::create(0.7f),
         cocos2d::CallFunc::create([this] { playAudioEffect("alphabet_phonic_o"); }), cocos2d::DelayTime::create(0.7f),
         cocos2d::CallFunc::create([this] { playAudioEffect("alphabet_object_ball"); }), cocos2d::DelayTime::create(1.0f),
         cocos2d::CallFunc::create([this] { hideOctopus(); }), cocos2d::CallFunc::create([this] { callComplete(); })}));
}

void OctopusActivityLayer::showCompleteEffect() {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    Arcade::addEndSnow(this, asset_squid, cocos2d::Vec2(0.5f * visible.width, visible.height), 40, 1);
}

void OctopusActivityLayer::hideOctopus() {
    cocos2d::Node* octopus = DomUtils::querySelector(this, "octopusParent");
    if (!octopus) return;
    octopus->setCascadeOpacityEnabled(true);
    octopus->runAction(cocos2d::FadeOut::create(2.0f));
}

void OctopusActivityLayer::callComplete() {
    unscheduleAllCallbacks();
    stopAllActions();
    addReplayButton(this, asset_replay, chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height),
                    [this] { replayActivity(); });
}

void OctopusActivityLayer::replayActivity() {
    chrome->replayed = true;
    Services::Navigator::reloadCurrentPage();
}

void OctopusActivityLayer::navigateCallback() { chrome->navigateBack(); }

void OctopusActivityLayer::loadLives() {
    const cocos2d::Size b = Utilities::getSpriteDimensions(asset_scoreboard);
    Arcade::LifeBoardStyle style;
    style.boardImage = asset_scoreboard;
    style.showBoard = false;
    style.icon = asset_life;
    style.colour = "f8df16";
    style.bold = true;
    style.countAfterIcon = 1.8f;
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    Arcade::addLifeBoard(this, style,
                         cocos2d::Vec2(o.x + v.width - 0.72f * b.width, o.y + v.height - 1.5f * b.height - Utilities::getNavButtonsYOffset()),
                         lives);
}

void OctopusActivityLayer::addChromeElements() {
    chrome->addNavigation([this] { navigateCallback(); });
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    if (cocos2d::Sprite* board = cocos2d::Sprite::create(asset_scoreboard)) {
        const cocos2d::Size b = board->getContentSize();
        board->setPosition(cocos2d::Vec2(o.x + v.width - 0.8f * b.width, o.y + v.height - Utilities::getNavButtonsYOffset() - 0.5f * b.height - 5));
        DomUtils::setSelector(board, "OctopusScoreboard");
        addChild(board, 5000);
        Arcade::addPointsTile(board, Utilities::ui64tos(points), "da005b", 0, 17, "ffffff", 0.23f);
    } else {
        cocos2d::log("OctopusActivityLayer: no points board \"%s\"", asset_scoreboard);
    }
    struct Creature {
        const char* frames;
        float x;
        float y;
        float delay;
        int motion;  // 0 none, 1 left to right, 2 right to left
    };
    const Creature creatures[] = {
        {"activities/octopus_activity/fish_frames_1/fish_1_{0}.png", 0.08f, 0.75f, 0.2f, 1},
        {"activities/octopus_activity/fish_frames_1/fish_1_{0}.png", 0.01f, 0.62f, 0.2f, 1},
        {"activities/octopus_activity/jellyfish_frames/jellyfish_{0}.png", 0.75f, 0.7f, 0.35f, 0},
        {"activities/octopus_activity/fish_frames_2/fish_2_{0}.png", 0.75f, 0.1f, 0.2f, 2},
    };
    for (const Creature& c : creatures) {
        cocos2d::Sprite* sprite = cocos2d::Sprite::create(Utilities::format(c.frames, 0));
        if (!sprite) continue;
        sprite->setPosition(o + cocos2d::Vec2(c.x * v.width, c.y * v.height));
        addChild(sprite, 1);
        frameAnimation(sprite, c.frames, 8, c.delay);
        if (c.motion != 0) floatForeverMotion(sprite, c.motion == 2);
    }
}

void OctopusActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp

#include "Playfold/NailActivityLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "controls/QvLabel.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "runners/RunnerParts.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "activities/nail_activity/background.png";
const char* const asset_hammer = "activities/nail_activity/hammer.png";
const char* const asset_life = "activities/nail_activity/life.png";
const char* const asset_scoreboard = "activities/nail_activity/scoreboard.png";
const char* const asset_item_format = "activities/nail_activity/{0}.png";
const char* const asset_belt = "activities/nail_activity/conveyor_belt.png";
const char* const asset_wheel = "activities/nail_activity/wheel.png";
const char* const asset_strike = "activities/nail_activity/hammer_strike.png";
const char* const asset_life_bar = "activities/nail_activity/life_bar.png";
const char* const asset_crawl_format = "activities/nail_activity/animation_frames/{0}_frames/{1}_{2}.png";
const char* const kRecordKey = "CustomUserData";

constexpr int kBeltTag = 2048;
constexpr int kGoldNutRunTag = 4444;
constexpr int kBoxRunTag = 4321;

const std::pair<std::string, std::string> kObjectKinds[] = {{"nail", "nail_after"},   {"needle", "needle_after"},
                                                             {"net", "net_after"},     {"no", "no_after"},
                                                             {"nut_1", "nut_1_open"},  {"nut_2", "nut_2_open"},
                                                             {"nut_3", "nut_3_open"},  {"nut_4", "nut_4_open"}};

ChromeValues nailValues() {
    ChromeValues v;
    v.className = "NailActivityLayer";
    v.music = "common/music/casual/tunmere_buddy.mp3";
    v.musicVolume = 0.3f;
    v.bannerId = "QVAdId_NailActivity_Top";
    v.group = InterstitialGroup::Time;
    v.highScoreKey = "NailActivityHighScore";
    v.heartSlots = 5;
    v.lives = 3;
    return v;
}

NailItemRecord* recordOf(cocos2d::Node* item) { return static_cast<NailItemRecord*>(DomUtils::getData(item, kRecordKey)); }

void showFrame(cocos2d::Node* node, const std::string& file) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(file);
    if (!sprite || !texture) return;
    sprite->setTexture(texture);
    sprite->setTextureRect(cocos2d::Rect(cocos2d::Vec2::ZERO, texture->getContentSize()));
}

void showPicture(cocos2d::Node* item, const std::string& name) { showFrame(item, Utilities::format(asset_item_format, name)); }

// How long the head stays down (long enough for a child to see the strike; it rides on what it
// rests on meanwhile), and then up before the next strike.
constexpr float kHeadDown = 0.3f;
constexpr float kHammerUp = 0.2f;
// How near the head's painted bottom and a thing's painted top come for the child to see the one
// rest on the other.
constexpr float kResting = 1.5f;

// Where the head comes to rest: lowered as it is drawn, column by column, until its painted bottom
// meets the painted top of a thing on the belt, or the belt. A thing holds the head up where the two
// meet across kSeenTouch columns at least: a corner of the head on the tip of a nut's side, a point
// across, is seen as the head beside the nut, not on it. `fall` is how far the head comes down from
// where it is drawn now (less than 0 when a thing already reaches into it), `under` the things it
// meets there.
struct Landing {
    float fall = 0;
    std::vector<cocos2d::Node*> under;
};

Landing landingOf(cocos2d::Node* hammer, const std::vector<cocos2d::Node*>& items, float belt) {
    Landing landing;
    const PaintedEdge head = paintedEdge(hammer, EdgeSide::Bottom);
    const float left = head.x0;
    const float right = head.x0 + static_cast<float>(head.y.size());
    float fall = std::numeric_limits<float>::infinity();
    for (float bottom : head.y)
        if (!std::isnan(bottom)) fall = std::min(fall, bottom - belt);
    if (std::isinf(fall)) return landing;
    // How far the head comes down onto each thing: the fall at which the kSeenTouch-th column meets it.
    std::vector<std::pair<cocos2d::Node*, float>> onto;
    const size_t seen = static_cast<size_t>(kSeenTouch);
    for (cocos2d::Node* item : items) {
        const cocos2d::Rect box = DomUtils::getWorldBoundingBox(item);
        if (!item->isVisible() || box.getMaxX() <= left || box.getMinX() >= right) continue;
        const PaintedEdge top = paintedEdge(item, EdgeSide::Top);
        std::vector<float> apart;
        for (size_t i = 0; i < head.y.size(); ++i) {
            const float t = top.at(head.x0 + static_cast<float>(i));
            if (!std::isnan(head.y[i]) && !std::isnan(t)) apart.push_back(head.y[i] - t);
        }
        if (apart.size() < seen) continue;
        std::nth_element(apart.begin(), apart.begin() + static_cast<std::ptrdiff_t>(seen - 1), apart.end());
        onto.emplace_back(item, apart[seen - 1]);
        fall = std::min(fall, apart[seen - 1]);
    }
    landing.fall = fall;
    for (const auto& [item, at] : onto)
        if (at <= fall + kResting) landing.under.push_back(item);
    return landing;
}
}  // namespace

NailActivityLayer* NailActivityLayer::create() { return createActivityLayer<NailActivityLayer>(); }

NailActivityLayer::NailActivityLayer() : chrome(std::make_unique<ActivityChrome>(this, nailValues())) { chrome->countLives(); }

NailActivityLayer::~NailActivityLayer() {
    chrome->leave();
    itemList.clear();
    beltList.clear();
}

void NailActivityLayer::onEnter() {
    // Only the colour and size change: the layer already runs its own initialisation.
    initWithColor(cocos2d::Color4B(8, 36, 64, 255));
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

void NailActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    hitHammer();
}

void NailActivityLayer::loadView() {
    chrome->takeVisibleArea();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    loadBackGround();
    baseLine = origin.y + 0.2f * visible.height;
    chrome->addNavigation([this] { navigateCallback(); });
    DigitBoardStyle board;
    board.selector = "NailScoreboard";
    board.image = asset_scoreboard;
    board.labelColour = "0000FF";
    board.digitColour = cocos2d::Color3B::BLUE;
    board.labelAt = cocos2d::Vec2(0.4f, 0.5f);
    board.digitScale = 0.7f;
    board.digitsXFactor = 1.25f;
    chrome->addDigitBoard(board, [origin, visible](cocos2d::Sprite* b) {
        return cocos2d::Vec2(origin.x + 0.99f * visible.width - 0.5f * b->getContentSize().width,
                             origin.y + 0.984f * visible.height - 0.5f * b->getContentSize().height - Utilities::getNavButtonsYOffset());
    });
    itemList.clear();
    addObjects();
    createBonusElements();
    createHurdleElements();
    addLives();
    addStrikeSign();
    addStrikeMark();
    addTapHand();
    scheduleObjectMove(3.0f);
    chrome->scheduleBoardSwitch();
}

void NailActivityLayer::loadBackGround() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        background->setPosition(cocos2d::Vec2(0.5f * visible.width, 0.5f * visible.height));
        addChild(background, 1);
    }
    const cocos2d::Size belt = Utilities::getSpriteDimensions(asset_belt);
    beltGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(origin.x - belt.width, origin.y, 4 * belt.width, belt.height),
                                                          Controls::LayoutGrid::Kind6, 1, 4);
    if (beltGrid && beltGrid->locations.size() >= 4) {
        for (size_t i = 1; i < 4; ++i) {
            cocos2d::Sprite* segment = cocos2d::Sprite::create(asset_belt);
            if (!segment) break;
            segment->setPosition(beltGrid->locations[i]);
            DomUtils::setSelector(segment, "belt");
            addWheelsToBelt(segment);
            addChild(segment, 10);
        }
        scrollSelector(this, "belt", beltGrid->locations.front(), beltGrid->locations.back(), beltSpeed, kBeltTag, beltList);
    }
    hammer = cocos2d::Sprite::create(asset_hammer);
    if (hammer) {
        hammer->setPosition(cocos2d::Vec2(origin.x + 0.5f * visible.width, origin.y + visible.height - 0.5f * hammer->getContentSize().height));
        hammer->setName("ready");
        addChild(hammer, 10000);
    }
}

void NailActivityLayer::addWheelsToBelt(cocos2d::Node* belt) {
    const cocos2d::Size size = belt->getBoundingBox().size;
    Controls::GridSchema* wheels =
        Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, size.width, 0.4f * size.height), Controls::LayoutGrid::Kind6, 1, 5);
    if (!wheels) return;
    for (const cocos2d::Vec2& at : wheels->locations) {
        cocos2d::Sprite* wheel = cocos2d::Sprite::create(asset_wheel);
        if (!wheel) return;
        wheel->setPosition(at);
        DomUtils::setSelector(wheel, "wheel");
        wheel->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(2.0f, -360.0f), (1u << 30) - 1));
        belt->addChild(wheel, 10);
    }
}

cocos2d::Sprite* NailActivityLayer::createItem(const std::string& frame1, const std::string& frame2, const std::string& selector) {
    cocos2d::Sprite* item = cocos2d::Sprite::create(Utilities::format(asset_item_format, frame1));
    if (!item) {
        cocos2d::log("NailActivityLayer: no picture \"%s\"", frame1.c_str());
        return nullptr;
    }
    auto record = std::make_unique<NailItemRecord>();
    record->values["frame1"] = frame1;
    record->values["frame2"] = frame2;
    DomUtils::setData(item, kRecordKey, record.get());
    records.push_back(std::move(record));
    DomUtils::setSelector(item, selector);
    return item;
}

void NailActivityLayer::addObjects() {
    std::vector<std::pair<std::string, std::string>> kinds(std::begin(kObjectKinds), std::end(kObjectKinds));
    seededShuffle(kinds);
    kindCount = static_cast<unsigned>(kinds.size());
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
        if (cocos2d::Sprite* object = createObject(kinds[static_cast<size_t>(i)], i)) itemList.push_back(object);
}

cocos2d::Sprite* NailActivityLayer::createObject(const std::pair<std::string, std::string>& kind, int i) {
    cocos2d::Sprite* object = createItem(kind.first, kind.second, "object_" + Utilities::itos(i + 1));
    if (!object) return nullptr;
    object->setPosition(cocos2d::Vec2(chrome->origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(50, 180),
                                      baseLine + 0.5f * object->getBoundingBox().size.height));
    object->setTag(kArmedTag);
    addChild(object, 600);
    return object;
}

void NailActivityLayer::createBonusElements() {
    goldNut = createItem("nut_gold", "nut_gold_open", "nut_gold");
    if (!goldNut) return;
    goldNutStart = cocos2d::Vec2(chrome->origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(80, 120),
                                 baseLine + 0.5f * goldNut->getBoundingBox().size.height);
    goldNut->setPosition(goldNutStart);
    addChild(goldNut, 600);
    itemList.push_back(goldNut);
}

void NailActivityLayer::createHurdleElements() {
    const float x = goldNut ? goldNutStart.x : chrome->origin.x + chrome->visible.width + 100;
    spidersBox = createItem("spiders_box", "box_open", "bugs");
    wormsBox = createItem("worms_box", "box_open", "worms");
    for (cocos2d::Sprite* box : {spidersBox, wormsBox}) {
        if (!box) continue;
        box->setPosition(cocos2d::Vec2(x, baseLine + 0.5f * box->getBoundingBox().size.height));
        addChild(box, 700);
        itemList.push_back(box);
    }
}

void NailActivityLayer::addLives() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    cocos2d::Sprite* bar = cocos2d::Sprite::create(asset_life_bar);
    if (!bar) {
        cocos2d::log("NailActivityLayer: no life bar \"%s\"", asset_life_bar);
        return;
    }
    const cocos2d::Size barSize = bar->getBoundingBox().size;
    const float offset = Utilities::getNavButtonsYOffset();
    const cocos2d::Rect rect(origin.x + visible.width - 1.05f * barSize.width, origin.y + 0.82f * visible.height - 1.5f * offset, barSize.width,
                             barSize.height);
    bar->setPosition(cocos2d::Vec2(rect.getMidX(), rect.getMidY()));
    addChild(bar, 500);
    addHearts(this, asset_life, "lifeSet_{0}", chrome->heartSlots, chrome->lives, rect, 0.0f);
}

// What the hammer is for: a card between the back button and the hammer with the letter n and a
// picture of each kind of thing to strike (a nail, a needle, a net, "no" and a nut). The boxes of
// spiders and worms are not on it.
void NailActivityLayer::addStrikeSign() {
    if (!hammer) return;
    const char* const samples[] = {"nail", "needle", "net", "no", "nut_1"};
    const int cells = 1 + static_cast<int>(std::size(samples));
    const cocos2d::Size visible = chrome->visible;
    const cocos2d::Rect back = Utilities::getNavigationButtonBox();
    const float gap = 0.02f * visible.width;
    const float left = back.getMaxX() + gap;
    const float room = hammer->getBoundingBox().getMinX() - gap - left;
    const float cell = std::min(0.12f * visible.height, room / (cells + 0.5f));
    if (cell <= 0) return;
    const cocos2d::Size size((cells + 0.5f) * cell, 1.3f * cell);
    cocos2d::Node* sign = cocos2d::Node::create();
    sign->setContentSize(size);
    sign->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    sign->setPosition(cocos2d::Vec2(left + 0.5f * size.width, back.getMidY()));
    DomUtils::setSelector(sign, "strikeSign");
    if (cocos2d::Sprite* card = cocos2d::Sprite::create(asset_life_bar)) {
        card->setScale(size.width / card->getContentSize().width, size.height / card->getContentSize().height);
        card->setPosition(cocos2d::Vec2(0.5f * size.width, 0.5f * size.height));
        sign->addChild(card, 0);
    }
    const float y = 0.5f * size.height;
    if (cocos2d::Label* letter = Controls::QvLabel::createQuizTextBoldLabel("n", 0.9f * cell)) {
        letter->setTextColor(cocos2d::Color4B::WHITE);
        letter->setPosition(cocos2d::Vec2(0.75f * cell, y));
        sign->addChild(letter, 1);
    }
    for (int i = 0; i < static_cast<int>(std::size(samples)); ++i) {
        cocos2d::Sprite* picture = cocos2d::Sprite::create(Utilities::format(asset_item_format, samples[i]));
        if (!picture) continue;
        picture->setScale(0.9f * cell / std::max(picture->getContentSize().width, picture->getContentSize().height));
        picture->setPosition(cocos2d::Vec2((i + 1.75f) * cell, y));
        sign->addChild(picture, 1);
    }
    addChild(sign, 500);
}

// Where the hammer strikes: a red and white target on the belt's edge right under the hammer's head,
// wherever the tap was. It lies below the line the things ride on and under them, so it never hides one.
void NailActivityLayer::addStrikeMark() {
    if (!hammer) return;
    cocos2d::DrawNode* mark = cocos2d::DrawNode::create();
    const float rx = 0.45f * hammer->getBoundingBox().size.width;
    const float ry = 0.03f * chrome->visible.height;
    const cocos2d::Vec2 centre(rx, ry);
    const cocos2d::Color4F red(0.86f, 0.1f, 0.12f, 1.0f);
    const float rings[] = {1.0f, 0.7f, 0.4f};
    for (int i = 0; i < 3; ++i)
        mark->drawSolidCircle(centre, rings[i] * rx, 0.0f, 48, 1.0f, ry / rx, i == 1 ? cocos2d::Color4F::WHITE : red);
    mark->setContentSize(cocos2d::Size(2 * rx, 2 * ry));
    mark->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    mark->setPosition(cocos2d::Vec2(hammer->getPositionX(), baseLine - ry));
    DomUtils::setSelector(mark, "strikeMark");
    addChild(mark, 300);
}

// Nothing says that a tap strikes: a hand taps in the free room beside the hammer's head from the
// start, and again when the child waits while a thing to strike comes along the belt, until the
// child taps (a tap anywhere strikes, the hand's place too).
void NailActivityLayer::addTapHand() {
    if (!hammer) return;
    addTapSign(this, {hammer, {}, false,
                      [this] {
                          const cocos2d::Rect head = hammer->getBoundingBox();
                          return cocos2d::Vec2(head.getMaxX() + 0.6f * head.size.width, head.getMinY() + 0.35f * head.size.height);
                      },
                      [this] { return !chrome->gameOver; }, nullptr, [this] { return somethingToStrikeComes(); }});
}

// Whether a thing the hammer should strike (not a box) is on the belt in the window, still to come
// under the hammer.
bool NailActivityLayer::somethingToStrikeComes() {
    if (!hammer) return false;
    const cocos2d::Rect window(chrome->origin, chrome->visible);
    const float hammerRight = hammer->getBoundingBox().getMaxX();
    for (cocos2d::Node* item : itemList) {
        const std::string selector = DomUtils::getSelector(item);
        if (item->getTag() != kArmedTag || selector == "bugs" || selector == "worms" || !item->isVisible()) continue;
        const cocos2d::Rect box = item->getBoundingBox();
        if (box.getMinX() > hammerRight && window.containsPoint(cocos2d::Vec2(box.getMidX(), box.getMidY()))) return true;
    }
    return false;
}

void NailActivityLayer::scheduleObjectMove(float delay) {
    scheduleOnce([this](float) { moveObject(); }, delay, "objectKey" + Utilities::itos(static_cast<int>(nextObject)));
}

void NailActivityLayer::moveObject() {
    if (cocos2d::Node* object = DomUtils::querySelector(this, "object_" + Utilities::itos(static_cast<int>(nextObject + 1)))) {
        const cocos2d::Vec2 p = object->getPosition();
        const float targetX = chrome->origin.x - Utilities::getRandomNumberWithinRange(70, 120);
        const int d = Utilities::getRandomNumberWithinRange(0, 10);
        if (d < 4 && showBonusElement(targetX, p.y)) {
            cocos2d::log("showBonusElement");
        } else if (d < 8) {
            showHurdleElement(targetX, p.y);
        } else {
            runPass(object, cocos2d::Vec2(targetX, p.y), beltSpeed, [this, object] { resetObject(object); });
        }
    }
    if (kindCount > 0) nextObject = (nextObject + 1) % kindCount;
    scheduleObjectMove(Utilities::getRandomNumberWithinRange(150, 200) / 100.0f);
}

bool NailActivityLayer::showBonusElement(float x, float) {
    if (!goldNut || runsAction(goldNut, kGoldNutRunTag) || chrome->lives >= chrome->heartSlots) return false;
    goldNut->stopAllActions();
    goldNut->setPosition(goldNutStart);
    runPass(goldNut, cocos2d::Vec2(x, goldNut->getPositionY()), beltSpeed, [this] { resetObject(goldNut); }, kGoldNutRunTag);
    return true;
}

void NailActivityLayer::showHurdleElement(float x, float) {
    if (chrome->lives == 0) return;
    const int c = Utilities::getRandomNumberWithinRange(0, 2);
    cocos2d::Sprite* box = nullptr;
    if (c == 0 && spidersBox && !runsAction(spidersBox, kBoxRunTag))
        box = spidersBox;
    else if (wormsBox && !runsAction(wormsBox, kBoxRunTag))
        box = wormsBox;
    if (!box) return;
    box->stopAllActions();
    runPass(box, cocos2d::Vec2(x, box->getPositionY()), beltSpeed, [this, box] { resetObject(box); }, kBoxRunTag);
}

void NailActivityLayer::resetObject(cocos2d::Node* item) {
    item->setTag(kArmedTag);
    if (NailItemRecord* record = recordOf(item)) showPicture(item, record->values["frame1"]);
    if (cocos2d::Node* creatures = item->getChildByName("childFrames")) {
        creatures->stopAllActions();
        creatures->removeFromParentAndCleanup(true);
    }
}

// The head comes down onto what lies under it (landingOf) and strikes what it meets there, nothing
// that comes by later. A tap is judged on the frame drawn next, after the belt's move of that frame,
// so the child sees the head down on what it struck. It stays down long enough to be seen, resting
// each frame on what lies under it as the belt moves (down onto the belt when what it struck has slid
// from under it, up onto a thing carried into it): the child never sees it hang in the air, nor a
// thing pass behind it. After 0.2 s more up, the hammer is ready again.
void NailActivityLayer::hitHammer() {
    if (!hammer || chrome->gameOver || hammer->getName() == "hitting") return;
    hammer->setName("hitting");
    hammerRest = hammer->getPosition();
    afterTheBeltMoves([this] { landHammer(); });
}

// `then` runs in the coming frame once everything has moved, before it is drawn; not at all when the
// layer has left the scene or is gone by then (nothing holds the layer for it, so a program that ends
// meanwhile leaves nothing behind). The game's end stops the layer's own callbacks: these go on, so
// the last strike finishes as every strike does.
void NailActivityLayer::afterTheBeltMoves(std::function<void()> then) {
    cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [this, alive = std::weak_ptr<bool>(alive), then = std::move(then)] {
            if (!alive.expired() && isRunning()) then();
        });
}

void NailActivityLayer::landHammer() {
    showFrame(hammer, asset_strike);
    const Landing landing = landingOf(hammer, itemList, convertToWorldSpace(cocos2d::Vec2(0, baseLine)).y);
    hammer->setPositionY(hammerRest.y - landing.fall / std::max(0.001f, getScaleY()));
    landedOn = landing.under;
    detectObjectHit();
    landedOn.clear();
    headDownFor = 0;
    afterTheBeltMoves([this] { watchHead(); });
}

// Each frame the head is down: up again after kHeadDown; until then it rests on what lies under it
// now (the belt's move slid what it struck, or carried a thing into it).
void NailActivityLayer::watchHead() {
    headDownFor += cocos2d::Director::getInstance()->getDeltaTime();
    if (headDownFor >= kHeadDown) {
        liftHammer();
        return;
    }
    const Landing now = landingOf(hammer, itemList, convertToWorldSpace(cocos2d::Vec2(0, baseLine)).y);
    if (now.fall > kResting || now.fall < -kResting)
        hammer->setPositionY(hammer->getPositionY() - now.fall / std::max(0.001f, getScaleY()));
    afterTheBeltMoves([this] { watchHead(); });
}

void NailActivityLayer::liftHammer() {
    showFrame(hammer, asset_hammer);
    hammer->setPosition(hammerRest);
    for (cocos2d::Node* item : struck)
        if (item->getTag() == kSpentTag) showStruck(item);
    struck.clear();
    hammer->runAction(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(kHammerUp), cocos2d::CallFunc::create([this] { hammer->setName("ready"); }), nullptr));
}

// Runs as the head lands: it struck what it came down on. The score and the hearts change at once;
// what the strike did to the thing shows once the head is up off it (liftHammer).
void NailActivityLayer::detectObjectHit() {
    if (chrome->gameOver) return;
    for (cocos2d::Node* item : landedOn) {
        if (item->getTag() == kSpentTag) continue;
        cocos2d::log("hit");
        item->setTag(kSpentTag);
        struck.push_back(item);
        const std::string selector = DomUtils::getSelector(item);
        if (selector == "bugs" || selector == "worms") {
            hammerMissed();
        } else if (selector == "nut_gold") {
            chrome->addScore(10);
            chrome->gainLife("lifeSet_{0}");
        } else {
            chrome->addScore(3);
        }
    }
}

// What a strike did: the thing's struck picture, and the creatures crawling out of a box.
void NailActivityLayer::showStruck(cocos2d::Node* item) {
    if (NailItemRecord* record = recordOf(item)) showPicture(item, record->values["frame2"]);
    const std::string selector = DomUtils::getSelector(item);
    if (selector != "bugs" && selector != "worms") return;
    const std::string format = Utilities::format(asset_crawl_format, selector, selector, "{0}");
    if (cocos2d::Sprite* creatures = cocos2d::Sprite::create(Utilities::format(format, 0))) {
        creatures->setName("childFrames");
        creatures->setPosition(cocos2d::Vec2(0.5f * item->getContentSize().width, 0.5f * item->getContentSize().height));
        if (cocos2d::Animate* crawl = frameAnimation(format, {0, 1, 2, 3, 4, 5, 6, 7}, 0.2f, false))
            creatures->runAction(cocos2d::Repeat::create(crawl, 6));
        item->addChild(creatures, 20);
    }
}

void NailActivityLayer::hammerMissed() {
    Services::AudioManager::getInstance()->playAudioFromId("effect_drop");
    if (chrome->loseLife("lifeSet_{0}")) callComplete();
}

void NailActivityLayer::callComplete() {
    if (chrome->gameOver) return;
    chrome->over();
    // The belt stops, and with it what rides on it: nothing slides on a still belt.
    for (cocos2d::Node* segment : beltList) segment->stopAllActions();
    for (cocos2d::Node* item : itemList) item->stopAllActions();
    // The strike that ended the game finishes as every strike does: the head is seen down on the box.
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton),
                    [this] { replayActivity(); });
}

void NailActivityLayer::replayActivity() { chrome->replay(); }

void NailActivityLayer::navigateCallback() { chrome->navigateBack(); }

}  // namespace Playfold
}  // namespace QvApp

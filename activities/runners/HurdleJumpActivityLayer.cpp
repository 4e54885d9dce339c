/*
 * Runs a side-scrolling jumping game: the dog keeps its x while scenery, road, hurdles and bonuses
 * move left past it, and a tap makes it jump. Entering the scene builds the picture in loadView,
 * which then starts two timers. One leads to moveHurdle, which sends a hurdle or a bonus and books
 * its own next turn; the other tests the hurdles against the dog 20 times a second. A hit goes
 * through runnerHit to the lives and, at the end, to callComplete, while unhurt jumps score
 * through JumpScore. movingList holds what callComplete must stop.
 */
#include "Playfold/HurdleJumpActivityLayer.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"
#include "resources/AudioManager.h"
#include "runners/JumpScore.h"
#include "runners/RunnerParts.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "activities/dog_quiz/dog_quiz_sky.png";
const char* const asset_heart = "common/scenes/scene200/rws200_life_enable.png";
const char* const asset_scoreboard = "common/scenes/scene200/rws200_scoreboard.png";
// These keys live on the layer beside the hurdleKey timers and the two that JumpScore schedules
// there, so a new key must differ from them: a node holds one timer per key.
const char* const collisionCheckKey = "hurdle_check";
const char* const bonusCheckKey = "detectBonusCollection";
const char* const asset_grass_back = "activities/dog_quiz/dog_quiz_grass_back_{0}.png";
const char* const asset_road = "activities/dog_quiz/dog_quiz_road.png";

// Tags for actions, not for nodes. The run and the jump both play on the dog, so their tags must
// differ: take-off stops the one and leaves the other alone.
constexpr int kRunningTag = 4096;
constexpr int kJumpTag = 1234;
constexpr int kBonusPassTag = 3333;
constexpr int kScrollTag = 2048;
constexpr int kGroundTag = 1024;

// The row has seven heart places and the game starts with five lives, so two places are spare at
// first for lives gained from bones.
ChromeValues hurdleJumpValues() {
    ChromeValues v;
    v.className = "HurdleJumpActivityLayer";
    v.music = "common/music/casual/tunmere_buddy.mp3";
    v.musicVolume = 0.3f;
    v.bannerId = "QVAdId_HurdleJump_Top";
    v.group = InterstitialGroup::Time;
    v.highScoreKey = "HurdleJumpActivityHighScore";
    v.startCode = 3518;
    v.replayCode = 3519;
    v.overCode = 3520;
    v.heartSlots = 7;
    v.lives = 5;
    return v;
}
}  // namespace

HurdleJumpActivityLayer* HurdleJumpActivityLayer::create() { return createActivityLayer<HurdleJumpActivityLayer>(); }

// The score callback looks chrome up when a jump settles, not now, and gets the 3 points given
// here.
HurdleJumpActivityLayer::HurdleJumpActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, hurdleJumpValues())),
      speed(std::make_unique<OscillatingSpeed>(OscillatingSpeed{300.0f, 300.0f, 700.0f, 5.0f})),
      jumpScore(std::make_unique<JumpScore>(this, 3, [this](int points) { chrome->addScore(points); })) {
    chrome->countLives();
    hurdleImages = {"common/chrome/hurdles/hurdle_set1_x_large/hurdle_set1_x_large_cactus_1.png",
                    "common/chrome/hurdles/hurdle_set1_x_large/hurdle_set1_x_large_cactus_2.png", "activities/dog_quiz/dog_quiz_log.png"};
    // Each name is the prefix of the keys below: dog gives dog_imgUri, dog_frame_format and
    // dog_bonus_1 onward. A new character needs them all, since a lookup with a missing key yields
    // an empty entry and no error.
    characters = {"dog"};
    characterAssets["dog_imgUri"] = "common/scenes/scene200/rws200_dog_walking_frame_1.png";
    characterAssets["dog_frame_format"] = "common/scenes/scene200/rws200_dog_walking_frame_{0}.png";
    // A record is the picture, then the name by which detectBonusCollection picks the reward. The
    // numbers must run from 1 to bonusKindCount without a gap, because showBonusElement draws one
    // of them and reads the record unchecked.
    bonusKinds["dog_bonus_1"] = {"common/scenes/scene200/rws200_dog_bone.png", "bone"};
    bonusKinds["dog_bonus_2"] = {"common/scenes/scene200/rws200_letter_d.png", "letter_d"};
    bonusKinds["dog_bonus_3"] = {"activities/dog_quiz/dog_quiz_donut.png", "donut"};
    bonusKinds["dog_bonus_4"] = {"common/shapes/shape_set15/shape_set15_xx_large/shape_set15_xx_large_hexagon.png", "diamond"};
}

HurdleJumpActivityLayer::~HurdleJumpActivityLayer() {
    chrome->leave();
    hurdleList.clear();
    movingList.clear();
}

void HurdleJumpActivityLayer::onEnter() {
    // Only the colour and size change: the layer already runs its own initialisation.
    initWithColor(cocos2d::Color4B(130, 255, 255, 255));
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

// The touches are not looked at: a tap anywhere counts, and several fingers lifted in one event
// make one jump.
void HurdleJumpActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    jumpRunner();
}

void HurdleJumpActivityLayer::loadView() {
    // Must come first: the origin and visible size copied below are read from chrome again by the
    // methods that build the scene.
    chrome->takeVisibleArea();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    loadBackGround();
    // Sets groundY, so it has to run before the dog and the hurdles are placed.
    createMovingGround();
    createAndAddRunnerNode();
    runningAnimation();
    chrome->addNavigation([this] { navigateCallback(); });
    chrome->addTopRightDigitBoard("HurdleJumpScoreboard", asset_scoreboard);
    if (cocos2d::Sprite* sun = cocos2d::Sprite::create("activities/dog_quiz/dog_quiz_sun.png")) {
        sun->setPosition(cocos2d::Vec2(origin.x + 0.25f * visible.width, origin.y + 0.75f * visible.height));
        addChild(sun, 4);
    }
    hurdleList.clear();
    addHurdles();
    addHearts(this, asset_heart, "heartSet_{0}", chrome->heartSlots, chrome->lives,
              chrome->clearOfTheBoard(heartRowRect(origin, visible, asset_heart, chrome->heartSlots,
                                                   origin.y + 0.8f * visible.height - 0.5f * Utilities::getNavButtonsYOffset())));
    scheduleCollisionCheck();
    scheduleHurdleMove(3.0f);
    chrome->scheduleBoardSwitch();
    // Nothing says what a tap does: a hand taps over the runner's head until the child taps.
    addTapSign(this, {runner, hurdleList, false, [this] { return tapSignAbove(runner); },
                      [this] { return !chrome->gameOver; }});
}

void HurdleJumpActivityLayer::loadBackGround() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    const float v = speed->value;
    if (cocos2d::Sprite* sky = cocos2d::Sprite::create(asset_background)) {
        sky->setPosition(cocos2d::Vec2(0.5f * visible.width, 0.5f * visible.height));
        addChild(sky, 1);
    }
    const cocos2d::Size meadow = Utilities::getSpriteDimensions(Utilities::format(asset_grass_back, 1));
    // One row of five columns, each a meadow wide, beginning one meadow left of the window. Parts
    // leave at the first column; the other four hold the parts. The way from the last column to
    // the first is four widths, as long as the four parts together, so a part put back at the end
    // closes the row without a gap.
    sceneryGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(origin.x - meadow.width, origin.y, 5 * meadow.width, meadow.height),
                                                             Controls::LayoutGrid::Kind6, 1, 5);
    // Without the grid the sky stands alone. The return also keeps moveBgParts from using a null
    // sceneryGrid.
    if (!sceneryGrid || sceneryGrid->locations.size() < 5) return;
    std::vector<std::string> decorations = {"dog_quiz_bush_1", "dog_quiz_bush_2", "dog_quiz_bush_3", "dog_quiz_butterfly", "dog_quiz_bee",
                                            "dino_frame_1"};
    // Four of the six names are used, so each game leaves two decorations out.
    seededShuffle(decorations);
    for (int k = 0; k < 4; ++k) {
        const cocos2d::Vec2 at = sceneryGrid->locations[static_cast<size_t>(k + 1)];
        // Gives 1, 2, 1, 2 for k = 0 to 3. An even number of parts keeps the two pictures
        // alternating where the last part meets the first again.
        const int m = (k % 2) + 1;
        cocos2d::Sprite* back = cocos2d::Sprite::create(Utilities::format(asset_grass_back, m));
        if (!back) continue;
        back->setPosition(at);
        DomUtils::setSelector(back, "backBush");
        addChild(back, 10);
        // Shared by the tree and the decoration, which therefore stand at the same x. It is
        // measured inside the back picture, whose children scroll with it and need no action of
        // their own.
        const float t = static_cast<float>(Utilities::getRandomNumberWithinRange(60, 500));
        if (cocos2d::Sprite* tree = cocos2d::Sprite::create(Utilities::format("activities/dog_quiz/dog_quiz_tree_{0}.png", (k % 4) + 1))) {
            tree->setPosition(cocos2d::Vec2(t, 0.28f * visible.height + 0.5f * tree->getContentSize().height));
            DomUtils::setSelector(tree, "tree");
            back->addChild(tree, -1);
        }
        const std::string& entry = decorations[static_cast<size_t>(k)];
        cocos2d::Sprite* decoration = nullptr;
        if (entry == "dino_frame_1") {
            decoration = cocos2d::Sprite::create(Utilities::format("activities/dog_quiz/dinosaur_movement/{0}.png", entry));
            if (decoration) {
                // The dinosaur is drawn in its own colours: a child knows it by them.
                decoration->setScale(0.7f);
                if (cocos2d::Sprite* rocks = cocos2d::Sprite::create("activities/dog_quiz/dinosaur_movement/dino_frame_rocks.png")) {
                    rocks->setPosition(cocos2d::Vec2(0.5f * decoration->getContentSize().width, 0.5f * decoration->getContentSize().height));
                    decoration->addChild(rocks);
                }
                decoration->setPosition(cocos2d::Vec2(t, 0.5f * decoration->getContentSize().height + 0.24f * visible.height));
            }
        } else {
            decoration = cocos2d::Sprite::create(Utilities::format("activities/dog_quiz/{0}.png", entry));
            if (decoration) decoration->setPosition(cocos2d::Vec2(t, 0.5f * decoration->getContentSize().height + 0.28f * visible.height));
        }
        if (decoration) {
            DomUtils::setSelector(decoration, "bush");
            back->addChild(decoration, 1);
        }
        // At 5 the hills lie behind the meadow (10); at 800 the front grass covers the dog (500)
        // and the hurdles (600).
        for (auto [format, selector, z] : {std::tuple{"activities/dog_quiz/dog_quiz_hill_{0}.png", "mountain", 5},
                                           std::tuple{"activities/dog_quiz/dog_quiz_grass_front_{0}.png", "frontBush", 800}}) {
            if (cocos2d::Sprite* part = cocos2d::Sprite::create(Utilities::format(format, m))) {
                part->setPosition(at);
                DomUtils::setSelector(part, selector);
                addChild(part, z);
            }
        }
    }
    // Slower layers look farther away: with v = 300 the hills go at 60, the back meadow at 150 and
    // the front grass at 300. v is read once at loading, so the changes moveHurdle makes to the
    // speed are not passed on to the scenery.
    moveBgParts("backBush", 0.5f * v);
    moveBgParts("mountain", 0.2f * v);
    moveBgParts("frontBush", v);
}

void HurdleJumpActivityLayer::moveBgParts(const std::string& selector, float partSpeed) {
    for (cocos2d::Node* part : DomUtils::querySelectorAll(this, selector)) {
        const cocos2d::Vec2 end(sceneryGrid->locations.front().x, part->getPositionY());
        const cocos2d::Vec2 restart(sceneryGrid->locations.back().x, part->getPositionY());
        scrollForever(part, end, restart, partSpeed, kScrollTag);
        movingList.push_back(part);
    }
}

void HurdleJumpActivityLayer::createMovingGround() {
    const cocos2d::Size road = Utilities::getSpriteDimensions(asset_road);
    const cocos2d::Vec2 origin = chrome->origin;
    // The one line the dog and the hurdles stand on: the middle of the road.
    groundY = origin.y + 0.5f * road.height;
    // The same loop as the scenery, with four columns for three pieces: each piece travels three
    // road widths, the length of the three in a row.
    groundGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(origin.x - road.width, origin.y, 4 * road.width, road.height),
                                                            Controls::LayoutGrid::Kind6, 1, 4);
    // groundY is already set, so the dog and the hurdles have their line even when the road cannot
    // be laid.
    if (!groundGrid || groundGrid->locations.size() < 4) return;
    for (size_t i = 1; i < 4; ++i) {
        if (cocos2d::Sprite* piece = cocos2d::Sprite::create(asset_road)) {
            piece->setPosition(groundGrid->locations[i]);
            DomUtils::setSelector(piece, "groundPart");
            addChild(piece, 100);
        }
    }
    auto whole = [](const cocos2d::Vec2& p) { return cocos2d::Vec2(std::round(p.x), std::round(p.y)); };
    scrollSelector(this, "groundPart", whole(groundGrid->locations.front()), whole(groundGrid->locations.back()), speed->value, kGroundTag,
                   movingList);
}

void HurdleJumpActivityLayer::createAndAddRunnerNode() {
    const std::string name = characters[currentCharacter];
    runner = cocos2d::Sprite::create(characterAssets[Utilities::format("{0}_imgUri", name)]);
    // runner stays null from here on, which is why the run, the jump and the bonus methods test
    // it.
    if (!runner) {
        cocos2d::log("HurdleJumpActivityLayer: no %s picture, nothing to play", name.c_str());
        return;
    }
    DomUtils::setSelector(runner, "runner");
    runner->setScale(0.9f);
    // The dog stands on the road: the foot of its picture, as drawn at its scale, on the ground line.
    runnerBase = cocos2d::Vec2(chrome->origin.x + 0.12f * chrome->visible.width,
                               groundY + 0.5f * runner->getScaleY() * runner->getContentSize().height);
    // A sprite is placed by its centre, so half the drawn height is added to the ground line: with
    // groundY 60 and a picture 200 high, 60 + 0.5 * 0.9 * 200 = 150.
    runner->setPosition(runnerBase);
    addChild(runner, 500);
}

void HurdleJumpActivityLayer::runningAnimation() {
    if (!runner) return;
    const std::string format = characterAssets[Utilities::format("{0}_frame_format", characters[currentCharacter])];
    if (cocos2d::Animate* walk = frameAnimation(format, {1, 2, 3, 4, 3, 2, 1}, 0.1f, false)) {
        auto* forever = cocos2d::RepeatForever::create(walk);
        forever->setTag(kRunningTag);
        runner->runAction(forever);
    }
    // Done even when no frames load, because jumpRunner takes membership as the sign that the dog
    // is running. Take-off removes the dog and landing comes back here, so it is listed once.
    movingList.push_back(runner);
}

void HurdleJumpActivityLayer::leaveMovingList(cocos2d::Node* node) {
    movingList.erase(std::remove(movingList.begin(), movingList.end(), node), movingList.end());
}

void HurdleJumpActivityLayer::jumpRunner() {
    // One jump at a time. The landing callback sets the name back while its sequence is still on
    // the dog, so the action tag is tested as well.
    if (!runner || chrome->gameOver || runner->getName() == "jumping" || runsAction(runner, kJumpTag)) return;
    if (std::find(movingList.begin(), movingList.end(), runner) != movingList.end()) {
        runner->stopActionByTag(kRunningTag);
        leaveMovingList(runner);
    }
    // Aiming at the stored base, not the current position, keeps repeated jumps from drifting. The
    // dog rises 110 and is down after 0.7 s; the callback then restarts the run and JumpScore's
    // wait of 0.5 s. An unhurt jump tapped at 0 s scores at about 1.2 s, or sooner if another jump
    // takes off before that.
    auto* jump = cocos2d::Sequence::create(cocos2d::JumpTo::create(0.7f, runnerBase, 110, 1), cocos2d::CallFunc::create([this] {
                                               runner->setName("running");
                                               runningAnimation();
                                               jumpScore->landed();
                                           }),
                                           nullptr);
    jump->setTag(kJumpTag);
    runner->runAction(jump);
    runner->setName("jumping");
    jumpScore->takeOff();
}

// The hurdles are made once and sent again and again, each keeping the picture drawn for it.
// Selectors count from 1 while nextHurdle counts from 0. A picture that fails to load leaves its
// number unused, and moveHurdle lets that turn go by empty.
void HurdleJumpActivityLayer::addHurdles() {
    for (int i = 1; i <= static_cast<int>(hurdleCount); ++i) {
        // Drawn below the list's size: an index always names a picture.
        const std::string& image = hurdleImages[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(hurdleImages.size())))];
        cocos2d::Sprite* hurdle = cocos2d::Sprite::create(image);
        if (!hurdle) {
            cocos2d::log("HurdleJumpActivityLayer: no hurdle picture \"%s\"", image.c_str());
            continue;
        }
        // On the dog's ground line: a hurdle passing in front of the dog meets it unless it jumps.
        hurdle->setPosition(cocos2d::Vec2(chrome->origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(50, 180),
                                          groundY + 0.5f * hurdle->getContentSize().height));
        DomUtils::setSelector(hurdle, "hurdle_" + Utilities::itos(i));
        hurdle->setTag(kArmedTag);
        addChild(hurdle, 600);
        hurdleList.push_back(hurdle);
    }
}

// The key carries nextHurdle, so the counter must be advanced before this call. Each timer fires
// once; the chain goes on because moveHurdle books another.
void HurdleJumpActivityLayer::scheduleHurdleMove(float delay) {
    scheduleOnce([this](float) { moveHurdle(); }, delay, "hurdleKey" + Utilities::itos(static_cast<int>(nextHurdle)));
}

void HurdleJumpActivityLayer::moveHurdle() {
    // No timer is booked on this way out: the callback runs moveHurdle again and the chain resumes
    // there.
    if (holdUntilFirstTap(this, [this] { moveHurdle(); })) return;  // the child has not tapped yet
    const float targetX = chrome->origin.x - Utilities::getRandomNumberWithinRange(10, 100);
    // The upper bound is not drawn, so r is 0 to 9 and 7 turns in 10 ask for a bonus. While an
    // earlier bonus is still crossing, the hurdle goes whatever r is.
    const int r = Utilities::getRandomNumberWithinRange(0, 10);
    const bool bonusFree = !bonusElement || !runsAction(bonusElement, kBonusPassTag);
    if (r < 7 && bonusFree) {
        // A bonus instead: the same hurdle goes at the next turn.
        showBonusElement(targetX);
        scheduleHurdleMove(Utilities::getRandomNumberWithinRange(150, 250) / 100.0f);
        return;
    }
    if (cocos2d::Node* hurdle = DomUtils::querySelector(this, "hurdle_" + Utilities::itos(static_cast<int>(nextHurdle + 1)))) {
        // The tag is put back at the end of the pass, not at its start, so a hurdle is not armed
        // again while still crossing.
        runPass(hurdle, cocos2d::Vec2(targetX, hurdle->getPositionY()), speed->value, [hurdle] { hurdle->setTag(kArmedTag); });
        // Comes after runPass has taken its speed, so the change counts from the next hurdle or
        // bonus on.
        speed->change();
    }
    nextHurdle = (nextHurdle + 1) % hurdleCount;
    // Draws 150 to 249, which makes 1.50 to 2.49 s until the next turn.
    scheduleHurdleMove(Utilities::getRandomNumberWithinRange(150, 250) / 100.0f);
}

void HurdleJumpActivityLayer::showBonusElement(float x) {
    // Must precede the isScheduled test: the reset also unschedules the bonus check, and done
    // later it would leave the new bonus without one.
    if (bonusElement) resetBonusElement();
    if (!isScheduled(bonusCheckKey)) {
        cocos2d::log("Scheduler: %s", bonusCheckKey);
        schedule([this](float) { detectBonusCollection(); }, 0.05f, bonusCheckKey);
    }
    const int kind = Utilities::getRandomNumberWithinRange(0, static_cast<int>(bonusKindCount)) + 1;
    const std::vector<std::string>& record =
        bonusKinds[Utilities::format("{0}_bonus_{1}", characters[currentCharacter], kind)];
    bonusElement = cocos2d::Sprite::create(record[0]);
    if (!bonusElement || !runner) {
        cocos2d::log("HurdleJumpActivityLayer: no bonus picture \"%s\"", record[0].c_str());
        // The sprite has not been added to the layer, so the autorelease pool frees it and
        // dropping the pointer is enough.
        bonusElement = nullptr;
        return;
    }
    // Sets the bonus above the standing dog but within a jump's reach. With a dog picture 200
    // high, the dog's top is 90 above its base at scale 0.9 and the bonus's lower edge 110 above
    // it; the jump of 110 lifts the top to 200.
    const float y = runnerBase.y + 0.5f * runner->getContentSize().height + 0.5f * bonusElement->getContentSize().height + 10;
    bonusStart = cocos2d::Vec2(chrome->origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(20, 60), y);
    bonusElement->setPosition(bonusStart);
    bonusElement->setName(record[1]);
    DomUtils::setSelector(bonusElement, "bonusElement");
    if (record[1] == "letter_d") bonusElement->setColor(Utilities::parseHexColor("66bb6a"));
    if (record[1] == "donut") {
        // The carrier makes the pass unseen and upright while a child picture spins on it. A node
        // does not hand its opacity to its children by default, so the child still shows. At 60
        // degrees a second a full turn takes 6 s.
        bonusElement->setOpacity(0);
        bonusElement->setCascadeColorEnabled(false);
        if (cocos2d::Sprite* turning = cocos2d::Sprite::create(record[0])) {
            turning->setPosition(cocos2d::Vec2(0.5f * bonusElement->getContentSize().width, 0.5f * bonusElement->getContentSize().height));
            turning->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(1.0f, -60.0f)));
            bonusElement->addChild(turning);
        }
    }
    addChild(bonusElement, 600);
    // moveHurdle looks for this tag before it sends another bonus. A bonus that crosses uncaught
    // ends in resetBonusElement.
    runPass(bonusElement, cocos2d::Vec2(x, y), speed->value, [this] { resetBonusElement(); }, kBonusPassTag);
}

void HurdleJumpActivityLayer::resetBonusElement() {
    unschedule(bonusCheckKey);
    if (!bonusElement) return;
    bonusElement->setName("empty");
    bonusElement->stopAllActions();
    bonusElement->removeAllChildren();
    bonusElement->unscheduleAllCallbacks();
    // Never seen again: it leaves the layer.
    cocos2d::Node* finished = bonusElement;
    // Cleared before the node is removed, so that later turns and checks find no bonus instead of
    // a removed one.
    bonusElement = nullptr;
    finished->removeFromParent();
}

void HurdleJumpActivityLayer::scheduleCollisionCheck() {
    if (isScheduled(collisionCheckKey)) return;
    cocos2d::log("Scheduler: %s", collisionCheckKey);
    schedule([this](float dt) { updateTick(dt); }, 0.05f, collisionCheckKey);
}

void HurdleJumpActivityLayer::updateTick(float) { detectHurdleCollision(); }

// A hurdle hurts where the child sees it meet the dog: a painted pixel of the cactus or the log on
// one of the dog's. Their boxes, taken from the corner, stood off the pictures: a dog jumping
// before a cactus still well ahead of it lost a heart.
void HurdleJumpActivityLayer::detectHurdleCollision() {
    walkObstacles(hurdleList, runner, [this](cocos2d::Node*) { runnerHit(); });
}

void HurdleJumpActivityLayer::detectBonusCollection() {
    // A slight touch is not enough: the overlap must exceed 20 percent. After a catch the check
    // keeps running and returns here until the next bonus appears.
    if (!bonusElement || !runner || nodeOverlapPercentage(runner, bonusElement) <= 20) return;
    const std::string name = bonusElement->getName();
    if (name == "bone") {
        cocos2d::log("bonusType1 collected");
        Services::AudioManager::getInstance()->playAudioFromId("sound_of_dog");
        // The bone alone gives a life; the 5 points below come with all four kinds.
        chrome->gainLife();
    } else {
        // A name that is neither letter_d nor donut is spoken as the diamond, so a new kind needs
        // its own case here and in the log line.
        const char* word = name == "letter_d" ? "alphabet_object_dog" : name == "donut" ? "word_donut" : "shape_diamond";
        speakInTurn(this, {"alphabet_d", "alphabet_phonic_d", word});
        cocos2d::log("%s", name == "letter_d" ? "bonusType2 collected" : name == "donut" ? "bonusType3 collected" : "bonusType4 collected");
    }
    chrome->addScore(5);
    bonusElement->setPosition(bonusStart);
    cocos2d::Node* caught = bonusElement;
    caught->setName("empty");
    // Stopping the pass drops its end callback, so resetBonusElement does not run for a caught
    // bonus and the check stays scheduled.
    caught->stopAllActions();
    caught->removeAllChildren();
    caught->unscheduleAllCallbacks();
    bonusElement = nullptr;
    caught->removeFromParent();
}

void HurdleJumpActivityLayer::runnerHit() {
    // Needed for hits on the ground too: a jump begun within the next 0.8 s then earns no points.
    jumpScore->hit();
    Services::AudioManager::getInstance()->playAudioFromId("effect_drop");
    particalExplosion(this, runner);
    blinkTwice(runner);
    if (chrome->loseLife()) callComplete();
}

void HurdleJumpActivityLayer::callComplete() {
    // Once gameOver is set, a further call adds no second replay button.
    if (chrome->gameOver) return;
    chrome->over();
    // Must come before the bone animation starts: a running dog is in this list, and
    // stopAllActions would end the new animation with the old one.
    for (cocos2d::Node* node : movingList) node->stopAllActions();
    if (runner) {
        if (cocos2d::Animate* bone = frameAnimation("common/scenes/scene200/rws200_dog_with_bone_{0}.png", {1, 2}, 0.3f, false))
            runner->runAction(cocos2d::RepeatForever::create(bone));
    }
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton),
                    [this] { replayActivity(); });
}

void HurdleJumpActivityLayer::replayActivity() { chrome->replay(); }

void HurdleJumpActivityLayer::navigateCallback() { chrome->navigateBack(); }

void HurdleJumpActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp

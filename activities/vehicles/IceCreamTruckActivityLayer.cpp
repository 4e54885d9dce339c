/*
 * Plays an ice-cream making activity: a timed intro, then a free-play station. onEnter builds the
 * intro, where a truck drives in and a boy thinks of a sample, and delayed actions on the layer
 * lead on to createTruckScene. Taps there reach processIceCreamItem, softyDispenserButtonClicked
 * and syrupBottleClicked, which share iceCreamBase, topItem, scoopCount, contentType and the
 * enabled flags; the first two call showWhatActs after changing them. The done button moves the
 * ice cream to a reward card, and playCounter, which outlives the layer, then decides between a
 * replay button and going back.
 */
#include "Playfold/IceCreamTruckActivityLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"
#include "Playfold/ActivityPage.h"
#include "vehicles/CreativeAds.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;
using Controls::div;

namespace {

const std::string kFolder = "activities/icecream_activity/";
const char* const kVanSound = "activities/icecream_activity/i_van.mp3";
// onEnter counts modulo this value, so the third play gives (2 + 1) % 3 = 0, the value at which
// showReplayButton goes back instead of offering another play.
constexpr unsigned int kPlayCycleLength = 3;
// How a station control looks while a tap on it would not act: in greys only, and faded.
constexpr uint8_t kControlAsleepOpacity = 130;

// Draws a control's pictures awake (in their own colours) or asleep.
void showAwake(cocos2d::Node* control, bool awake) {
    // Null is expected here: showWhatActs first runs from createOptionsShelf, before the dispenser
    // and the syrup bottles have been built, and its lookups then find nothing.
    if (!control) return;
    auto* programs = cocos2d::GLProgramCache::getInstance();
    for (cocos2d::Node* child : control->getChildren()) {
        // Only sprites that are direct children of the control change; a child of another type is
        // passed over, and pictures nested deeper keep their look.
        auto* picture = dynamic_cast<cocos2d::Sprite*>(child);
        if (!picture) continue;
        picture->setGLProgram(programs->getGLProgram(awake ? cocos2d::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
                                                           : cocos2d::GLProgram::SHADER_NAME_POSITION_GRAYSCALE));
        // White is the neutral tint, so the picture shows the texture's own colours, or plain
        // greys under the grayscale program.
        picture->setColor(cocos2d::Color3B::WHITE);
        picture->setOpacity(awake ? 255 : kControlAsleepOpacity);
    }
}
// A container's front rim lies over its back picture but under what is put in it: the scoops, soft
// serve, syrup, fruit and topping sit on the cone or cup, none of them cut by its rim.
constexpr int kContainerFrontZ = 0;

// The play counter of the activity: 1, 2, 0, 1, ... (0 marks the third play of a cycle).
unsigned int playCounter = 0;

const char* const kPraise[] = {"applause_goodjob_1",   "applause_greatjob_1",   "applause_bravo_1",     "applause_terrific_1",
                               "applause_intelligent_1", "applause_superjob_1", "applause_youdid_1",    "applause_amazing_1",
                               "applause_brilliant_0",  "applause_phenomenal_0", "applause_excellent_0", "applause_youchamp_1"};
// Taken from the array itself, so a clip added to the list widens the random range in
// showCompleteEffect without another edit.
constexpr int kPraiseCount = sizeof(kPraise) / sizeof(kPraise[0]);

// The shelf's options, in order: their flag's index, tray group selector, items, picture and category.
struct ShelfOption {
    // Completes both the icon's file name and the "shelfOption_" selector, and
    // populateShelfOptions compares the tapped option with it.
    const char* name;
    // populateTray puts this selector on the tray's group and showWhatActs matches it back to find
    // the category, so it must differ for each option.
    const char* groupSelector;
    std::vector<std::string> items;
    const char* picture;
    // The word that processIceCreamItem and itemMayAct branch on. It is not the same as the name:
    // the first option is named "cones" but its category is "cone".
    const char* category;
};
// The order is part of the contract: populateTray and showWhatActs build flag arrays in the order
// cones, scoops, fruits, toppings and index them alongside this table. The loops over the shelf
// also count to 4, so a fifth option needs changes there too.
const ShelfOption kShelf[] = {
    {"cones", "coneDiv", {"tray_cone", "tray_cups", "tray_waffle"}, "activities/icecream_activity/tray_items/cones/{0}.png", "cone"},
    {"scoops", "scoopsDiv", {"scoop_1", "scoop_2", "scoop_3", "scoop_4"}, "activities/icecream_activity/tray_items/scoops/{0}.png", "scoops"},
    {"fruits", "fruitsDiv", {"fruits_strawberry", "fruits_blueberry", "fruits_kiwi"}, "activities/icecream_activity/tray_items/fruits/{0}.png",
     "fruits"},
    {"topings", "toppingsDiv", {"topping_rolls", "topping_sprinkles", "topping_jelly"},
     "activities/icecream_activity/tray_items/toppings/{0}.png", "toppings"},
};

// Holds the tints for both the soft serve colours and the syrup flavours. The click handlers look
// names up with at(), which throws for an unknown key, so a new button or bottle needs its entry
// here.
const std::map<std::string, std::string>& colorHexByName() {
    static const std::map<std::string, std::string> colours = {
        {"brown", "9b4220"},      {"green", "6db56b"},  {"red", "fe8c9b"},
        {"greenapple", "c0e000"}, {"orange", "ff9b00"}, {"strawberry", "e10846"},
    };
    return colours;
}

cocos2d::Vec2 centreOf(const cocos2d::Vec2& origin, const cocos2d::Size& size) {
    return cocos2d::Vec2(size.width * 0.5f + origin.x, size.height * 0.5f + origin.y);
}

// Both ends are included: indices(0, 36) gives 37 numbers and indices(1, 22) gives 22. When first
// is greater than last the result is empty.
std::vector<int> indices(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

}  // namespace

unsigned int IceCreamTruckActivityLayer::playOfCycle() { return playCounter; }
// With the counter at 0, the next onEnter makes it 1, the first play of a cycle.
void IceCreamTruckActivityLayer::resetPlayCycle() { playCounter = 0; }

IceCreamTruckActivityLayer* IceCreamTruckActivityLayer::create() { return createActivityLayer<IceCreamTruckActivityLayer>(); }

IceCreamTruckActivityLayer::IceCreamTruckActivityLayer() {
    setName("IceCreamTruckActivityLayer");
    ads = std::make_unique<CreativeAds>(this, "QVAdId_IceCreamTruckActivity");
}

IceCreamTruckActivityLayer::~IceCreamTruckActivityLayer() {
    // Done in the destructor's body because the layer is still a complete node here and ads has
    // not been freed yet; leave needs both, as it removes children and timers from the layer.
    ads->leave(isReplaying);
}

void IceCreamTruckActivityLayer::onEnter() {
    cocos2d::Node::onEnter();
    loadView();
    // The counter moves on at entry, not at the end of a play, so during the play it already tells
    // whether this is the last one of the cycle.
    playCounter = (playCounter + 1) % kPlayCycleLength;
    ads->createAds();
    // showAds returns early when there is no banner, so it has to follow createAds.
    ads->showAds();
}

void IceCreamTruckActivityLayer::loadView() {
    visibleOrigin = Utilities::getVisibleOrigin();
    visibleSize = Utilities::getVisibleSize();
    // Everything that belongs to a scene hangs on this node, so createAndCallNextScene can clear
    // it in one go while the navigation menu, a child of the layer, stays in place.
    rootNode = cocos2d::Node::create();
    rootNode->setContentSize(visibleSize);
    addChild(rootNode, 1);
    loadBackGround(kFolder + "background_scene_1.png");
    createAndLoadTruck();
    // The highest possible order keeps the way back above the reward screen as well, which is
    // added to the layer at 9999 and 10000.
    addChild(Utilities::createActivityNavigationMenu([this] { navigateCallback(); }), INT_MAX);
}

void IceCreamTruckActivityLayer::loadBackGround(const std::string& path) {
    cocos2d::Sprite* background = cocos2d::Sprite::create(path);
    if (!background) return;
    background->setPosition(centreOf(visibleOrigin, visibleSize));
    rootNode->addChild(background);
}

void IceCreamTruckActivityLayer::createAndLoadTruck() {
    cocos2d::Sprite* truck = cocos2d::Sprite::create(kFolder + "icecream_truck.png");
    if (!truck) {
        // With no truck picture there is nothing to wait for, so the intro goes on to the boy
        // after one second instead of stopping here.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this] { showKid(); }), nullptr));
        return;
    }
    const cocos2d::Size truckSize = truck->getContentSize();
    // A sprite is placed by its centre, so 1.2 widths to the left of the visible edge puts the
    // whole truck out of sight, with 0.7 of a width to spare.
    truck->setPosition(visibleOrigin.x - truckSize.width * 1.2f, visibleSize.height * 0.5f + visibleOrigin.y);
    DomUtils::setSelector(truck, "truck");
    cocos2d::Sprite* tyres[2] = {cocos2d::Sprite::create(kFolder + "icecream_truck_tire.png"),
                                 cocos2d::Sprite::create(kFolder + "icecream_truck_tire.png")};
    // Both tyres at one height: the truck drives on flat ground, so the rear tyre stands on it too.
    const cocos2d::Vec2 tyrePlaces[2] = {cocos2d::Vec2(truckSize.width * 0.1741f, truckSize.height * 0.008f),
                                         cocos2d::Vec2(truckSize.width * 0.6373f, truckSize.height * 0.008f)};
    for (int i = 0; i < 2; ++i) {
        if (!tyres[i]) continue;
        tyres[i]->setPosition(tyrePlaces[i]);
        truck->addChild(tyres[i]);
    }
    rootNode->addChild(truck, 10);

    const float speed = visibleSize.width * 0.23f;
    // The truck stops with its centre 0.6 of its width from the right end. With a visible width of
    // 1000, an origin of 0 and a truck 400 wide, it goes from -480 to 760, a distance of 1240; at
    // a speed of 230 per second that takes about 5.4 s.
    const float targetX = visibleSize.width - truckSize.width * 0.6f;
    const float distance = targetX - truck->getPositionX();
    const float duration = distance / speed;
    Services::AudioManager::getInstance()->playQuestionEffect(kVanSound);
    truck->runAction(cocos2d::MoveBy::create(duration, cocos2d::Vec2(distance, 0)));
    // Whole half-turns of 0.4 s that fit into the drive, with the fraction cut off: 5.4 s gives
    // 13, so the tyres turn for 5.2 s and come to rest just before the truck does. A drive shorter
    // than 0.4 s gives 0, and the tyres are then left still.
    const auto turns = static_cast<unsigned int>(duration / 0.4f);
    for (cocos2d::Sprite* tyre : tyres)
        if (tyre && turns > 0) tyre->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(0.4f, 180.0f), turns));
    // Runs on the layer and not on the truck, and allows one second after the truck has stopped.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(duration + 1.0f), cocos2d::CallFunc::create([this] { showKid(); }),
                                        nullptr));
}

void IceCreamTruckActivityLayer::showKid() {
    cocos2d::Sprite* boy = cocos2d::Sprite::create(kFolder + "boy.png");
    cocos2d::Sprite* cloud = cocos2d::Sprite::create(kFolder + "icecream_cloud.png");
    // The boy and his cloud appear together or not at all. The step to the next scene lies outside
    // this block, so a missing picture does not hold up the activity.
    if (boy && cloud) {
        const float boyWidth = boy->getContentSize().width;
        const cocos2d::Size cloudSize = cloud->getContentSize();
        boy->setPosition(boyWidth * 0.8f + visibleOrigin.x, visibleSize.height * 0.5f + visibleOrigin.y);
        boy->setOpacity(0);
        DomUtils::setSelector(boy, "boy");
        rootNode->addChild(boy, 100);
        cloud->setPosition(visibleOrigin.x + boyWidth + cloudSize.width * 0.6f, visibleSize.height * 0.5f + visibleOrigin.y);
        // Without the cascade, the fade of the cloud would not reach the sample ice cream on it,
        // which would stand at full strength from the start.
        cloud->setCascadeOpacityEnabled(true);
        cloud->setOpacity(0);
        DomUtils::setSelector(cloud, "thoughtCloud");
        rootNode->addChild(cloud, 110);
        if (cocos2d::Node* sample = createSampleIceCream()) {
            sample->setPosition(cloudSize.width * 0.5f, cloudSize.height * 0.4f);
            cloud->addChild(sample, 10);
        }
        auto* fade = cocos2d::FadeIn::create(2.0f);
        boy->runAction(fade);
        // An action object can drive only one node at a time, so the cloud gets its own copy of
        // the fade.
        cloud->runAction(fade->clone());
    }
    // Counted from the start of the fade: two seconds for it to finish and two more to look at the
    // wish.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(4.0f), cocos2d::CallFunc::create([this] { createAndCallNextScene(); }),
                                        nullptr));
}

cocos2d::Node* IceCreamTruckActivityLayer::createSampleIceCream() {
    cocos2d::Sprite* back = cocos2d::Sprite::create(kFolder + "station_items/cone_options/waffle_cone_back.png");
    if (!back) return nullptr;
    // Passes the opacity that arrives from the cloud on to the scoops, the syrup and the front of
    // the cone.
    back->setCascadeOpacityEnabled(true);
    const cocos2d::Size backSize = back->getContentSize();
    const float x = backSize.width * 0.5f;
    if (cocos2d::Sprite* front = cocos2d::Sprite::create(kFolder + "station_items/cone_options/waffle_cone_front.png")) {
        // Lines the front's top edge up with the top edge of the back, whatever the two heights
        // are; processIceCreamItem places the fronts of the real containers in the same way.
        front->setPosition(x, backSize.height - front->getContentSize().height * 0.5f);
        back->addChild(front, kContainerFrontZ);
    }
    cocos2d::Sprite* scoop1 = cocos2d::Sprite::create(kFolder + "station_items/scoops/scoop_1.png");
    cocos2d::Sprite* scoop2 = cocos2d::Sprite::create(kFolder + "station_items/scoops/scoop_2.png");
    // The second scoop and the syrup are placed from the one below, so the sample gets both scoops
    // or stays an empty cone.
    if (scoop1 && scoop2) {
        scoop1->setPosition(x, backSize.height * 0.95f);
        back->addChild(scoop1, 1);
        // Raising it by half a scoop leaves the two overlapping: with a first scoop 100 tall
        // centred at 190, the second is centred at 240.
        scoop2->setPosition(x, scoop1->getPositionY() + scoop1->getContentSize().height * 0.5f);
        back->addChild(scoop2, 1);
        if (cocos2d::Sprite* syrup = cocos2d::Sprite::create(kFolder + "station_items/syrups/toping_syrup_strawberry.png")) {
            syrup->setPosition(x, scoop2->getPositionY() + scoop2->getContentSize().height * 0.1f);
            back->addChild(syrup, 1);
        }
    }
    return back;
}

void IceCreamTruckActivityLayer::createAndCallNextScene() {
    // A copy of the list, because each removal changes the node's own list and would upset a loop
    // running over it.
    const std::vector<cocos2d::Node*> children = rootNode->getChildren();
    for (cocos2d::Node* child : children) child->removeFromParentAndCleanup(true);
    createTruckScene();
}

void IceCreamTruckActivityLayer::createTruckScene() {
    loadBackGround(kFolder + (Utilities::isAspect4by3() ? "background_objects/background_4by3.png" : "background_objects/background_16by9.png"));
    // The shelf comes first and opens the cones tray. The dispenser's and syrups' controls do not
    // exist yet at that point, so createSyrupOptions calls showWhatActs once more at its end to
    // give them their first look.
    createOptionsShelf();
    createFinalizeButton();
    createSoftyDispenser();
    createSyrupOptions();
    createStationBase();
}

void IceCreamTruckActivityLayer::showCompleteEffect() {
    cocos2d::Sprite* scene = cocos2d::Sprite::create(kFolder + "background_scene_1.png");
    cocos2d::Sprite* reward = cocos2d::Sprite::create(kFolder + "background_objects/reward_screen.png");
    if (scene && reward) {
        for (cocos2d::Sprite* s : {scene, reward}) {
            s->setPosition(centreOf(visibleOrigin, visibleSize));
            // Both start invisible and are faded in below; the station stays underneath, covered
            // by the scene picture rather than removed.
            s->setOpacity(0);
        }
        DomUtils::setSelector(reward, "rewardScreen");
        addChild(scene, 9999);
        addChild(reward, 10000);
        // Set so that the ice cream placed on the card fades in together with it.
        reward->setCascadeOpacityEnabled(true);
        standIceCreamOnCard(reward);
        auto* fade = cocos2d::FadeIn::create(2.0f);
        scene->runAction(fade);
        reward->runAction(fade->clone());
    }
    const int pick = Utilities::getRandomNumberWithinRange(0, kPraiseCount);
    // The clamp keeps the index inside the list even if the random pick equals the upper bound: 12
    // becomes 11, the last of the twelve clips.
    Services::AudioManager::getInstance()->playAudioFromId(kPraise[std::clamp(pick, 0, kPraiseCount - 1)]);
    // Leaves three seconds for the fade and the praise; the van's sound and showReplayButton then
    // follow with no pause between them.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(3.0f), cocos2d::CallFunc::create([this] { playAudioEffectFromRes(kVanSound); }),
                                        cocos2d::CallFunc::create([this] { showReplayButton(); }), nullptr));
}

namespace {
// Where the child's ice cream stands on the reward card: its foot on the plate drawn there, as
// shares of the card from its bottom left, and the share of the card's height it may fill above.
const cocos2d::Vec2 kCardFoot(0.2f, 0.18f);
// On a card 1000 high the ice cream may take up 700, measured from its foot at 180, so its top
// stays at or below 880.
constexpr float kCardColumn = 0.7f;

// How far the node's pictures, and those of everything on it, reach above its own bottom edge.
float heightWithToppings(cocos2d::Node* node) {
    // Starts from the node's own height, so the result is never less than that even when its
    // children all lie lower down.
    float top = node->getContentSize().height;
    for (cocos2d::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const cocos2d::Rect box = child->getBoundingBox();
        // The child's box is already in this node's units, but the recursive result is in the
        // child's own, hence the scale. A child whose box starts at 80 and whose stack is 60 tall
        // at scale 0.5 reaches 80 + 60 * 0.5 = 110.
        top = std::max(top, box.getMinY() + heightWithToppings(child) * child->getScaleY());
    }
    return top;
}
}  // namespace

// The reward card shows the ice cream the child made: it leaves the station, stops wherever it was
// going (under the dispenser, say) and stands on the card's plate, made smaller if it is too tall.
void IceCreamTruckActivityLayer::standIceCreamOnCard(cocos2d::Node* card) {
    if (!iceCreamBase || !card) return;
    cocos2d::Node* iceCream = iceCreamBase;
    // The parent may hold the last reference, so without this the removal below could free the ice
    // cream before the card takes it. The release at the end balances it.
    iceCream->retain();
    iceCream->stopAllActions();
    // Without cleanup, actions running on the portions, such as a filling animation, are kept and
    // go on once the ice cream is on the card. Only the container's own movement was stopped
    // above.
    iceCream->removeFromParentAndCleanup(false);
    const cocos2d::Size cardSize = card->getContentSize();
    const cocos2d::Size size = iceCream->getContentSize();
    // Measured in the container's own units, so it does not matter if the container is at that
    // moment shrunk under the dispenser.
    const float tall = heightWithToppings(iceCream);
    // Shrinks but never enlarges. On a card 1000 high the limit is 700: a stack 875 tall gets 700
    // / 875 = 0.8, while one 500 tall keeps 1.0.
    const float scale = tall > 0 ? std::min(1.0f, cardSize.height * kCardColumn / tall) : 1.0f;
    iceCream->setScale(scale);
    // The position is that of the container's centre, so half its scaled height is added to put
    // the bottom edge on the plate. With a container 300 tall at scale 0.8 on a card 1000 high,
    // that is 180 + 120 = 300.
    iceCream->setPosition(cardSize.width * kCardFoot.x, cardSize.height * kCardFoot.y + size.height * scale * 0.5f);
    card->addChild(iceCream, 1);
    iceCream->release();
}

void IceCreamTruckActivityLayer::showReplayButton() {
    // Zero marks the last play of the cycle: the child is taken back without being offered a
    // replay.
    if (playCounter == 0) {
        navigateCallback();
        return;
    }
    addReplayButton(this, kChromeReplayButton, centreOf(visibleOrigin, visibleSize), [this] { replayActivity(); });
}

void IceCreamTruckActivityLayer::replayActivity() {
    // Checked again at the tap, because resetPlayCycle can set the counter to zero while the
    // button is showing.
    if (playCounter == 0) {
        navigateCallback();
        return;
    }
    // Must be set before the reload: the destructor hands it to ads->leave, which holds back the
    // interstitial on a replay.
    isReplaying = true;
    Services::Navigator::reloadCurrentPage();
}

void IceCreamTruckActivityLayer::navigateCallback() {
    // Leaving ends the cycle early, so the next visit starts again at play 1 and has its full
    // number of replays.
    playCounter = 0;
    activityNavigateBack();
}

void IceCreamTruckActivityLayer::playAudioEffectFromRes(const std::string& path) {
    Services::AudioManager::getInstance()->playEffect(path, false);
}

void IceCreamTruckActivityLayer::disabledOptionChosen() { Services::AudioManager::getInstance()->playAudioFromId("negative_ding_1"); }

// ---- the station

void IceCreamTruckActivityLayer::createOptionsShelf() {
    const std::string shelfPicture = kFolder + "shelf_items/wooden_shelf.png";
    const cocos2d::Size shelf = Utilities::getSpriteDimensions(shelfPicture);
    const bool narrow = Utilities::isAspect4by3();
    // Four shelves side by side, starting further left and higher up on a 4:3 screen than on a
    // wider one.
    const cocos2d::Rect row(visibleOrigin.x + visibleSize.width * (narrow ? 0.22f : 0.36f),
                            visibleOrigin.y + visibleSize.height * (narrow ? 0.76f : 0.65f), shelf.width * 4, shelf.height);
    Controls::GridSchema* cells = Controls::LayoutHelper::getLocationsInGrid(row, Controls::LayoutGrid::Kind6, 1, 4);

    cocos2d::Sprite* traySprite = cocos2d::Sprite::create(kFolder + "tray_items/icecream_tray.png");
    if (!traySprite) return;
    const cocos2d::Size traySize = traySprite->getContentSize();
    traySprite->setPosition(visibleSize.width * 0.5f + visibleOrigin.x, traySize.height * 0.5f + visibleOrigin.y);
    // A click area slightly narrower than the picture; populateTray fills this node and takes its
    // grid from its size, so the items keep clear of the tray's ends.
    div* tray = centred(div::create(cocos2d::Size(traySize.width * 0.94f, traySize.height)));
    tray->setPosition(traySize.width * 0.5f, traySize.height * 0.5f);
    DomUtils::setSelector(tray, "tray");
    traySprite->addChild(tray);
    // Above the station base at 10000 and the shelves at 500, but below the syrup bottles at
    // 50000, which therefore pass in front of it when they move.
    rootNode->addChild(traySprite, 15000);

    for (int i = 0; i < 4 && i < static_cast<int>(cells->locations.size()); ++i) {
        const std::string name = kShelf[i].name;
        cocos2d::Sprite* shelfSprite = cocos2d::Sprite::create(shelfPicture);
        if (!shelfSprite) continue;
        shelfSprite->setPosition(cells->locations[i]);
        DomUtils::setSelector(shelfSprite, "shelf");
        shelfSprite->setTag(4000 + i);
        rootNode->addChild(shelfSprite, 500);
        const std::string iconPath = Utilities::format(kFolder + "shelf_items/option_{0}.png", name);
        cocos2d::Sprite* icon = cocos2d::Sprite::create(iconPath);
        // A shelf whose icon cannot be loaded stays as bare wood, with nothing on it to tap.
        if (!icon) continue;
        div* option = centred(div::create());
        option->setContentSize(icon->getContentSize());
        option->addChildInCenter(icon);
        DomUtils::setSelector(option, "shelfOption_" + name);
        option->setImageSrc(iconPath, iconPath);
        option->setPosition(shelf.width * 0.5f, shelf.height * 0.5f);
        shelfSprite->addChild(option);
        // Name is captured by value because it ends with this turn of the loop. The tray is a
        // plain pointer, which holds as tray and shelves sit under the same root and are taken
        // down together.
        option->onClick([this, name, tray] { populateShelfOptions(name, tray); });
    }
    // Has to be set before the tray is filled, since populateTray refuses an option whose flag is
    // off and would play the refusal sound instead.
    conesEnabled = true;
    populateTray(0, tray);
    showWhatActs();
}

void IceCreamTruckActivityLayer::populateShelfOptions(const std::string& option, div* tray) {
    // Turns the tapped name back into its place in kShelf; a name that is not in the table does
    // nothing.
    for (int i = 0; i < 4; ++i)
        if (option == kShelf[i].name) populateTray(i, tray);
}

void IceCreamTruckActivityLayer::populateTray(int index, div* tray) {
    // In the order of kShelf, so one index serves both. The index is not checked against the
    // range; both callers pass 0 to 3.
    const bool enabled[4] = {conesEnabled, scoopsEnabled, fruitsEnabled, toppingsEnabled};
    if (!enabled[index]) {
        disabledOptionChosen();
        // Leaves before the tray is cleared, so a refused tap keeps the items that were on show.
        return;
    }
    const ShelfOption& option = kShelf[index];
    tray->removeAllChildrenWithCleanup(true);
    div* group = div::create(tray->getContentSize());
    // This selector is how showWhatActs later knows which category lies in the tray.
    DomUtils::setSelector(group, option.groupSelector);
    tray->addChildInCenter(group);
    const cocos2d::Size size = tray->getContentSize();
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(cocos2d::Vec2::ZERO, size.height, size.width, Controls::LayoutGrid::Kind6, 1, 4);
    const cocos2d::Size cell = grid->cellSize * 0.85f;
    const std::vector<std::string> items = option.items;
    const std::string category = option.category;
    size_t i = 0;
    // The second test guards against a grid with fewer places than the option has items; the
    // counter lives on after the loop for the lids below.
    for (; i < items.size() && i < grid->locations.size(); ++i) {
        cocos2d::Sprite* picture = cocos2d::Sprite::create(Utilities::format(option.picture, items[i]));
        if (!picture) continue;
        // Fits the picture to the cell, which is 0.85 of the grid's so that neighbours keep a gap.
        // The cap at 1 leaves small pictures at their own size.
        picture->setScale(std::min(1.0f, Utilities::getScaleF(picture->getContentSize(), cell)));
        div* item = centred(div::create(cell));
        item->setPosition(grid->locations[i]);
        item->addChildInCenter(picture);
        item->setDivTouchEffect(0);
        DomUtils::setSelector(item, "trayItem_" + items[i]);
        const std::string name = items[i];
        // Category and name are captured as copies, so the handler does not depend on anything
        // local to this method.
        item->onClick([this, category, name] { processIceCreamItem(category, name); });
        group->addChild(item);
    }
    // Carries on from where the items ended. With four places, the three cones leave one lid, and
    // the four scoops leave none.
    for (; i < grid->locations.size(); ++i) {
        cocos2d::Node* lid = createTrayLid(cell);
        lid->setPosition(grid->locations[i]);
        group->addChild(lid);
    }
    // New items are made in full colour; this puts those to sleep that would not act in the
    // present state of the ice cream.
    showWhatActs();
}

cocos2d::Node* IceCreamTruckActivityLayer::createTrayLid(const cocos2d::Size& cell) {
    div* box = centred(div::create(cell));
    // showWhatActs tells lids from items by this selector and keeps them greyed in any state.
    DomUtils::setSelector(box, "trayLid");
    if (cocos2d::Sprite* lid = cocos2d::Sprite::create(kFolder + "tray_items/tray_lid.png")) {
        lid->setScale(std::min(1.0f, Utilities::getScaleF(lid->getContentSize(), cell)));
        box->addChildInCenter(lid);
    }
    return box;
}

void IceCreamTruckActivityLayer::createFinalizeButton() {
    const std::string off = Utilities::format(kFolder + "background_objects/button/done_button_{0}.png", "off");
    const std::string on = Utilities::format(kFolder + "background_objects/button/done_button_{0}.png", "on");
    cocos2d::Sprite* picture = cocos2d::Sprite::create(off);
    if (!picture) return;
    div* button = centred(div::create());
    DomUtils::setSelector(picture, "buttonSprite");
    button->setContentSize(picture->getContentSize());
    button->addChildInCenter(picture);
    DomUtils::setSelector(button, "doneButton");
    button->setImageSrc(on, off);
    rootNode->addChild(button);
    button->setPosition(visibleSize.width * 0.1f + visibleOrigin.x, visibleSize.height * 0.1f + visibleOrigin.y);
    button->setDivTouchEffect(3);
    // Nothing is on the base yet, so there is nothing to finish; placeFirstPortion resumes the
    // clicks.
    button->pauseClickProcessing();
    button->onClick([this, button] {
        playAudioEffectFromRes(kFolder + "done_button.mp3");
        // Turns every flag off at once, so the shelf, the dispenser and the syrups refuse from
        // here on, with the greyed look to match.
        conesEnabled = scoopsEnabled = fruitsEnabled = toppingsEnabled = syrupEnabled = softyEnabled = false;
        showWhatActs();
        // A second tap would otherwise start the closing scene, its praise and its timer once
        // more.
        button->pauseClickProcessing();
        showCompleteEffect();
    });
}

void IceCreamTruckActivityLayer::createSoftyDispenser() {
    cocos2d::Sprite* dispenser = cocos2d::Sprite::create(kFolder + "background_objects/softy_dispenser/softy_dispenser.png");
    if (!dispenser) return;
    const cocos2d::Size size = dispenser->getContentSize();
    dispenser->setPosition(visibleSize.width * 0.1f + visibleOrigin.x, visibleSize.height * 0.5f + visibleOrigin.y);
    DomUtils::setSelector(dispenser, "dispenser");
    rootNode->addChild(dispenser);
    const char* const colours[] = {"brown", "green", "red"};
    const std::string format = kFolder + "background_objects/softy_dispenser/softy_dispenser_{0}_button.png";
    // One button is measured for the whole row, so the three pictures are taken to be of equal
    // size.
    const cocos2d::Size button = Utilities::getSpriteDimensions(Utilities::format(format, colours[0]));
    const float width = button.width * 3 * 1.2f;
    // Puts 0.55 of the spare width on the left, a little right of the middle. With a dispenser 400
    // wide and buttons 80 wide, the row is 80 * 3 * 1.2 = 288, the spare width 112, and the row
    // starts at 61.6 instead of 56.
    const cocos2d::Rect row((size.width - width) * 0.55f, size.height * 0.7f, width, button.height);
    Controls::GridSchema* cells = Controls::LayoutHelper::getLocationsInGrid(row, Controls::LayoutGrid::Kind6, 1, 3);
    for (int i = 0; i < 3 && i < static_cast<int>(cells->locations.size()); ++i) {
        const std::string colour = colours[i];
        const std::string path = Utilities::format(format, colour);
        cocos2d::Sprite* picture = cocos2d::Sprite::create(path);
        if (!picture) continue;
        div* option = centred(div::create());
        option->setContentSize(picture->getContentSize());
        option->addChildInCenter(picture);
        DomUtils::setSelector(option, "softyOption_" + colour);
        option->setImageSrc(path, path);
        option->setPosition(cells->locations[i]);
        dispenser->addChild(option);
        option->setDivTouchEffect(0);
        // The colour travels by value; the dispenser method uses it as the key for the tint.
        option->onClick([this, colour] { softyDispenserButtonClicked(colour); });
    }
}

void IceCreamTruckActivityLayer::createSyrupOptions() {
    const char* const flavours[] = {"greenapple", "orange", "strawberry"};
    const std::string format = kFolder + "background_objects/syrups/syrup_{0}.png";
    const cocos2d::Size bottle = Utilities::getSpriteDimensions(Utilities::format(format, flavours[0]));
    const float width = bottle.width * 3 * 1.3f;
    // Starting 1.2 row widths from the right edge leaves a margin of 0.2 of the row. Bottles 100
    // wide make a row of 390, which starts 468 from the edge and ends 78 before it.
    const cocos2d::Rect row(visibleOrigin.x + visibleSize.width - width * 1.2f, visibleSize.height * 0.2f, width, bottle.height);
    Controls::GridSchema* cells = Controls::LayoutHelper::getLocationsInGrid(row, Controls::LayoutGrid::Kind6, 1, 3);
    for (int i = 0; i < 3 && i < static_cast<int>(cells->locations.size()); ++i) {
        const std::string flavour = flavours[i];
        const std::string path = Utilities::format(format, flavour);
        cocos2d::Sprite* picture = cocos2d::Sprite::create(path);
        if (!picture) continue;
        div* option = centred(div::create());
        option->setContentSize(picture->getContentSize());
        option->addChildInCenter(picture);
        DomUtils::setSelector(option, "syrupOption_" + flavour);
        option->setImageSrc(path, path);
        // Bottles hang on the root at a high order, since syrupBottleClicked flies them over the
        // station base and the ice cream.
        rootNode->addChild(option, 50000);
        option->setPosition(cells->locations[i]);
        option->setDivTouchEffect(0);
        option->onClick([this, flavour] { syrupBottleClicked(flavour); });
    }
    // The last of the station's tappable controls now exist, so all of them can be given their
    // look for an empty station.
    showWhatActs();
}

// The single rule for both the look of the bottles and the tap on them. A scoop switches
// syrupEnabled on, a fruit, a topping or soft serve switches it off, and the test for topItem lets
// syrupBottleClicked use that pointer freely.
bool IceCreamTruckActivityLayer::syrupMayPour() const { return syrupEnabled && contentType == "scoops" && topItem; }

// Mirrors the refusals at the head of each branch of processIceCreamItem. The two must be changed
// together, or an item will look awake and yet refuse, or the reverse.
bool IceCreamTruckActivityLayer::itemMayAct(const std::string& category) const {
    // A container can be exchanged for another until the first portion is placed in it.
    if (category == "cone") return contentType.empty();
    if (category == "scoops") return iceCreamBase && scoopCount < maxScoops && (contentType.empty() || contentType == "scoops");
    // Fruit and toppings lie on a portion, so a container alone is not enough; any kind of portion
    // will do.
    if (category == "fruits" || category == "toppings") return iceCreamBase && topItem;
    return false;
}

// Every control of the station looks ready only while a tap on it acts: the shelf's options, the
// tray's items (its lids never act), the dispenser's buttons and the syrup bottles (a syrup pours
// only over a scoop just placed). The others stand greyed and faded, so that a child sees before
// tapping that they will not act now.
void IceCreamTruckActivityLayer::showWhatActs() {
    const bool shelf[4] = {conesEnabled, scoopsEnabled, fruitsEnabled, toppingsEnabled};
    // Depends only on the flags, the same test populateTray makes when the option is tapped.
    for (int i = 0; i < 4; ++i) showAwake(DomUtils::querySelector(rootNode, std::string("shelfOption_") + kShelf[i].name), shelf[i]);
    if (cocos2d::Node* tray = DomUtils::querySelector(rootNode, "tray")) {
        for (cocos2d::Node* group : tray->getChildren()) {
            std::string category;
            // Works backwards from the group's selector to the category. If nothing matches, the
            // category stays empty, itemMayAct answers false and the items sleep.
            for (const ShelfOption& option : kShelf)
                if (DomUtils::getSelector(group) == option.groupSelector) category = option.category;
            // A lid covers an empty place: it never acts.
            for (cocos2d::Node* item : group->getChildren())
                showAwake(item, DomUtils::getSelector(item) != "trayLid" && itemMayAct(category));
        }
    }
    // Brings together the checks that softyDispenserButtonClicked makes one by one. Soft serve may
    // go straight into a container or on top of scoops, but not on soft serve.
    const bool softy = softyEnabled && scoopCount < maxScoops && iceCreamBase && contentType != "softy";
    for (const char* colour : {"brown", "green", "red"})
        showAwake(DomUtils::querySelector(rootNode, std::string("softyOption_") + colour), softy);
    const bool syrup = syrupMayPour();
    for (const char* flavour : {"greenapple", "orange", "strawberry"})
        showAwake(DomUtils::querySelector(rootNode, std::string("syrupOption_") + flavour), syrup);
}

void IceCreamTruckActivityLayer::createStationBase() {
    cocos2d::Sprite* back = cocos2d::Sprite::create(kFolder + "station_items/station_base_back.png");
    if (!back) return;
    const cocos2d::Size size = back->getContentSize();
    back->setPosition(visibleSize.width * 0.5f + visibleOrigin.x, visibleSize.height * 0.28f + visibleOrigin.y);
    DomUtils::setSelector(back, "stationBase");
    rootNode->addChild(back, 10000);
    if (cocos2d::Sprite* front = cocos2d::Sprite::create(kFolder + "station_items/station_base_front.png")) {
        front->setPosition(size.width * 0.5f, size.height * 0.5f);
        // The front lies far above the container, which processIceCreamItem adds at 100, so the
        // container stands between the two halves of the base.
        back->addChild(front, 10000);
    }
}

// The first portion on the base lets fruit and toppings act and wakes the done button.
void IceCreamTruckActivityLayer::placeFirstPortion() {
    fruitsEnabled = true;
    toppingsEnabled = true;
    // The button's clicks were paused in createFinalizeButton. The lookup gives nothing when its
    // picture could not be loaded, and the cast then yields null too.
    if (auto* done = dynamic_cast<div*>(DomUtils::querySelector(rootNode, "doneButton"))) done->resumeClickProcessing();
}

void IceCreamTruckActivityLayer::processIceCreamItem(const std::string& category, const std::string& item) {
    if (category == "cone") {
        // contentType is filled by the first portion, so from then on the container is fixed:
        // exchanging it would throw away what lies in it.
        if (!contentType.empty()) {
            disabledOptionChosen();
            return;
        }
        cocos2d::Node* station = DomUtils::querySelector(rootNode, "stationBase");
        if (!station) return;
        // The cup is the default; the waffle and the cone replace these names below.
        std::string base = "cup_back", front = "cup_front", selector = "cup";
        if (item == "tray_waffle") {
            base = "waffle_cone_back";
            front = "waffle_cone_front";
            selector = "waffle";
        } else if (item == "tray_cone") {
            base = "cone";
            // The plain cone is a single picture, so there is no front part to add. Its selector
            // also matters later, as portions sit at another height on a cone.
            front.clear();
            selector = "cone";
        }
        cocos2d::Sprite* container = cocos2d::Sprite::create(kFolder + "station_items/cone_options/" + base + ".png");
        if (!container) return;
        // Removed only after the new picture has loaded, so a failed load leaves the old container
        // in place. It is still empty here, and topItem is null, so no pointer to a portion is
        // lost.
        if (iceCreamBase) iceCreamBase->removeFromParentAndCleanup(true);
        iceCreamBase = container;
        // Lets the fade of the reward card reach the portions through the container.
        container->setCascadeOpacityEnabled(true);
        const cocos2d::Size size = container->getContentSize();
        if (!front.empty()) {
            if (cocos2d::Sprite* f = cocos2d::Sprite::create(kFolder + "station_items/cone_options/" + front + ".png")) {
                f->setPosition(size.width * 0.5f, size.height - f->getContentSize().height * 0.5f);
                container->addChild(f, kContainerFrontZ);
            }
        }
        DomUtils::setSelector(container, selector);
        // The container's centre is on the top edge of the base, so its lower half stands inside.
        container->setPosition(station->getContentSize().width * 0.5f, station->getContentSize().height);
        station->addChild(container, 100);
        // Closes the cones option on the shelf. The cones already lying in the tray can still be
        // tapped until another option is opened.
        conesEnabled = false;
        scoopsEnabled = true;
        fruitsEnabled = toppingsEnabled = syrupEnabled = false;
        softyEnabled = true;
        showWhatActs();
        return;
    }
    if (category == "scoops") {
        if (!iceCreamBase) {
            conesEnabled = true;
            showWhatActs();
            disabledOptionChosen();
            return;
        }
        // Reaching the limit also closes the scoops option, and the tap gets the refusal sound.
        if (scoopCount >= maxScoops) {
            scoopsEnabled = false;
            showWhatActs();
            disabledOptionChosen();
            return;
        }
        // Scoops do not go on top of soft serve; such a tap is dropped without a sound.
        if (!contentType.empty() && contentType != "scoops") return;
        cocos2d::Sprite* scoop = cocos2d::Sprite::create(kFolder + "station_items/scoops/" + item + ".png");
        if (!scoop) return;
        const cocos2d::Size baseSize = iceCreamBase->getContentSize();
        const float height = scoop->getContentSize().height;
        float y;
        if (scoopCount == 0) {
            // A cone carries the first scoop higher than a cup or waffle. With a container 200
            // tall and a scoop 100 tall, the centre is at 50 + 180 = 230 on a cone and at 190 on
            // the others.
            y = DomUtils::getSelector(iceCreamBase) == "cone" ? height * 0.5f + baseSize.height * 0.9f : baseSize.height * 0.95f;
            placeFirstPortion();
        } else {
            // topItem is set whenever scoopCount grows, so it is valid here. Half a scoop higher
            // makes the scoops overlap: after 230 the next one of 100 is centred at 280.
            y = topItem->getPositionY() + height * 0.5f;
        }
        scoop->setPosition(baseSize.width * 0.5f, y);
        ++scoopCount;
        // Order 1 is above the container's front at 0; scoops of equal order are drawn as they
        // were added, the newest on top.
        iceCreamBase->addChild(scoop, 1);
        playAudioEffectFromRes(kFolder + "scoop.mp3");
        // From here on, fruit, toppings and syrup go on this scoop, and the next portion is
        // stacked from it.
        topItem = scoop;
        DomUtils::setSelector(scoop, "portion_" + Utilities::itos(scoopCount));
        contentType = "scoops";
        // A fresh scoop is bare, so syrup may pour again even if a fruit or topping had switched
        // it off on the scoop below.
        syrupEnabled = true;
        // The limit counts scoops and soft serve together, so reaching it closes both.
        if (scoopCount >= maxScoops) scoopsEnabled = softyEnabled = false;
        showWhatActs();
        return;
    }
    if (category == "fruits" || category == "toppings") {
        if (!iceCreamBase || !topItem) {
            conesEnabled = true;
            showWhatActs();
            disabledOptionChosen();
            return;
        }
        const bool fruit = category == "fruits";
        const std::string selector = fruit ? "fruit" : "topping";
        // Searches only the top portion, so it holds at most one fruit and one topping, and a new
        // choice replaces the old one. The portions below keep theirs.
        if (cocos2d::Node* old = DomUtils::querySelector(topItem, selector)) old->removeFromParentAndCleanup(true);
        cocos2d::Sprite* piece =
            cocos2d::Sprite::create(kFolder + (fruit ? "station_items/fruits/" : "station_items/toppings/") + item + ".png");
        if (!piece) return;
        piece->setPosition(topItem->getContentSize().width * 0.5f, topItem->getContentSize().height * 0.5f);
        DomUtils::setSelector(piece, selector);
        // A child of the portion, not of the container, so the piece moves with it and counts in
        // heightWithToppings.
        topItem->addChild(piece);
        // The sound for fruits and for the jelly topping; sprinkles and rolls have their own.
        std::string sound = "fruits_drop.mp3";
        if (!fruit && item == "topping_sprinkles") sound = "sprinkle.mp3";
        if (!fruit && item == "topping_rolls") sound = "roll.mp3";
        playAudioEffectFromRes(kFolder + sound);
        // Syrup is not poured over fruit or toppings; it can be used again after another scoop.
        syrupEnabled = false;
        showWhatActs();
    }
}

void IceCreamTruckActivityLayer::softyDispenserButtonClicked(const std::string& colour) {
    if (!softyEnabled || scoopCount >= maxScoops) {
        disabledOptionChosen();
        return;
    }
    if (!iceCreamBase) {
        conesEnabled = true;
        showWhatActs();
        disabledOptionChosen();
        return;
    }
    // Scoops may be topped with soft serve, while a container that holds soft serve takes no more.
    if (!contentType.empty() && contentType != "scoops") return;
    const std::string frames = kFolder + "station_items/softy/softy_animation/softy_animation_000{0}.png";
    // The first frame serves as the portion's picture until the filling animation starts, two
    // seconds from now.
    cocos2d::Sprite* portion = cocos2d::Sprite::create(Utilities::format(frames, "0"));
    if (!portion) return;
    portion->setColor(Utilities::parseHexColor(colorHexByName().at(colour)));
    const cocos2d::Size size = portion->getContentSize();
    const cocos2d::Size baseSize = iceCreamBase->getContentSize();
    float y;
    if (scoopCount == 0) {
        // Measured from the container's top, and again higher on a cone. With a container 200 tall
        // and a frame 100 tall, the centre is at 45 + 190 = 235 on a cone and at 25 + 190 = 215
        // otherwise.
        y = (DomUtils::getSelector(iceCreamBase) == "cone" ? size.height * 0.45f : size.height * 0.25f) + baseSize.height * 0.95f;
        placeFirstPortion();
    } else {
        y = topItem->getPositionY() + size.height * 0.5f;
    }
    portion->setPosition(baseSize.width * 0.5f, y);
    ++scoopCount;
    iceCreamBase->addChild(portion, 1);
    topItem = portion;
    DomUtils::setSelector(portion, "portion_" + Utilities::itos(scoopCount));
    contentType = "softy";
    // Soft serve ends the stack. It also means that no second tap can start the journey below
    // while the ice cream is away from its place.
    syrupEnabled = softyEnabled = scoopsEnabled = false;
    showWhatActs();

    // The ice cream goes under the dispenser's tap while it fills, then back.
    if (cocos2d::Node* dispenser = DomUtils::querySelector(rootNode, "dispenser")) {
        // The dispenser and the ice cream have different parents, so the position goes through
        // world coordinates: out of the dispenser's parent and into the station base.
        const cocos2d::Vec2 world = dispenser->getParent()->convertToWorldSpace(dispenser->getPosition());
        cocos2d::Vec2 target = iceCreamBase->getParent()->convertToNodeSpace(world);
        target.y -= dispenser->getContentSize().height * 0.3f;
        const cocos2d::Vec2 before = iceCreamBase->getPosition();
        // Moves and shrinks at the same time, so the ice cream fits under the tap. This action and
        // the one below run side by side from now; the second simply waits.
        iceCreamBase->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(1.0f, target), cocos2d::ScaleTo::create(1.0f, 0.65f), nullptr));
        iceCreamBase->runAction(cocos2d::Sequence::create(
            cocos2d::DelayTime::create(5.7f),
            cocos2d::Spawn::create(cocos2d::MoveTo::create(1.0f, before), cocos2d::ScaleTo::create(1.0f, 1.0f), nullptr), nullptr));
    }
    // no
    const std::string sound = kFolder + "dispensor.mp3";
    cocos2d::Animate* fill = frameAnimation(frames, indices(0, 36), 0.1f, false);
    portion->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f),
                                                 cocos2d::CallFunc::create([this, sound] { playAudioEffectFromRes(sound); }),
                                                 fill ? static_cast<cocos2d::FiniteTimeAction*>(fill) : cocos2d::DelayTime::create(0.0f),
                                                 nullptr));
}

void IceCreamTruckActivityLayer::syrupBottleClicked(const std::string& flavour) {
    cocos2d::Node* bottle = DomUtils::querySelector(rootNode, "syrupOption_" + flavour);
    if (!bottle) return;
    if (!syrupMayPour()) {
        disabledOptionChosen();
        return;
    }
    if (cocos2d::Node* old = DomUtils::querySelector(topItem, "syrup")) old->removeFromParentAndCleanup(true);
    if (cocos2d::Node* old = DomUtils::querySelector(rootNode, "syrupAnim")) old->removeFromParentAndCleanup(true);
    const cocos2d::Size top = topItem->getContentSize();
    cocos2d::Sprite* syrup = cocos2d::Sprite::create(kFolder + "station_items/syrups/toping_syrup_" + flavour + ".png");
    const std::string frames = kFolder + "station_items/syrups/syrup_animation/syrup_animation_000{0}.png";
    cocos2d::Sprite* pour = cocos2d::Sprite::create(Utilities::format(frames, "1"));
    if (!syrup || !pour) return;
    syrup->setPosition(top.width * 0.5f, top.height * 0.7f);
    DomUtils::setSelector(syrup, "syrup");
    syrup->setOpacity(0);
    topItem->addChild(syrup);
    const cocos2d::Size anim = pour->getContentSize();
    pour->setPosition(top.width * 0.5f, top.height * 0.7f + anim.height * 0.5f);
    DomUtils::setSelector(pour, "syrupAnim");
    pour->setColor(Utilities::parseHexColor(colorHexByName().at(flavour)));
    pour->setOpacity(0);
    topItem->addChild(pour);

    const float bottleHeight = bottle->getContentSize().height;
    const cocos2d::Vec2 world = topItem->convertToWorldSpace(pour->getPosition());
    const cocos2d::Vec2 target = bottle->getParent()->convertToNodeSpace(
        world + cocos2d::Vec2(anim.width * 0.5f + bottleHeight * 0.25f, anim.height * 0.5f - bottleHeight * 0.35f));
    const cocos2d::Vec2 before = bottle->getPosition();
    bottle->stopAllActions();
    bottle->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(1.0f, target), cocos2d::RotateBy::create(1.0f, -45.0f),
                                                cocos2d::RotateBy::create(1.0f, 45.0f), cocos2d::MoveTo::create(1.0f, before), nullptr));
    const std::string sound = kFolder + "syrup.mp3";
    cocos2d::Animate* flow = frameAnimation(frames, indices(1, 22), 0.1f, false);
    pour->stopAllActions();
    pour->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f), cocos2d::FadeIn::create(0.1f),
                                              cocos2d::CallFunc::create([this, sound] { playAudioEffectFromRes(sound); }),
                                              flow ? static_cast<cocos2d::FiniteTimeAction*>(flow) : cocos2d::DelayTime::create(0.0f),
                                              nullptr));
    // Portions stay on the ice cream for the layer's life: the one poured on is still there.
    cocos2d::Node* portion = topItem;
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(4.2f),
                                        cocos2d::CallFunc::create([this, portion] { syrupAnimFinalizer(portion); }), nullptr));
}

void IceCreamTruckActivityLayer::syrupAnimFinalizer(cocos2d::Node* portion) {
    if (cocos2d::Node* syrup = DomUtils::querySelector(portion, "syrup")) syrup->setOpacity(255);
    if (cocos2d::Node* pour = DomUtils::querySelector(portion, "syrupAnim")) pour->setOpacity(0);
}

}  // namespace Playfold
}  // namespace QvApp

/*
 * Shows a horizontally scrolling progress map over the running scene. show() creates the layer,
 * has load() fill it and adds it under a fixed tag, by which hide() removes it. load() orders the
 * sticker queue first, because buildMap() uses it up row by row and also sets the widths that the
 * sky's ratio and the scroll limits need; the sky, the panorama, the scroll to the boat and the
 * two overlays follow. Touches go from the page's listener to the scroll behaviour, which calls
 * back movePanoramaBy(). The constructor registers the listeners and the destructor undoes that.
 */
#include "pages/StoryPageLayer.h"

#include <algorithm>
#include <climits>

#include "common/base/BaseSprite.h"
#include "cocos2d.h"
#include "ui/UILoadingBar.h"
#include "common/ads/AdsManager.h"
#include "controls/ColorPicker.h"
#include "controls/AcceleratedScrollBehavior.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/StoryManager.h"
#include "pages/StickerStore.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Page {

namespace {

using Common::DomUtils;
using Common::Utilities;

const char* const kWaves = "common/chrome/stickerboard/waves.png";
const char* const kIsland = "common/chrome/stickerboard/island.png";
const char* const kEndIsland = "common/chrome/stickerboard/end_island.png";
const char* const kIslandNumberBlock = "common/chrome/stickerboard/island_number_block.png";
const char* const kTreasureBox = "common/chrome/stickerboard/treasure_box.png";
// The placeholder takes a milestone's goldCoins, so 50 coins need a picture named
// island_score_50.png; an amount without a picture leaves a gap on the island.
const char* const kCoinBadge = "common/chrome/stickerboard/island_score_{0}.png";
const char* const kStart = "common/chrome/stickerboard/start.png";
const char* const kBoat = "common/chrome/stickerboard/boat.png";
const char* const kSky = "common/chrome/stickerboard/sky.png";
const char* const kSun = "common/chrome/stickerboard/sun.png";
const char* const kCloudTop = "common/chrome/stickerboard/cloud_top.png";
const char* const kCloudBottom = "common/chrome/stickerboard/cloud_bottom.png";
const char* const kRingYellow = "common/chrome/stickerboard/sticker_ring_yellow_border.png";
const char* const kRingBlue = "common/chrome/stickerboard/sticker_ring_blue_border.png";
const char* const kCoinIcon = "common/chrome/stickerboard/coins_scoreicon.png";
// Used twice in the score bar: plain as the background and tinted as the filled part.
const char* const kScoreBarEmpty = "common/chrome/stickerboard/score_bar_empty.png";
const char* const kCloseButton = "common/chrome/buttons/cancel_button.png";

// Rings alternate over every slot built during the run, so a later showing may start with blue.
int g_slotCounter = 0;

// The picture, or an empty sprite when it cannot be read (the engine has logged it), so that a
// missing picture leaves a gap instead of stopping the page.
cocos2d::Sprite* pictureOrEmpty(const std::string& path) {
    if (cocos2d::Sprite* sprite = cocos2d::Sprite::create(path)) return sprite;
    return cocos2d::Sprite::create();
}

Common::BaseSprite* basePictureOrEmpty(const std::string& path) {
    if (Common::BaseSprite* sprite = Common::BaseSprite::create(path)) return sprite;
    return Common::BaseSprite::create();
}

// Moves the node so that its bounding box is centred on `centre` (parent space).
void centreAt(cocos2d::Node* node, const cocos2d::Vec2& centre) {
    // Shifting by the difference between the wanted and the present box centre works for any
    // anchor point or scale. A node at (10, 10) whose box is centred at (30, 20) moves to (80, 40)
    // to be centred on (100, 50).
    const cocos2d::Rect box = node->getBoundingBox();
    node->setPosition(node->getPosition() + centre - cocos2d::Vec2(box.getMidX(), box.getMidY()));
}

}  // namespace

InfiniteParallaxNode* InfiniteParallaxNode::create() {
    auto* node = new (std::nothrow) InfiniteParallaxNode();
    if (!node) return nullptr;
    node->autorelease();
    return node;
}

// ---- creation ----

StoryPageLayer::StoryPageLayer() {
    // Inside a constructor this virtual call reaches this class's own version, so the page's touch
    // listener is registered here whatever a subclass overrides.
    addTouchEventListener();
    // The listeners are held here too: the event dispatcher may let go of them first (when the
    // director is torn down), and the destructor still removes them.
    backKeyListener = Utilities::addBackKeyListeners(this, [this]() { onClose(this); });
    if (backKeyListener) backKeyListener->retain();
    // Read straight after the back key listener is added, so that the destructor can compare it
    // with the priority then in force. Zero means there is nothing to give back.
    backKeyPriority = Services::Navigator::getCurrentBackkeyPriority();
    // The callback holds a bare pointer to this page, so the behaviour must not outlive it; the
    // page owns it for that reason.
    scrollBehavior = std::make_unique<Controls::AcceleratedScrollBehavior>(
        this, [this](float distance) { movePanoramaBy(cocos2d::Vec2(distance, 0.0f)); },
        Controls::AcceleratedScrollDirection::Horizontal);
}

StoryPageLayer::~StoryPageLayer() {
    // Give the back key back only while this page still holds it: a navigation clears every
    // priority, and a later holder's must not be taken away.
    if (backKeyPriority != 0 && Services::Navigator::getCurrentBackkeyPriority() == backKeyPriority)
        Services::Navigator::unuseCurrentBackkeyPriority();
    // Both steps are needed: removal stops callbacks into a page that is going away, and the
    // release balances the constructor's retain.
    if (backKeyListener) {
        getEventDispatcher()->removeEventListener(backKeyListener);
        backKeyListener->release();
    }
    scrollBehavior.reset();
    removeTouchEventListener();
}

StoryPageLayer* StoryPageLayer::create() {
    auto* layer = new (std::nothrow) StoryPageLayer();
    // When init() fails, the delete runs the destructor, which takes back the listeners the
    // constructor has already registered. The layer is autoreleased only on success, so it is
    // never freed twice.
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool StoryPageLayer::init() {
    // Alpha 0 keeps the layer's own colour invisible, so the scene underneath shows wherever the
    // page draws nothing.
    if (!cocos2d::LayerColor::initWithColor(cocos2d::Color4B(255, 255, 255, 0))) return false;
    resumeTouchEventListener();
    return true;
}

void StoryPageLayer::show() {
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto* profiler = Common::AppProfiler::getInstance();
    profiler->markS("StoryPageLayer::show");
    StoryPageLayer* layer = create();
    if (!layer) {
        cocos2d::log("StoryPageLayer::show: the story page could not be made");
        profiler->markE("StoryPageLayer::show");
        return;
    }
    // The page is filled before it joins the scene, so it is complete when it first appears.
    layer->load("", false);
    layer->setTag(NodeTag);
    scene->addChild(layer);
    Quiz::StoryManager::getInstance()->getState()->revealNewest = false;
    profiler->markE("StoryPageLayer::show");
}

void StoryPageLayer::hide() {
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) return;
    Common::Instrumentation::getInstance()->logEvent(1106);
    // The cleanup argument also stops the actions of the page and its children. The scene gives up
    // its reference here, so the page may be destroyed during this call.
    scene->removeChildByTag(NodeTag, true);
}

// ---- building ----

bool StoryPageLayer::load(std::string /*uri*/, bool /*revealNewest*/) {
    auto* profiler = Common::AppProfiler::getInstance();
    profiler->markS("StoryPageLayer::load");
    Common::Instrumentation::getInstance()->logEvent(1105);

    // The queue and its front index are reset together; a stale index would skip stickers on a
    // second load.
    stickerQueue.clear();
    stickerQueueFront = 0;
    std::vector<Quiz::StickerItem> sets;
    for (const Quiz::StickerCategory& category : Quiz::QuizManager::getInstance()->getStickerCategories()) {
        sets.insert(sets.end(), category.earned.begin(), category.earned.end());
        sets.insert(sets.end(), category.unearned.begin(), category.unearned.end());
    }
    // The slots the story lights are the first ones of the map: they show the stickers the child
    // chose on the reward board, in the order chosen; the others follow in their sets' order.
    Quiz::StickerStore* chosen = Quiz::StickerStore::getInstance();
    // A chosen sticker is moved out of `sets`, not copied, so it cannot turn up again among the
    // rest. With sets A, B, C, D and C then A chosen, the queue becomes C, A, B, D. A chosen path
    // that matches no sticker is passed over.
    for (const Quiz::StickerStoreEntry* entry : chosen->getEarnedStickers(0, chosen->getEarnedStickerCount())) {
        const auto item = std::find_if(sets.begin(), sets.end(),
                                       [entry](const Quiz::StickerItem& i) { return i.image == entry->path; });
        if (item == sets.end()) continue;
        stickerQueue.push_back(*item);
        sets.erase(item);
    }
    stickerQueue.insert(stickerQueue.end(), sets.begin(), sets.end());

    visibleOrigin = Utilities::getVisibleOrigin();
    const float visibleWidth = Utilities::getVisibleSize().width;
    // The map has to come before the ratio below, because buildMap() sets mapWidth.
    map = buildMap();
    sky = buildSky();

    panorama = InfiniteParallaxNode::create();
    // The sky moves at the rate that brings its right end to the screen's edge together with the
    // map's; a map no wider than the screen does not scroll, nor does the sky.
    const float mapOverflow = mapWidth - visibleWidth;
    // With a screen of 1000, a map of 3000 and a sky of 1500, the ratio is 500 / 2000 = 0.25. At
    // the full scroll of -2000 the sky has moved by -500, and its right end is at 1000, the
    // screen's edge.
    skyRatio = mapOverflow > 0.0f ? (sky->getContentSize().width - visibleWidth) / mapOverflow : 0.0f;
    panorama->addChild(sky, -1, cocos2d::Vec2(skyRatio, 0.0f), cocos2d::Vec2(visibleOrigin.x, 0.0f));
    panorama->addChild(map, 2, cocos2d::Vec2(1.0f, 0.0f), cocos2d::Vec2(visibleOrigin.x, 0.0f));
    panorama->setAnchorPoint(cocos2d::Vec2::ZERO);
    // The page opens at the remembered offset, and scrollToBoat() judges the boat's place from
    // there, so this must be set before that call.
    panorama->setPosition(Quiz::StoryManager::getInstance()->getScrollOffset(), 0.0f);

    scrollToBoat();
    addChild(panorama, 0, PanoramaTag);
    addCloseButton();
    addScoreBar();

    profiler->markE("StoryPageLayer::load");
    return true;
}

// Lays out the start picture, then one strip and one sticker row per milestone, and finally places
// the boat by the progress added up on the way. Without milestones the loop is skipped, and the
// boat stands at the right edge of the start picture.
cocos2d::Node* StoryPageLayer::buildMap() {
    Quiz::StoryManager* stories = Quiz::StoryManager::getInstance();
    const Quiz::StoryData* story = stories->loadStory();
    const Quiz::StoryState& state = *stories->getState();
    const int n = story ? static_cast<int>(story->milestones.size()) : 0;
    if (n == 0) cocos2d::log("StoryPageLayer: the story has no milestones; the map shows only the start");

    // A milestone is narrower than the screen, so part of the next one is in view: a visible width
    // of 1080 gives 1080 / 1.35 = 800.
    const float w = Utilities::getVisibleSize().width / MilestoneWidthDivisor;
    milestoneWidth = w;
    seaHeight = Utilities::getSpriteDimensions(kWaves).height;

    auto* mapNode = cocos2d::Node::create();
    auto* islands = cocos2d::Node::create();
    auto* rows = cocos2d::Node::create();

    float boatOffset = 0.0f;
    float rowHeight = 100.0f;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) * w;
        const MilestoneKind kind = i < state.currMilestoneIdx    ? MilestoneKind::Completed
                                   : i == state.currMilestoneIdx ? MilestoneKind::Current
                                                                 : MilestoneKind::Ahead;
        const Quiz::StoryMilestone& milestone = story->milestones[static_cast<std::size_t>(i)];

        // Rows must be built in milestone order, because each takes its stickers from the front of
        // the shared queue. The call also sets stickerPitch, which the boat calculation below
        // reads before the next row replaces it.
        cocos2d::Node* row = buildStickerRow(i, kind, milestone.nStickers, w, rowHeight);
        row->setPosition(x + w / 2, rowHeight / 2);
        rows->addChild(row);

        cocos2d::Node* strip = buildIslandStrip(i, kind, w, i == n - 1);
        strip->setPosition(x + w / 2, strip->getContentSize().height / 2);
        // An island stands on the right end of its strip and reaches over the next strip's sea, so
        // earlier strips are drawn above later ones.
        islands->addChild(strip, n - i);
        // Later rows stand as high as the island strip before them (the sea picture's height).
        rowHeight = strip->getContentSize().height;

        // A row adds either the right edge of its last earned slot or, if completed, its full
        // width, never both. With w = 800 and four stickers a row, a completed first milestone
        // gives 800; if the last earned slot is index 1 of the second, it adds 300 + 100, so the
        // boat is at 1200.
        if (cocos2d::Node* last = DomUtils::querySelector(row, "lastEarnedSticker"))
            boatOffset += last->getPositionX() + stickerPitch / 2;
        else if (kind == MilestoneKind::Completed)
            boatOffset += w;
    }

    // Open sea before the first and after the last milestone.
    for (const float seaX : {-w / 2, static_cast<float>(n) * w + w / 2}) {
        // These two strips keep the default order 0 and so lie under the milestone strips, whose
        // order is at least 1. The empty sprite stands in for an unreadable picture, as the lines
        // below use the pointer unchecked.
        cocos2d::Sprite* sea = cocos2d::Sprite::create(kWaves, cocos2d::Rect(0, 0, w, seaHeight));
        if (!sea) sea = cocos2d::Sprite::create();
        sea->setPosition(seaX, seaHeight / 2);
        islands->addChild(sea);
    }

    cocos2d::Sprite* start = pictureOrEmpty(kStart);
    const cocos2d::Size startSize = start->getContentSize();
    start->setPosition(startSize.width / 2, 0.8f * startSize.height);
    // The orders in the map stack the islands (100), the start picture (105), the boat (108) and
    // the sticker rows (110) from back to front, so the boat passes behind the stickers.
    mapNode->addChild(start, 105);

    islands->setContentSize(cocos2d::Size(static_cast<float>(n) * w, seaHeight));
    // The islands, the rows and the boat all begin at the start picture's right edge; the three
    // must shift together, or the boat would no longer match the slots.
    islands->setPosition(startSize.width, 0.0f);
    mapNode->addChild(islands, 100);

    boat = pictureOrEmpty(kBoat);
    boat->setPosition(startSize.width + boatOffset, seaHeight + 10);
    DomUtils::pendulamEffect(boat, 3.0f, 1.5f);
    mapNode->addChild(boat, 108);

    rows->setContentSize(cocos2d::Size(static_cast<float>(n) * w, seaHeight));
    rows->setPosition(startSize.width, 0.0f);
    mapNode->addChild(rows, 110);

    // The final island is centred on the right end of the last strip, so half of it reaches
    // beyond. A start of 200, three milestones of 800 and an end island of 300 make 200 + 2400 +
    // 150 = 2750.
    mapWidth = startSize.width + static_cast<float>(n) * w + Utilities::getSpriteDimensions(kEndIsland).width / 2;
    mapNode->setContentSize(cocos2d::Size(mapWidth, seaHeight));
    return mapNode;
}

cocos2d::Node* StoryPageLayer::buildStickerRow(int milestone, MilestoneKind kind, int count, float width,
                                               float height) {
    auto* row = cocos2d::Node::create();
    row->setContentSize(cocos2d::Size(width, height));
    row->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    // Returning here avoids dividing by zero below and takes nothing from the queue, so later rows
    // keep their stickers.
    if (count < 1) {
        cocos2d::log("StoryPageLayer: milestone %d has no stickers; its row stays empty", milestone);
        stickerPitch = width;
        return row;
    }
    const Quiz::StoryState& state = *Quiz::StoryManager::getInstance()->getState();
    stickerPitch = width / static_cast<float>(count);
    // Leaves a gap of 22 between neighbouring rings: a width of 800 with 4 stickers gives a pitch
    // of 200 and rings of 178.
    const float side = stickerPitch - 22.0f;
    for (int j = 0; j < count; ++j) {
        // When the queue runs out the row ends early. The pitch still comes from the full count,
        // so the slots already built keep their places and the gap is at the right.
        if (stickerQueueFront >= stickerQueue.size()) {
            cocos2d::log("StoryPageLayer: %d sticker slots of milestone %d have no sticker to show", count - j,
                         milestone);
            break;
        }
        // currStickerIdx counts the earned stickers of the current milestone: at 2, slots 0 and 1
        // are lit and slot 2 is the first dark one.
        const bool earned = kind == MilestoneKind::Completed || (kind == MilestoneKind::Current && j < state.currStickerIdx);
        // Compared by its own pair of indices and not by `earned`, since the last earned sticker
        // can belong to a milestone before the current one.
        const bool lastEarned = milestone == state.lastEarnedStickerMilestoneIdx && j == state.lastEarnedStickerIdx;
        cocos2d::Node* slot = buildStickerSlot(stickerQueue[stickerQueueFront++], side, earned);
        // Puts each slot in the middle of its share of the row: a pitch of 200 gives 100, 300, 500
        // and so on.
        slot->setPosition((static_cast<float>(j) + 0.5f) * stickerPitch, height / 2 - 10);
        if (lastEarned) DomUtils::setSelector(slot, "lastEarnedSticker");
        if (j == count - 1) DomUtils::setAttribute(slot, "isMilestoneLastSticker", "true");
        row->addChild(slot, 1);
    }
    return row;
}

cocos2d::Node* StoryPageLayer::buildStickerSlot(const Quiz::StickerItem& item, float side, bool earned) {
    ++g_slotCounter;
    cocos2d::Sprite* ring = pictureOrEmpty(g_slotCounter % 2 == 1 ? kRingYellow : kRingBlue);
    // The ring's scale also applies to the sticker added to it, which is why the sticker is
    // centred using the ring's unscaled content size.
    ring->setScale(Utilities::getScaleF(ring->getContentSize(), cocos2d::Size(side, side)));

    cocos2d::Sprite* sticker = pictureOrEmpty(item.image);
    DomUtils::setAttribute(sticker, "uri", item.image);
    sticker->setTag(StickerImageTag);
    sticker->setPosition(ring->getContentSize().width / 2, ring->getContentSize().height / 2);
    // The colour multiplies the picture's own, so at 30 of 255 about an eighth of the brightness
    // is left and only the shape can be made out.
    if (!earned) sticker->setColor(cocos2d::Color3B(30, 30, 30));
    ring->addChild(sticker);
    return ring;
}

cocos2d::Node* StoryPageLayer::buildIslandStrip(int milestone, MilestoneKind kind, float width, bool last) {
    // The sea strip carries the island and its decorations as children.
    Common::BaseSprite* sea = Common::BaseSprite::create(kWaves);
    // Both branches leave the strip with the same content size, which buildMap() uses to place it
    // and to set the next row's height.
    if (sea) {
        sea->setTextureRect(cocos2d::Rect(0, 0, width, seaHeight));
    } else {
        sea = Common::BaseSprite::create();
        sea->setContentSize(cocos2d::Size(width, seaHeight));
    }

    cocos2d::Sprite* island = pictureOrEmpty(last ? kEndIsland : kIsland);
    const cocos2d::Size islandSize = island->getBoundingBox().size;
    // Positions are in the strip's space. The island's foot sits 10 below the top of the sea: with
    // a sea height of 120 and an island of 80, the centre is at 150 and the foot at 110.
    island->setPosition(width, seaHeight - 10 + islandSize.height / 2);
    DomUtils::setSelector(island, "island");
    if (last) DomUtils::setAttribute(island, "isFinalMilestone", "true");
    sea->addChild(island);

    cocos2d::Sprite* block = pictureOrEmpty(kIslandNumberBlock);
    const cocos2d::Size blockSize = block->getContentSize();
    block->setPosition(islandSize.width - blockSize.width, islandSize.height / 2);
    island->addChild(block);
    if (cocos2d::Label* number = Controls::QvLabel::createTextLabel(Utilities::itos(milestone + 1), 14)) {
        number->setColor(Utilities::parseHexColor(Controls::ColorPicker::WHITE));
        number->setPosition(blockSize.width / 2, blockSize.height / 2 + 2);
        block->addChild(number);
    }

    // The current milestone's island has the box and badge too; only a completed one goes without.
    if (kind != MilestoneKind::Completed) {
        Common::BaseSprite* box = basePictureOrEmpty(kTreasureBox);
        // The box belongs to the strip and not to the island, and being added later it is drawn in
        // front of it. Its foot is half its own height above the island's.
        box->setPosition(width, seaHeight - 10 + box->getBoundingBox().size.height);
        sea->addChild(box);

        const Quiz::StoryMilestone* m = Quiz::StoryManager::getInstance()->getMilestone(static_cast<unsigned>(milestone));
        cocos2d::Sprite* badge = pictureOrEmpty(Utilities::format(kCoinBadge, m ? m->goldCoins : 0));
        badge->setPosition(last ? cocos2d::Vec2(islandSize.width / 4, islandSize.height / 2)
                                : cocos2d::Vec2(islandSize.width / 2, islandSize.height));
        island->addChild(badge);
    }
    return sea;
}

// The node takes the background's size, which load() needs for the sky's ratio and from which the
// sun and clouds are placed. The drawing order puts the sun before the top cloud but behind the
// bottom one.
cocos2d::Node* StoryPageLayer::buildSky() {
    auto* skyNode = cocos2d::Node::create();
    skyNode->setAnchorPoint(cocos2d::Vec2::ZERO);
    cocos2d::Sprite* background = pictureOrEmpty(kSky);
    const cocos2d::Size size = background->getContentSize();
    skyNode->setContentSize(size);
    background->setPosition(size.width / 2, size.height / 2);
    skyNode->addChild(background, 3);

    cocos2d::Sprite* sun = pictureOrEmpty(kSun);
    sun->setPosition(0.75f * size.width, 0.875f * size.height);
    skyNode->addChild(sun, 5);

    cocos2d::Sprite* cloudTop = pictureOrEmpty(kCloudTop);
    cloudTop->setPosition(0.375f * size.width, size.height - cloudTop->getContentSize().height / 2);
    skyNode->addChild(cloudTop, 4);

    cocos2d::Sprite* cloudBottom = pictureOrEmpty(kCloudBottom);
    cloudBottom->setPosition(0.375f * size.width, 0.375f * size.height);
    skyNode->addChild(cloudBottom, 8);
    return skyNode;
}

// Leaves the view alone while the boat is within the left three quarters of the screen; otherwise
// slides until the boat is 15% in from the left. On a screen 1000 wide, a boat at 1200 gives a
// target of 150 - 1200 = -1050.
void StoryPageLayer::scrollToBoat() {
    const cocos2d::Size visible = Utilities::getVisibleSize();
    const cocos2d::Vec2 boatInWorld = map->convertToWorldSpace(boat->getPosition());
    if (cocos2d::Rect(0, 0, 0.75f * visible.width, visible.height).containsPoint(boatInWorld)) return;
    const float target = 0.15f * visible.width - boat->getPositionX();
    // The target is remembered before the slide has run, so the next showing starts there even if
    // the page is closed halfway.
    Quiz::StoryManager::getInstance()->setScrollOffset(target);
    // load() calls this before the panorama is in a running scene, so the action waits and starts
    // when the page is entered.
    panorama->runAction(cocos2d::MoveTo::create(ScrollToBoatSeconds, cocos2d::Vec2(target, 0.0f)));
}

void StoryPageLayer::addCloseButton() {
    const cocos2d::Size visible = Utilities::getVisibleSize();
    auto* holder = cocos2d::Layer::create();
    Controls::QvButton* button = Controls::QvButton::createButton("stickerBoardClose", kCloseButton, "");
    if (button) {
        button->onClick([this]() { onClose(this); });
        DomUtils::setSelector(button, "stickerBoardClose");
        const cocos2d::Size size = button->getBoundingBox().size;
        float y = visibleOrigin.y + visible.height - size.height / 2;
        if (Services::AppManager::get()->getConfigInstance()->showSmartBanner()) y -= 25;
        holder->addChild(button);
        // Centred by its bounding box, so the result does not depend on the button's anchor point.
        centreAt(button, cocos2d::Vec2(visibleOrigin.x + visible.width - size.width / 2, y));
    } else {
        cocos2d::log("StoryPageLayer: no close button; the back key still closes the page");
    }
    // The highest order keeps the button in front of the panorama, however far that is scrolled.
    addChild(holder, INT_MAX);
}

void StoryPageLayer::addScoreBar() {
    Quiz::StoryManager* stories = Quiz::StoryManager::getInstance();
    const Quiz::StoryState& state = *stories->getState();
    const Quiz::StoryData* story = stories->loadStory();
    const int n = story ? static_cast<int>(story->milestones.size()) : 0;

    auto* bar = cocos2d::Node::create();
    cocos2d::Sprite* icon = pictureOrEmpty(kCoinIcon);
    const cocos2d::Size iconSize = icon->getContentSize();
    bar->addChild(icon, 5);

    auto* progress = cocos2d::Node::create();
    cocos2d::Sprite* empty = pictureOrEmpty(kScoreBarEmpty);
    const cocos2d::Size barSize = empty->getContentSize();
    progress->addChild(empty, 1);

    auto* loadingHolder = cocos2d::Layer::create();
    loadingHolder->setContentSize(cocos2d::Size::ZERO);
    if (auto* loading = cocos2d::ui::LoadingBar::create(kScoreBarEmpty)) {
        loading->setName("LoadingBar");
        loading->setColor(Utilities::parseHexColor(Controls::ColorPicker::MAGENTA));
        // Whole percent of milestones completed; no milestones shows an empty bar.
        const int percent = n > 0 ? std::clamp(state.currMilestoneIdx, 0, n) * 100 / n : 0;
        loading->setPercent(static_cast<float>(percent));
        loadingHolder->addChild(loading);
    }
    // Has the same order as the empty bar but is added after it, so the tinted part covers the
    // background.
    progress->addChild(loadingHolder, 1);

    auto* labels = cocos2d::Node::create();
    labels->setContentSize(barSize);
    if (cocos2d::Label* coins = Controls::QvLabel::createTitleLabel(Utilities::itos(state.totalGoldCollected), 14)) {
        coins->setColor(Utilities::parseHexColor(Controls::ColorPicker::MAGENTA));
        coins->setPosition(-0.25f * barSize.width, -barSize.height - 2);
        DomUtils::setSelector(coins, "storyCoinsLabel");
        labels->addChild(coins);
    }
    if (cocos2d::Label* level = Controls::QvLabel::createTitleLabel("Level " + Utilities::itos(state.currMilestoneIdx + 1), 10)) {
        level->setColor(Utilities::parseHexColor(Controls::ColorPicker::BROWN));
        level->setPosition(0.25f * barSize.width, -barSize.height);
        DomUtils::setSelector(level, "storyLevelLabel");
        labels->addChild(level);
    }
    progress->addChild(labels, 1);

    progress->setContentSize(barSize);
    // The bar tucks 5 under the icon, which is drawn in front. With an icon of 40 and a bar of
    // 120, the bar's centre is at 75 and its left end at 15, while the icon ends at 20.
    progress->setPosition(barSize.width / 2 + iconSize.width / 2 - 5, barSize.height / 2);
    bar->addChild(progress);

    bar->setContentSize(cocos2d::Size(iconSize.width + barSize.width, iconSize.height));
    // The icon is centred on the bar node's origin, so adding half its width leaves a margin of 6
    // at the left.
    bar->setPosition(visibleOrigin.x + 6 + iconSize.width / 2, Utilities::getWinSize().height - iconSize.height / 2 - 6);
    addChild(bar, INT_MAX);
}

// ---- scrolling and touches ----

void StoryPageLayer::movePanoramaBy(const cocos2d::Vec2& delta) {
    if (!panorama) return;
    cocos2d::log("movePanoramaBy diff.x: %f", delta.x);
    // With 1080 visible and a map of 2750 the lower limit is -1670. For a map narrower than the
    // screen both limits are 0, so it stays put.
    const float lowest = std::min(0.0f, Utilities::getVisibleSize().width - mapWidth);
    panorama->setPositionX(Utilities::saturateF(panorama->getPositionX() + delta.x, lowest, 0.0f));
}

void StoryPageLayer::addTouchEventListener() {
    // A second call changes nothing, so there is one registration and one retain for
    // removeTouchEventListener() to undo.
    if (pageTouchListener) return;
    pageTouchListener = cocos2d::EventListenerTouchOneByOne::create();
    pageTouchListener->retain();
    pageTouchListener->setSwallowTouches(true);
    pageTouchListener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        onTouchesBeganCustom({touch}, event);
        // Returning true claims the touch; otherwise its move and end events would not arrive and
        // nothing would be swallowed.
        return true;
    };
    pageTouchListener->onTouchMoved = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        onTouchesMovedCustom({touch}, event);
    };
    pageTouchListener->onTouchEnded = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        onTouchesEndedCustom({touch}, event);
    };
    pageTouchListener->onTouchCancelled = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        onTouchesCancelledCustom({touch}, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(pageTouchListener, this);
}

void StoryPageLayer::pauseTouchEventListener() {
    // Only disables the listener; it stays registered and retained, so resuming needs no new
    // registration.
    if (pageTouchListener) pageTouchListener->setEnabled(false);
}

void StoryPageLayer::resumeTouchEventListener() {
    if (pageTouchListener) pageTouchListener->setEnabled(true);
}

void StoryPageLayer::removeTouchEventListener() {
    if (!pageTouchListener) return;
    getEventDispatcher()->removeEventListener(pageTouchListener);
    pageTouchListener->release();
    // Clearing the pointer makes a repeated removal harmless and lets addTouchEventListener()
    // register afresh.
    pageTouchListener = nullptr;
}

void StoryPageLayer::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    scrollBehavior->onTouchesBegan(touches);
}

// The scroll behaviour reports each step of the drag to movePanoramaBy (and keeps gliding after
// the finger lifts), so the drag itself moves the map exactly once per step.
void StoryPageLayer::onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    scrollBehavior->onTouchesMoved(touches);
}

void StoryPageLayer::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    scrollBehavior->onTouchesEnded(touches);
}

void StoryPageLayer::onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {}

// ---- closing ----

void StoryPageLayer::onClose(cocos2d::Ref* /*sender*/) {
    if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
    // Must stay last: the page may be destroyed in this call, so no member may be used after it.
    hide();
}

}  // namespace Page
}  // namespace QvApp

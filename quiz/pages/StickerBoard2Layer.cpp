#include "pages/StickerBoard2Layer.h"

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "pages/StickerStore.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Controls::LayoutGrid;
using Controls::LayoutHelper;
using Controls::SpriteTouchEffect;
using Controls::TouchableSprite;

// Compared by value with the mode passed to create; any other string opens the earned pages.
const std::string StickerBoard2Layer::SelectionMode = "selection";

namespace {

const char* const kBackground = "common/stickerboard_2/background.png";
const char* const kBannerScorePage = "common/stickerboard_2/banner_score_page.png";
const char* const kBannerHomePage = "common/stickerboard_2/banner_home_page.png";
const char* const kNextArrow = "common/stickerboard_2/next_arrow.png";
const char* const kHomeButton = "common/chrome/buttons/home_button_3.png";
const char* const kHeading = "common/stickerboard_2/heading.png";
const char* const kBlueFlower = "common/stickerboard_2/blue_flower.png";
const char* const kRedFlower = "common/stickerboard_2/red_flower.png";
const char* const kButterfly = "common/stickerboard_2/butterfly.png";
// The placeholder takes the page number, so page 3 loads number_set3_3.png.
const char* const kPageNumber = "common/numbers/number_set3/number_set3_{0}.png";

const char* const kAllEarnedMessage = "Hurray! You have earned all the stickers.";
const char* const kNoneEarnedMessage = "You haven't earned any stickers yet.\nPlease play games to earn stickers.";
const char* const kMessageColour = "2b95e6";
// Followed by the page number it forms an item's selector, such as PaginationItemIndex_2. showPage
// finds the item again by that text, so both places must build it alike.
const std::string kPageItemPrefix = "PaginationItemIndex_";

constexpr int kNextButtonEvent = 1106;
// Local z order of the board's children. Stickers, buttons, decorations and messages share the top
// value, so among them the one added later is drawn above.
constexpr int kZBackground = 2;
constexpr int kZBanner = 3;
constexpr int kZPieces = 4;

// Where the banner would be when its picture cannot be loaded, so that the stickers and the next
// button still have a place (a board without a next button could never be left).
cocos2d::Size fallbackBannerSize(const cocos2d::Size& visible) {
    // A visible size of 480 by 320 gives a box of 268.8 by 160.
    return cocos2d::Size(visible.width * 0.56f, visible.height * 0.5f);
}

}  // namespace

StickerBoard2Layer::StickerBoard2Layer() = default;

StickerBoard2Layer::~StickerBoard2Layer() = default;

// Returns null when init fails. The board is autoreleased, so the caller has to add it to a parent
// or retain it before the current pool is drained.
StickerBoard2Layer* StickerBoard2Layer::create(const std::string& mode) {
    auto* board = new StickerBoard2Layer();
    if (!board->init(mode)) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool StickerBoard2Layer::init(const std::string& boardMode) {
    // An alpha of 200 out of 255 lets the page beneath shimmer through the white.
    if (!initWithColor(cocos2d::Color4B(255, 255, 255, 200))) return false;
    // The store and the mode must be set before build, which reads both. Touches are switched on
    // last, when the stickers they are tested against exist.
    store = StickerStore::getInstance();
    mode = boardMode;
    addTouchEventListener();
    build();
    resumeTouchEventListener();
    return true;
}

// onNext calls the handler only when both target and handler are set; otherwise the board just
// closes. The target has to be alive when the next button is tapped.
void StickerBoard2Layer::setCallback(cocos2d::Node* target, Callback handler) {
    callbackTarget = target;
    callback = handler;
}

// ---- building -----------------------------------------------------------------------------------

void StickerBoard2Layer::build() {
    const cocos2d::Size v = Utilities::getVisibleSize();
    const cocos2d::Vec2 o = Utilities::getVisibleOrigin();

    if (auto* background = cocos2d::Sprite::create(kBackground)) {
        background->setPosition(v.width / 2 + o.x, v.height / 2 + o.y);
        addChild(background, kZBackground);
    }

    const cocos2d::Vec2 bannerPosition(v.width / 2, v.height / 2 + o.y + 4);
    banner = cocos2d::Sprite::create(mode == SelectionMode ? kBannerHomePage : kBannerScorePage);
    if (banner) {
        banner->setPosition(bannerPosition);
        addChild(banner, kZBanner);
        buildDecorations();
    } else {
        cocos2d::log("StickerBoard2Layer: no banner picture; the board is laid out without it");
    }
    // Serves twice: a message is centred here, and a chosen sticker flies here. It must be set
    // before the two builders below, since they may show a message at once.
    messagePosition = bannerPosition - cocos2d::Vec2(0, 10);

    if (mode == SelectionMode)
        buildSelection();
    else
        buildEarnedPages();

    setContentSize(v);
    setPosition(o);
}

cocos2d::Rect StickerBoard2Layer::bannerBox() const {
    // Without a banner this rebuilds the box around the same centre that build uses, so the two
    // formulas must change together. With a visible size of 480 by 320 and origin 0 the centre is
    // (240, 164), and the box runs from x 105.6 to 374.4 and from y 84 to 244.
    if (banner) return banner->getBoundingBox();
    const cocos2d::Size v = Utilities::getVisibleSize();
    const cocos2d::Size size = fallbackBannerSize(v);
    const cocos2d::Vec2 centre(v.width / 2, v.height / 2 + Utilities::getVisibleOrigin().y + 4);
    return cocos2d::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

void StickerBoard2Layer::buildDecorations() {
    // Uses the banner without a null check, so it may be called only after the banner has loaded.
    // Positions are measured from the banner's centre, half its size leading to an edge.
    const cocos2d::Vec2 b = banner->getPosition();
    const cocos2d::Size s = banner->getContentSize();
    const struct {
        const char* image;
        cocos2d::Vec2 position;
    } pieces[] = {
        {kHeading, {b.x, b.y + s.height / 2 - 5}},
        {kBlueFlower, {b.x - s.width / 2 + 5, b.y + s.height / 2 - 50}},
        {kBlueFlower, {b.x - s.width / 2, b.y + 10}},
        {kRedFlower, {b.x + s.width / 2, b.y + s.height / 2 - 30}},
        {kButterfly, {b.x + s.width / 2 + 25, b.y + s.height / 2 - 50}},
    };
    for (const auto& piece : pieces) {
        if (auto* sprite = cocos2d::Sprite::create(piece.image)) {
            sprite->setPosition(piece.position);
            addChild(sprite, kZPieces);
        }
    }
}

void StickerBoard2Layer::buildSelection() {
    const cocos2d::Vec2 o = Utilities::getVisibleOrigin();
    const cocos2d::Rect box = bannerBox();
    const int unearned = store->countUnearnedStickers();
    if (unearned == 0) showMessage(kAllEarnedMessage);

    // The three places along the bottom of the screen under the banner.
    const cocos2d::Rect strip(box.getMinX(), o.y, box.size.width, box.size.height / 3);
    const Controls::GridSchema* places = LayoutHelper::getLocationsInGrid(strip, LayoutGrid::Kind6, 1, ChoiceCount);
    std::vector<cocos2d::Sprite*> choices;
    const std::vector<StickerStoreEntry*> entries = store->getUnearnedStickers(ChoiceCount);
    // Stops at the shorter of the two lists, and offers nothing when there is no grid. A sticker
    // without a picture leaves its place empty, because the place follows the index in entries and
    // not the number of stickers made.
    for (std::size_t i = 0; i < entries.size() && places && i < places->locations.size(); ++i) {
        auto* sticker = cocos2d::Sprite::create(entries[i]->path);
        if (!sticker) {
            cocos2d::log("StickerBoard2Layer: no picture for sticker \"%s\"; not offered", entries[i]->id.c_str());
            continue;
        }
        sticker->setPosition(places->locations[i]);
        // The id travels with the sprite as its selector; chooseSticker reads it back to tell the
        // store which sticker was earned.
        DomUtils::setSelector(sticker, entries[i]->id);
        choices.push_back(sticker);
    }

    // The next button leads on once a sticker is chosen, or at once when there is none to choose.
    nextButton = TouchableSprite::create(
        [this](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) {
            // A button at opacity 0 is still in place and can be hit, so this test, not the
            // opacity, is what holds the player until a sticker is chosen. With no choices at all
            // the button must work at once, or the board could not be left.
            if (_chosen || choiceStickers.empty()) onNext();
        },
        true, SpriteTouchEffect::Shrink);
    nextButton->setTexture(kNextArrow);
    const float right = box.getMaxX();
    if (Utilities::isAspect4by3()) {
        nextButton->setScale(0.5f);
        nextButton->setPosition(right + 20, box.getMidY());
    } else {
        // Half the button's width plus 20 leaves a gap of 20 between the banner's edge and the
        // button: a button 60 wide is centred 50 to the right of that edge.
        nextButton->setPosition(right + nextButton->getContentSize().width / 2 + 20, box.getMidY());
    }
    if (banner) nextButton->setPositionY(banner->getPositionY());
    // Starts invisible while there is something to choose; the fade-in after the choice brings it
    // up.
    nextButton->setOpacity(choices.empty() ? 255 : 0);
    addChild(nextButton, kZPieces);

    // Only the stickers listed in choiceStickers can be touched, and the next button takes an
    // empty list to mean that there is nothing to wait for.
    for (cocos2d::Sprite* sticker : choices) {
        choiceStickers.push_back(sticker);
        addChild(sticker, kZPieces);
    }
}

void StickerBoard2Layer::buildEarnedPages() {
    const cocos2d::Size v = Utilities::getVisibleSize();
    const cocos2d::Vec2 o = Utilities::getVisibleOrigin();
    const cocos2d::Rect box = bannerBox();

    // Ten places in two rows of five; the upper row (listed second) is filled first.
    const cocos2d::Rect slotsRect(box.getMinX() + 25, box.getMinY() + 10, box.size.width - 50, box.size.height * 0.7f);
    pageSlots = LayoutHelper::getLocationsInGrid(slotsRect, LayoutGrid::Kind6, 2, StickersPerPage / 2);
    rotatedSlots.clear();
    if (pageSlots) {
        const auto& places = pageSlots->locations;
        // Swaps the halves of the grid: with ten places the order becomes 5 to 9, then 0 to 4. A
        // missing grid leaves rotatedSlots empty, and then showPage places no stickers.
        const std::size_t half = places.size() / 2;
        rotatedSlots.insert(rotatedSlots.end(), places.begin() + static_cast<long>(half), places.end());
        rotatedSlots.insert(rotatedSlots.end(), places.begin(), places.begin() + static_cast<long>(half));
    }

    const int earned = store->getEarnedStickerCount();
    const int pages = earned / StickersPerPage + 1;
    if (earned == 0) showMessage(kNoneEarnedMessage);

    // Each page number gets 25 units, and the strip is centred on the screen. Three pages make it
    // 75 wide, starting 37 left of the middle because the half is an integer division.
    const float stripWidth = static_cast<float>(pages * 25);
    const cocos2d::Rect strip(v.width / 2 + o.x - static_cast<float>((pages * 25) / 2), o.y + 40, stripWidth, 25);
    const Controls::GridSchema* places = LayoutHelper::getLocationsInGrid(strip, LayoutGrid::Kind6, 1, pages);
    for (int k = 1; k <= pages; ++k) {
        auto* item = TouchableSprite::create(
            [this, k](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) {
                // Looks the item up at the time of the tap, since the item pointer has no value
                // yet while this lambda is being created. The page number k is captured by value,
                // so each item keeps its own.
                showPage(DomUtils::querySelector(this, kPageItemPrefix + std::to_string(k)), k);
            },
            true, SpriteTouchEffect::Shrink);
        item->setTexture(Utilities::format(kPageNumber, k));
        if (places && static_cast<std::size_t>(k - 1) < places->locations.size())
            item->setPosition(places->locations[static_cast<std::size_t>(k - 1)]);
        item->setScale(0.4f);
        DomUtils::setSelector(item, kPageItemPrefix + std::to_string(k));
        addChild(item, kZPieces);
        // Opens the starting page as soon as its item exists. The item is already added and has
        // its selector, so showPage can find it.
        if (k == currentPage) showPage(item, k);
    }

    // Leaves through the navigator directly, without onNext, so the callback is not run.
    auto* home = TouchableSprite::create(
        [](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { Services::Navigator::navigateToHome(); }, true,
        SpriteTouchEffect::Shrink);
    home->setTexture(kHomeButton);
    home->setPosition(home->getContentSize().width / 2 + 20, o.y + 30);
    addChild(home, kZPieces);
}

void StickerBoard2Layer::showMessage(const std::string& text) {
    cocos2d::Label* label = Controls::QvLabel::createBoldTextLabel(text, 15);
    if (!label) return;
    label->setColor(Utilities::parseHexColor(kMessageColour));
    label->setPosition(messagePosition);
    addChild(label, kZPieces);
}

// Returns a copy in filling order, the upper row first.
std::vector<cocos2d::Vec2> StickerBoard2Layer::getPageSlots() const { return rotatedSlots; }

// ---- pages and choosing -------------------------------------------------------------------------

void StickerBoard2Layer::showPage(cocos2d::Node* item, int page) {
    // The old item turns white before the new one turns yellow. When the shown page is tapped
    // again both are the same item, and this order leaves it yellow.
    if (auto* shown = DomUtils::querySelector(this, kPageItemPrefix + std::to_string(currentPage)))
        shown->setColor(cocos2d::Color3B::WHITE);
    currentPage = page;
    if (item) item->setColor(cocos2d::Color3B::YELLOW);

    // The sprites are children of the board, so removing them may free them; the list is cleared
    // straight after so that no stale pointer stays in it.
    for (cocos2d::Sprite* sticker : pageStickers) sticker->removeFromParentAndCleanup(true);
    pageStickers.clear();
    // A page below 1 shows no stickers. Going on would turn page - 1 into a huge unsigned offset.
    if (page < 1) return;

    // The first argument is the number of stickers to skip: at ten a page, page 3 starts after 20.
    const auto entries =
        store->getEarnedStickers(static_cast<unsigned>(page - 1) * StickersPerPage, StickersPerPage);
    for (std::size_t i = 0; i < entries.size() && i < rotatedSlots.size(); ++i) {
        auto* sticker = cocos2d::Sprite::create(entries[i]->path);
        // A missing picture leaves a gap in its slot; the stickers after it do not move up.
        if (!sticker) continue;
        sticker->setPosition(rotatedSlots[i]);
        pageStickers.push_back(sticker);
        addChild(sticker, kZPieces);
    }
}

void StickerBoard2Layer::chooseSticker(cocos2d::Sprite* sprite) {
    if (!sprite) return;
    // The store is told before the animation starts, so the sticker counts as earned even if the
    // board goes away during the flight. Movement and growth to 1.5 times the size run together
    // for one second.
    store->addEarnedSticker(DomUtils::getSelector(sprite));
    sprite->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(1.0f, messagePosition),
                                             cocos2d::ScaleTo::create(1.0f, 1.5f)));
}

void StickerBoard2Layer::onNext() {
    // Lets the callback and the removal happen once, however often the button is tapped.
    if (_finished) return;
    _finished = true;
    retain();  // the callback or the removal may release the board
    if (callbackTarget && callback) (callbackTarget->*callback)(this);
    // Runs after the callback, so the handler still finds the board in place. The search covers
    // only direct children of the running scene that carry NodeTag, and finds nothing if the
    // handler has already taken the board out. The event is logged only when a scene is running.
    if (cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene()) {
        Common::Instrumentation::getInstance()->logEvent(kNextButtonEvent);
        scene->removeChildByTag(NodeTag, true);
    }
    release();
}

// ---- touches ------------------------------------------------------------------------------------

void StickerBoard2Layer::addTouchEventListener() {
    // Keeps a second call from registering a second listener, which would handle each touch twice.
    if (_listener) return;
    _listener = cocos2d::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        // The dispatcher does not check visibility itself. Returning false when the board or one
        // of its ancestors is hidden lets the touch pass to what lies below.
        for (const cocos2d::Node* n = this; n; n = n->getParent())
            if (!n->isVisible()) return false;
        if (_handling) onTouchesBeganCustom({touch}, event);
        return true;  // nothing under the board sees the touch
    };
    _listener->onTouchMoved = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        if (_handling) onTouchesMovedCustom({touch}, event);
    };
    _listener->onTouchEnded = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        if (_handling) onTouchesEndedCustom({touch}, event);
    };
    _listener->onTouchCancelled = [this](cocos2d::Touch* touch, cocos2d::Event* event) {
        if (_handling) onTouchesCancelledCustom({touch}, event);
    };
    // Scene graph priority ties the listener to the board: nodes drawn above it are asked first,
    // and the listener goes when the board is destroyed.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

// Clears the flag only. The listener stays registered and goes on swallowing touches, so the page
// beneath remains blocked while the board itself does not react.
void StickerBoard2Layer::pauseTouchEventListener() { _handling = false; }

void StickerBoard2Layer::resumeTouchEventListener() { _handling = true; }

void StickerBoard2Layer::removeTouchEventListener() {
    if (!_listener) return;
    getEventDispatcher()->removeEventListener(_listener);
    _listener = nullptr;
    // A listener added later starts with handling off, so resumeTouchEventListener has to follow
    // addTouchEventListener, as it does in init.
    _handling = false;
}

void StickerBoard2Layer::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    if (mode != SelectionMode || _chosen || touches.empty() || !touches.front()) return;
    // A sticker's bounding box is given in the coordinates of its parent, the board, so the touch
    // has to be converted to the same space before the test.
    const cocos2d::Vec2 point = convertToNodeSpace(touches.front()->getLocation());
    for (cocos2d::Sprite* sticker : choiceStickers) {
        if (!sticker->getBoundingBox().containsPoint(point)) continue;
        pauseTouchEventListener();  // one choice only
        // Unlike the pause, this flag is not undone by resumeTouchEventListener, so a second
        // sticker cannot be taken. It also unlocks the next button, whose handler tests it and not
        // the handling flag.
        _chosen = true;
        chooseSticker(sticker);
        if (nextButton) nextButton->runAction(cocos2d::FadeIn::create(0.5f));
        return;
    }
}

// Choosing happens when the touch begins, so moving, lifting or cancelling it changes nothing on
// the board.
void StickerBoard2Layer::onTouchesMovedCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    cocos2d::log("Touches moved");
}

void StickerBoard2Layer::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    cocos2d::log("Touches ended");
}

void StickerBoard2Layer::onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    cocos2d::log("Touches cancelled");
}

}  // namespace Quiz
}  // namespace QvApp

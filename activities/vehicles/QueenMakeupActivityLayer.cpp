/*
 * Draws a queen and, at the right edge, a board of six tabs whose options change what she wears.
 * Entering the layer builds the scene through loadView and createElements; a tab click rebuilds
 * the panel in populateOptions, and an option click goes through processOptionDivAtIndex to
 * replace, which swaps one worn sprite. Object records looked up by id supply the image path, the
 * position, the z order and the name that picks the slot. The slot pointers don't own their
 * sprites: the layer does, as their parent, so a slot must be reassigned whenever its sprite is
 * removed.
 */
#include "Playfold/QueenMakeupActivityLayer.h"

#include <algorithm>
#include <climits>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "services/Instrumentation.h"
#include "utils/Utilities.h"
#include "Playfold/ActivityPage.h"
#include "vehicles/CreativeAds.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;
using Controls::div;

namespace {

const char* const kBackground = "common/scenes/scene202/q_background_1.png";
const char* const kBoard = "common/scenes/scene202/q_board_2.png";
const char* const kTab = "common/scenes/scene202/q_tab_{0}.png";
const char* const kTabPressed = "common/scenes/scene202/q_tab_{0}_clicked.png";
const char* const kQueenId = "rws202_q_queen";
// Eyebrows have no tab: they follow the eyes, using the same option number.
const char* const kEyebrowsId = "rws202_q_eyebrows_{0}";

// One tab: its panel's selector, its grid, its option pictures and the ids of its objects.
struct QueenTab {
    const char* selector;
    int rows;
    int count;
    // True fills the grid's places from the last to the first.
    bool reversed;
    const char* idTemplate;
    // Entry k - 1 belongs to option k, so the list needs at least count entries.
    std::vector<std::string> pictures;
};

std::vector<std::string> numbered(const char* format, int count) {
    std::vector<std::string> out;
    for (int k = 1; k <= count; ++k) out.push_back(Utilities::format(format, Utilities::itos(k)));
    return out;
}

// Tabs count from 1 (hair) to 6 (lips) and nothing is checked here, so the caller must keep to
// that range. The crown pictures are listed one by one because their file numbers have gaps:
// option 2 shows q_crown_3.png but stands for the object rws202_q_crown_2.
const QueenTab& tabAt(int tab) {
    static const std::vector<QueenTab> tabs = {
        {"hairDiv", 3, 6, false, "rws202_q_hair_{0}", numbered("common/scenes/scene202/q_hair_{0}.png", 6)},
        {"crownDiv", 2, 4, true, "rws202_q_crown_{0}",
         {"common/scenes/scene202/q_crown_1.png", "common/scenes/scene202/q_crown_3.png", "common/scenes/scene202/q_crown_4.png",
          "common/scenes/scene202/q_crown_6.png"}},
        {"earringDiv", 3, 6, false, "rws202_q_earring_{0}", numbered("common/scenes/scene202/q_earring_{0}.png", 6)},
        {"necklaceDiv", 2, 4, false, "rws202_q_necklace_{0}", numbered("common/scenes/scene202/q_necklace_{0}.png", 4)},
        {"eyesDiv", 3, 6, false, "rws202_q_eyes_{0}", numbered("common/scenes/scene202/q_eyes_{0}.png", 6)},
        {"lipsDiv", 4, 8, false, "rws202_q_lips_{0}", numbered("common/scenes/scene202/q_lips_{0}.png", 8)},
    };
    return tabs[tab - 1];
}

// Callers take null to mean that there is no such object.
Schema::RealWorldObjectSchema* objectOf(const std::string& id) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
}

}  // namespace

QueenMakeupActivityLayer* QueenMakeupActivityLayer::create() { return createActivityLayer<QueenMakeupActivityLayer>(); }

QueenMakeupActivityLayer::QueenMakeupActivityLayer() {
    setName("QueenMakeupActivityLayer");
    ads = std::make_unique<CreativeAds>(this, "QVAdId_QueenMakeupActivity");
}

QueenMakeupActivityLayer::~QueenMakeupActivityLayer() {
    ads->leave(false);
}

void QueenMakeupActivityLayer::onEnter() {
    cocos2d::Node::onEnter();
    loadView();
    ads->createAds();
    ads->showAds();
}

// Knows the same kind names that processOptionDivAtIndex matches. Null means either an unknown
// kind or a slot with nothing in it.
cocos2d::Sprite* QueenMakeupActivityLayer::getWorn(const std::string& kind) const {
    if (kind == "crown") return crownSprite;
    if (kind == "earring") return earringSprite;
    if (kind == "eyebrows") return eyebrowsSprite;
    if (kind == "eyes") return eyesSprite;
    if (kind == "hair") return hairSprite;
    if (kind == "lips") return lipsSprite;
    if (kind == "necklace") return necklaceSprite;
    return nullptr;
}

void QueenMakeupActivityLayer::loadView() {
    // Origin and size must be read first, because the background and the board are placed by them.
    visibleOrigin = Utilities::getVisibleOrigin();
    visibleSize = Utilities::getVisibleSize();
    loadBackGround();
    // The highest possible z order keeps the menu above the board and the worn items, although
    // those are added later.
    addChild(Utilities::createActivityNavigationMenu([this] { navigateCallback(); }), INT_MAX);
    createElements();
}

void QueenMakeupActivityLayer::loadBackGround() {
    cocos2d::Sprite* background = cocos2d::Sprite::create(kBackground);
    if (!background) return;
    background->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
    addChild(background);
}

// Moves x 50 to the left on 4:3 and 3:2 screens, so 400 becomes 350. The queen and her items must
// both go through here, or they would drift apart on those screens.
float QueenMakeupActivityLayer::adjustedX(float x) const {
    return x + ((Utilities::isAspect4by3() || Utilities::isAspect3by2()) ? -50.0f : 0.0f);
}

void QueenMakeupActivityLayer::createElements() {
    if (const Schema::RealWorldObjectSchema* queen = objectOf(kQueenId)) {
        queenSprite = cocos2d::Sprite::create(queen->imagePath);
        if (queenSprite) {
            // Only x comes from the record; the height is fixed.
            queenSprite->setPosition(adjustedX(queen->x), 121.0f);
            DomUtils::setSelector(queenSprite, "queen");
            addChild(queenSprite, 1);
        }
    }

    // The board at the right edge: a column of tabs and the white panel of the chosen tab's options.
    cocos2d::Sprite* board = cocos2d::Sprite::create(kBoard);
    // Without the board picture the method ends here: no tabs, no options and no starting outfit.
    if (!board) return;
    board->setScaleX(0.7f);
    // The bounding box includes the scale, so the width is 0.7 of the picture's own; the sizes
    // below build on it.
    const cocos2d::Size boardSize = board->getBoundingBox().size;
    div* boardDiv = centred(div::create(boardSize));
    board->setPosition(boardSize.width / 2, boardSize.height / 2);
    boardDiv->addChild(board, 0);
    boardDiv->setPosition(visibleOrigin.x + visibleSize.width - boardSize.width / 2, visibleOrigin.y + visibleSize.height / 2);
    addChild(boardDiv, 10);

    div* inner = centred(div::create(cocos2d::Size(boardSize.width * 0.85f, boardSize.height * 0.908f)));
    inner->setPosition(boardSize.width / 2, boardSize.height / 2);
    boardDiv->addChild(inner);
    const cocos2d::Size innerSize = inner->getContentSize();
    // For a board 100 wide, inner is 85, this column 20 and the panel 56.1, which leaves 8.9 free.
    div* tabColumn = div::create(cocos2d::Size(boardSize.width * 0.2f, innerSize.height));
    inner->addChildToLeft(tabColumn);
    div* panel = div::create(cocos2d::Size(innerSize.width * 0.66f, innerSize.height));
    panel->setColor(cocos2d::Color3B::WHITE);
    inner->addChildToRight(panel);

    const cocos2d::Rect column = tabColumn->getBoundingBox();
    Controls::GridSchema* places = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Vec2::ZERO, column.size.height, column.size.width, Controls::LayoutGrid::Kind6, 6, 1);
    // Tab numbers run down while places run up: tab 6 takes place 0 and tab 1 takes place 5. A tab
    // whose picture fails to load leaves its place empty, since place still advances.
    for (int i = 6, place = 0; i >= 1; --i, ++place) {
        div* tab = centred(div::create());
        cocos2d::Sprite* picture = cocos2d::Sprite::create(Utilities::format(kTab, Utilities::itos(i)));
        if (!picture) continue;
        picture->setScale(0.7f);
        // getContentSize ignores the sprite's scale, so the factor is applied again to make the
        // div as large as the visible picture.
        tab->setContentSize(picture->getContentSize() * 0.7f);
        tab->addChildInCenter(picture);
        DomUtils::setSelector(tab, "button_" + Utilities::itos(i));
        tab->setImageSrc(Utilities::format(kTab, Utilities::itos(i)), Utilities::format(kTabPressed, Utilities::itos(i)));
        tab->setPosition(places->locations[place]);
        tabColumn->addChild(tab);
        // The handler keeps a plain pointer to the panel, which hangs under the same inner div as
        // the tab column.
        tab->onClick([this, i, panel] { populateTabContentsAtIndex(i, panel); });
    }
    // An initialTab outside 1 to 6 leaves the panel empty until a tab is clicked.
    populateTabContentsAtIndex(initialTab, panel);

    // Gives null when the record or its picture is missing; the slot then starts empty, which
    // replace can handle.
    auto wear = [this](const char* id) -> cocos2d::Sprite* {
        const Schema::RealWorldObjectSchema* object = objectOf(id);
        return object ? createObjectFromRWObj(object) : nullptr;
    };
    crownSprite = wear("rws202_q_crown_1");
    earringSprite = wear("rws202_q_earring_1");
    eyebrowsSprite = wear("rws202_q_eyebrows_1");
    eyesSprite = wear("rws202_q_eyes_1");
    hairSprite = wear("rws202_q_hair_4");
    lipsSprite = wear("rws202_q_lips_1");
    necklaceSprite = wear("rws202_q_necklace_1");
}

// Expects a non-null record and adds the new sprite to the layer itself, so callers only store the
// pointer. Returns null, with nothing added, when the picture can't be loaded.
cocos2d::Sprite* QueenMakeupActivityLayer::createObjectFromRWObj(const Schema::RealWorldObjectSchema* object) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::create(object->imagePath);
    if (!sprite) return nullptr;
    // Items sit 18 below their recorded height: a record at (300, 200) lands at (300, 182), or
    // (250, 182) on a 4:3 screen.
    sprite->setPosition(adjustedX(object->x), object->y - 18.0f);
    const auto z = object->properties.find("zorder");
    // Without a zorder property, or with one that isn't a number, the item gets 0 and is drawn
    // beneath the queen, who has 1.
    int order = 0;
    if (z != object->properties.end()) order = std::atoi(z->second.c_str());
    DomUtils::setSelector(sprite, object->id);
    addChild(sprite, order);
    return sprite;
}

void QueenMakeupActivityLayer::populateTabContentsAtIndex(int tab, div* panel) {
    // Guards the unchecked index in tabAt.
    if (tab < 1 || tab > 6) return;
    populateOptions(tab, panel);
}

void QueenMakeupActivityLayer::populateOptions(int tabNumber, div* panel) {
    const QueenTab& tab = tabAt(tabNumber);
    // Removes the former tab's options along with their click handlers. This runs from a tab's
    // click, never from an option's, so no option deletes itself while handling its own click.
    panel->removeAllChildrenWithCleanup(true);
    div* options = div::create(panel->getContentSize());
    DomUtils::setSelector(options, tab.selector);
    panel->addChildInCenter(options);
    const cocos2d::Size size = options->getContentSize();
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(cocos2d::Vec2::ZERO, size.height, size.width, Controls::LayoutGrid::Kind6, tab.rows, 2);
    // Works on a copy, so reversing the order leaves the grid's own list alone.
    std::vector<cocos2d::Vec2> places = grid->locations;
    // With four places, option 1 goes to the last one and option 4 to the first.
    if (tab.reversed) std::reverse(places.begin(), places.end());
    const cocos2d::Size cell = grid->cellSize * 0.85f;
    // Stops at whichever runs out first, the options or the grid's places.
    for (int k = 1; k <= tab.count && k <= static_cast<int>(places.size()); ++k) {
        const std::string id = Utilities::format(tab.idTemplate, Utilities::itos(k));
        // An option without an object could not be worn, so it isn't offered. Its place stays
        // empty and the others keep theirs, because places are indexed by k.
        if (!objectOf(id)) {
            cocos2d::log("QueenMakeupActivityLayer: option %d of \"%s\" has no object \"%s\"; left out", k, tab.selector, id.c_str());
            continue;
        }
        cocos2d::Sprite* picture = cocos2d::Sprite::create(tab.pictures[k - 1]);
        if (!picture) continue;
        // The cap of 1 means small pictures keep their size and are not blown up to fill the cell.
        picture->setScale(std::min(1.0f, Utilities::getScaleF(picture->getContentSize(), cell)));
        div* option = centred(div::create(cell));
        option->setPosition(places[k - 1]);
        option->addChildInCenter(picture);
        option->setDivTouchEffect(0);
        DomUtils::setSelector(option, std::string(tab.selector) + "_option_" + Utilities::itos(k));
        // The handler gets its own copy of the template and forms the object id again when
        // clicked.
        const std::string idTemplate = tab.idTemplate;
        option->onClick([this, k, idTemplate] { processOptionDivAtIndex(k, idTemplate); });
        options->addChild(option);
    }
}

// Takes the slot by reference so that the member itself is updated. The old sprite goes first; if
// the new picture fails to load, the slot becomes null and nothing of that kind is worn. The
// object must not be null.
void QueenMakeupActivityLayer::replace(cocos2d::Sprite*& worn, const Schema::RealWorldObjectSchema* object) {
    if (worn) worn->removeFromParentAndCleanup(true);
    worn = createObjectFromRWObj(object);
}

// The slot is chosen by the object's name, not by the tab that was clicked; a name not matched
// below changes nothing.
void QueenMakeupActivityLayer::processOptionDivAtIndex(int n, const std::string& idTemplate) {
    const Schema::RealWorldObjectSchema* object = objectOf(Utilities::format(idTemplate, Utilities::itos(n)));
    if (!object) return;
    const std::string& kind = object->name;
    if (kind == "eyes") {
        replace(eyesSprite, object);
        // Eyes option 3 also puts on rws202_q_eyebrows_3. The nested call ends in the eyebrows
        // branch; if that object is missing, the old eyebrows stay.
        processOptionDivAtIndex(n, kEyebrowsId);
    } else if (kind == "eyebrows") {
        replace(eyebrowsSprite, object);
    } else if (kind == "lips") {
        replace(lipsSprite, object);
    } else if (kind == "necklace") {
        replace(necklaceSprite, object);
    } else if (kind == "earring") {
        replace(earringSprite, object);
    } else if (kind == "crown") {
        replace(crownSprite, object);
    } else if (kind == "hair") {
        replace(hairSprite, object);
    }
}

void QueenMakeupActivityLayer::navigateCallback() { activityNavigateBack(); }

}  // namespace Playfold
}  // namespace QvApp

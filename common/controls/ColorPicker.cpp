/*
 * Converts between colour names, hex strings and palette indexes, deals random colours from three
 * fixed lists, and builds boards whose items set the picked colour. The lookups rest on one
 * ordered table, palette(), so an entry's position there is its index and its menu item's tag. The
 * public board functions differ only in what they pass to makeBoard. A tap on an item runs
 * pickItem, which turns the tag back into a hex, stores the colour, moves the mark and tells
 * listeners. The pick lives in the singleton, so all boards share it.
 */
#include "controls/ColorPicker.h"

#include <algorithm>
#include <cstdlib>

#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

using Common::Utilities;

const std::string ColorPicker::WHITE = "ffffff";
const std::string ColorPicker::BLACK = "000000";
const std::string ColorPicker::CYAN = "00e5ff";
const std::string ColorPicker::YELLOW = "ffe600";
const std::string ColorPicker::BLUE = "1e64ff";
const std::string ColorPicker::MAGENTA = "d500f9";
const std::string ColorPicker::CRIMSON = "dc143c";
const std::string ColorPicker::RED = "ff2020";
const std::string ColorPicker::ORANGE = "ff8c00";
const std::string ColorPicker::OLIVE = "808000";
const std::string ColorPicker::BROWN = "8b4513";
const std::string ColorPicker::VIOLET = "8a2be2";
const std::string ColorPicker::STEEL = "4682b4";
const std::string ColorPicker::PURPLE = "800080";
const std::string ColorPicker::PINK = "ff07ff";
const std::string ColorPicker::MAUVE = "e0b0ff";
const std::string ColorPicker::GREY = "808080";
const std::string ColorPicker::GREEN = "54ff32";
const std::string ColorPicker::EMARALD = "50c878";
const std::string ColorPicker::GOLD = "ffd700";
const std::string ColorPicker::INDIGO = "4b0082";
const std::string ColorPicker::TURQUOISE = "40e0d0";
const std::string ColorPicker::LIMEGREEN = "32cd32";

namespace {
struct Named {
    const char* name;
    const std::string* hex;
};
// The order here defines the palette indexes: inserting or moving an entry changes what a stored
// index means, so new colours belong at the end. Red, for instance, is index 7.
const std::vector<Named>& palette() {
    static const std::vector<Named> p = {
        {"white", &ColorPicker::WHITE},     {"black", &ColorPicker::BLACK},     {"cyan", &ColorPicker::CYAN},
        {"yellow", &ColorPicker::YELLOW},   {"blue", &ColorPicker::BLUE},       {"magenta", &ColorPicker::MAGENTA},
        {"crimson", &ColorPicker::CRIMSON}, {"red", &ColorPicker::RED},         {"orange", &ColorPicker::ORANGE},
        {"olive", &ColorPicker::OLIVE},     {"brown", &ColorPicker::BROWN},     {"violet", &ColorPicker::VIOLET},
        {"steel", &ColorPicker::STEEL},     {"purple", &ColorPicker::PURPLE},   {"pink", &ColorPicker::PINK},
        {"mauve", &ColorPicker::MAUVE},     {"grey", &ColorPicker::GREY},       {"green", &ColorPicker::GREEN},
        {"emarald", &ColorPicker::EMARALD}, {"gold", &ColorPicker::GOLD},       {"indigo", &ColorPicker::INDIGO},
        {"turquoise", &ColorPicker::TURQUOISE}, {"limegreen", &ColorPicker::LIMEGREEN},
    };
    return p;
}

const char* const kChosenMark = "common/chrome/app/star_sparkle.png";

// Brings a hex to the palette's form, six lower-case digits without "#", so it can be compared as
// plain text. Eight digits lose their last two, the alpha: "#FF2020AA" becomes "ff2020".
std::string normalHex(const std::string& text) {
    std::string s = Utilities::trim(text);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() == 8) s.resize(6);
    return Utilities::tolower(s);
}

// Chosen to read well on the app's light backgrounds (dark) and under dark text (light).
const std::vector<std::string> kSafe = {ColorPicker::BLUE, ColorPicker::RED, ColorPicker::ORANGE, ColorPicker::GREEN,
                                        ColorPicker::VIOLET, ColorPicker::PINK, ColorPicker::TURQUOISE, ColorPicker::GOLD};
const std::vector<std::string> kLight = {"fff59d", "b3e5fc", "c8e6c9", "ffccbc", "e1bee7", "ffe0b2"};
// The named entries copy the ColorPicker strings at start-up. Statics in one source file are
// initialised from top to bottom, so those definitions must stay above these lists.
const std::vector<std::string> kDark = {ColorPicker::INDIGO, ColorPicker::PURPLE, ColorPicker::BROWN, ColorPicker::CRIMSON,
                                        ColorPicker::STEEL, ColorPicker::OLIVE, "1b5e20"};

// Takes the list by value, so shuffling leaves the constant lists in their order.
std::vector<std::string> shuffled(std::vector<std::string> v) {
    std::shuffle(v.begin(), v.end(), Utilities::getRandomGenerator());
    return v;
}
}  // namespace

ColorPicker* ColorPicker::getInstance() {
    static ColorPicker* instance = new ColorPicker();
    return instance;
}

// Filled on the first call in the order of palette(), which keeps positions in both lists equal.
// Later calls return the same vector.
const std::vector<std::string>& ColorPicker::getPalette() const {
    static std::vector<std::string> hexes;
    if (hexes.empty())
        for (const auto& n : palette()) hexes.push_back(*n.hex);
    return hexes;
}

std::string ColorPicker::getColorCode(const std::string& name) const {
    std::string n = Utilities::trim(name);
    Utilities::tolower(n);
    // Accepts what getColorName returns: "color_red" is cut to "red" and finds "ff2020".
    if (n.rfind("color_", 0) == 0) n.erase(0, 6);
    if (n == "gray") n = "grey";
    // The table spells this name "emarald", so the usual spelling is mapped to it.
    if (n == "emerald") n = "emarald";
    for (const auto& c : palette())
        if (n == c.name) return *c.hex;
    return "";
}

std::string ColorPicker::getColorName(const std::string& hex) const {
    std::string h = normalHex(hex);
    for (const auto& c : palette())
        if (h == *c.hex) return std::string("color_") + c.name;
    return "";
}

std::string ColorPicker::getColorIndexFromColor4B(const cocos2d::Color4B& c) const {
    std::string h = Utilities::color4bToHex(c);
    const auto& p = getPalette();
    auto it = std::find(p.begin(), p.end(), h);
    return it == p.end() ? "" : std::to_string(it - p.begin());
}

std::string ColorPicker::getColor4BFromColorIndex(int index) const {
    const auto& p = getPalette();
    // The range test comes before the cast, so -1, the tag of an item outside the palette, gives
    // "" and doesn't wrap to a huge index.
    return index >= 0 && index < static_cast<int>(p.size()) ? p[static_cast<size_t>(index)] : "";
}

std::string ColorPicker::getColor4BFromColorIndex(const std::string& index) const {
    std::string t = Utilities::trim(index);
    // Only digits pass, since atoi would read "red" as 0 and return white. "7" gives "ff2020",
    // while "-1" and "3a" give "".
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return "";
    return getColor4BFromColorIndex(std::atoi(t.c_str()));
}

cocos2d::Color3B ColorPicker::getRandColor() const { return Utilities::parseHexColor(getRandColorStr()); }

// Draws from the safe colours without the given one. The list holds eight different colours and at
// most one is dropped, so there is something left to choose from.
cocos2d::Color3B ColorPicker::getRandColorExcept(const cocos2d::Color3B& except) const {
    std::vector<std::string> others;
    for (const auto& h : kSafe)
        if (Utilities::parseHexColor(h) != except) others.push_back(h);
    return Utilities::parseHexColor(others[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(others.size())))]);
}

std::string ColorPicker::getRandColorStr() const {
    return kSafe[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(kSafe.size())))];
}

// Shuffles a copy of the whole dark list and takes its first entry; kDark must not become empty.
cocos2d::Color3B ColorPicker::getRandUISafeDarkColor() const { return Utilities::parseHexColor(getRandUISafeDarkColorList().front()); }
std::vector<std::string> ColorPicker::getRandUISafeColorList() const { return shuffled(kSafe); }
std::vector<std::string> ColorPicker::getRandUISafeLightColorV1List() const { return shuffled(kLight); }
std::vector<std::string> ColorPicker::getRandUISafeDarkColorList() const { return shuffled(kDark); }

void ColorPicker::setColor(const cocos2d::Color4B& c) {
    _picked = c;
    _hasPick = true;
}

// White is also a colour the child can pick, so _hasPick, not the value of _picked, tells whether
// a choice was made.
void ColorPicker::resetColor() {
    _picked = cocos2d::Color4B(255, 255, 255, 255);
    _hasPick = false;
    _previousItem = nullptr;
}

void ColorPicker::pickItem(cocos2d::MenuItem* item) {
    if (!item) return;
    std::string hex = getColor4BFromColorIndex(item->getTag());
    // Colours outside the palette have tag -1 and no index; makeBoard left their hex in this
    // attribute.
    if (hex.empty()) hex = Common::DomUtils::getAttribute(item, "colorValue");
    setColor(Utilities::parseHexColor4B(hex));
    // Move the "chosen" mark to this item.
    if (cocos2d::Node* board = item->getParent())
        for (cocos2d::Node* other : board->getChildren()) other->removeChildByTag(colorMenuItemSparkelsTag, true);
    // The mark is a golden glint twinkling at the item's upper right corner: it leaves the crayon or
    // swatch itself as it looks (a light band over its foot read as a white square stuck to it).
    const cocos2d::Size& s = item->getContentSize();
    cocos2d::Node* mark = cocos2d::Sprite::create(kChosenMark);
    if (mark && mark->getContentSize().width > 0) {
        const float side = std::min(s.width, s.height);
        // The mark is 0.6 of the item's shorter side, held between 10 and 16 points wide. A 24 by
        // 40 crayon gets 14.4; a 40 by 40 swatch would get 24 and is cut to 16.
        const float scale = std::max(10.0f, std::min(16.0f, 0.6f * side)) / mark->getContentSize().width;
        mark->setScale(scale);
        mark->setColor(Utilities::parseHexColor(GOLD));
        mark->setPosition(cocos2d::Vec2(s.width - 0.15f * side, s.height - 0.15f * side));
        // Both targets are absolute scales, so the endless repeat doesn't drift in size.
        mark->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
            cocos2d::ScaleTo::create(0.6f, 1.3f * scale), cocos2d::ScaleTo::create(0.6f, scale), nullptr)));
    } else {
        mark = cocos2d::Node::create();  // the tag alone still tells which item is chosen
    }
    mark->setTag(colorMenuItemSparkelsTag);
    item->addChild(mark, 10);
    _previousItem = item;
    // Sent last, so listeners already find the new colour, mark and previous item in place.
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("menuItemColorChanged", item);
}

// Makes one menu item per non-null record and returns the menu, or nullptr if no item came out.
// The offset is added to each item's position; the menu itself stays at the origin.
cocos2d::Node* ColorPicker::makeBoard(const std::vector<Schema::ColorBoardSchema*>& records, const cocos2d::Vec2& offset,
                                      bool crayons) {
    if (records.empty()) return nullptr;
    std::vector<cocos2d::MenuItem*> items;
    float x = 0;
    for (auto* r : records) {
        if (!r) continue;
        // An explicit colorValue wins. Otherwise colorCode is tried as an index and then as a
        // name, so "7" and "red" both end as "ff2020".
        std::string hex = !r->colorValue.empty() ? normalHex(r->colorValue) : getColor4BFromColorIndex(r->colorCode);
        if (hex.empty()) hex = getColorCode(r->colorCode);
        cocos2d::Node* face = r->src_img.empty() ? nullptr : cocos2d::Sprite::create(r->src_img);
        // A missing or unloadable picture is replaced by a plain block of the colour. A loaded
        // picture is tinted on ordinary boards, while a crayon's keeps its own colours.
        if (!face) face = cocos2d::LayerColor::create(Utilities::parseHexColor4B(hex), crayons ? 24.0f : 40.0f, 40.0f);
        else if (!crayons) face->setColor(Utilities::parseHexColor(hex));
        // Capturing this is fine for the menu's whole life, as the singleton is never deleted.
        auto* item = cocos2d::MenuItemSprite::create(face, nullptr, [this](cocos2d::Ref* sender) {
            pickItem(static_cast<cocos2d::MenuItem*>(sender));
        });
        const auto& p = getPalette();
        auto it = std::find(p.begin(), p.end(), hex);
        item->setTag(it == p.end() ? -1 : static_cast<int>(it - p.begin()));
        Common::DomUtils::setSelector(item, "menuItem");
        Common::DomUtils::setAttribute(item, "colorValue", hex);
        // A record at (0, 0) counts as unplaced and joins a row from left to right with gaps of 8.
        // Swatches 40 wide get their centres at x 20, 68 and 116. The step uses the unscaled
        // width, and placed records don't advance the row.
        if (r->x != 0 || r->y != 0) {
            item->setPosition(cocos2d::Vec2(r->x, r->y) + offset);
        } else {
            item->setPosition(cocos2d::Vec2(x + item->getContentSize().width / 2, 0) + offset);
            x += item->getContentSize().width + 8;
        }
        item->setRotation(r->rotation);
        item->setScale(r->scale);
        items.push_back(item);
    }
    if (items.empty()) return nullptr;
    auto* menu = cocos2d::Menu::createWithArray(items);
    // The engine puts a new menu at the middle of the window; at zero, the item positions count
    // from the parent's origin.
    menu->setPosition(cocos2d::Vec2::ZERO);
    Common::DomUtils::setSelector(menu, crayons ? "crayonsColorBoard" : "colorBoard");
    return menu;
}

cocos2d::Node* ColorPicker::getColorBoard(const std::vector<Schema::ColorBoardSchema*>& records) {
    return makeBoard(records, cocos2d::Vec2::ZERO, false);
}

cocos2d::Node* ColorPicker::getColorBoardWithCustomMenu(const std::vector<Schema::ColorBoardSchema*>& records,
                                                        const cocos2d::Vec2& offset) {
    return makeBoard(records, offset, false);
}

cocos2d::Node* ColorPicker::getCrayonsColorBoard(const std::vector<Schema::ColorBoardSchema*>& records) {
    return makeBoard(records, cocos2d::Vec2::ZERO, true);
}

}  // namespace Controls
}  // namespace QvApp

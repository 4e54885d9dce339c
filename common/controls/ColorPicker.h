#pragma once

#include <string>
#include <vector>

#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class MenuItem;
}  // namespace cocos2d

namespace QvApp {
namespace Schema {
class ColorBoardSchema;
}

namespace Controls {

// The app's palette, colour names and the colour the child has picked.
//
// Palette index = position in the list below (WHITE = 0 ... LIMEGREEN = 22); crayon records
// carry it as their colour code. getColorName(hex) = "color_" + the lower-case name, the inverse
// of getColorCode(name) for every palette colour.
// Boards: one engine menu item per record, selector "menuItem", tag = palette index; picking an
// item sets the picked colour, marks the item with a child of tag colorMenuItemSparkelsTag and
// dispatches the custom event "menuItemColorChanged" with the item as user data.
class ColorPicker {
public:
    static const std::string WHITE, BLACK, CYAN, YELLOW, BLUE, MAGENTA, CRIMSON, RED, ORANGE, OLIVE, BROWN, VIOLET,
        STEEL, PURPLE, PINK, MAUVE, GREY, GREEN, EMARALD, GOLD, INDIGO, TURQUOISE, LIMEGREEN;
    static const int colorMenuItemSparkelsTag = 51;

    static ColorPicker* getInstance();

    // Hex of a colour name (any case); "" for "" or an unknown name.
    std::string getColorCode(const std::string& name) const;
    // "color_<name>" of a palette hex (any case, optional "#"); "" when not in the palette.
    std::string getColorName(const std::string& hex) const;
    // Palette index as text; "" when the colour is not in the palette.
    std::string getColorIndexFromColor4B(const cocos2d::Color4B& c) const;
    // Hex of a palette index (text or number); "" out of range.
    std::string getColor4BFromColorIndex(const std::string& index) const;
    std::string getColor4BFromColorIndex(int index) const;
    const std::vector<std::string>& getPalette() const;

    cocos2d::Color3B getRandColor() const;
    cocos2d::Color3B getRandColorExcept(const cocos2d::Color3B& except) const;
    std::string getRandColorStr() const;
    cocos2d::Color3B getRandUISafeDarkColor() const;
    std::vector<std::string> getRandUISafeColorList() const;
    std::vector<std::string> getRandUISafeLightColorV1List() const;
    std::vector<std::string> getRandUISafeDarkColorList() const;

    cocos2d::Color4B getColor() const { return _picked; }
    void setColor(const cocos2d::Color4B& c);
    void resetColor();
    bool noColorSelected() const { return !_hasPick; }
    void setPreviouslyActiveItem(cocos2d::Node* item) { _previousItem = item; }
    cocos2d::Node* getPreviouslyActiveItem() const { return _previousItem; }

    // Null for an empty list.
    cocos2d::Node* getColorBoard(const std::vector<Schema::ColorBoardSchema*>& records);
    cocos2d::Node* getColorBoardWithCustomMenu(const std::vector<Schema::ColorBoardSchema*>& records,
                                               const cocos2d::Vec2& offset);
    cocos2d::Node* getCrayonsColorBoard(const std::vector<Schema::ColorBoardSchema*>& records);

    // What a tap on a board item does (public for hosts and tests).
    void pickItem(cocos2d::MenuItem* item);

private:
    ColorPicker() = default;
    cocos2d::Node* makeBoard(const std::vector<Schema::ColorBoardSchema*>& records, const cocos2d::Vec2& offset,
                             bool crayons);
    cocos2d::Color4B _picked{255, 255, 255, 255};
    bool _hasPick = false;
    cocos2d::Node* _previousItem = nullptr;  // not retained: cleared when its board is picked again
};

}  // namespace Controls
}  // namespace QvApp

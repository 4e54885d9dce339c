#pragma once

// The crayons of the tracing boards (blackboard, monster board, gear board, word board): the colour
// board the child picks from, its dressing, which crayon stands raised, and the default colour.
//
// The shelf belongs to one quiz layer and only ever touches the crayons under that layer (nodes
// with the selector "menuItem"). The raised crayon is the one of the picked colour: it stands 8
// points higher than its place, every other crayon at its place.

#include <string>
#include <vector>

#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace RealWorld {
class RealWorldObjectMetaInfoStore;
}
namespace Schema {
class AttributeQuizSchema;
class ColorBoardSchema;
}  // namespace Schema

namespace Quiz {

class CrayonShelf {
public:
    static constexpr float RaiseBy = 8.0f;

    explicit CrayonShelf(cocos2d::Node* layer = nullptr) : _layer(layer) {}
    void setLayer(cocos2d::Node* layer) { _layer = layer; }
    // How far the picked crayon stands out of its place: up by RaiseBy on a shelf; a column of
    // crayons lying at the window's edge slides the picked one out sideways instead.
    void setRaise(const cocos2d::Vec2& raise) { _raise = raise; }

    // One colour-board record per catalogue crayon "<idPrefix><i>", i = 1..count, at the i-th cell
    // of the grid (truncated to whole points), rotation and scale as given, appended to the question
    // record. The colour code is the crayon's palette index. False (one log line) when a crayon is
    // missing from the catalogue or the grid has too few cells.
    static bool appendCrayons(Schema::AttributeQuizSchema* record, RealWorld::RealWorldObjectMetaInfoStore* store,
                              const std::string& idPrefix, int count, const Controls::GridSchema* grid,
                              float rotation = 0.0f);

    // The colour board of the records on the layer (z 5000), its content size that of the grid, 15
    // points left of its place; then the dressing and the default colour.
    void putBoard(const std::vector<Schema::ColorBoardSchema*>& records, const Controls::GridSchema* grid);
    // The crayons of the layer (selector "menuItem"), in tree order.
    std::vector<cocos2d::Node*> crayons() const;
    // The shadow and the stripes over every crayon, centred on it (z 1000 and 1001).
    void decorate() const;
    // Removes the layer's "crayonSelectedHighlight" mark, puts the raised crayon back down and
    // raises this one.
    void highlightCrayon(cocos2d::Node* crayon);
    // After the child picked a colour: raises the crayon that carries the picker's mark.
    void onCrayonColorChanged();
    // Makes yellow the picked colour when no palette colour is picked yet, then raises the crayon of
    // the picked colour's palette index (none when the board has no such crayon).
    void chooseDefaultColor();
    // Listens to "menuItemColorChanged" for as long as the layer lives.
    void listenToColorChanges();
    // Crayons no longer react to taps.
    void disableCrayons() const;

    cocos2d::Node* raisedCrayon() const { return _raised; }

private:
    cocos2d::Node* _layer = nullptr;   // not retained: the shelf lives inside its layer
    cocos2d::Node* _raised = nullptr;  // a crayon under the layer
    cocos2d::Vec2 _raise{0.0f, RaiseBy};
};

}  // namespace Quiz
}  // namespace QvApp

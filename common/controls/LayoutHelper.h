#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Controls {

// Grid kinds. Every kind lays rows x cols equal cells over the whole rectangle (no margins).
enum class LayoutGrid : int { Kind0 = 0, Kind1, Kind2, Kind3, Kind4, Kind5, Kind6, Kind7, Kind8, Kind9 };

// Cells of a grid: their common size and their centres, row by row starting with the LOWEST row,
// each row left to right (cell i is right of i - 1 and above i - cols). Callers may shuffle the
// locations or scale the cell size in place.
struct GridSchema {
    cocos2d::Size cellSize;
    std::vector<cocos2d::Vec2> locations;
    cocos2d::Rect rect;
    int rows = 0;
    int cols = 0;
};

// Callers never free a grid. LayoutHelper frees it once both the scene that was showing when it
// was made and the scene shown after that one are gone: a page built while the previous page still
// shows, and the page that asked, can use their grids for as long as they live. Grids made while
// no scene has shown yet belong to the first scene that shows.
class LayoutHelper {
public:
    static GridSchema* getLocationsInGrid(const cocos2d::Rect& rect, LayoutGrid kind, int rows, int cols);
    static GridSchema* getLocationsInGrid(const cocos2d::Vec2& bottomLeft, float height, float width, LayoutGrid kind,
                                          int rows, int cols);
    // The squarest rows x cols grid with at least n cells; only the first n places are listed.
    static GridSchema* getLocationsInGridForNumberOfItems(const cocos2d::Rect& rect, int n);

    // Neighbouring cell index, -1 at an edge (or for a cell outside the grid).
    static int getRight(const GridSchema* grid, int cell);
    static int getLeft(const GridSchema* grid, int cell);
    static int getBottom(const GridSchema* grid, int cell);
    static int getTop(const GridSchema* grid, int cell);

    // Grids not yet freed (diagnostics and tests).
    static size_t getKeptGridCount();

private:
    static GridSchema* keep(std::unique_ptr<GridSchema> grid);
};

}  // namespace Controls
}  // namespace QvApp

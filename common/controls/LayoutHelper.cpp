#include "controls/LayoutHelper.h"

#include <cmath>

#include "base/Log.h"

namespace QvApp {
namespace Controls {

GridSchema* LayoutHelper::keep(std::unique_ptr<GridSchema> grid) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<GridSchema>> grids;
    std::lock_guard<std::mutex> lock(mutex);
    grids.push_back(std::move(grid));
    return grids.back().get();
}

GridSchema* LayoutHelper::getLocationsInGrid(const cocos2d::Rect& rect, LayoutGrid, int rows, int cols) {
    auto grid = std::make_unique<GridSchema>();
    grid->rect = rect;
    if (rows <= 0 || cols <= 0) {
        cocos2d::log("LayoutHelper::getLocationsInGrid: %d rows x %d columns is no grid", rows, cols);
        return keep(std::move(grid));
    }
    grid->rows = rows;
    grid->cols = cols;
    grid->cellSize = cocos2d::Size(rect.size.width / cols, rect.size.height / rows);
    grid->locations.reserve(static_cast<size_t>(rows * cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid->locations.emplace_back(rect.origin.x + (c + 0.5f) * grid->cellSize.width,
                                         rect.origin.y + (r + 0.5f) * grid->cellSize.height);
    return keep(std::move(grid));
}

GridSchema* LayoutHelper::getLocationsInGrid(const cocos2d::Vec2& bottomLeft, float height, float width, LayoutGrid kind,
                                             int rows, int cols) {
    return getLocationsInGrid(cocos2d::Rect(bottomLeft.x, bottomLeft.y, width, height), kind, rows, cols);
}

GridSchema* LayoutHelper::getLocationsInGridForNumberOfItems(const cocos2d::Rect& rect, int n) {
    if (n <= 0) return getLocationsInGrid(rect, LayoutGrid::Kind6, 0, 0);
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + cols - 1) / cols;
    GridSchema* grid = getLocationsInGrid(rect, LayoutGrid::Kind6, rows, cols);
    grid->locations.resize(static_cast<size_t>(n));
    return grid;
}

namespace {
bool valid(const GridSchema* g, int cell) { return g && g->cols > 0 && cell >= 0 && cell < g->rows * g->cols; }
}  // namespace

int LayoutHelper::getRight(const GridSchema* g, int cell) {
    return valid(g, cell) && cell % g->cols != g->cols - 1 ? cell + 1 : -1;
}
int LayoutHelper::getLeft(const GridSchema* g, int cell) { return valid(g, cell) && cell % g->cols != 0 ? cell - 1 : -1; }
int LayoutHelper::getBottom(const GridSchema* g, int cell) { return valid(g, cell) && cell >= g->cols ? cell - g->cols : -1; }
int LayoutHelper::getTop(const GridSchema* g, int cell) {
    return valid(g, cell) && cell + g->cols < g->rows * g->cols ? cell + g->cols : -1;
}

}  // namespace Controls
}  // namespace QvApp

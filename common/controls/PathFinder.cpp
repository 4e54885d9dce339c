/*
 * Lists the routes between two grid cells by depth-first search with backtracking. getPath()
 * resets the state, checks the input and starts search(), which extends _current one cell at a
 * time, marks its cells in _visited and copies each finished route into _paths. The result is
 * returned by value, so it survives the next call or dispose().
 */
#include "controls/PathFinder.h"

#include <cstdlib>

#include "base/Log.h"

namespace QvApp {
namespace Controls {

// A size of zero or less becomes 0, which puts every cell outside the grid, so getPath() then
// returns an empty list.
PathFinder::PathFinder(int cols, int rows) : _cols(cols > 0 ? cols : 0), _rows(rows > 0 ? rows : 0) {}
PathFinder::~PathFinder() = default;

void PathFinder::dispose() {
    _paths.clear();
    _current.clear();
    _visited.clear();
}

std::vector<std::vector<MatrixElement>> PathFinder::getPath(int startCol, int startRow, int endCol, int endRow,
                                                            int minCells, int maxCells) {
    dispose();
    auto inside = [this](int c, int r) { return c >= 0 && r >= 0 && c < _cols && r < _rows; };
    if (!inside(startCol, startRow) || !inside(endCol, endRow) || maxCells < 1) {
        cocos2d::log("PathFinder::getPath: (%d,%d) -> (%d,%d) is outside the %d x %d grid", startCol, startRow, endCol,
                     endRow, _cols, _rows);
        return {};
    }
    _visited.assign(static_cast<size_t>(_cols * _rows), 0);
    search({startCol, startRow}, {endCol, endRow}, minCells, maxCells);
    if (_paths.empty())
        cocos2d::log("PathFinder::getPath: no path of %d to %d cells from (%d,%d) to (%d,%d)", minCells, maxCells,
                     startCol, startRow, endCol, endRow);
    return _paths;
}

void PathFinder::search(MatrixElement at, const MatrixElement& end, int minCells, int maxCells) {
    _visited[static_cast<size_t>(at.row * _cols + at.col)] = 1;
    _current.push_back(at);
    int n = static_cast<int>(_current.size());
    // A route stops at the end cell even when it is still too short, since it could not come back
    // there. If start and end coincide, the sole candidate is the one-cell route, kept when
    // minCells is 1 or less.
    if (at == end) {
        if (n >= minCells) _paths.push_back(_current);
    } else if (n < maxCells) {
        const int moves[4][2] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
        for (const auto& m : moves) {
            MatrixElement next{at.col + m[0], at.row + m[1]};
            if (next.col < 0 || next.row < 0 || next.col >= _cols || next.row >= _rows) continue;
            if (_visited[static_cast<size_t>(next.row * _cols + next.col)]) continue;
            // Not enough cells left to reach the end: prune.
            int need = std::abs(end.col - next.col) + std::abs(end.row - next.row);
            // Counts the cells so far, the next one and the least still needed. From (0,0) to
            // (1,1) with maxCells 3, standing on (1,0), a step to (2,0) gives 2 + 1 + 2 = 5 and is
            // dropped.
            if (n + 1 + need > maxCells) continue;
            search(next, end, minCells, maxCells);
        }
    }
    // Undo both marks, so that other routes can pass through this cell.
    _current.pop_back();
    _visited[static_cast<size_t>(at.row * _cols + at.col)] = 0;
}

}  // namespace Controls
}  // namespace QvApp

#pragma once

#include <vector>

namespace QvApp {
namespace Controls {

// One grid cell: first the column, then the row.
struct MatrixElement {
    int col = 0;
    int row = 0;
    bool operator==(const MatrixElement& o) const { return col == o.col && row == o.row; }
};

// Paths through a cols x rows grid moving one cell right, up, down or left at a time.
class PathFinder {
public:
    PathFinder(int cols, int rows);
    ~PathFinder();

    // Every path that visits no cell twice from the start cell to the end cell with between
    // minCells and maxCells cells (both included), start and end counted. Paths come in
    // depth-first order, neighbours tried right, up, down, left. Empty when there is none or a
    // cell lies outside the grid.
    std::vector<std::vector<MatrixElement>> getPath(int startCol, int startRow, int endCol, int endRow, int minCells,
                                                    int maxCells);
    // Frees the paths of the last search.
    void dispose();

private:
    void search(MatrixElement at, const MatrixElement& end, int minCells, int maxCells);
    int _cols, _rows;
    std::vector<char> _visited;
    std::vector<MatrixElement> _current;
    std::vector<std::vector<MatrixElement>> _paths;
};

}  // namespace Controls
}  // namespace QvApp

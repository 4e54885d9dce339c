#pragma once

// The tricky maze: a random maze of 5 rows and 8 columns drawn as thick lines on a themed
// background (grassland, mushroom or snow). A figure waits in the top-left cell, whose top and left
// sides are open; a letter waits below the bottom-right cell, whose right and bottom sides are open.
// The child drags the figure along the corridors: walls stop it, it moves along one axis at a time,
// a finger more than a cell away from it moves nothing, and a grey trail marks its way. Let go with
// the figure in the exit cell, it turns into a short animation beside the letter, a sound plays and
// the quiz is complete. There are no wrong attempts.
//
// Cells are numbered row by row from the bottom: index = column + row x columns (row 0 at the
// bottom, y up); the start is the top-left cell (32), the exit the bottom-right cell (7). The maze
// is a spanning tree drawn by randomised Kruskal from the app's seeded generator.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/puzzles/OwnTouchQuizLayer.h"
#include "math/Vec2.h"

namespace cocos2d {
class DrawNode;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {

struct MazeCell {
    int column = 0;
    int row = 0;
    int centreX = 0;
    int centreY = 0;
    bool hasLeft = false;    // a passage to index - 1
    bool hasRight = false;   // to index + 1
    bool hasTop = false;     // to index - columns (the cell drawn below)
    bool hasBottom = false;  // to index + columns (the cell drawn above)
    int openSides = 0;
};

class TrickyMaze : public OwnTouchQuizLayer {
public:
    static constexpr const char* ClassName = "TrickyMaze";
    static constexpr int Rows = 5;
    static constexpr int Columns = 8;

    static TrickyMaze* create();
    ~TrickyMaze() override;

    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The passages of a fresh rows x columns maze (nothing drawn).
    void buildPassages(int rows, int columns);
    bool hasPassage(int a, int b) const;
    int cellIndex(int column, int row) const { return column + row * columns_; }
    MazeCell getCellInfo(int x, int y) const;
    // The centre of the cell holding the point.
    std::pair<int, int> getCellCentre(int x, int y) const;
    int getCellSize() const { return cellSize_; }
    cocos2d::Vec2 getMazeOrigin() const { return cocos2d::Vec2(static_cast<float>(mazeOriginX_), static_cast<float>(mazeOriginY_)); }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    cocos2d::Sprite* getFigure() const { return figure_; }
    cocos2d::Sprite* getLetter() const { return letter_; }
    const std::string& getThemeName() const { return themeName_; }
    size_t getPassageCount() const { return passageFrom_.size(); }
    bool isDraggingFigure() const { return isDraggingFigure_; }

protected:
    bool buildGame(QuizLaunchInfo* launchInfo) override;
    std::string failureLine() const override { return "TrickyMaze::init() Failed"; }

private:
    bool buildMaze(int rows, int columns);
    void drawMazeWalls();
    void drawLine(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
    void countLineEnd(const cocos2d::Vec2& point);
    void pruneLineEnds();
    void placeJunctionDecorations();
    void moveFigure(int fx, int fy, int tx, int ty);
    void onMazeCompleted();
    void makeSet(int x);
    int findRoot(int x);
    void linkRoots(int x, int y);
    void unionSets(int x, int y);

    std::vector<int> passageFrom_;
    std::vector<int> passageTo_;
    int mazeOriginX_ = 0;
    int mazeOriginY_ = 0;
    int columns_ = Columns;
    int rows_ = Rows;
    int cellSize_ = 0;
    cocos2d::Sprite* figure_ = nullptr;
    cocos2d::Sprite* letter_ = nullptr;
    cocos2d::DrawNode* lineNode_ = nullptr;
    cocos2d::Color4F lineColor_;
    std::string themeName_;
    std::map<std::pair<float, float>, int> lineEnds_;
    std::vector<int> parent_;
    std::vector<int> rank_;
    std::string letterKey_;
    std::string finishAudio_;
    // The drag: reset by every init.
    bool isDraggingFigure_ = false;
    int lastFigurePosition_[2] = {0, 0};
    int lastTouchPosition_[2] = {0, 0};
};

}  // namespace Quiz
}  // namespace QvApp

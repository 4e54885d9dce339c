/*
 * Makes a random maze, draws it and lets a figure be dragged through it from the top left cell to
 * the bottom right one. buildGame picks the theme and calls buildMaze, which sizes the cells,
 * joins them into passages, draws the walls and places the figure and the letter. Each touch move
 * goes through moveFigure, which keeps the figure in the passages and draws its trail; lifting the
 * finger in the exit cell ends the game. Positions are in GL coordinates with y growing upwards,
 * so row 0 is the lowest row. Walls and trail share drawLine and its colour member, which makes
 * their order matter.
 */
#include "games/puzzles/TrickyMaze.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "base/Log.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
// Both tables are read with the same index, so they must keep the same length and order.
const char* const Themes[] = {"grassland", "mushroom", "snow"};
const char* const ThemeColours[] = {"558b2f", "f64f4d", "ffffff"};
const char* const TrailColour = "cccccc";
}  // namespace

TrickyMaze* TrickyMaze::create() { return createQuizLayer<TrickyMaze>(); }

TrickyMaze::~TrickyMaze() = default;

bool TrickyMaze::buildGame(QuizLaunchInfo*) {
    setEndOfQuizDelay(1.75f);
    isDraggingFigure_ = false;
    lastTouchPosition_[0] = lastTouchPosition_[1] = 0;
    lineEnds_.clear();
    const int t = Common::Utilities::getRandomNumberWithinRange(0, 3);
    themeName_ = Themes[t];
    lineColor_ = Common::Utilities::parseHexColor4F(ThemeColours[t]);
    if (auto* background = cocos2d::Sprite::create(Common::Utilities::format("common/scenes/scene184/{0}_background.png", themeName_))) {
        background->setAnchorPoint(cocos2d::Vec2::ZERO);
        background->setPosition(cocos2d::Vec2::ZERO);
        addChild(background, 0);
    }
    lineNode_ = cocos2d::DrawNode::create(2.0f);
    lineNode_->setPosition(cocos2d::Vec2::ZERO);
    addChild(lineNode_, 100);
    // The decorations need the wall ends that buildMaze counts while drawing, so they come after
    // it.
    if (!buildMaze(Rows, Columns)) return false;
    placeJunctionDecorations();
    return true;
}

// Kruskal's method in random order: each pair of neighbouring cells is drawn once and opened only
// if the two are not connected yet. This leaves cells - 1 passages and exactly one route between
// any two cells. A 2 by 2 maze has the pairs 0-2, 0-1, 1-3 and 2-3, of which three are opened.
void TrickyMaze::buildPassages(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    passageFrom_.clear();
    passageTo_.clear();
    std::vector<int> a, b;
    const int cells = rows * columns;
    for (int i = 0; i < cells; ++i) {
        // The smaller index always goes first; hasPassage relies on that order.
        if (i + columns < cells) {
            a.push_back(i);
            b.push_back(i + columns);
        }
        // The last cell of a row has no right neighbour: with 5 columns, cell 4 gives 5 % 5 = 0.
        if ((i + 1) % columns != 0) {
            a.push_back(i);
            b.push_back(i + 1);
        }
    }
    parent_.assign(static_cast<size_t>(cells), 0);
    rank_.assign(static_cast<size_t>(cells), 0);
    for (int i = 0; i < cells; ++i) makeSet(i);
    std::mt19937& random = Common::Utilities::getRandomGenerator();
    // Fixed before the loop, because the lists lose one pair in each pass.
    const size_t candidates = a.size();
    for (size_t n = 0; n < candidates; ++n) {
        const size_t k = random() % a.size();
        if (findRoot(a[k]) != findRoot(b[k])) {
            passageFrom_.push_back(a[k]);
            passageTo_.push_back(b[k]);
            unionSets(a[k], b[k]);
        }
        // Both lists drop the same position, so that a[k] and b[k] stay a pair.
        a.erase(a.begin() + static_cast<long>(k));
        b.erase(b.begin() + static_cast<long>(k));
    }
}

void TrickyMaze::makeSet(int x) {
    parent_[static_cast<size_t>(x)] = x;
    rank_[static_cast<size_t>(x)] = 0;
}

int TrickyMaze::findRoot(int x) {
    int& p = parent_[static_cast<size_t>(x)];
    // Points each cell on the way straight at the root, which keeps later lookups short: with 3
    // under 2 and 2 under 1, looking up 3 puts it directly under 1.
    if (p != x) p = findRoot(p);
    return p;
}

// Expects two different roots, which buildPassages ensures by comparing them first. The
// lower-ranked tree goes under the other; on a tie y becomes the root and its rank grows by one.
void TrickyMaze::linkRoots(int x, int y) {
    if (rank_[static_cast<size_t>(x)] > rank_[static_cast<size_t>(y)]) {
        parent_[static_cast<size_t>(y)] = x;
    } else {
        parent_[static_cast<size_t>(x)] = y;
        if (rank_[static_cast<size_t>(x)] == rank_[static_cast<size_t>(y)]) ++rank_[static_cast<size_t>(y)];
    }
}

void TrickyMaze::unionSets(int x, int y) { linkRoots(findRoot(x), findRoot(y)); }

// An index outside the maze matches no stored pair, and neither do the end of one row and the
// start of the next, so callers may ask about neighbours that do not exist.
bool TrickyMaze::hasPassage(int a, int b) const {
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (size_t i = 0; i < passageFrom_.size(); ++i)
        if (passageFrom_[i] == lo && passageTo_[i] == hi) return true;
    return false;
}

bool TrickyMaze::buildMaze(int rows, int columns) {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    const int w = static_cast<int>(std::floor(win.width));
    const int h = static_cast<int>(std::floor(win.height));
    // The width that columns + 6 cells need when rows + 2 cells fill the height. If the window is
    // narrower, the width sets the cell size, otherwise the height does. For example, 6 rows and 8
    // columns on 1024 by 768 give t = 1344, so a cell is 1024 / 14 = 73, made 72 below, and the
    // origin is (224, 158).
    const int t = (columns + 6) * h / (rows + 2);
    const int m = w < t ? (rows + 2) * (w / (columns + 6)) : h;
    cellSize_ = m / (rows + 2);
    // An even size makes half a cell a whole number, so the integer cell centres are exact.
    if (cellSize_ % 2 != 0) --cellSize_;
    mazeOriginX_ = static_cast<int>(w / 2 - (cellSize_ * columns) / 2);
    mazeOriginY_ = static_cast<int>(h / 2 - (cellSize_ * rows) / 2 - 10);
    buildPassages(rows, columns);

    QuizPlayData play = openPlayData(PlaySetChoice{{}, true, false});
    if (!play) return false;
    const QuizSet& set = *play.set;
    setPanelAdWanted(true);
    letterKey_ = set.customKey1;
    finishAudio_ = set.customKey2;
    const std::string objectName = Common::Utilities::format("tricky_maze_object_set1_{0}", letterKey_);
    const std::string letterName = Common::Utilities::format("tricky_maze_letter_set1_{0}", letterKey_);
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    const std::string objectImage = catalogue->getObjectProperty(objectName, "imageUri");
    const std::string letterImage = catalogue->getObjectProperty(letterName, "imageUri");
    auto* loader = Common::ResourceLoader::getInstance();
    const std::string question = loader->getLocString(play.data->question);
    const std::string questionAudio = loader->getAudio(play.data->bgMusic);

    // The centre of the first column in the highest row, beside the gaps left in the border.
    lastFigurePosition_[0] = mazeOriginX_ + cellSize_ / 2;
    lastFigurePosition_[1] = (rows - 1) * cellSize_ + mazeOriginY_ + cellSize_ / 2;
    drawMazeWalls();
    // Changed only after the walls are drawn: from here on drawLine draws the trail.
    lineColor_ = Common::Utilities::parseHexColor4F(TrailColour);

    figure_ = cocos2d::Sprite::create(objectImage);
    letter_ = cocos2d::Sprite::create(letterImage);
    if (!figure_ || !letter_) {
        cocos2d::log("%s: set \"%s\" has no figure \"%s\" or letter \"%s\" to show; the quiz is skipped", ClassName,
                     set.id.c_str(), objectName.c_str(), letterName.c_str());
        return false;
    }
    figure_->setPosition(static_cast<float>(lastFigurePosition_[0]), static_cast<float>(lastFigurePosition_[1]));
    addChild(figure_, 1000);
    letter_->setScale(1.0f);
    letter_->setAnchorPoint(cocos2d::Vec2::ZERO);
    // Anchored at its lower left corner, the letter starts 0.7 of a cell inside the right border,
    // at the exit cell.
    letter_->setPosition(mazeOriginX_ + columns * cellSize_ - 0.7f * cellSize_, 0.9f * mazeOriginY_);
    addChild(letter_, 100);

    createNavigationMenu(question, questionAudio, "", true);
    setAnalyticsIds(set.id, objectName + "_" + letterName, "");
    Services::AudioManager::getInstance()->playEffect(questionAudio, false);
    return true;
}

void TrickyMaze::drawMazeWalls() {
    const float x0 = static_cast<float>(mazeOriginX_), y0 = static_cast<float>(mazeOriginY_);
    const float s = static_cast<float>(cellSize_);
    const int c = columns_, r = rows_;
    using cocos2d::Vec2;
    // The four border lines each stop one cell short: the lower and right ones leave the bottom
    // right cell open, the upper and left ones the top left cell.
    drawLine(Vec2(x0, y0), Vec2(x0 + (c - 1) * s, y0));
    drawLine(Vec2(x0 + s, y0 + r * s), Vec2(x0 + c * s, y0 + r * s));
    drawLine(Vec2(x0, y0), Vec2(x0, y0 + (r - 1) * s));
    drawLine(Vec2(x0 + c * s, y0 + s), Vec2(x0 + c * s, y0 + r * s));
    // Inner walls stand wherever two neighbours have no passage: first the upright ones between
    // columns, then the level ones between rows.
    for (int i = 0; i <= c - 2; ++i)
        for (int j = 0; j <= r - 1; ++j)
            if (!hasPassage(j * c + i, j * c + i + 1)) drawLine(Vec2(x0 + s + s * i, y0 + s * j), Vec2(x0 + s + s * i, y0 + s * j + s));
    for (int l = 0; l <= c - 1; ++l)
        for (int m = 0; m <= r - 2; ++m)
            if (!hasPassage(m * c + l, m * c + l + c)) drawLine(Vec2(x0 + s * l, y0 + s + s * m), Vec2(x0 + s * l + s, y0 + s + s * m));
    pruneLineEnds();
}

void TrickyMaze::drawLine(const cocos2d::Vec2& from, const cocos2d::Vec2& to) {
    countLineEnd(from);
    countLineEnd(to);
    if (lineNode_) lineNode_->drawSegment(from, to, 5, lineColor_);
}

void TrickyMaze::countLineEnd(const cocos2d::Vec2& point) { ++lineEnds_[{point.x, point.y}]; }

// Keeps the points where at least three wall segments end. A border line counts only at its two
// ends, so an inner wall that meets it halfway adds just one there.
void TrickyMaze::pruneLineEnds() {
    for (auto it = lineEnds_.begin(); it != lineEnds_.end();) {
        if (it->second < 3)
            it = lineEnds_.erase(it);
        else
            ++it;
    }
}

void TrickyMaze::placeJunctionDecorations() {
    const std::string image = Common::Utilities::format("common/scenes/scene184/{0}_element_{1}.png", themeName_, "1");
    for (const auto& end : lineEnds_) {
        auto* decoration = cocos2d::Sprite::create(image);
        // The picture is the same for each junction, so one that fails to load ends the loop.
        if (!decoration) return;
        decoration->setPosition(end.first.first, end.first.second);
        addChild(decoration, INT_MAX);
    }
}

// With origin (224, 158) and cells of 72, the point (300, 500) is in column 1, row 4, with its
// centre at (332, 482). Integer division cuts towards zero, so a point less than one cell left of
// or below the maze still counts as column or row 0.
MazeCell TrickyMaze::getCellInfo(int x, int y) const {
    MazeCell m;
    if (cellSize_ <= 0) return m;
    m.column = (x - mazeOriginX_) / cellSize_;
    m.row = (y - mazeOriginY_) / cellSize_;
    m.centreX = mazeOriginX_ + cellSize_ * m.column + cellSize_ / 2;
    m.centreY = mazeOriginY_ + cellSize_ * m.row + cellSize_ / 2;
    const int index = cellIndex(m.column, m.row);
    m.hasLeft = hasPassage(index, index - 1);
    m.hasRight = hasPassage(index, index + 1);
    // "Top" means the row with the lower index, which lies lower on the screen; "bottom" is the
    // row above it.
    m.hasTop = hasPassage(index, index - columns_);
    m.hasBottom = hasPassage(index, index + columns_);
    m.openSides = m.hasLeft + m.hasRight + m.hasTop + m.hasBottom;
    return m;
}

std::pair<int, int> TrickyMaze::getCellCentre(int x, int y) const {
    const MazeCell m = getCellInfo(x, y);
    return {m.centreX, m.centreY};
}

// Moves along one axis at a time. From the centre (332, 482), a touch at (390, 500) is 58 across
// and 18 up, so with the right side open the figure goes to (390, 482).
void TrickyMaze::moveFigure(int fx, int fy, int tx, int ty) {
    const int s = cellSize_, h = s / 2;
    const MazeCell m = getCellInfo(fx, fy);
    const int cx = m.centreX, cy = m.centreY;
    if (tx > cx && !m.hasRight) tx = cx;
    if (tx < cx && !m.hasLeft) tx = cx;
    if (ty > cy && !m.hasBottom) ty = cy;
    if (ty < cy && !m.hasTop) ty = cy;
    // Compared after closed sides have been cancelled, so a blocked direction gives way to the
    // other: with the right side closed, the same touch leads to (332, 500) if that way is open.
    if (std::abs(tx - cx) > std::abs(ty - cy))
        ty = cy;
    else
        tx = getCellCentre(tx, ty).first;
    // The figure's centre stays half a cell inside the border, so it cannot leave through the gaps
    // at the start and the exit.
    if (ty < mazeOriginY_ + h || ty > s * rows_ + mazeOriginY_ - h) {
        cocos2d::log("y = %d out side boundries", ty);
        return;
    }
    if (tx < mazeOriginX_ + h || tx > s * columns_ + mazeOriginX_ - h) {
        cocos2d::log("x = %d out side boundries", tx);
        return;
    }
    // Only the passages of the current cell were checked. A touch more than one cell away on
    // either axis is ignored, so the figure cannot jump over walls further on.
    if (std::abs(lastFigurePosition_[0] - lastTouchPosition_[0]) > s || std::abs(lastFigurePosition_[1] - lastTouchPosition_[1]) > s)
        return;
    using cocos2d::Vec2;
    const Vec2 from(static_cast<float>(fx), static_cast<float>(fy)), to(static_cast<float>(tx), static_cast<float>(ty));
    if (fx == tx || fy == ty) {
        drawLine(from, to);
    } else {
        // A move that changes both coordinates is drawn with a bend at the cell centre, so the
        // trail does not cut the corner.
        const Vec2 centre(static_cast<float>(cx), static_cast<float>(cy));
        drawLine(from, centre);
        drawLine(centre, to);
    }
    figure_->setPosition(to);
    // The figures are drawn facing left: one led to the right is mirrored so that it goes head
    // first; a move straight up or down keeps the way it faces.
    if (tx != fx) figure_->setFlippedX(tx > fx);
}

void TrickyMaze::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesBeganCustom(touches, event);
    if (touches.empty() || !figure_ || isGameFinished()) return;
    const cocos2d::Vec2 p = cocos2d::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // The box is in the layer's coordinates and the touch in GL ones; they agree as long as the
    // layer is neither moved nor scaled.
    if (figure_->getBoundingBox().containsPoint(p)) {
        figure_->setScale(1.2f);
        isDraggingFigure_ = true;
    }
}

void TrickyMaze::onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesMovedCustom(touches, event);
    if (!isDraggingFigure_ || touches.empty() || !figure_ || isGameFinished()) return;
    const cocos2d::Vec2 p = cocos2d::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // moveFigure takes its start from these members' values and also reads them for its distance
    // check, so they are stored before the call.
    lastFigurePosition_[0] = static_cast<int>(figure_->getPositionX());
    lastFigurePosition_[1] = static_cast<int>(figure_->getPositionY());
    lastTouchPosition_[0] = static_cast<int>(p.x);
    lastTouchPosition_[1] = static_cast<int>(p.y);
    moveFigure(lastFigurePosition_[0], lastFigurePosition_[1], lastTouchPosition_[0], lastTouchPosition_[1]);
}

void TrickyMaze::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesEndedCustom(touches, event);
    if (!isDraggingFigure_ || !figure_ || isGameFinished()) return;
    isDraggingFigure_ = false;
    figure_->setScale(1.0f);
    // Where the figure is now, after the last move.
    const MazeCell m = getCellInfo(static_cast<int>(figure_->getPositionX()), static_cast<int>(figure_->getPositionY()));
    // The exit counts only when the finger lifts; dragging through its cell does not end the game.
    if (m.row == 0 && m.column == columns_ - 1) onMazeCompleted();
}

void TrickyMaze::onMazeCompleted() {
    disableTouches();
    stopQuizTimer();
    Common::DomEffects::createSparkleAtPosition(figure_->getPosition());
    auto* animation = cocos2d::Animation::create();
    for (int i = 1; i <= 5; ++i)
        animation->addSpriteFrameWithFile(Common::Utilities::format(
            "common/chrome/tricky_maze/set1/set1_frames/set1_frame_{0}/set1_frame_{1}{2}.png", letterKey_, letterKey_,
            Common::Utilities::itos(i)));
    // Five frames of 0.25 s run for 1.25 s, less than the 1.75 given to setEndOfQuizDelay.
    animation->setDelayPerUnit(0.25f);
    animation->setRestoreOriginalFrame(false);
    // The figure is hidden, not removed; the finish sprite plays in its place beside the maze.
    figure_->setOpacity(0);
    auto* finish = cocos2d::Sprite::create();
    finish->setAnchorPoint(cocos2d::Vec2(0.5f, 0));
    finish->setPosition(0.9f * mazeOriginX_ + (columns_ + 1) * cellSize_, letter_->getPositionY());
    Common::DomUtils::setSelector(finish, "mazeFinish");
    addChild(finish, 1000);
    // Copied so that the callback holds its own string and does not need this layer.
    const std::string audio = finishAudio_;
    finish->runAction(cocos2d::Spawn::create(cocos2d::CallFunc::create([audio] { playAudioById(audio); }),
                                             cocos2d::Animate::create(animation), nullptr));
    finishGame();
}

}  // namespace Quiz
}  // namespace QvApp

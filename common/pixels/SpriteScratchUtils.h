#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "math/Vec2.h"
#include "pixels/PixelSchemas.h"

namespace QvApp {
namespace Common {

// Pixel work on a picture's data (RGBA8888 with alpha, RGB888 without; rows top first; not owned).
// Coordinates are image pixels, x right, y down.
class SpriteScratchUtils {
public:
    static constexpr int kTraceCell = 20;

    SpriteScratchUtils(unsigned char* data, int height, int width, bool hasAlpha);

    // Turns every visible pixel grey in place; answers how many visible pixels there are.
    int transformToGrayScale();
    // The touch points joined by straight runs every 2 pixels and smoothed (a 3-point average).
    // Answers a malloc'd array (the caller frees it) and its length in `count`; null for no points.
    cocos2d::Vec2* getSmoothedScratchPoints(const std::vector<Coordinate>& points, unsigned int& count);
    cocos2d::Vec2* getSmoothedScratchPoints(const std::list<Coordinate>& points, unsigned int& count);
    // Builds the trace map: 20 x 20-pixel cells, width/20 per row, height/20 rows, row by row; each
    // cell holds (x, y) of a path pixel in it (the path pixel nearest the centre of the cell's path
    // pixels) or (-1, -1) when the path misses it. Answers the number of cells with a path pixel.
    // Where an outline of one colour runs round a fill of another (a letter with an ink edge), the
    // path is the middle line of the fill, along which a child traces the letter: a cell is on it
    // with one pixel of it. Else (a star drawn as a line, a picture of many colours) the path is
    // every visible pixel, and a cell is on it when 4% of it is. Trace marks (blue 0x66) and
    // fill/scratch markers count as visible.
    int generateTracePath();
    const std::vector<int16_t>& getTraceMap() const { return _traceMap; }
    int getTraceMapColumns() const { return _width / kTraceCell; }
    int getTraceMapRows() const { return _height / kTraceCell; }
    // The outline of the opaque area (alpha of at least half; every pixel of a picture without
    // alpha), clockwise from its first pixel in reading order, once round even where the outline
    // passes a pixel twice (a one-pixel spur); a faint anti-aliased halo is not part of it. A
    // new[]'d array (the caller delete[]s it) and its length in `count`; null when nothing is opaque.
    cocos2d::Vec2* generateBoundaryPath(unsigned int& count);

private:
    bool visible(int x, int y) const;
    bool opaque(int x, int y) const;
    // Per pixel, whether it is the fill inside an outline of another colour; empty when the picture
    // has no such fill.
    std::vector<bool> fillInsideOutline() const;
    unsigned char* _data;
    int _height, _width;
    bool _hasAlpha;
    std::vector<int16_t> _traceMap;
};

// Flood fill of a picture's RGBA8888 data (not owned) around fill targets. Target pixels carry the
// 32-bit marker 0x6666 and keep it: the fill writes around them.
class SpriteFillUtils {
public:
    enum FillMode { PickedColor = 10001, ExpectedColor = 10002, ExpectedColorV2 = 10003, PickedColorV2 = 10004 };

    SpriteFillUtils(unsigned char* data, int height, int width, const std::vector<Schema::FloodFillCoordSchema*>& targets);

    void setFillMode(int mode) { _mode = mode; }
    int getFillMode() const { return _mode; }

    // Fills the region of (x, y) (pixels of the seed's colour within a tolerance; outlines stop it)
    // with `color`. Answers true when the region holds a target not filled before that accepts the
    // fill: any such target in the picked-colour modes, one whose colour is `color` in the
    // expected-colour modes; that target is marked filled.
    // Afterwards getReportedColor() is the colour of the region's target (or `color` when it has
    // none) and getReportedFlag() is set when the region holds no target at all (or the tap was
    // off the picture).
    bool floodFillWithCoordinates(int x, int y, const cocos2d::Color4B& color);
    cocos2d::Color4B getReportedColor() const { return _reportedColor; }
    bool getReportedFlag() const { return _reportedFlag; }
    // The rows the last fill wrote to: the first of them and how many (0 when it wrote nothing).
    int getChangedFirstRow() const { return _changedFirstRow; }
    int getChangedRowCount() const { return _changedRows; }

private:
    uint32_t pixel(int x, int y) const;
    bool isMarker(int x, int y) const;
    unsigned char* _data;
    int _height, _width;
    std::vector<Schema::FloodFillCoordSchema*> _targets;
    int _mode = PickedColor;
    cocos2d::Color4B _reportedColor;
    bool _reportedFlag = true;
    int _changedFirstRow = 0;
    int _changedRows = 0;
};

}  // namespace Common
}  // namespace QvApp

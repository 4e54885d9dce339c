#include "pixels/SpriteScratchUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace QvApp {
namespace Common {

SpriteScratchUtils::SpriteScratchUtils(unsigned char* data, int height, int width, bool hasAlpha)
    : _data(data), _height(data ? std::max(0, height) : 0), _width(data ? std::max(0, width) : 0), _hasAlpha(hasAlpha) {}

bool SpriteScratchUtils::visible(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
    if (!_hasAlpha) return true;
    const unsigned char* p = _data + (static_cast<size_t>(y) * _width + x) * 4;
    if (p[3] > 0) return true;
    // Markers written into transparent pixels still belong to the picture.
    return (p[0] == 0x66 && p[1] == 0x66) || (p[0] == 0xEF && p[1] == 0xEF);
}

int SpriteScratchUtils::transformToGrayScale() {
    if (!_data) return 0;
    const int bpp = _hasAlpha ? 4 : 3;
    int count = 0;
    for (int i = 0, n = _width * _height; i < n; ++i) {
        unsigned char* p = _data + static_cast<size_t>(i) * bpp;
        if (_hasAlpha && p[3] == 0) continue;
        auto g = static_cast<unsigned char>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
        p[0] = p[1] = p[2] = g;
        ++count;
    }
    return count;
}

cocos2d::Vec2* SpriteScratchUtils::getSmoothedScratchPoints(const std::list<Coordinate>& points, unsigned int& count) {
    return getSmoothedScratchPoints(std::vector<Coordinate>(points.begin(), points.end()), count);
}

cocos2d::Vec2* SpriteScratchUtils::getSmoothedScratchPoints(const std::vector<Coordinate>& points, unsigned int& count) {
    count = 0;
    if (points.empty()) return nullptr;
    std::vector<cocos2d::Vec2> dense;
    dense.emplace_back(static_cast<float>(points[0].x), static_cast<float>(points[0].y));
    for (size_t i = 1; i < points.size(); ++i) {
        cocos2d::Vec2 a(static_cast<float>(points[i - 1].x), static_cast<float>(points[i - 1].y));
        cocos2d::Vec2 b(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
        int steps = std::max(1, static_cast<int>(std::ceil(a.distance(b) / 2.0f)));
        for (int s = 1; s <= steps; ++s) dense.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    auto* out = static_cast<cocos2d::Vec2*>(std::malloc(sizeof(cocos2d::Vec2) * dense.size()));
    if (!out) return nullptr;
    for (size_t i = 0; i < dense.size(); ++i) {
        const cocos2d::Vec2& prev = dense[i ? i - 1 : i];
        const cocos2d::Vec2& next = dense[i + 1 < dense.size() ? i + 1 : i];
        new (&out[i]) cocos2d::Vec2((prev + dense[i] + next) * (1.0f / 3.0f));
    }
    count = static_cast<unsigned int>(dense.size());
    return out;
}

namespace {
// A pixel at least this opaque shows its own colour, not one blended with what lies under it.
constexpr int kSolidAlpha = 250;
// Two colours at least this far apart (the sum of the channel differences) are an outline and its
// fill; a pixel within half of it of the outline's colour is of the outline.
constexpr int kOutlineContrast = 96;
// Share of the picture's solid edge pixels that are of one colour where an outline runs round it.
constexpr float kOutlineShare = 0.9f;
// Share of the solid pixels a fill makes, at least, to be the picture's body.
constexpr float kFillShare = 0.1f;
}  // namespace

std::vector<bool> SpriteScratchUtils::fillInsideOutline() const {
    if (!_data || !_hasAlpha || _width < 3 || _height < 3) return {};
    auto pixel = [&](int x, int y) { return _data + (static_cast<size_t>(y) * _width + x) * 4; };
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < _width && y < _height && pixel(x, y)[3] >= kSolidAlpha;
    };
    // The outline's colour: that of the solid pixels at the picture's edges (its outer edge and the
    // edges of its holes), where a solid pixel meets one that is not.
    long sum[3] = {0, 0, 0};
    size_t solidCount = 0;
    std::vector<const unsigned char*> edge;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            if (!solid(x, y)) continue;
            ++solidCount;
            if (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1)) continue;
            const unsigned char* p = pixel(x, y);
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            edge.push_back(p);
        }
    if (edge.empty()) return {};
    int outline[3];
    for (int k = 0; k < 3; ++k) outline[k] = static_cast<int>(sum[k] / static_cast<long>(edge.size()));
    auto distance = [&](const unsigned char* p) {
        return std::abs(p[0] - outline[0]) + std::abs(p[1] - outline[1]) + std::abs(p[2] - outline[2]);
    };
    const size_t ofOutline = static_cast<size_t>(std::count_if(
        edge.begin(), edge.end(), [&](const unsigned char* p) { return distance(p) <= kOutlineContrast / 2; }));
    if (static_cast<float>(ofOutline) < kOutlineShare * static_cast<float>(edge.size())) return {};
    // The fill: the solid pixels of another colour, inside the outline.
    std::vector<bool> fill(static_cast<size_t>(_width) * _height, false);
    size_t filled = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (solid(x, y) && distance(pixel(x, y)) > kOutlineContrast) {
                fill[static_cast<size_t>(y) * _width + x] = true;
                ++filled;
            }
    if (static_cast<float>(filled) < kFillShare * static_cast<float>(solidCount)) return {};
    return fill;
}

namespace {

// The middle line of a body (per pixel of a w x h picture): the body thinned to lines one pixel
// wide (Zhang-Suen), less the spurs thinning leaves in the corners of a thick band and the bits of
// a speck of body apart from the rest.
std::vector<bool> middleLine(const std::vector<bool>& body, int w, int h) {
    auto index = [w](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x); };
    std::vector<unsigned char> line(body.size(), 0);
    size_t area = 0;
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i]) {
            line[i] = 1;
            ++area;
        }
    // The eight neighbours, clockwise from the one above.
    static const int nx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static const int ny[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && line[index(x, y)] != 0; };
    std::vector<size_t> kill;
    for (bool changed = true; changed;) {
        changed = false;
        for (int step = 0; step < 2; ++step) {
            kill.clear();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!line[index(x, y)]) continue;
                    bool p[8];
                    int b = 0, a = 0;
                    for (int k = 0; k < 8; ++k) b += (p[k] = at(x + nx[k], y + ny[k])) ? 1 : 0;
                    for (int k = 0; k < 8; ++k) a += (!p[k] && p[(k + 1) % 8]) ? 1 : 0;
                    if (b < 2 || b > 6 || a != 1) continue;
                    const bool c = step == 0 ? (!(p[0] && p[2] && p[4]) && !(p[2] && p[4] && p[6]))
                                             : (!(p[0] && p[2] && p[6]) && !(p[0] && p[4] && p[6]));
                    if (c) kill.push_back(index(x, y));
                }
            for (size_t i : kill) line[i] = 0;
            changed = changed || !kill.empty();
        }
    }
    // Spurs: a branch from a free end to where it joins the rest, shorter than the band's width (its
    // area over its middle line's length, the line being shorter than the band by about that much).
    const float length = static_cast<float>(std::count(line.begin(), line.end(), 1));
    if (length == 0) return body;
    const float a = static_cast<float>(area);
    const size_t spur = static_cast<size_t>((std::sqrt(length * length + 4 * a) - length) / 2);
    auto neighbours = [&](int x, int y) {
        int b = 0;
        for (int k = 0; k < 8; ++k) b += at(x + nx[k], y + ny[k]) ? 1 : 0;
        return b;
    };
    std::vector<size_t> branch;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!line[index(x, y)] || neighbours(x, y) != 1) continue;
            // walk from the free end to the first pixel with more than one way on
            branch.assign(1, index(x, y));
            int px = x, py = y, fromX = -1, fromY = -1;
            bool joins = false;
            while (branch.size() <= spur) {
                int next = -1;
                for (int k = 0; k < 8 && next < 0; ++k) {
                    const int qx = px + nx[k], qy = py + ny[k];
                    if (at(qx, qy) && !(qx == fromX && qy == fromY) &&
                        std::find(branch.begin(), branch.end(), index(qx, qy)) == branch.end())
                        next = k;
                }
                if (next < 0) break;
                fromX = px;
                fromY = py;
                px += nx[next];
                py += ny[next];
                if (neighbours(px, py) > 2) {
                    joins = true;
                    break;
                }
                branch.push_back(index(px, py));
            }
            if (joins)
                for (size_t i : branch) line[i] = 0;
        }
    // Pieces of line shorter than a cell (a speck of body in the edge), when a longer piece is left.
    std::vector<int> piece(line.size(), -1);
    std::vector<size_t> sizes;
    std::vector<size_t> todo;
    for (size_t start = 0; start < line.size(); ++start) {
        if (!line[start] || piece[start] >= 0) continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        todo.assign(1, start);
        piece[start] = id;
        while (!todo.empty()) {
            const size_t i = todo.back();
            todo.pop_back();
            ++sizes.back();
            const int x = static_cast<int>(i % static_cast<size_t>(w)), y = static_cast<int>(i / static_cast<size_t>(w));
            for (int k = 0; k < 8; ++k)
                if (at(x + nx[k], y + ny[k]) && piece[index(x + nx[k], y + ny[k])] < 0) {
                    piece[index(x + nx[k], y + ny[k])] = id;
                    todo.push_back(index(x + nx[k], y + ny[k]));
                }
        }
    }
    const size_t longest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    const size_t shortest = std::min<size_t>(longest, SpriteScratchUtils::kTraceCell);
    std::vector<bool> out(line.size(), false);
    for (size_t i = 0; i < line.size(); ++i) out[i] = line[i] && sizes[static_cast<size_t>(piece[i])] >= shortest;
    return out;
}

}  // namespace

int SpriteScratchUtils::generateTracePath() {
    const int cols = getTraceMapColumns(), rows = getTraceMapRows();
    _traceMap.assign(static_cast<size_t>(cols * rows * 2), -1);
    int found = 0;
    // The path is the picture's body: the middle line of the fill a child traces inside an outline
    // (a finger drawn along the middle of the band goes over it), else all of the picture.
    std::vector<bool> fill = fillInsideOutline();
    if (!fill.empty()) fill = middleLine(fill, _width, _height);
    // A cell is on the path with a pixel of the middle line in it, or with 4% of it picture.
    const int minVisible = fill.empty() ? kTraceCell * kTraceCell * 4 / 100 : 1;
    auto onPath = [&](int x, int y) {
        return fill.empty() ? visible(x, y) : fill[static_cast<size_t>(y) * _width + x];
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            long sx = 0, sy = 0;
            int n = 0;
            for (int y = r * kTraceCell; y < (r + 1) * kTraceCell; ++y)
                for (int x = c * kTraceCell; x < (c + 1) * kTraceCell; ++x)
                    if (onPath(x, y)) {
                        sx += x;
                        sy += y;
                        ++n;
                    }
            if (n < std::max(1, minVisible)) continue;
            float cx = static_cast<float>(sx) / n, cy = static_cast<float>(sy) / n;
            int bx = -1, by = -1;
            float best = 1e30f;
            for (int y = r * kTraceCell; y < (r + 1) * kTraceCell; ++y)
                for (int x = c * kTraceCell; x < (c + 1) * kTraceCell; ++x) {
                    if (!onPath(x, y)) continue;
                    float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d < best) {
                        best = d;
                        bx = x;
                        by = y;
                    }
                }
            size_t at = static_cast<size_t>((r * cols + c) * 2);
            _traceMap[at] = static_cast<int16_t>(bx);
            _traceMap[at + 1] = static_cast<int16_t>(by);
            ++found;
        }
    }
    return found;
}

bool SpriteScratchUtils::opaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
    if (!_hasAlpha) return true;
    return _data[(static_cast<size_t>(y) * _width + x) * 4 + 3] >= 128;
}

cocos2d::Vec2* SpriteScratchUtils::generateBoundaryPath(unsigned int& count) {
    count = 0;
    int sx = -1, sy = -1;
    for (int y = 0; y < _height && sx < 0; ++y)
        for (int x = 0; x < _width; ++x)
            if (opaque(x, y)) {
                sx = x;
                sy = y;
                break;
            }
    if (sx < 0) return nullptr;
    // Moore-neighbour tracing, clockwise in image coordinates (y down). The walk ends when it is
    // back on the first pixel about to take its first step again: reaching the first pixel alone
    // would end it early where the outline runs out along a one-pixel spur and back.
    static const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    std::vector<cocos2d::Vec2> path;
    int x = sx, y = sy, dir = 7;
    int secondX = -1, secondY = -1;
    const size_t limit = static_cast<size_t>(_width) * _height * 4 + 8;
    while (path.size() < limit) {
        int k = 0, nx = x, ny = y, nd = dir;
        const int start = (dir + 6) % 8;  // look from the left of where we came from
        for (; k < 8; ++k) {
            nd = (start + k) % 8;
            if (opaque(x + dx[nd], y + dy[nd])) {
                nx = x + dx[nd];
                ny = y + dy[nd];
                break;
            }
        }
        if (!path.empty() && x == sx && y == sy && nx == secondX && ny == secondY) break;
        path.emplace_back(static_cast<float>(x), static_cast<float>(y));
        if (k == 8) break;  // a single pixel
        if (secondX < 0) {
            secondX = nx;
            secondY = ny;
        }
        x = nx;
        y = ny;
        dir = nd;
    }
    auto* out = new cocos2d::Vec2[path.size()];
    std::copy(path.begin(), path.end(), out);
    count = static_cast<unsigned int>(path.size());
    return out;
}

// ---- fill ----

SpriteFillUtils::SpriteFillUtils(unsigned char* data, int height, int width,
                                 const std::vector<Schema::FloodFillCoordSchema*>& targets)
    : _data(data), _height(data ? std::max(0, height) : 0), _width(data ? std::max(0, width) : 0), _targets(targets) {}

uint32_t SpriteFillUtils::pixel(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, _data + (static_cast<size_t>(y) * _width + x) * 4, 4);
    return v;
}

bool SpriteFillUtils::isMarker(int x, int y) const { return pixel(x, y) == 0x6666u; }

bool SpriteFillUtils::floodFillWithCoordinates(int x, int y, const cocos2d::Color4B& color) {
    _reportedColor = color;
    _reportedFlag = true;
    _changedFirstRow = 0;
    _changedRows = 0;
    if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
    const unsigned char* seedPx = _data + (static_cast<size_t>(y) * _width + x) * 4;
    if (!isMarker(x, y) && seedPx[3] == 0) return false;  // off the picture
    unsigned char seed[4];
    std::memcpy(seed, seedPx, 4);
    if (isMarker(x, y)) {
        // Tapped right on a marker: take the region colour from a neighbour that is not one.
        for (int d = 1; d < 4; ++d)
            if (x + d < _width && !isMarker(x + d, y)) {
                std::memcpy(seed, _data + (static_cast<size_t>(y) * _width + x + d) * 4, 4);
                break;
            }
    }
    const int tolerance = 48;
    auto inRegion = [&](size_t i) {
        const unsigned char* p = _data + i * 4;
        uint32_t value;
        std::memcpy(&value, p, 4);
        if (value == 0x6666u) return true;  // a marker
        if (p[3] == 0) return false;
        return std::abs(p[0] - seed[0]) + std::abs(p[1] - seed[1]) + std::abs(p[2] - seed[2]) <= tolerance;
    };
    // The region: the 4-connected pixels reached from the seed, found a row run at a time. Each run
    // is taken whole (as far left and right as the region goes); the runs of the rows above and
    // below that touch it are queued by their first pixel.
    struct Run {
        int y, x0, x1;  // x1 inclusive
    };
    const size_t w = static_cast<size_t>(_width);
    std::vector<unsigned char> seen(w * static_cast<size_t>(_height), 0);
    std::vector<Run> runs;
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        const size_t row = static_cast<size_t>(py) * w;
        if (seen[row + px] || !inRegion(row + px)) continue;
        int x0 = px, x1 = px;
        while (x0 > 0 && !seen[row + x0 - 1] && inRegion(row + x0 - 1)) --x0;
        while (x1 + 1 < _width && !seen[row + x1 + 1] && inRegion(row + x1 + 1)) ++x1;
        std::memset(&seen[row + x0], 1, static_cast<size_t>(x1 - x0 + 1));
        runs.push_back({py, x0, x1});
        for (const int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= _height) continue;
            const size_t nrow = static_cast<size_t>(ny) * w;
            bool inRun = false;
            for (int nx = x0; nx <= x1; ++nx) {
                const bool open = !seen[nrow + nx] && inRegion(nrow + nx);
                if (open && !inRun) pending.push_back({nx, ny});
                inRun = open;
            }
        }
    }
    // Targets inside the region.
    Schema::FloodFillCoordSchema* open = nullptr;
    Schema::FloodFillCoordSchema* any = nullptr;
    for (auto* t : _targets) {
        if (!t || t->x < 0 || t->y < 0 || t->x >= _width || t->y >= _height) continue;
        if (!seen[static_cast<size_t>(t->y) * w + t->x]) continue;
        if (!any) any = t;
        bool accepts = (_mode == ExpectedColor || _mode == ExpectedColorV2)
                           ? cocos2d::Color3B(color.r, color.g, color.b) == t->color
                           : true;
        if (!t->filled && accepts && !open) open = t;
    }
    // Premultiplied like the rest of the picture: each pixel keeps its own alpha and takes the
    // colour scaled by it, looked up per alpha value.
    unsigned char scaled[256][3];
    for (int alpha = 0; alpha < 256; ++alpha) {
        const float a = static_cast<float>(alpha) / 255.0f;
        scaled[alpha][0] = static_cast<unsigned char>(color.r * a);
        scaled[alpha][1] = static_cast<unsigned char>(color.g * a);
        scaled[alpha][2] = static_cast<unsigned char>(color.b * a);
    }
    int firstRow = _height, lastRow = -1;
    for (const Run& run : runs) {
        unsigned char* p = _data + (static_cast<size_t>(run.y) * w + run.x0) * 4;
        for (int px = run.x0; px <= run.x1; ++px, p += 4) {
            uint32_t value;
            std::memcpy(&value, p, 4);
            if (value == 0x6666u) continue;  // markers stay
            std::memcpy(p, scaled[p[3]], 3);
        }
        firstRow = std::min(firstRow, run.y);
        lastRow = std::max(lastRow, run.y);
    }
    if (lastRow >= firstRow) {
        _changedFirstRow = firstRow;
        _changedRows = lastRow - firstRow + 1;
    }
    if (any) {
        _reportedFlag = false;
        _reportedColor = cocos2d::Color4B(any->color.r, any->color.g, any->color.b, 255);
    }
    if (open) {
        open->filled = 1;
        return true;
    }
    return false;
}

}  // namespace Common
}  // namespace QvApp

#include "controls/TraceableSprite.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "2d/RenderTexture.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "controls/ColorPicker.h"
#include "pixels/SpriteScratchUtils.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

namespace QvApp {
namespace Controls {

namespace {

// Spacing of the path samples and of the points a drawn stroke is judged by, in points.
constexpr float kSpacing = 3.0f;
// How far either side of a path point its direction is taken, in samples.
constexpr int kDirectionSpan = 3;
// The chord a drawn point's direction is taken over, per point of allowed deviation: 16 points on
// the tracing letters (deviation 12); a small letter judged with a smaller deviation gets a chord
// as short beside it, or a chord would span a whole bend of the letter.
constexpr float kChordPerDeviation = 16.0f / 12.0f;
// Samples a walk along a path stroke goes on before its way along it counts (a wobble goes less).
constexpr int kSettle = 4;
// Samples on past where the walk along a path stroke has got that a point following it still draws.
constexpr int kWalkedOn = 1;
// A drawn point runs along the path where its direction is within this of the path's (either way).
const float kParallel = std::cos(50.0f * 3.14159265f / 180.0f);
// A path point where the path turns by more than this is a corner.
const float kCorner = std::cos(45.0f * 3.14159265f / 180.0f);
// Share of a stroke that must run along the path, and of the path the kept strokes must cover.
constexpr float kShare = 0.8f;
// A stroke longer than this many times the path it covers goes back and forth: a scribble.
constexpr float kScribble = 2.5f;

// The polyline with a point at least every `spacing` points (its own points kept).
std::vector<cocos2d::Vec2> densify(const std::vector<cocos2d::Vec2>& line, float spacing) {
    std::vector<cocos2d::Vec2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    for (size_t i = 1; i < line.size(); ++i) {
        const cocos2d::Vec2 from = line[i - 1], to = line[i];
        const int parts = std::max(1, static_cast<int>(std::ceil(from.distance(to) / spacing)));
        for (int k = 1; k <= parts; ++k) out.push_back(from + (to - from) * (static_cast<float>(k) / parts));
    }
    return out;
}

// The polyline resampled at equal steps of `spacing` along it (its last point kept).
std::vector<cocos2d::Vec2> resample(const std::vector<cocos2d::Vec2>& line, float spacing) {
    std::vector<cocos2d::Vec2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    float carried = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) {
        cocos2d::Vec2 from = line[i - 1];
        const cocos2d::Vec2 to = line[i];
        float length = from.distance(to);
        while (carried + length >= spacing) {
            const float t = (spacing - carried) / length;
            from = from + (to - from) * t;
            length = from.distance(to);
            out.push_back(from);
            carried = 0.0f;
        }
        carried += length;
    }
    if (out.back().distance(line.back()) > spacing * 0.25f) out.push_back(line.back());
    return out;
}

cocos2d::Vec2 unit(const cocos2d::Vec2& v) {
    const float n = v.length();
    return n > 1e-4f ? v / n : cocos2d::Vec2::ZERO;
}

// Direction of a drawn line at point i: along the shortest chord around it at least `chord` long
// (a finger wobbles; over a chord that long the wobble hardly turns it), else along the whole line;
// zero on a line too short to have one (a tap).
cocos2d::Vec2 directionAt(const std::vector<cocos2d::Vec2>& line, size_t i, float chord) {
    size_t from = i, to = i;
    while ((from > 0 || to + 1 < line.size()) && line[from].distance(line[to]) < chord) {
        if (from > 0) --from;
        if (to + 1 < line.size()) ++to;
    }
    const cocos2d::Vec2 d = line[to] - line[from];
    return d.length() >= kSpacing * 2 ? unit(d) : cocos2d::Vec2::ZERO;
}

}  // namespace

TraceableSprite* TraceableSprite::createTraceableSprite(const std::string& path, float& scale) {
    auto* s = new TraceableSprite();
    if (!s->initWithFile(path)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    s->setScale(scale);
    s->buildPath(path);
    const cocos2d::Size& size = s->getContentSize();
    if (size.width >= 1 && size.height >= 1) {
        s->canvas = cocos2d::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (s->canvas) {
            s->canvas->retain();
            s->canvas->setPosition(cocos2d::Vec2(size.width / 2, size.height / 2));
            s->addChild(s->canvas, 1);
        }
    }
    return s;
}

TraceableSprite::~TraceableSprite() {
    if (canvas) canvas->release();
}

void TraceableSprite::buildPath(const std::string& path) {
    pathStrokes.clear();
    if (!readStrokes(path)) traceMapStrokes(path);
    sample();
}

bool TraceableSprite::readStrokes(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const std::string name = (dot == std::string::npos ? path : path.substr(0, dot)) + ".strokes.json";
    auto* files = cocos2d::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(name);
    if (full.empty() || !files->isFileExist(full)) {
        cocos2d::log("TraceableSprite: \"%s\" has no stroke data; its strokes are taken from the picture",
                     path.c_str());
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(files->getStringFromFile(full).c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("strokes") || !doc["strokes"].IsArray()) {
        cocos2d::log("TraceableSprite: \"%s\" is not stroke data; the strokes are taken from the picture",
                     name.c_str());
        return false;
    }
    // Points are in the picture's design size; the sprite shows it at its content size.
    float sx = 1.0f, sy = 1.0f;
    const cocos2d::Size& size = getContentSize();
    if (doc.HasMember("size") && doc["size"].IsArray() && doc["size"].Size() == 2 && doc["size"][0].IsNumber() &&
        doc["size"][1].IsNumber() && doc["size"][0].GetFloat() > 0 && doc["size"][1].GetFloat() > 0) {
        sx = size.width / doc["size"][0].GetFloat();
        sy = size.height / doc["size"][1].GetFloat();
    }
    for (const auto& stroke : doc["strokes"].GetArray()) {
        if (!stroke.IsObject() || !stroke.HasMember("points") || !stroke["points"].IsArray()) continue;
        std::vector<cocos2d::Vec2> line;
        for (const auto& p : stroke["points"].GetArray())
            if (p.IsArray() && p.Size() == 2 && p[0].IsNumber() && p[1].IsNumber())
                line.emplace_back(p[0].GetFloat() * sx, p[1].GetFloat() * sy);
        const bool closed = stroke.HasMember("closed") && stroke["closed"].IsBool() && stroke["closed"].GetBool();
        if (closed && line.size() > 2 && line.front() != line.back()) line.push_back(line.front());
        if (!line.empty()) pathStrokes.push_back(std::move(line));
    }
    if (pathStrokes.empty()) {
        cocos2d::log("TraceableSprite: \"%s\" holds no strokes; the strokes are taken from the picture", name.c_str());
        return false;
    }
    return true;
}

void TraceableSprite::traceMapStrokes(const std::string& path) {
    cocos2d::Image image;
    std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty() || !image.initWithImageFile(full)) {
        cocos2d::log("TraceableSprite: cannot read \"%s\" for its strokes", path.c_str());
        return;
    }
    Common::SpriteScratchUtils utils(image.getData(), image.getHeight(), image.getWidth(), image.hasAlpha());
    utils.generateTracePath();
    const auto& map = utils.getTraceMap();
    const float sx = getContentSize().width / std::max(1, image.getWidth());
    const float sy = getContentSize().height / std::max(1, image.getHeight());
    std::vector<cocos2d::Vec2> cells;
    for (size_t i = 0; i + 1 < map.size(); i += 2)
        if (map[i] >= 0) cells.emplace_back(map[i] * sx, (image.getHeight() - map[i + 1]) * sy);
    if (cells.empty()) return;
    // Chains of nearest neighbours from the top-left-most cell; a chain ends where the nearest cell
    // left is not next to it.
    float cell = 0.0f;
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const float d = cells[i].distance(cells[j]);
            if (d > 0 && (cell == 0.0f || d < cell)) cell = d;
        }
    auto start = std::min_element(cells.begin(), cells.end(),
                                  [](const cocos2d::Vec2& a, const cocos2d::Vec2& b) { return a.x - a.y < b.x - b.y; });
    std::iter_swap(cells.begin(), start);
    std::vector<cocos2d::Vec2> line{cells.front()};
    for (size_t i = 1; i < cells.size(); ++i) {
        auto next = std::min_element(cells.begin() + static_cast<long>(i), cells.end(),
                                     [&](const cocos2d::Vec2& a, const cocos2d::Vec2& b) {
                                         return a.distanceSquared(cells[i - 1]) < b.distanceSquared(cells[i - 1]);
                                     });
        std::iter_swap(cells.begin() + static_cast<long>(i), next);
        if (cell > 0 && cells[i].distance(cells[i - 1]) > cell * 1.6f) {
            pathStrokes.push_back(std::move(line));
            line.clear();
        }
        line.push_back(cells[i]);
    }
    pathStrokes.push_back(std::move(line));
}

void TraceableSprite::sample() {
    pathPoints.clear();
    _samples.clear();
    _strokeSamples.clear();
    _strokeClosed.clear();
    for (size_t k = 0; k < pathStrokes.size(); ++k) {
        const auto& stroke = pathStrokes[k];
        const bool closed = stroke.size() > 2 && stroke.front() == stroke.back();
        std::vector<cocos2d::Vec2> line = resample(stroke, kSpacing);
        if (closed && line.size() > 1 && line.front().distance(line.back()) < kSpacing * 0.5f) line.pop_back();
        _strokeSamples.emplace_back(_samples.size(), line.size());
        _strokeClosed.push_back(closed);
        const int n = static_cast<int>(line.size());
        for (int i = 0; i < n; ++i) {
            PathSample s;
            s.at = line[static_cast<size_t>(i)];
            s.stroke = static_cast<int>(k);
            s.index = i;
            auto at = [&](int j) {
                if (closed) return line[static_cast<size_t>(((j % n) + n) % n)];
                return line[static_cast<size_t>(std::clamp(j, 0, n - 1))];
            };
            s.tangent = unit(at(i + kDirectionSpan) - at(i - kDirectionSpan));
            const cocos2d::Vec2 in = unit(at(i) - at(i - 2)), out = unit(at(i + 2) - at(i));
            // A stroke all of whose samples are ends (a dot, a stub where strokes join) has no way to
            // follow.
            s.anyWay = (in != cocos2d::Vec2::ZERO && out != cocos2d::Vec2::ZERO && in.dot(out) < kCorner) ||
                       s.tangent == cocos2d::Vec2::ZERO || (!closed && n <= 2 * kDirectionSpan);
            s.free = s.anyWay || (!closed && (i < kDirectionSpan || i >= n - kDirectionSpan));
            _samples.push_back(s);
            pathPoints.push_back(s.at);
        }
    }
    clearAttempt();
}

cocos2d::Color3B TraceableSprite::traceColor() {
    const auto* picker = ColorPicker::getInstance();
    if (picker->noColorSelected()) return cocos2d::Color3B(30, 136, 229);
    const cocos2d::Color4B c = picker->getColor();
    return cocos2d::Color3B(c.r, c.g, c.b);
}

void TraceableSprite::setTestingActive() { _mode = Mode::Testing; }

void TraceableSprite::setTrainingActive() {
    _mode = Mode::Training;
    _trained = false;
}

bool TraceableSprite::finishTraining() {
    // Asked before a stroke was kept, training goes on: the child may still draw it.
    if (_trained) _mode = Mode::Inactive;
    return _trained;
}

void TraceableSprite::raise(int index) {
    if (index < 0 || index >= static_cast<int>(eventNames.size())) return;
    retain();
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventNames[static_cast<size_t>(index)],
                                                                                this);
    release();
}

void TraceableSprite::paint(const cocos2d::Vec2& from, const cocos2d::Vec2& to) {
    if (!isDrawing || !canvas) return;
    auto* brush = cocos2d::Sprite::create(brushImagePath);
    if (!brush) return;
    brush->setScale(brushScale);
    if (_scratching) {
        brush->setBlendFunc(cocos2d::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    } else {
        brush->setColor(traceColor());
    }
    // Stamps closer than half the brush's width make one continuous line.
    const float width = brush->getContentSize().width * brushScale;
    const float spacing = std::max(0.5f, width * 0.3f);
    canvas->begin();
    const int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / spacing)));
    for (int i = from == to ? steps : 1; i <= steps; ++i) {
        brush->setPosition(from + (to - from) * (static_cast<float>(i) / steps));
        brush->visit();
    }
    canvas->end();
}

void TraceableSprite::beginTrace(const cocos2d::Vec2& p) {
    if (_mode == Mode::Inactive) return;
    _tracing = true;
    _trace.assign(1, p);
    raise(0);
    if (isDrawing) raise(4);
    paint(p, p);
}

void TraceableSprite::extendTrace(const cocos2d::Vec2& p) {
    if (!_tracing) return;
    paint(_trace.back(), p);
    _trace.push_back(p);
    raise(1);
}

void TraceableSprite::clearTrace() {
    clearAttempt();
    if (canvas && !_scratching) canvas->clear(0, 0, 0, 0);
}

bool TraceableSprite::endTrace() {
    if (!_tracing) return false;
    _tracing = false;
    if (isDrawing) raise(5);
    if (_mode == Mode::Training) {
        _trained = _trace.size() >= 2;
        if (_trained) {
            pathStrokes.assign(1, _trace);
            sample();
        }
        return _trained;
    }
    const bool kept = judge();
    if (!kept) {
        clearTrace();
        raise(3);
        return false;
    }
    if (!written()) return false;  // strokes to come
    clearAttempt();  // the next attempt starts anew
    raise(2);
    return true;
}

bool TraceableSprite::written() const {
    if (_samples.empty()) return false;
    // All that was drawn lies on the character...
    if (static_cast<float>(_drawnOn) < kShare * static_cast<float>(_drawnPoints)) return false;
    // ...and every stroke of it is drawn: a letter is not written while a stroke of it is missing,
    // however short that stroke is beside the others (the bar of an A, the headline of a Hindi
    // letter). Samples lie at equal steps along a stroke, so their share is the share of its length.
    for (const auto& [first, count] : _strokeSamples) {
        const auto from = _covered.begin() + static_cast<std::ptrdiff_t>(first);
        const size_t covered = static_cast<size_t>(std::count(from, from + static_cast<std::ptrdiff_t>(count), true));
        if (static_cast<float>(covered) < kShare * static_cast<float>(count)) return false;
    }
    // With the point matcher, the part of each stroke that it shares with no other (the foot of an
    // a below its bowl) is drawn too: only a point following that stroke draws it.
    if (!_pointMatcher) return true;
    const float reach = static_cast<float>(std::max(1, _allowedDeviation));
    for (const auto& [first, count] : _strokeSamples) {
        size_t own = 0, covered = 0;
        for (size_t i = first; i < first + count; ++i) {
            const bool alone = std::none_of(_samples.begin(), _samples.end(), [&](const PathSample& o) {
                return o.stroke != _samples[i].stroke && o.at.distance(_samples[i].at) <= reach;
            });
            if (!alone) continue;
            ++own;
            if (_covered[i]) ++covered;
        }
        if (static_cast<float>(covered) < kShare * static_cast<float>(own)) return false;
    }
    return true;
}

void TraceableSprite::clearAttempt() {
    _covered.assign(_samples.size(), false);
    _drawnPoints = _drawnOn = 0;
}

bool TraceableSprite::judge() {
    _dtw = 0.0f;
    if (_samples.empty() || _trace.empty()) return false;
    const std::vector<cocos2d::Vec2> drawn = densify(_trace, kSpacing);
    _dtw = strokeDistance(drawn);
    // On the path, and covering it: within the allowed deviation of a path point.
    const float reach = static_cast<float>(std::max(1, _allowedDeviation));
    const float reach2 = reach * reach;
    const float chord = std::max(kSpacing * 2, kChordPerDeviation * reach);
    // With the point matcher, the walk along the path at each point (on no stroke: none); without,
    // any stroke.
    const std::vector<Walk> followed = _pointMatcher ? inOrder(drawn) : std::vector<Walk>();
    // Whether the walk has got to sample s of its stroke: between where it joined the stroke and
    // where it is now, or a sample on (a sample back too where the finger came down onto the path: a
    // finger lands a little in). Round the bowl of an a and down its side the walk follows the stem;
    // curving away round the bowl's bottom, or coming back up into the stem from beside its foot, the
    // finger still passes within reach of the foot, but the walk has not gone down it: the foot is
    // not drawn.
    auto walked = [&](const Walk& w, const PathSample& s) {
        const int back = w.landed ? kWalkedOn : 0;
        const int lo = w.index < w.joined ? w.index - kWalkedOn : w.joined - back;
        const int hi = w.index > w.joined ? w.index + kWalkedOn : w.joined + back;
        if (!_strokeClosed[static_cast<size_t>(s.stroke)]) return s.index >= lo && s.index <= hi;
        const int n = static_cast<int>(_strokeSamples[static_cast<size_t>(s.stroke)].second);
        return hi - lo + 1 >= n || ((s.index - lo) % n + n) % n <= hi - lo;
    };
    std::vector<bool> covers(_samples.size(), false);
    // Whether path stroke m passes within reach of sample i: there the two strokes share the way
    // (the stem of an a down its bowl's side), and a point following either draws both.
    std::vector<signed char> shares(_pointMatcher ? _samples.size() * _strokeSamples.size() : 0, -1);
    auto sharedWith = [&](size_t i, int m) {
        signed char& known = shares[i * _strokeSamples.size() + static_cast<size_t>(m)];
        if (known < 0) {
            const auto [first, count] = _strokeSamples[static_cast<size_t>(m)];
            known = 0;
            for (size_t k = first; k < first + count && !known; ++k)
                if (_samples[k].at.distanceSquared(_samples[i].at) <= reach2) known = 1;
        }
        return known == 1;
    };
    size_t along = 0;
    for (size_t j = 0; j < drawn.size(); ++j) {
        const bool ordered = !_pointMatcher || followed[j].stroke >= 0;
        const cocos2d::Vec2 d = directionAt(drawn, j, chord);
        bool on = false;
        for (size_t i = 0; i < _samples.size(); ++i) {
            const PathSample& s = _samples[i];
            if (s.at.distanceSquared(drawn[j]) > reach2) continue;
            const bool parallel = d != cocos2d::Vec2::ZERO && std::fabs(d.dot(s.tangent)) >= kParallel;
            if (!(parallel || s.free || d == cocos2d::Vec2::ZERO)) continue;
            on = true;
            // Only a stroke running along it covers a path point (any touch where the path has no
            // way to follow): a stroke that meets the end of another, or a tap on it, does not draw
            // that other stroke. A point draws the path stroke it follows, where the walk along it
            // has got to, and another only where the two share the way: going round the bowl of an
            // a draws the stem down its side, not the stem's foot, however near the bowl's end
            // passes it.
            const bool itsStroke =
                !_pointMatcher || s.anyWay || (s.stroke == followed[j].stroke && walked(followed[j], s)) ||
                (followed[j].stroke >= 0 && s.stroke != followed[j].stroke && sharedWith(i, followed[j].stroke));
            if (ordered && itsStroke && (parallel || s.anyWay)) covers[i] = true;
        }
        if (on && ordered) ++along;
    }
    if (static_cast<float>(along) < kShare * static_cast<float>(drawn.size())) return false;
    // Back and forth over the same part of the letter is a scribble, however near it stays: the way
    // the finger travelled (steps of half a chord, so that its wobble does not count) against the
    // length of path it covers.
    const size_t covered = static_cast<size_t>(std::count(covers.begin(), covers.end(), true));
    float travelled = 0.0f;
    cocos2d::Vec2 anchor = drawn.front();
    for (const cocos2d::Vec2& p : drawn)
        if (p.distance(anchor) >= chord / 2) {
            travelled += p.distance(anchor);
            anchor = p;
        }
    if (travelled > kScribble * kSpacing * static_cast<float>(std::max<size_t>(1, covered))) return false;
    for (size_t i = 0; i < covers.size(); ++i)
        if (covers[i]) _covered[i] = true;
    _drawnPoints += drawn.size();
    _drawnOn += along;
    return true;
}

const TraceableSprite::PathSample* TraceableSprite::sampleOn(int stroke, int index) const {
    const auto [first, count] = _strokeSamples[static_cast<size_t>(stroke)];
    const int n = static_cast<int>(count);
    if (_strokeClosed[static_cast<size_t>(stroke)])
        index = ((index % n) + n) % n;
    else if (index < 0 || index >= n)
        return nullptr;
    return &_samples[first + static_cast<size_t>(index)];
}

bool TraceableSprite::goOn(Walk& walk, const cocos2d::Vec2& p, bool wobbleBack) const {
    // A point goes on from the sample reached when it lies within the allowed deviation of a sample
    // ahead, at most the front window on.
    const float reach = static_cast<float>(std::max(1, _allowedDeviation));
    const float reach2 = reach * reach;
    const int window = std::max(1, _frontWindow);
    int bestStep = 0;
    float bestDistance = reach2;
    bool found = false;
    for (int dir : {1, -1}) {
        if (walk.way != 0 && dir != walk.way) continue;
        for (int step = 0; step <= window; ++step) {
            const PathSample* s = sampleOn(walk.stroke, walk.index + dir * step);
            if (!s) break;
            const float d = s->at.distanceSquared(p);
            if (d <= bestDistance) {
                bestDistance = d;
                bestStep = dir * step;
                found = true;
            }
        }
    }
    if (found) {
        walk.index += bestStep;
        // the way is known once the walk has gone on a few samples from where it joined the stroke
        if (walk.way == 0 && std::abs(walk.index - walk.joined) >= kSettle)
            walk.way = walk.index > walk.joined ? 1 : -1;
        return true;
    }
    // A wobble a little back along the way still lies on the stroke; the walk stays where it is.
    for (int step = 1; wobbleBack && walk.way != 0 && step <= kSettle; ++step)
        if (const PathSample* s = sampleOn(walk.stroke, walk.index - walk.way * step))
            if (s->at.distanceSquared(p) <= reach2) return true;
    return false;
}

std::vector<TraceableSprite::Walk> TraceableSprite::inOrder(const std::vector<cocos2d::Vec2>& drawn) const {
    // A walk along the path. It joins a path stroke where the stroke first comes within the allowed
    // deviation, and goes over to another where the finger leaves the one it follows and that one
    // passes within the deviation and its buffer of the sample reached. Where strokes share a part
    // of the path (the stem of an a runs down its bowl's side) or meet, the walk takes the stroke the
    // finger goes on along furthest: round the bowl it follows the bowl, down the stem the stem.
    const float reach = static_cast<float>(std::max(1, _allowedDeviation));
    const float reach2 = reach * reach;
    const float meet = reach + static_cast<float>(std::max(0, _deviationBuffer));
    const float meet2 = meet * meet;
    std::vector<Walk> followed(drawn.size());
    Walk walk;
    // The stroke the walk takes at point j: of the path strokes within reach (other than the one it
    // leaves, and near `near`), the one the finger follows furthest from there, and further than
    // `beat` points when the walk may stay (-1: it may not); the nearer on a tie.
    auto runOf = [&](Walk ahead, size_t j, Walk* end = nullptr) {
        long run = 0;
        for (size_t next = j + 1; next < drawn.size() && goOn(ahead, drawn[next]); ++next) ++run;
        if (end) *end = ahead;
        return run;
    };
    auto take = [&](size_t j, const cocos2d::Vec2* near, long beat) -> bool {
        const cocos2d::Vec2& p = drawn[j];
        bool taken = false;
        long bestRun = beat;
        float bestDistance = 0.0f;
        Walk best;
        for (size_t k = 0; k < _strokeSamples.size(); ++k) {
            // Leaving a stroke, the walk goes over to another where the two meet, or on down any
            // stroke from its start, this one too: joined-up writing goes back up the stem of an a
            // and down it again, or up the stem of an n to where its next arch begins, in one go.
            // From a start, the finger must go on down that stroke the way it is written (passing
            // by where a stroke begins, the bar of an A on its leg, is not taking it), and down the
            // stroke it came back up, on past where it came onto it (into the tail of the a): back
            // up a stroke to its start and down to where it turned is going back and forth.
            const bool leaving = near && static_cast<int>(k) == walk.stroke;
            const auto [first, count] = _strokeSamples[k];
            const size_t start = _strokeClosed[k] ? 0 : std::min<size_t>(count, kSettle + 1);
            auto meets = [&](const PathSample& s) {
                return !near || (!leaving && s.at.distanceSquared(*near) <= meet2);
            };
            int index = -1;
            float distance = reach2;
            for (size_t i = 0; i < count; ++i) {
                const PathSample& s = _samples[first + i];
                const float d = s.at.distanceSquared(p);
                if (d > distance || (i >= start && !meets(s))) continue;
                index = static_cast<int>(i);
                distance = d;
            }
            if (index < 0) continue;
            Walk candidate, end;
            candidate.stroke = static_cast<int>(k);
            candidate.index = candidate.joined = index;
            const long run = runOf(candidate, j, &end);
            if (!meets(_samples[first + static_cast<size_t>(index)]) &&
                (end.way <= 0 || (leaving && end.index <= walk.joined + kSettle)))
                continue;
            if (run > bestRun || (taken && run == bestRun && distance < bestDistance)) {
                taken = true;
                bestRun = run;
                bestDistance = distance;
                best = candidate;
            }
        }
        if (taken) {
            walk = best;
            walk.landed = !near;
        }
        return taken;
    };
    for (size_t j = 0; j < drawn.size(); ++j) {
        const cocos2d::Vec2& p = drawn[j];
        bool on = false;
        if (walk.stroke < 0) {
            on = take(j, nullptr, -1);
        } else if (goOn(walk, p, false)) {
            on = true;
        } else if (const PathSample* here = sampleOn(walk.stroke, walk.index)) {
            // The finger leaves the way ahead: a wobble a little back, where the walk stays, unless
            // another stroke meeting this one goes on further the finger's way (it turned back up
            // the bowl of an a into its stem); else over to another stroke.
            Walk back = walk;
            const bool wobble = goOn(back, p, true);
            const cocos2d::Vec2 at = here->at;
            on = take(j, &at, wobble ? runOf(back, j) : -1) || wobble;
        }
        if (on) followed[j] = walk;
    }
    return followed;
}

float TraceableSprite::strokeDistance(const std::vector<cocos2d::Vec2>& drawn) const {
    // Dynamic time warping of the stroke against each path stroke (either way), free to begin and
    // end anywhere on the path stroke; the best, per point of the stroke.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [first, count] : _strokeSamples) {
        for (int way : {1, -1}) {
            std::vector<float> prev(count, 0.0f), cur(count);
            for (size_t a = 0; a < drawn.size(); ++a) {
                for (size_t b = 0; b < count; ++b) {
                    const size_t at = first + (way > 0 ? b : count - 1 - b);
                    const float d = drawn[a].distance(_samples[at].at);
                    float from = prev[b];
                    if (b > 0) from = std::min({from, cur[b - 1], prev[b - 1]});
                    cur[b] = a == 0 ? d : d + from;  // the stroke may begin anywhere on the path stroke
                }
                std::swap(prev, cur);
            }
            best = std::min(best, *std::min_element(prev.begin(), prev.end()));
        }
    }
    return std::isfinite(best) ? best / static_cast<float>(std::max<size_t>(1, drawn.size())) : 0.0f;
}

void TraceableSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    BaseSprite::onTouchesBegan(touches, event);
    if (!touches.empty()) beginTrace(convertToNodeSpace(touches.front()->getLocation()));
}

void TraceableSprite::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    if (!touches.empty()) extendTrace(convertToNodeSpace(touches.front()->getLocation()));
}

void TraceableSprite::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    BaseSprite::onTouchesEnded(touches, event);
    endTrace();
}

void TraceableSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    BaseSprite::onTouchesCancelled(touches, event);
    _tracing = false;
}

}  // namespace Controls
}  // namespace QvApp

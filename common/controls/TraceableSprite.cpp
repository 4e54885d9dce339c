#include "controls/TraceableSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "2d/RenderTexture.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "pixels/SpriteScratchUtils.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

namespace QvApp {
namespace Controls {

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
    pathPoints.clear();
    cocos2d::Image image;
    std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty() || !image.initWithImageFile(full)) {
        cocos2d::log("TraceableSprite: cannot read \"%s\" for its stroke path", path.c_str());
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
    // Chain by nearest neighbour from the top-left-most cell.
    auto start = std::min_element(cells.begin(), cells.end(), [](const cocos2d::Vec2& a, const cocos2d::Vec2& b) {
        return a.x - a.y < b.x - b.y;
    });
    std::iter_swap(cells.begin(), start);
    for (size_t i = 1; i < cells.size(); ++i) {
        auto next = std::min_element(cells.begin() + static_cast<long>(i), cells.end(),
                                     [&](const cocos2d::Vec2& a, const cocos2d::Vec2& b) {
                                         return a.distanceSquared(cells[i - 1]) < b.distanceSquared(cells[i - 1]);
                                     });
        std::iter_swap(cells.begin() + static_cast<long>(i), next);
    }
    pathPoints = std::move(cells);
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
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventNames[static_cast<size_t>(index)], this);
    release();
}

void TraceableSprite::paint(const cocos2d::Vec2& from, const cocos2d::Vec2& to) {
    if (!isDrawing || !canvas) return;
    auto* brush = cocos2d::Sprite::create(brushImagePath);
    if (!brush) return;
    brush->setScale(brushScale);
    if (_scratching) brush->setBlendFunc(cocos2d::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    else brush->setColor(getColor());
    canvas->begin();
    float d = from.distance(to);
    int steps = std::max(1, static_cast<int>(d / 2.0f));
    for (int i = 0; i <= steps; ++i) {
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

bool TraceableSprite::endTrace() {
    if (!_tracing) return false;
    _tracing = false;
    if (isDrawing) raise(5);
    if (_mode == Mode::Training) {
        _trained = _trace.size() >= 2;
        if (_trained) pathPoints = _trace;
        return _trained;
    }
    bool ok = judge();
    raise(ok ? 2 : 3);
    return ok;
}

bool TraceableSprite::judge() {
    _dtw = 0.0f;
    if (pathPoints.empty() || _trace.size() < 2) return false;
    const float reach = static_cast<float>(_allowedDeviation + _deviationBuffer);
    const float reach2 = reach * reach;
    auto nearest = [](const std::vector<cocos2d::Vec2>& set, const cocos2d::Vec2& p) {
        float best = std::numeric_limits<float>::max();
        for (const auto& q : set) best = std::min(best, q.distanceSquared(p));
        return best;
    };
    size_t pathHit = 0, traceHit = 0;
    for (const auto& p : pathPoints)
        if (nearest(_trace, p) <= reach2) ++pathHit;
    if (_pointMatcher) {
        // In order: each trace point may only reach the next frontWindow path points, and the
        // nearest of them becomes the point reached (the first in reach would lag behind on a
        // dense path, where many following points lie within reach, until the trace outran it).
        size_t at = 0;
        for (const auto& t : _trace) {
            size_t end = std::min(pathPoints.size(), at + static_cast<size_t>(std::max(1, _frontWindow)));
            size_t best = end;
            float bestDistance = reach2;
            for (size_t k = at; k < end; ++k) {
                const float d = pathPoints[k].distanceSquared(t);
                if (d <= bestDistance) {
                    best = k;
                    bestDistance = d;
                }
            }
            if (best < end) {
                at = best;
                ++traceHit;
            }
        }
    } else {
        for (const auto& t : _trace)
            if (nearest(pathPoints, t) <= reach2) ++traceHit;
    }
    // Dynamic time warping distance between the trace and the path, per step.
    const size_t n = _trace.size(), m = pathPoints.size();
    std::vector<float> prev(m + 1, std::numeric_limits<float>::infinity()), cur(m + 1);
    prev[0] = 0.0f;
    for (size_t i = 1; i <= n; ++i) {
        cur[0] = std::numeric_limits<float>::infinity();
        for (size_t j = 1; j <= m; ++j)
            cur[j] = _trace[i - 1].distance(pathPoints[j - 1]) + std::min({prev[j], cur[j - 1], prev[j - 1]});
        std::swap(prev, cur);
    }
    _dtw = prev[m] / static_cast<float>(n + m);
    return pathHit * 10 >= pathPoints.size() * 8 && traceHit * 10 >= _trace.size() * 8;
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

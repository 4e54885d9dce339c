/*
 * Moves scenery and obstacles with cocos2d actions, and judges from the alpha of decoded pictures
 * where nodes are drawn and whether they meet. The pixel questions share one path: pictureOf finds
 * a sprite's mask and the part of it in use, drawsAt answers for one point of the node's own
 * space, and picturesTouch, paintedBox and paintedEdge ask it point by point over a box. Decoded
 * masks stay cached between calls. The two collision walks keep their state in the obstacles'
 * tags: a hit sets kSpentTag, and the caller has to set another tag before that obstacle can hurt
 * again.
 */
#include "runners/RunnerParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "2d/Action.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"
#include "framework/AlphaHitTest.h"
#include "renderer/Texture2D.h"

namespace QvApp {
namespace Playfold {

// The first leg gets its own travel time from where the node stands, so the speed is the same
// before and after the first jump: at 100 points a second, 300 points to `end` take 3 s, and a
// loop of 600 points then takes 6 s.
void scrollForever(cocos2d::Node* node, const cocos2d::Vec2& end, const cocos2d::Vec2& restart, float speed, int tag) {
    if (!node) return;
    // A Sequence needs finite actions, so the endless part is a Repeat with a huge count;
    // cocos2d's RepeatForever cannot stand inside a Sequence.
    auto* loop = cocos2d::Repeat::create(
        cocos2d::Sequence::create(cocos2d::MoveTo::create(0.0f, restart), cocos2d::MoveTo::create(travelTime(restart, end, speed), end), nullptr),
        2147483647u);
    auto* action = cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(node->getPosition(), end, speed), end), loop, nullptr);
    action->setTag(tag);
    node->runAction(action);
}

// With low 200, high 500 and step 2, a call at 500 gives 498, while a call at 200 leaves 200 and
// the next gives 202. A value that starts below `low` simply climbs, and once above it does not
// return there.
void OscillatingSpeed::change() {
    if (rising) {
        if (high > value)
            value += step;
        else
            rising = false;
    }
    // Tested again rather than as an else, so the call that finds the upper bound reached also
    // takes the first step down.
    if (!rising) {
        if (value > low)
            value -= step;
        else
            rising = true;
    }
}

cocos2d::Action* runPass(cocos2d::Node* node, const cocos2d::Vec2& target, float speed, std::function<void()> done, int tag) {
    if (!node) return nullptr;
    // Read before the move starts: this is the place the node jumps back to, so the caller must
    // start a pass with the node at its resting place.
    const cocos2d::Vec2 start = node->getPosition();
    // `done` comes last, so it finds the node already back at its start. Stopping the action on
    // the way skips both the jump back and `done`.
    auto* pass = cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(start, target, speed), target),
                                           cocos2d::MoveTo::create(0.0f, start),
                                           cocos2d::CallFunc::create([done] {
                                               if (done) done();
                                           }),
                                           nullptr);
    if (tag != 0) pass->setTag(tag);
    return node->runAction(pass);
}

bool onItsWay(cocos2d::Node* obstacle) { return obstacle && runsAction(obstacle, kPassTag); }

void scrollSelector(cocos2d::Node* layer, const std::string& selector, const cocos2d::Vec2& end, const cocos2d::Vec2& restart,
                    float speed, int tag, std::vector<cocos2d::Node*>& moving) {
    // Appends to `moving` without clearing it, so several calls can gather their nodes in one
    // list. The list holds plain pointers and does not keep the nodes alive.
    for (cocos2d::Node* part : Common::DomUtils::querySelectorAll(layer, selector)) {
        scrollForever(part, end, restart, speed, tag);
        moving.push_back(part);
    }
}

// The delay runs from start to start and does not wait for a sound to end: three ids start at 0,
// 0.7 and 1.4 s.
void speakInTurn(cocos2d::Node* layer, const std::vector<std::string>& audioIds) {
    std::vector<cocos2d::FiniteTimeAction*> steps;
    for (const std::string& id : audioIds) {
        steps.push_back(cocos2d::CallFunc::create([id] { activityPlayAudioEffect(id); }));
        steps.push_back(cocos2d::DelayTime::create(0.7f));
    }
    if (!steps.empty()) layer->runAction(cocos2d::Sequence::create(steps));
}

namespace {

// The picture a node draws and how its own space maps to the picture's pixels.
struct DrawnPicture {
    const AlphaMask* mask = nullptr;  // null: judged by the box
    cocos2d::Rect texels;             // the part of the picture drawn (pixels, rows from the top)
    bool flippedX = false;
    bool flippedY = false;
};

// Decodes a path once. An unreadable result is kept as well, so a failed picture is not tried
// again at every check. The pointer stays good because a std::map does not move its entries when
// others are added.
const AlphaMask* maskOf(const std::string& path) {
    static std::map<std::string, AlphaMask> masks;
    auto it = masks.find(path);
    if (it == masks.end()) it = masks.emplace(path, decodeAlpha(path)).first;
    return it->second.readable ? &it->second : nullptr;
}

DrawnPicture pictureOf(cocos2d::Node* node) {
    DrawnPicture picture;
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    cocos2d::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    // A texture without a path has no file to decode, and a rectangle stored rotated would not
    // match the column and row sums in drawsAt. Such nodes keep the null mask and count by their
    // box.
    if (!texture || texture->getPath().empty() || sprite->isTextureRectRotated()) return picture;
    picture.mask = maskOf(texture->getPath());
    if (!picture.mask) return picture;
    const cocos2d::Size size = texture->getContentSize();
    // The sprite's rectangle is in the texture's content units and the mask in its own pixels.
    // With a mask 200 wide and a texture 100 wide the factor is 2, so a rectangle from x 10 starts
    // at column 20.
    const float sx = size.width > 0 ? picture.mask->width / size.width : 1.0f;
    const float sy = size.height > 0 ? picture.mask->height / size.height : 1.0f;
    const cocos2d::Rect rect = sprite->getTextureRect();
    picture.texels = cocos2d::Rect(rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx, rect.size.height * sy);
    picture.flippedX = sprite->isFlippedX();
    picture.flippedY = sprite->isFlippedY();
    return picture;
}

// Whether the node draws a pixel of at least half opacity at `p`, a point of its own space.
bool drawsAt(cocos2d::Node* node, const DrawnPicture& picture, const cocos2d::Vec2& p) {
    const cocos2d::Size size = node->getContentSize();
    // The right and top borders are outside. Passing this test also means both sizes are above 0,
    // so the divisions below cannot be by zero.
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) return false;
    const AlphaMask* mask = picture.mask;
    if (!mask || !mask->hasAlpha) return true;
    float fx = p.x / size.width;
    float fy = 1.0f - p.y / size.height;  // from the top
    if (picture.flippedX) fx = 1.0f - fx;
    if (picture.flippedY) fy = 1.0f - fy;
    // For a node of 100 by 50 showing a whole mask of 200 by 100, the point (25, 10) gives fx 0.25
    // and fy 0.8, hence column 50 and row 80. The clamp keeps rounding at the borders from reading
    // outside the mask.
    const int column = std::clamp(static_cast<int>(picture.texels.origin.x + fx * picture.texels.size.width), 0, mask->width - 1);
    const int row = std::clamp(static_cast<int>(picture.texels.origin.y + fy * picture.texels.size.height), 0, mask->height - 1);
    return mask->alpha[static_cast<size_t>(row) * static_cast<size_t>(mask->width) + static_cast<size_t>(column)] >= 128;
}

// The window's box round a box of a node's own space.
cocos2d::Rect worldBox(const cocos2d::Rect& own, const cocos2d::Mat4& toWorld) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    // A turned node's outermost points can be any of its corners, so all four are mapped: a 10 by
    // 10 box turned by 45 degrees needs a box about 14.1 wide.
    for (const cocos2d::Vec2& corner : {cocos2d::Vec2(own.getMinX(), own.getMinY()), cocos2d::Vec2(own.getMaxX(), own.getMinY()),
                                        cocos2d::Vec2(own.getMinX(), own.getMaxY()), cocos2d::Vec2(own.getMaxX(), own.getMaxY())}) {
        const cocos2d::Vec2 w = toWorld.transformPoint(corner);
        minX = first ? w.x : std::min(minX, w.x);
        minY = first ? w.y : std::min(minY, w.y);
        maxX = first ? w.x : std::max(maxX, w.x);
        maxY = first ? w.y : std::max(maxY, w.y);
        first = false;
    }
    return cocos2d::Rect(minX, minY, maxX - minX, maxY - minY);
}

cocos2d::Rect worldBox(cocos2d::Node* node, const cocos2d::Mat4& toWorld) {
    return worldBox(cocos2d::Rect(cocos2d::Vec2::ZERO, node->getContentSize()), toWorld);
}

}  // namespace

bool picturesTouch(cocos2d::Node* a, cocos2d::Node* b, float depth) {
    if (!a || !b || !a->getParent() || !b->getParent()) return false;
    const cocos2d::Mat4 aToWorld = a->getNodeToWorldTransform();
    const cocos2d::Mat4 bToWorld = b->getNodeToWorldTransform();
    const cocos2d::Rect boxA = worldBox(a, aToWorld);
    const cocos2d::Rect boxB = worldBox(b, bToWorld);
    const float x0 = std::max(boxA.getMinX(), boxB.getMinX());
    const float x1 = std::min(boxA.getMaxX(), boxB.getMaxX());
    const float y0 = std::max(boxA.getMinY(), boxB.getMinY());
    const float y1 = std::min(boxA.getMaxY(), boxB.getMaxY());
    // Boxes that merely share a border do not touch. The masks are fetched after this test, so
    // nodes far apart cost no decoding.
    if (x1 <= x0 || y1 <= y0) return false;
    const DrawnPicture pictureA = pictureOf(a);
    const DrawnPicture pictureB = pictureOf(b);
    const cocos2d::Mat4 worldToA = a->getWorldToNodeTransform();
    const cocos2d::Mat4 worldToB = b->getWorldToNodeTransform();
    // One look a point of the window, at the middle of each; the points both draw, gathered in a box
    // until it is `depth` points across both ways.
    float left = x1, right = x0, bottom = y1, top = y0;
    for (float y = y0 + 0.5f; y < y1; y += 1.0f)
        for (float x = x0 + 0.5f; x < x1; x += 1.0f) {
            const cocos2d::Vec2 w(x, y);
            if (!drawsAt(a, pictureA, worldToA.transformPoint(w)) || !drawsAt(b, pictureB, worldToB.transformPoint(w))) continue;
            left = std::min(left, x - 0.5f);
            right = std::max(right, x + 0.5f);
            bottom = std::min(bottom, y - 0.5f);
            top = std::max(top, y + 0.5f);
            // The shared points need not be neighbours: points at 10.5 and 12.5 span 10 to 13,
            // which is 3. With depth 0 the first shared point is enough.
            if (right - left >= depth && top - bottom >= depth) return true;
        }
    return false;
}

cocos2d::Rect paintedBox(cocos2d::Node* node, float part) {
    if (!node) return cocos2d::Rect();
    const cocos2d::Mat4 toWorld = node->getNodeToWorldTransform();
    const DrawnPicture picture = pictureOf(node);
    const cocos2d::Size size = node->getContentSize();
    // Without a mask to look at, `part` has no effect and the whole box is returned.
    if (!picture.mask || !picture.mask->hasAlpha || size.width <= 0 || size.height <= 0) return worldBox(node, toWorld);
    // The drawn pixels' rows and columns in the node's own space, one look a point.
    float left = size.width, right = 0, bottom = size.height, top = 0;
    for (float y = 0.5f; y < size.height; y += 1.0f)
        for (float x = 0.5f; x < size.width; x += 1.0f) {
            if (!drawsAt(node, picture, cocos2d::Vec2(x, y))) continue;
            left = std::min(left, x - 0.5f);
            right = std::max(right, x + 0.5f);
            bottom = std::min(bottom, y - 0.5f);
            top = std::max(top, y + 0.5f);
        }
    if (right <= left || top <= bottom) return cocos2d::Rect();
    if (part < 1.0f) {
        // Only the lowest share of the drawn height: the columns drawn there.
        const float cut = bottom + std::max(0.0f, part) * (top - bottom);
        // With drawn rows from 10 to 110 and a `part` of 0.25 the cut is at 35. A `part` of 0 or
        // less leaves no row to look at, so the result is an empty box.
        float l = size.width, r = 0;
        for (float y = bottom + 0.5f; y < cut; y += 1.0f)
            for (float x = left + 0.5f; x < right; x += 1.0f)
                if (drawsAt(node, picture, cocos2d::Vec2(x, y))) {
                    l = std::min(l, x - 0.5f);
                    r = std::max(r, x + 0.5f);
                }
        if (r <= l) return cocos2d::Rect();
        left = l;
        right = r;
        top = cut;
    }
    return worldBox(cocos2d::Rect(left, bottom, right - left, top - bottom), toWorld);
}

float PaintedEdge::at(float x) const {
    const float i = std::floor(x - x0);
    // The range is tested while the index is still a float, since a negative one would turn into a
    // huge size_t. NaN compares false with everything, so callers need std::isnan.
    if (i < 0 || i >= static_cast<float>(y.size())) return std::numeric_limits<float>::quiet_NaN();
    return y[static_cast<size_t>(i)];
}

PaintedEdge paintedEdge(cocos2d::Node* node, EdgeSide side) {
    PaintedEdge edge;
    if (!node) return edge;
    const cocos2d::Mat4 toWorld = node->getNodeToWorldTransform();
    const cocos2d::Mat4 toNode = node->getWorldToNodeTransform();
    const cocos2d::Rect box = worldBox(node, toWorld);
    const DrawnPicture picture = pictureOf(node);
    // The box is widened to whole window points: from 10.3 to 14.2, x0 is 10 and there are 5
    // columns.
    edge.x0 = std::floor(box.getMinX());
    const int columns = static_cast<int>(std::ceil(box.getMaxX()) - edge.x0);
    const float low = std::floor(box.getMinY());
    const float high = std::ceil(box.getMaxY());
    if (columns <= 0 || high <= low) return edge;
    edge.y.assign(static_cast<size_t>(columns), std::numeric_limits<float>::quiet_NaN());
    // One look a point, at the middle of each, from the side the edge is seen from.
    for (int i = 0; i < columns; ++i) {
        const float x = edge.x0 + static_cast<float>(i) + 0.5f;
        if (side == EdgeSide::Top) {
            for (float y = high - 0.5f; y > low; y -= 1.0f)
                if (drawsAt(node, picture, toNode.transformPoint(cocos2d::Vec2(x, y)))) {
                    // The sample lies in the middle of its point, so half a point more gives the
                    // point's upper side. The scan comes from above, so the first find is the
                    // highest.
                    edge.y[static_cast<size_t>(i)] = y + 0.5f;
                    break;
                }
        } else {
            for (float y = low + 0.5f; y < high; y += 1.0f)
                if (drawsAt(node, picture, toNode.transformPoint(cocos2d::Vec2(x, y)))) {
                    edge.y[static_cast<size_t>(i)] = y - 0.5f;
                    break;
                }
        }
    }
    return edge;
}

void walkObstacles(const std::vector<cocos2d::Node*>& obstacles, cocos2d::Node* runner, const std::function<void(cocos2d::Node*)>& hit) {
    if (!runner) return;
    for (cocos2d::Node* obstacle : obstacles) {
        // Ends the walk instead of skipping one obstacle: those later in the list are not tested
        // until the spent one gets another tag.
        if (obstacle->getTag() == kSpentTag) return;
        if (picturesTouch(runner, obstacle, kSeenTouch)) {
            cocos2d::log("runner hit");
            // Marked before `hit` runs, so a tag set by the callback is the one that stays. The
            // callback must not change the list, which is still being walked.
            obstacle->setTag(kSpentTag);
            hit(obstacle);
        }
    }
}

// Has the same early stop and marking as the walk by pictures; an overlap of exactly `threshold`
// counts as a hit.
void walkObstacles(const std::vector<cocos2d::Node*>& obstacles, cocos2d::Node* runner, float threshold,
                   const std::function<void(cocos2d::Node*)>& hit) {
    if (!runner) return;
    for (cocos2d::Node* obstacle : obstacles) {
        if (obstacle->getTag() == kSpentTag) return;
        if (nodeOverlapPercentage(runner, obstacle) >= threshold) {
            cocos2d::log("runner hit");
            obstacle->setTag(kSpentTag);
            hit(obstacle);
        }
    }
}

}  // namespace Playfold
}  // namespace QvApp

#include "RunnerPlay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "services/AppManager.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

namespace curiola::games {

using QvApp::Common::DomUtils;
using QvApp::Common::Utilities;

cocos2d::Vec2 freeSpot(GameSession& s) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    // The lower middle of the window first: the buttons and boards lie along the top.
    for (float fy : {0.35f, 0.5f, 0.2f, 0.65f})
        for (float fx : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f}) {
            const cocos2d::Vec2 p(fx * win.width, fy * win.height);
            cocos2d::Node* replay = s.find("replayButton");  // while it fades in, it already takes taps
            if (replay && screenBox(replay).containsPoint(p)) continue;
            if (s.unreachable(nullptr, p).empty()) return p;
        }
    ADD_FAILURE() << "no free spot in the window";
    return cocos2d::Vec2(0.5f * win.width, 0.35f * win.height);
}

bool tapAnywhere(GameSession& s) { return s.tapAt(freeSpot(s)); }

std::string boardShows(GameSession& s, const std::string& boardSelector) {
    cocos2d::Node* board = s.find(boardSelector);
    if (!board) return "";
    cocos2d::Node* row = DomUtils::querySelector(board, "scoreDiv");
    if (!row || !row->isVisible()) return "";
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* cache = cocos2d::Director::getInstance()->getTextureCache();
    std::string shown;
    for (int i = 1;; ++i) {
        auto* digit = dynamic_cast<cocos2d::Sprite*>(DomUtils::querySelector(row, "digit_" + Utilities::itos(i)));
        if (!digit) break;
        char seen = '?';
        for (int d = 0; d <= 9; ++d) {
            auto* object = store->getObject("number_set29_large_" + Utilities::itos(d));
            if (object && digit->getTexture() == cache->getTextureForKey(object->imagePath)) seen = static_cast<char>('0' + d);
        }
        shown += seen;
    }
    return shown;
}

int heartsShowing(GameSession& s, int slots, const std::string& format) {
    int showing = 0;
    for (int i = 1; i <= slots; ++i) {
        cocos2d::Node* heart = s.find(Utilities::format(format, i));
        if (heart && heart->getOpacity() > 0 && heart->getNumberOfRunningActions() == 0) ++showing;
    }
    return showing;
}

int storedHighScore(const std::string& key) {
    return QvApp::Services::AppManager::get()->getDataStoreManager()->getUser()->getIntKey(key, 0);
}

namespace {

bool startsWithAny(const std::string& selector, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
        if (!p.empty() && selector.rfind(p, 0) == 0) return true;
    return false;
}

// The nodes coming at the runner this frame, each with whether it is a bonus.
std::vector<std::pair<cocos2d::Node*, bool>> oncoming(GameSession& s, const RunnerPlayRule& rule) {
    std::vector<std::pair<cocos2d::Node*, bool>> found;
    cocos2d::Node* runner = s.find(rule.runner);
    if (!runner || !runner->getParent()) return found;
    std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* n) {
        for (cocos2d::Node* child : n->getChildren()) {
            const std::string sel = DomUtils::getSelector(child);
            const bool obstacle = startsWithAny(sel, rule.oncoming.obstacles) && child->getTag() == 789;
            const bool bonus = rule.catchBonuses && startsWithAny(sel, rule.oncoming.bonuses);
            if ((obstacle || bonus) && child->isVisible()) found.push_back({child, bonus && !obstacle});
            walk(child);
        }
    };
    walk(cocos2d::Director::getInstance()->getRunningScene());
    return found;
}

float along(const cocos2d::Vec2& p, bool vertical) { return vertical ? p.y : p.x; }

// How long before a tap the play looks frame by frame: a little over one coarse step, so the coarse
// steps cannot pass the moment of the tap.
constexpr float kWatchWindow = 0.12f;
constexpr float kCoarseFrame = 0.1f;

// One coarse frame where the game only runs on (nothing comes near): timers, actions and
// collisions run as in any frame; nothing is drawn (the frames around a tap are).
void runOnUnseen(GameSession& s, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    const float frame = director->getFixedDeltaTime();
    director->setFixedDeltaTime(seconds);
    director->setDrawingSkipped(true);
    s.step();
    director->setDrawingSkipped(false);
    director->setFixedDeltaTime(frame);
}

}  // namespace

bool handShows(GameSession& s) {
    cocos2d::Node* hand = s.find("tapSign");
    for (cocos2d::Node* n = hand; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return hand && hand->getDisplayedOpacity() > 0;
}

int playRunner(GameSession& s, const RunnerPlayRule& rule, float seconds, const std::function<bool()>& stop) {
    struct Seen {
        float at;       // where it was, along the runner's axis
        float since;    // seconds since then
        bool tapped;    // tapped for in its current pass
        float speed;    // towards the runner, at the last look
    };
    std::map<cocos2d::Node*, Seen> seen;
    int taps = 0;
    // Nothing comes before the child's first tap: a child shown the hand taps, as it asks.
    if (handShows(s)) {
        if (!tapAnywhere(s)) return taps;
        ++taps;
        s.step();
    }
    for (float t = 0; t < seconds;) {
        if (stop && stop()) break;
        cocos2d::Node* runner = s.find(rule.runner);
        if (!runner) break;
        const float home = along(GameSession::centreOf(runner), rule.vertical);
        const float across = along(GameSession::centreOf(runner), !rule.vertical);
        bool soon = false;    // something reaches the runner shortly: watch it frame by frame
        bool tapNow = false;
        for (auto [n, isBonus] : oncoming(s, rule)) {
            const float lead = isBonus && rule.bonusLead >= 0 ? rule.bonusLead : rule.lead;
            const float at = along(GameSession::centreOf(n), rule.vertical);
            auto it = seen.find(n);
            if (it == seen.end()) {
                seen[n] = {at, 0, false, 0};
                continue;
            }
            Seen& was = it->second;
            const float speed = was.since > 0 ? (was.at - at) / was.since : 0;  // towards the runner
            if (speed < -50) was.tapped = false;  // jumped back to its start: a new pass
            const float ahead = at - home;
            // In lanes: dodge what comes down this lane, move into the lane of a bonus.
            const bool inMyLane = std::fabs(along(GameSession::centreOf(n), !rule.vertical) - across) < 0.5f * rule.laneWidth;
            const bool matters = rule.laneWidth <= 0 || inMyLane != (isBonus != rule.seekObstacles);
            if (matters && speed > 0 && ahead > 0 && lead > 0 && !was.tapped) {
                const float arrives = ahead / speed;
                if (arrives <= lead) tapNow = true;
                else if (arrives <= lead + kWatchWindow) soon = true;
            }
            was.at = at;
            was.since = 0;
            was.speed = speed;
        }
        if (tapNow && (!rule.landed || rule.landed(s))) {
            if (!tapAnywhere(s)) return taps;
            ++taps;
            // Only what is on its way counts as tapped for: a car parked at its start within reach
            // has its pass still to come.
            for (auto& [n, was] : seen)
                if (was.speed > 0 && was.at - home > 0 && was.at - home < rule.near) was.tapped = true;
            for (auto& [n, was] : seen) was.since += 2.0f / 60;
            t += 2.0f / 60;  // a tap is two frames
            continue;
        }
        const float frame = soon ? 1.0f / 60 : kCoarseFrame;
        if (soon)
            s.step();
        else
            runOnUnseen(s, frame);
        for (auto& [n, was] : seen) was.since += frame;
        t += frame;
    }
    return taps;
}

int strikeWhenUnder(GameSession& s, const std::vector<std::string>& wanted, bool avoidBoxes, float seconds,
                    const std::function<bool()>& stop) {
    int strikes = 0;
    for (float t = 0; t < seconds; t += 0.1f) {
        if (stop && stop()) break;
        cocos2d::Node* hammer = s.find("ready");
        if (hammer) {
            const float x = GameSession::centreOf(hammer).x;
            bool want = false;
            bool box = false;
            std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* n) {
                for (cocos2d::Node* child : n->getChildren()) {
                    const std::string sel = DomUtils::getSelector(child);
                    const bool under = std::fabs(GameSession::centreOf(child).x - x) < 12;
                    if (under && child->getTag() == 789 && startsWithAny(sel, wanted)) want = true;
                    if (under && (sel == "bugs" || sel == "worms")) box = true;
                }
            };
            walk(hammer->getParent());
            if (want && !(avoidBoxes && box)) {
                if (!tapAnywhere(s)) return strikes;
                ++strikes;
                continue;
            }
        }
        s.skipWaiting(0.1f);
    }
    return strikes;
}

namespace {

// Whether the runner stands where it stood when first seen (not in the air).
std::function<bool(GameSession&)> standingOnTheGround(const std::string& runner) {
    auto ground = std::make_shared<float>(-1.0f);
    return [runner, ground](GameSession& s) {
        cocos2d::Node* node = s.find(runner);
        if (!node) return false;
        const float y = GameSession::centreOf(node).y;
        if (*ground < 0 || y < *ground) *ground = y;
        return y - *ground < 1.0f;
    };
}

}  // namespace

RunnerPlayRule runnerRule(const std::string& nodeKey, bool seekObstacles) {
    RunnerPlayRule rule;
    if (nodeKey == kGrassHopper) {
        rule.oncoming = {{"hurdle_"}, {"bonusType"}};
        rule.lead = 0.6f;  // the 1.2 s jump is at its top when the pothole or the bonus passes
        rule.landed = standingOnTheGround("runner");
    } else if (nodeKey == kRunnerFox) {
        rule.oncoming = {{"hurdle"}, {"grapes"}};  // the beehive and the stone at the trees' foot; the vine's grapes
        rule.lead = 0.35f;                        // the 0.7 s jump
        rule.landed = standingOnTheGround("runner");
    } else if (nodeKey == kHurdleJump) {
        rule.oncoming = {{"hurdle_"}, {"bonusElement"}};
        rule.lead = 0.35f;       // the 0.7 s jump is at its top over the hurdle
        rule.bonusLead = 0.17f;  // the bonus flies at jump height: met on the way up
        rule.landed = standingOnTheGround("runner");
    } else if (nodeKey == kRushLanes) {
        rule.oncoming = {{"hurdle_"}, {"bonusType"}};
        rule.vertical = true;
        rule.laneWidth = 100;  // the lanes lie 0.2 of the width apart
        rule.lead = 0.9f;      // centre to centre: the 0.4 s move is over before a slow car's front arrives
        rule.near = 400;
    } else if (nodeKey == kHelicopter) {
        rule.runner = "helicopter";
        rule.oncoming = {{"hurdle_"}, {"bonusType1"}};
        rule.laneWidth = 60;  // the lanes lie 0.3 of the height apart
        rule.lead = 0.6f;     // the 0.4 s move is over before the obstacle arrives
        rule.near = 400;
        rule.seekObstacles = seekObstacles;
        rule.catchBonuses = !seekObstacles;
    } else {
        ADD_FAILURE() << "no runner's play for " << nodeKey;
    }
    return rule;
}

namespace {

// A picture's alpha as the pack holds it (one byte a pixel, rows from the top), read once.
struct PackAlpha {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;  // empty: opaque throughout
};

const PackAlpha* packAlpha(const std::string& path) {
    static std::map<std::string, std::unique_ptr<PackAlpha>> read;
    auto it = read.find(path);
    if (it == read.end()) {
        std::unique_ptr<PackAlpha> a;
        cocos2d::Image image;
        if (image.initWithImageFile(path) && image.getData()) {
            a = std::make_unique<PackAlpha>();
            a->width = image.getWidth();
            a->height = image.getHeight();
            if (image.hasAlpha()) {
                a->alpha.resize(static_cast<size_t>(a->width) * static_cast<size_t>(a->height));
                for (size_t i = 0; i < a->alpha.size(); ++i) a->alpha[i] = image.getData()[4 * i + 3];
            }
        }
        it = read.emplace(path, std::move(a)).first;
    }
    return it->second.get();
}

// Whether the node draws a pixel that is not transparent at the window point.
bool drawsAtPoint(cocos2d::Node* node, const cocos2d::Vec2& world, int minAlpha) {
    const cocos2d::Vec2 p = node->convertToNodeSpace(world);
    const cocos2d::Size size = node->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) return false;
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    cocos2d::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    const PackAlpha* a = texture && !texture->getPath().empty() ? packAlpha(texture->getPath()) : nullptr;
    if (!a || a->alpha.empty()) return true;
    const cocos2d::Rect rect = sprite->getTextureRect();
    const cocos2d::Size whole = texture->getContentSize();
    float fx = p.x / size.width;
    float fy = 1.0f - p.y / size.height;
    if (sprite->isFlippedX()) fx = 1.0f - fx;
    if (sprite->isFlippedY()) fy = 1.0f - fy;
    const int column = static_cast<int>((rect.origin.x + fx * rect.size.width) / whole.width * a->width);
    const int row = static_cast<int>((rect.origin.y + fy * rect.size.height) / whole.height * a->height);
    if (column < 0 || row < 0 || column >= a->width || row >= a->height) return false;
    return a->alpha[static_cast<size_t>(row) * static_cast<size_t>(a->width) + static_cast<size_t>(column)] > minAlpha;
}

}  // namespace

bool drawnPicturesOverlap(cocos2d::Node* a, cocos2d::Node* b, int minAlpha) {
    if (!a || !b) return false;
    const cocos2d::Rect boxA = screenBox(a);
    const cocos2d::Rect boxB = screenBox(b);
    const float x0 = std::max(boxA.getMinX(), boxB.getMinX()), x1 = std::min(boxA.getMaxX(), boxB.getMaxX());
    const float y0 = std::max(boxA.getMinY(), boxB.getMinY()), y1 = std::min(boxA.getMaxY(), boxB.getMaxY());
    for (float y = y0 + 0.25f; y < y1; y += 0.5f)
        for (float x = x0 + 0.25f; x < x1; x += 0.5f)
            if (drawsAtPoint(a, cocos2d::Vec2(x, y), minAlpha) && drawsAtPoint(b, cocos2d::Vec2(x, y), minAlpha)) return true;
    return false;
}

float drawnFoot(cocos2d::Node* node, int minAlpha) {
    if (!node) return NAN;
    const cocos2d::Rect box = screenBox(node);
    for (float y = box.getMinY() + 0.25f; y < box.getMaxY(); y += 0.5f)
        for (float x = box.getMinX() + 0.25f; x < box.getMaxX(); x += 0.5f)
            if (drawsAtPoint(node, cocos2d::Vec2(x, y), minAlpha)) return y - 0.25f;
    return NAN;
}

float drawnOverlapDepth(cocos2d::Node* a, cocos2d::Node* b, int minAlpha) {
    if (!a || !b) return 0;
    const cocos2d::Rect boxA = screenBox(a);
    const cocos2d::Rect boxB = screenBox(b);
    const float x0 = std::max(boxA.getMinX(), boxB.getMinX()), x1 = std::min(boxA.getMaxX(), boxB.getMaxX());
    const float y0 = std::max(boxA.getMinY(), boxB.getMinY()), y1 = std::min(boxA.getMaxY(), boxB.getMaxY());
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (float y = y0 + 0.25f; y < y1; y += 0.5f)
        for (float x = x0 + 0.25f; x < x1; x += 0.5f)
            if (drawsAtPoint(a, cocos2d::Vec2(x, y), minAlpha) && drawsAtPoint(b, cocos2d::Vec2(x, y), minAlpha)) {
                left = std::min(left, x - 0.25f);
                right = std::max(right, x + 0.25f);
                bottom = std::min(bottom, y - 0.25f);
                top = std::max(top, y + 0.25f);
            }
    return right < left ? 0.0f : std::min(right - left, top - bottom);
}

bool HitWatch::namesObstacle(const std::string& selector) const {
    for (const std::string& o : obstacles)
        if (selector == o || (!o.empty() && o.back() == '_' && selector.rfind(o, 0) == 0)) return true;
    return false;
}

void HitWatch::look(GameSession& s, float t) {
    const int hearts = heartsShowing(s, slots, heartFormat);
    const bool lost = _hearts >= 0 && hearts < _hearts;
    _hearts = hearts;
    if (!lost) return;
    ++hits;
    cocos2d::Node* drawn = s.find(runner);
    if (!drawn) return;
    std::string nearest;
    float gap = 1e9f;
    std::function<bool(cocos2d::Node*)> touched = [&](cocos2d::Node* n) {
        for (cocos2d::Node* child : n->getChildren()) {
            const std::string sel = DomUtils::getSelector(child);
            if (child->isVisible() && namesObstacle(sel)) {
                if (drawnPicturesOverlap(drawn, child)) return true;
                const float d = GameSession::centreOf(child).distance(GameSession::centreOf(drawn));
                if (d < gap) {
                    gap = d;
                    nearest = sel + (child->getName().empty() ? "" : " (" + child->getName() + ")");
                }
            }
            if (child->isVisible() && touched(child)) return true;
        }
        return false;
    };
    if (touched(cocos2d::Director::getInstance()->getRunningScene())) return;
    const cocos2d::Rect box = screenBox(drawn);
    std::ostringstream out;
    out << "a life lost";
    if (t >= 0) out << " at " << std::lround(10 * t) / 10.0 << " s";
    out << " with the " << runner << "'s picture (at " << std::lround(box.getMidX()) << ", "
        << std::lround(box.getMinY()) << ".." << std::lround(box.getMaxY()) << ") touching no obstacle's; the nearest, " << nearest << ", "
        << std::lround(gap) << " points from it";
    faults.push_back(out.str());
}

bool waitWithoutTapping(GameSession& s, const RunnerPlayRule& rule, const std::function<bool()>& done, float seconds) {
    RunnerPlayRule idle = rule;
    idle.lead = -1;  // never in reach: no tap
    playRunner(s, idle, seconds, done);
    return done();
}

}  // namespace curiola::games

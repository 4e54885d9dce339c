// The nail's hammer strikes what it scores: each time a tap strikes an object passing under the
// hammer, the frame the strike is judged in shows the hammer's head (the lowest part of the picture
// it shows) down on the object's picture, both read from their pictures' painted pixels where they
// stand on the screen. Objects, the gold nut and the boxes alike.
// And what a strike did shows on what it struck, read from the frame the child sees.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "2d/Sprite.h"
#include "OneHarnessPerProcess.h"
#include "RunnerPlay.h"
#include "ScreenPixels.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;

const cocos2d::Image* pictureOf(cocos2d::Sprite* sprite) {
    static std::map<std::string, std::unique_ptr<cocos2d::Image>> pictures;
    const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    auto found = pictures.find(path);
    if (found == pictures.end()) {
        auto image = std::make_unique<cocos2d::Image>();
        if (path.empty() || !image->initWithImageFile(path)) image.reset();
        found = pictures.emplace(path, std::move(image)).first;
    }
    return found->second.get();
}

// The screen box of the picture's painted pixels (alpha at least half) in rows `from`..`to` of its
// painted height, as shares from the bottom (0, 1: the whole of it); empty when none are painted.
Rect paintedBox(cocos2d::Node* node, float from = 0.0f, float to = 1.0f) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    const cocos2d::Image* image = pictureOf(sprite);
    if (!image) return Rect();
    const int w = image->getWidth();
    const int h = image->getHeight();
    const int bpp = image->getBytesPerPixel();
    auto painted = [&](int column, int row) {
        return bpp < 4 || image->getData()[(static_cast<size_t>(row) * w + column) * bpp + 3] >= 128;
    };
    int top = h, bottom = -1;
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            if (painted(column, row)) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    if (bottom < 0) return Rect();
    const int height = bottom - top + 1;
    const int first = bottom - static_cast<int>(std::floor(to * height)) + 1;  // rows from the top
    const int last = bottom - static_cast<int>(std::ceil(from * height)) + 1;
    int left = w, right = -1, high = h, low = -1;
    for (int row = std::max(top, first); row < std::min(h, last); ++row)
        for (int column = 0; column < w; ++column)
            if (painted(column, row)) {
                left = std::min(left, column);
                right = std::max(right, column);
                high = std::min(high, row);
                low = std::max(low, row);
            }
    if (right < 0) return Rect();
    const cocos2d::Size size = sprite->getContentSize();
    const Vec2 a = sprite->convertToWorldSpace(
        Vec2(static_cast<float>(left) / w * size.width, static_cast<float>(h - low - 1) / h * size.height));
    const Vec2 b = sprite->convertToWorldSpace(
        Vec2(static_cast<float>(right + 1) / w * size.width, static_cast<float>(h - high) / h * size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::string box(const Rect& r) {
    std::ostringstream out;
    out << "x " << std::lround(r.getMinX()) << ".." << std::lround(r.getMaxX()) << ", y " << std::lround(r.getMinY())
        << ".." << std::lround(r.getMaxY());
    return out.str();
}

// The belt's items that a strike can score.
bool isItem(const std::string& selector) {
    return selector.rfind("object_", 0) == 0 || selector == "nut_gold" || selector == "bugs" || selector == "worms";
}

// The belt's items beside the resting hammer, and the one not struck yet that lies right under it
// (null when none does).
cocos2d::Node* underTheHammer(GameSession& s, std::vector<cocos2d::Node*>& items) {
    items.clear();
    cocos2d::Node* hammer = s.find("ready");
    if (!hammer) return nullptr;
    cocos2d::Node* under = nullptr;
    for (cocos2d::Node* child : hammer->getParent()->getChildren())
        if (isItem(QvApp::Common::DomUtils::getSelector(child))) {
            items.push_back(child);
            if (child->getTag() == 789 &&
                std::fabs(GameSession::centreOf(child).x - GameSession::centreOf(hammer).x) < 12)
                under = child;
        }
    return under;
}

// The name of the picture a belt item shows ("no", "nut" for every colour of nut, ...).
std::string kindOf(cocos2d::Node* item) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(item);
    std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    path = path.substr(path.find_last_of('/') + 1);
    path = path.substr(0, path.find('.'));
    return path.rfind("nut_", 0) == 0 && path != "nut_gold" ? "nut" : path;
}

// Every kind of thing to strike, a short "no" block as a tall nail, is struck when it lies right
// under the hammer at the tap, and the head is seen down on it: its painted bottom on the thing's
// painted top, not in the air above it nor through it, for long enough to be seen.
TEST(NailStrike, TheHammersHeadComesDownOnWhatItStrikes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(11);
    GameSession s(nodeLink(kNail), 456, 256);
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("ready"), nullptr) << "the hammer";
    std::set<std::string> came, struck;
    for (float t = 0; t < 60.0f && !s.find("replayButton"); t += 0.1f) {
        std::vector<cocos2d::Node*> items;
        cocos2d::Node* under = underTheHammer(s, items);
        const std::string kind = under ? kindOf(under) : "";
        if (kind.empty() || kind.find("_box") != std::string::npos) {  // the boxes cost a life: left alone here
            s.skipWaiting(0.1f);
            continue;
        }
        const Rect item = paintedBox(under);  // as the child sees it at the tap, before it shows it was struck
        came.insert(kind);
        ASSERT_TRUE(tapAnywhere(s));
        EXPECT_EQ(under->getTag(), 987) << "a " << kind << " right under the hammer is not struck";
        if (under->getTag() != 987) continue;
        struck.insert(kind);
        cocos2d::Node* striking = s.find("hitting");
        ASSERT_NE(striking, nullptr) << "the hammer strikes";
        const Rect head = paintedBox(striking, 0.0f, 0.15f);
        EXPECT_LE(head.getMinY(), item.getMaxY() + 1)
            << kind << " is struck by a hammer in the air: its head " << box(head) << ", the item " << box(item);
        EXPECT_GE(head.getMinY(), item.getMaxY() - 8) << kind << ": the head goes into the item to " << box(head) << ", the item " << box(item);
        EXPECT_TRUE(head.getMaxX() > item.getMinX() && head.getMinX() < item.getMaxX())
            << kind << " is struck beside the head: its head " << box(head) << ", the item " << box(item);
        // It stays down long enough for a child to see the strike: a quarter of a second of drawn frames.
        int framesDown = 0;
        for (cocos2d::Node* h = striking; framesDown < 120 && (h = s.find("hitting")) && paintedBox(h, 0.0f, 0.15f).getMinY() <= item.getMaxY() + 1;
             ++framesDown)
            s.step();
        EXPECT_GE(framesDown, 15) << kind << ": the head is down for " << framesDown << " frames, too short to see the strike";
        s.skipWaiting(0.5f);
    }
    EXPECT_TRUE(came.count("no") && came.count("nail")) << "the short and the tall things to strike came under the hammer";
    EXPECT_EQ(struck, came) << "things struck of those that came under the hammer";
    EXPECT_TRUE(s.screenshot("runners", "NailActivityLayer_strike"));
}

// A strike scores what the head comes down on, painted picture on painted picture, not what was near
// the strike point as the finger lifted: a thing whose picture has just slipped past the head's
// scores nothing; one right under the head scores.
TEST(NailStrike, AStrikeScoresWhatTheHeadComesDownOn) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(11);
    GameSession s(nodeLink(kNail), 683, 384);
    ASSERT_TRUE(s.started());
    cocos2d::Node* hammer = s.waitForNode("ready");
    ASSERT_NE(hammer, nullptr) << "the hammer";
    s.skipWaiting(2.2f);  // the board shows its digits; nothing has come yet
    // Where the head comes down: a strike at the empty belt.
    ASSERT_TRUE(tapAnywhere(s));
    ASSERT_NE(s.find("hitting"), nullptr) << "the hammer strikes";
    const Rect head = paintedBox(s.find("hitting"), 0.0f, 0.15f);
    s.skipWaiting(0.5f);
    auto score = [&] {
        const std::string shown = boardShows(s, "NailScoreboard");
        return shown.empty() ? 0 : std::stoi(shown);
    };
    struct Row {
        const char* what;
        std::function<bool(const Rect&)> tapNow;  // given the thing's painted box
        bool scores;
    };
    const Row rows[] = {
        {"has just slipped past the head", [&](const Rect& r) { return r.getMaxX() < head.getMinX() - 2; }, false},
        {"lies right under the head", [&](const Rect& r) { return std::fabs(r.getMidX() - head.getMidX()) < 8; }, true},
        // The head lands on the belt beside it: the thing the belt slides in under the head after it
        // landed was not struck.
        {"is about to slide in under the head", [&](const Rect& r) { return r.getMinX() > head.getMaxX() + 2 && r.getMinX() < head.getMaxX() + 12; }, false},
        // Its middle beside the head, its side under it: the head comes down on it, not through it.
        {"has its side under the head", [&](const Rect& r) { return r.getMidX() > head.getMaxX() + 2 && r.getMinX() < head.getMaxX() - 8; }, true},
    };
    for (const Row& row : rows) {
        // The next thing to come in from the right that scores when struck.
        cocos2d::Node* thing = nullptr;
        ASSERT_TRUE(s.waitUntil(
            [&] {
                for (cocos2d::Node* child : hammer->getParent()->getChildren()) {
                    const std::string what = QvApp::Common::DomUtils::getSelector(child);
                    if (what.rfind("object_", 0) != 0) continue;
                    const Rect r = paintedBox(child);
                    if (r.getMinX() > head.getMaxX() + 20 && r.getMinX() < head.getMaxX() + 120) thing = child;
                }
                return thing != nullptr;
            },
            30.0f))
            << row.what << ": nothing comes";
        ASSERT_TRUE(s.waitUntil([&] { return row.tapNow(paintedBox(thing)); }, 5.0f)) << row.what << ": it never gets there";
        const Rect at = paintedBox(thing);
        const int before = score();
        ASSERT_TRUE(tapAnywhere(s));
        s.skipWaiting(0.5f);
        EXPECT_EQ(score() > before, row.scores)
            << "a thing that " << row.what << " (tapped with its picture at " << box(at) << ", the head at " << box(head)
            << "): score " << before << " then " << score();
        s.skipWaiting(0.5f);
    }
}

// The edge of a sprite's painted pixels seen from above (top) or below, per window column: for the
// column from x to x + 1 (points), the top of its highest or the bottom of its lowest painted point.
std::map<int, float> paintedEdge(cocos2d::Node* node, bool top) {
    std::map<int, float> edge;
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    const cocos2d::Image* image = pictureOf(sprite);
    if (!image) return edge;
    const int w = image->getWidth();
    const int h = image->getHeight();
    const int bpp = image->getBytesPerPixel();
    const cocos2d::Size size = sprite->getContentSize();
    const Rect box = screenBox(node);
    for (int x = static_cast<int>(std::floor(box.getMinX())); x < static_cast<int>(std::ceil(box.getMaxX())); ++x) {
        const int y0 = static_cast<int>(std::floor(box.getMinY()));
        const int y1 = static_cast<int>(std::ceil(box.getMaxY()));
        for (int i = 0; i < y1 - y0; ++i) {
            const int y = top ? y1 - 1 - i : y0 + i;
            const Vec2 own = sprite->convertToNodeSpace(Vec2(x + 0.5f, y + 0.5f));
            const int column = static_cast<int>(own.x / size.width * w);
            const int row = h - 1 - static_cast<int>(own.y / size.height * h);
            if (column < 0 || column >= w || row < 0 || row >= h) continue;
            if (bpp >= 4 && image->getData()[(static_cast<size_t>(row) * w + column) * bpp + 3] < 128) continue;
            edge[x] = top ? y + 1.0f : static_cast<float>(y);
            break;
        }
    }
    return edge;
}

// The painted tops of the belt's things, as drawn now.
std::map<cocos2d::Node*, std::map<int, float>> topsOf(const std::vector<cocos2d::Node*>& items) {
    std::map<cocos2d::Node*, std::map<int, float>> tops;
    for (cocos2d::Node* item : items) tops[item] = paintedEdge(item, true);
    return tops;
}

// Where the head is against the things under it: how far the head's painted bottom is above the
// painted top of each thing under it, where they are nearest across three columns (one column of a
// rounded corner over the tip of a thing's side is not seen to touch it), and above the belt; `gap`
// is the least of them (less than 0: a thing reaches into the head).
struct HeadOver {
    float gap = 1e9f;
    std::map<cocos2d::Node*, float> things;
};
HeadOver headOver(cocos2d::Node* hammer, const std::map<cocos2d::Node*, std::map<int, float>>& tops, float belt) {
    HeadOver over;
    const std::map<int, float> head = paintedEdge(hammer, false);
    for (const auto& [x, bottom] : head) over.gap = std::min(over.gap, bottom - belt);
    for (const auto& [item, top] : tops) {
        std::vector<float> apart;
        for (const auto& [x, bottom] : head)
            if (top.count(x)) apart.push_back(bottom - top.at(x));
        if (apart.size() < 3) continue;
        std::sort(apart.begin(), apart.end());
        over.things[item] = apart[2];
        over.gap = std::min(over.gap, apart[2]);
    }
    return over;
}

// The head comes down as it is drawn, rounded corners and all, onto whatever its painted bottom
// first meets: a thing under either edge of the head, a sliver of it, the tip of a nail or the side
// of a box, holds it up and is struck (a box costs a heart), and what it does not meet is not. While
// it is down it rests on something in every frame, and nothing the belt carries passes into it
// (or behind it): it goes up first.
TEST(NailStrike, TheHeadRestsOnWhatItMeetsAndStrikesIt) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(5);
    GameSession s(nodeLink(kNail), 683, 384);
    ASSERT_TRUE(s.started());
    cocos2d::Node* hammer = s.waitForNode("ready");
    ASSERT_NE(hammer, nullptr) << "the hammer";
    s.skipWaiting(2.2f);
    // The head's span and the line things ride on: a strike at the empty belt.
    std::vector<cocos2d::Node*> items;
    underTheHammer(s, items);
    ASSERT_TRUE(tapAnywhere(s));
    ASSERT_NE(s.find("hitting"), nullptr) << "the hammer strikes";
    const Rect head = paintedBox(s.find("hitting"), 0.0f, 0.15f);
    const float belt = paintedBox(s.find("hitting")).getMinY();
    s.skipWaiting(0.5f);
    constexpr float kNear = 2.0f;  // a head this near a thing's top is seen on it
    std::map<std::string, int> edges;  // strikes met under the head's "left" and "right" edge
    int boxes = 0;
    const float depths[] = {3, 8, 15, 25, 40};
    for (int round = 0; round < 24 && !s.find("replayButton"); ++round) {
        const bool right = round % 2 == 0;  // a thing coming in under the head's right edge, or leaving its left
        const float depth = depths[(round / 2) % std::size(depths)];
        // The thing's edge where the head's edge is, `depth` points in: seen coming in coarse steps,
        // then frame by frame.
        const float edgeAt = right ? head.getMaxX() - depth : head.getMinX() + depth;
        cocos2d::Node* thing = nullptr;
        auto edgeOf = [&](cocos2d::Node* item, bool painted) {
            const Rect r = painted ? paintedBox(item) : screenBox(item);
            return right ? r.getMinX() : r.getMaxX();
        };
        auto coming = [&](float within, bool painted) {
            underTheHammer(s, items);
            thing = nullptr;
            for (cocos2d::Node* item : items) {
                const std::string what = QvApp::Common::DomUtils::getSelector(item);
                if (item->getTag() != 789 || ((what == "bugs" || what == "worms") && boxes >= 2)) continue;
                const float e = edgeOf(item, painted);
                if (e <= edgeAt + within && e > edgeAt + within - (painted ? 4 : 20)) thing = item;
            }
            return thing != nullptr;
        };
        bool came = s.skipWaitingUntil([&] { return coming(40, false); }, 30.0f);
        if (came) came = s.waitUntil([&] { return coming(0, true); }, 1.0f);
        if (!came) continue;
        std::map<cocos2d::Node*, int> tagBefore;
        for (cocos2d::Node* item : items) tagBefore[item] = item->getTag();
        ASSERT_TRUE(tapAnywhere(s));
        cocos2d::Node* striking = s.find("hitting");
        ASSERT_NE(striking, nullptr) << "the hammer strikes";
        const std::string what = QvApp::Common::DomUtils::getSelector(thing) + " (" + kindOf(thing) + ")";
        const std::string where = what + " under the head's " + (right ? "right" : "left") + " edge, " +
                                  std::to_string(static_cast<int>(depth)) + " points in";
        const HeadOver landed = headOver(striking, topsOf(items), belt);  // in the frame drawn
        EXPECT_GE(landed.gap, -kNear) << where << ": the head went " << -landed.gap << " points into what is under it";
        EXPECT_LE(landed.gap, kNear) << where << ": the head hangs " << landed.gap << " points over what is under it";
        for (cocos2d::Node* item : items) {
            if (tagBefore[item] != 789) continue;
            const auto met = landed.things.find(item);
            const bool under = met != landed.things.end() && met->second <= landed.gap + kNear;
            EXPECT_EQ(item->getTag() == 987, under)
                << where << ": " << QvApp::Common::DomUtils::getSelector(item) << " ("
                << kindOf(item) << ") at " << box(paintedBox(item)) << ", the head " << box(paintedBox(striking, 0.0f, 0.15f))
                << (under ? ", the head down on it, is not struck" : ", not under the head, is struck");
        }
        if (thing->getTag() == 987) {
            ++edges[right ? "right" : "left"];
            const std::string selector = QvApp::Common::DomUtils::getSelector(thing);
            boxes += selector == "bugs" || selector == "worms";
        }
        // Frame by frame while the head is down: it rests on something, and nothing reaches into it.
        for (int frame = 1; frame <= 20; ++frame) {
            s.step();
            auto* down = dynamic_cast<cocos2d::Sprite*>(s.find("hitting"));
            if (!down || kindOf(down) != "hammer_strike") break;
            const float near = kNear;
            const HeadOver now = headOver(down, topsOf(items), belt);
            EXPECT_GE(now.gap, -near) << where << ", frame " << frame << " after the strike: a thing goes " << -now.gap
                                      << " points into the resting head";
            EXPECT_LE(now.gap, near) << where << ", frame " << frame << " after the strike: the head hangs " << now.gap
                                     << " points in the air";
        }
        s.skipWaiting(0.5f);
    }
    EXPECT_GE(edges["left"], 3) << "strikes met under the head's left edge";
    EXPECT_GE(edges["right"], 3) << "strikes met under the head's right edge";
}

// What a strike did shows on the thing struck, where the child's eyes are, once the hammer is up
// again: a strike that only scored leaves a gold star over what it struck (not a red and orange
// flash, which reads as something gone wrong); one that cost a life leaves the red of the hearts on
// the box (a broken heart), and one that gave a life back leaves it on the gold nut (a heart), in
// the part of the window each struck thing covers, drawn over by nothing (the creatures crawling out
// of a box included). Which is which is what the score and the hearts did, not the item's name.
TEST(NailStrike, WhatAStrikeDidShowsOnWhatItStruck) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(11);
    GameSession s(nodeLink(kNail), 683, 384);
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("ready"), nullptr) << "the hammer";
    s.skipWaiting(2.2f);  // the board shows its digits
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const Rect window(origin.x, origin.y, visible.width, visible.height);
    auto score = [&] {
        const std::string shown = boardShows(s, "NailScoreboard");
        return shown.empty() ? 0 : std::stoi(shown);
    };
    // The hearts' red, as the lives show it.
    cocos2d::Color4B heartRed;
    {
        ScreenPixels frame;
        ASSERT_TRUE(frame.capture(s, "runners", "NailActivityLayer_lives"));
        cocos2d::Node* life = s.find("lifeSet_1");
        ASSERT_NE(life, nullptr);
        const cocos2d::Vec2 at = ScreenPixels::pixelOf(GameSession::centreOf(life));
        heartRed = frame.at(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    std::map<std::string, int> judged;  // strikes that "scored", "cost" a life, gave a "life back"
    auto enough = [&] { return judged["scored"] >= 3 && judged["cost"] >= 2 && judged["life back"] >= 1; };
    for (float t = 0; t < 120.0f && !enough() && !s.find("replayButton"); t += 0.1f) {
        std::vector<cocos2d::Node*> items;
        cocos2d::Node* under = underTheHammer(s, items);
        const std::string what = under ? QvApp::Common::DomUtils::getSelector(under) : "";
        // Two boxes are enough: the last life is kept, so the play lasts until a gold nut comes.
        if (!under || ((what == "bugs" || what == "worms") && judged["cost"] >= 2)) {
            s.skipWaiting(0.1f);
            continue;
        }
        std::vector<cocos2d::Node*> armed;
        for (cocos2d::Node* item : items)
            if (item->getTag() == 789) armed.push_back(item);
        const int scoreBefore = score();
        const int heartsBefore = heartsShowing(s, 5, "lifeSet_{0}");
        ASSERT_TRUE(tapAnywhere(s));
        int struck = 0;
        for (cocos2d::Node* item : armed) struck += item->getTag() == 987;
        s.skipWaiting(0.6f);  // the head down and up again: the hammer is ready
        ASSERT_NE(s.find("ready"), nullptr);
        ScreenPixels frame;
        ASSERT_TRUE(frame.capture(s, "runners", "NailActivityLayer_struck"));
        const Rect place = screenBox(under);
        const ScreenPixels::Box px = ScreenPixels::boxOf(place);
        int all = 0, red = 0, gold = 0, flash = 0;
        const int bandBottom = px.top + static_cast<int>(0.28f * (px.bottom - px.top));
        for (int y = px.top; y <= px.bottom; ++y)
            for (int x = px.left; x <= px.right; ++x) {
                const cocos2d::Color4B c = frame.at(x, y);
                ++all;
                red += ScreenPixels::distance(c, heartRed) < 90;
                if (y > bandBottom) continue;  // the star stands over the struck thing
                gold += c.r > 200 && c.g > 160 && c.b < 110 && c.r - c.g < 75;
                flash += c.r > 180 && c.g < 150 && c.b < 110;
            }
        s.skipWaiting(0.8f);  // a heart fades out or in
        const int gained = score() - scoreBefore;
        const int hearts = heartsShowing(s, 5, "lifeSet_{0}") - heartsBefore;
        if (struck != 1 || under->getTag() != 987) continue;  // judged alone, or not at all
        if (!window.containsPoint(Vec2(place.getMinX(), place.getMinY())) ||
            !window.containsPoint(Vec2(place.getMaxX(), place.getMaxY())))
            continue;
        std::ostringstream where;
        where << what << " struck (score +" << gained << ", hearts " << hearts << ") at window pixels x " << px.left
              << ".." << px.right << ", y " << px.top << ".." << px.bottom << ": " << red << " of " << all
              << " pixels in the hearts' red, " << gold << " gold and " << flash << " red-orange over it";
        if (hearts < 0) {
            ++judged["cost"];
            EXPECT_GE(red, all / 20) << where.str() << ": the loss does not show on the box";
        } else if (hearts > 0) {
            ++judged["life back"];
            EXPECT_GE(red, all / 20) << where.str() << ": the life given back does not show on it";
        } else if (gained > 0) {
            ++judged["scored"];
            EXPECT_GE(gold, all / 40) << where.str() << ": no star shows over it";
            EXPECT_LE(flash, gold / 4) << where.str() << ": a red and orange flash shows over it";
        }
    }
    EXPECT_GE(judged["scored"], 3) << "strikes that scored";
    EXPECT_GE(judged["cost"], 2) << "strikes that cost a life";
    EXPECT_GE(judged["life back"], 1) << "strikes that gave a life back";
}

// The child sees what to strike before anything comes: a sign by the hammer, from the first frame,
// whole in the window and clear of the hammer, the back button, the score board, the hearts and the
// things on the belt, shows a picture of each kind of thing that scores (the nuts by one nut), and
// none of the boxes that cost a life.
TEST(NailStrike, ASignShowsWhatToStrike) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(11);
    GameSession s(nodeLink(kNail), 683, 384);
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("ready"), nullptr) << "the hammer";
    cocos2d::Node* sign = s.find("strikeSign");
    ASSERT_NE(sign, nullptr) << "nothing shows which things to strike";
    EXPECT_TRUE(s.screenshot("runners", "NailActivityLayer_sign"));
    const Rect card = screenBox(sign);
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    const Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    EXPECT_TRUE(Rect(origin.x, origin.y, visible.width, visible.height).containsPoint(Vec2(card.getMinX(), card.getMinY())) &&
                Rect(origin.x, origin.y, visible.width, visible.height).containsPoint(Vec2(card.getMaxX(), card.getMaxY())))
        << "the sign at " << box(card) << " is cut by the window's edge";
    auto fileName = [](cocos2d::Node* node) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
        const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        return path.substr(path.find_last_of('/') + 1);
    };
    std::vector<std::string> shown;
    for (cocos2d::Node* child : sign->getChildren())
        shown.push_back(fileName(child));
    auto onSign = [&](const std::string& name) { return std::find(shown.begin(), shown.end(), name) != shown.end(); };
    std::vector<cocos2d::Node*> items;
    underTheHammer(s, items);
    ASSERT_FALSE(items.empty());
    for (const char* clear : {"ready", "activityNavigationBack", "NailScoreboard", "lifeSet_1", "lifeSet_5"})
        EXPECT_FALSE(card.intersectsRect(screenBox(s.find(clear)))) << "the sign at " << box(card) << " lies over " << clear;
    for (cocos2d::Node* item : items) {
        const std::string what = QvApp::Common::DomUtils::getSelector(item);
        EXPECT_FALSE(card.intersectsRect(screenBox(item))) << "the sign at " << box(card) << " lies over the belt's " << what;
        const std::string name = fileName(item);
        if (what == "bugs" || what == "worms")
            EXPECT_FALSE(onSign(name)) << "the sign shows " << name << ", which costs a life";
        else if (name.rfind("nut_", 0) == 0)
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& n) { return n.rfind("nut_", 0) == 0; }))
                << "no nut on the sign";
        else
            EXPECT_TRUE(onSign(name)) << "the sign does not show " << name;
    }
}

// The child sees where the hammer strikes, wherever the tap was: right under the head that comes
// down, on the belt's edge below the line the things ride on, a mark stands out from the belt
// beside it, and lies wholly below that line, so it hides none of the things.
TEST(NailStrike, AMarkShowsWhereTheHammerStrikes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(11);
    GameSession s(nodeLink(kNail), 683, 384);
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("ready"), nullptr) << "the hammer";
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    const Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    std::vector<cocos2d::Node*> items;
    underTheHammer(s, items);
    ASSERT_FALSE(items.empty());
    float rideLine = origin.y + visible.height;  // where the things stand on the belt
    for (cocos2d::Node* item : items) rideLine = std::min(rideLine, paintedBox(item).getMinY());
    // A tap far to the left, on the belt, where a child taps a thing it means to strike.
    ASSERT_TRUE(s.tapAt(Vec2(origin.x + 0.14f * visible.width, rideLine + 0.05f * visible.height)));
    cocos2d::Node* striking = s.find("hitting");
    ASSERT_NE(striking, nullptr) << "the hammer strikes";
    const Rect head = paintedBox(striking, 0.0f, 0.15f);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "runners", "NailActivityLayer_mark"));
    const ScreenPixels::Box under =
        ScreenPixels::boxOf(Rect(head.getMinX(), rideLine - 0.05f * visible.height, head.size.width, 0.05f * visible.height));
    const int beside = static_cast<int>(ScreenPixels::pixelOf(Vec2(origin.x + 0.03f * visible.width, rideLine)).x);
    int all = 0, marked = 0;
    for (int y = under.top; y <= under.bottom; ++y)
        for (int x = under.left; x <= under.right; ++x, ++all)
            marked += ScreenPixels::distance(frame.at(x, y), frame.at(beside, y)) > 80;
    EXPECT_GE(marked, all / 4) << "under the hammer's head (" << box(head) << ") the belt below the things at window pixels x "
                               << under.left << ".." << under.right << ", y " << under.top << ".." << under.bottom
                               << " looks like the belt beside it: " << marked << " of " << all << " pixels differ";
    if (cocos2d::Node* mark = s.find("strikeMark")) {
        EXPECT_LE(screenBox(mark).getMaxY(), rideLine + 1) << "the mark at " << box(screenBox(mark)) << " rises over the things";
    }
}

}  // namespace

}  // namespace curiola::games

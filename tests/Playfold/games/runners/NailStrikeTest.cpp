// The nail's hammer strikes what it scores: each time a tap strikes an object passing under the
// hammer, the frame the strike is judged in shows the hammer's head (the lowest part of the picture
// it shows) down on the object's picture, both read from their pictures' painted pixels where they
// stand on the screen. Objects, the gold nut and the boxes alike.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "2d/Sprite.h"
#include "OneHarnessPerProcess.h"
#include "RunnerPlay.h"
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

TEST(NailStrike, TheHammersHeadComesDownOnWhatItStrikes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(11);
    GameSession s(nodeLink(kNail), 456, 256);
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("ready"), nullptr) << "the hammer";
    int judged = 0;
    for (float t = 0; t < 40.0f && judged < 4 && !s.find("replayButton"); t += 0.1f) {
        cocos2d::Node* hammer = s.find("ready");
        std::vector<cocos2d::Node*> items;
        std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* n) {
            for (cocos2d::Node* child : n->getChildren())
                if (isItem(QvApp::Common::DomUtils::getSelector(child))) items.push_back(child);
        };
        if (hammer) walk(hammer->getParent());
        cocos2d::Node* under = nullptr;
        for (cocos2d::Node* item : items)
            if (item->getTag() == 789 &&
                std::fabs(GameSession::centreOf(item).x - GameSession::centreOf(hammer).x) < 12)
                under = item;
        if (!under) {
            s.skipWaiting(0.1f);
            continue;
        }
        ASSERT_TRUE(tapAnywhere(s));
        // The strike is judged as it starts: what it struck has turned to its struck picture.
        if (under->getTag() != 987) continue;
        ++judged;
        cocos2d::Node* striking = s.find("hitting");
        ASSERT_NE(striking, nullptr) << "the hammer strikes";
        const Rect head = paintedBox(striking, 0.0f, 0.15f);
        const Rect item = paintedBox(under);
        const std::string what = QvApp::Common::DomUtils::getSelector(under);
        EXPECT_LE(head.getMinY(), item.getMaxY())
            << what << " is struck by a hammer in the air: its head " << box(head) << ", the item " << box(item);
        EXPECT_GE(head.getMinY(), item.getMinY()) << what << ": the head goes through the item to " << box(head);
        EXPECT_TRUE(head.getMaxX() > item.getMinX() && head.getMinX() < item.getMaxX())
            << what << " is struck beside the head: its head " << box(head) << ", the item " << box(item);
        s.skipWaiting(0.5f);
    }
    EXPECT_GE(judged, 4) << "strikes on items under the hammer";
    EXPECT_TRUE(s.screenshot("runners", "NailActivityLayer_strike"));
}

}  // namespace

}  // namespace curiola::games

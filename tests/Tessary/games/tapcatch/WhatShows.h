#pragma once
// Where a node shows on the screen, as the child sees it: the pixels of its box that change when it
// is taken away (a node hidden behind another changes none), with the colours it shows there.

#include <array>
#include <string>

#include "../ScreenPixels.h"
#include "GameSteps.h"
#include "2d/Label.h"
#include "2d/Node.h"

namespace curiola::games::tapcatch {

struct WhatShows {
    bool captured = false;
    int pixels = 0;        // pixels of the node's box that show the node
    int lowestRow = -1;    // the lowest of them (window rows count from the top)
    int leftmost = -1, rightmost = -1;
    double r = 0, g = 0, b = 0;  // their mean colour
    // Their share in each of 64 coarse colours (red, green and blue in four steps each).
    std::array<double, 64> colours{};
    ScreenPixels without;        // the frame with the node taken away
};

// `shot` names the screenshots kept under build/screenshots/<family>/.
inline WhatShows whatShows(GameSession& s, cocos2d::Node* node, const std::string& family, const std::string& shot) {
    WhatShows out;
    if (!node) return out;
    ScreenPixels with;
    if (!with.capture(s, family, shot)) return out;
    const bool was = node->isVisible();
    node->setVisible(false);
    const bool taken = out.without.capture(s, family, shot + "_without");
    node->setVisible(was);
    if (!taken) return out;
    out.captured = true;
    const cocos2d::Rect box = screenBox(node);
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX(), box.getMaxY()));
    const cocos2d::Vec2 z = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMaxX(), box.getMinY()));
    for (int y = static_cast<int>(a.y) - 1; y <= static_cast<int>(z.y) + 1; ++y) {
        for (int x = static_cast<int>(a.x) - 1; x <= static_cast<int>(z.x) + 1; ++x) {
            const cocos2d::Color4B c = with.at(x, y);
            if (ScreenPixels::distance(c, out.without.at(x, y)) <= 30) continue;
            ++out.pixels;
            out.lowestRow = std::max(out.lowestRow, y);
            out.leftmost = out.leftmost < 0 ? x : std::min(out.leftmost, x);
            out.rightmost = std::max(out.rightmost, x);
            out.r += c.r;
            out.g += c.g;
            out.b += c.b;
            out.colours[(c.r / 64) * 16 + (c.g / 64) * 4 + c.b / 64] += 1;
        }
    }
    if (out.pixels > 0) {
        out.r /= out.pixels, out.g /= out.pixels, out.b /= out.pixels;
        for (double& share : out.colours) share /= out.pixels;
    }
    return out;
}

// How much two things shown share their colours: 0 nothing alike .. 1 the same colours.
inline double coloursAlike(const WhatShows& a, const WhatShows& b) {
    double alike = 0;
    for (size_t i = 0; i < a.colours.size(); ++i) alike += std::min(a.colours[i], b.colours[i]);
    return alike;
}

// The count n shows where it was counted: a number reading n stands on `place` (a screen box, or
// at its foot) and shows in the window, not hidden behind anything.
inline void expectCountShownAt(GameSession& s, int n, const cocos2d::Rect& place, const std::string& family,
                               const std::string& shot) {
    cocos2d::Node* number = nullptr;
    for (cocos2d::Node* node : s.findAll("countNumber"))
        if (auto* label = dynamic_cast<cocos2d::Label*>(node); label && label->getString() == std::to_string(n)) number = node;
    ASSERT_NE(number, nullptr) << "nothing shows the count " << n;
    const cocos2d::Rect box = screenBox(number);
    const cocos2d::Rect near(place.origin.x - 30, place.origin.y - 30, place.size.width + 60, place.size.height + 60);
    EXPECT_TRUE(near.containsPoint(cocos2d::Vec2(box.getMidX(), box.getMidY())))
        << "the count " << n << " stands at (" << box.getMidX() << ", " << box.getMidY() << "), away from what it counted";
    const WhatShows shows = whatShows(s, number, family, shot);
    ASSERT_TRUE(shows.captured);
    const ScreenPixels::Box px = ScreenPixels::boxOf(box);
    const int area = std::max(1, (px.right - px.left + 1) * (px.bottom - px.top + 1));
    EXPECT_GT(shows.pixels * 10, area) << "the count " << n << " does not show";
}

}  // namespace curiola::games::tapcatch

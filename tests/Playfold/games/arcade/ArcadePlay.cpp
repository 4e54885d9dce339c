/*
 * Builds the arcade rows' play-throughs and reads back what the screen shows: numbers on labels,
 * the end snow and the opaque pixels of a sprite. The row builders fill a QuizPlay from a solve
 * step and an end step, and the leaving checks are steps of that kind, run later against a live
 * session. Pixel questions go through DrawnPicture, which borrows a mask from a cache shared by
 * the whole process and maps its columns and rows to the screen through the sprite's current size,
 * flips and transform.
 */
#include "ArcadePlay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "2d/ParticleSystem.h"
#include "Playfold/ArcadeRoundState.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "renderer/TextureCache.h"
#include "services/Navigator.h"

namespace curiola::games {

using QvApp::Common::DomUtils;

namespace {

// Gives -1 for a null node, a node that is no label, and text that does not begin with a number;
// std::stoi ignores what follows the digits, so "12 x" reads as 12.
int labelNumber(cocos2d::Node* node) {
    auto* label = dynamic_cast<cocos2d::Label*>(node);
    if (!label) return -1;
    try {
        return std::stoi(label->getString());
    } catch (const std::exception&) {
        return -1;
    }
}

// The masks of the pictures read so far, by path.
const DrawnPicture::Mask* maskOf(const std::string& path) {
    // DrawnPicture keeps pointers into this map: adding entries to a std::map does not move the
    // others, so they stay valid while nothing is erased.
    static std::map<std::string, DrawnPicture::Mask> masks;
    auto found = masks.find(path);
    if (found != masks.end()) return found->second.width > 0 ? &found->second : nullptr;
    // The entry is made before the file is read, so a failed read leaves a width of 0 and later
    // calls return null without trying again.
    DrawnPicture::Mask& mask = masks[path];
    cocos2d::Image image;
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty() || !image.initWithImageFile(full)) return nullptr;
    const int bpp = image.getBytesPerPixel();
    mask.width = image.getWidth();
    mask.height = image.getHeight();
    mask.opaque.resize(static_cast<size_t>(mask.width) * mask.height);
    // With fewer than four bytes a pixel there is no alpha to read here and every pixel counts as
    // opaque; otherwise the fourth byte decides, 127 being clear and 128 opaque.
    for (size_t i = 0; i < mask.opaque.size(); ++i) mask.opaque[i] = bpp < 4 || image.getData()[i * bpp + 3] >= 128;
    // Left and top start past the far edges so the first opaque pixel replaces them; right and
    // bottom stay -1 if there is none.
    mask.left = mask.width, mask.top = mask.height;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.at(x, y)) {
                mask.left = std::min(mask.left, x), mask.right = std::max(mask.right, x);
                mask.top = std::min(mask.top, y), mask.bottom = std::max(mask.bottom, y);
            }
    return &mask;
}

}  // namespace

DrawnPicture::DrawnPicture(cocos2d::Node* node) : sprite(dynamic_cast<cocos2d::Sprite*>(node)) {
    if (sprite && sprite->getTexture()) mask = maskOf(sprite->getTexture()->getPath());
}

// Needs a mask, so callers check it first. Rows count down from the top while y goes up: in a mask
// 40 wide and 20 high, column 10, row 5 lies at 0.25 across and 0.75 up, or at 0.75 across when
// flipped in x.
cocos2d::Vec2 DrawnPicture::toScreen(float column, float row) const {
    const cocos2d::Size size = sprite->getContentSize();
    float x = column / mask->width;
    float y = 1.0f - row / mask->height;
    if (sprite->isFlippedX()) x = 1.0f - x;
    if (sprite->isFlippedY()) y = 1.0f - y;
    return sprite->convertToWorldSpace(cocos2d::Vec2(x * size.width, y * size.height));
}

cocos2d::Rect DrawnPicture::box() const {
    if (!mask || mask->right < 0) return cocos2d::Rect();
    const cocos2d::Vec2 a = toScreen(static_cast<float>(mask->left), static_cast<float>(mask->top));
    // One past the last opaque column and row, so the box takes in the whole of those pixels; a
    // flip can swap the two corners, hence the min and fabs.
    const cocos2d::Vec2 b = toScreen(static_cast<float>(mask->right + 1), static_cast<float>(mask->bottom + 1));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::vector<std::pair<float, float>> DrawnPicture::runsAt(float y) const {
    std::vector<std::pair<float, float>> runs;
    if (!mask) return runs;
    // The row the line crosses: where the line meets the picture's left and right edges.
    const cocos2d::Vec2 top = toScreen(0, 0), bottom = toScreen(0, static_cast<float>(mask->height));
    if (y < std::min(top.y, bottom.y) || y >= std::max(top.y, bottom.y)) return runs;
    // With the top at 200, the bottom at 160 and 40 rows, y = 170 gives row 30. A vertical flip
    // turns both differences round, so the ratio still counts from the picture's top; the clamp
    // catches a y exactly on the bottom edge.
    const int row = std::clamp(static_cast<int>((y - top.y) / (bottom.y - top.y) * mask->height), 0, mask->height - 1);
    for (int x = 0; x < mask->width;) {
        if (!mask->at(x, row)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < mask->width && mask->at(x, row)) ++x;
        const float a = toScreen(static_cast<float>(start), static_cast<float>(row)).x;
        const float b = toScreen(static_cast<float>(x), static_cast<float>(row)).x;
        runs.emplace_back(std::min(a, b), std::max(a, b));
    }
    // A sprite flipped in x yields its runs from right to left.
    std::sort(runs.begin(), runs.end());
    return runs;
}

QuizPlay arcadeRow(const std::string& nodeKey, Step solve, Step endState, uint32_t seed) {
    QuizPlay row = activityPlay(nodeKey, "arcade", std::move(solve), std::move(endState), seed);
    row.setUp = [] { QvApp::Playfold::resetArcadeRoundState(); };
    row.windowWidth = 456;
    row.windowHeight = 256;
    return row;
}

QuizPlay arcadeRow(const std::string& name, const std::string& nodeKey, Step solve, Step endState, uint32_t seed) {
    QuizPlay row = arcadeRow(nodeKey, std::move(solve), std::move(endState), seed);
    row.name = name;
    return row;
}

Step activityLeft(const std::string& nodeKey, const std::string& shown) {
    // Captured by value, as the step runs after this function has returned.
    return [nodeKey, shown](GameSession& s) {
        EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(shown) == nullptr; }, 3.0f)) << nodeKey << " is left";
        EXPECT_NE(QvApp::Services::Navigator::getCurrentUri(), nodeLink(nodeKey));
    };
}

Step backLeaves(const std::string& nodeKey, const std::string& shown) {
    return [nodeKey, shown](GameSession& s) {
        // A failed tap ends the step here, without waiting for a page that was never asked to
        // leave.
        ASSERT_TRUE(s.tapNode("activityNavigationBack"));
        activityLeft(nodeKey, shown)(s);
    };
}

int pointsShown(GameSession& s) {
    cocos2d::Node* tile = s.find("pointsLabel");
    return tile ? labelNumber(DomUtils::querySelector(tile, "pLabel")) : -1;
}

int livesShown(GameSession& s) { return labelNumber(s.find("lives")); }

bool endSnowFalls(GameSession& s, const std::string& texture) {
    auto* snow = dynamic_cast<cocos2d::ParticleSystem*>(s.find("endSnow"));
    if (!snow || !snow->isVisible()) return false;
    if (texture.empty()) return true;
    return snow->getTexture() == cocos2d::Director::getInstance()->getTextureCache()->getTextureForKey(texture);
}

}  // namespace curiola::games

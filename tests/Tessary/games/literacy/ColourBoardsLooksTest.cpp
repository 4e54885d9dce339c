// The colour boards of the tracing and colouring quizzes as a child sees them: every crayon shows in
// its own colour (a grey crayon grey, a brown one brown, none of them nearly black), and picking a
// crayon or a swatch leaves it looking as it did, moved at most: nothing is stuck to its foot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../ScreenPixels.h"
#include "2d/MenuItem.h"
#include "2d/Sprite.h"
#include "platform/Image.h"
#include "OneHarnessPerProcess.h"
#include "base/Director.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "utils/Utilities.h"

namespace curiola::games {
namespace {

using cocos2d::Color4B;
using cocos2d::Rect;
using cocos2d::Vec2;
using QvApp::Common::DomUtils;

struct ColourBoard {
    const char* quiz;
    bool showsThePickItsOwnWay;  // the quiz draws its own ring round the picked crayon, or pulls
                                 // it out from behind the front of its box (its foot then shows more)
};
void PrintTo(const ColourBoard& board, std::ostream* os) { *os << board.quiz; }

class ColourBoardLooks : public ::testing::TestWithParam<ColourBoard> {};

std::string pictureOf(cocos2d::Node* item) {
    auto* menuItem = dynamic_cast<cocos2d::MenuItemSprite*>(item);
    auto* face = menuItem ? dynamic_cast<cocos2d::Sprite*>(menuItem->getNormalImage()) : nullptr;
    cocos2d::Texture2D* texture = face ? face->getTexture() : nullptr;
    if (!texture) return "";
    const std::string path = cocos2d::Director::getInstance()->getTextureCache()->getTextureFilePath(texture);
    return path.empty() ? texture->getPath() : path;
}

// The screen pixels over the share [x0, x1] x [y0, y1] of the box (y up from its foot), each moved by
// `shift` scene points; `solidOnly`: only where the picture drawn in the box is solid.
std::vector<Color4B> pixelsOver(const ScreenPixels& frame, const Rect& box, const cocos2d::Image& picture, float x0,
                                float x1, float y0, float y1, const Vec2& shift = Vec2::ZERO, bool solidOnly = true) {
    std::vector<Color4B> out;
    const int w = picture.getWidth(), h = picture.getHeight(), bpp = picture.getBytesPerPixel();
    const float step = 1.0f / ScreenPixels::pixelsPerPoint();
    for (float y = box.getMinY() + y0 * box.size.height; y <= box.getMinY() + y1 * box.size.height; y += step)
        for (float x = box.getMinX() + x0 * box.size.width; x <= box.getMinX() + x1 * box.size.width; x += step) {
            const int u = std::clamp(static_cast<int>((x - box.getMinX()) / box.size.width * w), 0, w - 1);
            const int v = std::clamp(static_cast<int>((box.getMaxY() - y) / box.size.height * h), 0, h - 1);
            if (solidOnly && bpp == 4 && picture.getData()[(static_cast<size_t>(v) * w + u) * 4 + 3] < 250) continue;
            const Vec2 at = ScreenPixels::pixelOf(Vec2(x, y) + shift);
            out.push_back(frame.at(static_cast<int>(at.x), static_cast<int>(at.y)));
        }
    return out;
}

// The lowest and highest rows of the picture's solid ink, as shares of its height from its foot.
std::pair<float, float> solidRows(const cocos2d::Image& picture) {
    const int w = picture.getWidth(), h = picture.getHeight();
    int top = h, bottom = -1;
    if (picture.getBytesPerPixel() != 4) return {0.0f, 1.0f};
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
            if (picture.getData()[(static_cast<size_t>(v) * w + u) * 4 + 3] >= 250) {
                top = std::min(top, v);
                bottom = std::max(bottom, v);
            }
    if (bottom < 0) return {0.0f, 1.0f};
    return {static_cast<float>(h - 1 - bottom) / h, static_cast<float>(h - top) / h};
}

Color4B median(std::vector<Color4B> pixels) {
    if (pixels.empty()) return Color4B(0, 0, 0, 0);
    const auto mid = [&pixels](uint8_t Color4B::*channel) {
        std::nth_element(pixels.begin(), pixels.begin() + static_cast<long>(pixels.size() / 2), pixels.end(),
                         [channel](const Color4B& a, const Color4B& b) { return a.*channel < b.*channel; });
        return pixels[pixels.size() / 2].*channel;
    };
    const uint8_t r = mid(&Color4B::r), g = mid(&Color4B::g), b = mid(&Color4B::b);
    return Color4B(r, g, b, 255);
}

TEST_P(ColourBoardLooks, CrayonsShowTheirOwnColoursAndAPickedOneGetsNothingAtItsFoot) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const std::string quiz = GetParam().quiz;
    GameSession s(quizLink(quiz));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == quiz; }, 5.0f));
    s.wait(1.0f);
    std::vector<cocos2d::Node*> items;
    for (cocos2d::Node* item : s.findAll("menuItem"))
        if (item->isVisible()) items.push_back(item);
    ASSERT_GE(items.size(), 2u) << "a colour board";
    ScreenPixels before;
    ASSERT_TRUE(before.capture(s, "literacy", quiz + "_colourBoard"));

    // A crayon's body, between its tip and its foot, shows the colour it draws: not much darker than
    // that colour (the board's shading aside), and no two crayons alike.
    std::vector<std::pair<std::string, Color4B>> shown;
    for (cocos2d::Node* item : items) {
        if (pictureOf(item).find("common/crayons/") == std::string::npos) continue;
        const std::string hex = DomUtils::getAttribute(item, "colorValue");
        const cocos2d::Color3B own = QvApp::Common::Utilities::parseHexColor(hex);
        cocos2d::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(pictureOf(item)));
        const Color4B seen =
            median(pixelsOver(before, DomUtils::getWorldBoundingBox(item), picture, 0.35f, 0.65f, 0.2f, 0.65f));
        const auto luma = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
        const float ownLuma = luma(own.r, own.g, own.b), seenLuma = luma(seen.r, seen.g, seen.b);
        EXPECT_GE(seenLuma, 0.8f * ownLuma) << "the " << hex << " crayon shows " << static_cast<int>(seen.r) << ","
                                           << static_cast<int>(seen.g) << "," << static_cast<int>(seen.b)
                                           << ", much darker than its own colour";
        for (const auto& [other, colour] : shown)
            EXPECT_GE(ScreenPixels::distance(colour, seen), 60.0f) << "the " << hex << " and " << other << " crayons look alike";
        shown.emplace_back(hex, seen);
    }

    // The child picks a crayon not picked yet: it may rise or slide out, but its foot (the lowest fifth of
    // its picture's solid ink) looks as before.
    if (GetParam().showsThePickItsOwnWay) return;
    cocos2d::Node* pick = nullptr;
    for (cocos2d::Node* item : items)
        if (!item->getChildByTag(QvApp::Controls::ColorPicker::colorMenuItemSparkelsTag)) pick = item;
    ASSERT_NE(pick, nullptr);
    const Rect was = DomUtils::getWorldBoundingBox(pick);
    ASSERT_TRUE(s.tapNode(pick));
    s.wait(0.5f);
    ScreenPixels after;
    ASSERT_TRUE(after.capture(s, "literacy", quiz + "_colourPicked"));
    const Rect is = DomUtils::getWorldBoundingBox(pick);
    cocos2d::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(pictureOf(pick)));
    // A crayon that stays in its place is looked at down to the foot of its box (what lies under its
    // picture too); one that moves, where its picture is solid (it stands over another background).
    const auto [low, high] = solidRows(picture);
    const float band = low + 0.2f * (high - low);
    const bool moved = is.origin.distance(was.origin) > 0.5f;
    const float from = moved ? low : 0.0f;
    const auto foot = pixelsOver(before, was, picture, 0.1f, 0.9f, from, band, Vec2::ZERO, moved);
    const auto footNow = pixelsOver(after, was, picture, 0.1f, 0.9f, from, band, is.origin - was.origin, moved);
    ASSERT_EQ(foot.size(), footNow.size());
    ASSERT_FALSE(foot.empty()) << "the picked item's picture shows nothing at its foot";
    float change = 0.0f;
    for (size_t i = 0; i < foot.size(); ++i) change += ScreenPixels::distance(foot[i], footNow[i]);
    change /= static_cast<float>(std::max<size_t>(1, foot.size()));
    EXPECT_LE(change, 15.0f) << "the foot of the picked " << DomUtils::getAttribute(pick, "colorValue")
                             << " item changed its look by " << change << " on average";
}

INSTANTIATE_TEST_SUITE_P(Literacy, ColourBoardLooks,
                         ::testing::Values(ColourBoard{"LearnToWriteV2", false}, ColourBoard{"LearnToWriteV3", false},
                                           ColourBoard{"LearnToWriteV4", true}, ColourBoard{"LearnToWriteV5", false},
                                           ColourBoard{"LearnToWriteV6", false}, ColourBoard{"LearnToWriteWords", false},
                                           ColourBoard{"LearnToTrace", false}, ColourBoard{"ColorTheObjects", false},
                                           ColourBoard{"ColorTheObjectsQuizV2", true},
                                           ColourBoard{"ColorTheObjectsQuizV3", false}),
                         [](const ::testing::TestParamInfo<ColourBoard>& info) { return std::string(info.param.quiz); });

}  // namespace
}  // namespace curiola::games

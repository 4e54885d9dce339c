// Labels: FreeType glyphs on screen, wrapping, content size, alignment and colour.

#include <climits>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;

namespace {

// The bounds start inverted, so the first matching pixel sets all four edges. With no match they
// stay at INT_MAX and -1, so an edge means something only when count is above 0.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1, count = 0;
};

class LabelTest : public OffscreenTest {
protected:
    // Bounds (bottom-left origin) of the pixels where `match` holds.
    template <typename F>
    Box lit(F match) {
        std::vector<unsigned char> px;
        EXPECT_TRUE(utils::readFramebuffer(0, 0, kWidth, kHeight, &px));
        Box b;
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = &px[(static_cast<size_t>(row) * kWidth + x) * 4];
                if (!match(p)) continue;
                // With a 64-pixel frame, row 0 becomes y 63 and row 63 becomes y 0, matching the
                // bottom-left origin that node positions use.
                const int y = kHeight - 1 - row;  // rows come top first
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
        }
        return b;
    }
    Box litAny() {
        // The bytes add up as int, so the sum of three channels cannot wrap. A grey of 30 gives 90
        // and counts as dark, 31 gives 93 and counts as lit; faint antialiased edges drop out.
        return lit([](const unsigned char* p) { return p[0] + p[1] + p[2] > 90; });
    }
};

}  // namespace

TEST_F(LabelTest, DrawsVisibleGlyphsInsideItsBoxInTheTextColour) {
    Label* label = Label::createWithSystemFont("Hello", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    label->setTextColor(Color4B(255, 0, 0, 255));
    // The centre anchor makes (48, 32) the middle of the content box, which the bounds below rely
    // on.
    label->setPosition(48, 32);
    scene->addChild(label);
    step();

    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 30.0f);
    EXPECT_FLOAT_EQ(size.height, label->getLineHeight());
    // The gap between 120 and 60 accepts edge pixels blended with the dark background but rejects
    // white or grey glyphs.
    const Box red = lit([](const unsigned char* p) { return p[0] > 120 && p[1] < 60 && p[2] < 60; });
    EXPECT_GT(red.count, 60);
    // Every lit pixel is inside the content box.
    const Box any = litAny();
    // One pixel of slack on every side covers rounding and antialiasing. A width of 60 would allow
    // x from 17 to 79.
    EXPECT_GE(any.minX, static_cast<int>(48 - size.width / 2) - 1);
    EXPECT_LE(any.maxX, static_cast<int>(48 + size.width / 2) + 1);
    EXPECT_GE(any.minY, static_cast<int>(32 - size.height / 2) - 1);
    EXPECT_LE(any.maxY, static_cast<int>(32 + size.height / 2) + 1);

    // The node colour tints the text colour; opacity fades it.
    label->setTextColor(Color4B::WHITE);
    // The text is white by now, so the tint alone decides the colour: a green result can't be left
    // over from the red set earlier.
    label->setColor(Color3B(0, 255, 0));
    step();
    EXPECT_GT(lit([](const unsigned char* p) { return p[1] > 120 && p[0] < 60 && p[2] < 60; }).count, 60);
    label->setOpacity(0);
    step();
    EXPECT_EQ(litAny().count, 0);
}

TEST_F(LabelTest, WrapsAtTheWidthAndSizesToTheText) {
    Label* probe = Label::createWithSystemFont("x", "Arial", 16);
    const float lh = probe->getLineHeight();
    ASSERT_GT(lh, 12.0f);

    struct Case {
        const char* text;
        Size dims;
        int minLines, maxLines;
        // Zero leaves the width unchecked, as for the three one-letter lines.
        float width;  // expected content width; < 0: just wider than 60
    };
    // A dimension of 0 is left to the text. The empty string keeps the given width of 60 but has 0
    // lines, so its height must be lh * 0 = 0.
    const Case cases[] = {
        {"one two three four five six", Size(60, 0), 3, 6, 60},
        {"one two three four five six", Size::ZERO, 1, 1, -1},
        {"a\nb\nc", Size::ZERO, 3, 3, 0},
        {"abcdefghijklmnopqrstuvwxyz", Size(40, 0), 3, 10, 40},  // one long word breaks anywhere
        {"wide words wrap", Size(60, 100), 2, 3, 60},
        {"", Size(60, 0), 0, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithSystemFont(c.text, "Arial", 16, c.dims);
        const int lines = label->getStringNumLines();
        EXPECT_GE(lines, c.minLines);
        EXPECT_LE(lines, c.maxLines);
        const Size size = label->getContentSize();
        if (c.width > 0) {
            EXPECT_FLOAT_EQ(size.width, c.width);
        } else if (c.width < 0) {
            EXPECT_GT(size.width, 60.0f);
        }
        // A given height holds whatever the line count: two or three wrapped lines still report
        // 100.
        if (c.dims.height > 0) {
            EXPECT_FLOAT_EQ(size.height, c.dims.height);
        } else {
            EXPECT_FLOAT_EQ(size.height, lh * lines);
        }
    }

    // setString and setDimensions re-lay out at once.
    Label* label = Label::createWithSystemFont("short", "Arial", 16);
    const float shortWidth = label->getContentSize().width;
    label->setString("a much longer text");
    EXPECT_GT(label->getContentSize().width, shortWidth);
    label->setDimensions(50, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 50.0f);
    EXPECT_GE(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().height, lh * label->getStringNumLines());
}

TEST_F(LabelTest, AlignsLinesInsideItsDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool nearLeft, nearRight, nearTop, nearBottom;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, true, false, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, true, false, true},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, false, false, false, false},
    };
    // The box is 80 x 56 points from (8, 4); "Hi" is far narrower and shorter.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Label* label = Label::createWithSystemFont("Hi", "Arial", 16, Size(80, 56), c.h, c.v);
        // With a zero anchor the position is the bottom-left corner, so the box spans x 8 to 88
        // and y 4 to 60.
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(8, 4);
        scene->addChild(label);
        step();
        const Box b = litAny();
        ASSERT_GT(b.count, 10);
        // Near means within 8 pixels of the left or right side, 14 of the top and 10 of the
        // bottom; the looser vertical limits leave room for the line's blank space around the
        // glyphs.
        EXPECT_EQ(b.minX < 16, c.nearLeft);
        EXPECT_EQ(b.maxX > 80, c.nearRight);
        EXPECT_EQ(b.maxY >= 46, c.nearTop);
        EXPECT_EQ(b.minY < 14, c.nearBottom);
        if (!c.nearLeft && !c.nearRight) {
            EXPECT_NEAR((b.minX + b.maxX) / 2.0, 48.0, 3.0);
        }
        label->removeFromParent();
    }
}

TEST_F(LabelTest, Utf8TextAndMissingFontsStillRender) {
    std::vector<std::string> logLines;
    // The sink refers to the local logLines, so it is reset right after the call; that also keeps
    // anything the second label logs out of the count.
    setLogSink([&](const std::string& line) { logLines.push_back(line); });
    Label* accents = Label::createWithTTF("ñé", "fonts/no-such-font.ttf", 28);
    setLogSink(nullptr);
    ASSERT_NE(accents, nullptr);
    EXPECT_EQ(logLines.size(), 1u);  // the missing font, then the reading face is used

    // Two accented letters are two glyphs, not four bytes of garbage.
    Label* two = Label::createWithTTF("nn", "fonts/no-such-font.ttf", 28);
    EXPECT_NEAR(accents->getContentSize().width, two->getContentSize().width, 6.0f);

    accents->setPosition(48, 32);
    scene->addChild(accents);
    step();
    EXPECT_GT(litAny().count, 40);

    // Broken UTF-8 shows replacement glyphs and nothing worse.
    const std::string broken = std::string("a") + char(0xC3) + "b" + char(0xFF);
    // 0xC3 opens a two-byte sequence that b does not continue, and 0xFF never occurs in UTF-8.
    Label* odd = Label::createWithSystemFont(broken, "Arial", 12);
    EXPECT_GT(odd->getContentSize().width, 0.0f);
    // Only the drawing substitutes glyphs; the stored bytes come back as given.
    EXPECT_EQ(odd->getString(), broken);
}

// OrbitCamera: a real perspective turn of a node, measured on screen.

#include <cmath>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;

namespace {

struct Span {
    int first = -1, last = -1;  // columns with any colour in the scanned row
    int redFirst = -1;          // first red column
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

class OrbitCameraTest : public OffscreenTest {
protected:
    // A 32x32 card of the quadrant texture (red top-left, green top-right) centred at (48, 32).
    Sprite* card() {
        Sprite* s = Sprite::createWithTexture(curiola::test::makeQuadrantTexture());
        s->setScale(8.0f);
        s->setPosition(48, 32);
        scene->addChild(s);
        return s;
    }

    // Scans row y = 40 (the card's top half).
    Span scan() {
        std::vector<unsigned char> px;
        EXPECT_TRUE(utils::readFramebuffer(0, 40, kWidth, 1, &px));
        Span s;
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = &px[static_cast<size_t>(x) * 4];
            if (p[0] + p[1] + p[2] < 60) continue;
            if (s.first < 0) s.first = x;
            s.last = x;
            if (s.redFirst < 0 && p[0] > 150 && p[1] < 100) s.redFirst = x;
        }
        return s;
    }

    // Runs an orbit from angle z0 by dz over 0.25 s and answers the picture at its end.
    Span orbit(Sprite* s, float z0, float dz) {
        s->runAction(OrbitCamera::create(0.25f, 1, 0, z0, dz, 0, 0));
        step(20);
        return scan();
    }
};

}  // namespace

TEST_F(OrbitCameraTest, TurnsAboutTheVerticalAxisWithPerspective) {
    Sprite* s = card();
    step();
    const Span flat = scan();
    ASSERT_EQ(flat.width(), 32);
    ASSERT_EQ(flat.redFirst, flat.first);  // red on the left

    struct Case {
        float z0, dz;
        int minWidth, maxWidth;
        bool redLeft;  // only checked for wide results
    };
    const Case cases[] = {
        {0, 90, 0, 1, true},       // edge-on
        {90, 90, 31, 33, false},   // 180°: mirrored
        {180, 90, 0, 1, true},     // 270°: edge-on again
        {270, 90, 31, 33, true},   // 360°: face-on, not mirrored
        {0, 45, 20, 26, true},     // 45°: about 32 cos 45° with perspective
        {0, 360, 31, 33, true},    // a full turn ends where it began
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.z0 << " by " << c.dz);
        const Span span = orbit(s, c.z0, c.dz);
        EXPECT_GE(span.width(), c.minWidth);
        EXPECT_LE(span.width(), c.maxWidth);
        if (span.width() > 8) {
            EXPECT_EQ(span.redFirst == span.first, c.redLeft);
        }
        const double middle = (span.first + span.last) / 2.0;
        if (span.width() >= 31) {
            // It turns about its anchor: the middle stays at x = 48.
            EXPECT_NEAR(middle, 47.5, 1.0);
        } else if (span.width() > 8) {
            // Half turned, the near edge reaches farther from the axis than the far one: perspective.
            EXPECT_GT(std::abs(middle - 47.5), 1.0);
        }
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
    }
}

TEST_F(OrbitCameraTest, CardFlipWithHideAndShow) {
    // The back turns away and hides; the face shows after the same delay and turns in from 270°.
    Sprite* back = card();
    Sprite* face = card();
    face->setVisible(false);
    back->runAction(Sequence::create(OrbitCamera::create(0.25f, 1, 0, 0, 90, 0, 0), Hide::create(), nullptr));
    face->runAction(Sequence::create(DelayTime::create(0.25f), Show::create(),
                                     OrbitCamera::create(0.25f, 1, 0, 270, 90, 0, 0), nullptr));
    step(8);  // about halfway through the first turn
    const Span half = scan();
    EXPECT_GT(half.width(), 4);
    EXPECT_LT(half.width(), 30);
    step(25);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(face->isVisible());
    const Span done = scan();
    EXPECT_EQ(done.width(), 32);
    EXPECT_EQ(done.redFirst, done.first);
}

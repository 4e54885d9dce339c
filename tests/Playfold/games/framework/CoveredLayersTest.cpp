// The scrolling games draw layer over layer (a sky, hills, meadows, a road); a director frame leaves
// out what a later opaque picture covers, draws untinted pictures with the texture-only program,
// and redraws only where the frame changed. One row per scrolling game: a frame under way drawn
// with and without the first two gives the same picture, pixel for pixel, and so does the frame as
// the game drew it; leaving covered parts out fills fewer pixels. Drawn into the surface instead of
// the colour-only frame target, it is the same within a level on a few pixels.

#include <string>
#include <vector>

#include "FramebufferPixel.h"
#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "base/Director.h"
#include "base/Utils.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

struct ScrollingGame {
    const char* name;
    const char* link;        // a node key (nodeLink) or a whole link
    const char* node;        // waited for: the game has opened
    const char* setUp;       // "" or "flight": played to the scrolling part
    float seconds;           // played before the frame is drawn
};

std::ostream& operator<<(std::ostream& os, const ScrollingGame& c) { return os << c.name; }

// The space activity played as a child does to its flight: the cat, the four parts, Mars.
void playToTheFlight(GameSession& s) {
    ASSERT_TRUE(s.tapNode("character_cat"));
    ASSERT_NE(s.waitForNode("part_spaceship_body", 20.0f), nullptr);
    for (const char* part : {"body", "wing_left", "wing_right", "window"}) {
        cocos2d::Node* piece = s.find(std::string("part_spaceship_") + part);
        cocos2d::Node* outline = s.find(std::string("outline_spaceship_") + part + "_outline");
        ASSERT_TRUE(piece && outline) << part;
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(outline))) << part;
        s.step(2);
    }
    ASSERT_NE(s.waitForNode("solar_planet_mars", 10.0f), nullptr);
    ASSERT_TRUE(s.tapNode("solar_planet_mars"));
    ASSERT_NE(s.waitForNode("gameplay_layer_spaceship"), nullptr);
}

// The whole frame as it stands, drawn anew with covered parts left out and untinted pictures drawn
// with the texture-only program, or neither; through the colour-only frame target, or into the
// surface itself.
std::vector<unsigned char> drawnFrame(bool leaveCoveredOut, size_t* filled, bool throughTarget = true) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    cocos2d::Renderer* renderer = director->getRenderer();
    renderer->setOcclusionCulling(leaveCoveredOut);
    renderer->setUntintedProgram(leaveCoveredOut);
    renderer->setFrameTargetUse(throughTarget ? cocos2d::Renderer::FrameTargetUse::EveryFrame
                                              : cocos2d::Renderer::FrameTargetUse::Off);
    renderer->invalidateFrame();
    director->mainLoop(0.0f);
    *filled = renderer->getLastFrameFilledPixels();
    const cocos2d::Size size = director->getOpenGLView()->getFrameSize();
    std::vector<unsigned char> pixels;
    cocos2d::utils::readFramebuffer(0, 0, static_cast<int>(size.width), static_cast<int>(size.height), &pixels);
    renderer->setOcclusionCulling(true);
    renderer->setUntintedProgram(true);
    renderer->setFrameTargetUse(cocos2d::Renderer::FrameTargetUse::WhileBusy);
    return pixels;
}

// The frame in the framebuffer, as the game last drew it.
std::vector<unsigned char> currentFrame() {
    const cocos2d::Size size = cocos2d::Director::getInstance()->getOpenGLView()->getFrameSize();
    std::vector<unsigned char> pixels;
    cocos2d::utils::readFramebuffer(0, 0, static_cast<int>(size.width), static_cast<int>(size.height), &pixels);
    return pixels;
}

class CoveredLayers : public ::testing::TestWithParam<ScrollingGame> {};

TEST_P(CoveredLayers, LeftOutTheFrameIsTheSameAndFillsLess) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const ScrollingGame& c = GetParam();
    QvApp::Common::Utilities::setRandomSeed(11);
    const std::string link = std::string(c.link).rfind("appprotocol:", 0) == 0 ? c.link : nodeLink(c.link);
    GameSession s(link);
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode(c.node, 10.0f), nullptr);
    if (std::string(c.setUp) == "flight") {
        s.wait(3.0f);  // the characters fade in
        playToTheFlight(s);
        if (HasFatalFailure()) return;
    }
    // As the game draws it: only what changed since the frame before, where the frame allows. A
    // slow drift is redrawn on every sub-pixel step here, so that the frame must be the one drawn
    // anew pixel for pixel (otherwise it lags by less than a pixel).
    cocos2d::Renderer* renderer = cocos2d::Director::getInstance()->getRenderer();
    renderer->setWholePixelMoves(false);
    s.wait(c.seconds);
    const std::vector<unsigned char> tracked = currentFrame();
    renderer->setWholePixelMoves(true);

    // Time stands still between the drawings: some games move a step in every frame drawn.
    cocos2d::Director::getInstance()->pause();
    size_t filledWhole = 0, filledLeftOut = 0, filledOnSurface = 0;
    const std::vector<unsigned char> whole = drawnFrame(false, &filledWhole);
    const std::vector<unsigned char> leftOut = drawnFrame(true, &filledLeftOut);
    const std::vector<unsigned char> onSurface = drawnFrame(true, &filledOnSurface, false);
    cocos2d::Director::getInstance()->resume();
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(whole.size(), leftOut.size());
    const curiola::test::FrameDifference culled = curiola::test::compareFrames(whole, leftOut);
    EXPECT_EQ(culled.pixels, 0u) << "pixels differ, the first at index " << culled.first;
    ASSERT_EQ(tracked.size(), whole.size());
    const curiola::test::FrameDifference partial = curiola::test::compareFrames(tracked, whole);
    EXPECT_EQ(partial.pixels, 0u) << "the frame drawn where it changed differs from the one drawn anew, first at index "
                                  << partial.first;
    EXPECT_LT(filledLeftOut, filledWhole) << "covered parts are left out";
    // The rasterizer's faster path for a colour-only target rounds its filtering and blending a
    // little differently: a level in a channel, on a few pixels, and two where its filtering and its
    // blending both round the same way (one pixel on the edge of a turning giant wheel's cabin, where
    // the picture's alpha steps hard between neighbouring texels).
    ASSERT_EQ(onSurface.size(), leftOut.size());
    const curiola::test::FrameDifference target = curiola::test::compareFrames(onSurface, leftOut);
    EXPECT_LE(target.most, 2) << "the frame through the target differs from the one drawn into the surface by "
                              << target.most << " levels";
    EXPECT_LE(target.pixels * 1000, leftOut.size() / 4)
        << target.pixels << " pixels differ between the target and the surface";
}

const ScrollingGame kScrollingGames[] = {
    {"HurdleJump", "Playfold.HurdleJumpActivityLayer", "runner", "", 4.0f},
    {"CarRace", "appprotocol://page?id=ActivityPage&name=CarRacingActivityLayerV1&params={carType=texi}", "racingCar", "",
     6.0f},
    {"SpaceFlight", "Playfold.SpaceActivityScene", "character_cat", "flight", 3.0f},
    {"BalloonArchery", "appprotocol://scene/?id=PlayGroundPage&q1={id=BalloonPopUnlimitedQuizV2}", "arrow_new", "", 5.0f},
};

INSTANTIATE_TEST_SUITE_P(ScrollingGames, CoveredLayers, ::testing::ValuesIn(kScrollingGames),
                         [](const ::testing::TestParamInfo<ScrollingGame>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace curiola::games

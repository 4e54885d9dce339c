// Long offscreen runs of the whole program: the harness, the play-through and the monkey runs step
// thousands of frames on a pbuffer, so what one frame costs in memory must be given back.

#include <gtest/gtest.h>

#include "HeadlessHarness.h"
#include "ResidentSet.h"
#include "base/Director.h"

using QvApp::HeadlessHarness;
using curiola::test::residentMegabytes;

TEST(OffscreenFramesTest, MemoryStaysFlatOverFifteenHundredFramesOfTheHomePage) {
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    // Every frame drawn whole, the most a frame can leave behind.
    cocos2d::Director::getInstance()->setSkipUnchangedFrames(false);
    harness.step(300);  // the page settles, caches fill
    const double settled = residentMegabytes();
    harness.step(1200);
    const double after = residentMegabytes();
    // Left queued, each frame's drawing kept about half a megabyte: 1,200 frames would add hundreds.
    EXPECT_LT(after - settled, 40.0) << "resident " << settled << " MB after 300 frames, " << after
                                     << " MB after 1,500";
}

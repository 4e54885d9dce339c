// Long offscreen runs of the whole program: the harness, the play-through and the monkey runs step
// thousands of frames on a pbuffer, so what one frame costs in memory must be given back.

#include <gtest/gtest.h>

#include "HeadlessHarness.h"
#include "ResidentSet.h"
#include "base/Director.h"

using QvApp::HeadlessHarness;
using curiola::test::heapInUseMegabytes;
using curiola::test::residentMegabytes;
using curiola::test::residentSetHoldsFreedBlocks;

TEST(OffscreenFramesTest, MemoryStaysFlatOverFifteenHundredFramesOfTheHomePage) {
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    // Every frame drawn whole, the most a frame can leave behind.
    cocos2d::Director::getInstance()->setSkipUnchangedFrames(false);
    harness.step(300);  // the page settles, caches fill
    const double settled = residentMegabytes();
    const double settledHeap = heapInUseMegabytes();
    harness.step(1200);
    const double after = residentMegabytes();
    const double afterHeap = heapInUseMegabytes();
    // Left queued, each frame's drawing kept about half a megabyte: 1,200 frames would add hundreds.
    EXPECT_LT(afterHeap - settledHeap, 40.0) << "heap in use " << settledHeap << " MB after 300 frames, " << afterHeap
                                             << " MB after 1,500";
    // The resident set also sees what the drivers map outside the heap; under the address
    // sanitizer it holds the freed blocks kept in quarantine too, so there the heap alone counts.
    if (!residentSetHoldsFreedBlocks()) {
        EXPECT_LT(after - settled, 40.0) << "resident " << settled << " MB after 300 frames, " << after
                                         << " MB after 1,500";
    }
}

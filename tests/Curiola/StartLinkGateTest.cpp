// A start link is followed as a tap on it would be: one that names the parents' corner, with or
// without extra parameters or another case, starts on the home page with the parental gate over
// it and never on the corner itself.

#include <gtest/gtest.h>

#include <string>

#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "pages/PageScene.h"
#include "pages/ParentPageScene.h"

using QvApp::HeadlessHarness;

class StartLinkGateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StartLinkGateTest, TheParentsCornerAsStartLinkShowsTheGateOverHome) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness::Options options;
    options.uri = GetParam();
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(10);

    EXPECT_EQ(dynamic_cast<QvApp::Scenes::ParentPageScene*>(harness.runningScene()), nullptr);
    EXPECT_NE(dynamic_cast<QvApp::Scenes::PageScene*>(harness.runningScene()), nullptr) << "home runs under the gate";
    EXPECT_NE(harness.find("parentalGateKey_0"), nullptr) << "the gate is up";
}

INSTANTIATE_TEST_SUITE_P(Links, StartLinkGateTest,
                         ::testing::Values("appprotocol://page?id=Corvane.ParentPageScene",
                                           "appprotocol://scene/?id=Corvane.ParentPageScene&from=start",
                                           "APPPROTOCOL://PAGE?id=Corvane.ParentPageScene"));

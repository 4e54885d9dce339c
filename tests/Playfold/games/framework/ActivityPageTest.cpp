// The activity page through the whole start-up: the page id is registered, each activity opens on
// it by its link with the page's ads taking its ids, and a link naming no activity goes back home.

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "PagePlay.h"

#include "2d/Scene.h"
#include "Playfold/ActivityPage.h"
#include "Playfold/CarRace.h"
#include "Playfold/PianoActivityLayerV1.h"
#include "base/Director.h"
#include "services/BigFactory.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

using namespace QvApp::Playfold;

// Reads the scene running at the moment of the call, so the answer can change from frame to frame.
// With no running scene, or one of another type, the cast yields null and so does this function;
// the test of the unknown name polls for exactly that.
ActivityManager* pageManager() {
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    auto* page = dynamic_cast<ActivityBaseScene*>(scene);
    return page ? page->getManager() : nullptr;
}

// One row of the suite. It holds bare pointers, so the strings must outlive the run, as literals
// and constants do.
struct PageOpening {
    const char* rowName;
    const char* name;
    const char* paramKey;
    const char* paramValue;
    const char* layerName;
    const char* bannerId;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const PageOpening& c, std::ostream* os) { *os << c.rowName; }

class ActivityPageOpens : public ::testing::TestWithParam<PageOpening> {};

TEST_P(ActivityPageOpens, HostsTheNamedActivityWithItsAdIds) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const PageOpening& c = GetParam();
    GameSession s(activityPageUri(c.name, c.paramKey, c.paramValue), 456, 256);
    ASSERT_TRUE(s.started());
    EXPECT_TRUE(QvApp::Common::BigFactory::getInstance()->hasKey(kActivityPageId)) << "registered at start-up";
    // The layer is awaited before the manager is read, since the comparison below needs it in the
    // scene.
    ASSERT_NE(s.waitForNode(c.layerName), nullptr);
    ActivityManager* manager = pageManager();
    ASSERT_NE(manager, nullptr) << "the page's scene holds its manager";
    // Compares the nodes themselves: the manager must hold the very layer found in the scene, not
    // a second one of its kind.
    EXPECT_EQ(manager->getActivityLayer(), s.find(c.layerName));
    EXPECT_EQ(manager->getBannerAdId(), c.bannerId) << "the banner takes the activity's id";
}

// The row name ends the test's name, so it must be unique and made of letters, digits or
// underscores. In each row the banner id is the layer name with its LayerV1 ending replaced by
// _Top, after QVAdId_.
INSTANTIATE_TEST_SUITE_P(
    ActivityPage, ActivityPageOpens,
    ::testing::Values(PageOpening{"race", kCarRacingActivityName, "carType", "policecar", "CarRacingActivityLayerV1",
                                  "QVAdId_CarRacingActivity_Top"},
                      PageOpening{"selection", kCarSelectionActivityName, "", "", "CarSelectionActivityLayerV1",
                                  "QVAdId_CarSelectionActivity_Top"},
                      PageOpening{"piano", kPianoActivityName, "instrumentType", "drums", "PianoActivityLayerV1", "QVAdId_PianoActivity_Top"}),
    [](const ::testing::TestParamInfo<PageOpening>& info) { return std::string(info.param.rowName); });

TEST(ActivityPageLinks, ANameOfNoActivityGoesBackHome) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("appprotocol://page?id=ActivityPage&name=SubmarineActivityLayerV1", 456, 256);
    ASSERT_TRUE(s.started());
    // This also holds if the page never ran, so the check of the current link below is what proves
    // where the player ended up.
    EXPECT_TRUE(s.waitUntil([] { return pageManager() == nullptr; }, 3.0f)) << "the empty page is left";
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), QvApp::Services::Navigator::getHomeUri());
}

TEST(ActivityPageLinks, TheFactoryAnswersOnlyThePageIdAndTheThreeNames) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("appprotocol://page?id=ActivityPage&name=CarSelectionActivityLayerV1", 456, 256);
    ASSERT_TRUE(s.started());
    // Wrong case, one character too many, one too few and none: the link is valid each time, so
    // only the id can cause the null.
    for (const char* id : {"activitypage", "ActivityPage2", "ActivityPag", ""})
        EXPECT_EQ(ActivityFactory::createNode(id, activityPageUri(kCarSelectionActivityName)), nullptr) << id;
    cocos2d::Node* page = ActivityFactory::createNode(kActivityPageId, activityPageUri(kCarSelectionActivityName));
    // A null page fails this cast as well, so the next line can use the pointer.
    ASSERT_NE(dynamic_cast<ActivityBaseScene*>(page), nullptr);
    EXPECT_EQ(page->getChildrenCount(), 1);
    EXPECT_EQ(ActivityFactory::createQuizLayer("Nope", activityPageUri("Nope")), nullptr);
    // A car type other than the fallback bluecar shows that the link's parameter reached the
    // layer.
    cocos2d::Layer* layer = ActivityFactory::createQuizLayer(kCarRacingActivityName, activityPageUri(kCarRacingActivityName, "carType", "texi"));
    ASSERT_NE(dynamic_cast<CarRacingActivityLayerV1*>(layer), nullptr);
    EXPECT_EQ(static_cast<CarRacingActivityLayerV1*>(layer)->getCarType(), "texi");
    for (const char* type : {"", "banjo", "Piano"}) {
        auto* unknown = PianoActivityLayerV1::create(type);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->getInstrumentType(), "piano") << "an unknown instrument shows the piano";
    }
    // "Texi" differs from the accepted "texi" only in its capital, so falling back to bluecar
    // shows that case counts.
    for (const char* type : {"", "submarine", "Texi"}) {
        auto* unknown = CarRacingActivityLayerV1::create(type);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->getCarType(), "bluecar") << "an unknown car type races the blue car";
    }
}

}  // namespace

}  // namespace curiola::games

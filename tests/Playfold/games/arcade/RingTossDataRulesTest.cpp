// The ring toss's data rule: with no objects in its set ("ringTossActivityObjects" empty or gone)
// there is nothing to throw at; the activity says so in one log line and leaves, and no throw is
// made meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "base/Log.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldTypeSchema.h"
#include "services/Navigator.h"

namespace curiola::games {
namespace {

TEST(RingTossDataRules, AnEmptyObjectSetLogsAndLeavesTheActivity) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession session("");
    ASSERT_TRUE(session.started());
    QvApp::Schema::RealWorldTypeSchema* set = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("ringTossActivityObjects");
    ASSERT_NE(set, nullptr) << "the pack holds the ring toss's objects";
    const std::vector<QvApp::Schema::RealWorldObjectSchema*> kept = set->objects;
    set->objects.clear();

    std::vector<std::string> lines;
    cocos2d::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const std::string link = nodeLink("Playfold.RingTossActivityLayer");
    QvApp::Services::Navigator::navigateToUri(link);
    const bool opened = session.waitUntil([&] { return session.find("ring_1") != nullptr; }, 3.0f);
    const bool left = session.skipWaitingUntil([&] { return session.find("ring_1") == nullptr; }, 3.0f);
    cocos2d::setLogSink(nullptr);
    set->objects = kept;

    EXPECT_TRUE(opened) << "the activity opens before it finds its set empty";
    EXPECT_TRUE(left) << "an empty set leaves the ring toss";
    EXPECT_NE(QvApp::Services::Navigator::getCurrentUri(), link);
    int said = 0;
    for (const std::string& line : lines)
        if (line.find("RingTossActivityLayer") != std::string::npos && line.find("no objects") != std::string::npos) ++said;
    EXPECT_EQ(said, 1) << "one line says why";
}

}  // namespace
}  // namespace curiola::games

/*
 * Checks the user flags and numbers that the user data manager keeps as text in the user's
 * key-value store. The tests call the manager and read the raw key, or plant a raw text and see
 * how the manager interprets it, which fixes both the stored form and the handling of malformed
 * values. The rating flag takes another path: it is set by an event on the global hub and also
 * depends on the app configuration.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FrameworkTestSupport.h"
#include "framework/UserDataManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"
#include "storage/DataStore.h"

using QvApp::Common::UserDataManager;

namespace {

struct RateUsConfiguration : QvApp::Common::ConfigurationBase {
    bool hasRateUs() override { return true; }
};

class UserDataManagerTest : public curiola::test::TempUserStoreTest {
protected:
    void TearDown() override {
        // The configuration is a local object of the test and is registered by pointer, so the
        // pointer must not outlive the test.
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        TempUserStoreTest::TearDown();
    }
    QvApp::Storage::DataStore* store() { return QvApp::Services::AppManager::get()->getDataStoreManager()->getUser(); }
    UserDataManager* users = UserDataManager::getInstance();
};

}  // namespace

TEST_F(UserDataManagerTest, FirstLaunchIsReportedOnceAndKeepsItsTimeStamp) {
    EXPECT_EQ(users->getFirstLaunchTimeStamp(), 0);
    curiola::test::LogCapture log;
    // Asking is what records the launch: the first call stores "false" and the time stamp, so a
    // second call gives a different answer.
    EXPECT_TRUE(users->isFirstLaunch());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(store()->getKey("isFirstLaunch"), "false");
    const std::string stamp = store()->getKey("firstLaunchTimeStamp");
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(std::to_string(users->getFirstLaunchTimeStamp()), stamp);
    EXPECT_FALSE(users->isFirstLaunch());
    // The stamp is written once; later calls must leave the original moment in place.
    EXPECT_EQ(store()->getKey("firstLaunchTimeStamp"), stamp);

    // A later run reads the same file: still not a first launch.
    QvApp::Storage::UserDatabase::getInstance()->close();
    EXPECT_FALSE(users->isFirstLaunch());
}

TEST_F(UserDataManagerTest, StoredTimeStampsReadAsNumbersOrZero) {
    // Leading digits are used and the rest ignored, so "42xyz" reads as 42. The twelve-digit value
    // needs more than 32 bits. A negative number, or one too large for 64 bits, reads as 0.
    const std::pair<std::string, long long> cases[] = {
        {"", 0}, {"abc", 0}, {"-5", 0}, {"123456789012", 123456789012LL}, {"42xyz", 42}, {"99999999999999999999999", 0},
    };
    for (const auto& [text, expected] : cases) {
        store()->setKey("firstLaunchTimeStamp", text, -1);
        EXPECT_EQ(users->getFirstLaunchTimeStamp(), expected) << text;
    }
}

TEST_F(UserDataManagerTest, LevelsStartAtZeroAndReadBackWhatWasStored) {
    // Reading a level that was never stored also writes the default "0", as the raw key shows.
    EXPECT_EQ(users->getHQGCurentLevel(), 0);
    EXPECT_EQ(store()->getKey("HQGCurentLevel"), "0");
    EXPECT_EQ(users->getHQGCurentMasterLevel(), 0);
    EXPECT_EQ(store()->getKey("HQGCurentMasterLevel"), "0");

    users->setHQGCurentLevel(12);
    users->setHQGCurentMasterLevel(3);
    EXPECT_EQ(users->getHQGCurentLevel(), 12);
    EXPECT_EQ(users->getHQGCurentMasterLevel(), 3);

    // Levels follow other rules than time stamps: a negative value is kept, and one that is too
    // large becomes INT_MAX instead of 0.
    const std::pair<std::string, int> texts[] = {{"seven", 0}, {"8 apples", 8}, {"-4", -4}, {"99999999999", INT_MAX}};
    for (const auto& [text, expected] : texts) {
        store()->setKey("HQGCurentLevel", text, -1);
        EXPECT_EQ(users->getHQGCurentLevel(), expected) << text;
        EXPECT_EQ(store()->getKey("HQGCurentLevel"), text);  // a stored text is never rewritten by reading
    }
}

TEST_F(UserDataManagerTest, FeedbackFlagsFollowTheStoredAnswer) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool given;
        bool positive;
    };
    // The absent case has to come first, because the key is not removed between rounds. Any stored
    // text counts as feedback given, but only "true" counts as positive.
    for (const Case& c : {Case{nullptr, false, false}, Case{"true", true, true}, Case{"false", true, false},
                          Case{"maybe", true, false}}) {
        if (c.stored) store()->setKey("didUserLikeTheApp", c.stored, -1);
        EXPECT_EQ(users->hasUserGivenFeedbackAboutApp(), c.given) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(users->hasUserGivenPositiveFeedbackAboutApp(), c.positive) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(UserDataManagerTest, AppRatedEventMarksTheAppRatedOnlyForResultZero) {
    RateUsConfiguration config;
    QvApp::Services::AppManager::get()->setConfigInstance(&config);
    auto* hub = QvApp::Common::GlobalEventHub::getInstance();

    // A result other than 0 must not even create the key, which is stricter than storing "false".
    hub->executeEvent(QvApp::Common::GlobalEvent::AppRated, 1);
    EXPECT_FALSE(users->hasUserRatedTheApp());
    EXPECT_FALSE(store()->hasKey(UserDataManager::UserSetting_appRatedOnStore));

    users->initEventListeners();  // setting the listeners up again keeps one handler
    hub->executeEvent(QvApp::Common::GlobalEvent::AppRated, 0);
    EXPECT_EQ(store()->getKey("appRatedOnStore"), "true");
    EXPECT_TRUE(users->hasUserRatedTheApp());

    // Without the rate-us feature the app never counts as rated.
    QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
    // The key still holds "true" from above, so this answer comes from the missing configuration
    // and not from the store.
    EXPECT_FALSE(users->hasUserRatedTheApp());
}

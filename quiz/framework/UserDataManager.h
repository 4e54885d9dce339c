#pragma once

#include <string>

#include "services/UserDataManagerBase.h"

namespace QvApp {
namespace Common {

struct GlobalEventHubEventSchema;

// The quiz library's per-user settings: rating and feedback flags, the first launch and its time
// stamp, and the two level counters. Every value is text in common's user store.
class UserDataManager : public UserDataManagerBase {
public:
    static const std::string UserSetting_appRatedOnStore;  // "appRatedOnStore"

    static UserDataManager* singleton;
    static bool instanceFlag;

    // The one instance, created (and its rating handler registered) on the first call.
    static UserDataManager* getInstance();

    // Registers the handler of the app-rated event again (it is registered once at creation).
    void initEventListeners();

    bool hasUserRatedTheApp() override;
    bool hasUserGivenFeedbackAboutApp() override;
    bool hasUserGivenPositiveFeedbackAboutApp() override;
    // True exactly once in a user's life: the first call stores "false" and the time stamp.
    bool isFirstLaunch() override;
    long long getFirstLaunchTimeStamp() override;
    void setFirstLaunchTimeStamp(long long stamp) override;
    int getHQGCurentLevel() override;
    int getHQGCurentMasterLevel() override;
    void setHQGCurentLevel(int level) override;
    void setHQGCurentMasterLevel(int level) override;

private:
    UserDataManager() = default;
    bool initialize();
    void registerGlobalEvents();
    void markAppRatedOnStore();

    GlobalEventHubEventSchema* _appRatedHandler = nullptr;
};

}  // namespace Common
}  // namespace QvApp

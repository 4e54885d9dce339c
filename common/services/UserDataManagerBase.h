#pragma once

namespace QvApp {
namespace Common {

// Long-lived facts about the user, kept in the user store by the app's implementation.
class UserDataManagerBase {
public:
    virtual ~UserDataManagerBase() = default;
    virtual bool hasUserRatedTheApp() = 0;
    virtual bool hasUserGivenFeedbackAboutApp() = 0;
    virtual bool hasUserGivenPositiveFeedbackAboutApp() = 0;
    virtual bool isFirstLaunch() = 0;
    virtual long long getFirstLaunchTimeStamp() = 0;
    virtual void setFirstLaunchTimeStamp(long long stamp) = 0;
    virtual int getHQGCurentLevel() = 0;
    virtual int getHQGCurentMasterLevel() = 0;
    virtual void setHQGCurentLevel(int level) = 0;
    virtual void setHQGCurentMasterLevel(int level) = 0;

    // Records that the user rated the app ("didUserLikeTheApp" = "true") and raises GlobalEvent 0.
    static void markAppRated();
};

}  // namespace Common
}  // namespace QvApp

#pragma once

#include <string>

#include "services/ConfigurationBase.h"

namespace QvApp {
namespace Common {

// The app's own answers to the framework's settings; every other getter keeps the base's answer.
class Configuration : public ConfigurationApp {
public:
    std::string appName() override;
    std::string appVersion() override;
    bool hasTitleOnHomePage() override { return false; }
    bool isStoryEnabled() override { return true; }
    bool isProgressMigrationDisabled() override { return false; }
    std::string getHomepageBackgroundUri() override { return "potsprite://scene/?id=RealWorldScene_197"; }
    std::string getScoreboardTopAdId() override { return "QVAdId_Scoreboard_Top"; }
    std::string getScoreboardLeftAdId() override { return "QVAdId_Scoreboard_Left"; }
    std::string getStoreAppProtocol() override { return "ms-windows-store"; }
    bool hasPlayButtonOnHomepage() override { return false; }
    std::string getAppColor() override { return "46b767"; }
    std::string getScoreboardTheme() override { return "scoreboard_5"; }
    std::string getAppPackageId() override { return "com.orlemay.Curiola"; }

    // The social app secret is not part of the program: it comes from the environment
    // (CURIOLA_FACEBOOK_APP_SECRET) or the settings file (key "facebookAppSecret" in
    // $XDG_CONFIG_HOME/curiola/settings.json), is kept only in memory and is never logged.
    std::string getFacebookAppSecret() override;
    // The social app id (key "facebookAppId" of the settings file); none is built in.
    std::string getFacebookAppId() override { return readSetting("facebookAppId"); }

    // Where the settings file is looked for.
    static std::string settingsFilePath();
    // A text value of the settings file; "" when the file, the key or a text value is missing.
    static std::string readSetting(const std::string& key);
};

}  // namespace Common
}  // namespace QvApp

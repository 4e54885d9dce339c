/*
 * Supplies the app's settings as virtual getters with built-in defaults, so an app overrides just
 * what differs and callers work through a base pointer. The class is concrete, which lets a plain
 * instance serve as the fallback while no configuration is registered. Its only state is the
 * initialized flag; the getters work out their answer at each call, so an override may change it
 * during the run.
 */
#pragma once

#include <string>

#include "base/Types.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {

// The app's settings. The app derives from ConfigurationApp and overrides what makes it itself;
// every other getter answers the defaults written here (listed in common/README.md).
class ConfigurationBase {
public:
    ConfigurationBase() = default;
    // Virtual so that a derived configuration can be deleted through a base pointer.
    virtual ~ConfigurationBase() = default;

    // Called once after construction, then initializeAppSpecifics once the instance is registered.
    virtual void initialize() { _initialized = true; }
    virtual void initializeAppSpecifics() {}
    // The flag is private and set only by the base initialize(), so an override that does not call
    // the base version leaves this false.
    bool isInitialized() const { return _initialized; }

    // ---- answered by the app ----
    virtual std::string appName() { return RegisteredApps::Curiola; }
    virtual std::string appVersion() { return "1.0.0.0"; }
    virtual bool hasTitleOnHomePage() { return false; }
    virtual bool isStoryEnabled() { return true; }
    virtual bool isProgressMigrationDisabled() { return false; }
    virtual std::string getHomepageBackgroundUri() { return ""; }
    virtual std::string getScoreboardTopAdId() { return "QVAdId_Scoreboard_Top"; }
    virtual std::string getScoreboardLeftAdId() { return "QVAdId_Scoreboard_Left"; }
    virtual std::string getStoreAppProtocol() { return ""; }
    virtual bool hasPlayButtonOnHomepage() { return false; }
    // Six hex digits without a leading "#"; an override should keep that form.
    virtual std::string getAppColor() { return "46b767"; }
    virtual std::string getScoreboardTheme() { return "scoreboard_5"; }
    virtual std::string getAppPackageId() { return ""; }

    // ---- base defaults ----
    virtual bool hasRateUs() { return false; }
    // The ad switches do not consult one another: overriding isAdSupportEnabled() to return false
    // leaves this one and its neighbours answering true, so a caller that depends on both has to
    // ask both.
    virtual bool hasGamePageAdSupport() { return true; }
    virtual bool hasScoreboardAdSupport() { return true; }
    virtual bool hasFullscreenAdSupport() { return true; }
    virtual bool hasPlatformPanelAdSupport() { return true; }
    // True here is not enough for ads to be ready: AppManager::isUserFirstAdReady also wants a
    // creator registered under "create::adsloader", and without one it answers false.
    virtual bool isAdSupportEnabled() { return true; }
    virtual int getFullscreenAdThreshold() { return 3; }
    virtual bool hasActivityFullscreenAdSupport() { return true; }
    // Activity ads have a stage and a time threshold. The base only supplies the two numbers and
    // does not combine them.
    virtual int getActivityFullscreenAdThresholdStage() { return 3; }
    virtual int getActivityFullscreenAdThresholdTime() { return 120; }
    // The theme is passed so that an override can answer per theme; its name is commented out
    // because the default does not use it.
    virtual bool hasScoreOnScoreBoard(const std::string& /*theme*/) { return true; }
    // One scoreboard look for every theme.
    virtual std::string getScoreboardBgUri(const std::string& /*theme*/) { return "common/chrome/scoreboard/background.png"; }
    virtual std::string getScoreboardStarsEnabledUri(const std::string& /*theme*/) {
        return "common/chrome/scoreboard/star_enabled.png";
    }
    virtual std::string getScoreboardStarsDisabledUri(const std::string& /*theme*/) {
        return "common/chrome/scoreboard/star_disabled.png";
    }
    virtual bool hasBalloonsOnScoreboard() { return true; }
    virtual bool isQVBrandingLogoClickable() { return false; }
    virtual bool showQVBrandingLogoOnScoreboard() { return false; }
    virtual bool hasQVLogoOnHomePage() { return false; }
    virtual int getScoreboardSkipQuizCount() { return 1; }
    virtual bool hasImageTitleOnHomePage() { return false; }
    virtual bool isSkillBasedHomepage() { return false; }
    virtual bool isFireFliesEffectEnabledOnHomepage() { return false; }
    virtual bool isFloatingDropsEffectEnabledOnHomepage() { return false; }
    virtual bool isSnowEffectEnabledOnHomepage() { return false; }
    virtual bool isChristmasThemeEnabledOnHomepage() { return false; }
    virtual bool hasSecondaryBgOnHomepage() { return false; }
    // Independent of hasSecondaryBgOnHomepage(): an app that switches the secondary background on
    // has to override this as well, or the path stays empty.
    virtual std::string getHomepagSecondaryBackgroundUri() { return ""; }
    virtual bool hasAnimatedQuizTimeButtonOnHomepage() { return true; }
    virtual bool hasScrollingButtonsOnHomepage() { return true; }
    virtual bool hasMoreAppsButtonOnHomepage() { return false; }
    virtual bool hasMoreApps() { return false; }
    virtual bool hasChildProgress() { return true; }
    virtual bool hasParentsControl() { return true; }
    virtual bool isPromotionalTileEnabled() { return false; }
    virtual bool isTheamMaskEnabled() { return false; }
    // Stays empty even when an app turns hasMoreAppsButtonOnHomepage() on, so the two are
    // overridden together.
    virtual std::string moreAppsButtonImgUri() { return ""; }
    virtual std::string getParentsButtonUrl() { return AssetStore::Image_Common_Parents_Button2; }
    // Opaque white; the last value is the alpha.
    virtual cocos2d::Color4B getHomePageLayerColor() { return cocos2d::Color4B(255, 255, 255, 255); }
    virtual float getHomePageHeaderPaddingTop() { return 0.0f; }
    virtual std::string getHomeButtonUri() { return AssetStore::Image_Common_Button_Home; }
    virtual std::string getQuizButtonUri() { return AssetStore::Image_Common_Button_Next; }
    virtual int getHomeButtonAppearTime() { return 0; }
    virtual int getHomeButtonActivationTime() { return 0; }
    virtual int getSkipButtonAppearTime() { return 0; }
    virtual int getSkipButtonActivationTime() { return 0; }
    virtual bool showSmartBanner() { return false; }
    virtual std::string getAppStoreIdentifier() { return ""; }
    virtual std::string getFacebookAppId() { return ""; }
    virtual std::string getFacebookAppSecret() { return ""; }
    // Lookup by name for switches without a getter of their own. The base knows no keys, so the
    // caller's default decides: a call with true gives true for whatever key is asked.
    virtual bool getBoolKey(const std::string& /*key*/, bool defaultValue) { return defaultValue; }

private:
    bool _initialized = false;
};

// The layer apps derive their configuration from.
class ConfigurationApp : public ConfigurationBase {};

}  // namespace Common
}  // namespace QvApp

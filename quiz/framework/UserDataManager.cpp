/*
 * Keeps a few per-user settings as text in the user store, where a missing key is itself an
 * answer: not launched before, no feedback given, level never read. Nothing is cached here, so
 * each query goes to the store. The single instance also listens on the global event hub and turns
 * a rating event with result 0 into the stored flag that the rating query reads back.
 */
#include "framework/UserDataManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "cocos2d.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

const std::string UserDataManager::UserSetting_appRatedOnStore = "appRatedOnStore";
UserDataManager* UserDataManager::singleton = nullptr;
bool UserDataManager::instanceFlag = false;

namespace {

const char* const kDidUserLikeTheApp = "didUserLikeTheApp";
const char* const kIsFirstLaunch = "isFirstLaunch";
const char* const kFirstLaunchTimeStamp = "firstLaunchTimeStamp";
// These spellings are the keys of saved data; correcting one would lose the levels already stored.
const char* const kCurrentLevel = "HQGCurentLevel";
const char* const kCurrentMasterLevel = "HQGCurentMasterLevel";

Storage::DataStore* userStore() { return Services::AppManager::get()->getDataStoreManager()->getUser(); }

// The leading decimal number of the text, clamped to the int range; 0 when there is none.
int leadingInt(const std::string& text) {
    // "12abc" gives 12, and 3000000000 gives INT_MAX whether long has 32 or 64 bits.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A level counter: an absent value is stored as "0" the first time it is read.
int readLevel(const char* key) {
    Storage::DataStore* store = userStore();
    std::string value = store->getKey(key);
    if (value.empty()) store->setKey(key, "0", -1);
    return leadingInt(value);
}

}  // namespace

UserDataManager* UserDataManager::getInstance() {
    if (!instanceFlag) {
        singleton = new UserDataManager();
        singleton->initialize();
        instanceFlag = true;
    }
    return singleton;
}

bool UserDataManager::initialize() {
    registerGlobalEvents();
    return true;
}

void UserDataManager::initEventListeners() { registerGlobalEvents(); }

void UserDataManager::registerGlobalEvents() {
    // One handler for the run: registering again replaces the earlier one, so a rating is
    // stored once however often the listeners are set up.
    auto* hub = GlobalEventHub::getInstance();
    if (_appRatedHandler) hub->unregisterEvent(_appRatedHandler);
    // The handler captures this, so the instance must live as long as the registration.
    _appRatedHandler = hub->registerEventType1(GlobalEvent::AppRated, [this](int result) {
        if (result == 0) markAppRatedOnStore();
    });
}

void UserDataManager::markAppRatedOnStore() { userStore()->setKey(UserSetting_appRatedOnStore, "true", -1); }

bool UserDataManager::hasUserRatedTheApp() {
    // Without the rate-us option the answer is false even when the flag is stored.
    if (!Services::AppManager::get()->getConfigInstance()->hasRateUs()) return false;
    return userStore()->getKey(UserSetting_appRatedOnStore) == "true";
}

// Any stored answer counts as feedback, "false" included.
bool UserDataManager::hasUserGivenFeedbackAboutApp() { return !userStore()->getKey(kDidUserLikeTheApp).empty(); }

bool UserDataManager::hasUserGivenPositiveFeedbackAboutApp() {
    return userStore()->getKey(kDidUserLikeTheApp) == "true";
}

// Asking changes the answer: the marker is written before true is returned, so a caller that needs
// the result twice must keep it.
bool UserDataManager::isFirstLaunch() {
    Storage::DataStore* store = userStore();
    if (!store->getKey(kIsFirstLaunch).empty()) return false;
    cocos2d::log("UserDataManagerlogs App's First Launch ");
    store->setKey(kIsFirstLaunch, "false", -1);
    setFirstLaunchTimeStamp(static_cast<long long>(Utilities::getTicks()));
    return true;
}

long long UserDataManager::getFirstLaunchTimeStamp() {
    const std::string text = userStore()->getKey(kFirstLaunchTimeStamp);
    // strtoull would accept a minus sign and wrap the number, so text such as "-5" is turned away
    // here and gives 0.
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return 0;
    return static_cast<long long>(value);
}

void UserDataManager::setFirstLaunchTimeStamp(long long stamp) {
    // The unsigned text keeps a negative stamp readable: -1 is stored as 18446744073709551615,
    // starts with a digit and comes back as -1.
    userStore()->setKey(kFirstLaunchTimeStamp, std::to_string(static_cast<unsigned long long>(stamp)), -1);
}

// Reading is also a write when the key is absent: readLevel then stores "0".
int UserDataManager::getHQGCurentLevel() { return readLevel(kCurrentLevel); }

int UserDataManager::getHQGCurentMasterLevel() { return readLevel(kCurrentMasterLevel); }

void UserDataManager::setHQGCurentLevel(int level) { userStore()->setKey(kCurrentLevel, std::to_string(level), -1); }

void UserDataManager::setHQGCurentMasterLevel(int level) {
    userStore()->setKey(kCurrentMasterLevel, std::to_string(level), -1);
}

}  // namespace Common
}  // namespace QvApp

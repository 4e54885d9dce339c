/*
 * Starts the framework's session and shares links. A share retains its promise, registers a
 * one-time listener and only then asks the platform to share. The listener maps outcome 0 to true
 * and the rest to false, then releases the promise.
 */
#include "FacebookManager.h"

#include "services/AppManager.h"
#include "services/GlobalEventHub.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Social {

FacebookManager* FacebookManager::getInstance() {
    static FacebookManager* instance = new FacebookManager();
    return instance;
}

bool FacebookManager::startSession() {
    Session::start();
    return true;
}

Common::Promise* FacebookManager::share(const std::string& appId, const std::string& href,
                                        std::function<void(bool)> onComplete) {
    Common::Promise* promise = Common::Promise::create();
    // Paired with the release in the listener, which still reads the promise.
    promise->retain();
    Common::GlobalEventHub::getInstance()->registerOneTimeEventType1(Common::GlobalEvent::ShareCompletion,
                                                                     [promise, onComplete](int outcome) {
                                                                         if (onComplete && !promise->isCancelled())
                                                                             onComplete(outcome == 0);
                                                                         promise->release();
                                                                     });
    // Comes after the registration: an outcome raised while this call still runs would otherwise
    // find no listener.
    Services::AppManager::get()->getPlatformInterop()->shareOnFacebook(appId, href);
    return promise;
}

}  // namespace Social
}  // namespace QvApp

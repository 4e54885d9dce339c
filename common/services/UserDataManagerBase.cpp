/*
 * Writes the rating key to the user store before raising AppRated, so what listeners do in
 * response comes after the write was attempted.
 */
#include "services/UserDataManagerBase.h"

#include "services/AppManager.h"
#include "services/Constants.h"
#include "services/GlobalEventHub.h"
#include "storage/DataStore.h"

namespace QvApp {
namespace Common {

void UserDataManagerBase::markAppRated() {
    Services::AppManager::get()->getDataStoreManager()->getUser()->setKey("didUserLikeTheApp", "true", -1);
    GlobalEventHub::getInstance()->executeEvent(GlobalEvent::AppRated, 0);
}

}  // namespace Common
}  // namespace QvApp

/*
 * Builds a tappable picture that leads to another app's store page, checking the ids and the
 * picture file before any button is made.
 */
#include "controls/PromotionTileV2.h"

#include "base/Log.h"
#include "controls/QvButton.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

cocos2d::Node* PromotionTileV2::create(const std::string& appId, const std::string& tileId) {
    if (appId.empty() || tileId.empty()) {
        cocos2d::log("PromotionTileV2::create: no app or tile id (\"%s\", \"%s\")", appId.c_str(), tileId.c_str());
        return nullptr;
    }
    std::string image = "app/promotion/" + tileId + ".png";
    // Checked here because QvButton would otherwise make an empty button for a missing picture.
    if (!cocos2d::FileUtils::getInstance()->isFileExist(image)) {
        cocos2d::log("PromotionTileV2::create: no picture %s", image.c_str());
        return nullptr;  // a tile without its picture is not shown
    }
    auto* tile = Controls::QvButton::createButtonWithLayer(tileId, image, "");
    if (!tile) return nullptr;
    // The tile advertises another app: its store page opens.
    tile->onClick([appId] { Services::AppManager::get()->getPlatformInterop()->openStorePage(appId); });
    DomUtils::setSelector(tile, "promotionTile_" + appId);
    return tile;
}

}  // namespace Common
}  // namespace QvApp

#include "common/base/BaseScene.h"
#include "framework/QuizFactoryTables.h"
#include "pages/StickerCategoryTableViewLayer.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addStickerPageNodes(std::map<std::string, NodeCreator>& creators) {
    // The sticker category page: a base scene onto which the page builds itself.
    const NodeCreator categoryPage = [](const std::string&) -> cocos2d::Node* {
        auto* scene = BaseScene::create();
        auto* layer = scene ? Quiz::StickerCategoryTableViewLayer::create() : nullptr;
        if (!layer) return scene;
        layer->showInParent(scene);
        scene->setPageLayer(layer);
        return scene;
    };
    creators["Corvane.StickerCategoryTableViewLayer"] = categoryPage;
    creators[PageName::StickerBoard] = categoryPage;
    creators["stickerboard"] = categoryPage;
    // The sticker reward board is put on screen by the quiz controller and the story scene, never
    // as a page: its page name is registered but answers no node.
    creators[PageName::StickerBoardV2] = nullptr;
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp

/*
 * A scene that makes its sticker board on entry instead of at creation and loads it with the
 * scene's URI. The music starts whether or not there is a board.
 */
#include "pages/StoryScene.h"

#include "cocos2d.h"
#include "pages/PageScene.h"
#include "pages/StickerBoard2Layer.h"

namespace QvApp {
namespace Scenes {

const std::string StoryScene::BoardMode = "earned_stickers";

StoryScene* StoryScene::create(std::string uri) {
    auto* scene = new (std::nothrow) StoryScene(uri);
    if (!scene) return nullptr;
    scene->autorelease();
    return scene;
}

void StoryScene::onEnter() {
    Common::BaseScene::onEnter();
    if (Quiz::StickerBoard2Layer* board = Quiz::StickerBoard2Layer::create(BoardMode)) {
        board->load(sceneUri);
        // The board is registered as the page layer only after loading.
        setPageLayer(board);
        addChild(board);
    } else {
        cocos2d::log("StoryScene: the sticker board could not be made; the page stays empty");
    }
    PageMusic::start();
}


}  // namespace Scenes
}  // namespace QvApp

#include "framework/QuizFactoryTables.h"
#include "pages/HomePageLayer.h"
#include "pages/HomeTileStrips.h"
#include "pages/PageScene.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

namespace {

// Tile strips come back with their initial reference, not autoreleased: common owns them.
template <typename Strip>
NodeCreator stripCreator() {
    return [](const std::string&) -> cocos2d::Node* { return new Strip(); };
}

}  // namespace

void addHomePageNodes(std::map<std::string, NodeCreator>& creators) {
    // The home page itself: a page scene whose layer loads the page URI.
    creators["HomePage"] = [](const std::string& uri) -> cocos2d::Node* { return Scenes::PageScene::create(uri); };
    creators["Corvane.HomePageLayer"] = [](const std::string&) -> cocos2d::Node* {
        return Page::HomePageLayer::create();
    };
    creators["Corvane.HomeTilesListViewBlock"] = stripCreator<Page::HomeTilesListViewBlock>();
    creators["Corvane.HomeTilesListViewBlockV2"] = stripCreator<Page::HomeTilesListViewBlockV2>();
    creators["Corvane.HomeTilesListViewBlockV3"] = stripCreator<Page::HomeTilesListViewBlockV3>();
    creators["Corvane.HomeTilesListViewBlockV4"] = stripCreator<Page::HomeTilesListViewBlockV4>();
    creators["Corvane.HomeTilesListViewBlockV5"] = stripCreator<Page::HomeTilesListViewBlockV5>();
    creators["Corvane.HomeTilesListViewBlockV6"] = stripCreator<Page::HomeTilesListViewBlockV6>();
    creators["Corvane.HomeTilesListViewBlockV7"] = stripCreator<Page::HomeTilesListViewBlockV7>();
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp

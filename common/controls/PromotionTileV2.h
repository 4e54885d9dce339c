#pragma once

#include <string>

namespace cocos2d {
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// A tile that advertises one of the maker's other apps: its picture ("app/promotion/<tileId>.png"),
// opening that app's store page (openStorePage(appId)) on tap. Null without ids or picture.
class PromotionTileV2 {
public:
    static cocos2d::Node* create(const std::string& appId, const std::string& tileId);
};

}  // namespace Common
}  // namespace QvApp

#pragma once

#include <string>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Common {

// A background that names a composed scene ("potsprite://scene/?id=...") is built by the scene
// store (realworld/), which stands on this folder's selectors; the store hands its builder to the
// node makers when the library loads. Until then such a background stays empty.
using SceneNodeMaker = cocos2d::Node* (*)(const std::string& sceneId);
void setSceneNodeMaker(SceneNodeMaker maker);

}  // namespace Common
}  // namespace QvApp

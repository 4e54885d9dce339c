#pragma once
// The lives an activity counts, read back by whoever checks what the child is shown of them: each
// activity that counts lives says so while its layer lives (ActivityChrome::countLives).

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Playfold {

// The lives left in the first layer at or under `root` (in tree order) that counts lives; -1 when
// none does.
int livesLeftUnder(const cocos2d::Node* root);

}  // namespace Playfold
}  // namespace QvApp

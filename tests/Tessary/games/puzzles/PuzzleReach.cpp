/*
 * Collects the world boxes of the home, next and hint buttons found in the scene and reports a
 * failure for each given node whose box meets one.
 */
#include "PuzzleReach.h"

#include <gtest/gtest.h>

#include "dom/DomUtils.h"

namespace curiola::games {

void expectClearOfTheButtons(GameSession& s, const std::vector<cocos2d::Node*>& nodes, const std::string& what) {
    std::vector<cocos2d::Rect> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton"})
        for (cocos2d::Node* button : s.findAll(name)) buttons.push_back(QvApp::Common::DomUtils::getWorldBoundingBox(button));
    // With no button found the loops below would compare nothing and pass; two are enough, so a
    // quiz without a hint button is accepted.
    EXPECT_GE(buttons.size(), 2u) << "home and next are on the screen";
    for (cocos2d::Node* node : nodes) {
        const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(node);
        for (const cocos2d::Rect& button : buttons)
            EXPECT_FALSE(box.intersectsRect(button))
                << what << " at " << box.origin.x << "," << box.origin.y << " lies under a button at " << button.origin.x
                << "," << button.origin.y;
    }
}

}  // namespace curiola::games

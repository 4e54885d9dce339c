/*
 * Makes a puzzle's opening layout repeatable by fixing the random seed, waits until the quiz is
 * current and still, and compares node boxes with the navigation buttons' boxes.
 */
#include "PuzzleSteps.h"

#include <gtest/gtest.h>

#include "PlayThrough.h"
#include "dom/DomUtils.h"
#include "utils/Utilities.h"

namespace curiola::games {

std::string seededQuizLink(const std::string& quiz) {
    // As a constructor argument, in GameSession s(seededQuizLink(...)), this runs before the
    // session exists, so the session starts from the fixed seed.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    return quizLink(quiz);
}

bool openedAndSettled(GameSession& s, const std::string& quiz) {
    if (!s.waitUntil([&] { return s.currentQuizName() == quiz; })) return false;
    s.wait(1.0f);
    return true;
}

void expectClearOfTheButtons(GameSession& s, const std::vector<cocos2d::Node*>& nodes, const std::string& what) {
    std::vector<cocos2d::Rect> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton"})
        for (cocos2d::Node* button : s.findAll(name)) buttons.push_back(QvApp::Common::DomUtils::getWorldBoundingBox(button));
    EXPECT_GE(buttons.size(), 2u) << "home and next are on the screen";
    for (cocos2d::Node* node : nodes) {
        const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(node);
        // Boxes that only share an edge count as intersecting, so a node flush against a button
        // fails too.
        for (const cocos2d::Rect& button : buttons)
            EXPECT_FALSE(box.intersectsRect(button))
                << what << " at " << box.origin.x << "," << box.origin.y << " lies under a button at " << button.origin.x
                << "," << button.origin.y;
    }
}

}  // namespace curiola::games

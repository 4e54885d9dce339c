#include "JigsawPlay.h"
#include "PuzzleSteps.h"

#include <gtest/gtest.h>

#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/puzzles/JigsawPuzzleLayer.h"

namespace curiola::games {

using QvApp::Quiz::JigsawPuzzleLayer;

cocos2d::Node* placeOf(GameSession& s, cocos2d::Node* piece) {
    const std::string key = QvApp::Common::DomUtils::getAttribute(piece, QvApp::Quiz::HoleKeys::PegHoleHash);
    for (cocos2d::Node* place : s.findAll(JigsawPuzzleLayer::kPlaceSelector))
        if (QvApp::Common::DomUtils::getAttribute(place, QvApp::Quiz::HoleKeys::PegHoleHash) == key) return place;
    return nullptr;
}

void solveJigsawPuzzle(GameSession& s) {
    ASSERT_NE(dynamic_cast<JigsawPuzzleLayer*>(s.currentQuiz()), nullptr) << "the link opens its class";
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawPuzzleLayer::kPieceSelector);
    ASSERT_EQ(pieces.size(), 6u);
    expectClearOfTheButtons(s, pieces, "a piece");
    expectClearOfTheButtons(s, s.findAll(JigsawPuzzleLayer::kPlaceSelector), "a place");
    EXPECT_TRUE(s.screenshot("puzzles", "JigsawPuzzle_tray"));
    for (cocos2d::Node* piece : pieces) {
        cocos2d::Node* place = placeOf(s, piece);
        ASSERT_NE(place, nullptr);
        const float distance = GameSession::centreOf(piece).distance(GameSession::centreOf(place));
        const int moves = 1 + static_cast<int>(distance / (0.75f * GameSession::kFingerWidth));
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(place), moves));
        s.skipWaiting(0.5f);  // the piece glides in
    }
}

}  // namespace curiola::games

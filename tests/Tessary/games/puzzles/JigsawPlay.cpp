#include "JigsawPlay.h"
#include "PuzzleSteps.h"

#include <gtest/gtest.h>

#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/puzzles/JigsawJumbleQuiz.h"
#include "games/puzzles/JigsawPuzzleLayer.h"

namespace curiola::games {

using QvApp::Quiz::JigsawJumbleQuiz;
using QvApp::Quiz::JigsawPuzzleLayer;

cocos2d::Node* placeOf(GameSession& s, cocos2d::Node* piece, const std::string& placeSelector) {
    const std::string key = QvApp::Common::DomUtils::getAttribute(piece, QvApp::Quiz::HoleKeys::PegHoleHash);
    for (cocos2d::Node* place : s.findAll(placeSelector))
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
        ASSERT_TRUE(dragPieceTo(s, piece, GameSession::centreOf(place)));
        s.skipWaiting(0.5f);  // the piece glides in
    }
}

bool dragPieceTo(GameSession& s, cocos2d::Node* piece, const cocos2d::Vec2& to) {
    const float distance = GameSession::centreOf(piece).distance(to);
    const int moves = 1 + static_cast<int>(distance / (0.75f * GameSession::kFingerWidth));
    return s.dragNode(piece, to, moves);
}

void solveJigsawJumble(GameSession& s) {
    auto* quiz = dynamic_cast<JigsawJumbleQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "the link opens its class";
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawJumbleQuiz::kPieceSelector);
    ASSERT_EQ(pieces.size(), 4u);
    expectClearOfTheButtons(s, pieces, "a piece");
    expectClearOfTheButtons(s, s.findAll(JigsawJumbleQuiz::kPlaceSelector), "a place");
    EXPECT_TRUE(s.screenshot("puzzles", "JigsawJumbleQuiz_" + quiz->getCurrentSetId() + "_strip"));
    for (cocos2d::Node* piece : pieces) {
        cocos2d::Node* place = placeOf(s, piece, JigsawJumbleQuiz::kPlaceSelector);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(dragPieceTo(s, piece, GameSession::centreOf(place)));
        s.skipWaiting(0.5f);  // the piece glides in
    }
    EXPECT_FALSE(quiz->pictureShown) << "the finished picture waits a second";
    ASSERT_TRUE(s.skipWaitingUntil([&] { return quiz->pictureShown; }, 1.5f));
    s.wait(0.1f);
    EXPECT_TRUE(s.screenshot("puzzles", "JigsawJumbleQuiz_" + quiz->getCurrentSetId() + "_done"));
}

}  // namespace curiola::games

// The world quizzes whose pieces are dragged into holes, played through the whole program.
#include "WorldPlay.h"
#include "WorldRows.h"
#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"

namespace curiola::games {
namespace {

const char* const kFamily = "world";

// Carries every pending piece with the selector (any pending piece for "") into the free hole that
// shares its peg value, one at a time, `pause` seconds apart, until no piece is pending.
Step carryThePieces(const char* selector, const char* key, float pause) {
    return [selector, key, pause](GameSession& s) {
        for (int round = 0; round < 12; ++round) {
            auto* quiz = attributeQuiz(s);
            if (!quiz || quiz->pendingSolutions.empty()) return;
            cocos2d::Node* piece = nullptr;
            cocos2d::Node* hole = nullptr;
            const std::string wanted = selector;
            for (cocos2d::Node* node : wanted.empty() ? quiz->pendingSolutions : s.findAll(wanted)) {
                cocos2d::Vec2 free;
                if (!isPending(s, node) || !clearPointOn(s, node, &free)) continue;
                hole = world::holeFor(s, node, key);
                if (hole) {
                    piece = node;
                    break;
                }
            }
            ASSERT_NE(piece, nullptr) << "a pending piece within reach with a free hole";
            ASSERT_TRUE(world::carryInto(s, piece, hole)) << GameSession::describe(piece);
            s.wait(pause);
        }
    };
}

// Lets the hint hand finish its show first: it moves over the pieces for 4.4 s.
Step afterTheHand(Step solve) {
    return [solve](GameSession& s) {
        s.skipWaiting(3.6f);
        solve(s);
    };
}

QuizPlay row(const char* quiz, Step solve) { return QuizPlay(quiz, kFamily, std::move(solve), 1); }

}  // namespace

std::vector<QuizPlay> dragRows() {
    return {row("LifeCycleQuiz", afterTheHand(carryThePieces("life_cycle_stage", "pegholehash", 0.5f))),
            row("HealthIsWealthQuiz", carryThePieces("health_food", "pegholehash", 0.5f)),
            row("FillShapeHolesQuiz", afterTheHand(carryThePieces("shape_piece", "darkholehash", 0.6f))),
            row("BuildRobotQuiz", afterTheHand(carryThePieces("", "pegholehash", 0.6f))),
            row("BuildTheToysQuiz", carryThePieces("toy_piece", "darkholehash", 0.9f)),
            row("BuildTheToysQuizV2", carryThePieces("pegSprite", "pegholehash", 0.5f))};
}

}  // namespace curiola::games

/*
 * Matches each waiting piece to an open hole by attribute value and drags it there through the
 * session. The quiz is looked up again before each carry, so every choice rests on the current
 * pending list and the holes' done flags. A node that is no quiz sprite, has no schema or lacks
 * the key reads as an empty value, and an empty value matches no hole. The steps are closures:
 * nothing touches the quiz until a session runs them.
 */
#include "WorldPlay.h"

#include <gtest/gtest.h>

#include <utility>

#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games::world {

using QvApp::Quiz::AttributeQuizBaseSprite;

std::string attributeOf(cocos2d::Node* node, const std::string& key) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    if (!sprite || !sprite->getSchema()) return "";
    auto found = sprite->getSchema()->attributes.find(key);
    return found == sprite->getSchema()->attributes.end() ? "" : found->second;
}

cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece, const std::string& key) {
    auto* quiz = attributeQuiz(s);
    const std::string value = attributeOf(piece, key);
    if (!quiz || value.empty()) return nullptr;
    for (cocos2d::Node* hole : quiz->holes) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(hole);
        if (sprite && !sprite->done && attributeOf(hole, key) == value) return hole;
    }
    return nullptr;
}

bool carryInto(GameSession& s, cocos2d::Node* piece, cocos2d::Node* to) {
    cocos2d::Vec2 from;
    if (!clearPointOn(s, piece, &from)) return false;
    // The finger keeps its offset from the piece's centre. A piece centred at (100, 100) and
    // gripped at (110, 95) is released at (310, 195) for a hole centred at (300, 200), which puts
    // centre on centre.
    return s.dragFromTo(from, GameSession::centreOf(to) + (from - GameSession::centreOf(piece)), 8, piece);
}

Step carryThePieces(const char* selector, const char* key, float pause) {
    // The two strings are captured as bare pointers, so they must outlive the step, as literals
    // do.
    return [selector, key, pause](GameSession& s) {
        // The bound keeps a piece that stays pending after its drop from looping for ever.
        for (int round = 0; round < 12; ++round) {
            auto* quiz = attributeQuiz(s);
            if (!quiz || quiz->pendingSolutions.empty()) return;
            cocos2d::Node* piece = nullptr;
            cocos2d::Node* hole = nullptr;
            const std::string wanted = selector;
            for (cocos2d::Node* node : wanted.empty() ? quiz->pendingSolutions : s.findAll(wanted)) {
                cocos2d::Vec2 free;
                if (!isPending(s, node) || !clearPointOn(s, node, &free)) continue;
                hole = holeFor(s, node, key);
                if (hole) {
                    piece = node;
                    break;
                }
            }
            ASSERT_NE(piece, nullptr) << "a pending piece within reach with a free hole";
            ASSERT_TRUE(carryInto(s, piece, hole)) << GameSession::describe(piece);
            s.wait(pause);
        }
    };
}

Step afterTheHand(Step solve) {
    return [solve](GameSession& s) {
        s.skipWaiting(3.6f);
        solve(s);
    };
}

Step tapTheAnswers(const char* selector, float pause) {
    return [selector, pause](GameSession& s) { ASSERT_TRUE(tapPendingAnswers(s, selector, pause)); };
}

QuizPlay row(const char* quiz, Step solve) { return QuizPlay(quiz, "world", std::move(solve), 1); }

}  // namespace curiola::games::world

// The robot and the toys built by dragging their pieces into their holes, played through the whole
// program.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorldPlay.h"
#include "WorldRows.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "platform/Image.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::AttributeQuizBaseSprite;

// Whether the two sprites show one picture.
bool samePicture(cocos2d::Node* a, cocos2d::Node* b) {
    auto* sa = dynamic_cast<AttributeQuizBaseSprite*>(a);
    auto* sb = dynamic_cast<AttributeQuizBaseSprite*>(b);
    cocos2d::Image* ia = sa ? sa->getSourceImage() : nullptr;
    cocos2d::Image* ib = sb ? sb->getSourceImage() : nullptr;
    return ia && ib && ia->getWidth() == ib->getWidth() && ia->getHeight() == ib->getHeight() &&
           ia->getBytesPerPixel() == ib->getBytesPerPixel() &&
           std::memcmp(ia->getData(), ib->getData(),
                       static_cast<size_t>(ia->getWidth()) * ia->getHeight() * ia->getBytesPerPixel()) == 0;
}

// The free places on the toy that look like the piece as it waits in the box: drawn with its
// picture, at the size it has there.
std::vector<cocos2d::Node*> placesThatLookLike(GameSession& s, cocos2d::Node* piece) {
    std::vector<cocos2d::Node*> alike;
    auto* quiz = attributeQuiz(s);
    if (!quiz) return alike;
    const cocos2d::Rect box = screenBox(piece);
    for (cocos2d::Node* hole : quiz->holes) {
        auto* place = dynamic_cast<AttributeQuizBaseSprite*>(hole);
        if (!place || place->done || !samePicture(piece, hole)) continue;
        const cocos2d::Rect drawn = screenBox(hole);
        if (std::abs(drawn.size.width - box.size.width) <= 1.5f && std::abs(drawn.size.height - box.size.height) <= 1.5f)
            alike.push_back(hole);
    }
    return alike;
}

// The piece that waits in the box, or null.
cocos2d::Node* pieceInTheBox(GameSession& s) {
    cocos2d::Node* tray = s.find("pieceTray");
    if (!tray) return nullptr;
    for (cocos2d::Node* piece : s.findAll("pegSprite"))
        if (isPending(s, piece) && screenBox(tray).containsPoint(GameSession::centreOf(piece))) return piece;
    return nullptr;
}

// A toy of the one-at-a-time quiz, reached through the seed of the set order: each piece the box
// offers has one free place on the toy that looks just like it, and carried there it is taken and
// counted once; no drop is counted wrong, and the toy is done when the box is empty.
QuizPlay buildTheToysV2SetRow(uint32_t seed, const std::string& setId) {
    QuizPlay r = world::row("BuildTheToysQuizV2", [setId](GameSession& s) {
        ASSERT_NE(s.currentQuiz(), nullptr);
        EXPECT_EQ(s.currentQuiz()->getCurrentSetId(), setId) << "the seed opens the toy";
        for (int placed = 0; placed < 8 && !attributeQuiz(s)->pendingSolutions.empty(); ++placed) {
            cocos2d::Node* piece = pieceInTheBox(s);
            ASSERT_NE(piece, nullptr) << "a piece waits in the box";
            const std::vector<cocos2d::Node*> places = placesThatLookLike(s, piece);
            ASSERT_EQ(places.size(), 1u) << GameSession::describe(piece) << " (" << screenBox(piece).size.width << " x "
                                         << screenBox(piece).size.height << ") has one place on the toy that looks like it";
            ASSERT_TRUE(world::carryInto(s, piece, places.front())) << GameSession::describe(piece);
            s.wait(0.5f);
            EXPECT_FALSE(isPending(s, piece)) << GameSession::describe(piece) << " is taken where it looks to go";
            EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0) << "a piece put where it looks to go is no wrong answer";
            EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), placed + 1) << "each placed piece counts once";
        }
    });
    r.seed = seed;
    r.name = "BuildTheToysQuizV2_" + setId;
    return r;
}

}  // namespace

std::vector<QuizPlay> buildRobotBuildTheToysRows() {
    using namespace world;
    std::vector<QuizPlay> rows = {row("BuildRobotQuiz", afterTheHand(carryThePieces("", "pegholehash", 0.6f))),
                                  row("BuildTheToysQuiz", carryThePieces("toy_piece", "darkholehash", 0.9f)),
                                  row("BuildTheToysQuizV2", carryThePieces("pegSprite", "pegholehash", 0.5f))};
    rows.push_back(buildTheToysV2SetRow(3, "toy_snowman"));
    rows.push_back(buildTheToysV2SetRow(2, "toy_rocket"));
    return rows;
}

}  // namespace curiola::games

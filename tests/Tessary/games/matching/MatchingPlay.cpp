/*
 * Finds the nodes of a matching quiz through the schema records attached to them and drags pieces
 * onto holes. Flags in the record tell holes from pieces, and an equal "pegholehash" pairs them.
 * The pieces are listed once, but each hole is looked up just before its drag, in the scene as
 * earlier drops left it.
 */
#include "MatchingPlay.h"

#include <gtest/gtest.h>

#include "2d/Node.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizBaseLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games::matching {

using QvApp::Quiz::AttributeBasedQuizLayer;

// A node with no record and a record without the key both give "", so holeFor treats two such
// nodes as a pair.
std::string pegOf(cocos2d::Node* node) {
    auto* record = AttributeBasedQuizLayer::getSchema(node);
    if (!record) return "";
    auto it = record->attributes.find("pegholehash");
    return it == record->attributes.end() ? "" : it->second;
}

namespace {

void collect(cocos2d::Node* node, std::vector<cocos2d::Node*>& out) {
    out.push_back(node);
    for (cocos2d::Node* child : node->getChildren()) collect(child, out);
}

// The nodes of the selector, or with "" every node of the quiz being played.
std::vector<cocos2d::Node*> nodesOf(GameSession& s, const std::string& selector) {
    if (!selector.empty()) return s.findAll(selector);
    std::vector<cocos2d::Node*> out;
    // With no quiz open the list stays empty.
    if (auto* quiz = s.currentQuiz()) collect(quiz, out);
    return out;
}

}  // namespace

std::vector<cocos2d::Node*> holesOf(GameSession& s, const std::string& selector) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* n : nodesOf(s, selector)) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && record->isHole) out.push_back(n);
    }
    return out;
}

std::vector<cocos2d::Node*> piecesOf(GameSession& s, const std::string& selector) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* n : s.findAll(selector)) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        // A draggable hole counts as a hole only, so no node is both.
        if (record && record->isDraggable && !record->isHole) out.push_back(n);
    }
    return out;
}

// The first fit in holesOf order wins, nullptr if none: for piece "a" and holes "b", "a", itsOwn
// picks the second, false the first.
cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece, const std::string& holeSelector, bool itsOwn) {
    for (cocos2d::Node* hole : holesOf(s, holeSelector))
        if ((pegOf(hole) == pegOf(piece)) == itsOwn) return hole;
    return nullptr;
}

void dragEveryPieceOntoItsHole(GameSession& s, const std::string& pieces, const std::string& holes, float between) {
    const auto toPlace = piecesOf(s, pieces);
    ASSERT_FALSE(toPlace.empty()) << "no " << pieces;
    for (cocos2d::Node* piece : toPlace) {
        cocos2d::Node* hole = holeFor(s, piece, holes);
        // A failed ASSERT leaves only this function, with later pieces undragged; the caller runs
        // on.
        ASSERT_NE(hole, nullptr) << "no hole for " << GameSession::describe(piece);
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(hole)));
        s.skipWaiting(between);
    }
}

}  // namespace curiola::games::matching

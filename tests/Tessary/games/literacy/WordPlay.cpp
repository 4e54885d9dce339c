/*
 * Picks and moves the nodes of a running word quiz by the records attached to them rather than by
 * position, so the steps hold wherever the quiz lays its answers out. The solution flag splits
 * nodes into right and wrong answers for tapping, and an equal "pegholehash" pairs a draggable
 * piece with its hole. Rows carry the fixed seed as their setUp step.
 */
#include "WordPlay.h"

#include "2d/Node.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::games::words {

using QvApp::Quiz::AttributeBasedQuizLayer;

void seed() { QvApp::Common::Utilities::setRandomSeed(7); }

// Replaces whatever setUp the row already had.
QuizPlay seeded(QuizPlay row) {
    row.setUp = seed;
    return row;
}

QuizWrongAnswer seeded(QuizWrongAnswer row) {
    row.setUp = seed;
    return row;
}

// A node without a record counts as no solution, so answers() returns it among the wrong ones.
bool isSolution(cocos2d::Node* node) {
    auto* record = AttributeBasedQuizLayer::getSchema(node);
    return record && record->isSolution;
}

// The nodes of the selectors whose record says solution (or not), in tree order.
std::vector<cocos2d::Node*> answers(GameSession& s, const std::vector<std::string>& selectors, bool solution) {
    // The order follows the selectors first; tree order holds only within each selector's nodes.
    std::vector<cocos2d::Node*> out;
    for (const auto& selector : selectors)
        for (cocos2d::Node* n : s.findAll(selector))
            if (isSolution(n) == solution) out.push_back(n);
    return out;
}

// Taps each node, letting its answer animation play out.
void tapEach(GameSession& s, const std::vector<cocos2d::Node*>& nodes, float between) {
    for (cocos2d::Node* n : nodes) {
        s.tapNode(n);
        s.skipWaiting(between);
    }
}

std::string pegOf(cocos2d::Node* n) {
    auto* record = AttributeBasedQuizLayer::getSchema(n);
    if (!record) return "";
    auto it = record->attributes.find("pegholehash");
    return it == record->attributes.end() ? "" : it->second;
}

// The holes and the draggable pieces among the nodes of a selector.
std::vector<cocos2d::Node*> holesOf(GameSession& s, const std::string& selector) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* n : s.findAll(selector)) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && record->isHole) out.push_back(n);
    }
    return out;
}

std::vector<cocos2d::Node*> piecesOf(GameSession& s, const std::string& selector, const std::string& holeSelector,
                                     bool withHole) {
    const auto holes = holesOf(s, holeSelector);
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* n : s.findAll(selector)) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        // Holes are skipped because pieces and holes may share one selector.
        if (!record || !record->isDraggable || record->isHole) continue;
        bool has = false;
        for (cocos2d::Node* h : holes) has = has || pegOf(h) == pegOf(n);
        if (has == withHole) out.push_back(n);
    }
    return out;
}

// Drags every piece that has a hole into the hole of its "pegholehash".
void dragEveryPieceHome(GameSession& s, const std::string& pieces, const std::string& holes, float between) {
    // The list is fixed before the first drag, so moving a piece cannot change which ones remain.
    const auto toPlace = piecesOf(s, pieces, holes, true);
    ASSERT_FALSE(toPlace.empty());
    for (cocos2d::Node* piece : toPlace) {
        cocos2d::Node* hole = nullptr;
        // Holes are looked up afresh for each piece; if several match, the last one found is used.
        for (cocos2d::Node* h : holesOf(s, holes))
            if (pegOf(h) == pegOf(piece)) hole = h;
        ASSERT_NE(hole, nullptr);
        s.dragNode(piece, GameSession::centreOf(hole));
        s.skipWaiting(between);
    }
}

}  // namespace curiola::games::words

/*
 * Plays an assembly page by touch, working from the nodes' selectors. Each round of
 * assembleEveryPart gathers the "peg_" nodes afresh, pairs one with its shadow and drags it there,
 * passing over those onScreen rejects. Apart from that, loading the program registers a finder
 * that lists the loose parts for the reach watch.
 */
#include "AssemblyPlay.h"

#include <algorithm>

#include "2d/Node.h"
#include "ReachWatch.h"
#include "assembly/DraggableSprite.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "dom/DomUtils.h"

namespace curiola::games {

namespace {
// Depth first, a parent before its children; the starting node itself is not tested.
void collect(cocos2d::Node* node, const std::string& prefix, std::vector<cocos2d::Node*>& out) {
    for (cocos2d::Node* child : node->getChildren()) {
        if (QvApp::Common::DomUtils::getSelector(child).rfind(prefix, 0) == 0) out.push_back(child);
        collect(child, prefix, out);
    }
}

// The assembly parts a child still has to put in place, for the reach watch: every part that follows
// a finger and has not been matched yet.
void collectLooseParts(cocos2d::Node* node, std::vector<cocos2d::Node*>& out) {
    for (cocos2d::Node* child : node->getChildren()) {
        // The cast gives null for a node that is no draggable part; its children are still
        // searched.
        if (const auto* part = dynamic_cast<QvApp::Playfold::DraggablePartState*>(child); part && part->isActive && part->isMovable)
            out.push_back(child);
        collectLooseParts(child, out);
    }
}
// The comma expression makes the registration run during static initialisation; the bool only
// carries it.
const bool kLoosePartsWatched = (addPieceFinder([](cocos2d::Scene* scene, std::vector<cocos2d::Node*>& out) {
                                     collectLooseParts(scene, out);
                                 }),
                                 true);
}  // namespace

std::vector<cocos2d::Node*> nodesWithSelectorPrefix(GameSession& s, const std::string& prefix) {
    std::vector<cocos2d::Node*> out;
    if (cocos2d::Scene* scene = s.harness().runningScene()) collect(scene, prefix, out);
    return out;
}

bool onScreen(const cocos2d::Vec2& p) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    return p.x >= 0 && p.y >= 0 && p.x <= win.width && p.y <= win.height;
}

int assembleEveryPart(GameSession& s) {
    int placed = 0;
    // One drag a round at most, so a part that keeps failing to snap ends after 20 tries.
    for (int round = 0; round < 20; ++round) {
        bool moved = false;
        for (cocos2d::Node* part : nodesWithSelectorPrefix(s, "peg_")) {
            // Cuts off "peg_": "peg_ship1_cabin" looks for "ship1_cabin".
            const std::string id = QvApp::Common::DomUtils::getSelector(part).substr(4);
            cocos2d::Node* shadow = s.find(id);
            if (!shadow) {
                ADD_FAILURE() << "no shadow for " << id;
                return placed;
            }
            const cocos2d::Vec2 from = GameSession::centreOf(part);
            const cocos2d::Vec2 to = GameSession::centreOf(shadow);
            if (!onScreen(from) || from.distance(to) < 1.0f) continue;  // waiting, or already in place
            s.dragFromTo(from, to, 8);
            s.step(2);
            // A failed snap is reported, yet the part still counts as placed.
            EXPECT_LT(GameSession::centreOf(part).distance(to), 1.0f) << id << " did not snap onto its shadow";
            ++placed;
            moved = true;
            break;  // the parts on show change after each match
        }
        if (!moved) break;
    }
    return placed;
}

}  // namespace curiola::games

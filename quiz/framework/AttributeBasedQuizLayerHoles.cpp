// Drag to hole: binding answers to holes, the peg, sequence and dark-hole drop tests, and the end of
// a move into a hole.

#include <algorithm>
#include <cstdlib>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "schema/AttributeSpriteSchema.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Schema::AttributeSpriteSchema;

namespace {
// Pairs pieces with the holes they belong in, then judges each drop and animates its outcome.
// bindSpritesToHoles needs the sprites and holes lists already filled, and leaves boundHole,
// alternativeHoles, peers and pendingSolutions for the drop tests to read. processHoles sends a
// dropped piece through the tests its attributes call for. A hit changes that shared state at once
// and queues the visible move, so a later drop is judged against the new state even while the
// animation runs. The move ends in a callback from createEndSpriteMoveAction, which credits the
// piece and may also complete the quiz.
constexpr int kDefaultPegOverlap = 60;
constexpr int kDefaultDarkHoleOverlap = 50;
constexpr int kDefaultSequenceOverlap = 30;
// Pulsing animations that quiz classes start on their pieces.
constexpr int kPulseActionTagA = 1925;
constexpr int kPulseActionTagB = 1926;

// The cast yields null for a null node as well as for a node of another class, so one test after
// the call covers both.
AttributeQuizBaseSprite* asSprite(Node* node) { return dynamic_cast<AttributeQuizBaseSprite*>(node); }

// The threshold in a record's attribute (whole percent, as atoi reads it), else the default.
int thresholdOf(const AttributeSpriteSchema* record, const char* key, int fallback) {
    if (!record) return fallback;
    auto it = record->attributes.find(key);
    // atoi stops at the first character that is not part of the number: "45%" reads as 45, and
    // text with no leading number gives 0, not the fallback.
    return it == record->attributes.end() ? fallback : std::atoi(it->second.c_str());
}

// A missing node counts as no overlap, so it cannot reach a positive threshold.
float overlap(const Node* a, const Node* b) {
    return (a && b) ? Common::DomUtils::spriteOverlapPercentage(a, b) : 0.0f;
}
}  // namespace

// ---- binding ----

void AttributeBasedQuizLayer::bindSpritesToHoles() {
    // Answers that need no matching hole are made pending first. The matching below tests
    // isPending, so these pieces gain alternative holes but no boundHole; processPegHole picks one
    // when they are dropped.
    for (Node* node : sprites) {
        AttributeSpriteSchema* record = getSchema(node);
        if (!record) continue;
        if (record->attributes.count(HoleKeys::ScratchIt) || record->isSolution || !record->sequencePoints.empty()) {
            answers.push_back(node);
            pendingSolutions.push_back(node);
        }
    }
    for (Node* holeNode : holes) {
        AttributeSpriteSchema* holeRecord = getSchema(holeNode);
        if (holeRecord && holeRecord->isSolution) {
            answers.push_back(holeNode);
            pendingSolutions.push_back(holeNode);
            // A hole that is itself an answer also joins sprites, which lets linkPeerSprites find
            // it later.
            sprites.push_back(holeNode);
        }
        auto* hole = asSprite(holeNode);
        if (!hole || !holeRecord) continue;
        const std::vector<std::string> keys = hole->matchKeys;
        for (size_t i = 0; i < sprites.size(); ++i) {
            auto* piece = asSprite(sprites[i]);
            AttributeSpriteSchema* pieceRecord = getSchema(piece);
            if (!piece || !pieceRecord) continue;
            for (const std::string& key : keys) {
                auto holeValue = holeRecord->attributes.find(key);
                auto pieceValue = pieceRecord->attributes.find(key);
                if (holeValue == holeRecord->attributes.end() || pieceValue == pieceRecord->attributes.end() ||
                    holeValue->second != pieceValue->second)
                    continue;
                // The first match binds the piece and makes it pending; later matches just add
                // alternatives, so the piece is counted as one answer. A piece matching holes H1
                // and H2 ends with boundHole H1, alternatives H1 and H2, and one pending entry.
                if (!isPending(piece)) {
                    piece->boundHole = hole;
                    hole->boundHole = piece;
                    piece->matchKeys = keys;
                    piece->alternativeHoles.push_back(hole);
                    answers.push_back(piece);
                    pendingSolutions.push_back(piece);
                } else {
                    piece->alternativeHoles.push_back(hole);
                }
            }
        }
    }
    // Runs last because the loop above may have added solution holes to sprites, and these need
    // linking too.
    linkPeerSprites();
}

// Links are stored on both records: if A names the picture of B, each lists the other. Two pieces
// naming one hole picture give that hole two peers, in the order of sprites. The lists are
// appended to and not cleared, so a second call would double the links.
void AttributeBasedQuizLayer::linkPeerSprites() {
    for (Node* a : sprites) {
        AttributeSpriteSchema* recordA = getSchema(a);
        if (!recordA) continue;
        auto uri = recordA->attributes.find(HoleKeys::PeerUri);
        if (uri == recordA->attributes.end()) continue;
        for (Node* b : sprites) {
            AttributeSpriteSchema* recordB = getSchema(b);
            if (!recordB || recordB->imageUri != uri->second) continue;
            recordA->peers.push_back(b);
            recordB->peers.push_back(a);
        }
    }
}

// ---- dispatch ----

bool AttributeBasedQuizLayer::hasHoleAttribute(Node* node) const {
    AttributeSpriteSchema* record = getSchema(node);
    if (!record) return false;
    const auto& a = record->attributes;
    return a.count(HoleKeys::DarkHoleHash) || a.count(HoleKeys::PegHoleHash) || a.count(HoleKeys::PegHoleVmHash) ||
           a.count(HoleKeys::SequenceHoleHash);
}

// A piece passes when every test it asks for accepts it, and the first refusal skips the rest. A
// node with no record or no hole attribute passes too, so true alone does not mean that a piece
// was placed; hasHoleAttribute tells the cases apart.
bool AttributeBasedQuizLayer::processHoles(Node* node) {
    AttributeSpriteSchema* record = getSchema(node);
    if (!record) return true;
    const auto& a = record->attributes;
    if (a.count(HoleKeys::DarkHoleHash) && !processDarkHole(node)) return false;
    if ((a.count(HoleKeys::PegHoleHash) || a.count(HoleKeys::PegHoleVmHash)) && !processPegHole(node)) return false;
    if (a.count(HoleKeys::SequenceHoleHash) && !processSequenceHole(node)) return false;
    return true;
}

// Counts the slightest overlap with any hole, filled or not, whether or not it belongs to the
// node.
bool AttributeBasedQuizLayer::isOverAnyHole(Node* node) const {
    for (Node* hole : holes)
        if (overlap(node, hole) > 0) return true;
    return false;
}

// ---- peg holes ----

bool AttributeBasedQuizLayer::processPegHole(Node* node) {
    auto* piece = asSprite(node);
    AttributeSpriteSchema* record = getSchema(node);
    if (!piece || !record) return false;
    // A piece already placed (a silent one stays tappable) is not judged again: its own hole is
    // occupied now, and refusing it would send it home.
    if (piece->done && !piece->draggable) return false;
    const int threshold = thresholdOf(record, HoleKeys::PegHoleOverlap, kDefaultPegOverlap);

    // The search starts from the bound hole and needs a strictly larger overlap to switch, so a
    // tie keeps the current binding. With 20 on the bound hole and 75 on an alternative, the
    // alternative wins and 75 is compared with the threshold.
    float best = piece->boundHole ? overlap(piece, piece->boundHole) : 0.0f;
    Node* bestHole = nullptr;
    for (Node* candidate : piece->alternativeHoles) {
        const float o = overlap(piece, candidate);
        if (o > best) {
            best = o;
            bestHole = candidate;
        }
    }
    // The new binding stays even if the drop is refused below, and the next drop starts from it.
    if (bestHole) piece->boundHole = bestHole;

    auto* hole = asSprite(piece->boundHole);
    // Occupancy is tested after the choice, so it is judged on the hole with the largest overlap.
    // A bound node of another class counts as taken, which is why hole can be used without a null
    // test further down.
    const bool holeTaken = piece->boundHole && (!hole || hole->done);
    if (best < static_cast<float>(threshold) || !piece->boundHole || holeTaken) {
        // A piece let go away from all holes is not reported as a mistake; it just returns home.
        if (isOverAnyHole(piece)) {
            onIncorrectSpriteDrop(piece);
            onNonSolutionSpriteClicked(piece);
        }
        // Without a home position the piece stays where it was dropped. The action runs on the
        // layer, so stopping the piece's own actions does not cancel the return.
        if (!piece->homePositions.empty())
            runAction(Sequence::create(CallFunc::create([piece]() { piece->moveToHomePosition(); }), nullptr));
        return false;
    }

    // Locked before the animation starts, so the piece cannot be dragged out of its move. The done
    // flag on the hole is what makes holeTaken refuse the next piece.
    piece->draggable = false;
    piece->floatsUp = false;
    hole->done = true;
    // A placedRotation of -1 means none was given, and the piece turns back to its ordinary
    // rotation.
    piece->runAction(RotateTo::create(
        0.2f, static_cast<float>(record->placedRotation == -1 ? record->rotation : record->placedRotation)));
    // Taken while the piece is still pending itself, hence the comparison with 1: a single entry
    // that is this piece means nothing else remains.
    const bool last = isPending(piece) && pendingSolutions.size() <= 1;
    runAction(Sequence::create(CallFunc::create([piece]() { piece->moveToHolePosition(); }), DelayTime::create(0.1f),
                               createEndSpriteMoveAction(piece, last), nullptr));
    piece->touchBeginFeedback.clear();
    piece->touchEndFeedback.clear();

    if (record->attributes.count(HoleKeys::SwapHoleHash) && !piece->homePositions.empty()) {
        // Still the drop point, because the queued moveToHolePosition runs when the layer's
        // actions are next stepped, not inside runAction.
        const Vec2 dropped = piece->getPosition();
        const Vec2 home = piece->homePositions.front();
        Vec2 target = Vec2::ZERO;
        // The mask under the drop point tells which place was hit, and the tile whose home equals
        // that mask's home is the one to displace. If several match, the last one found is used.
        for (Node* mask : Common::DomUtils::querySelectorAll(this, HoleKeys::MasksSelector)) {
            auto* maskSprite = asSprite(mask);
            if (maskSprite && !maskSprite->homePositions.empty() && mask->getBoundingBox().containsPoint(dropped))
                target = maskSprite->homePositions.front();
        }
        AttributeQuizBaseSprite* other = nullptr;
        for (Node* tile : Common::DomUtils::querySelectorAll(this, HoleKeys::TilesSelector)) {
            auto* tileSprite = asSprite(tile);
            if (tileSprite && !tileSprite->homePositions.empty() && tileSprite->homePositions.front() == target)
                other = tileSprite;
        }
        if (other) {
            // The displaced tile takes the piece's old home. With the piece at home (100, 50) and
            // the tile at home (300, 50), the tile slides to (100, 50) and the two homes are
            // exchanged, so a later swap starts from the new arrangement. A jump height of 0 makes
            // the path a straight line.
            other->runAction(JumpTo::create(0.5f, home, 0.0f, 1));
            piece->homePositions.front() = other->homePositions.front();
            other->homePositions.front() = home;
        }
    }
    return true;
}

// ---- sequence holes ----

bool AttributeBasedQuizLayer::processSequenceHole(Node* node) {
    auto* piece = asSprite(node);
    AttributeSpriteSchema* record = getSchema(node);
    if (!piece || !record) return false;

    // The path and its progress live on one record, the leader's. A piece without points of its
    // own follows its first peer and is judged against that peer's path.
    Node* leaderNode = node;
    if (record->sequencePoints.empty()) {
        if (record->peers.empty()) return false;
        leaderNode = record->peers.front();
    }
    auto* leader = asSprite(leaderNode);
    AttributeSpriteSchema* leaderRecord = getSchema(leaderNode);
    if (!leader || !leaderRecord || leaderRecord->sequencePoints.empty()) return false;
    const auto& points = leaderRecord->sequencePoints;
    const int index = leaderRecord->sequenceIndex;
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return false;
    const Vec2 cur = points[static_cast<size_t>(index)];
    if (leaderNode != node) {
        // A follower acts only while its leader stands on its current point.
        const Vec2 at = leader->getPosition();
        if (std::abs(at.x - cur.x) > 1 || std::abs(at.y - cur.y) > 1) return false;
    }

    const int threshold = thresholdOf(leaderRecord, HoleKeys::SequenceHoleOverlap, kDefaultSequenceOverlap);
    // The last point has no successor to aim at, so a finished path refuses further drops.
    if (static_cast<size_t>(index) + 1 >= points.size()) return false;
    // The marker is never added to the layer; it gives the overlap test a 25 by 25 target around
    // the next point.
    Sprite* marker = Common::DomUtils::createRectangle(25, 25, Controls::ColorPicker::BLUE, 255);
    if (!marker) return false;
    marker->setPosition(points[static_cast<size_t>(index) + 1]);

    const float p = overlap(piece, marker);
    // Cleared before the verdict, so a follower that misses keeps no home and is not moved back
    // here, while a leader that misses returns to the current point.
    piece->homePositions.clear();
    if (p < static_cast<float>(threshold)) {
        onNonSolutionSpriteClicked(piece);
        if (leaderNode == node) {
            onIncorrectSpriteDrop(piece);
            piece->homePositions.push_back(cur);
            runAction(Sequence::create(CallFunc::create([piece]() { piece->moveToHomePosition(); }), nullptr));
        }
        return false;
    }

    // Advanced at once, so the next drop is judged against the following point. With three points,
    // the first hit moves the index from 0 to 1 and the path goes on; the second moves it to 2,
    // and 2 + 1 equals the size, so the path is finished.
    leaderRecord->sequenceIndex = index + 1;
    piece->homePositions.push_back(cur);
    const bool last = static_cast<size_t>(leaderRecord->sequenceIndex) + 1 == points.size();
    if (last) {
        piece->done = true;
        piece->touchBeginFeedback.clear();
        piece->touchEndFeedback.clear();
        // The leader holds the pending entry for the path, so it gets the credit even when a
        // follower made the final hop.
        if (isPending(leader)) {
            dropPending(leader);
            onSolutionSpriteClicked(leader);
        }
    }
    if (last) {
        runAction(Sequence::create(CallFunc::create([leader]() { leader->moveToHolePosition(); }),
                                   DelayTime::create(0.5f), createEndSpriteMoveAction(piece, last), nullptr));
    } else {
        // The end of a hop counts it as a correct move, which also marks the piece solved; the piece
        // still has points ahead, so it stays in play for the next drop.
        runAction(Sequence::create(CallFunc::create([leader]() { leader->moveToHolePosition(); }),
                                   DelayTime::create(0.5f), createEndSpriteMoveAction(piece, last),
                                   CallFunc::create([piece]() {
                                       piece->done = false;
                                       piece->clickable = true;
                                   }),
                                   nullptr));
    }
    // A correct hop in the middle of the path also returns false; true is kept for the end of the
    // path.
    return last;
}

// ---- dark holes ----

bool AttributeBasedQuizLayer::processDarkHole(Node* node) {
    auto* piece = asSprite(node);
    AttributeSpriteSchema* record = getSchema(node);
    if (!piece || !record) return false;
    const int threshold = thresholdOf(record, HoleKeys::PegHoleOverlap, kDefaultDarkHoleOverlap);

    Node* holeNode = nullptr;
    const std::vector<Node*> candidates = record->peers;
    for (Node* candidate : candidates) {
        AttributeSpriteSchema* candidateRecord = getSchema(candidate);
        if (!candidateRecord || candidateRecord->darkHolePoints.empty()) continue;
        // Takes the first linked hole with places left, not the best one. The overlap must exceed
        // the threshold: at the default, exactly 50 is still a miss, whereas the peg test accepts
        // equality.
        if (Common::DomUtils::spriteSrcOverlapPercentage(piece, candidate) > static_cast<float>(threshold)) {
            holeNode = candidate;
            break;
        }
    }

    if (!holeNode) {
        // The pulses are stopped first so that they do not work against the ScaleTo that restores
        // the recorded scale.
        piece->stopActionByTag(kPulseActionTagA);
        piece->stopActionByTag(kPulseActionTagB);
        onIncorrectSpriteDrop(piece);
        onNonSolutionSpriteClicked(piece);
        piece->runAction(Sequence::create(CallFunc::create([piece]() { piece->moveToHomePosition(); }),
                                          ScaleTo::create(0.2f, record->scale), nullptr));
        return false;
    }

    piece->draggable = false;
    piece->floatsUp = false;
    piece->clickable = false;
    piece->homePositions.clear();

    AttributeSpriteSchema* holeRecord = getSchema(holeNode);
    // The hole's own position is used if trimming leaves no place to take.
    Vec2 place = holeNode->getPosition();
    for (Node* peer : candidates) {
        AttributeSpriteSchema* peerRecord = getSchema(peer);
        if (!peerRecord) continue;
        // One place per linked piece: extra places are never filled.
        if (peerRecord->darkHolePoints.size() > peerRecord->peers.size())
            peerRecord->darkHolePoints.resize(peerRecord->peers.size());
        if (peer == holeNode && !peerRecord->darkHolePoints.empty()) {
            place = peerRecord->darkHolePoints.back();
            peerRecord->darkHolePoints.pop_back();
        }
    }

    if (holeRecord->darkHolePoints.empty()) {
        // The hole is full. Its pieces are done unless one of them still belongs to another hole
        // that waits for pieces.
        bool othersWaiting = false;
        for (Node* x : holeRecord->peers) {
            AttributeSpriteSchema* xRecord = getSchema(x);
            if (!xRecord) continue;
            for (Node* y : xRecord->peers)
                if (y != holeNode && isPending(y)) othersWaiting = true;
        }
        if (!othersWaiting) {
            const std::vector<Node*> peers = holeRecord->peers;
            // The dropped piece is left out of the direct removal because its own end-of-move
            // callback credits it.
            for (Node* x : peers) {
                removePeerSolutionSprites(x, piece);
                if (x != piece) removeSolutionSprite(x);
            }
        }
        removeSolutionSprite(holeNode);
    }

    // Computed after the removals above, so that it reflects what they leave pending.
    const bool last = isPending(piece) && pendingSolutions.size() <= 1;
    // A selectedScale of -1 means the piece keeps its size; otherwise the end of the move waits
    // for both steps, 0.8 seconds in all.
    if (record->selectedScale == -1.0f) {
        piece->runAction(
            Sequence::create(MoveTo::create(0.4f, place), createEndSpriteMoveAction(piece, last), nullptr));
    } else {
        piece->runAction(Sequence::create(MoveTo::create(0.4f, place), ScaleTo::create(0.4f, record->selectedScale),
                                          createEndSpriteMoveAction(piece, last), nullptr));
    }
    piece->touchBeginFeedback.clear();
    piece->touchEndFeedback.clear();
    return true;
}

// ---- end of a move ----

CallFunc* AttributeBasedQuizLayer::createEndSpriteMoveAction(Node* node, bool last) {
    // Decided when the action is built, not when it runs, so callers must update pendingSolutions
    // first. The empty test covers a piece that was not pending itself, for which last is false.
    // With manualCompletion set, the quiz is never completed from here.
    if ((last || pendingSolutions.empty()) && !manualCompletion)
        return CallFunc::create([this, node]() { endSpriteMoveActionWithQuizCompleteCallback(node); });
    return CallFunc::create([this, node]() { endSpriteMoveActionToHoleCallback(node); });
}

void AttributeBasedQuizLayer::endSpriteMoveActionToHoleCallback(Node* node) {
    log("endSpriteMoveActionToHoleCallback:s");
    endSpriteMoveActionToHole(node);
    log("endSpriteMoveActionToHoleCallback:e");
}

void AttributeBasedQuizLayer::endSpriteMoveActionToHole(Node* node) {
    log("endSpriteMoveActionToHole:s");
    // A piece that reaches its hole is credited through the same call as a tapped answer.
    onSolutionSpriteClicked(node);
    showSparkle(node);
    log("endSpriteMoveActionToHole:e");
}

void AttributeBasedQuizLayer::endSpriteMoveActionWithQuizCompleteCallback(Node* node) {
    log("endSpriteMoveActionWithQuizCompleteCallback:s");
    // The last piece is credited before completion is announced, so completion sees its result.
    endSpriteMoveActionToHole(node);
    onQuizProcessingComplete();
    log("endSpriteMoveActionWithQuizCompleteCallback:e");
}

}  // namespace Quiz
}  // namespace QvApp

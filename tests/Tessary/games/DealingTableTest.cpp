// The dealing table (DealingTable.h): each row deals its game from seeds 1..N in one program and
// looks at every deal before a child touches it. The quiz rows are here; the activities' rows are in
// tests/Playfold/games/framework/DealingRows.cpp.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "2d/Sprite.h"
#include "DealingTable.h"
#include "OneHarnessPerProcess.h"
#include "ScreenPixels.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "games/literacy/JigsawWordQuiz.h"
#include "games/puzzles/MemoryGame.h"
#include "games/puzzles/TrickyMaze.h"
#include "puzzles/HuntPlay.h"
#include "renderer/Texture2D.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

using QvApp::Quiz::AttributeBasedQuizLayer;
using QvApp::Quiz::AttributeQuizBaseSprite;
namespace HoleKeys = QvApp::Quiz::HoleKeys;

namespace {

cocos2d::Rect windowBox() {
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    return cocos2d::Rect(o.x, o.y, v.width, v.height);
}

bool shows(cocos2d::Node* node) {
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node->getParent() != nullptr;
}

bool isHole(cocos2d::Node* node) {
    const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(node);
    return record && record->isHole;
}

// The pending answers that are no holes.
std::vector<cocos2d::Node*> pendingAnswers(AttributeBasedQuizLayer* quiz) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* node : quiz->pendingSolutions)
        if (!isHole(node)) out.push_back(node);
    return out;
}

// Kuhn's augmenting path: gives `piece` a hole, moving earlier pieces to other holes of theirs.
bool assign(size_t piece, const std::vector<std::vector<cocos2d::Node*>>& candidates,
            std::map<cocos2d::Node*, size_t>& holder, std::vector<bool>& tried,
            const std::vector<cocos2d::Node*>& holeIds) {
    for (cocos2d::Node* hole : candidates[piece]) {
        const size_t h = static_cast<size_t>(std::find(holeIds.begin(), holeIds.end(), hole) - holeIds.begin());
        if (tried[h]) continue;
        tried[h] = true;
        auto it = holder.find(hole);
        if (it == holder.end() || assign(it->second, candidates, holder, tried, holeIds)) {
            holder[hole] = piece;
            return true;
        }
    }
    return false;
}

std::string describeAt(cocos2d::Node* node) {
    std::ostringstream out;
    out << GameSession::describe(node) << " at " << std::lround(node->getPositionX()) << ","
        << std::lround(node->getPositionY());
    return out.str();
}

}  // namespace

bool showsInTheWindow(cocos2d::Node* node) {
    return node && shows(node) && windowBox().containsPoint(GameSession::centreOf(node));
}

std::string answersOnTheBoard(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    // A hole may be the answer itself (a sorting bin is, until it is full). Answers may come out
    // one at a time (the rest wait off the window), but one is out to be found.
    if (quiz->pendingSolutions.empty()) return "no right answer on the board";
    for (cocos2d::Node* answer : quiz->pendingSolutions)
        if (showsInTheWindow(answer)) return "";
    return "none of the " + std::to_string(quiz->pendingSolutions.size()) + " answers is on show, " +
           describeAt(quiz->pendingSolutions.front()) + " among them";
}

std::string piecesHavePlaces(GameSession& s, bool startsApart) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    std::vector<cocos2d::Node*> pegPieces;
    std::vector<std::vector<cocos2d::Node*>> pegCandidates;
    std::vector<cocos2d::Node*> holeIds;
    for (cocos2d::Node* node : quiz->sprites) {
        auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(node);
        const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(node);
        if (!piece || !record || record->isHole || !piece->draggable || piece->done) continue;
        if (!showsInTheWindow(node)) continue;  // waits off the window for its turn
        const auto& a = record->attributes;
        std::vector<cocos2d::Node*> candidates;
        const bool peg = a.count(HoleKeys::PegHoleHash) || a.count(HoleKeys::PegHoleVmHash);
        if (peg) {
            // A peg piece matching no hole is a distractor, never pending.
            if (!isPending(s, node)) continue;
            candidates = piece->alternativeHoles;
            if (piece->boundHole &&
                std::find(candidates.begin(), candidates.end(), piece->boundHole) == candidates.end())
                candidates.push_back(piece->boundHole);
        } else if (a.count(HoleKeys::DarkHoleHash)) {
            // A dark-hole piece goes into a linked hole with places in it (a sorting bin). It is
            // needed when it is an answer itself or its hole is one; otherwise it is a distractor.
            bool needed = isPending(s, node);
            for (cocos2d::Node* peer : record->peers) needed = needed || isPending(s, peer);
            if (!needed) continue;
            for (cocos2d::Node* peer : record->peers) {
                const QvApp::Schema::AttributeSpriteSchema* hole = AttributeBasedQuizLayer::getSchema(peer);
                if (hole && !hole->darkHolePoints.empty()) candidates.push_back(peer);
            }
        } else {
            continue;  // not dropped into holes
        }
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [](cocos2d::Node* hole) { return !showsInTheWindow(hole); }),
                         candidates.end());
        if (candidates.empty()) return "the piece " + describeAt(node) + " has no place on show to go to";
        if (!peg) continue;
        // Dealt over its own place, the piece would be placed by the first touch that lifts it.
        if (!startsApart) {
            pegPieces.push_back(node);
            pegCandidates.push_back(candidates);
            for (cocos2d::Node* hole : candidates)
                if (std::find(holeIds.begin(), holeIds.end(), hole) == holeIds.end()) holeIds.push_back(hole);
            continue;
        }
        const auto overlapKey = a.find(HoleKeys::PegHoleOverlap);
        const float threshold =
            overlapKey == a.end() ? 60.0f : static_cast<float>(std::atoi(overlapKey->second.c_str()));
        for (cocos2d::Node* hole : candidates)
            if (QvApp::Common::DomUtils::spriteOverlapPercentage(node, hole) >= threshold)
                return "the piece " + describeAt(node) + " is dealt onto its place " + describeAt(hole);
        pegPieces.push_back(node);
        pegCandidates.push_back(candidates);
        for (cocos2d::Node* hole : candidates)
            if (std::find(holeIds.begin(), holeIds.end(), hole) == holeIds.end()) holeIds.push_back(hole);
    }
    std::map<cocos2d::Node*, size_t> holder;
    for (size_t i = 0; i < pegPieces.size(); ++i) {
        std::vector<bool> tried(holeIds.size(), false);
        if (!assign(i, pegCandidates, holder, tried, holeIds))
            return std::to_string(pegPieces.size()) + " pieces for " + std::to_string(holeIds.size()) +
                   " places: the piece " + describeAt(pegPieces[i]) + " is left without a free place";
    }
    return "";
}

namespace {

// What names a piece for the child: its catalogue object, else its picture.
std::string pictureOf(cocos2d::Node* node) {
    const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(node);
    if (!record) return GameSession::describe(node);
    if (record->object) return record->object->id;
    if (!record->objectId.empty()) return record->objectId;
    return record->imageUri.empty() ? record->selector : record->imageUri;
}

// Whether the centres lie on one line across (`across`) or down, apart from each other along it.
bool inOneLine(const std::vector<cocos2d::Vec2>& centres, bool across, float tolerance) {
    for (size_t i = 1; i < centres.size(); ++i) {
        const float off = across ? centres[i].y - centres[0].y : centres[i].x - centres[0].x;
        if (std::abs(off) > tolerance) return false;
    }
    return true;
}

}  // namespace

std::string answerDealtInOrder(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "";
    // The pieces that go to one place each, that place on show.
    std::vector<std::pair<cocos2d::Node*, cocos2d::Node*>> pairs;
    for (cocos2d::Node* node : quiz->sprites) {
        auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(node);
        if (!piece || !piece->draggable || piece->done || !piece->boundHole || !showsInTheWindow(node)) continue;
        if (!isPending(s, node) || !showsInTheWindow(piece->boundHole)) continue;
        const auto& others = piece->alternativeHoles;
        if (others.size() > 1 || (others.size() == 1 && others.front() != piece->boundHole)) continue;
        pairs.emplace_back(node, piece->boundHole);
    }
    if (pairs.size() < 3) return "";
    // Places in a row (or a column) and the pieces in one too: the pieces in the places' order show
    // the answer before the child has moved one.
    for (bool across : {true, false}) {
        std::vector<cocos2d::Vec2> pieces, places;
        float tolerance = 0;
        for (const auto& [piece, place] : pairs) {
            pieces.push_back(GameSession::centreOf(piece));
            places.push_back(GameSession::centreOf(place));
            const cocos2d::Size size = screenBox(place).size;
            tolerance = std::max(tolerance, 0.25f * (across ? size.height : size.width));
        }
        if (!inOneLine(pieces, across, tolerance) || !inOneLine(places, across, tolerance)) continue;
        auto along = [across](const cocos2d::Vec2& p) { return across ? p.x : p.y; };
        std::vector<size_t> order(pairs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return along(pieces[a]) < along(pieces[b]); });
        bool same = true;
        for (size_t k = 1; k < order.size(); ++k)
            same = same && along(places[order[k - 1]]) < along(places[order[k]]);
        if (same) {
            std::string names;
            for (size_t i : order) names += (names.empty() ? "" : ", ") + pictureOf(pairs[i].first);
            return "the pieces are dealt in their places' order (" + names + "): the answer shows already";
        }
    }
    return "";
}

std::string dealCanBeFinished(GameSession& s) {
    const std::string answers = answersOnTheBoard(s);
    return answers.empty() ? piecesHavePlaces(s, true) : answers;
}

namespace {

// The three slices must not be dealt in their own slots: a slice may not be dropped back on the
// slot it was dealt into, so a solved deal, once touched, could never be mended. Nor may two slices
// lie side by side in their picture's order: the two thirds would show most of the picture whole
// beside a piece of it, the picture twice in a row.
std::string slicesDealtOutOfOrder(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::JigsawWordQuiz*>(s.currentQuiz());
    if (!quiz) return "no jigsaw word quiz on show";
    std::vector<cocos2d::Node*> tiles = s.findAll("imgTiles");
    if (tiles.size() != static_cast<size_t>(QvApp::Quiz::JigsawWordQuiz::Columns))
        return "not three slices on the board";
    if (quiz->isPictureWhole()) return "the picture is dealt already whole";
    // The part of the picture each slice shows, read from its picture, left to right on the board.
    std::sort(tiles.begin(), tiles.end(),
              [](cocos2d::Node* a, cocos2d::Node* b) { return a->getPositionX() < b->getPositionX(); });
    auto cut = [](cocos2d::Node* tile, const char* key) {
        const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(tile);
        return record ? std::atof(QvApp::Common::Utilities::getArgMap(record->imageUri)[key].c_str()) : -1.0;
    };
    for (size_t i = 1; i < tiles.size(); ++i)
        if (std::fabs(cut(tiles[i], "x") - (cut(tiles[i - 1], "x") + cut(tiles[i - 1], "w"))) < 0.5)
            return "slices " + std::to_string(i - 1) + " and " + std::to_string(i) +
                   " are dealt side by side in the picture's order: the board shows the picture twice";
    return answersOnTheBoard(s);
}

// The slices wait apart from their holes, never stacked in the order they fit in: the two halves of a
// letter one above the other, touching, show the finished letter before the child has done anything.
std::string slicesWaitOutOfOrder(GameSession& s) {
    std::vector<cocos2d::Node*> slices = s.findAll("jigsawSlice");
    if (slices.size() < 2) return "fewer than two slices on the board";
    auto index = [](cocos2d::Node* slice) {
        const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(slice);
        return record ? std::atoi(QvApp::Common::Utilities::getArgMap(record->imageUri)["idx"].c_str()) : -1;
    };
    std::vector<cocos2d::Node*> holes = s.findAll("jigsawHole");
    if (holes.size() != slices.size()) return "not a hole for every slice";
    std::sort(slices.begin(), slices.end(), [&](cocos2d::Node* a, cocos2d::Node* b) { return index(a) < index(b); });
    std::sort(holes.begin(), holes.end(), [&](cocos2d::Node* a, cocos2d::Node* b) { return index(a) < index(b); });
    // In the order they fit in: each next slice stands above or below the one before as its hole does.
    bool inOrder = true;
    for (size_t i = 1; i < slices.size(); ++i)
        inOrder = inOrder && (slices[i]->getPositionY() < slices[i - 1]->getPositionY()) ==
                                 (holes[i]->getPositionY() < holes[i - 1]->getPositionY());
    if (inOrder) return "the slices wait stacked in the order they fit in: the picture shows whole";
    return dealCanBeFinished(s);
}

// One picture is the answer.
std::string oneOddPicture(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    const size_t answers = pendingAnswers(quiz).size();
    if (answers != 1) return std::to_string(answers) + " answers on the board, not one";
    return answersOnTheBoard(s);
}

std::string nameOf(cocos2d::Node* node) {
    const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(node);
    if (!record) return "";
    return record->object ? record->object->audioId : record->objectId;
}

// Each row holds one answer, and it is the one picture whose name no other picture of its row shares.
std::string oneOddPicturePerRow(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    const std::vector<cocos2d::Node*> pictures = s.findAll("oddInRowPicture");
    std::map<long, std::vector<cocos2d::Node*>> rows;
    for (cocos2d::Node* picture : pictures) rows[std::lround(picture->getPositionY())].push_back(picture);
    if (rows.empty()) return "no pictures";
    for (const auto& [y, row] : rows) {
        std::vector<cocos2d::Node*> answers;
        for (cocos2d::Node* picture : row)
            if (isPending(s, picture)) answers.push_back(picture);
        if (answers.size() != 1)
            return "the row at y " + std::to_string(y) + " holds " + std::to_string(answers.size()) + " answers";
        for (cocos2d::Node* picture : row)
            if (picture != answers.front() && nameOf(picture) == nameOf(answers.front()))
                return "the answer " + nameOf(answers.front()) + " at y " + std::to_string(y) +
                       " has a twin in its row";
    }
    return answersOnTheBoard(s);
}

// A board of balloons in rows: the question bubble shows in the window with what is asked, and the
// rows hold as many balloons each (one fewer in a row at most), so that none looks half empty.
std::string balloonRowsFilledAndAsked(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    cocos2d::Node* bubble = quiz->getHintBubble();
    if (!bubble || !shows(bubble) || bubble->getChildrenCount() == 0 ||
        !windowBox().containsPoint(QvApp::Common::DomUtils::getWorldBoundingBox(bubble).origin))
        return "no question bubble on show";
    // The bubble's cue reads "all the balloons": every balloon it draws has the colour of one on show,
    // and every colour on show is among them (a part of them reads "pop these").
    std::vector<cocos2d::Color3B> shown;
    for (cocos2d::Node* child : quiz->getChildren())
        if (AttributeBasedQuizLayer::getSchema(child) && shows(child))
            for (cocos2d::Node* fill : QvApp::Common::DomUtils::querySelectorAll(child, "balloon_fill")) shown.push_back(fill->getColor());
    const std::vector<cocos2d::Node*> cue = QvApp::Common::DomUtils::querySelectorAll(bubble, "balloon_fill");
    if (cue.empty()) return "the question bubble shows no balloon";
    for (cocos2d::Node* fill : cue) {
        const cocos2d::Color3B c = fill->getColor();
        if (std::find(shown.begin(), shown.end(), c) == shown.end())
            return "the question bubble shows a balloon coloured " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                   std::to_string(c.b) + ", which no balloon on show has";
    }
    for (const cocos2d::Color3B& c : shown)
        if (std::none_of(cue.begin(), cue.end(), [&](cocos2d::Node* fill) { return fill->getColor() == c; }))
            return "the question bubble leaves out the colour " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                   std::to_string(c.b) + " of a balloon on show";
    // The bunch reads as balloons, not a striped blob: each balloon of it shows a good part of its own
    // body on the screen, looked at over a grid of points inside its oval (a rim left for the outline).
    ScreenPixels frame;
    if (!frame.capture(s, "dealing", "balloon_bunch")) return "no screenshot of the bunch";
    for (cocos2d::Node* fill : cue) {
        const cocos2d::Size size = fill->getContentSize();
        const cocos2d::Color3B c = fill->getColor();
        // The body's shading darkens its colour towards the foot and the sheen lightens it a little.
        auto own = [](int got, int want) { return got >= 0.6f * want - 12 && got <= want + 40; };
        int inside = 0, showing = 0;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const float u = (i + 0.5f) / 12 * 2 - 1, v = (j + 0.5f) / 12 * 2 - 1;
                if (u * u + v * v > 0.8f * 0.8f) continue;
                ++inside;
                const cocos2d::Vec2 p = ScreenPixels::pixelOf(fill->convertToWorldSpace(
                    cocos2d::Vec2((u + 1) / 2 * size.width, (v + 1) / 2 * size.height)));
                const cocos2d::Color4B got = frame.at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
                if (own(got.r, c.r) && own(got.g, c.g) && own(got.b, c.b)) ++showing;
            }
        if (showing < 0.4f * inside)
            return "a balloon of the bunch coloured " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                   std::to_string(c.b) + " shows " + std::to_string(showing) + " of " + std::to_string(inside) +
                   " points of its body";
    }
    std::vector<float> heights;
    for (cocos2d::Node* child : quiz->getChildren()) {
        const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(child);
        if (record && record->object && shows(child))
            heights.push_back(child->getParent()->convertToWorldSpace(child->getPosition()).y);
    }
    if (heights.empty()) return "no balloons";
    std::sort(heights.begin(), heights.end());
    std::vector<int> rows(1, 0);
    for (size_t i = 0; i < heights.size(); ++i) {
        if (i > 0 && heights[i] - heights[i - 1] > 8.0f) rows.push_back(0);
        ++rows.back();
    }
    const auto [fewest, most] = std::minmax_element(rows.begin(), rows.end());
    if (*most - *fewest > 1) {
        std::string counts;
        for (int n : rows) counts += (counts.empty() ? "" : " + ") + std::to_string(n);
        return "balloon rows of " + counts + " (bottom first)";
    }
    return answersOnTheBoard(s);
}

// The candy girl's bowl, before anything is popped, gives no balloon away: no candy colour in it is
// the asked balloon's more often than another balloon's (three candies of the asked colour let a
// child match the colour instead of reading the number).
std::string theBowlGivesNothingAway(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    // "common/scenes/scene179/candy_orange.png" is an orange candy.
    auto candyColour = [](const std::string& path) {
        const size_t at = path.rfind("candy_"), dot = path.rfind('.');
        return at == std::string::npos || dot == std::string::npos || dot < at ? std::string()
                                                                                : path.substr(at + 6, dot - at - 6);
    };
    auto carried = [&](cocos2d::Node* balloon) {
        auto* candy = dynamic_cast<cocos2d::Sprite*>(QvApp::Common::DomUtils::querySelector(balloon, "balloon_candy"));
        return candy && candy->getTexture() ? candyColour(candy->getTexture()->getPath()) : std::string();
    };
    const std::vector<cocos2d::Node*> asked = pendingAnswers(quiz);
    if (asked.size() != 1) return std::to_string(asked.size()) + " balloons asked";
    const std::string answer = carried(asked.front());
    if (answer.empty()) return "the asked balloon carries no candy";
    cocos2d::Rect bowl;
    std::vector<cocos2d::Node*> loose;
    for (cocos2d::Node* child : quiz->getChildren()) {
        const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(child);
        if (!record || record->object || !shows(child)) continue;
        const std::string colour = candyColour(record->imageUri);
        if (colour == "bowl")
            bowl = screenBox(child);
        else if (!colour.empty())
            loose.push_back(child);
    }
    if (bowl.size.width <= 0) return "no bowl on show";
    std::map<std::string, int> inBowl;
    for (cocos2d::Node* candy : loose) {
        const cocos2d::Rect box = screenBox(candy);
        if (bowl.containsPoint(cocos2d::Vec2(box.getMidX(), box.getMidY())))
            ++inBowl[candyColour(AttributeBasedQuizLayer::getSchema(candy)->imageUri)];
    }
    for (cocos2d::Node* balloon : quiz->getChildren()) {
        const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(balloon);
        const std::string other = record && record->object ? carried(balloon) : std::string();
        if (!other.empty() && other != answer && inBowl[answer] > inBowl[other])
            return "the bowl holds " + std::to_string(inBowl[answer]) + " " + answer + " candies (the asked balloon's) and " +
                   std::to_string(inBowl[other]) + " " + other;
    }
    return answersOnTheBoard(s);
}

// Every face shows on exactly two cards, or an even number of them.
std::string everyCardHasATwin(GameSession& s) {
    const std::vector<cocos2d::Node*> faces = s.findAll(QvApp::Quiz::MemoryGame::CardFaceSelector);
    const std::vector<cocos2d::Node*> backs = s.findAll(QvApp::Quiz::MemoryGame::CardBackSelector);
    if (faces.size() < 4 || faces.size() != backs.size())
        return std::to_string(faces.size()) + " faces for " + std::to_string(backs.size()) + " cards";
    // A face is its picture: the texture and the part of it the card shows.
    std::map<std::pair<cocos2d::Texture2D*, std::string>, int> count;
    for (cocos2d::Node* face : faces)
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(face)) {
            const cocos2d::Rect r = sprite->getTextureRect();
            std::ostringstream part;
            part << r.origin.x << "," << r.origin.y << "," << r.size.width << "," << r.size.height;
            ++count[{sprite->getTexture(), part.str()}];
        }
    for (const auto& face : count)
        if (face.second % 2 != 0) return "a face shows on " + std::to_string(face.second) + " cards";
    for (cocos2d::Node* back : backs)
        if (!showsInTheWindow(back)) return "the card " + describeAt(back) + " is not on show";
    return "";
}

// The figure stands in the maze's start cell and a walk through the passages reaches the exit.
std::string theMazeHasAWayOut(GameSession& s) {
    auto* maze = dynamic_cast<QvApp::Quiz::TrickyMaze*>(s.currentQuiz());
    if (!maze || !maze->getFigure()) return "no maze with its figure on show";
    if (!showsInTheWindow(maze->getFigure())) return "the figure is not on show";
    const QvApp::Quiz::MazeCell start = maze->getCellInfo(static_cast<int>(maze->getFigure()->getPositionX()),
                                                          static_cast<int>(maze->getFigure()->getPositionY()));
    if (start.row != maze->getRows() - 1 || start.column != 0) return "the figure does not stand in the start cell";
    const std::vector<int> walk = depthFirstWalk(*maze);
    if (walk.empty() || walk.back() != maze->getColumns() - 1) return "no way through the passages to the exit";
    if (!windowBox().containsPoint(mazeCellCentre(*maze, walk.back()))) return "the exit lies outside the window";
    return "";
}

// Copies that drift together in a row: each one inside the window (or, drifting, on its way out of
// it or back in at a side, never above or below it) and clear of the home, next and hint buttons, no
// two overlapping (one tap would feed both), and the row spread in equal steps of at least a copy's
// width, which it keeps only while every copy drifts at the same speed: copies drifting apart
// unevenly would meet later.
std::string copiesApartAndInReach(GameSession& s) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return "no attribute-based quiz on show";
    const std::vector<cocos2d::Node*> copies = pendingAnswers(quiz);
    if (copies.empty()) return "no right answer on the board";
    std::vector<cocos2d::Node*> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton"})
        for (cocos2d::Node* button : s.findAll(name)) buttons.push_back(button);
    if (buttons.size() < 3) return "home, next and hint are not all on the page";
    const cocos2d::Rect window = windowBox();
    for (size_t i = 0; i < copies.size(); ++i) {
        const cocos2d::Rect box = screenBox(copies[i]);
        auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(copies[i]);
        const bool drifting = sprite && sprite->movesHorizontally();
        const bool across = drifting || (box.getMinX() >= window.getMinX() && box.getMaxX() <= window.getMaxX());
        if (!across || box.getMinY() < window.getMinY() || box.getMaxY() > window.getMaxY())
            return "the copy " + describeAt(copies[i]) + " runs off the window";
        for (cocos2d::Node* button : buttons) {
            const cocos2d::Rect b = screenBox(button);
            const float w = std::min(box.getMaxX(), b.getMaxX()) - std::max(box.getMinX(), b.getMinX());
            const float h = std::min(box.getMaxY(), b.getMaxY()) - std::max(box.getMinY(), b.getMinY());
            if (w > 2.0f && h > 2.0f)
                return "the copy " + describeAt(copies[i]) + " lies under " + GameSession::describe(button);
        }
        for (size_t j = i + 1; j < copies.size(); ++j)
            if (box.intersectsRect(screenBox(copies[j])))
                return "the copies " + describeAt(copies[i]) + " and " + describeAt(copies[j]) + " overlap";
    }
    std::vector<cocos2d::Node*> row = copies;
    std::sort(row.begin(), row.end(),
              [](cocos2d::Node* a, cocos2d::Node* b) { return a->getPositionX() < b->getPositionX(); });
    float widest = 0.0f;
    for (cocos2d::Node* copy : row) widest = std::max(widest, screenBox(copy).size.width);
    // The grid lays the places on whole points: its steps differ by a point at most.
    for (size_t k = 1; k < row.size(); ++k) {
        const float step = GameSession::centreOf(row[k]).x - GameSession::centreOf(row[k - 1]).x;
        const float first = GameSession::centreOf(row[1]).x - GameSession::centreOf(row[0]).x;
        if (step < widest || std::abs(step - first) > 1.5f)
            return "the copies " + describeAt(row[k - 1]) + " and " + describeAt(row[k]) + " are " +
                   std::to_string(step) + " apart, the first two " + std::to_string(first);
    }
    return "";
}

std::vector<DealRow> quizDealRows() {
    auto row = [](const char* quiz, DealCheck check) { return DealRow{quiz, "", "", std::move(check)}; };
    auto tapRow = [](const char* quiz) { return DealRow{quiz, "", "", dealCanBeFinished, 24}; };
    return {
        // jigsaws and join the pieces
        row("JigsawWordQuiz", slicesDealtOutOfOrder),
        row("JigsawPuzzle", dealCanBeFinished),
        row("JigsawJumbleQuiz", dealCanBeFinished),
        row("JigsawV2Quiz", slicesWaitOutOfOrder),
        row("JoinThePiecesQuiz", dealCanBeFinished),
        // sequences
        row("BubbleSequenceQuiz", dealCanBeFinished),
        row("SequenceCrawlQuiz", dealCanBeFinished),
        row("CaterpillarMatchQuiz", dealCanBeFinished),
        row("WhatComesNext", dealCanBeFinished),
        row("AscendingDescendingQuiz", dealCanBeFinished),
        // memory
        row("MemoryGame", everyCardHasATwin),
        // sorting
        row("SortItOut", dealCanBeFinished),
        row("SortTheObjectsQuiz", dealCanBeFinished),
        row("SortTheObjectsV2Quiz", dealCanBeFinished),
        // bingo boards
        row("BingoQuiz", dealCanBeFinished),
        row("BingoQuizV2", dealCanBeFinished),
        row("ThemeBingoQuiz", dealCanBeFinished),
        // odd one out
        row("OddOneOut", oneOddPicture),
        row("OddOneOutV2Quiz", oneOddPicturePerRow),
        row("OddInGroupQuiz", oneOddPicture),
        row("OddItems", dealCanBeFinished),
        // maze
        row("TrickyMaze", theMazeHasAWayOut),
        // other pieces dealt beside their places
        row("DragToMatchQuiz", dealCanBeFinished),
        row("MatchItemsGridQuiz", dealCanBeFinished),
        row("MatchItemsGridV2Quiz", dealCanBeFinished),
        row("MatchTheShadow", dealCanBeFinished),
        row("MatchTheShadowActivity", dealCanBeFinished),
        row("SequentialMatchTheShadow", dealCanBeFinished),
        row("VerticalMatchQuiz", dealCanBeFinished),
        row("VerticalMatch", dealCanBeFinished),
        row("BuildTheToysQuiz", dealCanBeFinished),
        row("BuildTheToysQuizV2", dealCanBeFinished),
        row("BuildRobotQuiz", dealCanBeFinished),
        row("FillShapeHolesQuiz", dealCanBeFinished),
        // balloons floating in rows: the set of six to burst all (a page keeps its set through
        // reloads, so the link names it)
        DealRow{"BalloonPopV2Quiz_burst_all", quizLink("BalloonPopV2Quiz") + "&set_id=burst_all", "movingChrome",
                balloonRowsFilledAndAsked, 6},
        DealRow{"BalloonPopQuiz_burst_all", quizLink("BalloonPopQuiz") + "&set_id=burst_all", "NavigationMenu",
                balloonRowsFilledAndAsked, 6},
        // the candy girl's balloons: her bowl tells nothing of the asked one
        DealRow{"BalloonPopV3Quiz", "", "", theBowlGivesNothingAway, 12},
        row("ShapesMatchingQuiz", dealCanBeFinished),
        row("PuzzleManiaQuiz", dealCanBeFinished),
        row("MissingObjects", dealCanBeFinished),
        row("BeforeAfterNumberQuiz", dealCanBeFinished),
        row("MonkeyQuiz", dealCanBeFinished),
        row("BasicCrossWordQuiz", dealCanBeFinished),
        [&] {
            DealRow truck = row("WordRecognitionQuiz", dealCanBeFinished);
            truck.settle = 2.5f;  // the truck with its containers drives in for 2 s
            return truck;
        }(),
        [&] {
            // copies of one object drifting in a row over the buttons, out of the window and back in
            DealRow shark = row("FeedTheSharkQuiz", copiesApartAndInReach);
            shark.settle = 3.0f;  // the row has drifted a while: copies at different speeds show it
            return shark;
        }(),
        // answers dealt among distractors, tapped: fewer deals, each board is one draw
        tapRow("SameVsDifferent"),
        tapRow("HopQuiz"),
        tapRow("TickTockQuiz"),
        tapRow("HiddenItems"),
        tapRow("CutItOffQuiz"),
        tapRow("NumberNamesQuiz"),
        tapRow("NumberNamesV2Quiz"),
        tapRow("ComparisonQuiz"),
        tapRow("CountComparisonQuiz"),
        tapRow("EvenOddHopQuiz"),
        tapRow("NumberLineQuiz"),
        tapRow("HelloPhoneticsQuiz"),
        tapRow("RhymingObjectsQuiz"),
        tapRow("AlienColorMatchQuiz"),
        tapRow("MumAndBabyQuiz"),
        tapRow("FiveSensesQuiz"),
        tapRow("HomeSweetHomeQuiz"),
        tapRow("HealthIsWealthQuiz"),
        tapRow("LifeCycleQuiz"),
        tapRow("StatesOfMatterQuiz"),
        tapRow("FloatSinkQuiz"),
        tapRow("BodyPartsQuiz"),
    };
}

}  // namespace

TEST_P(DealingTable, EveryDealCanBeFinished) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const DealRow& row = GetParam();
    GameSession s("");
    ASSERT_TRUE(s.started());
    const std::string link = row.link.empty() ? quizLink(row.name) : row.link;
    // What shows the deal on the board: the quiz layer, or the activity's node.
    auto board = [&]() -> cocos2d::Node* {
        if (!row.ready.empty()) return s.find(row.ready);
        return s.currentQuizName() == row.name ? s.currentQuiz() : nullptr;
    };
    std::vector<std::string> faults;
    for (int seed = 1; seed <= row.deals; ++seed) {
        QvApp::Common::Utilities::setRandomSeed(static_cast<uint32_t>(seed));
        // The first deal opens the game from its link, every later one loads the page again.
        if (seed == 1)
            QvApp::Services::Navigator::navigateToUri(link);
        else
            QvApp::Services::Navigator::reloadCurrentPage();
        // A page loaded again may take the same address: the board dealt before is marked.
        cocos2d::Node* dealt = nullptr;
        if (!s.waitUntil(
                [&] {
                    dealt = board();
                    return dealt && dealt->getName() != "dealt";
                },
                5.0f)) {
            faults.push_back("seed " + std::to_string(seed) + ": did not open");
            break;
        }
        s.skipWaiting(row.settle);
        std::string fault = row.check(s);
        if (fault.empty()) fault = answerDealtInOrder(s);
        if (!fault.empty()) faults.push_back("seed " + std::to_string(seed) + ": " + fault);
        dealt->setName("dealt");
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << row.deals << " deals cannot be finished:" << all;
}

INSTANTIATE_TEST_SUITE_P(Quizzes, DealingTable, ::testing::ValuesIn(quizDealRows()), dealRowName);

}  // namespace curiola::games

/*
 * Drives the dot pictures with finger strokes and reads back what the window shows. The dots are
 * found among the quiz layer's children and ordered by their printed labels, so the quiz's own
 * list of dots is not consulted. That order becomes a path of closely spaced points, which the
 * session traces as one stroke once the dots have proved reachable. Separate checks decide whether
 * a node or the question is on screen, and letters are written from their stored strokes.
 */
#include "DotsPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "2d/Label.h"
#include "base/Director.h"
#include "framework/QuizBaseLayer.h"
#include "games/puzzles/DotToDot.h"
#include "PuzzleSteps.h"
#include "WrittenCharacters.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"

using cocos2d::Node;
using cocos2d::Vec2;

namespace curiola::games {

namespace {

// The place of a label in the order: 1 for "1" or "A", 2 for "2" or "B" ...; 0 when unreadable.
int labelOrder(const std::string& text) {
    if (text.empty()) return 0;
    // Only leading digits count, so "12" gives 12, while "0" gives 0 and is reported as unreadable
    // like an empty text.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return std::atoi(text.c_str());
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') return text[0] - 'A' + 1;
    return 0;
}

}  // namespace

std::vector<Node*> dotsInLabelOrder(GameSession& s) {
    std::vector<std::pair<int, Node*>> found;
    QvApp::Quiz::QuizBaseLayer* quiz = s.currentQuiz();
    if (!quiz) {
        ADD_FAILURE() << "no quiz is being played";
        return {};
    }
    for (Node* child : quiz->getChildren()) {
        // A dot and the label inside it carry the same tag, so it is looked up once among the
        // layer's children and once among the dot's.
        if (child->getTag() != QvApp::Quiz::Dots::kDotTag) continue;
        auto* label = dynamic_cast<cocos2d::Label*>(child->getChildByTag(QvApp::Quiz::Dots::kDotTag));
        const int order = label ? labelOrder(label->getString()) : 0;
        if (order == 0) {
            ADD_FAILURE() << "a dot at " << child->getPosition().x << ", " << child->getPosition().y
                          << " shows no number or letter";
            continue;
        }
        found.emplace_back(order, child);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Node*> dots;
    for (size_t i = 0; i < found.size(); ++i) {
        // Catches gaps and duplicates alike: labels 1, 2, 4 fail at the third dot, and so do 1, 2,
        // 2. The dots are still returned, as this check does not stop the test.
        EXPECT_EQ(found[i].first, static_cast<int>(i) + 1) << "the dots' labels run without a gap";
        dots.push_back(found[i].second);
    }
    return dots;
}

std::vector<Vec2> strokeThrough(const std::vector<Node*>& dots, float step) {
    std::vector<Vec2> points;
    for (Node* dot : dots) {
        const Vec2 next = GameSession::centreOf(dot);
        if (!points.empty()) {
            const Vec2 from = points.back();
            // With dots 100 apart and a step of 30 this gives 4 parts of 25, so three points go
            // between them. At least one part is kept for dots on the same spot.
            const int parts = std::max(1, static_cast<int>(std::ceil(from.distance(next) / step)));
            for (int k = 1; k < parts; ++k) points.push_back(from.lerp(next, static_cast<float>(k) / parts));
        }
        points.push_back(next);
    }
    return points;
}

bool connectAllDots(GameSession& s) {
    const std::vector<Node*> dots = dotsInLabelOrder(s);
    if (dots.size() < 2) {
        ADD_FAILURE() << "the picture shows " << dots.size() << " dot(s)";
        return false;
    }
    expectClearOfTheButtons(s, dots, "a dot");
    // Every dot is checked before the finger goes down, so an unreachable one is named instead of
    // spoiling a half-drawn line.
    for (Node* dot : dots) {
        const std::string why = s.unreachable(dot, GameSession::centreOf(dot));
        if (!why.empty()) {
            ADD_FAILURE() << "a dot cannot be touched: " << why;
            return false;
        }
    }
    return s.tracePath(strokeThrough(dots, 0.75f * GameSession::kFingerWidth), 1, dots.front());
}

namespace {

cocos2d::Rect windowBox() {
    const Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    return cocos2d::Rect(o.x, o.y, v.width, v.height);
}

cocos2d::Label* titleOf(Node* node) {
    // The node itself is tried first, then its children depth first; the first label met wins.
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label;
    for (Node* child : node->getChildren())
        if (cocos2d::Label* label = titleOf(child)) return label;
    return nullptr;
}

}  // namespace

bool drawnWholeInTheWindow(Node* node) {
    if (!node || !node->getParent() || node->getDisplayedOpacity() == 0) return false;
    // A hidden or zero-scaled parent hides the node too, though the node's own flags don't show
    // it.
    for (Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0.0f || n->getScaleY() == 0.0f) return false;
    const cocos2d::Rect box = screenBox(node);
    const cocos2d::Rect window = windowBox();
    // Two opposite corners are enough, because both boxes are upright rectangles.
    return box.size.width >= 1.0f && box.size.height >= 1.0f && window.containsPoint(box.origin) &&
           window.containsPoint(Vec2(box.getMaxX(), box.getMaxY()));
}

std::string questionOnShow(GameSession& s) {
    Node* bar = s.currentQuiz() ? s.currentQuiz()->getQuestionBar() : nullptr;
    cocos2d::Label* title = bar ? titleOf(bar) : nullptr;
    if (!title || !drawnWholeInTheWindow(bar) || !drawnWholeInTheWindow(title)) return "";
    std::string text = title->getString();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void writeLetter(GameSession& s, cocos2d::Sprite* sprite) {
    const auto strokes = curiola::test::writtenStrokesInWorld(sprite, 4.0f);
    // A failed assertion leaves only this function; the caller runs on and has to check the
    // outcome itself.
    ASSERT_FALSE(strokes.empty()) << "no written strokes for " << sprite->getTexture()->getPath();
    for (const auto& stroke : strokes) {
        ASSERT_TRUE(s.tracePath(stroke, 1, sprite));
        s.step();
    }
}

}  // namespace curiola::games

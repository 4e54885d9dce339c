// Play-through rows of the scratch cards: strokes across the quiz area one brush height apart until
// more than 85 percent of it is rubbed away. A scratch card counts no attempts and is scored by time,
// so its rows go through the no-attempt table; a tap alone never completes it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "LiteracyRows.h"
#include "TracingPlay.h"
#include "../ScreenPixels.h"

#include "2d/Sprite.h"
#include "dom/DomUtils.h"
#include "base/Director.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/literacy/ScratchPad.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::ScratchPad;

const char* const kFamily = "literacy";
constexpr uint32_t kSeaSeed = 1;  // deals the sea scene to the scratch pad

ScratchPad* scratchPad(GameSession& session) { return dynamic_cast<ScratchPad*>(session.currentQuiz()); }

// Strokes left to right, the first along the bottom of the quiz area, each one brush height above the
// last, until the card is past its threshold; a screenshot half way.
Step scratchTheArea(const std::string& shot) {
    return [shot](GameSession& session) {
        ScratchPad* pad = scratchPad(session);
        ASSERT_NE(pad, nullptr);
        const cocos2d::Vec2 o = pad->getQuizAreaOrigin();
        const cocos2d::Size area = pad->getQuizAreaSize();
        const cocos2d::Size brush = pad->getBrushSize();
        ASSERT_GT(brush.height, 0.0f);
        // Two points a move, each marking a brush-wide cell: moves of two brush widths leave no gap.
        // The stroke ends at the window's edge; a finger moves less than its width a frame.
        const float right = cocos2d::Director::getInstance()->getVisibleOrigin().x +
                            cocos2d::Director::getInstance()->getVisibleSize().width - 1.0f;
        const float length = area.width + brush.width;
        const int moves = std::max(static_cast<int>(area.width / (2.0f * brush.width)) + 2,
                                   static_cast<int>(std::ceil(length / (0.9f * GameSession::kFingerWidth))));
        bool shotTaken = false;
        for (float y = o.y; y < o.y + area.height; y += brush.height) {
            if (scratchPad(session) != pad || pad->getScratchPercentage() > pad->getRevealThreshold()) break;
            session.tracePath({cocos2d::Vec2(o.x, y), cocos2d::Vec2(std::min(o.x + area.width + brush.width, right), y)}, moves);
            if (!shotTaken && y > o.y + area.height / 2) {
                EXPECT_TRUE(session.screenshot(kFamily, shot));
                shotTaken = true;
            }
        }
    };
}

// Once the card is rubbed away the child looks at the scene it hid: each thing of it lies whole in
// the window and clear of the buttons (the sea and the sky that fill the window aside).
void revealedThingsInSight(GameSession& session, ScratchPad* pad, const std::string& sceneId) {
    cocos2d::Node* scene = nullptr;
    for (cocos2d::Node* child : pad->getChildren())
        if (child->getLocalZOrder() == 1 && !child->getChildren().empty()) scene = child;
    ASSERT_NE(scene, nullptr) << "the scene shows once the card is rubbed";
    ASSERT_EQ(QvApp::Common::DomUtils::getSelector(scene), sceneId) << "the row's seed deals another scene";
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Rect window(o.x - 0.5f, o.y - 0.5f, v.width + 1.0f, v.height + 1.0f);
    std::vector<std::pair<std::string, cocos2d::Rect>> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton"})
        if (cocos2d::Node* button = session.find(name)) buttons.emplace_back(name, screenBox(button));
    int things = 0;
    for (cocos2d::Node* thing : scene->getChildren()) {
        const cocos2d::Rect box = screenBox(thing);
        if (box.size.width > v.width / 2 || !thing->isVisible() || thing->getOpacity() == 0) continue;
        ++things;
        const std::string name = GameSession::describe(thing);
        EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
            << name << " at " << box.origin.x << "," << box.origin.y << " is cut by the window's edge";
        for (const auto& [button, b] : buttons) {
            const float w = std::min(box.getMaxX(), b.getMaxX()) - std::max(box.getMinX(), b.getMinX());
            const float h = std::min(box.getMaxY(), b.getMaxY()) - std::max(box.getMinY(), b.getMinY());
            EXPECT_FALSE(w > 2.0f && h > 2.0f) << name << " at " << box.origin.x << "," << box.origin.y << " lies under the "
                                               << button;
        }
    }
    EXPECT_GT(things, 3) << "the scene shows its things";
}

// The pad rubbed away, then the scene it hid looked at.
Step scratchAndLook(const std::string& shot, const std::string& sceneId) {
    return [shot, sceneId](GameSession& session) {
        ScratchPad* pad = scratchPad(session);
        ASSERT_NE(pad, nullptr);
        scratchTheArea(shot)(session);
        revealedThingsInSight(session, pad, sceneId);
        EXPECT_TRUE(session.screenshot(kFamily, shot + "_revealed"));
    };
}

// Where the hidden thing shows on the dark card: the box of the card's points brighter than its
// dark coat, in scene points (the screenshot read back).
bool silhouetteBox(GameSession& session, ScratchPad* pad, cocos2d::Rect* box) {
    ScreenPixels frame;
    if (!frame.capture(session, kFamily, "ScratchFunQuiz_card")) return false;
    const cocos2d::Vec2 o = pad->getQuizAreaOrigin();
    const cocos2d::Size area = pad->getQuizAreaSize();
    const ScreenPixels::Box card = ScreenPixels::boxOf(cocos2d::Rect(o, area));
    int left = card.right, right = card.left, top = card.bottom, bottom = card.top;
    for (int y = card.top; y < card.bottom; ++y)
        for (int x = card.left; x < card.right; ++x) {
            const cocos2d::Color4B c = frame.at(x, y);
            if (c.r + c.g + c.b < 3 * 60) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (left > right) return false;
    const float ppp = ScreenPixels::pixelsPerPoint();
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(o);  // the card's lower left corner in pixels
    *box = cocos2d::Rect(o.x + (left - a.x) / ppp, o.y + (a.y - bottom) / ppp, (right - left) / ppp, (bottom - top) / ppp);
    return true;
}

// A child scratches the grey thing on each dark card until it shows in colour all over: strokes
// across it, close enough that the brush leaves no gap between them. The card then shows what it
// hid and moves on, the last to the scoreboard.
void scratchEveryThingFree(GameSession& session) {
    for (int card = 0; card < 4 && !session.storedScore("ScratchFunQuiz"); ++card) {
        if (!session.waitUntil([&] { return scratchPad(session) || session.storedScore("ScratchFunQuiz"); }, 5.0f)) break;
        ScratchPad* pad = scratchPad(session);
        if (!pad) break;
        session.wait(0.8f);
        const float r = pad->getBrushSize().height / 2;
        ASSERT_GT(r, 0.0f);
        cocos2d::Rect thing;
        ASSERT_TRUE(silhouetteBox(session, pad, &thing)) << "card " << card + 1 << " shows nothing to scratch";
        const float top = thing.getMaxY() - r / 2;
        for (float y = thing.getMinY() + r / 2; y < top + 1.6f * r && scratchPad(session) == pad; y += 1.6f * r)
            session.tracePath({cocos2d::Vec2(thing.getMinX(), std::min(y, top)), cocos2d::Vec2(thing.getMaxX(), std::min(y, top))},
                              static_cast<int>(thing.size.width / 20.0f) + 2);
        // The revealed picture shows whole and at rest (its pulse over) for a moment before the card
        // moves on: frames of 1/60 s counted while the card stays.
        int restingFrames = 0;
        session.waitUntil(
            [&] {
                if (scratchPad(session) != pad) return true;
                for (cocos2d::Node* child : pad->getChildren())
                    if (child->getLocalZOrder() == 1 && child->isVisible() && child->getNumberOfRunningActions() == 0) {
                        ++restingFrames;
                        break;
                    }
                return restingFrames >= 60;
            },
            3.0f);
        EXPECT_GE(restingFrames, 60) << "card " << card + 1 << ": the card moves on before its revealed picture was seen whole";
        EXPECT_TRUE(session.waitUntil(
            [&] { return scratchPad(session) != pad || session.storedScore("ScratchFunQuiz"); }, 3.0f))
            << "card " << card + 1 << ": the thing on it is scratched free and the card does not move on";
        if (scratchPad(session) == pad && !session.storedScore("ScratchFunQuiz")) return;
    }
}

// The scratchable picture of the scratch-to-reveal quiz, while it still hides under its overlay.
QvApp::Quiz::AttributeQuizBaseSprite* scratchablePicture(GameSession& session) {
    if (!session.currentQuiz()) return nullptr;
    std::vector<cocos2d::Node*> stack{session.currentQuiz()};
    while (!stack.empty()) {
        cocos2d::Node* node = stack.back();
        stack.pop_back();
        if (auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node); sprite && sprite->scratchable)
            return sprite;
        for (cocos2d::Node* child : node->getChildren()) stack.push_back(child);
    }
    return nullptr;
}

// Strokes across the picture's box, one brush height apart, until it is revealed. Every other
// stroke comes in from the window's left edge, as a finger swept in from the side: it scratches from
// where it reaches the card.
void scratchThePicture(GameSession& session) {
    QvApp::Quiz::AttributeQuizBaseSprite* picture = nullptr;
    ASSERT_TRUE(session.waitUntil([&] { return (picture = scratchablePicture(session)) != nullptr; }, 2.0f));
    session.step(2);  // the overlay is made on the sprite's first frames
    const cocos2d::Rect box = picture->getBoundingBox();
    const cocos2d::Vec2 origin = picture->getParent()->convertToWorldSpace(box.origin);
    float step = 10.0f;
    if (picture->brush) step = std::max(4.0f, picture->brush->getContentSize().height * picture->getScale() * 0.8f);
    const float edge = cocos2d::Director::getInstance()->getVisibleOrigin().x + 1.0f;
    bool shotTaken = false;
    bool fromTheEdge = true;
    for (float y = origin.y + 1.0f; y < origin.y + box.size.height; y += step, fromTheEdge = !fromTheEdge) {
        if (picture->done) break;
        const cocos2d::Vec2 end(origin.x + box.size.width - 1.0f, y);
        if (fromTheEdge)
            session.tracePath({cocos2d::Vec2(edge, y), end},
                              static_cast<int>((end.x - edge) / std::min(step, 0.9f * GameSession::kFingerWidth)) + 2);
        else
            session.tracePath({cocos2d::Vec2(origin.x + 1.0f, y), end}, static_cast<int>(box.size.width / step) + 2,
                              picture);
        if (!shotTaken && y > origin.y + box.size.height / 2) {
            EXPECT_TRUE(session.screenshot(kFamily, "ScratchToRevealQuiz"));
            shotTaken = true;
        }
    }
    EXPECT_TRUE(picture->done) << "the picture was not revealed";
    session.skipWaiting(4.0f);
}

QuizPlay row(const std::string& quizName, Step solve) {
    QuizPlay play = traced(quizName, kFamily, std::move(solve));
    play.settle = 0.8f;
    return play;
}

}  // namespace

// Scratching counts no attempt on the pads; the reveal counts one right answer.
std::vector<QuizPlay> scratchRows() {
    QuizPlay reveal = row("ScratchToRevealQuiz", scratchThePicture);
    reveal.countsAttempts = true;
    QuizPlay byHand = row("ScratchFunQuiz", scratchEveryThingFree);
    byHand.name = "ScratchFunQuiz_scratched_by_hand";
    // One pad per scene, each dealt by its seed.
    std::vector<QuizPlay> rows;
    const struct {
        const char* name;
        uint32_t seed;
        const char* sceneId;
    } scenes[] = {{"town", kRowSeed, "RealWorldScene_197"}, {"sea", kSeaSeed, "RealWorldScene_189"}};
    for (const auto& scene : scenes) {
        QuizPlay pad = row("ScratchPad", scratchAndLook(std::string("ScratchPad_") + scene.name, scene.sceneId));
        pad.seed = scene.seed;
        pad.name = std::string("ScratchPad_") + scene.name;
        rows.push_back(std::move(pad));
    }
    for (QuizPlay& r : std::vector<QuizPlay>{row("ScratchFunQuiz", scratchTheArea("ScratchFunQuiz")), byHand, reveal})
        rows.push_back(std::move(r));
    return rows;
}

// A tap stamps the brush once but records no point: the card stays, and so does the quiz.
TEST(ScratchPadTouches, ATapAloneNeverCompletes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession session(quizLink("ScratchPad"));
    ASSERT_TRUE(session.waitUntil([&] { return scratchPad(session) != nullptr; }, 5.0f));
    session.wait(0.8f);
    ScratchPad* pad = scratchPad(session);
    const cocos2d::Vec2 centre = pad->getQuizAreaOrigin() + cocos2d::Vec2(pad->getQuizAreaSize().width / 2,
                                                                           pad->getQuizAreaSize().height / 2);
    for (int i = 0; i < 5; ++i) session.tapAt(centre);
    session.wait(0.5f);
    EXPECT_EQ(scratchPad(session), pad) << "the quiz goes on";
    EXPECT_EQ(pad->getScratchPercentage(), 0.0f);
    EXPECT_FALSE(session.storedScore("ScratchPad").has_value());
}

// Before a stroke the animal's card shows its cover alone, one even coat over the picture's whole
// box: nothing of the animal's shape tells the answer.
TEST(ScratchToRevealCover, HidesTheAnimalBeforeAStroke) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(4);  // a deal of the animals' set: the duck
    GameSession session(quizLink("ScratchToRevealQuiz"));
    QvApp::Quiz::AttributeQuizBaseSprite* picture = nullptr;
    ASSERT_TRUE(session.waitUntil([&] { return (picture = scratchablePicture(session)) != nullptr; }, 5.0f));
    session.wait(0.5f);  // the cover is laid on the picture's first frames
    ASSERT_NE(picture->sourceUri.find("/animals/"), std::string::npos) << picture->sourceUri << " is no animal";
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(session, kFamily, "ScratchToRevealQuiz_covered"));
    const ScreenPixels::Box box = ScreenPixels::boxOf(screenBox(picture));
    // An edge is a step in brightness from one pixel to the next, as an outline draws.
    int edges = 0, n = 0;
    for (int y = box.top + 2; y < box.bottom - 3; ++y)
        for (int x = box.left + 2; x < box.right - 3; ++x, ++n) {
            const float l = ScreenPixels::luminance(frame.at(x, y));
            if (std::fabs(l - ScreenPixels::luminance(frame.at(x + 1, y))) > 0.05f ||
                std::fabs(l - ScreenPixels::luminance(frame.at(x, y + 1))) > 0.05f)
                ++edges;
        }
    ASSERT_GT(n, 100);
    EXPECT_LT(edges, n / 1000) << "the covered card shows " << edges << " edge points of shapes: the animal can be told "
                               << "before scratching";
}

}  // namespace curiola::games

// The balloon quizzes played through the whole program: the balloons are found where they float at
// the moment of the tap, on the fixed step; where the child only waits (a balloon growing in, a pop,
// the timed ones' remaining time) time jumps.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../PlayThrough.h"
#include "../ScreenPixels.h"
#include "TapCatchPlay.h"
#include "TapCatchRows.h"
#include "WhatShows.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";

void popTheAskedBalloons(GameSession& s) { ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "", 0.2f)); }

// Each balloon carries its candy hanging from its string, below it: a candy over the balloon's knot
// makes the two one wrapped sweet, not a balloon. The asked candy balloon is popped where it rises:
// it bursts and is gone (nothing of it hangs in the air); its candy takes the balloon's colour to the
// bowl, and the girl's white apron stays white (a dyed apron reads as a dress of the answer's colour).
void popTheCandyBalloon(GameSession& s) {
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    const std::vector<cocos2d::Node*> balloons = s.findAll("balloon");
    ASSERT_FALSE(balloons.empty());
    for (cocos2d::Node* b : balloons) {
        cocos2d::Node* candy = QvApp::Common::DomUtils::querySelector(b, "balloon_candy");
        ASSERT_NE(candy, nullptr) << "a balloon without its candy";
        const cocos2d::Rect balloonBox = tapcatch::screenBox(b), candyBox = tapcatch::screenBox(candy);
        EXPECT_LE(candyBox.getMaxY(), balloonBox.getMinY() + 1.0f)
            << "the candy (" << candyBox.getMinY() << ".." << candyBox.getMaxY() << ") lies over its balloon ("
            << balloonBox.getMinY() << ".." << balloonBox.getMaxY() << "), not under it";
        EXPECT_GE(candyBox.getMaxY(), balloonBox.getMinY() - 2.0f) << "the candy hangs loose of the string";
        EXPECT_NEAR(candyBox.getMidX(), balloonBox.getMidX(), 2.0f) << "the candy hangs aside of the string";
    }
    ASSERT_EQ(quiz->pendingSolutions.size(), 1u);
    cocos2d::Node* balloon = quiz->pendingSolutions.front();
    auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(balloon);
    ASSERT_NE(schema, nullptr);
    const cocos2d::Color3B tint = schema->color;
    cocos2d::Node* dress = s.find("girlDress");
    ASSERT_NE(dress, nullptr);
    cocos2d::Node* candy = QvApp::Common::DomUtils::querySelector(balloon, "balloon_candy");
    ASSERT_NE(candy, nullptr);
    ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "", 0.0f));
    s.wait(1.0f);  // the burst plays
    const tapcatch::WhatShows popped = tapcatch::whatShows(s, balloon, kFamily, "BalloonPopV3Quiz_popped");
    ASSERT_TRUE(popped.captured);
    EXPECT_EQ(popped.pixels, 0) << "the popped balloon still hangs in the air";
    s.wait(1.3f);  // a dye would have taken the apron by now; the scoreboard comes 2.5 s after the pop
    ASSERT_EQ(s.find("scoreboardLayer"), nullptr);
    const tapcatch::WhatShows worn = tapcatch::whatShows(s, dress, kFamily, "BalloonPopV3Quiz_dress");
    const float point = ScreenPixels::pixelsPerPoint();
    EXPECT_GT(worn.pixels, 100 * point * point) << "the apron hardly shows";
    const double top = std::max({worn.r, worn.g, worn.b}), low = std::min({worn.r, worn.g, worn.b});
    EXPECT_TRUE(top > 200 && (top - low) / top < 0.15)
        << "the apron is drawn (" << worn.r << ", " << worn.g << ", " << worn.b << "), not white, after the balloon ("
        << int(tint.r) << ", " << int(tint.g) << ", " << int(tint.b) << ") popped";
    // The candy has landed in the bowl: what lies under it is the bowl's dark blue inside, not its
    // rim, its spoon, the girl or the sky.
    const tapcatch::WhatShows landed = tapcatch::whatShows(s, candy, kFamily, "BalloonPopV3Quiz_candy");
    ASSERT_TRUE(landed.captured);
    EXPECT_GT(landed.pixels, 0) << "the candy is not to be seen";
    const cocos2d::Vec2 at = ScreenPixels::pixelOf(GameSession::centreOf(candy));
    const cocos2d::Color4B under = landed.without.at(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    EXPECT_TRUE(under.r < 70 && under.g < 150 && under.b > 150)
        << "the candy came to rest at " << at.x << ", " << at.y << " over " << int(under.r) << "," << int(under.g) << ","
        << int(under.b) << ", not inside the bowl";
}

// The balloons rise for a minute before the asked one is popped: whichever balloon is asked, a
// finger finds a point of it that no other balloon covers whenever it stands wholly in the window.
// Only frames the child watches pass (no frame needs drawing to see where the balloons are).
void watchTheBalloonsThenPop(GameSession& s) {
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Rect window(o.x, o.y, v.width, v.height);
    auto* director = cocos2d::Director::getInstance();
    director->setDrawingSkipped(true);
    std::string hidden;
    for (int frame = 0; frame < 60 * 60 && hidden.empty(); frame += 6) {
        s.step(6);
        auto* quiz = tapcatch::attributeQuiz(s);
        if (!quiz) break;
        for (cocos2d::Node* balloon : quiz->sprites) {
            auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(balloon);
            if (!schema || !schema->object || !balloon->isVisible()) continue;
            const cocos2d::Rect box = tapcatch::screenBox(balloon);
            cocos2d::Vec2 p;
            if (window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())) &&
                !tapcatch::clearPointOn(s, balloon, &p))
                hidden = schema->object->id + " after " + std::to_string(frame / 60) + " s";
        }
    }
    director->setDrawingSkipped(false);
    EXPECT_EQ(hidden, "") << "a balloon stood in the window hidden behind others";
    popTheAskedBalloons(s);
}

// A point of open sky, clear of the menu buttons and the balloons' column.
cocos2d::Vec2 skyPoint() {
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    return cocos2d::Vec2(o.x + 0.12f * v.width, o.y + 0.8f * v.height);
}

// The child taps a rising balloon low, halfway and high in the window, as each comes: the arrow
// goes to the balloon tapped and pops that one. Then the quiz ends by itself two minutes after it began.
void shootAtBalloonsAtEveryHeight(GameSession& s) {
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    float shooting = 0;
    for (float height : {0.3f, 0.5f, 0.7f}) {
        const float low = o.y + (height - 0.1f) * v.height, high = o.y + (height + 0.1f) * v.height;
        cocos2d::Node* target = nullptr;
        cocos2d::Vec2 p;
        int frames = 0;
        // Only frames the child watches pass while a balloon rises to the height: none needs drawing.
        cocos2d::Director::getInstance()->setDrawingSkipped(true);
        for (; frames < 40 * 60 && !target; frames += 3) {
            s.step(3);
            if (!s.find("arrow_new")) continue;
            for (cocos2d::Node* balloon : s.findAll("balloon"))
                if (balloon->getOpacity() > 0 && tapcatch::clearPointOn(s, balloon, &p) && p.y > low && p.y < high) {
                    target = balloon;
                    break;
                }
        }
        cocos2d::Director::getInstance()->setDrawingSkipped(false);
        ASSERT_NE(target, nullptr) << "no balloon rose to " << height << " of the window's height";
        const int before = quiz->getCorrectAttempts();
        target->retain();  // a popped balloon leaves the layer
        s.tapAt(p, target);
        int flight = 0;
        for (; flight < 2 * 60 && QvApp::Common::DomUtils::getSelector(target) != "balloon_processed"; ++flight)
            s.step();
        EXPECT_EQ(QvApp::Common::DomUtils::getSelector(target), "balloon_processed")
            << "the arrow missed the balloon tapped at " << height << " of the window's height";
        target->release();
        EXPECT_EQ(quiz->getCorrectAttempts(), before + 1);
        shooting += (frames + 1 + flight) / 60.0f;
    }
    tapcatch::waitForTheClock(s, 117.0f - shooting);
    EXPECT_FALSE(s.storedScore("BalloonPopUnlimitedQuizV2").has_value()) << "not before two minutes";
    s.skipWaiting(2.0f);
}

// Pops released balloons and the big balloon for a while, then waits for the end of the time.
void popForNinetySeconds(GameSession& s) {
    // The big balloon stands still once it has grown in: one sure pop whatever the stream does.
    s.skipWaiting(2.5f);
    // The character whose balloon the big balloon colours stands in the window, drawn over by no board.
    cocos2d::Node* ping = s.find("ping");
    ASSERT_NE(ping, nullptr);
    const cocos2d::Rect character = tapcatch::screenBox(ping);
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    EXPECT_TRUE(ping->isVisible() && ping->getDisplayedOpacity() == 255);
    EXPECT_TRUE(cocos2d::Rect(o.x, o.y, v.width, v.height).containsPoint(character.origin) &&
                cocos2d::Rect(o.x, o.y, v.width, v.height)
                    .containsPoint(cocos2d::Vec2(character.getMaxX(), character.getMaxY())))
        << "the character stands in the window";
    cocos2d::Node* label = s.find("scoreLabelContainer");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(tapcatch::screenBox(label->getParent()).intersectsRect(character))
        << "the scoreboard covers the character";
    cocos2d::Vec2 bigPoint;
    cocos2d::Node* big = s.find("big_balloon");
    if (big && tapcatch::clearPointOn(s, big, &bigPoint)) s.tapAt(bigPoint, big);
    const int frames = 4 * 60;
    for (int i = 0; i < frames; ++i) {
        bool tapped = false;
        for (cocos2d::Node* balloon : s.findAll("balloon")) {
            cocos2d::Vec2 p;
            if (balloon->getOpacity() > 0 && tapcatch::clearPointOn(s, balloon, &p)) {
                s.tapAt(p, balloon);
                tapped = true;
                break;
            }
        }
        if (!tapped) s.step();
    }
    tapcatch::waitForTheClock(s, 87.0f);
}

// Stars come from the time the play took on the wall clock, which a headless run under load cannot
// promise: the rows ask for at least one.
QuizPlay row(const char* quiz, Step solve) { return QuizPlay(quiz, kFamily, std::move(solve), 1); }

// The letters set: a right pop bursts into its letter.
QuizPlay lettersRow() {
    QuizPlay letters = row("BalloonPopV2Quiz", popTheAskedBalloons);
    letters.name = "BalloonPopV2Quiz_balloon_letters";
    letters.linkQuery = "&set_id=balloon_letters";
    return letters;
}

}  // namespace

std::vector<QuizPlay> balloonPopRows() {
    return {row("BalloonPopQuiz", watchTheBalloonsThenPop),
            row("BalloonPopV2Quiz", popTheAskedBalloons),
            lettersRow(),
            row("BalloonPopV3Quiz", popTheCandyBalloon),
            row("BalloonPopUnlimitedQuizV2", shootAtBalloonsAtEveryHeight),
            row("BalloonPopUnlimitedQuizV3", popForNinetySeconds)};
}

namespace {

// What the cart quiz's question asks, as its hint bubble shows it ("7", "B"); empty when every
// balloon is to burst.
std::string askedText(GameSession& s) {
    auto* quiz = tapcatch::attributeQuiz(s);
    if (!quiz || !quiz->quizData || !quiz->quizData->questionImage) return std::string();
    return QvApp::Common::Url(quiz->quizData->questionImage->imageUri).getParam("text");
}

// What a balloon carries, as the child reads it.
std::string balloonText(cocos2d::Node* balloon) {
    auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(balloon);
    if (!schema) return std::string();
    const QvApp::Common::Url url(schema->imageUri);
    std::string text = url.getParam("alphabet");
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text.empty() ? url.getParam("number") : text;
}

// The pending balloon of the endless quiz that is (is not) the cart balloon, on the screen; unless
// `evenAsked`, not one that carries what the question asks (that one would answer it and end the round).
cocos2d::Node* pendingBalloon(GameSession& s, bool cart, bool evenAsked = false) {
    auto* quiz = tapcatch::attributeQuiz(s);
    if (!quiz) return nullptr;
    const std::string asked = askedText(s);
    for (cocos2d::Node* node : quiz->pendingSolutions) {
        cocos2d::Vec2 p;
        if ((node->getTag() >= 555) == cart && node->getOpacity() == 255 &&
            (evenAsked || asked.empty() || balloonText(node) != asked) && tapcatch::clearPointOn(s, node, &p))
            return node;
    }
    return nullptr;
}

bool popBalloon(GameSession& s, bool cart) {
    cocos2d::Node* balloon = nullptr;
    if (!s.waitUntil([&] { return (balloon = pendingBalloon(s, cart)) != nullptr; }, 6.0f)) return false;
    cocos2d::Vec2 p;
    if (!tapcatch::clearPointOn(s, balloon, &p)) return false;
    s.tapAt(p, balloon);
    return true;
}

// The colour ("color" of its picture) of the cart balloon now waiting.
std::string cartBalloonColour(GameSession& s) {
    cocos2d::Node* cart = pendingBalloon(s, true);
    auto* schema = cart ? QvApp::Quiz::AttributeBasedQuizLayer::getSchema(cart) : nullptr;
    return schema ? QvApp::Common::Url(schema->imageUri).getParam("color") : std::string();
}

// Balloons stream in without end: a stream balloon pops and counts, the cart balloon gives its
// colour to the balloon the character holds (the character keeps its own colours) and a new one
// grows, and the round goes on while balloons are left to burst (home or next leave it without a
// result while the spawn timer dies with the layer).
void popAtTheParty(GameSession& s) {
    s.skipWaiting(2.0f);  // the cart balloon has grown, stream balloons float in
    cocos2d::Node* ping = s.find("ping");
    ASSERT_NE(ping, nullptr);

    ASSERT_TRUE(popBalloon(s, false)) << "a stream balloon to pop";
    s.skipWaiting(0.7f);
    EXPECT_EQ(s.find("held_balloon"), nullptr) << "a stream balloon gives the character no balloon";
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    EXPECT_GE(quiz->getCorrectAttempts(), 1);

    const std::string colour = cartBalloonColour(s);
    ASSERT_FALSE(colour.empty());
    ASSERT_TRUE(popBalloon(s, true));
    s.skipWaiting(0.8f);
    cocos2d::Node* held = s.find("held_balloon");
    ASSERT_NE(held, nullptr) << "the character holds a balloon of the round's colour";
    EXPECT_EQ(held->getDisplayedColor(), QvApp::Common::Utilities::parseHexColor(colour))
        << "the held balloon takes the cart balloon's colour";
    EXPECT_EQ(ping->getDisplayedColor(), cocos2d::Color3B::WHITE) << "the character keeps its own colours";
    ASSERT_NE(s.find("balloon_pop_color_splash"), nullptr);
    // With 8 balloons waiting no balloon comes: popping one makes room for the next cart balloon.
    ASSERT_TRUE(popBalloon(s, false));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return pendingBalloon(s, true, true) != nullptr; }, 4.0f))
        << "a new cart balloon grows";

    s.skipWaiting(20.0f);
    EXPECT_EQ(s.currentQuizName(), "BalloonPopUnlimitedQuiz") << "the round ended before every balloon was popped";
    EXPECT_LE(tapcatch::attributeQuiz(s)->pendingSolutions.size(), 8u) << "at most 8 balloons wait";
}

// The number a balloon carries, where the child reads it on the screen: its glyph, the one picture
// in it that has no pictures of its own and is not the balloon's colour fill.
bool numberBox(cocos2d::Node* node, cocos2d::Rect* box) {
    for (cocos2d::Node* child : node->getChildren()) {
        if (child->getChildrenCount() == 0 && QvApp::Common::DomUtils::getSelector(child) != "balloon_fill") {
            *box = tapcatch::screenBox(child);
            return true;
        }
        if (numberBox(child, box)) return true;
    }
    return false;
}

// The child pops only what the question asks, where it shows clear of the other balloons (every
// balloon when all are to burst), watching the balloons rise in between: the asked balloon keeps
// coming until the round is answered and the scoreboard comes. The big balloon beside the
// character shows nothing to pop when all are to burst.
Step popOnlyTheAskedBalloons(const std::string& set, bool burstAll) {
    return [set, burstAll](GameSession& s) {
        s.skipWaiting(2.0f);  // the cart balloon has grown, stream balloons float in
        ASSERT_NE(s.currentQuiz(), nullptr);
        ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), set) << "the link's set plays";
        const std::string asked = askedText(s);
        ASSERT_EQ(asked.empty(), burstAll) << "the hint shows what to pop, unless every balloon is to burst";
        cocos2d::Node* big = nullptr;
        ASSERT_TRUE(s.waitUntil([&] { return (big = pendingBalloon(s, true, true)) != nullptr; }, 4.0f))
            << "no balloon at the cart";
        cocos2d::Rect glyph;
        if (burstAll) {
            EXPECT_FALSE(numberBox(big, &glyph))
                << "the big balloon shows " << balloonText(big) << " while every balloon is to burst";
        }
        int pops = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            auto* quiz = tapcatch::attributeQuiz(s);
            if (!quiz || s.find("scoreboardLayer")) break;
            cocos2d::Node* target = nullptr;
            cocos2d::Vec2 p;
            for (cocos2d::Node* balloon : quiz->pendingSolutions)
                if (balloon->getOpacity() == 255 && (asked.empty() || balloonText(balloon) == asked) &&
                    tapcatch::clearPointOn(s, balloon, &p)) {
                    target = balloon;
                    break;
                }
            if (target) {
                s.tapAt(p, target);
                ++pops;
                s.wait(0.4f);
            } else {
                s.step();
            }
        }
        EXPECT_GE(pops, 1) << "no asked balloon showed clear of the others for a minute";
    };
}

// The big balloon grown at the cart is the first a child reads: it carries what the question asks,
// and popping it answers the round.
void popTheBigBalloon(GameSession& s) {
    s.skipWaiting(2.5f);  // the cart balloon has grown
    const std::string asked = askedText(s);
    ASSERT_FALSE(asked.empty()) << "the hint shows what to pop";
    cocos2d::Node* cart = nullptr;
    ASSERT_TRUE(s.waitUntil([&] { return (cart = pendingBalloon(s, true, true)) != nullptr; }, 4.0f))
        << "no balloon at the cart";
    EXPECT_EQ(balloonText(cart), asked) << "the big balloon shows another than the asked";
    cocos2d::Vec2 p;
    ASSERT_TRUE(tapcatch::clearPointOn(s, cart, &p));
    ASSERT_TRUE(s.tapAt(p, cart));
}

QuizPlay setRow(const std::string& set, bool burstAll) {
    QuizPlay row("BalloonPopUnlimitedQuiz", kFamily, popOnlyTheAskedBalloons(set, burstAll), 1);
    row.linkQuery = "&set_id=" + set;
    row.name = "BalloonPopUnlimitedQuiz_" + set;
    return row;
}

}  // namespace

std::vector<QuizPlay> balloonPartyRows() {
    // The cart balloon dyes the character and the round goes on where it answers no question:
    // where every balloon is to burst.
    std::vector<QuizPlay> rows = {
        leftByButton("BalloonPopUnlimitedQuiz", kFamily, popAtTheParty, Ending::FreePlayLeftByHome),
        leftByButton("BalloonPopUnlimitedQuiz", kFamily, popAtTheParty, Ending::FreePlayLeftByNext)};
    for (QuizPlay& row : rows) row.linkQuery = "&set_id=cart_burst_all";
    QuizPlay big("BalloonPopUnlimitedQuiz", kFamily, popTheBigBalloon, 1);
    big.linkQuery = "&set_id=cart_numbers";
    big.name = "BalloonPopUnlimitedQuiz_cart_numbers_big_balloon";
    for (QuizPlay row : {setRow("cart_numbers", false), setRow("cart_burst_all", true), big}) rows.push_back(row);
    return rows;
}

// A balloon of the stream that carries another number than the asked one is a wrong answer: it
// does not burst, it is counted wrong, and the round goes on with the asked balloon still to pop.
void tapAWrongBalloonOfTheStream(GameSession& s) {
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    const std::string asked = askedText(s);
    ASSERT_FALSE(asked.empty());
    std::vector<cocos2d::Node*> atStart;  // the balloons laid out at the start, and the first of the stream
    for (cocos2d::Node* child : quiz->getChildren()) atStart.push_back(child);
    cocos2d::Node* wrong = nullptr;
    cocos2d::Vec2 p;
    ASSERT_TRUE(s.waitUntil(
        [&] {
            for (cocos2d::Node* child : quiz->getChildren()) {
                auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(child);
                if (!schema || !schema->object || child->getTag() >= 555 || child->getOpacity() == 0 ||
                    std::find(atStart.begin(), atStart.end(), child) != atStart.end() || balloonText(child) == asked)
                    continue;
                if (tapcatch::clearPointOn(s, child, &p)) return (wrong = child) != nullptr;
            }
            return false;
        },
        20.0f))
        << "no balloon of the stream carrying another than " << asked << " came up";
    const int right = quiz->getCorrectAttempts();
    s.tapAt(p, wrong);
    s.wait(0.5f);
    EXPECT_EQ(quiz->getCorrectAttempts(), right) << "a balloon with " << balloonText(wrong) << " answered " << asked;
    EXPECT_TRUE(wrong->getParent() == quiz && wrong->isVisible() && wrong->getOpacity() > 0)
        << "the wrong balloon burst like a right one";
    EXPECT_NE(s.currentQuizName(), "") << "the round goes on";
}

INSTANTIATE_TEST_SUITE_P(BalloonParty, QuizWrongAnswerTest, ::testing::Values([] {
                             QuizWrongAnswer row("BalloonPopUnlimitedQuiz", kFamily, tapAWrongBalloonOfTheStream,
                                                 "negative_ding_3");
                             row.linkQuery = "&set_id=cart_numbers";
                             row.name = "BalloonPopUnlimitedQuiz_cart_numbers";
                             return row;
                         }()),
                         rowName<QuizWrongAnswer>);

// Lets the quiz's balloons float for forty seconds, round and round, looking every six frames (nothing
// drawn): the first balloon found over another's face (`faceOf` gives the part of a balloon that must
// show, false to pass it by) as "a over b after n s", or "". `movingOnly`: only the floating ones count.
std::string firstCoveredFace(GameSession& s, bool movingOnly,
                             const std::function<bool(cocos2d::Node*, cocos2d::Rect*)>& faceOf) {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    director->setDrawingSkipped(true);
    std::string covered;
    for (int frame = 0; frame < 40 * 60 && covered.empty(); frame += 6) {
        s.step(6);
        auto* quiz = tapcatch::attributeQuiz(s);
        if (!quiz) {
            covered = "the quiz went";
            break;
        }
        std::vector<cocos2d::Node*> shown;
        for (cocos2d::Node* child : quiz->getChildren()) {
            auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(child);
            auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(child);
            if (schema && schema->object && child->isVisible() && child->getOpacity() > 0 &&
                (!movingOnly || (sprite && sprite->isMoving())))
                shown.push_back(child);
        }
        for (cocos2d::Node* balloon : shown) {
            cocos2d::Rect face;
            if (!faceOf(balloon, &face) || !window.intersectsRect(face)) continue;
            for (cocos2d::Node* other : shown)
                if (other != balloon && tapcatch::screenBox(other).intersectsRect(face))
                    covered = GameSession::describe(other) + " (" + balloonText(other) + ") over " +
                              GameSession::describe(balloon) + " (" + balloonText(balloon) + ") after " +
                              std::to_string(frame / 60) + " s";
        }
    }
    director->setDrawingSkipped(false);
    return covered;
}

// Balloons rise in lanes for forty seconds, round and round: no balloon on the screen, the one at
// the cart too, covers another balloon's number.
class BalloonPartyLanes : public ::testing::TestWithParam<std::string> {};

TEST_P(BalloonPartyLanes, NoBalloonCoversAnothersNumber) {
    GameSession s(quizLink("BalloonPopUnlimitedQuiz") + "&set_id=" + GetParam());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "BalloonPopUnlimitedQuiz"; }));
    const std::string covered = firstCoveredFace(s, false, [](cocos2d::Node* balloon, cocos2d::Rect* face) {
        if (!numberBox(balloon, face)) return false;
        *face = cocos2d::Rect(face->origin.x + 2, face->origin.y + 2, face->size.width - 4, face->size.height - 4);
        return true;
    });
    EXPECT_EQ(covered, "") << "a balloon covered another's number";
}

INSTANTIATE_TEST_SUITE_P(Sets, BalloonPartyLanes, ::testing::Values("cart_numbers", "cart_burst_all"));

// The balloons of the two scrolling balloon quizzes drift for forty seconds, round and round: none
// covers the middle of another, where its letter or number is (two in one column at paces of their
// own caught up with each other: "a" over "h").
class BalloonsDrift : public ::testing::TestWithParam<std::string> {};

TEST_P(BalloonsDrift, NoBalloonCoversAnother) {
    GameSession s(quizLink(GetParam()));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == GetParam(); }));
    const std::string covered = firstCoveredFace(s, true, [](cocos2d::Node* balloon, cocos2d::Rect* face) {
        const cocos2d::Rect box = tapcatch::screenBox(balloon);
        *face = cocos2d::Rect(box.getMidX() - box.size.width / 4, box.getMidY() - box.size.height / 4,
                              box.size.width / 2, box.size.height / 2);
        return true;
    });
    EXPECT_EQ(covered, "") << "a balloon covered another";
}

INSTANTIATE_TEST_SUITE_P(Quizzes, BalloonsDrift, ::testing::Values("BalloonPopV2Quiz", "BalloonPopV3Quiz"));

// A plain colour balloon shows its own colour in its body on the screen, whatever lies behind it: a
// see-through balloon takes the sky's and the giant wheel's colours (a yellow one reads olive, an
// orange one amber). The body is looked at right of its middle, below the highlight.
struct ColourBalloon {
    std::string name, link;
    bool cart;  // the big balloon at the cart, else a plain balloon set free to rise
};
void PrintTo(const ColourBalloon& row, std::ostream* os) { *os << row.name; }

class BalloonColours : public ::testing::TestWithParam<ColourBalloon> {};

TEST_P(BalloonColours, APlainBalloonShowsItsOwnColour) {
    const ColourBalloon& row = GetParam();
    GameSession s(row.link);
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() != nullptr; }));
    auto plainColour = [](cocos2d::Node* balloon) {
        auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(balloon);
        return schema && schema->imageUri.rfind("potsprite://balloon_color2/", 0) == 0
                   ? QvApp::Common::Url(schema->imageUri).getParam("color")
                   : std::string();
    };
    s.skipWaiting(2.5f);  // the balloons that grow in (the cart's, the big one) have grown
    cocos2d::Node* balloon = nullptr;
    ASSERT_TRUE(s.waitUntil(
        [&] {
            auto* quiz = tapcatch::attributeQuiz(s);
            if (!quiz) return false;
            for (cocos2d::Node* node : quiz->getChildren()) {
                const cocos2d::Rect box = tapcatch::screenBox(node);
                cocos2d::Vec2 p;
                if ((node->getTag() >= 555) == row.cart && node->getDisplayedOpacity() > 0 &&
                    !plainColour(node).empty() && box.getMinY() > 0 && tapcatch::clearPointOn(s, node, &p))
                    return (balloon = node) != nullptr;
            }
            return false;
        },
        20.0f))
        << "no plain balloon on show";
    const cocos2d::Color3B want = QvApp::Common::Utilities::parseHexColor(plainColour(balloon));
    const cocos2d::Rect box = tapcatch::screenBox(balloon);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, row.name + "_colour"));
    const cocos2d::Vec2 p = ScreenPixels::pixelOf(
        cocos2d::Vec2(box.getMidX() + 0.1f * box.size.width, box.getMaxY() - 0.5f * box.size.height));
    const cocos2d::Color4B shown = frame.at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    // The body's shading darkens the colour a little towards its foot and its sheen lightens it a
    // little; nothing else may change it (the sky through a see-through body moved a channel by 50+).
    auto near = [](int got, int own) { return got >= 0.8f * own - 6 && got <= own + 16; };
    EXPECT_TRUE(near(shown.r, want.r) && near(shown.g, want.g) && near(shown.b, want.b))
        << "a balloon of " << plainColour(balloon) << " shows (" << int(shown.r) << ", " << int(shown.g) << ", "
        << int(shown.b) << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Quizzes, BalloonColours,
    ::testing::Values(ColourBalloon{"BalloonPopUnlimitedQuiz",
                                    quizLink("BalloonPopUnlimitedQuiz") + "&set_id=cart_burst_all", true},
                      ColourBalloon{"BalloonPopUnlimitedQuizV2", quizLink("BalloonPopUnlimitedQuizV2"), false},
                      ColourBalloon{"BalloonPopUnlimitedQuizV3", quizLink("BalloonPopUnlimitedQuizV3"), false}),
    [](const ::testing::TestParamInfo<ColourBalloon>& info) { return info.param.name; });

// A flying saucer carries a cow, a spaceship an astronaut in its window. The rider looks out upright
// while its craft floats (it may bob, not spin head over heels), and the right craft, tapped, leaves
// with its rider: for three seconds after the tap a rider that shows in the window is still within
// its craft (no cow dropped onto the grass, no astronaut tumbling down through space alone).
struct CraftRound {
    std::string set, rider;
};
void PrintTo(const CraftRound& row, std::ostream* os) { *os << row.set; }

class BalloonPopCrafts : public ::testing::TestWithParam<CraftRound> {};

TEST_P(BalloonPopCrafts, TheRiderStaysUprightAndLeavesWithItsCraft) {
    const CraftRound& row = GetParam();
    GameSession s(quizLink("BalloonPopQuiz") + "&set_id=" + row.set);
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "BalloonPopQuiz"; }));
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->getCurrentSetId(), row.set);
    const std::vector<cocos2d::Node*> riders = s.findAll(row.rider);
    ASSERT_FALSE(riders.empty()) << "no " << row.rider << " rides in a craft";
    // How far from upright a rider stands on the screen, in degrees.
    auto tilt = [](cocos2d::Node* rider) {
        const cocos2d::Vec2 up = rider->convertToWorldSpace(cocos2d::Vec2(0, 1)) - rider->convertToWorldSpace(cocos2d::Vec2::ZERO);
        return std::abs(std::atan2(up.x, up.y)) * 180.0f / 3.14159265f;
    };
    auto* director = cocos2d::Director::getInstance();
    director->setDrawingSkipped(true);  // where the riders stand needs no drawing
    std::string tipped;
    for (int frame = 0; frame < 8 * 60 && tipped.empty(); frame += 6) {
        s.step(6);
        for (cocos2d::Node* rider : riders)
            if (tilt(rider) > 15.0f)
                tipped = GameSession::describe(rider) + " tilted " + std::to_string(int(tilt(rider))) + " degrees after " +
                         std::to_string(frame / 60.0f) + " s";
    }
    director->setDrawingSkipped(false);
    EXPECT_EQ(tipped, "") << "a rider turned over in its window";

    ASSERT_EQ(quiz->pendingSolutions.size(), 1u);
    cocos2d::Node* craft = quiz->pendingSolutions.front();
    cocos2d::Node* rider = QvApp::Common::DomUtils::querySelector(craft, row.rider);
    ASSERT_NE(rider, nullptr);
    craft->retain();
    rider->retain();
    ASSERT_TRUE(tapcatch::tapPendingAnswers(s, "", 0.0f));
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    std::string left;
    for (int frame = 0; frame < 3 * 60 && left.empty(); frame += 3) {
        s.step(3);
        bool shows = rider->getParent() != nullptr && rider->getDisplayedOpacity() > 0;
        for (cocos2d::Node* n = rider; n && shows; n = n->getParent()) shows = n->isVisible();
        const cocos2d::Rect box = tapcatch::screenBox(rider);
        const cocos2d::Vec2 centre(box.getMidX(), box.getMidY());
        if (shows && window.containsPoint(centre) && !tapcatch::screenBox(craft).containsPoint(centre))
            left = "after " + std::to_string(frame / 60.0f) + " s";
    }
    EXPECT_EQ(left, "") << "the " << row.rider << " shows away from its craft";
    rider->release();
    craft->release();
}

INSTANTIATE_TEST_SUITE_P(Sets, BalloonPopCrafts,
                         ::testing::Values(CraftRound{"spaceship_numbers", "gnome_selector"},
                                           CraftRound{"ufo_numbers", "cow_selector"}),
                         [](const ::testing::TestParamInfo<CraftRound>& info) { return info.param.set; });

// Every tap is a shot: an arrow that misses goes once it has left the screen, and a tap that lands
// on a floating balloon is no wrong answer.
TEST(BalloonArcheryGame, MissedArrowsGoAndATappedBalloonIsNoWrongAnswer) {
    GameSession s(quizLink("BalloonPopUnlimitedQuizV2"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "BalloonPopUnlimitedQuizV2"; }));
    s.wait(1.0f);
    s.tapAt(skyPoint());
    EXPECT_EQ(s.findAll("arrow_running").size(), 1u);
    EXPECT_NE(s.find("arrow_new"), nullptr) << "the next arrow is loaded at once";
    s.wait(2.5f);
    EXPECT_TRUE(s.findAll("arrow_running").empty()) << "the missed arrow has gone";

    cocos2d::Node* balloon = nullptr;
    cocos2d::Vec2 p;
    ASSERT_TRUE(s.waitUntil(
        [&] {
            for (cocos2d::Node* b : s.findAll("balloon"))
                if (b->getOpacity() > 0 && tapcatch::clearPointOn(s, b, &p)) return (balloon = b) != nullptr;
            return false;
        },
        15.0f));
    s.clearSounds();
    s.tapAt(p, balloon);
    s.wait(0.3f);
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
}

}  // namespace curiola::games

namespace curiola::games {

// The penguin and the balloon cart stand on the fair's grass, not in the air above it, on every
// window shape: the lowest row the figure paints (the frame with the figure against the frame without
// it) reaches the grass's top (the first row of sky up from the window's foot beside the figure,
// where the figure is not drawn). Standing that low, the figure keeps clear of the home button.
struct GroundedFigure {
    std::string name, link, figure;
    int width, height;
};
void PrintTo(const GroundedFigure& row, std::ostream* os) { *os << row.name; }

class BalloonCartScene : public ::testing::TestWithParam<GroundedFigure> {};

TEST_P(BalloonCartScene, TheFigureStandsOnTheGrass) {
    const GroundedFigure& row = GetParam();
    GameSession s(row.link, row.width, row.height);
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() != nullptr; }));
    s.skipWaiting(1.0f);
    cocos2d::Node* figure = s.find(row.figure);
    ASSERT_NE(figure, nullptr);
    ScreenPixels with, without;
    ASSERT_TRUE(with.capture(s, kFamily, row.name + "_with"));
    figure->setVisible(false);  // only to see what lies behind it, for one frame
    const bool captured = without.capture(s, kFamily, row.name + "_without");
    figure->setVisible(true);
    ASSERT_TRUE(captured);
    const cocos2d::Rect seen = tapcatch::screenBox(figure);
    const ScreenPixels::Box box = ScreenPixels::boxOf(seen);
    auto sky = [](const cocos2d::Color4B& c) { return c.b > c.g + 8 && c.b > c.r; };
    int feet = -1, grass = without.height();
    for (int x = std::max(0, box.left); x <= std::min(with.width() - 1, box.right); ++x) {
        for (int y = std::min(with.height() - 1, box.bottom + 40); y >= std::max(0, box.top); --y)
            if (ScreenPixels::distance(with.at(x, y), without.at(x, y)) > 30) {
                feet = std::max(feet, y);
                break;
            }
        int y = without.height() - 1;
        while (y > 0 && !sky(without.at(x, y))) --y;
        grass = std::min(grass, y + 1);
    }
    ASSERT_GE(feet, 0) << "the figure paints nothing";
    ASSERT_LT(grass, without.height()) << "no sky above the ground beside the figure";
    const float point = ScreenPixels::pixelsPerPoint();
    EXPECT_GE(feet + 2 * point, grass) << row.figure << " paints its lowest row at " << feet
                                       << " px, above the grass's top at " << grass << " px: it floats";
    EXPECT_LT(feet, without.height() - 2) << row.figure << " is cut by the window's foot";
    for (const char* button : {"homeButton", "disabledhomeButton"})
        for (cocos2d::Node* home : s.findAll(button)) {
            const cocos2d::Rect b = tapcatch::screenBox(home);
            const float w = std::min(seen.getMaxX(), b.getMaxX()) - std::max(seen.getMinX(), b.getMinX());
            const float h = std::min(seen.getMaxY(), b.getMaxY()) - std::max(seen.getMinY(), b.getMinY());
            EXPECT_FALSE(w > 2.0f && h > 2.0f) << row.figure << " stands under the home button";
        }
}

std::vector<GroundedFigure> groundedFigures() {
    std::vector<GroundedFigure> rows;
    const std::pair<const char*, const char*> quizzes[] = {
        {"BalloonPopUnlimitedQuiz", "&set_id=cart_burst_all"}, {"BalloonPopUnlimitedQuizV3", ""}};
    const std::tuple<int, int, const char*> screens[] = {{1366, 768, "wide"}, {1024, 768, "4x3"}};
    for (const auto& [quiz, query] : quizzes)
        for (const auto& [width, height, screen] : screens)
            for (const char* figure : {"ping", "balloon_cart"})
                rows.push_back({std::string(quiz) + "_" + figure + "_" + screen, quizLink(quiz) + query, figure, width, height});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Quizzes, BalloonCartScene, ::testing::ValuesIn(groundedFigures()),
                         [](const ::testing::TestParamInfo<GroundedFigure>& info) { return info.param.name; });

}  // namespace curiola::games

// The cookie sorting quizzes played through the whole program: every cookie dragged onto the tray
// of its kind (in the one-character variant only the cookies like the glowing one), and a cookie
// dropped on the other tray as the wrong answer.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Director.h"
#include "MatchingRows.h"
#include "PlayThrough.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizBaseLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

std::string kindOf(cocos2d::Node* node) {
    auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node);
    if (!record) return "";
    auto it = record->attributes.find("darkholehash");
    return it == record->attributes.end() ? "" : it->second;
}

// The tray that takes cookies of the kind, or null.
cocos2d::Node* trayFor(GameSession& s, const std::string& kind) {
    for (const char* tray : {"trayOne", "trayTwo"})
        if (cocos2d::Node* t = s.find(tray); t && kindOf(t) == kind) return t;
    return nullptr;
}

void feedEveryCookieToItsTray(GameSession& s, const std::string& screenshot) {
    ASSERT_NE(s.waitForNode("cookie"), nullptr);
    s.screenshot(kFamily, screenshot);
    int fed = 0;
    for (cocos2d::Node* cookie : s.findAll("cookie")) {
        cocos2d::Node* tray = trayFor(s, kindOf(cookie));
        if (!tray) continue;  // not wanted by anyone here
        ASSERT_TRUE(s.dragNode(cookie, GameSession::centreOf(tray)));
        s.skipWaiting(0.6f);
        ++fed;
    }
    EXPECT_GT(fed, 0);
    s.skipWaiting(1.5f);  // eating and smiling
}

void sortEveryCookie(GameSession& s) { feedEveryCookieToItsTray(s, "SortTheObjectsQuiz_cookies"); }
// The board with the napkins lies whole in the window, and every cookie on it.
void feedTheGlowingCookies(GameSession& s) {
    cocos2d::Node* board = s.waitForNode("cookieBoard");
    ASSERT_NE(board, nullptr);
    const cocos2d::Rect window(cocos2d::Director::getInstance()->getVisibleOrigin(),
                               cocos2d::Director::getInstance()->getVisibleSize());
    const cocos2d::Rect onScreen = screenBox(board);
    EXPECT_TRUE(window.containsPoint(onScreen.origin) && window.containsPoint(onScreen.origin + onScreen.size))
        << "the board runs out of the window: its bottom at " << onScreen.getMinY() << ", the window's at "
        << window.getMinY();
    for (cocos2d::Node* cookie : s.findAll("cookie"))
        EXPECT_TRUE(onScreen.containsPoint(GameSession::centreOf(cookie))) << "a cookie off the board";
    feedEveryCookieToItsTray(s, "SortTheObjectsV2Quiz_cookies");
}

// A cookie on the tray of the other kind: not taken, one wrong attempt.
void dropACookieOnTheOtherTray(GameSession& s) {
    ASSERT_NE(s.waitForNode("cookie"), nullptr);
    cocos2d::Node* cookie = s.find("cookie");
    cocos2d::Node* other = trayFor(s, kindOf(cookie) == "cookieOne" ? "cookieTwo" : "cookieOne");
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = cookie->getPosition();
    ASSERT_TRUE(s.dragNode(cookie, GameSession::centreOf(other)));
    s.wait(0.6f);
    EXPECT_NEAR(cookie->getPosition().distance(home), 0.0f, 1.0f) << "back in the holder";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

// Every picture of the strip dragged into the bin of its kind.
void sortEveryPictureIntoItsBin(GameSession& s) {
    ASSERT_NE(s.waitForNode("sortObject"), nullptr);
    const auto pictures = s.findAll("sortObject");
    ASSERT_EQ(pictures.size(), 8u) << "four pictures a bin";
    s.screenshot(kFamily, "SortItOut_strip");
    for (cocos2d::Node* picture : pictures) {
        cocos2d::Node* bin = nullptr;
        for (const char* b : {"leftBin", "rightBin"})
            if (cocos2d::Node* n = s.find(b); n && kindOf(n) == kindOf(picture)) bin = n;
        ASSERT_NE(bin, nullptr);
        ASSERT_TRUE(s.dragNode(picture, GameSession::centreOf(bin)));
        s.skipWaiting(0.6f);
    }
}

// A picture in the other bin: not taken, one wrong attempt (the drop counts once).
void dropAPictureInTheOtherBin(GameSession& s) {
    ASSERT_NE(s.waitForNode("sortObject"), nullptr);
    cocos2d::Node* picture = s.find("sortObject");
    cocos2d::Node* other = nullptr;
    for (const char* b : {"leftBin", "rightBin"})
        if (cocos2d::Node* n = s.find(b); n && kindOf(n) != kindOf(picture)) other = n;
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = picture->getPosition();
    ASSERT_TRUE(s.dragNode(picture, GameSession::centreOf(other)));
    s.wait(0.6f);
    EXPECT_NEAR(picture->getPosition().distance(home), 0.0f, 1.0f) << "back in the strip";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

std::vector<QuizPlay> matching::sortItOutSortTheObjectsRows() {
    return {QuizPlay("SortItOut", kFamily, sortEveryPictureIntoItsBin, kLeastStars),
            QuizPlay("SortTheObjectsQuiz", kFamily, sortEveryCookie, kLeastStars),
            QuizPlay("SortTheObjectsV2Quiz", kFamily, feedTheGlowingCookies, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingSorting, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("SortTheObjectsQuiz", kFamily, dropACookieOnTheOtherTray,
                                                           "negative_ding_3"),
                                           QuizWrongAnswer("SortItOut", kFamily, dropAPictureInTheOtherBin, "effect_card_flip")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games

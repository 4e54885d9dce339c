// The cookie sorting quizzes played through the whole program: every cookie dragged onto the tray
// of its kind (in the one-character variant only the cookies like the glowing one), or handed to
// the character holding that tray, on its body or its mouth, as a child gives it; and a cookie
// dropped on the other tray, or handed to a character of the other kind, as the wrong answer.

#include <iterator>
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

// Each tray and the character (its mouth, a picture as big as its body) whose hand holds it.
struct Holder {
    const char* tray;
    const char* character;
};
constexpr Holder kHolders[] = {{"trayOne", "characterOne"}, {"trayTwo", "characterTwo"}};

// The tray that takes cookies of the kind, or null.
cocos2d::Node* trayFor(GameSession& s, const std::string& kind) {
    for (const Holder& h : kHolders)
        if (cocos2d::Node* t = s.find(h.tray); t && kindOf(t) == kind) return t;
    return nullptr;
}

// The character whose tray takes cookies of the kind, or null.
cocos2d::Node* characterFor(GameSession& s, const std::string& kind) {
    for (const Holder& h : kHolders)
        if (cocos2d::Node* t = s.find(h.tray); t && kindOf(t) == kind) return s.find(h.character);
    return nullptr;
}

// Where a child lets a cookie go on a character, as parts of the character's picture from its
// lower left: the middle of its body, its mouth, its eyes.
struct Spot {
    const char* what;
    float x, y;
};
constexpr Spot kOnTheCharacter[] = {{"on its body", 0.5f, 0.5f}, {"on its mouth", 0.5f, 0.34f}, {"by its eyes", 0.5f, 0.72f}};

cocos2d::Vec2 spotOn(cocos2d::Node* character, const Spot& spot) {
    const cocos2d::Rect box = screenBox(character);
    return box.origin + cocos2d::Vec2(box.size.width * spot.x, box.size.height * spot.y);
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

// Every cookie handed to the character of its kind, spot after spot of the table: each goes onto
// the character's tray and none is a wrong answer.
void handEveryCookieToItsCharacter(GameSession& s) {
    ASSERT_NE(s.waitForNode("cookie"), nullptr);
    size_t fed = 0;
    for (cocos2d::Node* cookie : s.findAll("cookie")) {
        cocos2d::Node* tray = trayFor(s, kindOf(cookie));
        cocos2d::Node* character = characterFor(s, kindOf(cookie));
        if (!tray || !character) continue;  // not wanted by anyone here
        const Spot& spot = kOnTheCharacter[fed++ % std::size(kOnTheCharacter)];
        SCOPED_TRACE(std::string("a cookie handed to its character ") + spot.what);
        ASSERT_TRUE(s.dragNode(cookie, spotOn(character, spot)));
        s.skipWaiting(0.6f);
        EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0) << "counted wrong";
        EXPECT_TRUE(screenBox(tray).containsPoint(GameSession::centreOf(cookie))) << "not taken onto the tray";
    }
    EXPECT_GT(fed, 0u);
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
    // The character stands whole in the sky of its window.
    cocos2d::Node* sky = s.find("skyWindow");
    cocos2d::Node* character = s.find("characterOne");
    ASSERT_TRUE(sky && character);
    const cocos2d::Rect panel = screenBox(sky), body = screenBox(character);
    constexpr float kEdge = 1.0f;
    EXPECT_TRUE(body.getMinX() >= panel.getMinX() - kEdge && body.getMaxX() <= panel.getMaxX() + kEdge &&
                body.getMinY() >= panel.getMinY() - kEdge && body.getMaxY() <= panel.getMaxY() + kEdge)
        << "the character (" << body.getMinX() << ", " << body.getMinY() << ") to (" << body.getMaxX() << ", "
        << body.getMaxY() << ") out of its window (" << panel.getMinX() << ", " << panel.getMinY() << ") to ("
        << panel.getMaxX() << ", " << panel.getMaxY() << ")";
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

// A cookie handed to a character that takes the other kind (in the one-character variant, a
// cookie unlike the glowing one handed to the character): not taken, one wrong attempt.
void handACookieToACharacterOfTheOtherKind(GameSession& s) {
    ASSERT_NE(s.waitForNode("cookie"), nullptr);
    for (cocos2d::Node* cookie : s.findAll("cookie")) {
        cocos2d::Node* other = characterFor(s, kindOf(cookie) == "cookieOne" ? "cookieTwo" : "cookieOne");
        if (!other) continue;
        const cocos2d::Vec2 home = cookie->getPosition();
        ASSERT_TRUE(s.dragNode(cookie, spotOn(other, kOnTheCharacter[0])));
        s.wait(0.6f);
        EXPECT_NEAR(cookie->getPosition().distance(home), 0.0f, 1.0f) << "back in its place";
        EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
        return;
    }
    FAIL() << "no cookie of a kind the character does not take";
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

namespace {

QuizPlay handedToTheCharacter(const std::string& quiz) {
    QuizPlay row(quiz, kFamily, handEveryCookieToItsCharacter, 3);
    row.name = quiz + "_handed_to_the_character";
    return row;
}

QuizWrongAnswer handedToTheOtherKind(const std::string& quiz) {
    QuizWrongAnswer row(quiz, kFamily, handACookieToACharacterOfTheOtherKind, "negative_ding_3");
    row.name = quiz + "_handed_to_the_other_kind";
    return row;
}

}  // namespace

std::vector<QuizPlay> matching::sortItOutSortTheObjectsRows() {
    return {QuizPlay("SortItOut", kFamily, sortEveryPictureIntoItsBin, kLeastStars),
            QuizPlay("SortTheObjectsQuiz", kFamily, sortEveryCookie, kLeastStars),
            QuizPlay("SortTheObjectsV2Quiz", kFamily, feedTheGlowingCookies, kLeastStars),
            handedToTheCharacter("SortTheObjectsQuiz"),
            handedToTheCharacter("SortTheObjectsV2Quiz")};
}

INSTANTIATE_TEST_SUITE_P(MatchingSorting, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("SortTheObjectsQuiz", kFamily, dropACookieOnTheOtherTray,
                                                           "negative_ding_3"),
                                           QuizWrongAnswer("SortItOut", kFamily, dropAPictureInTheOtherBin, "effect_card_flip"),
                                           handedToTheOtherKind("SortTheObjectsQuiz"),
                                           handedToTheOtherKind("SortTheObjectsV2Quiz")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games

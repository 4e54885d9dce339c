// The sight-word table played through the whole program: the boy fed the asked cupcake, his walk
// cut short by a new tap, a wrong cupcake looked over, and the boy behind the table through his meal.

#include <cmath>
#include <string>
#include <vector>

#include "LiteracyRows.h"
#include "OneHarnessPerProcess.h"
#include "WordPlay.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "dom/DomUtils.h"
#include "games/literacy/SightWordsQuiz.h"

namespace curiola::games {

namespace {

using namespace words;
using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "literacy";

std::vector<std::string> cakes() { return {"cake_0", "cake_1", "cake_2"}; }

void feedTheBoyTheAskedCupcake(GameSession& s) {
    const auto right = answers(s, cakes(), true);
    ASSERT_EQ(right.size(), 1u) << "exactly one cupcake carries the bubble's word";
    s.tapNode(right.front());
}

// The child taps the note whose word the bubble shows, not the cupcake beside it.
void tapTheAskedWordsNote(GameSession& s) {
    const auto right = answers(s, cakes(), true);
    ASSERT_EQ(right.size(), 1u);
    const std::string cake = QvApp::Common::DomUtils::getSelector(right.front());
    cocos2d::Node* note = s.find("signboard_" + cake.substr(cake.find('_') + 1));
    ASSERT_NE(note, nullptr);
    s.tapNode(note);
}

QuizPlay named(QuizPlay row, const std::string& name) {
    row.name = name;
    return row;
}

}  // namespace

std::vector<QuizPlay> sightWordsRows() {
    return {seeded(QuizPlay("SightWordsQuiz", kFamily, feedTheBoyTheAskedCupcake)),
            seeded(named(QuizPlay("SightWordsQuiz", kFamily, tapTheAskedWordsNote), "SightWordsQuiz_wordNote"))};
}

// The table picture, found by what it shows.
cocos2d::Node* tableOf(cocos2d::Node* quiz) {
    for (cocos2d::Node* child : quiz->getChildren()) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(child);
        cocos2d::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
        if (!texture) continue;
        std::string path = cocos2d::Director::getInstance()->getTextureCache()->getTextureFilePath(texture);
        if (path.empty()) path = texture->getPath();
        if (path.find("scene207/wooden_table.png") != std::string::npos) return child;
    }
    return nullptr;
}

// The boy stands behind the table with the plates in front of him: the table hides his legs, his
// head and body show above it. The right cupcake ends the round at once (its score is stored), and
// through the boy's meal, before the board, the home button takes the child home.
TEST(SightWordsGame, TheBoyStandsBehindTheTableAndHomeLeavesDuringHisMeal) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("SightWordsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "SightWordsQuiz"; }));
    s.wait(0.5f);
    cocos2d::Node* boy = s.find("boy");
    cocos2d::Node* table = tableOf(s.currentQuiz());
    ASSERT_NE(boy, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(s.drawnAbove(table, boy)) << "the boy stands on the table";
    for (const char* plate : {"plate_0", "plate_1", "plate_2"}) {
        ASSERT_NE(s.find(plate), nullptr) << plate;
        EXPECT_TRUE(s.drawnAbove(s.find(plate), boy)) << "the boy stands in " << plate;
    }
    const cocos2d::Rect him = QvApp::Common::DomUtils::getWorldBoundingBox(boy);
    const float tableTop = QvApp::Common::DomUtils::getWorldBoundingBox(table).getMaxY();
    EXPECT_LT(him.getMinY(), tableTop) << "his feet stand above the table's far edge, in the air";
    EXPECT_GE(him.getMaxY() - tableTop, 0.5f * him.size.height) << "the table hides more than his legs";

    feedTheBoyTheAskedCupcake(s);
    ASSERT_TRUE(s.waitForStoredScore("SightWordsQuiz", 1, 2.0f)) << "the round ends as the right cupcake is tapped";
    s.skipWaiting(5.0f);  // he looks at his cupcake and picks it up
    ASSERT_NE(s.currentQuiz(), nullptr) << "the meal goes on before the board";
    ASSERT_TRUE(s.pressHome());
    EXPECT_TRUE(s.waitUntil([&] { return s.controller() == nullptr; }, 3.0f)) << "home does nothing during the meal";
}

// A wrong cupcake, then the right one while the boy still walks: the first walk and its reaction
// stop, and the new walk starts from where he stands; the quiz then ends with one wrong attempt.
TEST(SightWordsGame, ANewTapWhileTheBoyWalksRestartsTheWalkFromWhereHeStands) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("SightWordsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "SightWordsQuiz"; }));
    s.wait(0.5f);
    auto* quiz = dynamic_cast<QvApp::Quiz::SightWordsQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* boy = s.find("boy");
    ASSERT_NE(boy, nullptr);
    const auto wrong = answers(s, cakes(), false);
    const auto right = answers(s, cakes(), true);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_FALSE(wrong.empty());

    const float startX = boy->getPositionX();
    s.tapNode(wrong.front());
    s.wait(0.2f);
    const float midX = boy->getPositionX();
    EXPECT_NE(midX, startX) << "the boy walks to the tapped cupcake";
    EXPECT_NE(quiz->getActionByTag(QvApp::Quiz::SightWordsQuiz::ReactionTag), nullptr);
    EXPECT_EQ(quiz->getWrongAttempts(), 1);

    s.tapNode(right.front());
    s.step();
    EXPECT_NEAR(boy->getPositionX(), midX, 3.0f) << "the new walk starts where he stands";
    const float target = right.front()->getPositionX();
    EXPECT_TRUE(s.waitUntil([&] { return std::fabs(boy->getPositionX() - target) < 0.5f; }, 5.0f))
        << "he reaches the right cupcake";
    ASSERT_TRUE(s.waitForStoredScore("SightWordsQuiz"));
    const auto score = s.storedScore("SightWordsQuiz");
    EXPECT_EQ(score->wrongAttempts, 1);
    EXPECT_EQ(score->correctAttempts, 1);
}

// A wrong cupcake: one wrong attempt with the wrong sound, the boy looks it over forward and back,
// and "aha" sounds 6.4 s after his walk; the cupcake stays where it is, to be tapped again.
TEST(SightWordsGame, AWrongCupcakeIsLookedOverAndAnAhaSounds) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("SightWordsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "SightWordsQuiz"; }));
    s.wait(0.5f);
    const auto wrong = answers(s, cakes(), false);
    ASSERT_FALSE(wrong.empty());
    cocos2d::Node* boy = s.find("boy");
    ASSERT_NE(boy, nullptr);
    const float walk = std::fabs(boy->getPositionX() - wrong.front()->getPositionX()) /
                       QvApp::Quiz::SightWordsQuiz::WalkSpeed;
    s.clearSounds();
    s.tapNode(wrong.front());
    s.step();
    EXPECT_TRUE(s.soundAskedFor("negative_ding_3"));
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    s.skipWaiting(walk + 6.0f);
    EXPECT_FALSE(s.soundAskedFor("effect_aha")) << "not before 6.4 s after the walk";
    s.skipWaiting(0.6f);
    EXPECT_TRUE(s.soundAskedFor("effect_aha"));
    EXPECT_EQ(wrong.front()->getOpacity(), 255) << "the wrong cupcake stays";
    EXPECT_FALSE(s.storedScore("SightWordsQuiz").has_value());
}

}  // namespace curiola::games

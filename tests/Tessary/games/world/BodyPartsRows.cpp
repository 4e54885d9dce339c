// The two body-parts quizzes played through the whole program: the still picture that only the
// next button leaves, and the figure dressed one part at a time.
#include "WorldPlay.h"
#include "WorldRows.h"
#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/world/BodyPartsV2Quiz.h"

namespace curiola::games {
namespace {

const char* const kFamily = "world";

std::string partSelector(int n) { return "bodyparts_item_" + std::to_string(n); }

// Each part, as it slides onto the panel, carried onto its place on the figure.
void dressTheFigure(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::BodyPartsV2Quiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    for (int n = 1; n <= quiz->getPartCount(); ++n) {
        cocos2d::Node* part = s.find(partSelector(n));
        ASSERT_NE(part, nullptr) << partSelector(n);
        s.skipWaiting(0.6f);  // it slides in
        cocos2d::Node* place = world::holeFor(s, part, "pegholehash");
        ASSERT_NE(place, nullptr) << "a free place for " << partSelector(n);
        ASSERT_TRUE(world::carryInto(s, part, place)) << partSelector(n);
        s.skipWaiting(0.5f);  // it settles into its place
    }
}

// Touches anywhere on the still picture do nothing: no score comes.
void touchThePicture(GameSession& s) {
    for (const cocos2d::Vec2& p : {cocos2d::Vec2(280, 160), cocos2d::Vec2(120, 200), cocos2d::Vec2(420, 120)}) {
        s.tapAt(p);
        s.wait(0.3f);
    }
    s.skipWaiting(3.0f);
    EXPECT_FALSE(s.storedScore("BodyPartsQuiz").has_value()) << "touches never complete the picture";
}

}  // namespace

std::vector<QuizPlay> bodyPartsRows() {
    return {leftByButton("BodyPartsQuiz", kFamily, touchThePicture, Ending::FreePlayLeftByNext),
            QuizPlay("BodyPartsV2Quiz", kFamily, dressTheFigure, 1)};
}

}  // namespace curiola::games

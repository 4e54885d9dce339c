// The two body-parts quizzes played through the whole program: the face whose parts are named by
// the words carried into the boxes joined to them, and the figure dressed one part at a time.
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

}  // namespace

std::vector<QuizPlay> bodyPartsRows() {
    return {world::row("BodyPartsQuiz", world::carryThePieces("body_parts_word", "pegholehash", 0.3f)),
            QuizPlay("BodyPartsV2Quiz", kFamily, dressTheFigure, 1)};
}

}  // namespace curiola::games

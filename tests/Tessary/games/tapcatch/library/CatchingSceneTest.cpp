// The rules the catching quizzes share: where a catcher walks to reach an object (and when it
// turns), the scene number of a set, and scene frame templates filled in two steps.

#include <gtest/gtest.h>

#include "2d/Node.h"
#include "framework/QuizData.h"
#include "games/tapcatch/CatchingScene.h"

namespace {

using namespace QvApp::Quiz::TapCatch;

TEST(CatcherWalkTest, StopsShortOnTheSideItComesFromAndTurnsToFaceTheObject) {
    struct Row {
        float catcherX, objectX, offset;
        bool facesRight;
        float target;
        bool facesRightAfter;
        float scaleXAfter;
    } rows[] = {
        {100, 300, 27, true, 273, true, 1},     // ahead: walks right, stops 27 short
        {300, 100, 27, true, 127, false, -1},   // behind: turns left first
        {300, 100, 38, false, 138, false, 1},   // already facing left: no turn (scale untouched)
        {100, 300, 38, false, 262, true, 1},    // behind while facing left: turns right
        {100, 300.9f, 25, true, 275, true, 1},  // truncated to a whole number
        {100, 100, 80, true, 100, true, 1},     // right under it: stays where it is, no turn
        {100, 100, 80, false, 100, false, 1},
    };
    for (const Row& r : rows) {
        cocos2d::Node* node = cocos2d::Node::create();
        node->setPositionX(r.catcherX);
        bool facesRight = r.facesRight;
        EXPECT_FLOAT_EQ(catcherTargetX(node, facesRight, r.objectX, r.offset), r.target)
            << r.catcherX << " -> " << r.objectX;
        EXPECT_EQ(facesRight, r.facesRightAfter) << r.catcherX << " -> " << r.objectX;
        EXPECT_FLOAT_EQ(node->getScaleX(), r.scaleXAfter) << r.catcherX << " -> " << r.objectX;
    }
}

// A fisher drawn facing left: mirrored (scale x -1) while it faces right.
TEST(CatcherWalkTest, APictureDrawnFacingLeftIsMirroredToFaceRight) {
    cocos2d::Node* fisher = cocos2d::Node::create();
    fisher->setPositionX(200);
    bool facesRight = false;
    EXPECT_FLOAT_EQ(catcherTargetX(fisher, facesRight, 400, 80, false), 320);
    EXPECT_TRUE(facesRight);
    EXPECT_FLOAT_EQ(fisher->getScaleX(), -1);
    fisher->setPositionX(320);
    EXPECT_FLOAT_EQ(catcherTargetX(fisher, facesRight, 100, 80, false), 180);
    EXPECT_FALSE(facesRight);
    EXPECT_FLOAT_EQ(fisher->getScaleX(), 1);
}

TEST(CatchingSceneNumberTest, FromCustomKey3OrFromTheBackgroundId) {
    QvApp::Quiz::QuizSet set;
    for (auto [key, number] : {std::pair{"scene_211", "211"}, {"scenX_42", "42"}, {"scene_", ""}, {"", ""}}) {
        set.customKey3 = key;
        EXPECT_EQ(sceneNumberFromCustomKey3(set), number) << key;
    }
    EXPECT_EQ(sceneNumberFromBackground("potsprite://scene/?id=RealWorldScene_164"), "164");
    EXPECT_EQ(sceneNumberFromBackground("potsprite://scene/?id=RealWorldScene_halloween_1"), "halloween_1");
}

TEST(CatchingSceneFramesTest, TheSceneNumberFirstTheFrameSecond) {
    EXPECT_EQ(sceneFrameTemplate("common/scenes/scene{0}/rws{1}_girl_{0}.png", "164"),
              "common/scenes/scene164/rws164_girl_{0}.png");
    EXPECT_EQ(sceneFrames("common/scenes/scene{0}/rws{1}_girl_waving_{0}.png", "211", {1, 2}),
              (std::vector<std::string>{"common/scenes/scene211/rws211_girl_waving_1.png",
                                        "common/scenes/scene211/rws211_girl_waving_2.png"}));
    EXPECT_EQ(sceneFrames("common/scenes/scene{0}/rws{1}_fish_{0}_{1}.png", "164", {}).size(), 0u);
}

}  // namespace

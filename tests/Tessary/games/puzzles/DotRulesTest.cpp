// The rules of the dot pictures that need no window: which outline points carry a dot, what a dot
// shows and says, which pictures cannot be played, the hit box, and the set and object a link
// plays on repeated plays, the colour object the dots-and-colour quiz can colour and the letter
// picture of the dots-and-trace quiz.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Log.h"
#include "framework/QuizSceneUri.h"
#include "framework/ColorQuizData.h"
#include "games/puzzles/ConnectTheDotsAndFillColorQuiz.h"
#include "games/puzzles/ConnectTheDotsAndTraceQuiz.h"
#include "games/puzzles/DotPictureQuiz.h"
#include "games/puzzles/DotToDot.h"

namespace curiola::games {

namespace {

using cocos2d::Vec2;
using QvApp::Quiz::Dots::DotKind;

TEST(DotRules, ThinningKeepsPointsApartOnOneAxisAtLeast) {
    struct Row {
        const char* what;
        std::vector<Vec2> outline;
        float spacing;
        std::vector<int> dots;
    };
    const std::vector<Row> rows = {
        {"69.9 apart on both axes: one dot", {{0, 0}, {69.9f, 69.9f}}, 70, {0}},
        {"70 apart on one axis: two dots", {{0, 0}, {70, 10}}, 70, {0, 1}},
        {"70 apart on the other axis", {{0, 0}, {10, 70}}, 70, {0, 1}},
        {"44 apart: one dot at 45", {{0, 0}, {44, 44}}, 45, {0}},
        {"45 apart: two dots at 45", {{0, 0}, {45, 0}}, 45, {0, 1}},
        {"a point near any chosen one is dropped", {{0, 0}, {100, 0}, {50, 0}, {20, 5}, {160, 0}}, 45, {0, 1, 2, 4}},
        {"point 0 is always the first", {{5, 5}, {6, 6}, {200, 0}}, 70, {0, 2}},
        {"no outline: no dot", {}, 70, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(QvApp::Quiz::Dots::thinOutline(r.outline, r.spacing), r.dots) << r.what;
}

TEST(DotRules, LabelsAndVoicesOfNumbersAndLetters) {
    struct Row {
        DotKind kind;
        int k;
        std::string label, audio;
    };
    const std::vector<Row> rows = {
        {DotKind::Number, 0, "1", "number_1"},     {DotKind::Number, 19, "20", "number_20"},
        {DotKind::Alphabet, 0, "A", "alphabet_a"}, {DotKind::Alphabet, 25, "Z", "alphabet_z"},
        {DotKind::Alphabet, 26, "", ""},  // past Z: nothing to show
        {DotKind::Number, -1, "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(QvApp::Quiz::Dots::dotLabel(r.kind, r.k), r.label) << r.k;
        EXPECT_EQ(QvApp::Quiz::Dots::dotAudioId(r.kind, r.k), r.audio) << r.k;
    }
}

TEST(DotRules, PicturesWithTooFewDotsOrTooManyLettersCannotBePlayed) {
    struct Row {
        DotKind kind;
        int dots;
        bool playable;
    };
    const std::vector<Row> rows = {
        {DotKind::Number, 0, false},   {DotKind::Number, 1, false},   {DotKind::Number, 2, true},
        {DotKind::Number, 40, true},   {DotKind::Alphabet, 1, false}, {DotKind::Alphabet, 26, true},
        {DotKind::Alphabet, 27, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(QvApp::Quiz::Dots::dotCountProblem(r.kind, r.dots).empty(), r.playable)
            << r.dots << (r.kind == DotKind::Alphabet ? " letters" : " numbers");
}

TEST(DotRules, TheHitBoxIsTheScaledDotEdgesIncluded) {
    cocos2d::Node* dot = cocos2d::Node::create();
    ASSERT_NE(dot, nullptr);
    dot->retain();
    dot->setContentSize(cocos2d::Size(20, 10));
    dot->setPosition(100, 50);
    dot->setScale(1.5f);  // as the pulse leaves it: a box of 30 x 15
    struct Row {
        Vec2 at;
        bool hit;
    };
    const std::vector<Row> rows = {
        {{100, 50}, true},  {{115, 50}, true},  {{85, 50}, true},   {{100, 57.5f}, true},
        {{100, 42.5f}, true}, {{115.1f, 50}, false}, {{100, 57.6f}, false}, {{60, 50}, false},
    };
    for (const Row& r : rows) EXPECT_EQ(QvApp::Quiz::Dots::dotHit(dot, r.at), r.hit) << r.at.x << ", " << r.at.y;
    EXPECT_FALSE(QvApp::Quiz::Dots::dotHit(nullptr, Vec2(100, 50)));
    dot->release();
}

// Plays of a quiz that takes its set from the link, one after another in one run.
TEST(DotRules, RepeatedPlaysOfALinkSetShowItsObjectsInTurn) {
    struct Play {
        std::string query;  // appended to the link
        int set, object;
        bool logs;
    };
    const std::vector<Play> plays = {
        {"&q1_set=2", 2, 0, false}, {"&q1_set=2", 2, 1, false}, {"&q1_set=2", 2, 2, false},
        {"&q1_set=2", 2, 0, false},  // three objects: the fourth play starts again
        {"&q1_set=1", 1, 0, false},  {"&q1_set=2", 2, 0, false},  // another set between restarts it
        {"&q1_set=2x", 2, 1, false},  // read by its leading digits
        {"", 0, 0, false},            // no set named: set 0
        {"&q1_set=abc", 0, 1, false}, // no digits: set 0 again
        {"&q1_set=7", 0, 2, true},    // beyond the sets: set 0, logged
    };
    QvApp::Quiz::LinkSetCursor cursor;
    for (const Play& p : plays) {
        std::vector<std::string> lines;
        cocos2d::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        const QvApp::Quiz::QuizLaunchInfo launch =
            QvApp::Quiz::QuizSceneUri::parse("appprotocol://scene/?id=PlayGroundPage&q1={id=ConnectTheDotsV2}" + p.query)
                .launchOf(0);
        const int set = cursor.takeSet(&launch, 3, "ConnectTheDotsV2");
        const int object = cursor.takeObject(3);
        cocos2d::setLogSink(nullptr);
        EXPECT_EQ(set, p.set) << p.query;
        EXPECT_EQ(object, p.object) << p.query;
        bool logged = false;
        for (const auto& l : lines) logged |= l.find("ConnectTheDotsV2") != std::string::npos && l.find("q1_set") != std::string::npos;
        EXPECT_EQ(logged, p.logs) << p.query;
    }
}

// The dots-and-colour quiz colours the colour file's object of the picture's audio id: one drawing,
// with at least one fill target listed before it (a target after it is not the drawing's).
TEST(DotRules, TheColourObjectNeedsOneDrawingWithATargetBeforeIt) {
    using QvApp::Quiz::ColorQuizImage;
    using QvApp::Quiz::ColorQuizObject;
    using QvApp::Quiz::ConnectTheDotsAndFillColorQuiz;
    ColorQuizImage target, drawing;
    target.img = drawing.img = "house";
    target.type = "number";
    drawing.type = "quiz";
    const struct {
        const char* name;
        std::vector<ColorQuizImage> images;
        std::string problem;  // a part of the answer; "" when it can be coloured
    } cases[] = {
        {"targets then the drawing", {target, target, drawing}, ""},
        {"no drawing", {target, target}, "0 drawings"},
        {"two drawings", {target, drawing, drawing}, "2 drawings"},
        {"the target after the drawing", {drawing, target}, "no fill target"},
        {"nothing at all", {}, "0 drawings"},
    };
    for (const auto& c : cases) {
        ColorQuizObject object;
        object.images = c.images;
        const std::string problem = ConnectTheDotsAndFillColorQuiz::colourObjectProblem(object);
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.name;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
    QvApp::Quiz::ColorQuizData data;
    data.objects.resize(4);
    data.objects[0].sound = "dots_fish";
    data.objects[1].sound = "dots_house";
    data.objects[2].sound = "dots_house";
    data.objects[3].sound = "";
    EXPECT_EQ(ConnectTheDotsAndFillColorQuiz::colourObjectFor(data, "dots_house"), &data.objects[1]) << "the first";
    EXPECT_EQ(ConnectTheDotsAndFillColorQuiz::colourObjectFor(data, "dots_tree"), nullptr);
    EXPECT_EQ(ConnectTheDotsAndFillColorQuiz::colourObjectFor(data, ""), nullptr) << "an empty sound names nothing";
    EXPECT_EQ(QvApp::Quiz::ConnectTheDotsAndTraceQuiz::traceObjectId("c"), "alphabet_set19_c");
}

}  // namespace

}  // namespace curiola::games

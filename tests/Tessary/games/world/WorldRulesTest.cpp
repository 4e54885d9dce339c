// The world quizzes' own rules, each a table of cases: which senses may stand beside an answer,
// which objects float, how many of a loading bay's sets may hold the truck's state, the robot's hole
// tags and pieces, and what the body-parts and robot files read to when keys are missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/CSJsonDictionary.h"
#include "games/world/BodyPartsQuizData.h"
#include "games/world/BuildRobotQuiz.h"
#include "games/world/FiveSensesQuiz.h"
#include "games/world/FloatSinkQuiz.h"
#include "games/world/RobotObjectData.h"
#include "games/world/StatesOfMatterQuiz.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::BodyPartsQuizData;
using QvApp::Quiz::BuildRobotQuiz;
using QvApp::Quiz::FiveSensesQuiz;
using QvApp::Quiz::RobotHole;
using QvApp::Quiz::RobotObjectData;
using QvApp::Services::CSJsonDictionary;

struct SenseCase {
    std::string target;
    std::vector<std::string> beside;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SenseCase; without
// it a failing case prints as raw bytes.
void PrintTo(const SenseCase& c, std::ostream* os) { *os << '"' << c.target << '"'; }

class SenseTable : public ::testing::TestWithParam<SenseCase> {};

// Hearing is written "hear" everywhere (the catalogue's value and the picture's name): an answer of
// any sense finds its distractors, and "hearing" is no sense at all.
TEST_P(SenseTable, TheAnswerStandsBesideObjectsOfTheseSensesOnly) {
    // Vectors compare element by element, so the order of the senses counts as well: "smell",
    // "hear" does not pass for "hear", "smell".
    EXPECT_EQ(FiveSensesQuiz::distractorSenses(GetParam().target), GetParam().beside);
}

// The last three cases expect an empty list: an unknown word, a capital letter and an empty target
// each give no distractors. GoogleTest refuses an empty test name, so the empty target is named
// "none".
INSTANTIATE_TEST_SUITE_P(World, SenseTable,
                         ::testing::Values(SenseCase{"sight", {"smell", "hear", "touch"}}, SenseCase{"hear", {"sight", "smell", "taste"}},
                                           SenseCase{"smell", {"sight", "hear", "touch"}}, SenseCase{"touch", {"smell", "hear"}},
                                           SenseCase{"taste", {"sight", "hear", "touch"}}, SenseCase{"hearing", {}},
                                           SenseCase{"Sight", {}}, SenseCase{"", {}}),
                         [](const auto& info) { return info.param.target.empty() ? std::string("none") : info.param.target; });

TEST(FloatSinkRule, OnlyAFloatingSetHasAFloatingAnswer) {
    // The match is exact and case-sensitive: "Floating" and an empty type both count as not
    // floating.
    const std::vector<std::pair<std::string, bool>> cases = {{"floating", true}, {"sinking", false}, {"Floating", false}, {"", false}};
    for (const auto& [type, floats] : cases) EXPECT_EQ(QvApp::Quiz::FloatSinkQuiz::answerFloats(type), floats) << type;
}

TEST(StatesOfMatterRule, ExactlyOneSetHoldsTheTrucksState) {
    struct Case {
        std::vector<std::string> types;
        int matching;
    };
    // The count itself is checked, not a yes or no, so two solids must give 2 and a list without
    // one must give 0.
    for (const Case& c : {Case{{"solid", "liquid", "gas"}, 1}, Case{{"solid", "solid", "gas"}, 2}, Case{{"liquid", "gas", "gas"}, 0}})
        EXPECT_EQ(QvApp::Quiz::StatesOfMatterQuiz::statesMatching(c.types, "solid"), c.matching);
}

// Every hole finds its own boundary by the double of its tag: the tags are distinct and none is the
// double of another, whatever the draws.
TEST(BuildRobotRule, HoleTagsLeaveEveryDoubleFree) {
    // Reseeding on each pass makes its draw repeatable, and the seed in the failure message is
    // enough to replay it.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        QvApp::Common::Utilities::setRandomSeed(seed);
        const std::vector<int> tags = BuildRobotQuiz::holeTags(4);
        ASSERT_EQ(tags.size(), 4u);
        // A set drops duplicates, so an equal size proves that the tags are distinct.
        std::set<int> all(tags.begin(), tags.end());
        EXPECT_EQ(all.size(), tags.size()) << "seed " << seed;
        for (int t : tags) {
            EXPECT_GE(t, 41);
            EXPECT_LT(t, 140);
            // With tags from 41 to 139 only those up to 69 can clash, since 70 doubled is already
            // 140. Tags 50 and 100 drawn together would fail here.
            EXPECT_EQ(all.count(2 * t), 0u) << "seed " << seed << ": " << t << " and its double";
        }
    }
}

// Fills in just the id and the shape; the other fields keep the schema's defaults.
QvApp::Schema::RealWorldObjectSchema shapeObject(const std::string& shape) {
    QvApp::Schema::RealWorldObjectSchema object;
    object.id = "robot_shape_" + shape;
    object.shapeKey = shape;
    return object;
}

// Three holes take their three shapes and one spare piece; a shape two holes share comes twice.
TEST(BuildRobotRule, PiecesCoverEveryHoleAndFillTheSpareOnes) {
    std::vector<QvApp::Schema::RealWorldObjectSchema> objects = {shapeObject("star"), shapeObject("circle"), shapeObject("heart"),
                                                                 shapeObject("square"), shapeObject("moon")};
    std::vector<QvApp::Schema::RealWorldObjectSchema*> candidates;
    // These pointers lead into `objects`, which must not grow or go away while the candidates or
    // the chosen pieces are in use.
    for (auto& o : objects) candidates.push_back(&o);
    struct Case {
        std::vector<std::string> holes;
        std::multiset<std::string> wanted;  // shapes that must be among the pieces
        size_t spare;                       // pieces matching no hole
    };
    // Four pieces are asked for in both cases. Three holes leave one spare, which has to be a star
    // or a moon. Four holes leave none, and the only circle among the candidates must serve both
    // circle holes.
    for (const Case& c : {Case{{"circle", "square", "heart"}, {"circle", "square", "heart"}, 1},
                          Case{{"circle", "circle", "star", "moon"}, {"circle", "circle", "star", "moon"}, 0}}) {
        std::vector<RobotHole> holes;
        for (const std::string& shape : c.holes) holes.push_back(RobotHole{shape, 0, 0});
        // A fixed seed for each case keeps the draw the same from run to run.
        QvApp::Common::Utilities::setRandomSeed(7);
        const auto pieces = BuildRobotQuiz::choosePieces(candidates, holes, 4);
        ASSERT_EQ(pieces.size(), 4u);
        std::multiset<std::string> shapes;
        for (auto* piece : pieces) shapes.insert(piece->shapeKey);
        // A lower bound is enough here: two wanted circles need at least two circle pieces, and
        // the spare count below settles the rest.
        for (const std::string& shape : c.wanted) EXPECT_GE(shapes.count(shape), c.wanted.count(shape)) << shape;
        size_t spare = 0;
        // The comparison adds 1 for a piece whose shape is in no hole and 0 otherwise: with holes
        // circle, square and heart, a moon adds 1.
        for (auto* piece : pieces) spare += std::count(c.holes.begin(), c.holes.end(), piece->shapeKey) == 0;
        EXPECT_EQ(spare, c.spare);
    }
}

// Gives null when the text does not parse, so callers assert on the result before reading it. The
// dictionary dies on return, so the parsed data has to stand on its own.
std::unique_ptr<BodyPartsQuizData> readBodyParts(const std::string& json) {
    CSJsonDictionary root;
    if (!root.initWithDescription(json)) return nullptr;
    // The cast is unchecked and holds only while this parser builds a BodyPartsQuizData; the
    // unique_ptr then owns it.
    return std::unique_ptr<BodyPartsQuizData>(static_cast<BodyPartsQuizData*>(QvApp::Quiz::parseBodyPartsQuizData(root)));
}

TEST(BodyPartsFile, MissingKeysReadAsTheirDefaults) {
    // The bare 7 is the element that must be skipped. Each of the other four lists holds one empty
    // object, which is enough for the list to count as filled, so firstEmptyList has nothing to
    // name.
    auto data = readBodyParts(R"({"sets": [{"id": "boy", "objects": [{"imgSrc": "a.png", "y": 12}, 7, {"x": 5}]}],
                                  "eyes": [{}], "hairs": [{}], "specs": [{}], "dresses": [{}]})");
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->isFullBleed);
    EXPECT_EQ(data->background, "");
    ASSERT_EQ(data->sets.size(), 1u);
    ASSERT_EQ(data->sets[0].objects.size(), 2u) << "an element that is not an object is skipped";
    // Read at run time because the expected x values depend on it: 5 becomes 5 plus the
    // adjustment, while y is taken as written.
    const float adjustment = QvApp::Common::Utilities::getVisibleWidthAdjustmentFactor();
    EXPECT_FLOAT_EQ(data->sets[0].objects[0].x, adjustment) << "a missing x is the adjustment alone";
    EXPECT_FLOAT_EQ(data->sets[0].objects[0].y, 12.0f);
    EXPECT_FLOAT_EQ(data->sets[0].objects[1].x, 5.0f + adjustment);
    EXPECT_FLOAT_EQ(data->sets[0].objects[1].y, 0.0f) << "a missing y is 0";
    EXPECT_EQ(data->sets[0].objects[1].imgSrc, "");
    EXPECT_EQ(data->firstEmptyList(), "");
}

// Leaves out one list per pass and keeps the other four filled, so the name returned can only be
// that of the missing one.
TEST(BodyPartsFile, AFigureNeedsEveryList) {
    const std::string lists[] = {"sets", "eyes", "hairs", "specs", "dresses"};
    for (const std::string& missing : lists) {
        std::string json = "{";
        for (const std::string& list : lists) {
            if (list == missing) continue;
            // A length above 1 means an entry already follows the brace. Testing the length rather
            // than the position keeps the commas right even when "sets", the first list, is the
            // one left out.
            if (json.size() > 1) json += ",";
            // The set has no objects of its own, yet "sets" still counts as filled: it is the list
            // that must not be empty.
            json += "\"" + list + "\": " + (list == "sets" ? R"([{"id": "s", "objects": []}])" : "[{}]");
        }
        json += "}";
        auto data = readBodyParts(json);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->firstEmptyList(), missing);
    }
}

TEST(RobotFile, MissingKeysReadAsTheirDefaults) {
    CSJsonDictionary root;
    // The "x" among the holes and the 3 among the robots are not objects and must be skipped,
    // leaving one of each.
    ASSERT_TRUE(root.initWithDescription(R"({"robotList": [{"imageUri": "r.png", "holeList": [{"shape": "star", "shapePosX": 4}, "x"]}, 3]})"));
    std::unique_ptr<RobotObjectData> data(static_cast<RobotObjectData*>(QvApp::Quiz::parseRobotObjectData(root)));
    ASSERT_EQ(data->robots.size(), 1u);
    const auto& robot = data->robots[0];
    EXPECT_EQ(robot.handFrames, 1) << "one hand frame: the robot does not wave";
    ASSERT_EQ(robot.holes.size(), 1u);
    EXPECT_EQ(robot.holes[0].shape, "star");
    // Unlike the body parts' x, a hole's x comes through as written, with no width adjustment.
    EXPECT_FLOAT_EQ(robot.holes[0].x, 4.0f);
    EXPECT_FLOAT_EQ(robot.holes[0].y, 0.0f);
}

}  // namespace
}  // namespace curiola::games

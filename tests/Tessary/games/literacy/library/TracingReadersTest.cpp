// The readers of the tracing quizzes' own data files: good files, files with missing or wrongly
// typed keys, and missing or malformed files (a log line and an empty result, never a crash).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "games/literacy/InteractingObjectSet.h"
#include "games/literacy/TracingData.h"
#include "games/literacy/TracingQuizData.h"

using cocos2d::Vec2;
using QvApp::Services::CSJsonDictionary;
using namespace QvApp::Quiz;

namespace {

// Parses `json` with a reader's parser callback; the parsed record gets its owner here.
template <class T>
std::unique_ptr<T> parse(void* (*parser)(CSJsonDictionary&), const std::string& json) {
    // The dictionary dies when this function returns while the record lives on, so each test reads
    // its values after the JSON they came from is gone.
    CSJsonDictionary root;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // returning void. After bad JSON the parser therefore still runs.
    EXPECT_TRUE(root.initWithDescription(json)) << json;
    // The cast from void* is unchecked: T, named by hand at each call, must be the very type the
    // parser allocated, or the record is read and deleted as the wrong type.
    return std::unique_ptr<T>(static_cast<T*>(parser(root)));
}

// Gives each test its own temporary folder for input files and gathers every line logged while it
// runs, so a test can check both what a reader returned and what it reported.
class TracingReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable
        // string that ends in them.
        std::string tmpl = (std::filesystem::temp_directory_path() / "tracing-readers-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        // Set only once the folder exists: when mkdtemp fails, the assertion above leaves SetUp
        // with this still empty and no log sink installed.
        folder = tmpl;
        cocos2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address, so it has to go before the fixture is
        // destroyed; a later log line would otherwise write into a dead object.
        cocos2d::setLogSink(nullptr);
        // With an error code passed, a failed removal doesn't throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // caller gets the path.
        std::ofstream(path) << text;
        return path;
    }
    // Matches any part of any line gathered since the last clear, so tests clear logLines first
    // when they mean one particular call.
    bool logged(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(TracingReadersTest, TracingQuizDataReadsEveryLevelOfTheFile) {
    auto data = parse<TracingQuizData>(&parseTracingQuizData, R"({
        "directory": "common/tracing/", "titleBGColor": "4fa3d1", "isFullBleed": true,
        "sets": [
          {"quizType": "number", "question": "q_{0}", "bgMusic": "a_{0}", "objects": [
            {"background": "bg.png", "sound": "s", "imageSet": [
              {"img": "one.png", "type": "quiz", "x": -10, "y": 20, "sx": 12, "sy": 140, "zIndex": 3},
              {"img": "sun.png", "type": "reveal", "x": "7"}]}]},
          {"quizType": "letter"}],
        "colorSets": [
          {"colorCode": 5, "src_img": "red.png", "x": 60, "y": 100, "rotation": 90, "scale": 0.75, "action": "pick"},
          {"colorCode": "11", "src_img": "olive.png"}]})");
    EXPECT_EQ(data->directory, "common/tracing/");
    EXPECT_EQ(data->titleBGColor, "4fa3d1");
    EXPECT_TRUE(data->isFullBleed);
    ASSERT_EQ(data->sets.size(), 2u);
    const TracingQuizSet& set = data->sets[0];
    EXPECT_EQ(set.quizType, "number");
    EXPECT_EQ(set.question, "q_{0}");
    EXPECT_EQ(set.bgMusic, "a_{0}");
    ASSERT_EQ(set.objects.size(), 1u);
    EXPECT_EQ(set.objects[0].background, "bg.png");
    EXPECT_EQ(set.objects[0].sound, "s");
    ASSERT_EQ(set.objects[0].imageSet.size(), 2u);
    const TracingQuizImage& outline = set.objects[0].imageSet[0];
    EXPECT_EQ(outline.img, "one.png");
    EXPECT_EQ(outline.type, "quiz");
    EXPECT_EQ(std::vector<int>({outline.x, outline.y, outline.sx, outline.sy, outline.zIndex}),
              std::vector<int>({-10, 20, 12, 140, 3}));
    const TracingQuizImage& hidden = set.objects[0].imageSet[1];
    // The x given as the text "7" is read as the number 7, and the four absent keys read as 0.
    EXPECT_EQ(std::vector<int>({hidden.x, hidden.y, hidden.sx, hidden.sy, hidden.zIndex}),
              std::vector<int>({7, 0, 0, 0, 0}));
    // A set without an "objects" key is kept, with an empty list, rather than dropped.
    EXPECT_TRUE(data->sets[1].objects.empty());

    ASSERT_EQ(data->colorSets.size(), 2u);
    const auto& red = data->colorSets[0];
    // The file gives this code as the number 5 and the next as the text "11"; both end up as text.
    EXPECT_EQ(red.colorCode, "5");
    EXPECT_EQ(red.src_img, "red.png");
    EXPECT_EQ(Vec2(red.x, red.y), Vec2(60, 100));
    EXPECT_FLOAT_EQ(red.rotation, 90);
    EXPECT_FLOAT_EQ(red.scale, 0.75f);
    EXPECT_EQ(red.action, "pick");
    EXPECT_EQ(data->colorSets[1].colorCode, "11");
    EXPECT_FLOAT_EQ(data->colorSets[1].scale, 1.0f);  // the default scale
    // Keys left out, as in the second set and the second colour, are not reported.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TracingReadersTest, MalformedInputGivesEmptyOrDefaultRecords) {
    // One row feeds the same text to all three readers; the counts are what each should keep of
    // it.
    struct Case {
        const char* name;
        const char* json;
        size_t sets, objectsOfFirstSet, colourEntries, interactingObjects, tracingIds;
        const char* logText;  // a log line expected, or null
    };
    // Entries of the wrong kind are skipped one by one, not the whole array. In the fifth row,
    // "sets" loses 1, "x" and null and keeps its object, whose only entry, true, is skipped in
    // turn: 1 set, 0 objects. "objectList" drops 7 but keeps {}, and "positions" drops "a" but
    // keeps the id without points. In the last row the numeric id 5 still counts as an entry.
    const Case cases[] = {
        {"an empty object", "{}", 0, 0, 0, 0, 0, "parseTracingQuizData: the file has no sets"},
        {"a root array", R"([{"sets":[{}]}])", 0, 0, 0, 0, 0, "no sets"},
        {"null", "null", 0, 0, 0, 0, 0, "no sets"},
        {"arrays that are objects", R"({"sets":{"a":1},"objectList":{"b":2},"positions":{"c":3}})", 0, 0, 0, 0, 0,
         "no sets"},
        {"entries that are not objects",
         R"({"sets":[1,"x",null,{"objects":[true]}],"colorSets":[false],"objectList":[7,{}],"positions":["a",{"id":"b"}]})",
         1, 0, 0, 1, 1, "entry 0 of \"sets\" is not an object, skipped"},
        {"wrong kinds of values",
         R"({"directory":7,"sets":[{"objects":"none","question":["x"]}],"positions":[{"id":5,"points":"no"}]})", 1, 0,
         0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto quiz = parse<TracingQuizData>(&parseTracingQuizData, c.json);
        auto objects = parse<InteractingObjectSet>(&parseInteractingObjects, c.json);
        auto tracing = parse<TracingData>(&parseTracingData, c.json);
        ASSERT_TRUE(quiz && objects && tracing);
        EXPECT_EQ(quiz->sets.size(), c.sets);
        if (!quiz->sets.empty()) {
            EXPECT_EQ(quiz->sets[0].objects.size(), c.objectsOfFirstSet);
            EXPECT_EQ(quiz->sets[0].question, "");
        }
        EXPECT_EQ(quiz->colorSets.size(), c.colourEntries);
        EXPECT_EQ(objects->objectList.size(), c.interactingObjects);
        EXPECT_EQ(tracing->size(), c.tracingIds);
        // A null logText means the log isn't checked, not that it must be empty.
        if (c.logText) {
            EXPECT_TRUE(logged(c.logText));
        }
    }
}

TEST_F(TracingReadersTest, NumbersOutsideTheIntRangeSaturate) {
    auto data = parse<TracingQuizData>(&parseTracingQuizData, R"({"sets":[{"objects":[{"imageSet":[
        {"x":1e12,"y":-1e12,"sx":"9e99","sy":"nan","zIndex":"-inf"}]}]}],"colorSets":[{"x":4e9,"rotation":-1e308}]})");
    const TracingQuizImage& image = data->sets.at(0).objects.at(0).imageSet.at(0);
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    EXPECT_EQ(std::vector<int>({image.x, image.y, image.sx, image.sy, image.zIndex}),
              std::vector<int>({maxInt, minInt, maxInt, 0, minInt}));
    // The colour's float fields are held to the int range too: 4e9 would fit a float, yet comes
    // out as the largest int.
    EXPECT_FLOAT_EQ(data->colorSets.at(0).x, static_cast<float>(maxInt));
    EXPECT_FLOAT_EQ(data->colorSets.at(0).rotation, static_cast<float>(minInt));
}

TEST_F(TracingReadersTest, InteractingObjectsKeepEveryField) {
    auto set = parse<InteractingObjectSet>(&parseInteractingObjects, R"({
        "name": "tracing_interacting_objects_set1", "type": "t", "suffix": "_s",
        "objectList": [
          {"objectId": "letter_a", "imageUri": "apple.png", "name": "apple", "w": 120.5, "h": "98",
           "audioSrc1": "v1", "audioSrc2": "v2", "audioSrc3": "v3", "frameCount": 3,
           "frameList": ["f1.png", 2, "f3.png"]},
          {"objectId": "letter_b"}]})");
    EXPECT_EQ(set->name, "tracing_interacting_objects_set1");
    EXPECT_EQ(set->type, "t");
    EXPECT_EQ(set->suffix, "_s");
    ASSERT_EQ(set->objectList.size(), 2u);
    const InteractingObject& apple = set->objectList[0];
    EXPECT_EQ(apple.objectId, "letter_a");
    EXPECT_EQ(apple.imageUri, "apple.png");
    EXPECT_EQ(apple.name, "apple");
    EXPECT_FLOAT_EQ(apple.w, 120.5f);
    EXPECT_FLOAT_EQ(apple.h, 98.0f);
    EXPECT_EQ(std::vector<std::string>({apple.audioSrc1, apple.audioSrc2, apple.audioSrc3}),
              std::vector<std::string>({"v1", "v2", "v3"}));
    EXPECT_EQ(apple.frameCount, 3);
    // The bare number 2 keeps its place in the list as text.
    EXPECT_EQ(apple.frameList, std::vector<std::string>({"f1.png", "2", "f3.png"}));
    const InteractingObject& ball = set->objectList[1];
    // The default doesn't follow the list: the count is 1 although frameList is empty.
    EXPECT_EQ(ball.frameCount, 1);  // the default
    EXPECT_FLOAT_EQ(ball.w, 0.0f);
    EXPECT_TRUE(ball.frameList.empty());
    EXPECT_EQ(ball.audioSrc1, "");
}

TEST_F(TracingReadersTest, TracingDataKeepsTheFirstEntryOfAnIdAndPointsInOrder) {
    auto data = parse<TracingData>(&parseTracingData, R"({"other": 1, "positions": [
        {"id": "letter_a", "points": [{"x": 10, "y": 20}, {"x": 30.5, "y": "40.25"}, {"y": 7}, 5]},
        {"id": "letter_b", "points": []},
        {"id": "letter_a", "points": [{"x": 1, "y": 1}]},
        {"id": "letter_c"}]})");
    // Four entries but three ids: the second "letter_a" is dropped, neither replacing the first
    // nor adding its point.
    ASSERT_EQ(data->size(), 3u);
    // The point without x gets 0 there, and the bare 5 is skipped, leaving three of four.
    EXPECT_EQ(data->at("letter_a"), std::vector<Vec2>({Vec2(10, 20), Vec2(30.5f, 40.25f), Vec2(0, 7)}));
    EXPECT_TRUE(data->at("letter_b").empty());
    EXPECT_TRUE(data->at("letter_c").empty());

    // Cleared so that the check below covers the lookup alone, not what parsing logged.
    logLines.clear();
    EXPECT_EQ(candyPositionsFor(*data, "letter_a").size(), 3u);
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(candyPositionsFor(*data, "letter_z").empty());  // no entry: no candies
    EXPECT_TRUE(logged("no tracing data for \"letter_z\""));
}

TEST_F(TracingReadersTest, LoadersReadFilesAndSurviveMissingOrMalformedOnes) {
    const std::string objects = write("objects.json", R"({"objectList":[{"objectId":"letter_a"}]})");
    const std::string tracing = write("tracing.json", R"({"positions":[{"id":"a","points":[{"x":1,"y":2}]}]})");
    // Cut off inside the first point, so the text isn't valid JSON although an id can already be
    // made out; no part of it may come back.
    const std::string broken = write("broken.json", R"({"positions":[{"id":"a","points":[{"x":1)");
    const std::string absent = folder + "/absent.json";

    std::unique_ptr<InteractingObjectSet> set = loadInteractingObjects(objects);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->objectList.size(), 1u);
    EXPECT_EQ(set->objectList[0].objectId, "letter_a");
    EXPECT_EQ(loadTracingData(tracing), TracingData({{"a", {Vec2(1, 2)}}}));

    for (const std::string& path : {broken, absent}) {
        SCOPED_TRACE(path);
        logLines.clear();
        // The two loaders report failure differently: this one returns a null pointer,
        // loadTracingData an empty map.
        EXPECT_FALSE(loadInteractingObjects(path));
        EXPECT_FALSE(logLines.empty());
        logLines.clear();
        EXPECT_TRUE(loadTracingData(path).empty());
        EXPECT_TRUE(logged("loadTracingData: no tracing data in"));
    }
}

/*
 * Checks that JSON files become typed objects through DataController, and how CSJsonDictionary
 * answers for odd or absent values. A request names a file, the controller hands its parsed root
 * to a callback such as parseWords, and the callback's result comes back as an untyped pointer
 * that the test casts and owns. Failing files must give null and one log line, which the fixture
 * counts through the shared log sink.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CommonTestSupport.h"
#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"

using QvApp::Services::CSJsonDictionary;
using QvApp::Services::DataController;
using QvApp::Services::Query;

namespace {

struct Word {
    std::string word, color;
    int level;
};

// Returns a new vector behind a void pointer. The caller must cast it to this exact type and
// delete it.
void* parseWords(CSJsonDictionary& root) {
    auto* words = new std::vector<Word>();
    for (int i = 0; i < root.getArrayItemCount("sightWords"); ++i) {
        // Each call creates a separate dictionary that belongs to the caller, so it is freed at
        // the end of the pass.
        std::unique_ptr<CSJsonDictionary> item(root.getSubItemFromArray("sightWords", i));
        words->push_back({item->getItemStringValue("word"), item->getItemStringValue("color"),
                          item->getItemIntValue("level", -1)});
    }
    return words;
}

class DataControllerTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        std::string path = folder.path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Runs a request and counts the log lines it produced.
    void* request(const std::string& path, int& logLines) {
        // The count starts at zero for each request, so one variable can serve several calls. The
        // sink writes to the caller's variable and is removed before returning.
        logLines = 0;
        cocos2d::setLogSink([&](const std::string&) { ++logLines; });
        Query* q = new Query(path);
        void* result = DataController::getInstance()->Request(q, parseWords);
        // The query remains the caller's after the request and can go, since the parsed result
        // does not depend on it.
        delete q;
        cocos2d::setLogSink(nullptr);
        return result;
    }
    curiola::test::TempFolder folder;
};

TEST_F(DataControllerTest, GoodMissingAndMalformedFiles) {
    int lines = 0;
    std::unique_ptr<std::vector<Word>> words(static_cast<std::vector<Word>*>(request(
        write("good.json", R"({"sightWords":[{"word":"the","color":"ff0000","level":"2"},{"word":"and","level":3}]})"),
        lines)));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(lines, 0);
    ASSERT_EQ(words->size(), 2u);
    EXPECT_EQ((*words)[0].word, "the");
    EXPECT_EQ((*words)[0].level, 2);  // numeric text accepted
    EXPECT_EQ((*words)[1].color, "");  // missing string -> ""
    EXPECT_EQ((*words)[1].level, 3);

    // Four ways to fail: no such file, JSON cut off in the middle, an empty file and an empty
    // path.
    for (const std::string& path : {folder.path() + "/absent.json", write("bad.json", R"({"sightWords":[{"word":)"),
                                    write("empty.json", ""), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(request(path, lines), nullptr);
        EXPECT_EQ(lines, 1);
    }

    // In this form the parser travels inside the query instead of being a separate argument.
    Query* q = new Query(write("v2.json", R"({"sightWords":[{"word":"a"}]})"), parseWords);
    std::unique_ptr<QvApp::Services::ResponseSchema> response(DataController::getInstance()->RequestV2(q));
    ASSERT_NE(response, nullptr);
    // The response and its data are freed separately here, so deleting the response must not
    // delete the data as well.
    std::unique_ptr<std::vector<Word>> v2(static_cast<std::vector<Word>*>(response->data));
    EXPECT_EQ(v2->size(), 1u);
    // The same query is used again with only the path changed; a missing file gives no response
    // object at all.
    q->uri = folder.path() + "/absent.json";
    EXPECT_EQ(DataController::getInstance()->RequestV2(q), nullptr);
    delete q;
}

TEST(CSJsonDictionary, GettersDefaultAndSubItemsOutliveTheirParent) {
    CSJsonDictionary d;
    ASSERT_TRUE(d.initWithDescription(
        R"({"s":"x","n":12,"f":0.25,"b":true,"bs":"false","arr":[{"k":"v"},"text",7],"panel":{"title":"P"},"obj":{}})"));
    EXPECT_EQ(d.getItemStringValue("n"), "12");
    EXPECT_EQ(d.getItemStringValue("missing"), "");
    // "x" is no number, so the default comes back. The boolean checks pass the opposite of the
    // expected value as default, except for the missing key, so a default returned by mistake
    // would show.
    EXPECT_EQ(d.getItemIntValue("s", -1), -1);
    EXPECT_FLOAT_EQ(d.getItemFloatValue("f", 0), 0.25f);
    EXPECT_TRUE(d.getItemBoolvalue("b", false));
    EXPECT_FALSE(d.getItemBoolvalue("bs", true));
    EXPECT_TRUE(d.getItemBoolvalue("missing", true));
    EXPECT_EQ(d.getArrayItemCount("arr"), 3);
    EXPECT_EQ(d.getArrayItemCount("s"), 0);
    EXPECT_EQ(d.getSubStringFromArray("arr", 1), "text");
    EXPECT_EQ(d.getSubItemFromArray("arr", 1), nullptr);  // not an object
    EXPECT_EQ(d.getSubItemFromArray("arr", 3), nullptr);  // out of range
    EXPECT_EQ(d.getSubItemFromArray("arr", -1), nullptr);

    CSJsonDictionary* item = nullptr;
    CSJsonDictionary* panel = nullptr;
    {
        // The sub-items are taken from a copy that ends with this block, and the original is
        // emptied afterwards. They must still hold their values, so they cannot lean on either
        // one.
        CSJsonDictionary parent(d);
        item = parent.getSubItemFromArray("arr", 0);
        panel = parent.getSubDictionary("panel");
    }
    d.initWithDescription("not json");  // the original is emptied too
    EXPECT_EQ(d.getItemStringValue("s"), "");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(item->getItemStringValue("k"), "v");
    EXPECT_EQ(panel->getItemStringValue("title"), "P");
    delete item;
    delete panel;
}

}  // namespace

// Converting a double outside the int range is undefined in C++, so values have to be limited
// before the conversion. 1e12 becomes 2147483647 and -1e12 becomes the lowest int.
TEST(CSJsonDictionary, IntegersOutsideTheIntRangeSaturate) {
    CSJsonDictionary d;
    ASSERT_TRUE(d.initWithDescription(
        R"({"big":1e12,"small":-1e12,"text":"9e99","nan":"nan","inf":"-inf","frac":-2.7,"arr":[1e12,-1e12]})"));
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    // Numbers written as text follow the same limits. "nan" has no nearest int and gives the
    // default -1, while -2.7 is cut towards zero to -2, not rounded down to -3.
    const std::pair<const char*, int> cases[] = {
        {"big", maxInt}, {"small", minInt}, {"text", maxInt}, {"nan", -1}, {"inf", minInt}, {"frac", -2},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(d.getItemIntValue(key, -1), expected) << key;
    // Array elements are read through a different getter, which must apply the same limits.
    EXPECT_EQ(d.getIntValueFromArray("arr", 0, -1), maxInt);
    EXPECT_EQ(d.getIntValueFromArray("arr", 1, -1), minInt);
}

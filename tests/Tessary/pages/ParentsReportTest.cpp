/*
 * Checks the progress table of the parents' page, from stored scores to drawn cells. A test writes
 * a score record through the shared fixture, which has the quiz manager read it again, and then
 * creates the page. The number formats and the row texts are compared without a scene. The later
 * tests add the page to the scene, find rows and cells by selector, and read colours, sizes and
 * order off the nodes. The page file and the record are shared, so a change to either shifts the
 * expected rows in more than one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParentsTestSupport.h"
#include "controls/QvLabel.h"
#include "pages/ParentsControlV2.h"
#include "ui/UIScrollView.h"
#include "utils/Utilities.h"

using QvApp::Common::DomUtils;
using QvApp::Controls::ParentsControlV2;
using QvApp::Controls::ProgressRow;
using QvApp::Quiz::AppScoreRecord;
using QvApp::Quiz::QuizScoreEntry;

namespace {

// The page has one main tab, so the progress table is at index 0 and is the tab shown. The
// exclusion is written as a title id, not as the bare quiz id: this entry drops BingoQuiz.
const char* const kPage = R"({
  "sections": [
    {"name": "main_tabs", "items": [
      {"name": "child_progress", "image": "common/chrome/parents_section/tab_progress.png",
       "selectedImage": "common/chrome/parents_section/tab_progress_selected.png"}]},
    {"name": "right_trail_items", "items": [{"name": "sound"}, {"name": "music"}]},
    {"name": "external_links", "items": []},
    {"name": "moreapps", "items": []},
    {"name": "social", "items": []}
  ],
  "excludedTitleIds": ["tiletitle_Curiola_BingoQuiz"]
})";

// Keeps totalAttempts equal to correct plus wrong: entry(3, 4, 90000, 1) has 7 attempts. The
// seconds are the total over all plays, not the time of one play.
QuizScoreEntry entry(int correct, int wrong, int seconds, int plays) {
    QuizScoreEntry e;
    e.correctAttempts = correct;
    e.wrongAttempts = wrong;
    e.totalAttempts = correct + wrong;
    e.totalTimeSpent = seconds;
    e.nQuizPlayed = plays;
    return e;
}

// Five quizzes: one excluded by the page file, one never finished, one without a title text.
AppScoreRecord fixtureRecord() {
    AppScoreRecord r;
    // 7450 s over 2 plays average 3725 s, shown as 01:02:05. The zero wrong answers are there to
    // give a dash next to a real count.
    r.quizList["BalloonPopQuiz"] = entry(12, 0, 7450, 2);
    r.quizList["BingoQuiz"] = entry(5, 5, 100, 1);
    r.quizList["BodyPartsQuiz"] = entry(3, 4, 90000, 1);
    // Only the cancel count is set, so the row still appears but shows a dash in all three number
    // columns.
    QuizScoreEntry cancelled;
    cancelled.nQuizCancelled = 2;
    r.quizList["BubbleCatchQuiz"] = cancelled;
    r.quizList["NoSuchQuiz"] = entry(1, 1, 59, 1);
    return r;
}

// Adds the page file to the shared fixture, plus helpers that read a row by the way its nodes are
// nested. A change to the nesting or child order of the table has to be followed here.
class ParentsReportTest : public curiola::test::ParentsPageTest {
protected:
    void SetUp() override {
        // The base set-up creates the folder that writePageFile writes into, so it has to run
        // first.
        ParentsPageTest::SetUp();
        writePageFile(kPage);
    }

    // Looks at direct children only and returns the first label, or null when the cell has none.
    static cocos2d::Label* labelIn(cocos2d::Node* cell) {
        for (cocos2d::Node* c : cell->getChildren())
            if (auto* l = dynamic_cast<cocos2d::Label*>(c)) return l;
        return nullptr;
    }
    // The background rectangle of a cell, or null.
    static cocos2d::Sprite* backgroundIn(cocos2d::Node* cell) {
        // The second cast skips labels, so a cell's text is never taken for its background, even
        // where a label can also be cast to a sprite.
        for (cocos2d::Node* c : cell->getChildren())
            if (auto* s = dynamic_cast<cocos2d::Sprite*>(c); s && !dynamic_cast<cocos2d::Label*>(c)) return s;
        return nullptr;
    }
    // A row's cells: the name cell, then the three number cells.
    static std::vector<cocos2d::Node*> cellsOf(cocos2d::Node* row) {
        // A row's first child is the name column, whose first child is the name cell; its second
        // child holds the number cells. Flattened into one list, index 0 is the name and 1 to 3
        // are the numbers.
        std::vector<cocos2d::Node*> cells;
        cocos2d::Node* nameColumn = row->getChildren().at(0);
        cells.push_back(nameColumn->getChildren().at(0));
        for (cocos2d::Node* c : row->getChildren().at(1)->getChildren()) cells.push_back(c);
        return cells;
    }
};

TEST_F(ParentsReportTest, CountsAndTimesReadAsTheTableShowsThem) {
    // Zero becomes a dash in both forms. Hours do not wrap at 24 and may pass two digits: 90000 /
    // 3600 = 25 and 360000 / 3600 = 100.
    struct {
        int value;
        const char* count;
        const char* duration;
    } cases[] = {
        {0, "-", "-"},
        {7, "7", "00:00:07"},
        {59, "59", "00:00:59"},
        {61, "61", "00:01:01"},
        {3725, "3725", "01:02:05"},
        {90000, "90000", "25:00:00"},
        {360000, "360000", "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParentsControlV2::formatCount(c.value), c.count) << c.value;
        EXPECT_EQ(ParentsControlV2::formatDuration(c.value), c.duration) << c.value;
    }
    // The time column is the average time of one play.
    EXPECT_EQ(ParentsControlV2::formatAverageTime(7450, 2), "01:02:05");
    // No plays means no average, so the dash has to come without a division by zero. No time over
    // three plays averages 0, which is a dash as well.
    EXPECT_EQ(ParentsControlV2::formatAverageTime(7450, 0), "-");
    EXPECT_EQ(ParentsControlV2::formatAverageTime(0, 3), "-");
}

TEST_F(ParentsReportTest, RowsComeFromTheScoreRecordInQuizOrderWithoutExcludedTitles) {
    storeScoreRecord(fixtureRecord());
    ParentsControlV2* page = ParentsControlV2::create();
    ASSERT_NE(page, nullptr);
    // The page is not in the scene here, so this checks the texts alone. Row 0 is the header.
    const std::vector<ProgressRow> rows = page->buildProgressRows();

    const std::vector<std::vector<std::string>> expected = {
        {"QUIZ", "Correct Attempts", "Incorrect Attempts", "Average time"},
        {"Balloon Pop", "12", "-", "01:02:05"},
        {"Body Parts", "3", "4", "25:00:00"},
        {"Bubble Catch", "-", "-", "-"},       // played but never finished
        {"NoSuchQuiz", "1", "1", "00:00:59"},  // no title text: the quiz id
    };
    // A different count ends the test here, because the loop uses the row index on the expected
    // list too.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{rows[i].quiz, rows[i].correct, rows[i].incorrect, rows[i].time}),
                  expected[i])
            << "row " << i;
    // The stored record is only read.
    EXPECT_EQ(QvApp::Quiz::QuizManager::getInstance()->getScoreRecord().quizList.at("BalloonPopQuiz").totalTimeSpent,
              7450);
}

TEST_F(ParentsReportTest, TheTableAlternatesRowColoursAndStylesHeaderAndNumberCells) {
    storeScoreRecord(fixtureRecord());
    ParentsControlV2* page = ParentsControlV2::create();
    scene->addChild(page);
    ASSERT_NE(page->getTabWidget(), nullptr);
    EXPECT_EQ(page->getTabWidget()->getSelectedIndex(), 0);

    cocos2d::Node* header = DomUtils::querySelector(page, "progressHeaderRow");
    const auto rows = DomUtils::querySelectorAll(page, "progressRow");
    ASSERT_NE(header, nullptr);
    // Five quizzes less the excluded one. The header is not counted, as it has a selector of its
    // own.
    ASSERT_EQ(rows.size(), 4u);

    EXPECT_FLOAT_EQ(header->getContentSize().height, 30);
    for (cocos2d::Node* cell : cellsOf(header)) {
        ASSERT_NE(labelIn(cell), nullptr);
        EXPECT_FLOAT_EQ(labelIn(cell)->getTTFConfig().fontSize, 9);
        EXPECT_EQ(labelIn(cell)->getTTFConfig().fontFilePath, QvApp::Controls::Fonts::text());
        EXPECT_EQ(backgroundIn(cell), nullptr);
    }
    const cocos2d::Color3B odd = QvApp::Common::Utilities::parseHexColor("FFD901");
    const cocos2d::Color3B even = QvApp::Common::Utilities::parseHexColor("FFEDA1");
    const cocos2d::Color3B numberColours[3] = {QvApp::Common::Utilities::parseHexColor("47CEE5"),
                                               QvApp::Common::Utilities::parseHexColor("0EC6E5"),
                                               QvApp::Common::Utilities::parseHexColor("47CEE5")};
    // Body Parts is the third quiz of the record but the second row shown, so its position is 2
    // and it gets the even colour.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int position = static_cast<int>(r) + 1;  // the excluded quiz takes no place
        EXPECT_FLOAT_EQ(rows[r]->getContentSize().height, 20);
        const auto cells = cellsOf(rows[r]);
        ASSERT_EQ(cells.size(), 4u);
        ASSERT_NE(backgroundIn(cells[0]), nullptr);
        EXPECT_EQ(backgroundIn(cells[0])->getColor(), position % 2 == 1 ? odd : even) << position;
        EXPECT_FLOAT_EQ(cells[0]->getContentSize().width, 107);
        // Cell 0 is the name, so number cell c takes numberColours[c - 1]. These colours go by
        // column and do not alternate by row.
        for (int c = 1; c <= 3; ++c) {
            EXPECT_FLOAT_EQ(cells[c]->getContentSize().width, 83);
            ASSERT_NE(backgroundIn(cells[c]), nullptr);
            EXPECT_EQ(backgroundIn(cells[c])->getColor(), numberColours[c - 1]);
            EXPECT_FLOAT_EQ(labelIn(cells[c])->getTTFConfig().fontSize, 10);
            EXPECT_EQ(labelIn(cells[c])->getTTFConfig().fontFilePath, QvApp::Controls::Fonts::textBold());
        }
    }
    EXPECT_EQ(labelIn(cellsOf(rows[0])[0])->getString(), "Balloon Pop");
    // Rows stack down from the header.
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_LT(DomUtils::getWorldBoundingBox(rows[r]).getMaxY(),
                  DomUtils::getWorldBoundingBox(r == 0 ? header : rows[r - 1]).getMaxY());
}

TEST_F(ParentsReportTest, WithoutScoresTheHeaderStandsAloneOverABodyFillingTheArea) {
    // The empty record is stored on purpose: the quiz manager is shared between tests and has to
    // read the store again to drop scores from an earlier one.
    storeScoreRecord(AppScoreRecord());
    ParentsControlV2* page = ParentsControlV2::create();
    scene->addChild(page);
    ASSERT_NE(page->getTabWidget(), nullptr);
    EXPECT_TRUE(DomUtils::querySelectorAll(page, "progressRow").empty());
    ASSERT_NE(DomUtils::querySelector(page, "progressHeaderRow"), nullptr);

    cocos2d::Node* table = DomUtils::querySelector(page, "progressTable");
    ASSERT_NE(table, nullptr);
    const cocos2d::Size area = page->getTabWidget()->getContentAreaSize();
    // The height is cut to a whole number before 2 is added: an area 277.6 high would give 279.
    EXPECT_FLOAT_EQ(table->getContentSize().height, static_cast<float>(static_cast<int>(area.height) + 2));
    // The body behind the rows is the table's first child, coloured and as tall as the area below the header.
    cocos2d::Node* body = table->getChildren().at(0);
    EXPECT_EQ(body->getColor(), QvApp::Common::Utilities::parseHexColor("7FFFFF"));
    // 30 is the header's height. For an area 277 high the body is 247 + 2 = 249, and with the
    // header that makes 279, the height of the table.
    EXPECT_FLOAT_EQ(body->getContentSize().height, static_cast<float>(static_cast<int>(area.height - 30) + 2));
    director->mainLoop();  // draws without trouble
}

}  // namespace

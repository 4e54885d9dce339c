// Every quiz class and every activity the factory answers has a play-through row: a family's new
// class without a row fails here, named.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/QuizFactoryTables.h"

namespace curiola::games {

namespace {

// The quiz names and activity keys of the play-through table's rows, read from the rows gtest
// registered (each row prints as "<quiz name or node key>, <how it ends>").
std::set<std::string> quizzesWithARow() {
    std::set<std::string> names;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        const std::string suiteName = suite.name();
        const std::string table = "/QuizPlayThrough";
        if (suiteName.size() < table.size() || suiteName.compare(suiteName.size() - table.size(), table.size(), table) != 0)
            continue;
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const char* param = suite.GetTestInfo(j)->value_param();
            if (!param) continue;
            const std::string row = param;
            names.insert(row.substr(0, row.find(", ")));
        }
    }
    return names;
}

}  // namespace

TEST(PlayThroughCompleteness, EveryQuizAndActivityOfTheFactoryHasARow) {
    namespace Tables = QvApp::Common::QuizFactoryTables;
    // The framework's own class is its fixture (played in tests/Tessary/framework); key 103 has no class.
    const std::set<std::string> aside = {"CountTheFeaturesQuiz", Tables::quizNameOfKey(103)};
    const std::set<std::string> rows = quizzesWithARow();
    std::set<std::string> missing;
    for (const auto& [key, quizClass] : Tables::quizClasses())
        if (!aside.count(quizClass.quizName) && !rows.count(quizClass.quizName)) missing.insert(quizClass.quizName);
    for (const auto& [nodeKey, creator] : Tables::nodeCreators())
        if (nodeKey.rfind("Playfold.", 0) == 0 && !rows.count(nodeKey)) missing.insert(nodeKey);
    std::string list;
    for (const std::string& name : missing) list += "\n  " + name;
    EXPECT_TRUE(missing.empty()) << missing.size() << " without a play-through row:" << list;
    EXPECT_GE(rows.size(), 2u) << "the families' tables are registered";
}

}  // namespace curiola::games

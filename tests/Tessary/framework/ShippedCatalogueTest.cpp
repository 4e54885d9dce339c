/*
 * Compares the quiz catalogue in the built resource pack with the factory's name table. The
 * fixture points the file search at the pack, the manager loads its list from there, and the test
 * requires both sets of names to be equal, so an extra on either side fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "FrameworkTestSupport.h"
#include "../TessaryTestSupport.h"
#include "framework/QuizFactory.h"
#include "framework/QuizManager.h"

namespace {

using curiola::test::resourcePack;

class ShippedCatalogueTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        cocos2d::FileUtils::getInstance()->setSearchPaths({resourcePack() + "/"});
        // A fatal check, so an unbuilt pack is reported as such and not as a catalogue mismatch.
        ASSERT_TRUE(cocos2d::FileUtils::getInstance()->isFileExist(QvApp::Quiz::QuizManager::QuizInfoStorePath))
            << "resource pack not built: " << resourcePack();
    }
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        TempUserStoreTest::TearDown();
    }
};

}  // namespace

// The app offers exactly the quizzes of the key table, so every tile names a quiz the factory knows.
TEST_F(ShippedCatalogueTest, OffersEveryQuizOfTheKeyTableAndNoOther) {
    // Fills the static map that is read further down.
    QvApp::Common::QuizFactory::createQuizNameToKeyMap();
    auto* manager = QvApp::Quiz::QuizManager::getInstance();
    manager->Initialize();

    std::set<std::string> offered;
    for (const auto* info : manager->getAppQuizList()) {
        // The set alone would swallow a repeated id; the insert result exposes it.
        EXPECT_TRUE(offered.insert(info->id).second) << "offered twice: " << info->id;
        EXPECT_FALSE(info->titleId.empty()) << info->id;
    }
    std::set<std::string> table;
    for (const auto& [name, key] : QvApp::Common::QuizFactory::quizNameToKeyMap) table.insert(name);
    EXPECT_EQ(offered, table);
}

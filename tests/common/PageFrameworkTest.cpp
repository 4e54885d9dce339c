#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEnv.h"
#include "data/DataController.h"
#include "page/PageFramework.h"
#include "schema/PageSchemas.h"

using QvApp::Controls::ParentsControl;

namespace {

// The parents' corner file the content pack ships must read with common's parser.
TEST(ParentsControl, ReadsTheShippedParentsCornerFile) {
    QvApp::Services::Query query(curiola::test::sourceDir() + "/content/data/parents/parentscorner_V2_Windows10.json");
    std::unique_ptr<QvApp::Schema::ParentsControlSchema> schema(static_cast<QvApp::Schema::ParentsControlSchema*>(
        QvApp::Services::DataController::getInstance()->Request(&query, ParentsControl::parseJson)));
    ASSERT_NE(schema, nullptr);
    for (const char* name : {"main_tabs", "right_trail_items", "external_links", "moreapps", "social"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(ParentsControl::getSection(schema.get(), name), nullptr);
    }
    auto* tabs = ParentsControl::getSection(schema.get(), "main_tabs");
    ASSERT_FALSE(tabs->items.empty());
    EXPECT_FALSE(tabs->items.front()->name.empty());
    EXPECT_EQ(ParentsControl::getSection(schema.get(), "nope"), nullptr);
    EXPECT_EQ(ParentsControl::getSection(nullptr, "main_tabs"), nullptr);
}

}  // namespace

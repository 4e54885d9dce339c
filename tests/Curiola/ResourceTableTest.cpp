/*
 * Checks the three resource classes against their expected sizes and folder names, and the design
 * resolution they are used with.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceTable.h"

TEST(ResourceTableTest, ClassesCarryTheirSizesAndZeroPaddedFolders) {
    struct Case {
        const QvApp::Resource& r;
        float w, h;
        const char* dir;
    } cases[] = {{QvApp::smallResource, 960, 540, "iphone"},
                 {QvApp::mediumResource, 1366, 768, "ipad"},
                 {QvApp::largeResource, 1980, 1080, "ipadhd"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.size.width, c.w);
        EXPECT_EQ(c.r.size.height, c.h);
        EXPECT_EQ(std::string(c.r.directory), c.dir);
        // Starts just past the name: for "ipad" index 4 onward must be zero, terminator included,
        // to the array's end.
        for (size_t i = std::string(c.dir).size(); i < sizeof(c.r.directory); ++i) ASSERT_EQ(c.r.directory[i], 0);
    }
    EXPECT_EQ(QvApp::designResolutionSize.width, 568);
    EXPECT_EQ(QvApp::designResolutionSize.height, 320);
}

// The screen class chosen at start-up reaches the pictures the pack keeps per class:
// <root>/<class>/common/... is found by its plain name, the class folder of the chosen class wins
// over a plain copy, and choosing another class swaps the folders instead of stacking them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CommonTestSupport.h"
#include "platform/FileUtils.h"
#include "resources/ResourceLoader.h"
#include "services/PlatformInteropBase.h"

using QvApp::Common::PlatformInteropBase;
using QvApp::Common::ResourceLoader;

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(ScreenResourceTest, PicturesOfTheChosenClassAreFoundByTheirPlainNames) {
    curiola::test::TempFolder root;
    writeFile(root.path() + "/ipad/common/chrome/a.png", "ipad");
    writeFile(root.path() + "/iphone/common/chrome/a.png", "iphone");
    writeFile(root.path() + "/common/chrome/b.json", "plain");

    auto* files = cocos2d::FileUtils::getInstance();
    const auto saved = files->getSearchPaths();
    files->addSearchPath(root.path(), true);

    ResourceLoader::applyScreenResource(PlatformInteropBase::MediumScreen);
    EXPECT_EQ(files->fullPathForFilename("common/chrome/a.png"), root.path() + "/ipad/common/chrome/a.png");
    EXPECT_EQ(files->fullPathForFilename("common/chrome/b.json"), root.path() + "/common/chrome/b.json");

    ResourceLoader::applyScreenResource(PlatformInteropBase::SmallScreen);
    EXPECT_EQ(files->fullPathForFilename("common/chrome/a.png"), root.path() + "/iphone/common/chrome/a.png");
    int classFolders = 0;
    for (const auto& path : files->getSearchPaths())
        if (path.find("/ipad/") != std::string::npos || path.find("/iphone/") != std::string::npos) ++classFolders;
    EXPECT_EQ(classFolders, static_cast<int>(saved.size()) + 1) << "one class folder per plain search path";

    files->setSearchPaths(saved);
}

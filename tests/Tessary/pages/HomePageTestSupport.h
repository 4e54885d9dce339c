#pragma once

// Shared fixture of the home page tests: a Director on an offscreen view with the app's design
// size (568 x 320, fixed height), the resource pack at the iPad screen class behind a folder of
// the test's own data files, a throw-away user store, captured log lines and tile records.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "schema/PageSchemas.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/ProtocolHandler.h"
#include "storage/UserDatabase.h"

namespace curiola::test {

// Configuration switches the tests turn (everything else answers common's defaults).
struct HomeTestConfig : QvApp::Common::ConfigurationBase {
    bool themeMask = false;
    bool promotions = false;
    bool panelAds = true;
    bool playButton = false;
    bool animatedPlay = true;
    bool skillBased = false;
    bool moreApps = false;
    std::string moreAppsImage;
    bool secondaryBackground = false;
    std::string secondaryBackgroundUri;
    bool hasMoreAppsButtonOnHomepage() override { return moreApps; }
    std::string moreAppsButtonImgUri() override { return moreAppsImage; }
    bool hasSecondaryBgOnHomepage() override { return secondaryBackground; }
    std::string getHomepagSecondaryBackgroundUri() override { return secondaryBackgroundUri; }
    bool isSkillBasedHomepage() override { return skillBased; }
    bool hasAnimatedQuizTimeButtonOnHomepage() override { return animatedPlay; }
    bool isTheamMaskEnabled() override { return themeMask; }
    bool isPromotionalTileEnabled() override { return promotions; }
    bool hasPlatformPanelAdSupport() override { return panelAds; }
    bool hasPlayButtonOnHomepage() override { return playButton; }
    std::string getHomepageBackgroundUri() override { return "potsprite://scene/?id=RealWorldScene_197"; }
};

class HomePageTest : public ::testing::Test, protected OffscreenStage {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "home-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        auto* files = cocos2d::FileUtils::getInstance();
        files->setWritablePath(folder + "/");
        QvApp::Storage::UserDatabase::getInstance()->close();

        // A frame of the app's 16:9 shape.
        ASSERT_NO_FATAL_FAILURE(startStage("home", cocos2d::Size(683, 384), cocos2d::Size(568, 320),
                                           cocos2d::ResolutionPolicy::FIXED_HEIGHT));
        director->mainLoop();  // the scene is running from here on: added nodes enter at once

        ASSERT_TRUE(searchResourcePack("common/tiles/quiz/ColorTheObjects.png", {folder + "/"}));
        QvApp::Services::AppManager::get()->setConfigInstance(&config);
        QvApp::Services::AppManager::get()->homeListScrollPercent = 0.0f;
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
        cocos2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        cocos2d::setLogSink(nullptr);
        QvApp::Common::ProtocolHandler::getInstance()->unregisterAll();
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        QvApp::Services::AppManager::get()->homeListScrollPercent = 0.0f;
        director->reset();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Writes a data file under the test's folder (which comes first in the search paths).
    void writeFile(const std::string& path, const std::string& text) {
        const auto full = std::filesystem::path(folder) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }

    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // A tile record for the tile data: a quiz tile, or (template other than the quiz tile's) an
    // item that is not a quiz tile.
    QvApp::Schema::IUIComponentData* addTile(QvApp::Schema::TileDataSchema& data, const std::string& quiz,
                                             const std::string& templateName = "smallTileTemplateV2") {
        auto* tile = new QvApp::Schema::SmallTileTemplateV2Schema();
        tile->id = quiz;
        tile->titleId = "tiletitle_Curiola_" + quiz;
        tile->uri = "appprotocol://hometest/?q1=" + quiz;
        tile->image = "common/tiles/quiz/" + quiz + ".png";
        tile->templateName = templateName;
        auto* component = new QvApp::Schema::IUIComponentData();
        component->templateName = templateName;
        component->data = tile;
        data.components.push_back(component);
        return component;
    }

    // Every tile button ("homeTile") under root, in tree order.
    static std::vector<cocos2d::Node*> tileButtons(cocos2d::Node* root) {
        return QvApp::Common::DomUtils::querySelectorAll(root, "homeTile");
    }

    HomeTestConfig config;
    std::string folder;
    std::vector<std::string> logLines;
};

}  // namespace curiola::test

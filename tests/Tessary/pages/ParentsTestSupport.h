#pragma once

// Shared fixture of the parents' corner tests: a Director on an offscreen view with the app's
// design size, the generated resource pack (iPad class), a page file of the test's own in a
// throw-away folder searched before the pack, a fresh user store, a configuration whose tab
// switches a test can turn, and a record of the links the page sends through the protocol router.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/QuizManager.h"
#include "resources/ResourceLoader.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/DeviceInfoBase.h"
#include "services/ProtocolHandler.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"

namespace curiola::test {

class ParentsTestConfiguration : public QvApp::Common::ConfigurationApp {
public:
    bool hasMoreApps() override { return moreApps; }
    bool hasChildProgress() override { return childProgress; }
    bool moreApps = true;
    bool childProgress = true;
};

class ParentsTestDevice : public QvApp::Common::DeviceInfoBase {
public:
    std::string getPlatformName() override { return "UnitTest"; }
};

// Links sent through the router to "appprotocol://parentstest?link=<name>", in order. The router
// hands a handler the URI it registered, so each link name is registered on its own.
inline std::vector<std::string>& sentLinks() {
    static std::vector<std::string> links;
    return links;
}
inline std::string testLink(const std::string& name) { return "appprotocol://parentstest?link=" + name; }
// Registered again whenever the router no longer has them (other cases empty the router).
inline void registerTestLinks() {
    auto* router = QvApp::Common::ProtocolHandler::getInstance();
    if (router->claims(testLink("tab"))) return;
    const char* const names[] = {"tab", "rate", "other", "a1", "a2", "a3", "a4", "a5", "a6",
                                 "a7",  "s1",   "s2",    "s3", "s4", "s5", "s6", "s7"};
    for (const char* name : names)
        router->registerwithProtocolHandler(testLink(name), [](std::string uri) {
            sentLinks().push_back(uri.substr(uri.find("link=") + 5));
            return true;
        });
}

class ParentsPageTest : public ::testing::Test, protected OffscreenStage {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "parents-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        std::filesystem::create_directories(folder + "/res/json/parents");

        ASSERT_NO_FATAL_FAILURE(startStage("parents", cocos2d::Size(683, 384), cocos2d::Size(568, 320),
                                           cocos2d::ResolutionPolicy::FIXED_HEIGHT));
        director->mainLoop();

        ASSERT_TRUE(searchResourcePack("common/chrome/parents_section/tab_progress.png", {folder + "/res/"}));
        cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
        QvApp::Storage::UserDatabase::getInstance()->close();
        QvApp::Common::ResourceLoader::getInstance()->reset();

        static ParentsTestConfiguration configuration;
        static ParentsTestDevice device;
        config = &configuration;
        config->moreApps = true;
        config->childProgress = true;
        QvApp::Services::AppManager::get()->setConfigInstance(config);
        QvApp::Services::AppManager::get()->setDeviceInfoInstance(&device);
        registerTestLinks();
        sentLinks().clear();
        cocos2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        cocos2d::setLogSink(nullptr);
        director->reset();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        QvApp::Services::AppManager::get()->setConfigInstance(nullptr);
        QvApp::Services::AppManager::get()->setDeviceInfoInstance(nullptr);
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The test's page file (the one the page reads for the "UnitTest" platform).
    void writePageFile(const std::string& json) {
        std::ofstream(folder + "/res/json/parents/parentscorner_V2_UnitTest.json") << json;
    }

    // Stores the record and has the quiz manager read it afresh.
    static void storeScoreRecord(const QvApp::Quiz::AppScoreRecord& record) {
        QvApp::Services::AppManager::get()->getDataStoreManager()->getUser()->setKey(
            QvApp::Quiz::QuizManager::ScoreRecordKey, record.serialize(), -1);
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
    }

    // A tap at the centre of the node's box, as the div's click listener sees it.
    template <typename Div>
    static void click(Div* d) {
        const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(d);
        const cocos2d::Vec2 centre(box.getMidX(), box.getMidY());
        if (d->handleTouchBegan(centre)) d->handleTouchEnded(centre);
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    ParentsTestConfiguration* config = nullptr;
    std::vector<std::string> logLines;
};

}  // namespace curiola::test

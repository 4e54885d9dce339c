#pragma once

// Shared pieces of the sticker page tests: a throw-away user store with a fresh sticker record, the
// engine on an offscreen view with the app's design size, the generated resource pack, touches
// sent through the event dispatcher in world points, and the analytics events written meanwhile.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../SpriteKitFixture.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "pages/StickerStore.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "services/AppManager.h"
#include "services/Instrumentation.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

namespace curiola::test {

inline QvApp::Storage::DataStore* userStore() {
    return QvApp::Services::AppManager::get()->getDataStoreManager()->getUser();
}

// A fresh user database in a temporary folder, with no sticker record (cached or stored).
class StickerStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "stickers-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
        QvApp::Storage::UserDatabase::getInstance()->close();
        userStore()->removeKey(QvApp::Quiz::StickerStore::RecordKey);
        QvApp::Common::Instrumentation::getInstance()->setLogFile(folder + "/instrumentation.log");
        cocos2d::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        cocos2d::setLogSink(nullptr);
        userStore()->removeKey(QvApp::Quiz::StickerStore::RecordKey);
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Log lines holding the text.
    int logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(text) != std::string::npos;
        return n;
    }
    // Analytics events of that type written since the test began.
    int analyticsEvents(int type) const {
        std::ifstream in(folder + "/instrumentation.log");
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string stamp, code;
            std::getline(fields, stamp, '\t');
            std::getline(fields, code, '\t');
            n += code == std::to_string(type);
        }
        return n;
    }

    std::string folder;
    std::vector<std::string> logLines;
};

// The engine on an offscreen view of the given frame with the app's 568 x 320 design size (fixed
// height), the iPad pictures of the pack, and the pack's sticker catalogue as the stored record.
class StickerPageFixture : public StickerStoreFixture, protected OffscreenStage {
protected:
    void SetUp() override {
        StickerStoreFixture::SetUp();
        ASSERT_TRUE(searchResourcePack("common/stickerboard_2/banner_home_page.png"));
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load(
            QvApp::RealWorld::RealWorldObjectMetaInfoStore::catalogueFile);
        QvApp::Common::Utilities::setRandomSeed(11);
        startEngine(cocos2d::Size(1136, 640));
        stickers()->ensureSeeded();
        ASSERT_EQ(stickers()->countUnearnedStickers(), 35);
    }
    void TearDown() override {
        if (director) director->reset();  // null when the set-up stopped before the engine started
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        StickerStoreFixture::TearDown();
    }

    // (Re)starts the director on a frame of that size with a fresh running scene.
    void startEngine(const cocos2d::Size& frame) {
        ASSERT_NO_FATAL_FAILURE(
            startStage("stickers", frame, cocos2d::Size(568, 320), cocos2d::ResolutionPolicy::FIXED_HEIGHT));
        step();
    }

    static QvApp::Quiz::StickerStore* stickers() { return QvApp::Quiz::StickerStore::getInstance(); }

    // Earns the first n stickers of the catalogue, in catalogue order.
    void earnFirst(int n) {
        const auto entries = stickers()->getUnearnedStickers(n);
        for (const auto* entry : entries) stickers()->addEarnedSticker(entry->id);
    }

    // One finger touching in world points; each phase goes through the event dispatcher.
    void touch(cocos2d::EventTouch::EventCode code, const cocos2d::Vec2& world) {
        if (!finger) finger = new cocos2d::Touch();
        const cocos2d::Vec2 ui = director->convertToUI(world);
        finger->setTouchInfo(0, ui.x, ui.y);
        cocos2d::EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger});
        director->getEventDispatcher()->dispatchEvent(&event);
    }
    void tap(const cocos2d::Vec2& world) {
        touch(cocos2d::EventTouch::EventCode::BEGAN, world);
        touch(cocos2d::EventTouch::EventCode::ENDED, world);
        step();
    }
    void tapNode(const cocos2d::Node* node) {
        const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(node);
        tap(cocos2d::Vec2(box.getMidX(), box.getMidY()));
    }

    ~StickerPageFixture() override {
        if (finger) finger->release();
    }

    cocos2d::Touch* finger = nullptr;
};

}  // namespace curiola::test

#pragma once

// Shared pieces of the quiz framework tests: a throw-away user database and captured log lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "storage/UserDatabase.h"

namespace curiola::test {

// Collects the engine's log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        cocos2d::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { cocos2d::setLogSink(nullptr); }
};

// Points the user database at a fresh temporary folder for one test and removes it afterwards.
class TempUserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quizfw-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
        QvApp::Storage::UserDatabase::getInstance()->close();
    }
    void TearDown() override {
        QvApp::Storage::UserDatabase::getInstance()->close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

}  // namespace curiola::test

#pragma once

// Shared by the social tests: a private local-settings folder, a pinned clock and a log capture
// that can tell whether a secret ever reached a log line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ApplicationData.h"
#include "SystemClock.h"
#include "base/Log.h"

namespace curiola::test {

class SocialScratch {
public:
    SocialScratch() {
        char pattern[] = "/tmp/curiola-socialXXXXXX";
        root = mkdtemp(pattern);
        folder = root + "/LocalSettings";
        Platform::Storage::ApplicationData::setLocalSettingsFolder(folder);
        Platform::SystemClock::setSource([this] { return nowMs.load(); });
        cocos2d::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    ~SocialScratch() {
        cocos2d::setLogSink(nullptr);
        Platform::SystemClock::setSource(nullptr);
        Platform::Storage::ApplicationData::setLocalSettingsFolder("");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::vector<std::string> logLines() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    // Whether any captured log line contains the text.
    bool logged(const std::string& text) {
        for (const auto& line : logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string cacheFile() const { return folder + "/SessionInfoCache.json"; }

    std::string root;
    std::string folder;
    std::atomic<int64_t> nowMs{1700000000000};

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

}  // namespace curiola::test

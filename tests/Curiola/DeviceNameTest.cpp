#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "DeviceInfo.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"

using QvApp::Common::DeviceInfo;

namespace {

// A fresh folder for the user store: the store open from an earlier case is closed, so the next
// use opens it in the new folder, as on a first run.
std::string freshStoreFolder() {
    char pattern[] = "/tmp/devicenameXXXXXX";
    const std::string dir = mkdtemp(pattern);
    cocos2d::FileUtils::getInstance()->setWritablePath(dir + "/");
    QvApp::Storage::UserDatabase::getInstance()->close();
    return dir;
}

}  // namespace

TEST(DeviceNameTest, FirstRunLooksUpOnceThenAnswersFromTheStore) {
    const std::string dir = freshStoreFolder();
    std::ofstream(dir + "/sys_vendor") << "Orlemay Labs\n";
    std::ofstream(dir + "/product_name") << "Tablet 7 \n";
    DeviceInfo::setFirmwareFolder(dir);

    setenv("LANG", "pt_BR.UTF-8", 1);
    DeviceInfo info;
    EXPECT_EQ(info.getDeviceName(), "");  // first run: not known yet
    const std::string description = info.getDeviceDescription();
    EXPECT_NE(description.find(",,"), std::string::npos) << description;  // empty second field

    // The lookup's answer is stored on the render thread, in a later frame.
    auto* scheduler = cocos2d::Director::getInstance()->getScheduler();
    for (int i = 0; i < 2000 && info.isLookupRunning(); ++i) {
        scheduler->update(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(info.isLookupRunning());
    EXPECT_EQ(QvApp::Services::AppManager::get()->userSettings->getKey("deviceName"), "Orlemay Labs_Tablet 7");

    // Later calls read the store; a changed firmware table no longer matters.
    std::ofstream(dir + "/product_name") << "Other\n";
    EXPECT_EQ(info.getDeviceName(), "Orlemay Labs_Tablet 7");
    EXPECT_FALSE(info.isLookupRunning());
    EXPECT_EQ(info.getDeviceDescription().find("Orlemay Labs_Tablet 7,pt,pt-BR"),
              info.getDeviceDescription().size() - std::string("Orlemay Labs_Tablet 7,pt,pt-BR").size());
}

TEST(DeviceNameTest, UnreadableFirmwareStoresNothingAndTriesAgainLater) {
    const std::string dir = freshStoreFolder();
    DeviceInfo::setFirmwareFolder(dir + "/missing");
    DeviceInfo info;
    EXPECT_EQ(info.getDeviceName(), "");
    auto* scheduler = cocos2d::Director::getInstance()->getScheduler();
    auto settle = [&] {
        for (int i = 0; i < 2000 && info.isLookupRunning(); ++i) {
            scheduler->update(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    settle();
    EXPECT_EQ(QvApp::Services::AppManager::get()->userSettings->getKey("deviceName"), "");

    // Once the firmware table is readable, the next call's lookup finds the name.
    std::ofstream(dir + "/sys_vendor") << "Maker\n";
    std::ofstream(dir + "/product_name") << "Model\n";
    DeviceInfo::setFirmwareFolder(dir);
    EXPECT_EQ(info.getDeviceName(), "");
    settle();
    EXPECT_EQ(info.getDeviceName(), "Maker_Model");
}

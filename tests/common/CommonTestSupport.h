#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <vector>

#include "storage/UserDatabase.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventTouch.h"
#include "base/Touch.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

namespace curiola::test {

// A fresh folder under the system temp folder, removed when the object goes away.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "common-test-XXXXXX").string();
        _path = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Points the user database at `folder` (as --data-dir does) and closes any file open elsewhere.
inline void useDataFolder(const std::string& folder) {
    cocos2d::FileUtils::getInstance()->setWritablePath(folder + "/");
    QvApp::Storage::UserDatabase::getInstance()->close();
}

inline std::string userDatabaseFile(const std::string& folder) {
    return folder + "/userdata.db";
}

// Writes a w x h PNG of one colour (for controls that need a picture of a known size).
inline bool writePng(const std::string& path, int w, int h, unsigned char r = 200, unsigned char g = 60,
                     unsigned char b = 60) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    auto* image = new cocos2d::Image();
    bool ok = image->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), w, h, 8) && image->saveToFile(path, false);
    image->release();
    return ok;
}

// One finger through the Director's event dispatcher, in GL points (origin bottom-left), as the
// window's view would send it. The Director needs a window size (setWinSize) to convert.
class Finger {
public:
    explicit Finger(int id = 0) : _id(id) { _touch = new cocos2d::Touch(); }
    ~Finger() { _touch->release(); }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void down(const cocos2d::Vec2& p) { send(p, cocos2d::EventTouch::EventCode::BEGAN); }
    void move(const cocos2d::Vec2& p) { send(p, cocos2d::EventTouch::EventCode::MOVED); }
    void up(const cocos2d::Vec2& p) { send(p, cocos2d::EventTouch::EventCode::ENDED); }
    void tap(const cocos2d::Vec2& p) {
        down(p);
        up(p);
    }

private:
    void send(const cocos2d::Vec2& p, cocos2d::EventTouch::EventCode code) {
        auto* director = cocos2d::Director::getInstance();
        cocos2d::Vec2 view = director->convertToUI(p);
        _touch->setTouchInfo(_id, view.x, view.y);
        cocos2d::EventTouch event;
        event.setEventCode(code);
        event.setTouches({_touch});
        director->getEventDispatcher()->dispatchEvent(&event);
    }
    int _id;
    cocos2d::Touch* _touch;
};

}  // namespace curiola::test

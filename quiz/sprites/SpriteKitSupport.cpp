/*
 * Makes the cocos2d pieces that sprite builders combine: pictures, boxes, frame animations and
 * palette colours. Colour questions go to the ColorPicker singleton and rectangles to DomEffects,
 * so nothing is cached here. A catalogue id is first turned into an image path by the meta info
 * store and then passes the same path checks as a picture named directly. Failures come back as
 * null or an empty string, so a caller has to test the result.
 */
#include "sprites/SpriteKitSupport.h"

#include <algorithm>
#include <cctype>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "dom/DomEffects.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Common {
namespace SpriteKit {

const char* const kWhite = "ffffff";
const char* const kBlack = "000000";

std::string cyan() { return Controls::ColorPicker::CYAN; }
std::string yellow() { return Controls::ColorPicker::YELLOW; }

std::string colorCode(const std::string& name) { return Controls::ColorPicker::getInstance()->getColorCode(name); }

Color3B randomColor() { return Controls::ColorPicker::getInstance()->getRandColor(); }

Color3B randomColorExcept(const Color3B& colour) {
    return Controls::ColorPicker::getInstance()->getRandColorExcept(colour);
}

std::string randomColorCode() { return Controls::ColorPicker::getInstance()->getRandColorStr(); }

Color3B randomDarkColor() { return Controls::ColorPicker::getInstance()->getRandUISafeDarkColor(); }

Sprite* picture(const std::string& path) {
    // Pictures named in URIs come from quiz data: only paths inside the resource pack are loaded.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return nullptr;
    if (!FileUtils::getInstance()->isFileExist(path)) return nullptr;
    return Sprite::create(path);
}

std::string objectImagePath(const std::string& id) {
    if (id.empty()) return std::string();
    auto* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    return object ? object->imagePath : std::string();
}

// An empty or unknown id yields an empty path, which picture() turns into null, so no separate
// check is needed.
Sprite* objectPicture(const std::string& id) { return picture(objectImagePath(id)); }

Sprite* rectangle(float height, float width, const std::string& colour, int opacity) {
    // Masking wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
    return DomEffects::createRectangle(std::max(0.0f, height), std::max(0.0f, width), colour,
                                       static_cast<uint8_t>(opacity & 0xff));
}

Sprite* invisibleBox(const Size& size, bool black) {
    auto* s = Sprite::create();
    // Without a texture the sprite has no size of its own, so the rect supplies it. Opacity 0
    // hides the box but not its children, since cocos2d does not cascade opacity by default.
    s->setTextureRect(Rect(0, 0, size.width, size.height));
    if (black) s->setColor(Color3B(0, 0, 0));
    s->setOpacity(0);
    return s;
}

void frameNode(Node* node, const std::string& colour, int opacity) {
    DomEffects::wrapNodeWithRectangle(node, colour, static_cast<uint8_t>(opacity & 0xff), 0.0f, 0.5f);
}

void animateFrames(Node* part, const std::string& frameTemplate, int count, int start) {
    if (!part || count < 1) return;
    auto* animation = Animation::create();
    int frames = 0;
    for (int i = 0; i < count; ++i) {
        // The second modulo keeps a negative start in range: count 4, start -1 gives k = 4 for i =
        // 0, then 1, 2, 3.
        int k = ((start + i) % count + count) % count + 1;
        std::string path = Utilities::format(frameTemplate, Utilities::itos(k));
        // A skipped frame shortens the loop and leaves no pause: three of four files found make a
        // 1.5 s cycle.
        if (!FileUtils::getInstance()->isFileExist(path)) continue;
        animation->addSpriteFrameWithFile(path);
        ++frames;
    }
    if (frames == 0) return;
    animation->setDelayPerUnit(0.5f);
    part->runAction(RepeatForever::create(Animate::create(animation)));
}

Node* fail(const std::string& what, const std::string& uri) {
    cocos2d::log("PotpourriSprite: %s: %s", what.c_str(), uri.c_str());
    return nullptr;
}

}  // namespace SpriteKit
}  // namespace Common
}  // namespace QvApp

namespace QvApp {
namespace Common {
namespace SpriteKit {

bool isPlainToken(const std::string& value) {
    if (value.empty() || value.size() > 64) return false;
    // Read as unsigned char because isalnum is undefined for negative values, which bytes above
    // 127 may be as plain char.
    for (unsigned char c : value)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

float clampFontSize(float size) { return std::min(std::max(size, 1.0f), 400.0f); }

}  // namespace SpriteKit
}  // namespace Common
}  // namespace QvApp

#include "sprites/SpriteKitSupport.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <vector>

#include "cocos2d.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Common {
namespace SpriteKit {

const char* const kWhite = "ffffff";
const char* const kBlack = "000000";
const char* const kCyan = "00ffff";
const char* const kYellow = "ffff00";

namespace {

const std::map<std::string, std::string>& namedColours() {
    static const std::map<std::string, std::string> table = {
        {"white", "ffffff"},     {"black", "000000"},   {"cyan", "00ffff"},    {"yellow", "ffff00"},
        {"blue", "0000ff"},      {"magenta", "ff00ff"}, {"crimson", "dc143c"}, {"red", "ff0000"},
        {"orange", "ffa500"},    {"olive", "808000"},   {"brown", "8b4513"},   {"violet", "8f00ff"},
        {"steel", "4682b4"},     {"purple", "800080"},  {"pink", "ff07ff"},    {"mauve", "e0b0ff"},
        {"grey", "808080"},      {"gray", "808080"},    {"green", "54ff32"},   {"emarald", "50c878"},
        {"emerald", "50c878"},   {"gold", "ffd700"},    {"indigo", "4b0082"},  {"turquoise", "40e0d0"},
        {"limegreen", "32cd32"},
    };
    return table;
}

// Colours that read well as balloons, bugs and swatches (no white, no black).
const std::vector<Color3B>& palette() {
    static const std::vector<Color3B> colours = {
        Color3B(255, 0, 0),   Color3B(0, 0, 255),   Color3B(255, 165, 0), Color3B(84, 255, 50),
        Color3B(255, 7, 255), Color3B(128, 0, 128), Color3B(255, 215, 0), Color3B(64, 224, 208),
        Color3B(220, 20, 60), Color3B(75, 0, 130),  Color3B(139, 69, 19), Color3B(50, 205, 50),
    };
    return colours;
}

const std::vector<Color3B>& darkPalette() {
    static const std::vector<Color3B> colours = {
        Color3B(178, 34, 34), Color3B(25, 25, 112), Color3B(0, 100, 0),  Color3B(128, 0, 128),
        Color3B(139, 69, 19), Color3B(75, 0, 130),  Color3B(0, 90, 130),
    };
    return colours;
}

Color3B pick(const std::vector<Color3B>& list) {
    return list[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(list.size())))];
}

}  // namespace

std::string colorCode(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto it = namedColours().find(key);
    return it == namedColours().end() ? std::string() : it->second;
}

Color3B randomColor() { return pick(palette()); }

Color3B randomColorExcept(const Color3B& colour) {
    std::vector<Color3B> others;
    for (const auto& c : palette())
        if (!(c == colour)) others.push_back(c);
    return pick(others);
}

std::string randomColorCode() { return Utilities::color3bToHex(randomColor()); }

Color3B randomDarkColor() { return pick(darkPalette()); }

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

Sprite* objectPicture(const std::string& id) { return picture(objectImagePath(id)); }

Sprite* rectangle(float height, float width, const std::string& colour, int opacity) {
    auto* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, std::max(0.0f, width), std::max(0.0f, height)));
    s->setColor(Utilities::parseHexColor(colour));
    s->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    return s;
}

Sprite* invisibleBox(const Size& size, bool black) {
    auto* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, size.width, size.height));
    if (black) s->setColor(Color3B(0, 0, 0));
    s->setOpacity(0);
    return s;
}

void frameNode(Node* node, const std::string& colour, int opacity) {
    const Size size = node->getContentSize();
    Color4B c4 = Utilities::parseHexColor4B(colour);
    c4.a = static_cast<uint8_t>(opacity & 0xff);
    auto* frame = DrawNode::create(1.0f);
    frame->drawRect(Vec2(0, 0), Vec2(size.width, size.height), Color4F(c4));
    node->addChild(frame);
}

void animateFrames(Node* part, const std::string& frameTemplate, int count, int start) {
    if (!part || count < 1) return;
    auto* animation = Animation::create();
    int frames = 0;
    for (int i = 0; i < count; ++i) {
        int k = ((start + i) % count + count) % count + 1;
        std::string path = Utilities::format(frameTemplate, Utilities::itos(k));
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
    for (unsigned char c : value)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

float clampFontSize(float size) { return std::min(std::max(size, 1.0f), 400.0f); }

}  // namespace SpriteKit
}  // namespace Common
}  // namespace QvApp

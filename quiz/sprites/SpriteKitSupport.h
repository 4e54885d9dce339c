#pragma once

// Helpers shared by the sprite kit's builders: pictures by path and by catalogue id, plain
// rectangles, invisible containers, frame animations and the named colours of the kit.

#include <string>

#include "base/Types.h"
#include "math/Size.h"

namespace cocos2d {
class Node;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
namespace SpriteKit {

// Named colours of the app's palette (common's ColorPicker), six lower-case hex digits.
extern const char* const kWhite;
extern const char* const kBlack;
std::string cyan();
std::string yellow();

// Six-digit code of a colour name ("red", "Blue"...); "" for a name the palette does not know.
std::string colorCode(const std::string& name);
// Random colours of the app's palette.
cocos2d::Color3B randomColor();
cocos2d::Color3B randomColorExcept(const cocos2d::Color3B& colour);
std::string randomColorCode();
cocos2d::Color3B randomDarkColor();

// A sprite of the picture file; null for an absolute path, a path with "..", or a file that
// does not load.
cocos2d::Sprite* picture(const std::string& path);
// The image path of a catalogue object; "" for an empty or unknown id.
std::string objectImagePath(const std::string& id);
// A sprite of a catalogue object's picture; null for an empty or unknown id or a missing picture.
cocos2d::Sprite* objectPicture(const std::string& id);

// A plain rectangle of that height and width (height first), tinted and at the opacity
// (low eight bits); negative sizes count as 0.
cocos2d::Sprite* rectangle(float height, float width, const std::string& colour, int opacity);
// An imageless sprite of the size, opacity 0 (optionally black), anchored at its centre.
cocos2d::Sprite* invisibleBox(const cocos2d::Size& size, bool black);
// A frame of the colour and opacity round the node (common's wrapNodeWithRectangle, offset 0.5).
void frameNode(cocos2d::Node* node, const std::string& colour, int opacity);

// Runs a looping frame animation on the part: frames fmt("{0}" = k) for k = ((start + i) mod count) + 1,
// 0.5 s each. Frames whose picture cannot be loaded are skipped; nothing runs without frames.
void animateFrames(cocos2d::Node* part, const std::string& frameTemplate, int count, int start);

// Writes one log line "PotpourriSprite: <what>: <uri>" and returns null (builders' failure path).
cocos2d::Node* fail(const std::string& what, const std::string& uri);

}  // namespace SpriteKit
}  // namespace Common
}  // namespace QvApp

namespace QvApp {
namespace Common {
namespace SpriteKit {

// True for a value that may stand inside a file name: letters, digits, "_" and "-" only, not empty.
// Glyph values and scene numbers are put into picture paths, so anything else is refused.
bool isPlainToken(const std::string& value);

// Largest number of cells, copies, pans or flower groups a sprite may ask for.
constexpr int kMaxParts = 1024;
// Font sizes are kept within this range so a bad URI cannot ask for a giant glyph atlas.
float clampFontSize(float size);

}  // namespace SpriteKit
}  // namespace Common
}  // namespace QvApp

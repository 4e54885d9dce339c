#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Types.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
class Animate;
class EventListenerKeyboard;
}  // namespace cocos2d

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
}  // namespace QvApp

namespace QvApp {
namespace Common {

// Text, number, colour and randomness helpers used everywhere in the app. Render thread only,
// except the pure text functions.
class Utilities {
public:
    // ---- text ----
    // Fills "{0}", "{1}", ... with the values given, each placeholder at its FIRST occurrence only.
    // Placeholders without a value stay as they are, so a template can be filled in two calls.
    template <typename... Args>
    static std::string format(const std::string& tmpl, const Args&... values) {
        return formatList(tmpl, {toText(values)...});
    }
    static std::string formatList(const std::string& tmpl, const std::vector<std::string>& values);

    static std::string itos(int value);
    static std::string ui64tos(unsigned long long value);
    // Shortest text that reads back to the same float through atof.
    static std::string ftos(float value);
    static std::string strReplace(const std::string& s, const std::string& from, const std::string& to);
    static std::string toupper(std::string& s);     // in place; also returned
    static std::string tolower(std::string& s);     // in place; also returned
    static std::string capitalize(std::string& s);  // first letter upper-cased, in place; also returned
    static std::string trim(const std::string& s);  // spaces, tabs and line ends at both ends
    static std::vector<std::string> split(const std::string& s, char sep);
    static std::string convertStringListToString(const std::vector<std::string>& list, const std::string& sep);
    // (kind, name) or (name, kind): the argument that is a known kind is the kind; the result is the
    // name without a leading "<kind>_" (case-insensitive). "RealWorldScene_197" -> "197".
    static std::string getCanonicalName(const std::string& a, const std::string& b);
    static std::string getCanonicalNameFromId(const std::string& key, const std::string& value);
    static bool isKnownCanonicalKind(const std::string& s);
    static int getVectorIndexOfItem(const std::vector<int>& list, int value);
    static int getVectorIndexOfStringItem(const std::vector<std::string>& list, const std::string& value);
    // File name without folders and without extension.
    static std::string getAbsFileName(const std::string& path);
    static std::string getServerResPathFromLocalResPath(const std::string& path);
    // The query of a URI as a map (same rules as Url).
    static std::map<std::string, std::string> getArgMap(const std::string& uri);

    // ---- numbers and randomness (one generator for the whole app; tests seed it) ----
    static void setRandomSeed(uint32_t seed);
    static std::mt19937& getRandomGenerator();
    // A value in [lo, hi); hi <= lo gives lo.
    static int getRandomNumberWithinRange(int lo, int hi);
    // n values in [lo, hi), distinct while n <= hi - lo; beyond that the range is drawn again.
    static std::vector<int> getNRandomNumbersV1(int n, int lo, int hi);
    static void getNRandomNumbers(std::vector<int>& out, int n, int lo, int hi);
    // A value of [lo, hi) not in `drawn`; lo when none is left.
    static int getUniqueRandomNumberWithInRange(const std::vector<int>& drawn, int lo, int hi);
    // lo, lo + 1, ..., hi (inclusive).
    static std::vector<int> getNumbersInRange(int lo, int hi);
    static float jsrandom();  // [0, 1)
    static int saturate(int v, int lo, int hi);
    static float saturateF(float v, float lo, float hi);
    // Wraps v into [lo, hi].
    static float overflowF(float v, float lo, float hi);
    // Monotonic milliseconds: the steady clock, or the source set below.
    static uint64_t getTicks();
    // Where getTicks() reads its time; null returns to the steady clock. A program that steps its frames
    // on a fixed step points it at the frames' game time, so timers (a quiz's stars) follow the game.
    static void setTickSource(std::function<uint64_t()> source);

    // ---- colour ----
    // Six hex digits, either case, optional "#"; eight digits carry alpha (4B/4F). "" or malformed -> white.
    static cocos2d::Color3B parseHexColor(const std::string& text);
    static cocos2d::Color4B parseHexColor4B(const std::string& text);
    static cocos2d::Color4F parseHexColor4F(const std::string& text);
    static std::string color3bToHex(const cocos2d::Color3B& c);  // six lower-case digits
    static std::string color4bToHex(const cocos2d::Color4B& c);  // six lower-case digits (alpha dropped)
    static bool CC3BEqual(const cocos2d::Color3B& a, const cocos2d::Color3B& b) { return a == b; }

    // ---- screen geometry (design points) ----
    static cocos2d::Size getVisibleSize();
    static cocos2d::Vec2 getVisibleOrigin();
    static cocos2d::Size getWinSize();
    // The design size backgrounds are made for (568 x 320).
    static cocos2d::Size getBgSize();
    // The screen shape nearest to the frame's width/height: 4:3, 3:2, 16:9, 2:1 or 19:9.
    static bool isAspect4by3();
    static bool isAspect3by2();
    static bool isAspect19by9();
    static bool isAspect2by1();
    // On 19:9 screens, half the width beyond 16:9 (content shifts right by it); 0 otherwise.
    static float getVisWidthAdjIf19by9();
    // Half the visible width beyond the design width: added to x to centre design-width content.
    static float getVisibleWidthAdjustmentFactor();
    // Offset of the navigation buttons from the top edge (0: they sit at the edge).
    static float getNavButtonsYOffset();
    // The scale that fits content into box (the smaller ratio); 1 for an empty content size.
    static float getScaleF(const cocos2d::Size& content, const cocos2d::Size& box);
    // The picture's own size in points; zero (one log line) when it cannot be read.
    static cocos2d::Size getSpriteDimensions(const std::string& path);

    // ---- nodes, animation, UI makers ----
    // The makers that build the framework's own controls or read its stores and services
    // (catalogue pictures, the top bar, buttons, back-key listener, hand hint) are defined with the
    // controls, in controls/UtilitiesNodes.cpp; the rest only need the engine.
    // Frames shown `delay` seconds each, `loops` times; `restore` puts the first picture back.
    // A non-zero size scales every frame to it.
    static cocos2d::Animate* createAnimateFromFrameList(const std::vector<std::string>& framePaths,
                                                        const cocos2d::Size& size, float delay, int loops,
                                                        bool restore);
    static cocos2d::Animate* createAnimateFromFrameList(const std::vector<std::string>& framePaths, float delay,
                                                        int loops, bool restore);
    static cocos2d::Animate* createAnimateFromFrameList(const std::vector<Schema::RealWorldObjectSchema*>& frames,
                                                        float delay, int loops, bool restore);
    // The picture as a flat silhouette in the colour.
    static cocos2d::Sprite* createSpriteShadow(const std::string& path, const cocos2d::Color4B& color);
    // Idle hints: a few zoom pulses; a tilt back and forth.
    static void showHintZoom(cocos2d::Node* node, int times);
    static void showHintTilt(cocos2d::Node* node);
    // The catalogue object's picture laid over the node's centre (a strike mark); null when unknown.
    static cocos2d::Node* overlapImage(cocos2d::Node* node, const std::string& objectId);
    // A strip of that colour across the top of the visible area, as high as a banner ad.
    static cocos2d::Node* getTopBarForAdsSafety(const std::string& hexColor);
    // A back button in the top-left corner calling fn, standing in getNavigationButtonBox.
    static cocos2d::Node* createActivityNavigationMenu(std::function<void()> fn);
    // The box, in scene points, of that back button: its picture's size, 8 points in from the left
    // and top edges of the visible area (the top edge lowered by getNavButtonsYOffset).
    static cocos2d::Rect getNavigationButtonBox();
    // The back key (Escape) calls fn while node is in the scene; takes a back-key priority above
    // the current one (Navigator::unuseCurrentBackkeyPriority gives it back). A press it takes goes
    // no further.
    static cocos2d::EventListenerKeyboard* addBackKeyListeners(cocos2d::Node* node, std::function<void()> fn);
    // A pulsing hand over the node (selector "handHint").
    static cocos2d::Node* addHandHintToClickArea(cocos2d::Node* node);
    static cocos2d::Node* createStickerButton(const std::string& image = "");
    static cocos2d::Node* createParentsControlButton(const std::string& imageOrUrl = "");
    static cocos2d::Node* createQVLogoButton();
    static cocos2d::Node* createSoundButtonCore();
    static cocos2d::Node* createMusicButtonCore();
    // The catalogue object's image path ("" when unknown).
    static std::string getRealWorldObjectUriFromObjId(const std::string& id);

private:
    static std::string toText(const std::string& s) { return s; }
    static std::string toText(const char* s) { return s ? s : ""; }
    static std::string toText(int v) { return itos(v); }
    static std::string toText(long v) { return std::to_string(v); }
    static std::string toText(long long v) { return std::to_string(v); }
    static std::string toText(unsigned v) { return std::to_string(v); }
    static std::string toText(unsigned long v) { return std::to_string(v); }
    static std::string toText(unsigned long long v) { return ui64tos(v); }
    static std::string toText(float v) { return ftos(v); }
    static std::string toText(double v) { return ftos(static_cast<float>(v)); }
};

}  // namespace Common
}  // namespace QvApp

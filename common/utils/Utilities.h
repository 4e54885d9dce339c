#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Types.h"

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
    // Monotonic milliseconds.
    static uint64_t getTicks();

    // ---- colour ----
    // Six hex digits, either case, optional "#"; eight digits carry alpha (4B/4F). "" or malformed -> white.
    static cocos2d::Color3B parseHexColor(const std::string& text);
    static cocos2d::Color4B parseHexColor4B(const std::string& text);
    static cocos2d::Color4F parseHexColor4F(const std::string& text);
    static std::string color3bToHex(const cocos2d::Color3B& c);  // six lower-case digits
    static std::string color4bToHex(const cocos2d::Color4B& c);  // six lower-case digits (alpha dropped)
    static bool CC3BEqual(const cocos2d::Color3B& a, const cocos2d::Color3B& b) { return a == b; }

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

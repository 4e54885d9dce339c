/*
 * Answers questions about sprite URIs as plain text: whether a string is one, which table row its
 * kind has, and what its parameters hold. The typed readers fetch a value through Url, use the
 * fallback when it is empty, and otherwise convert it with toInt or toFloat. The table is constant
 * and the functions keep no state between calls, so they can be called in any order.
 */
#include "sprites/SpriteUri.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "utils/Url.h"

namespace QvApp {
namespace Common {
namespace SpriteUri {

const char* const kProtocol = "potsprite";
// Absent from kKinds, so findKind returns -1 for it and a dispatcher has to test this name
// separately.
const char* const kDigitalClock = "digitalclock";

namespace {

// Compared in this order; the first equal name wins.
const char* const kKinds[] = {
    "bubble_number",
    "balloon_number",
    "ufo_number",
    "bubble_alphabet",
    "bubble_shape",
    "balloon_alphabet",
    "balloon_bold_alphabet",
    "balloon_bold_number",
    "ufo_alphabet",
    "balloon_color",
    "balloon_color2",
    "bug_color",
    "bug2_color",
    "bug3_color",
    "scene",
    "symbol_math_button",
    "colorsprite",
    "gridsprite",
    "spriteop",
    "paramsprite",
    "bordergrid",
    "rectangle",
    "circlesprite",
    "countsprite",
    "rectmasksprite",
    "masksprite",
    "woodenlogsprite",
    "flowerplantsprite",
    "arrowsprite",
    "numberline",
    "panstrip",
    "balancesprite",
    "card_alphabet",
    "sticker_alphabet",
    "spriteslice",
    "spriteWithText",
    "spriteWithColoredText",
    "spriteWithTextOnly",
    "spriteWithFrame",
    "spriteInsideBubble",
    "spriteInsideSprite",
    "bundlesprite",
    "colorballSprite",
    "jigsawsprite",
    "ticktockclock",
    "alienspaceship",
    "fishesInBubble",
    "textonly",
    "replicatesprite",
    "tensAndOnesBeadSprite",
    "numberNamesOption",
    "J3lrectmasksprite",
    "spaceship_alphabet",
    "spaceship_number",
};

constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

}  // namespace

int kindCount() { return kKindCount; }

// A row out of range, including the -1 from findKind, gives "" and not null, so the result can
// always be read as a string.
const char* kindName(int row) { return row >= 0 && row < kKindCount ? kKinds[row] : ""; }

int findKind(const std::string& kind) {
    for (int i = 0; i < kKindCount; ++i) {
        if (kind == kKinds[i]) return i;
    }
    return -1;
}

// Checks the protocol alone; a URI with an unknown kind still counts as a sprite URI.
bool isSpriteUri(const std::string& text) {
    Url url(text);
    return url.getProtocol() == kProtocol;
}

int toInt(const std::string& text) {
    errno = 0;
    // strtol itself stops at the limits of long, and the comparisons below narrow that to int:
    // "99999999999" reads as 2147483647.
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float toFloat(const std::string& text) {
    double v = std::strtod(text.c_str(), nullptr);
    // strtod also accepts "inf" and "nan", and overflows to infinity on "1e999"; these read as 0,
    // while a finite "1e35" is cut to 1e30, which a float can hold.
    if (!std::isfinite(v)) return 0.0f;
    if (v > 1e30) return 1e30f;
    if (v < -1e30) return -1e30f;
    return static_cast<float>(v);
}

float floatParam(const Url* url, const std::string& key, float fallback) {
    std::string v = url ? url->getParam(key) : std::string();
    return v.empty() ? fallback : toFloat(v);
}

int intParam(const Url* url, const std::string& key, int fallback) {
    // A null url reads like a missing parameter. The fallback covers empty values but not
    // unreadable ones: "ab" gives 0 whatever the fallback is.
    std::string v = url ? url->getParam(key) : std::string();
    return v.empty() ? fallback : toInt(v);
}

std::string stringParam(const Url* url, const std::string& key, const std::string& fallback) {
    std::string v = url ? url->getParam(key) : std::string();
    return v.empty() ? fallback : v;
}

}  // namespace SpriteUri
}  // namespace Common
}  // namespace QvApp

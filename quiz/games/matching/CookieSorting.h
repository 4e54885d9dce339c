#pragma once

// What the two cookie-sorting quizzes share: the tables their cookies are drawn from, the pictures
// of a kind of cookie and of the character that eats it, the holder's grid, the five pictures of a
// character with its tray, and the mouth's slurp and eat animations.

#include <algorithm>
#include <string>
#include <vector>

#include "math/Size.h"
#include "math/Vec2.h"
#include "utils/Utilities.h"

namespace cocos2d {
class Animation;
class Node;
}  // namespace cocos2d

namespace QvApp {
namespace Schema {
class AttributeSpriteSchema;
}
namespace Quiz {
namespace Matching {

// A shuffled copy of a table (the app's one generator).
template <class T>
std::vector<T> shuffledCopy(std::vector<T> list) {
    std::shuffle(list.begin(), list.end(), Common::Utilities::getRandomGenerator());
    return list;
}

extern const std::vector<std::string> kCookieShapes;  // 11 shapes
extern const std::vector<std::string> kCookieSizes;   // "big", "small"

// One kind of cookie and the character that takes it.
struct CookieKind {
    std::string shape;
    std::string size;
    std::string color;  // six hex digits
    std::string cookieImage() const;
    std::string characterImage() const;
    std::string characterForeground() const;
    std::string glowImage() const;
};

// Colours a child tells apart at a glance lie at least this far apart in the eye's colour space
// (CIE L*a*b*): red and orange do, two reds or a yellow and a yellow-green do not.
constexpr float kLeastCookieColourDifference = 47.0f;
// The distance of two six-digit hex colours in CIE L*a*b*.
float colourDifference(const std::string& a, const std::string& b);
// Cookie shapes a child takes for one another: the round ones (a circle, a hexagon, an octagon).
bool shapesLookAlike(const std::string& a, const std::string& b);
// A shuffled table whose first two entries become a round's two kinds: the second is now the first
// later entry a child tells apart from the first (the farthest colour when none is).
std::vector<std::string> colourPairApart(std::vector<std::string> shuffled);
std::vector<std::string> shapePairApart(std::vector<std::string> shuffled);

// Holder rows for 2 to 12 cookies (1 x 2 up to 4 x 3), and columns.
int cookieHolderRows(int cookies);
int cookieHolderColumns(int cookies);

// Kind one's count out of n (from n / 2 to n - n / 4 - 1, at least n / 2), then the n kinds
// ("cookieOne", "cookieTwo") shuffled.
std::vector<std::string> shuffledCookieKinds(int n, int& kindOneCount);

// The body (tinted), foreground and mouth (selector `mouth`) of a character, its tray (a dark hole
// of `tray` taking `trayKey` cookies, one landing point at its centre per cookie) and its hand.
std::vector<Schema::AttributeSpriteSchema*> characterWithTray(const CookieKind& kind, const cocos2d::Vec2& character,
                                                              const std::string& mouth, const std::string& tray,
                                                              const std::string& trayKey, const cocos2d::Vec2& trayCentre,
                                                              int cookies);

// A cookie of the kind: a dark-hole piece for the tray `tray` with the value `trayKey`.
Schema::AttributeSpriteSchema* cookieSchema(const CookieKind& kind, const std::string& trayKey, const std::string& tray,
                                            const cocos2d::Vec2& position);

// The mouth slurps (frames 1, 2, 3, 4, 1 of the size, 0.1 s each).
void slurp(cocos2d::Node* mouth, const std::string& size);
// The mouth eats and smiles (seven frames of the size, 0.2 s each).
void eatAndSmile(cocos2d::Node* mouth, const std::string& size);
// "effect_slurp", the cookie shown fully and a short burst of stars over it.
void slurpEffect(cocos2d::Node* layer, cocos2d::Node* cookie);

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp

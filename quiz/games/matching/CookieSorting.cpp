/*
 * Supplies the cookie-sorting games with the choice of two distinguishable kinds, the picture
 * records for them and the mouth animations. A caller shuffles a table, passes it through
 * colourPairApart or shapePairApart and takes the first two entries as its kinds. The records for
 * a kind's cookies and its tray are tied together by the same tray key and tray picture, so both
 * builders must be given equal values. Colour is never part of a file name: it is applied as a
 * tint on pictures chosen by shape and size. No state is kept between calls.
 */
#include "games/matching/CookieSorting.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Node.h"
#include "2d/ParticleExamples.h"
#include "base/Director.h"
#include "math/Vec3.h"
#include "renderer/TextureCache.h"
#include "controls/LayoutHelper.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace Matching {

using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {

const char* const kFolder = "common/chrome/sort_the_objects/";
const char* const kSlurpFrame = "common/chrome/sort_the_objects/slurp_frame_{0}_{1}.png";

// Patterns that use only {0} leave b out.
std::string picture(const std::string& pattern, const std::string& a, const std::string& b = std::string()) {
    return kFolder + Utilities::format(pattern, a, b);
}

// The last frame stays on the mouth, because the original one is not restored. Each list of files
// must therefore end with the picture that should remain.
void playFrames(Node* mouth, const std::vector<std::string>& files, float perFrame) {
    if (!mouth) return;
    Animation* animation = Animation::create();
    for (const std::string& file : files) animation->addSpriteFrameWithFile(file);
    animation->setDelayPerUnit(perFrame);
    animation->setRestoreOriginalFrame(false);
    mouth->runAction(Animate::create(animation));
}

std::string slurpFrame(int frame, const std::string& size) { return Utilities::format(kSlurpFrame, Utilities::itos(frame), size); }

}  // namespace

// These words are pasted into picture file names, so a new or renamed entry needs pictures of the
// same name.
const std::vector<std::string> kCookieShapes = {"circle", "diamond", "heart",  "hexagon",  "octagon", "oval",
                                                "rectangle", "square", "star", "trapezium", "triangle"};
const std::vector<std::string> kCookieSizes = {"big", "small"};

namespace {

// sRGB to CIE L*a*b* (D65).
Vec3 toLab(const std::string& hex) {
    // Each channel is first scaled to 0..1 and freed of the sRGB gamma, since the matrix below
    // holds only for linear light.
    const Color3B c = Utilities::parseHexColor(hex);
    auto linear = [](float v) {
        v /= 255.0f;
        return v > 0.04045f ? std::pow((v + 0.055f) / 1.055f, 2.4f) : v / 12.92f;
    };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // The divisors are the reference white, so white gives x, y and z of about 1 and comes out as
    // L = 100 with a and b near 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // Near zero a straight line replaces the cube root, whose slope grows without limit there.
    // Black gives f(0) = 16 / 116, and so L = 116 * 16 / 116 - 16 = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return Vec3(116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z)));
}

bool isRoundShape(const std::string& shape) { return shape == "circle" || shape == "hexagon" || shape == "octagon"; }

}  // namespace

float colourDifference(const std::string& a, const std::string& b) { return (toLab(a) - toLab(b)).length(); }

// A circle and a hexagon look alike, as both are round; a circle and an oval do not.
bool shapesLookAlike(const std::string& a, const std::string& b) { return a == b || (isRoundShape(a) && isRoundShape(b)); }

// The first entry stays and only the second is exchanged. With differences of 20, 50 and 90 from
// the first, the search stops at 50, the first to reach 47; with 20, 35 and 30 it takes 35, the
// farthest. Fewer than three entries leave nothing to choose.
std::vector<std::string> colourPairApart(std::vector<std::string> shuffled) {
    if (shuffled.size() < 3) return shuffled;
    size_t pick = 1;
    for (size_t i = 1; i < shuffled.size(); ++i) {
        if (colourDifference(shuffled[0], shuffled[i]) >= kLeastCookieColourDifference) {
            pick = i;
            break;
        }
        if (colourDifference(shuffled[0], shuffled[i]) > colourDifference(shuffled[0], shuffled[pick])) pick = i;
    }
    std::swap(shuffled[1], shuffled[pick]);
    return shuffled;
}

// The list circle, hexagon, star becomes circle, star, hexagon. When every later shape looks like
// the first, the order stays as it was.
std::vector<std::string> shapePairApart(std::vector<std::string> shuffled) {
    for (size_t i = 1; i < shuffled.size(); ++i)
        if (!shapesLookAlike(shuffled[0], shuffled[i])) {
            std::swap(shuffled[1], shuffled[i]);
            break;
        }
    return shuffled;
}

// A big star gives star_cookie_big.png in the common folder.
std::string CookieKind::cookieImage() const { return picture("{0}_cookie_{1}.png", shape, size); }
std::string CookieKind::characterImage() const { return picture("{0}_{1}.png", shape, size); }
std::string CookieKind::characterForeground() const { return picture("{0}_{1}_foreground.png", shape, size); }
std::string CookieKind::glowImage() const { return picture("{0}_glow.png", shape); }

// Rows times columns must be at least the number of cookies: 7 need 3 x 3 and 10 need 4 x 3. Above
// 12 the result stays at 4 rows, so 12 is the most that fit.
int cookieHolderRows(int cookies) {
    if (cookies <= 3) return 1;
    if (cookies <= 6) return 2;
    if (cookies <= 9) return 3;
    return 4;
}

// Two and four cookies get two columns, which fills their 1 x 2 and 2 x 2 grids with no empty
// place.
int cookieHolderColumns(int cookies) { return cookies == 2 ? 2 : cookies == 4 ? 2 : 3; }

std::vector<std::string> shuffledCookieKinds(int n, int& kindOneCount) {
    // For n = 12 the bounds passed are 6 and 9; a draw of 7 makes seven "cookieOne" and five
    // "cookieTwo".
    kindOneCount = Utilities::getRandomNumberWithinRange(n / 2, n - n / 4);
    std::vector<std::string> kinds(static_cast<size_t>(kindOneCount), "cookieOne");
    kinds.insert(kinds.end(), static_cast<size_t>(n - kindOneCount), "cookieTwo");
    std::shuffle(kinds.begin(), kinds.end(), Utilities::getRandomGenerator());
    return kinds;
}

// The caller receives the new records in a fixed order: body, foreground, mouth, tray, hand. The
// first three share one position and lie over one another. The cookie count must not be negative,
// since it is cast to an unsigned size.
std::vector<AttributeSpriteSchema*> characterWithTray(const CookieKind& kind, const Vec2& character, const std::string& mouth,
                                                      const std::string& tray, const std::string& trayKey, const Vec2& trayCentre,
                                                      int cookies) {
    const Color3B tint = Utilities::parseHexColor(kind.color);
    AttributeSpriteSchema* body = AttributeBasedQuizLayer::createStaticSpriteSchema(kind.characterImage(), character);
    body->color = tint;
    AttributeSpriteSchema* foreground = AttributeBasedQuizLayer::createStaticSpriteSchema(kind.characterForeground(), character);
    // The closed mouth is the frame with which both mouth animations begin.
    AttributeSpriteSchema* lips = AttributeBasedQuizLayer::createStaticSpriteSchema(slurpFrame(1, kind.size), character);
    lips->selector = mouth;
    const Size traySize = Utilities::getSpriteDimensions(tray);
    Controls::GridSchema* landing = Controls::LayoutHelper::getLocationsInGrid(
        Rect(trayCentre - Vec2(traySize.width / 2, traySize.height / 2), traySize), Controls::LayoutGrid::Kind6, 1, 1);
    AttributeSpriteSchema* hole = AttributeBasedQuizLayer::createDarkHoleSchema(tray, trayKey, trayCentre, landing);
    hole->darkHolePoints.insert(hole->darkHolePoints.end(), static_cast<size_t>(cookies), trayCentre);
    hole->selector = trayKey == "cookieOne" ? "trayOne" : "trayTwo";
    AttributeSpriteSchema* hand = AttributeBasedQuizLayer::createStaticSpriteSchema(std::string(kFolder) + "hand.png", trayCentre);
    hand->color = tint;
    return {body, foreground, lips, hole, hand};
}

// The key and tray must be the ones given to characterWithTray for the character that eats this
// cookie.
AttributeSpriteSchema* cookieSchema(const CookieKind& kind, const std::string& trayKey, const std::string& tray, const Vec2& position) {
    AttributeSpriteSchema* cookie = AttributeBasedQuizLayer::createDarkHolePegSchema(kind.cookieImage(), trayKey, tray, position);
    cookie->color = Utilities::parseHexColor(kind.color);
    cookie->selector = "cookie";
    return cookie;
}

// Ends on frame 1, so the mouth is left closed after 5 * 0.1 = 0.5 seconds.
void slurp(Node* mouth, const std::string& size) {
    playFrames(mouth, {slurpFrame(1, size), slurpFrame(2, size), slurpFrame(3, size), slurpFrame(4, size), slurpFrame(1, size)}, 0.1f);
}

// Ends on the smile, which stays on the mouth after 7 * 0.2 = 1.4 seconds.
void eatAndSmile(Node* mouth, const std::string& size) {
    const std::string closed = slurpFrame(1, size);
    const std::string eat = picture("eat_frame_4_{0}.png", size);
    const std::string smile = picture("smile_frame_2_{0}.png", size);
    playFrames(mouth, {closed, eat, closed, eat, closed, smile, smile}, 0.2f);
}

// The sound plays even when the cookie or the layer is null; only the picture part is left out.
void slurpEffect(Node* layer, Node* cookie) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_slurp");
    if (!cookie || !layer) return;
    cookie->setOpacity(255);
    ParticleFlower* burst = ParticleFlower::createWithTotalParticles(100);
    if (!burst) return;
    // A ParticleFlower emits without end by default, so without a duration it would never finish
    // and never be removed.
    burst->setDuration(0.3f);
    if (Texture2D* star = Director::getInstance()->getTextureCache()->addImage("common/chrome/app/star_sparkle.png"))
        burst->setTexture(star);
    burst->setAutoRemoveOnFinish(true);
    // The box is in the coordinates of the cookie's parent, so the burst covers the cookie only if
    // the layer shares those coordinates.
    const Rect box = cookie->getBoundingBox();
    burst->setPosition(box.getMidX(), box.getMidY());
    layer->addChild(burst, QuizBaseLayer::TopZOrder);
}

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp

/*
 * Builds the small nodes that arcade layers put on screen and computes a few plain values for
 * them. The add functions and the panel function attach what they make to the given parent, mark
 * it with a selector and return null on failure, so a caller can go on without the piece. No
 * pointer to a node is kept here: showPoints and showLives find their label again by selector, so
 * a selector has to match where it is set and where it is looked up. The colour functions are pure
 * arithmetic. The one lasting state is the list of reset callbacks, filled by RoundStateReset
 * objects and run by resetArcadeRoundState.
 */
#include "arcade/ArcadeParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "Playfold/ArcadeRoundState.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {
namespace Arcade {

using Common::DomUtils;
using Common::Utilities;

namespace {

constexpr int kLifeBoardZOrder = 500;

cocos2d::Label* quizLabel(const std::string& text, int fontSize, bool bold) {
    const float size = static_cast<float>(fontSize);
    return bold ? Controls::QvLabel::createQuizTextBoldLabel(text, size) : Controls::QvLabel::createQuizTextLabel(text, size);
}

// With an empty `inner` the node found by `outer` must itself be the label; otherwise the label is
// sought inside it. The dynamic_cast turns a node of another type into null, which callers treat
// like a missing label.
cocos2d::Label* labelIn(cocos2d::Node* root, const std::string& outer, const std::string& inner) {
    cocos2d::Node* holder = root ? DomUtils::querySelector(root, outer) : nullptr;
    if (!holder) return nullptr;
    if (inner.empty()) return dynamic_cast<cocos2d::Label*>(holder);
    return dynamic_cast<cocos2d::Label*>(DomUtils::querySelector(holder, inner));
}

// The list is a function-local static because RoundStateReset objects at file scope in other
// source files register during static initialisation, whose order across files is not fixed. It is
// built on first use, so it exists whichever file registers first.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace

// ---- the points tile

cocos2d::Sprite* createScoreLabel(const std::string& text, const std::string& backgroundColour, int opacity, int fontSize,
                                  const std::string& textColour) {
    cocos2d::Label* label = Controls::QvLabel::createQuizTextLabel(text, static_cast<float>(fontSize));
    cocos2d::Sprite* tile = label ? cocos2d::Sprite::create() : nullptr;
    if (!tile) {
        cocos2d::log("createScoreLabel: no label for \"%s\"", text.c_str());
        return nullptr;
    }
    if (!backgroundColour.empty()) tile->setColor(Utilities::parseHexColor(backgroundColour));
    label->setColor(Utilities::parseHexColor(textColour.empty() ? "000000" : textColour));
    DomUtils::setSelector(label, "pLabel");
    const cocos2d::Size size = label->getContentSize();
    // The sprite has no picture, so this rectangle is what gives it a size. A label 80 wide makes
    // a tile 100 wide with the label's position at 50. The size is measured once: showPoints
    // changes only the string, and the tile keeps its width.
    tile->setTextureRect(cocos2d::Rect(0, 0, size.width + 20, size.height));
    label->setPosition(cocos2d::Vec2(0.5f * (size.width + 20), 0.5f * size.height));
    tile->addChild(label);
    // The label keeps its own opacity: an invisible tile shows its text.
    tile->setCascadeOpacityEnabled(false);
    // The clamp comes before the narrowing cast, since 300 cast directly to uint8_t would wrap to
    // 44.
    tile->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    tile->setAnchorPoint(cocos2d::Vec2::ZERO);
    // The tile is autoreleased and has no parent yet, so the caller must add it to a node or
    // retain it before the frame ends.
    return tile;
}

cocos2d::Sprite* addPointsTile(cocos2d::Node* board, const std::string& text, const std::string& backgroundColour, int opacity,
                               int fontSize, const std::string& textColour, float yShare) {
    if (!board) return nullptr;
    cocos2d::Sprite* tile = createScoreLabel(text, backgroundColour, opacity, fontSize, textColour);
    if (!tile) return nullptr;
    const cocos2d::Size b = board->getContentSize();
    // The tile's anchor is its lower-left corner, so centring takes half of the leftover width: a
    // board 400 wide and a tile 100 wide give x = 150.
    tile->setPosition(cocos2d::Vec2(0.5f * (b.width - tile->getContentSize().width), yShare * b.height));
    DomUtils::setSelector(tile, "pointsLabel");
    board->addChild(tile);
    return tile;
}

bool showPoints(cocos2d::Node* root, unsigned points) {
    cocos2d::Label* label = labelIn(root, "pointsLabel", "pLabel");
    if (!label) return false;
    label->setString(Utilities::ui64tos(points));
    return true;
}

// ---- the end snow

cocos2d::ParticleSnow* addEndSnow(cocos2d::Node* parent, const std::string& texture, const cocos2d::Vec2& at, float startSize,
                                  int localZ) {
    if (!parent) return nullptr;
    cocos2d::Texture2D* picture = cocos2d::Director::getInstance()->getTextureCache()->addImage(texture);
    if (!picture) {
        cocos2d::log("addEndSnow: no snow picture \"%s\"", texture.c_str());
        return nullptr;
    }
    constexpr int kParticles = 200;
    constexpr float kLife = 4.0f;
    cocos2d::ParticleSnow* snow = cocos2d::ParticleSnow::createWithTotalParticles(kParticles);
    if (!snow) return nullptr;
    snow->setLife(kLife);
    snow->setLifeVar(1.0f);
    snow->setStartSize(startSize);
    snow->setGravity(cocos2d::Vec2(0, -50));
    snow->setSpeed(200);
    snow->setSpeedVar(20);
    snow->setOpacity(255);
    // 200 / 4 gives 50 new particles a second. With an average life of 4 s about 200 are then
    // alive at once, which matches the total, so the snow falls steadily instead of in bursts.
    snow->setEmissionRate(kParticles / kLife);
    snow->setTexture(picture);
    snow->setPosition(at);
    DomUtils::setSelector(snow, "endSnow");
    parent->addChild(snow, localZ);
    return snow;
}

// ---- the life board

cocos2d::Node* addLifeBoard(cocos2d::Node* layer, const LifeBoardStyle& style, const cocos2d::Vec2& at, unsigned lives) {
    if (!layer) return nullptr;
    cocos2d::Sprite* board = style.showBoard ? cocos2d::Sprite::create(style.boardImage) : cocos2d::Sprite::create();
    // The picture is measured even when it is not shown, because the layout below is made of
    // shares of its size. A board without a picture therefore still needs a readable `boardImage`.
    const cocos2d::Size b = Utilities::getSpriteDimensions(style.boardImage);
    if (!board || b.width <= 0) {
        cocos2d::log("addLifeBoard: no board picture \"%s\"", style.boardImage.c_str());
        return nullptr;
    }
    board->setContentSize(b);
    board->setPosition(at);
    DomUtils::setSelector(board, "lifeBoard");
    layer->addChild(board, kLifeBoardZOrder);
    float iconX = 0.1f * b.width;
    float iconWidth = 0;
    // A missing icon is only logged; the board is still made, with an icon width of 0.
    if (cocos2d::Sprite* icon = cocos2d::Sprite::create(style.icon)) {
        iconWidth = icon->getContentSize().width;
        iconX += 0.5f * iconWidth;
        icon->setPosition(cocos2d::Vec2(iconX, 0.5f * b.height));
        board->addChild(icon);
    } else {
        cocos2d::log("addLifeBoard: no life icon \"%s\"", style.icon.c_str());
    }
    const cocos2d::Color3B colour = Utilities::parseHexColor(style.colour);
    if (cocos2d::Label* times = quizLabel("X", style.fontSize, style.bold)) {
        times->setColor(colour);
        times->setPosition(cocos2d::Vec2(iconX + iconWidth, 0.5f * b.height));
        board->addChild(times);
    }
    if (cocos2d::Label* count = quizLabel(Utilities::ui64tos(lives), style.fontSize, style.bold)) {
        count->setColor(colour);
        // With a board 200 wide, an icon 40 wide and countAfterIcon 2, iconX is 20 + 20 = 40, the
        // "X" stands at 80 and the count at 40 + 2 x 40 = 120.
        const float x = style.countAfterIcon > 0 ? iconX + style.countAfterIcon * iconWidth
                                                 : 0.9f * b.width - count->getContentSize().width;
        count->setPosition(cocos2d::Vec2(x, 0.5f * b.height));
        DomUtils::setSelector(count, "lives");
        board->addChild(count);
    }
    return board;
}

bool showLives(cocos2d::Node* root, unsigned lives) {
    cocos2d::Label* label = labelIn(root, "lives", "");
    if (!label) return false;
    label->setString(Utilities::ui64tos(lives));
    return true;
}

// ---- the end of a round

cocos2d::Sprite* fadeInPanel(cocos2d::Node* layer, const std::string& image, const std::string& selector, const cocos2d::Vec2& at, int z) {
    cocos2d::Sprite* panel = layer ? cocos2d::Sprite::create(image) : nullptr;
    if (!panel) {
        cocos2d::log("fadeInPanel: no panel picture \"%s\"", image.c_str());
        return nullptr;
    }
    panel->setPosition(at);
    // FadeIn starts from the current opacity, so without this the panel would appear at full
    // strength at once. The caller gets the panel back while it is still transparent.
    panel->setOpacity(0);
    DomUtils::setSelector(panel, selector);
    layer->addChild(panel, z);
    panel->runAction(cocos2d::FadeIn::create(2.0f));
    return panel;
}

// Everything becomes one sequence on the layer, so stopping the layer's actions also drops the
// words not yet spoken. Three ids with a pause of 0.7 start at about 0.7, 1.4 and 2.1 s. The
// sequence does not look at how long a clip lasts, so `pause` has to leave room for it. An empty
// list runs nothing, not even the last pause.
void speakAfterPauses(cocos2d::Node* layer, const std::vector<std::string>& audioIds, float pause, bool pauseAfterLast) {
    if (!layer || audioIds.empty()) return;
    std::vector<cocos2d::FiniteTimeAction*> steps;
    for (const std::string& id : audioIds) {
        steps.push_back(cocos2d::DelayTime::create(pause));
        // The id is captured by value because the callback runs after this function has returned,
        // when the caller's vector may be gone.
        steps.push_back(cocos2d::CallFunc::create([id] { activityPlayAudioEffect(id); }));
    }
    if (pauseAfterLast) steps.push_back(cocos2d::DelayTime::create(pause));
    layer->runAction(cocos2d::Sequence::create(steps));
}

// Both ends are included: 3 to 1 gives 3, 2, 1, and equal ends give one frame. The end is tested
// after the push and before the step, so `i` never moves past `to`.
std::vector<int> frameRange(int from, int to) {
    std::vector<int> frames;
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
        frames.push_back(i);
        if (i == to) break;
    }
    return frames;
}

// ---- colours

namespace {

struct Lab {
    double l, a, b;
};

// Undoes the sRGB transfer curve, converts to XYZ and divides by the white point, so white gives x
// = y = z = 1 and thus l = 100 with a and b at 0. The two branches of `f` meet at 216/24389, where
// both give 6/29.
Lab toLab(const cocos2d::Color3B& c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double degrees(double radians) { return radians * 180.0 / M_PI; }
double radians(double degrees) { return degrees * M_PI / 180.0; }

}  // namespace

double labDifference(double l1, double a1, double b1, double l2, double a2, double b2) {
    const double pow25to7 = 6103515625.0;  // 25^7
    const double cBar = 0.5 * (std::hypot(a1, b1) + std::hypot(a2, b2));
    // `g` stretches the a axis for dull colours: it is 0.5 at chroma 0 and approaches 0 for vivid
    // ones. The added 25^7 also keeps the division defined when both colours are grey.
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + pow25to7)));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [](double b, double ap) {
        if (b == 0 && ap == 0) return 0.0;
        const double h = degrees(std::atan2(b, ap));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = l2 - l1;
    const double dCp = c2p - c1p;
    double dhp = 0;
    if (c1p * c2p != 0) {
        dhp = h2p - h1p;
        // Takes the short way round the hue circle: from 350 to 10 degrees the raw difference is
        // -340, which becomes 20.
        if (dhp > 180) dhp -= 360;
        if (dhp < -180) dhp += 360;
    }
    const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dhp / 2.0));
    const double lBarP = 0.5 * (l1 + l2);
    const double cBarP = 0.5 * (c1p + c2p);
    // If one colour is grey its hue was set to 0, so the plain sum is the other colour's hue and
    // must not be halved. Otherwise the mean lies on the shorter arc: 350 and 20 are 330 apart and
    // sum to 370, giving 0.5 x (370 - 360) = 5, not 185.
    double hBarP = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::fabs(h1p - h2p) <= 180)
            hBarP = 0.5 * (h1p + h2p);
        else
            hBarP = h1p + h2p < 360 ? 0.5 * (h1p + h2p + 360) : 0.5 * (h1p + h2p - 360);
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hBarP - 30)) + 0.24 * std::cos(radians(2 * hBarP)) +
                     0.32 * std::cos(radians(3 * hBarP + 6)) - 0.20 * std::cos(radians(4 * hBarP - 63));
    const double dTheta = 30.0 * std::exp(-std::pow((hBarP - 275.0) / 25.0, 2));
    const double rc = 2.0 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + pow25to7));
    const double sl = 1.0 + 0.015 * std::pow(lBarP - 50, 2) / std::sqrt(20 + std::pow(lBarP - 50, 2));
    const double sc = 1.0 + 0.045 * cBarP;
    const double sh = 1.0 + 0.015 * cBarP * t;
    // The hue and chroma cross term matters only near hue 275, in the blues. `rc` stays below 2
    // and the sine at or below sin 60, so |rt| is under 1.74 and the sum under the final root
    // cannot go negative.
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double l = dLp / sl, c = dCp / sc, h = dHp / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

float colourDifference(const cocos2d::Color3B& a, const cocos2d::Color3B& b) {
    const Lab p = toLab(a), q = toLab(b);
    return static_cast<float>(labDifference(p.l, p.a, p.b, q.l, q.a, q.b));
}

// ---- the file-level round state

RoundStateReset::RoundStateReset(std::function<void()> reset) {
    // An empty function is dropped here, as calling it later would fail. Nothing is ever
    // unregistered, so whatever a callback refers to must live as long as the process.
    if (reset) resets().push_back(std::move(reset));
}

}  // namespace Arcade

// Callbacks run in registration order, which is not fixed between source files, so none may rely
// on another having run. A callback must not register a new one either, since growing the vector
// would invalidate this loop.
void resetArcadeRoundState() {
    for (const std::function<void()>& reset : Arcade::resets()) reset();
}

}  // namespace Playfold
}  // namespace QvApp

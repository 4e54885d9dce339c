#include "arcade/ArcadeParts.h"

#include <algorithm>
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

cocos2d::Label* labelIn(cocos2d::Node* root, const std::string& outer, const std::string& inner) {
    cocos2d::Node* holder = root ? DomUtils::querySelector(root, outer) : nullptr;
    if (!holder) return nullptr;
    if (inner.empty()) return dynamic_cast<cocos2d::Label*>(holder);
    return dynamic_cast<cocos2d::Label*>(DomUtils::querySelector(holder, inner));
}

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
    tile->setTextureRect(cocos2d::Rect(0, 0, size.width + 20, size.height));
    label->setPosition(cocos2d::Vec2(0.5f * (size.width + 20), 0.5f * size.height));
    tile->addChild(label);
    // The label keeps its own opacity: an invisible tile shows its text.
    tile->setCascadeOpacityEnabled(false);
    tile->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    tile->setAnchorPoint(cocos2d::Vec2::ZERO);
    return tile;
}

cocos2d::Sprite* addPointsTile(cocos2d::Node* board, const std::string& text, const std::string& backgroundColour, int opacity,
                               int fontSize, const std::string& textColour, float yShare) {
    if (!board) return nullptr;
    cocos2d::Sprite* tile = createScoreLabel(text, backgroundColour, opacity, fontSize, textColour);
    if (!tile) return nullptr;
    const cocos2d::Size b = board->getContentSize();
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
    panel->setOpacity(0);
    DomUtils::setSelector(panel, selector);
    layer->addChild(panel, z);
    panel->runAction(cocos2d::FadeIn::create(2.0f));
    return panel;
}

void speakAfterPauses(cocos2d::Node* layer, const std::vector<std::string>& audioIds, float pause, bool pauseAfterLast) {
    if (!layer || audioIds.empty()) return;
    std::vector<cocos2d::FiniteTimeAction*> steps;
    for (const std::string& id : audioIds) {
        steps.push_back(cocos2d::DelayTime::create(pause));
        steps.push_back(cocos2d::CallFunc::create([id] { activityPlayAudioEffect(id); }));
    }
    if (pauseAfterLast) steps.push_back(cocos2d::DelayTime::create(pause));
    layer->runAction(cocos2d::Sequence::create(steps));
}

std::vector<int> frameRange(int from, int to) {
    std::vector<int> frames;
    const int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
        frames.push_back(i);
        if (i == to) break;
    }
    return frames;
}

// ---- the file-level round state

RoundStateReset::RoundStateReset(std::function<void()> reset) {
    if (reset) resets().push_back(std::move(reset));
}

}  // namespace Arcade

void resetArcadeRoundState() {
    for (const std::function<void()>& reset : Arcade::resets()) reset();
}

}  // namespace Playfold
}  // namespace QvApp

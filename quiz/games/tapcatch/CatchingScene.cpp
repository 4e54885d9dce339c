/*
 * These helpers turn quiz data into scene picture paths, place the girl, work out where a catcher
 * should walk, and show that an object was caught or counted. sceneFrameAnimation builds on
 * sceneFrames, which builds on sceneFrameTemplate, so a template is filled with the scene number
 * before any frame number goes in. Nothing is kept between calls: the side a catcher faces belongs
 * to the caller and is passed by reference.
 */
#include "games/tapcatch/CatchingScene.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "dom/DomEffects.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace TapCatch {

using Common::Utilities;

namespace {
const char* const GirlTemplate = "common/scenes/scene{0}/rws{1}_girl_{2}.png";
}

std::string sceneNumberFromCustomKey3(const QuizSet& set) {
    // The first six characters are dropped without being compared with anything. The size test
    // keeps substr within the string: "scene_7" gives "7", and "scene_" gives "".
    return set.customKey3.size() > 6 ? set.customKey3.substr(6) : std::string();
}

std::string sceneNumberFromBackground(const std::string& backgroundUri) {
    return Utilities::getCanonicalName("RealWorldScene", Common::Url(backgroundUri).getParam("id"));
}

std::string sceneFrameTemplate(const std::string& tmpl, const std::string& sceneNumber) {
    return Utilities::format(tmpl, sceneNumber, sceneNumber);
}

std::vector<std::string> sceneFrames(const std::string& tmpl, const std::string& sceneNumber,
                                     const std::vector<int>& frames) {
    // The scene number is filled in once for the whole list, which leaves one placeholder for the
    // frame number in the loop.
    const std::string filled = sceneFrameTemplate(tmpl, sceneNumber);
    std::vector<std::string> paths;
    paths.reserve(frames.size());
    for (int frame : frames) paths.push_back(Utilities::format(filled, frame));
    return paths;
}

cocos2d::Animate* sceneFrameAnimation(const std::string& tmpl, const std::string& sceneNumber,
                                      const std::vector<int>& frames, float delay) {
    return Utilities::createAnimateFromFrameList(sceneFrames(tmpl, sceneNumber, frames), delay, 1, false);
}

cocos2d::Sprite* createGirl(cocos2d::Node* layer, const std::string& sceneNumber, int zOrder) {
    const std::string path = Utilities::format(GirlTemplate, sceneNumber, sceneNumber, "1");
    cocos2d::Sprite* girl = cocos2d::Sprite::create(path);
    if (!girl) {
        cocos2d::log("TapCatch: no girl picture %s", path.c_str());
        return nullptr;
    }
    const cocos2d::Vec2 origin = Utilities::getVisibleOrigin();
    const cocos2d::Size size = girl->getContentSize();
    // A sprite is positioned by its centre, so half the size is added to leave the picture's left
    // edge 40 and its bottom edge 10 points from the visible corner.
    girl->setPosition(origin.x + 40 + size.width / 2, origin.y + 10 + size.height / 2);
    layer->addChild(girl, zOrder);
    return girl;
}

// With offset 50 and a catcher at 100 facing right, an object at 300.7 gives 250; one at 40 turns
// it round and gives 90. The turn sets scale x to exactly 1 or -1, replacing any other horizontal
// scale.
float catcherTargetX(cocos2d::Node* catcher, bool& facesRight, float objectX, float offset, bool drawnFacingRight) {
    const float g = catcher->getPositionX();
    const float f = objectX;
    if (f == g) return g;  // already under it: stay
    const bool turnRight = f > g;
    if (turnRight != facesRight) {
        catcher->setScaleX(turnRight == drawnFacingRight ? 1.0f : -1.0f);
        facesRight = turnRight;
    }
    return std::trunc(turnRight ? f - offset : f + offset);
}

void fadeOutAndMarkFound(AttributeBasedQuizLayer* layer, cocos2d::Node* node) {
    if (!layer || !node) return;
    Common::DomEffects::fadeTo(node, 0.2f, 0);
    node->runAction(cocos2d::FadeOut::create(0.2f));
    // The qualified name skips virtual dispatch, so a quiz can call this helper from its own
    // onSolutionSpriteClicked without calling itself again.
    layer->AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

cocos2d::Node* showCountBadge(cocos2d::Node* parent, const cocos2d::Vec2& at, int count, int zOrder) {
    constexpr float Diameter = 20.0f;
    constexpr float FontSize = 13.0f;
    if (!parent) return nullptr;
    cocos2d::Sprite* disc = cocos2d::Sprite::create("common/chrome/quiz/circle_small_1.png");
    // The width divides the diameter below, so it has to be above zero.
    if (!disc || disc->getContentSize().width <= 0) return nullptr;
    auto* badge = cocos2d::Node::create();
    disc->setScale(Diameter / disc->getContentSize().width);
    badge->addChild(disc);
    if (cocos2d::Label* number = Controls::QvLabel::createBoldTextLabel(Utilities::itos(count), FontSize)) {
        number->setColor(cocos2d::Color3B::WHITE);
        Common::DomUtils::setSelector(number, "countNumber");
        badge->addChild(number, 1);
    }
    Common::DomUtils::setSelector(badge, "countBadge");
    badge->setPosition(at);
    const float sx = std::abs(parent->getScaleX()), sy = std::abs(parent->getScaleY());
    // The parent's scale is cancelled by its inverse: under a parent at 0.5 the badge settles at
    // 2. Absolute values allow for a mirrored parent, and the 0.05 floor limits the factor to 20.
    const float scale = 1.0f / std::max(0.05f, std::max(sx, sy));
    badge->setScale(0.2f * scale);
    badge->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.15f, 1.2f * scale),
                                               cocos2d::ScaleTo::create(0.1f, scale), nullptr));
    parent->addChild(badge, zOrder);
    return badge;
}

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp

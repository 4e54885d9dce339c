#include "ArcadePlay.h"

#include "2d/Label.h"
#include "2d/ParticleSystem.h"
#include "Playfold/ArcadeRoundState.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "renderer/TextureCache.h"
#include "services/Navigator.h"

namespace curiola::games {

using QvApp::Common::DomUtils;

namespace {

int labelNumber(cocos2d::Node* node) {
    auto* label = dynamic_cast<cocos2d::Label*>(node);
    if (!label) return -1;
    try {
        return std::stoi(label->getString());
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

QuizPlay arcadeRow(const std::string& nodeKey, Step solve, Step endState, uint32_t seed) {
    QuizPlay row = activityPlay(nodeKey, "arcade", std::move(solve), std::move(endState), seed);
    row.setUp = [] { QvApp::Playfold::resetArcadeRoundState(); };
    row.windowWidth = 456;
    row.windowHeight = 256;
    return row;
}

Step activityLeft(const std::string& nodeKey, const std::string& shown) {
    return [nodeKey, shown](GameSession& s) {
        EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(shown) == nullptr; }, 3.0f)) << nodeKey << " is left";
        EXPECT_NE(QvApp::Services::Navigator::getCurrentUri(), nodeLink(nodeKey));
    };
}

Step backLeaves(const std::string& nodeKey, const std::string& shown) {
    return [nodeKey, shown](GameSession& s) {
        ASSERT_TRUE(s.tapNode("activityNavigationBack"));
        activityLeft(nodeKey, shown)(s);
    };
}

int pointsShown(GameSession& s) {
    cocos2d::Node* tile = s.find("pointsLabel");
    return tile ? labelNumber(DomUtils::querySelector(tile, "pLabel")) : -1;
}

int livesShown(GameSession& s) { return labelNumber(s.find("lives")); }

bool endSnowFalls(GameSession& s, const std::string& texture) {
    auto* snow = dynamic_cast<cocos2d::ParticleSystem*>(s.find("endSnow"));
    if (!snow || !snow->isVisible()) return false;
    if (texture.empty()) return true;
    return snow->getTexture() == cocos2d::Director::getInstance()->getTextureCache()->getTextureForKey(texture);
}

}  // namespace curiola::games

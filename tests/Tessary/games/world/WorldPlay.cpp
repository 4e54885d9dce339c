#include "WorldPlay.h"

#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games::world {

using QvApp::Quiz::AttributeQuizBaseSprite;

std::string attributeOf(cocos2d::Node* node, const std::string& key) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    if (!sprite || !sprite->getSchema()) return "";
    auto found = sprite->getSchema()->attributes.find(key);
    return found == sprite->getSchema()->attributes.end() ? "" : found->second;
}

cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece, const std::string& key) {
    auto* quiz = attributeQuiz(s);
    const std::string value = attributeOf(piece, key);
    if (!quiz || value.empty()) return nullptr;
    for (cocos2d::Node* hole : quiz->holes) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(hole);
        if (sprite && !sprite->done && attributeOf(hole, key) == value) return hole;
    }
    return nullptr;
}

bool carryInto(GameSession& s, cocos2d::Node* piece, cocos2d::Node* to) {
    cocos2d::Vec2 from;
    if (!clearPointOn(s, piece, &from)) return false;
    return s.dragFromTo(from, GameSession::centreOf(to) + (from - GameSession::centreOf(piece)), 8, piece);
}

}  // namespace curiola::games::world

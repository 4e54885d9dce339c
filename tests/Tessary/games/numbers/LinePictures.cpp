/*
 * Reads quiz answers off the node tree by walking depth first and stopping at the first usable
 * hit: a picture path gives a number, and a label gives the question text. The row builders wrap a
 * solve step in a QuizPlay whose set is fixed either by the link or by a random seed. A missing
 * picture, number or text comes back as an empty string or -1, so callers must test for those
 * before using a result.
 */
#include "LinePictures.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "GameSteps.h"
#include "NumbersRows.h"
#include "framework/QuizBaseLayer.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

std::string linePicture(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

int lineNumberIn(const std::string& picture) {
    const size_t dot = picture.rfind('.');
    if (dot == std::string::npos) return -1;
    size_t first = dot;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(picture[first - 1]))) --first;
    // For "line_12.png" the dot is at 7 and first stops at 5, after '_', which gives 12.
    // "line12.png" gives -1 because a letter precedes the digits, while a bare "12.png" passes
    // with first at 0.
    if (first == dot || (first > 0 && picture[first - 1] != '_' && picture[first - 1] != '/')) return -1;
    return std::stoi(picture.substr(first, dot - first));
}

int lineNumberShownBy(cocos2d::Node* node) {
    if (!node) return -1;
    const std::string picture = linePicture(node);
    if (picture.find("/common/numbers/") != std::string::npos) return lineNumberIn(picture);
    for (auto* child : node->getChildren()) {
        const int n = lineNumberShownBy(child);
        if (n >= 0) return n;
    }
    return -1;
}

std::string questionShown(cocos2d::Node* questionBar) {
    if (!questionBar) return "";
    if (auto* label = dynamic_cast<cocos2d::Label*>(questionBar)) {
        std::string text = label->getString();
        for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    for (auto* child : questionBar->getChildren()) {
        const std::string text = questionShown(child);
        if (!text.empty()) return text;
    }
    return "";
}

QuizPlay linkedSetRow(const std::string& quiz, int set, const std::string& setName, Step solve) {
    QuizPlay row(quiz, kNumbersFamily, std::move(solve), kNumbersLeastStars);
    row.linkQuery = "&q1_set=" + std::to_string(set);
    row.name = quiz + "_" + setName;
    return row;
}

QuizPlay seededSetRow(const std::string& quiz, const std::string& setId, uint32_t seed, Step solve) {
    QuizPlay row(quiz, kNumbersFamily,
                 [setId, solve](GameSession& s) {
                     ASSERT_NE(s.currentQuiz(), nullptr);
                     // A failed assertion returns from this lambda, so solve never runs against a
                     // different set.
                     ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), setId) << "the seed opens the set";
                     solve(s);
                 },
                 kNumbersLeastStars);
    row.seed = seed;
    row.name = quiz + "_" + setId;
    return row;
}

std::vector<cocos2d::Node*> byX(std::vector<cocos2d::Node*> nodes) {
    // std::sort is not stable, so nodes with equal x come back in no particular order.
    std::sort(nodes.begin(), nodes.end(), [](cocos2d::Node* a, cocos2d::Node* b) {
        return GameSession::centreOf(a).x < GameSession::centreOf(b).x;
    });
    return nodes;
}

}  // namespace curiola::games

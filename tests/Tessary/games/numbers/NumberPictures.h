#pragma once
// Reading the numbers the numbers quizzes draw: the picture a sprite shows and the number a number
// picture stands for, the number or the text a node shows, as the rows read their answers from the
// screen.

#include <cctype>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

// The path of the picture a sprite shows; empty for a node that shows none.
inline std::string pictureOf(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

// The number a picture of a number set shows, read from the digits that end its file name
// ("<set>/<n>.png", "<set>/<set>_<n>.png"); -1 for another picture.
inline int numberInPicture(const std::string& picture) {
    const size_t slash = picture.rfind('/'), dot = picture.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot <= slash + 1) return -1;
    size_t first = dot;
    while (first > slash + 1 && std::isdigit(static_cast<unsigned char>(picture[first - 1]))) --first;
    if (first == dot) return -1;
    if (first > slash + 1 && picture[first - 1] != '_') return -1;
    return std::stoi(picture.substr(first, dot - first));
}

// The number a node shows: its own number picture or the first one inside it; -1 when none.
inline int numberShownBy(cocos2d::Node* node) {
    if (!node) return -1;
    const std::string own = pictureOf(node);
    if (own.find("/common/numbers/") != std::string::npos) return numberInPicture(own);
    for (auto* child : node->getChildren()) {
        const int inner = numberShownBy(child);
        if (inner >= 0) return inner;
    }
    return -1;
}

// The first text written inside a node; empty when none.
inline std::string textShownBy(cocos2d::Node* node) {
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label->getString();
    for (auto* child : node ? node->getChildren() : std::vector<cocos2d::Node*>{}) {
        const std::string inner = textShownBy(child);
        if (!inner.empty()) return inner;
    }
    return "";
}

}  // namespace curiola::games

#pragma once

#include <string>

#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Sprite;
class ParticleSystem;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// Node makers and effects of DomUtils (declared here to keep DomUtils.h free of the action and
// particle headers; DomUtils forwards to them).
class DomEffects {
public:
    // A flat rectangle; note the height comes first.
    static cocos2d::Sprite* createRectangle(float height, float width, const cocos2d::Color3B& color, uint8_t opacity);
    static cocos2d::Sprite* createRectangle(float height, float width, const std::string& hexColor, uint8_t opacity);
    // The quiz area's background: a picture (or a composed scene "potsprite://scene/?id=...", one
    // child per placement named and selected by its id) fitted to the area; or two colours (upper
    // and lower half).
    static cocos2d::Node* createBackgroundNode(const cocos2d::Vec2& origin, float height, float width,
                                               const std::string& uri);
    static cocos2d::Node* createBackgroundNode(const cocos2d::Vec2& origin, float height, float width,
                                               const std::string& color1, const std::string& color2);
    // A frame round the node: a rim of the colour along its edges (child named "wrapRectangle", over
    // it), nothing across its middle; padding and corner offset.
    static cocos2d::Node* wrapNodeWithRectangle(cocos2d::Node* node, const std::string& hexColor, uint8_t opacity,
                                                float padding = 0.0f, float offset = 0.0f);
    static void unWrapNodeRectangle(cocos2d::Node* node);
    static cocos2d::ParticleSystem* createSparkleAtPosition(const cocos2d::Vec2& position);
    static cocos2d::ParticleSystem* createFireworks(float scale);

    // Effects: engine actions on the node (each replaces the previous effect of its kind).
    static void pendulamEffect(cocos2d::Node* node, float angle = 3.0f, float period = 3.0f);
    static void boxMotion(cocos2d::Node* node);
    static void pulseEffect(cocos2d::Node* node);
    static void upDownEffect(cocos2d::Node* node, float distance, int times);
    // Fades the node and all its descendants.
    static void fadeTo(cocos2d::Node* node, float duration, uint8_t opacity);
    static void particalExplosion(cocos2d::Node* node);
    static void floatForeverMotion(cocos2d::Node* node);
    static void toAndFroEffect(cocos2d::Node* node);
    static void glowEffect(cocos2d::Node* node);
    static void showSnowEffect(cocos2d::Node* node);
    static void addFireFlyAnimation(cocos2d::Node* node, const std::string& image);
    static void addFloatingDropsAnimation(cocos2d::Node* node, const std::string& pattern, int count);
    static void addMusicNodeAnimation(cocos2d::Node* node, const std::string& frameTemplate);
    static void showFlyingMessageOnNode(cocos2d::Node* node, const std::string& text);
};

}  // namespace Common
}  // namespace QvApp

#pragma once

// The endings of the colouring pages: once the last region of the picture is filled, the picture
// spins, leaves to the left or right, bounces, rocks, or the scene fills with clouds, bubbles and
// fish, blinking stars or falling stars; after a delay that the ending chooses, the quiz completes
// (the level-complete event follows 0.2 s later).
//
// A quiz keeps one ColorCompletionAnimations bound to itself, fills `animationType` from its file
// and calls playCompletionAnimation from its onQuizProcessingComplete. The falling stars take the
// quiz's own colours. Every animation that acts on the picture (the first node with the selector
// "quiz") does nothing when there is none. Render thread only.

#include <string>

#include "base/Types.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Quiz {

class AttributeBasedQuizLayer;

enum class ColorCompletion { Rotate, MoveLeft, MoveRight, Bounce, FlyClouds, Celebration, Sea, Space, BackAndForth };

struct ColorCompletionChoice {
    ColorCompletion animation;
    float completionDelay;  // seconds from the start of the animation to the quiz's completion
};

// The ending named by an "animationType" (exact text); any other value, and "", is Celebration.
ColorCompletionChoice chooseColorCompletion(const std::string& animationType);

class ColorCompletionAnimations {
public:
    struct StarColours {
        cocos2d::Color4F start;
        cocos2d::Color4F end;
    };

    ColorCompletionAnimations(AttributeBasedQuizLayer* layer, StarColours stars) : _layer(layer), _stars(stars) {}

    std::string animationType;
    float completionDelay = 1.0f;

    // Starts the ending chosen by animationType and schedules the quiz's completion after
    // completionDelay seconds.
    void playCompletionAnimation();

    void rotateObject(cocos2d::Node* target);
    void moveObjectLeft(cocos2d::Node* target);
    void moveObjectRight(cocos2d::Node* target);
    void bounceObject(cocos2d::Node* target);
    void moveObjectBackAndForth(cocos2d::Node* target);
    void showCelebration(cocos2d::Node* target);
    void flyClouds();
    void showSeaAnimation();
    void showSpaceAnimation();

private:
    // A sprite of a catalogue object's picture added to the layer; null (logged) when the catalogue
    // has no such object or its picture cannot be shown.
    cocos2d::Node* addDecoration(const std::string& objectId, const cocos2d::Vec2& position, float scale, int zOrder);

    AttributeBasedQuizLayer* _layer;  // not owned: the quiz that holds this
    StarColours _stars;
};

}  // namespace Quiz
}  // namespace QvApp

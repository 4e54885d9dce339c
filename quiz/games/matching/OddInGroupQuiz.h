#pragma once

// A row of pictures in the upper part of the screen: all but one share a property's value (a colour,
// a shape, a name), one has another. The child taps the odd picture; a container at the bottom (a
// bucket of the background scene, or a cart for the fruit set) drives under it, clear of the
// buttons, the picture flies over it and drops in behind its front, and the quiz ends. The quiz completes itself once the picture is in.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class OddInGroupQuiz : public AttributeBasedQuizLayer {
public:
    static OddInGroupQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    static constexpr const char* CartSet = "fruit_color_odd_2";

private:
    void createLayout(size_t groupSize);
    void createCartScene();
    void addItemStands(Schema::AttributeQuizSchema* quiz);
    void sendToContainer(cocos2d::Node* node);
    void dropIntoContainer(cocos2d::Node* node);
    void showGroupObject(const cocos2d::Vec2& position);
    // Moves the picture into the container, behind its front, where it shows at `scale`.
    void putIntoContainer(cocos2d::Node* node, float scale);
    // The part of the container that takes the picture (the cart's crate, a bin itself), in the
    // container's space.
    cocos2d::Rect mouthBox() const;
    bool isCartSet() const;

    const QuizSet* currentSet = nullptr;
    int itemCount = 5;
    cocos2d::Node* container = nullptr;
    std::string containerId = "rws130_bucket_0";
    cocos2d::Rect itemsRect;
    cocos2d::Rect containerRect;
    Controls::GridSchema* grid = nullptr;
    std::string kind;
    std::string property;
    std::string groupValue;
};

}  // namespace Quiz
}  // namespace QvApp

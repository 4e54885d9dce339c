#pragma once

// Quiz key 101, "ColorTheObjectsQuizV2": the crayon-box colouring page. A scene picture chosen by the
// set, a flap over the front of the scene, a box of crayons as the palette, and a character whose body
// takes the colour of the crayon picked (the picked crayon stands pulled out of the box). The child
// colours the object's picture as on the other colouring pages; when every region is filled the
// picture shrinks and flies to the right, and the quiz ends.
//
// The objects take turns across the plays of one run: 1, 2, ..., n - 1, 0, 1, ... (one object: always 0).

#include <deque>
#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/ColorQuizData.h"

namespace cocos2d {
class EventCustom;
}

namespace QvApp {
namespace Quiz {

class ColorTheObjectsQuizV2 : public AttributeBasedQuizLayer {
public:
    static ColorTheObjectsQuizV2* create();
    ~ColorTheObjectsQuizV2() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onQuizProcessingComplete() override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The object of the next play out of n (n fixed by the first call in the process).
    static int nextObjectIndex(int n);

    cocos2d::Node* getCharacter() const { return character; }

protected:
    template <class QuizLayer>
    friend QuizLayer* createQuizLayer();
    ColorTheObjectsQuizV2() = default;

private:
    void createColorBoards(const ColorQuizData& data);
    cocos2d::Node* createFlap();
    cocos2d::Node* createCharacter();
    void onColorChanged(cocos2d::EventCustom* event);
    void pullOutCrayon(cocos2d::Node* item);
    void tintCharacter(const cocos2d::Color3B& colour);

    std::unique_ptr<ColorQuizData> colorData;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string sceneVariant;
    cocos2d::Node* character = nullptr;          // child of the layer
    std::deque<cocos2d::Vec2> restingPlaces;     // node data "DefaultPositions" of the crayons
};

}  // namespace Quiz
}  // namespace QvApp

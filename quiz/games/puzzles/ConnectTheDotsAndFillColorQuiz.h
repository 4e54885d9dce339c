#pragma once

// Dots, then colours: the child connects numbered dots as in dot to dot (set from the link, objects
// in turn, dot styles and tints); the picture appears, may play its frames and rises away while its
// name is said. Then a canvas, a colour board and the picture to colour (the colour file's drawing
// of the same object, found by its "sound") come in, and the question bar asks the child to colour
// it (ColourQuestionText / ColourQuestionAudio); the child picks colours and taps the areas of
// the drawing; when every area the file marks is filled, the level completes.
//
// The set's "customKey3" names the colour file ("json/quiz/<customKey3>.json", read with
// parseColorQuizData). A file that cannot be played, a picture with no colour object, or a colour
// object without exactly one drawing skips the quiz after one log line. The colouring runs on the
// framework's fill processing (the layer's one listener carries both the dots and the colouring).

#include <memory>
#include <vector>

#include "framework/ColorQuizData.h"
#include "games/puzzles/ConnectTheDotsQuizLayerV2.h"

namespace QvApp {
namespace Quiz {

class ConnectTheDotsAndFillColorQuiz : public ConnectTheDotsQuizLayerV2 {
public:
    static ConnectTheDotsAndFillColorQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onQuizProcessingComplete() override;

    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The run's set and object cursor of this quiz (its own).
    static LinkSetCursor& colourCursor();
    // The drawing's colour object in `data`: the first whose "sound" is `sound`; null when none (or
    // for an empty sound).
    static const ColorQuizObject* colourObjectFor(const ColorQuizData& data, const std::string& sound);
    // Why the object's images cannot make the colouring stage ("" when they can): it needs exactly
    // one drawing and at least one fill target before it.
    static std::string colourObjectProblem(const ColorQuizObject& object);

    bool colouringShown = false;  // the canvas, board and drawing have come in

    // The question of the colouring stage: its text id and its audio id.
    static constexpr const char* ColourQuestionText = "colour_the_objects_question";
    static constexpr const char* ColourQuestionAudio = "colour_the_objects_question";

protected:
    LinkSetCursor& playCursor() override { return colourCursor(); }
    void onDotsConnected() override;
    void animatePicture() override {}

private:
    void liftPicture();
    cocos2d::Vec2 liftTarget() const;
    void showColouring();
    void buildCanvasChrome();

    std::unique_ptr<ColorQuizData> colourData;
    cocos2d::Vec2 colouringAnchor;
};

}  // namespace Quiz
}  // namespace QvApp

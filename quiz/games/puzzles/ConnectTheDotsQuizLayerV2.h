#pragma once

// Dot to dot: connect the dots with the set named by the link ("q1_set"); repeated plays of one
// set show its objects one after another. The dots take a style from the object's
// "connect_button_type..." properties and are tinted: blue waiting, orange next, red connected.

#include <map>
#include <string>

#include "games/puzzles/DotPictureQuiz.h"

namespace QvApp {
namespace Quiz {

class ConnectTheDotsQuizLayerV2 : public DotPictureQuiz {
public:
    static ConnectTheDotsQuizLayerV2* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The run's set and object cursor of this quiz.
    static LinkSetCursor& setCursor();
    // The look of a dot style: thinning 45, the style's picture and its connected picture, tints
    // and the dark red line of radius 3.
    static Dots::DotLook styleLook(const std::string& style);

    std::string buttonType;     // the dot style: a picture name under "common/chrome/dots/"
    std::string animationType;  // the object's "animationType" ("moveRight" reverses the move)

protected:
    // The cursor this class plays its link sets with (the quizzes built on this one keep their own).
    virtual LinkSetCursor& playCursor() { return setCursor(); }
    void chooseButtonType(const std::map<std::string, std::string>& properties);
    void animatePicture() override;
};

}  // namespace Quiz
}  // namespace QvApp

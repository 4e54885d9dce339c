#pragma once

// Connect the dots: the child touches the numbered (or lettered) dots on a hidden picture's
// outline in order; the picture appears and animates at the end. The dot images follow the
// object's habitat: stars for the sky, bubbles for water, buttons for land.

#include <string>

#include "games/puzzles/DotPictureQuiz.h"

namespace QvApp {
namespace Quiz {

class ConnectTheDotsQuizLayer : public DotPictureQuiz {
public:
    static ConnectTheDotsQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // "sky", "water" or "land"; a random one of them for an object without a habitat.
    std::string habitat;

protected:
    void chooseObject(const std::vector<Schema::RealWorldObjectSchema*>& objects, Schema::AttributeQuizSchema* quiz);
    void animatePicture() override;
};

}  // namespace Quiz
}  // namespace QvApp

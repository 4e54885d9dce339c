#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

// Three objects swing in a row above the water, each named below; the question asks for the one
// that floats (set type "floating") or, for any other type, the one that sinks. A tapped object
// drops into the water with a splash, then floats back up or sinks and tilts; another than the
// right one speaks its own name. The right tap counts a right attempt, every other tap a wrong one.
// The quiz ends 5 s after the right object's drop began.
class FloatSinkQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FloatSinkQuiz";
    static constexpr const char* FloatingType = "floating";

    static FloatSinkQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // Whether the answer of a set of this type floats (the others then sink).
    static bool answerFloats(const std::string& setType) { return setType == FloatingType; }

private:
    void addColumn(int column, Schema::RealWorldObjectSchema* object, bool solution, bool floats);
    void dropObject(cocos2d::Node* sprite);
    void showWaterSplash(cocos2d::Node* sprite);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string setType;
    float waterLevel = 0.0f;
    cocos2d::Rect columnArea;
    Controls::GridSchema* columns = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp

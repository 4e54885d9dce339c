#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

// Number names: a flower on the right shows a numeral, two cards on the left each show a number's
// word; the child drags the butterfly onto the card that names the numeral. The butterfly settles
// at the card's right edge, sparkles and the number is spoken. A drop anywhere else sends it home
// and counts a wrong attempt. NumberNamesV2Quiz is the tap version of the same screen.
class NumberNamesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "NumberNamesQuiz";
    static NumberNamesQuiz* create();
    ~NumberNamesQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The card builders; the tap version overrides both.
    virtual std::vector<Schema::AttributeSpriteSchema*> createOptionSchemas();
    virtual Schema::AttributeSpriteSchema* createButterflySchema();

    // The question record of a drag-to-dark-hole number quiz (this one and the tens-and-ones quiz):
    // the set's question (background, bar colour, text, audio) matched by "darkholehash". New; the
    // caller hands it to its layer.
    static Schema::AttributeQuizSchema* createQuizSchema(const QuizSet& set);

    // The card frame of a number: "quizchrome_set1_rectangle_2" above 10, else "_1".
    static std::string cardFrameId(int value);

    const std::string& getAskedValue() const { return askedValue_; }

protected:
    void initLayoutDefaults();
    void createOptionGrid();
    void createSceneGrid();
    // The spoken number of the question ("number_<value>").
    std::string numberAudioId() const;

    QuizSet* currentSet_ = nullptr;
    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    int optionRows_ = 2;
    float optionAreaWidthFraction_ = 0.3f;
    float optionAreaLeftFraction_ = 0.1f;
    float sceneAreaMarginFraction_ = 0.1f;
    cocos2d::Rect optionAreaRect_;
    std::string answerOptionUri_;
    // The two numbers of this question: the asked one and the other card's; the catalogue's objects.
    Schema::RealWorldObjectSchema* numberObject_ = nullptr;
    Schema::RealWorldObjectSchema* distractorObject_ = nullptr;
    std::string askedValue_;
    Controls::GridSchema* optionGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* sceneGrid_ = nullptr;  // LayoutHelper's
};

}  // namespace Quiz
}  // namespace QvApp

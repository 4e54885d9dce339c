#pragma once

// What comes next: a row of five framed cells shows a repeating pattern of pictures (A A A A A or
// A B A B A); one cell holds a black question mark instead. A dark panel on the right holds three
// picture options; the child drags the one that belongs under the question mark onto it. The
// question mark fades and the quiz ends; placing the answer counts no right answer (the score is
// the time's and the misses'). A distractor dropped on a cell is one
// wrong attempt and goes back. The quiz reads its own quiz file, "WhatComesNextQuiz", whose set
// names a catalogue set of at least five objects.

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizData;
struct QuizSet;

class WhatComesNextQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "WhatComesNextQuizLayer";
    static constexpr const char* QuizFileName = "WhatComesNextQuiz";
    static constexpr const char* QuestionMark = "common/symbols/symbol_set3/symbol_set3_question_mark.png";
    static constexpr const char* OptionSelector = "patternOption";
    static constexpr const char* CellSelector = "patternCell";
    static constexpr const char* GapSelector = "patternGap";
    static constexpr int PatternLength = 5;

    // One picture laid out in a cell: its image, its size and where it goes.
    struct LaidOutObject {
        std::string imagePath;
        float width = 0;
        float height = 0;
        cocos2d::Vec2 position;
    };

    static WhatComesNextQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A distractor over a cell: nothing here; the framework counts the one wrong attempt and
    // plays the wrong sound once.
    void onIncorrectSpriteDrop(cocos2d::Node* node) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    // The answer placed on the gap: no right answer is counted and the option is not marked done.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The pattern of n items repeating the first d of the shuffled objects (d drawn from 1 to
    // n / 2) and the first k shuffled objects as options; with fewer than n objects the objects as
    // they are and no options.
    static void createPattern(std::vector<LaidOutObject> objects, int n, int k, std::vector<LaidOutObject>& pattern,
                              std::vector<LaidOutObject>& options);

private:
    // The five pattern items then the options, each at its place; empty when the set has fewer
    // than five pictures.
    std::vector<LaidOutObject> createPatternItems(const QuizSet& set, int n, int& optionCount);
    Schema::AttributeSpriteSchema* createOptionSchema(const LaidOutObject& object, const cocos2d::Vec2& position);
    Schema::AttributeSpriteSchema* createPatternSchema(const LaidOutObject& object, const cocos2d::Vec2& position);

    std::shared_ptr<QuizData> playData;
    std::string mode_;
    cocos2d::Size cellSize_;
};

}  // namespace Quiz
}  // namespace QvApp

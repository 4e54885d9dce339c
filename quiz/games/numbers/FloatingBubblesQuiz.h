#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldSceneObjectSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;

// Floating bubbles: an underwater scene with swimming fish, swaying leaves and up to six bubbles,
// each carrying a picture, rising slowly and starting again from their places. The question names
// one picture and the child taps its bubble; in the burst-all mode every bubble is to be burst. A
// burst bubble pops with an animation and a sound, and its picture's label flies out as particles.
class FloatingBubblesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FloatingBubblesQuiz";
    static constexpr const char* SceneId = "RealWorldScene_182";
    static constexpr const char* BubblePlace = "rws182_bubble_1";
    static constexpr const char* BubbleSelector = "bubble_selector";
    static FloatingBubblesQuiz* create();

    bool init(QuizLaunchInfo* launchInfo) override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* bubble) override;

    // The text with its first character upper-cased, a letter of any script written in UTF-8;
    // the text unchanged when it does not start with a valid character.
    static std::string upperFirst(const std::string& text);
    // The particle picture of a label: the number picture it names, "" when there is none.
    static std::string numberBurstTexture(const std::string& label);

    // The bubbles rise side by side in lanes this far apart (design points): none grows wider.
    float lanePitch() const { return lanePitch_; }
    // The size of the word to find in the hint bubble, in design points of the window.
    static constexpr float HintWordSize = 17.0f;

    const std::string& answerLabel() const { return answerLabel_; }
    bool burstsAll() const { return burstAll_; }

private:
    static std::vector<Schema::RealWorldSceneObjectSchema*> filterSceneObjects(
        const std::vector<Schema::RealWorldSceneObjectSchema*>& objects, const std::string& id);
    Schema::AttributeSpriteSchema* createFishSchema(const Schema::RealWorldSceneObjectSchema& fish);
    Schema::AttributeSpriteSchema* createBubbleSchema(const Schema::RealWorldObjectSchema& picture,
                                                      const cocos2d::Vec2& position, const std::string& label);
    std::string labelOf(const Schema::RealWorldObjectSchema& picture, const std::string& idPrefix) const;
    void burstBubble(cocos2d::Node* bubble, const std::string& sound);
    void showNumberBurst(const cocos2d::Vec2& position, const std::string& label);
    void swayLeaf(cocos2d::Node* leaf);
    void floatBubble(cocos2d::Node* bubble);
    void showHintWordLarge();

    QuizSet* currentSet_ = nullptr;
    std::string answerLabel_;
    bool burstAll_ = false;
    float lanePitch_ = 0.0f;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

// Quiz key 226, "SightWordsQuiz": three cupcakes on plates at a table, each with a note carrying a
// sight word; a speech bubble shows one of the three words and the child taps its cupcake. A boy
// behind the table walks to the tapped cupcake: at the right one he picks it up (it vanishes with a
// crunch), reacts, and a panel shows the word before its recording plays; at a wrong one he looks it over and an
// "aha" sounds. The scenery (table, plates, notes, boy, bubble, panel) is plain sprites of this
// class; the cupcakes are the attribute layer's sprites.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}
namespace Quiz {

struct QuizSet;

// One word of the sight-word file.
struct SightWord {
    std::string word;      // shown, and the key of its recording
    std::string category;  // picks the background picture
    std::string color;     // six hex digits, the note's tint
};

// The sight-word file's reader: {"sightWords":[{"word","category","color"}]}. A new
// std::vector<SightWord> (the caller deletes it); entries without a word are left out (one log line).
void* parseSightWords(Services::CSJsonDictionary& root);

class SightWordsQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* WordFile = "json/objectMeta/sight_words_set1.json";
    static constexpr int Rows = 1;
    static constexpr int Columns = 3;
    static constexpr float WalkSpeed = 150.0f;
    static constexpr int ReactionTag = 5555;
    // The boy stands behind the table: its top edge crosses him at this share of his height above
    // his feet (his waist), so the table hides his legs and the plates stand in front of him.
    static constexpr float WaistHeight = 0.4f;
    static constexpr int BoyZ = 5;  // behind the table (z 10)

    static SightWordsQuiz* create();

    std::string getTopBannerAdId() override { return "QVAdId_SightWordsQuiz_Top"; }
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    bool init(QuizLaunchInfo* launchInfo) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;
    // The round's score is taken at once; the buttons then take taps again through the boy's meal.
    void onQuizProcessingComplete() override;
    // A tap on a cupcake's note, the word the child reads, answers as a tap on that cupcake.
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    const std::vector<SightWord>& getWords() const { return _words; }
    const SightWord& getAnswer() const { return _answer; }

    // The boy walks to the cupcake of that selector and reacts to it; a new tap cuts the last one short.
    void walkBoyToCupcake(const std::string& selector, bool isCorrect);

private:
    void initLayoutValues();
    void keepBubbleClearOfButtons();
    void loadSightWords();
    void createQuizSchema();
    void loadTableScene();
    void playLookingAnimation(bool isCorrect);
    void playPickingAnimation(bool isCorrect, cocos2d::Node* cupcake);
    void playReactionAnimation();
    void showWordPopup(const std::string& word);

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    std::vector<SightWord> _words;
    SightWord _answer;
    cocos2d::Rect _table;
    Controls::GridSchema* _plates = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp

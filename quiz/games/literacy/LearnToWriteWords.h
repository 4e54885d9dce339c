#pragma once

// Quiz key 115, "LearnToWriteWords": write a three-letter word. The word's picture shows in the
// middle, the word is spoken while the picture pulses, then the picture moves into a box at the top
// right (a tap on it speaks the word again). The three letters fade in side by side and are traced
// one after the other, left to right, in a colour from four crayons at the bottom left; each
// accepted letter is repainted in dots (its name spoken for letter, number and shape sets), and
// 1.2 s later the next letter takes the trace. After the third the word is spoken, the crayons
// switch off and the quiz ends. Each play shows the next word of the set's word list.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TraceStrokes.h"
#include "games/literacy/TracingCursor.h"

namespace cocos2d {
class EventCustom;
}

namespace QvApp {
namespace Controls {
class TraceableSprite;
struct GridSchema;
}  // namespace Controls
namespace Schema {
class RealWorldObjectSchema;
}

namespace Quiz {

struct QuizData;
struct QuizSet;

class LearnToWriteWords : public AttributeBasedQuizLayer {
public:
    static constexpr int WordCount = 17;
    static constexpr int LetterCount = 3;

    static LearnToWriteWords* create();
    ~LearnToWriteWords() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    static bool isDescenderLetter(const std::string& name);
    void onTraceComplete(cocos2d::EventCustom* event);

    // Class-wide: the set and the next play's word (its characterCursor).
    static Tracing::TracingCursor& cursor();

    int getWordIndex() const { return _wordIndex; }
    const std::vector<std::string>& getLetters() const { return _letters; }
    const std::string& getWordAudioId() const { return _wordAudioId; }
    int getLettersToTrace() const { return _lettersToTrace; }
    // The tracing sprite of letter i (0..2), left to right; null when there is none.
    Controls::TraceableSprite* getLetterSprite(int i) const;
    CrayonShelf& getCrayonShelf() { return _shelf; }

private:
    // Takes the word at the cursor, or the next acceptable one; false when the set has none.
    bool chooseWord(const std::string& quizName);
    bool readWord(Schema::RealWorldObjectSchema* word);
    void createLetterGrid(int n);
    void fadeAllLetters(float duration, bool fadeIn);
    void playWordIntro();
    void advanceToNextLetter();
    void activateLetter(Controls::TraceableSprite* sprite);

    QuizData* _data = nullptr;  // the quiz manager's
    QuizSet* _set = nullptr;
    Schema::AttributeQuizSchema* _record = nullptr;
    int _wordIndex = 0;
    int _lettersToTrace = LetterCount;
    std::string _wordAudioId;
    std::vector<std::string> _letters;
    std::vector<Schema::RealWorldObjectSchema*> _letterObjects;
    std::vector<Controls::TraceableSprite*> _letterSprites;  // children of the layer
    Controls::GridSchema* _letterGrid = nullptr;
    Controls::GridSchema* _crayonGrid = nullptr;
    bool _completed = false;
    CrayonShelf _shelf;
    TraceListeners _listeners;
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Controls {
class div;
}
namespace Quiz {

struct QuizSet;

// Free play on a toy piano of eight keys (do to high do) with a dog that blows a party horn. No
// answers, no question bar, no completion: the child leaves through home or next. The piano's
// sound set ("piano" or "piano_2") is drawn for each play.
class MusicInstrumentQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MusicInstrumentQuiz";
    static MusicInstrumentQuiz* create();

    bool playsOwnMusic() const override { return true; }
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The audio id of key n (1 to 8); "piano_do" for any other n.
    std::string getKeyAudioId(int n) const;
    const std::string& getInstrument() const { return instrument; }

private:
    Controls::div* createPianoBase();
    Controls::div* createPiano();
    Controls::div* createTopPanel();
    void createNotes();
    void createDog();
    void onKeyPressed(int n);
    void onDogTapped(cocos2d::Node* dog);

    QuizSet* currentSet = nullptr;
    Controls::div* pianoBase = nullptr;
    Controls::div* piano = nullptr;
    Controls::div* topPanel = nullptr;
    Controls::div* notePanel = nullptr;
    std::string instrument;
};


}  // namespace Quiz
}  // namespace QvApp

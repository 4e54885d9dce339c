#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Controls {
class div;
class PianoControl;
}  // namespace Controls
namespace Quiz {

struct QuizSet;

// Free play on a fuller keyboard: ten white keys, seven black keys (two, a gap, three, a gap, two)
// and five music buttons. Black keys and buttons also release a rising, fading note. The sound set
// is the set's "customKey2". No answers, no question bar, no completion.
class MusicInstrumentV2Quiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MusicInstrumentV2Quiz";
    static MusicInstrumentV2Quiz* create();

    bool playsOwnMusic() const override { return true; }
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // White keys 1 to 10, black keys 11 to 17, buttons 18 to 22.
    std::string getKeyAudioId(int n) const;

private:
    Controls::div* createPianoBody();
    void createKeys();
    void createEffectButtons();
    void onButtonClicked(const std::string& audioId, Controls::div* button);
    void burstNote(Controls::div* button);

    QuizSet* currentSet = nullptr;
    Controls::div* pianoBody = nullptr;
    Controls::PianoControl* keyPanel = nullptr;
    Controls::div* topPanel = nullptr;
    Controls::div* effectPanel = nullptr;
    std::string instrument;
};

}  // namespace Quiz
}  // namespace QvApp

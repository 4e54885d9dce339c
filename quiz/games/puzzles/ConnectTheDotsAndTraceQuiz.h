#pragma once

// Dots, then the letter: the child connects numbered dots as in dot to dot (set from the link,
// objects in turn, dot styles and tints); the picture appears, shrinks away while its name is said,
// and the letter it starts with ("alphabet_set19_<letter>") grows in its place; the question bar
// now asks the child to trace the letter, and the tracing boards' hand points at where its first
// stroke begins until the child's finger comes down on it (and again when a stroke is refused and
// the child starts over). The child traces the letter; once the trace is accepted it is redrawn in green brush dots, the letter's name, its sound
// and the object's name are said, and the level completes. The home and next buttons keep working
// while the child traces.

#include <string>
#include <vector>

#include "games/puzzles/ConnectTheDotsQuizLayerV2.h"

namespace cocos2d {
class EventListenerCustom;
}

namespace QvApp {
namespace Controls {
class TraceableSprite;
}
namespace Quiz {

class ConnectTheDotsAndTraceQuiz : public ConnectTheDotsQuizLayerV2 {
public:
    static ConnectTheDotsAndTraceQuiz* create();
    ~ConnectTheDotsAndTraceQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The run's set and object cursor of this quiz (its own, apart from dot to dot's).
    static LinkSetCursor& traceCursor();
    // The catalogue id of the letter picture traced after the dots.
    static std::string traceObjectId(const std::string& letter);
    // The question of the tracing stage: its text id and its audio id.
    static constexpr const char* TraceQuestionText = "text_trace_the_letter";
    static constexpr const char* TraceQuestionAudio = "question_trace_the_letter";
    // The hand pointing at the start of the letter's first stroke (selector "handHint").
    static constexpr const char* StartHandImage = "common/chrome/quiz/hand_1.png";

    std::string traceLetter;  // the picture object's letter, lower case
    Controls::TraceableSprite* traceSprite = nullptr;
    bool isTraceDone = false;

protected:
    LinkSetCursor& playCursor() override { return traceCursor(); }
    void onDotsConnected() override;
    void animatePicture() override {}

private:
    void hidePicture();
    void startTracing();
    void addStartHand(float letterScale);
    void showStartHand(bool shown);
    void onTraceCompleted();
    void restrokeTrace();
    void sayTracedLetter();
    void removeTraceListeners();

    std::string traceImage;
    cocos2d::Node* startHand = nullptr;  // a child of traceSprite
    float brushScale = 1.0f;  // of the redrawn letter's brush dots
    std::vector<cocos2d::EventListenerCustom*> traceListeners;  // retained; removed with the layer
};

}  // namespace Quiz
}  // namespace QvApp

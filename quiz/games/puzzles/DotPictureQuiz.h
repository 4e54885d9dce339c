#pragma once

// The base of the connect-the-dots quizzes: a picture of a real-world object kept hidden in the
// middle of the quiz area, dots on the outline of its opaque pixels (DotTrail), and the finish once
// the last dot is connected: the dots fade out, the picture fades in, the lines go 2 s later, the
// picture animates and the level is complete. No touch counts as right or wrong: the score rests
// on the time alone.
//
// Touches come from the layer's one listener (the framework's): a touch down or up (or a cancelled
// touch) tests the next dot, a move tests it and pulls the rubber band. The classes choose their
// object and dot look in getData and call placePictureAndDots from loadView.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/puzzles/DotToDot.h"

namespace cocos2d {
class FiniteTimeAction;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldTypeSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;
struct QuizLaunchInfo;

// Which set and object a quiz that takes its set from the link plays: repeated plays of one set
// show its objects one after another; another set starts again at its first object. Each quiz
// class keeps one for the whole run.
struct LinkSetCursor {
    int lastPlayedSetIndex = -1;
    int setPlayCursor = 0;

    // The set of this play: the link's "q1_set" by its leading digits (0 without one); a set
    // outside the setCount sets plays set 0 after one log line naming the quiz.
    int takeSet(const QuizLaunchInfo* launch, int setCount, const std::string& quizName);
    // The object of this play out of `objects`: the cursor, back to 0 when it lies outside them.
    int takeObject(int objects);
};

class DotPictureQuiz : public AttributeBasedQuizLayer {
public:
    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    const Dots::DotTrail& dotTrail() const { return trail; }
    // The audio id of the picture's name.
    const std::string& pictureAudioId() const { return objectAudioId; }

protected:
    // The quiz data and the set the cursor takes from the link (see LinkSetCursor).
    QuizSet* openLinkSet(LinkSetCursor& cursor);
    // The objects of the set's "objectSrc"; throws (the quiz is skipped) when it names none.
    std::vector<Schema::RealWorldObjectSchema*> setObjects() const;
    // The question record of the set: question text and audio, bar colour, background, question bar.
    Schema::AttributeQuizSchema* createQuizSchema(const std::string& background);
    // The hidden picture of the object, centred in the quiz area a little low; keeps the object's
    // audio, frames and audio id.
    Schema::AttributeSpriteSchema* createPictureSchema(Schema::RealWorldObjectSchema* object);
    // The picture (scaled down to fit 80 % of the quiz area's height) and its dots; throws when its
    // outline cannot be played (the quiz is skipped after one log line).
    void placePictureAndDots(Schema::AttributeQuizSchema* quiz, Dots::DotKind kind, const Dots::DotLook& look);
    // The finish of the picture: "moveAnimation" (direction 1 leaves to the left, -1 to the right),
    // "scaleAnimation" or "frameAnimation" (played `frameRepeats` times); anything else none.
    void animatePicture(const std::string& animation, int direction, int frameRepeats);
    // The picture's frames played once (0.3 s each, staying on the last); null without frames.
    cocos2d::FiniteTimeAction* pictureFrames() const;
    // What the picture does once the lines are gone; the level completes right after.
    virtual void animatePicture() = 0;
    // The last dot is connected: touches stop and the finish sequence runs.
    virtual void onDotsConnected();

    QuizSet* quizSet = nullptr;
    Dots::DotTrail trail;
    AttributeQuizBaseSprite* pictureSprite = nullptr;
    std::string objectAudio;
    std::string objectAudioId;
    std::string frameNameFormat;
    int frameCount = 0;

private:
    void touchAt(const std::vector<cocos2d::Touch*>& touches);
};

}  // namespace Quiz
}  // namespace QvApp

#pragma once

// Small quiz-layer routines that many quiz classes share in exactly the same form: a loadView that
// places every sprite at its own position, a sparkling right answer, the two ways of ending a quiz
// after an animation, forwarding of a wrong tap, of a right tap and of a landing in a hole to the
// framework's own handling, two audio callbacks, a fade-out callback, four sprite-record
// builders and the question record of a set.
//
// They are free functions that take the layer, so a quiz class of any depth uses them without a
// further base class:
//
//     void loadView(Schema::AttributeQuizSchema* quiz) override { loadViewWithAbsolutePositions(this, quiz); }
//     void onSolutionSpriteClicked(cocos2d::Node* n) override { onSolutionSpriteClickedWithSparkle(this, n); }
//     runAction(Sequence::create(anim, CallFunc::create([this] { checkQuizProcessingComplete(this); }), nullptr));
//     node->runAction(Sequence::create(DelayTime::create(0.3f), CallFuncN::create(&makeNodeTransparent), nullptr));
//
// A class that declares a member of the same name (a virtual operation of its own filled with one
// of these) calls the routine qualified: QvApp::Quiz::callBaseQuizProcessingComplete(this).
// The routines that stand in for a virtual operation call the attribute-based layer's own
// operation without virtual dispatch, so using them as the override never recurses.
//
// A null layer, sprite or node makes a routine do nothing. Render thread only.

#include <optional>
#include <string>

#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class AttributeSpriteSchema;
class RealWorldObjectSchema;
}  // namespace Schema

namespace Quiz {

class AttributeBasedQuizLayer;
struct QuizSet;

// ---- view and answers ----

// Builds the question with every sprite at the position its record gives (children relative to
// their parent sprite, and draggable): the layer's absolutePositionView.
void loadViewWithAbsolutePositions(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz);

// A right answer with feedback: the layer's sparkle on the sprite first, then the attribute-based
// layer's own onSolutionSpriteClicked (marked done, one correct attempt, idle clock reset, no longer
// clickable unless its record is silent).
void onSolutionSpriteClickedWithSparkle(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite);

// A wrong tap handled only by the attribute-based layer's own onNonSolutionSpriteClicked (one wrong
// attempt and the wrong sound unless the record is silent).
void forwardOnNonSolutionSpriteClicked(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite);

// The attribute-based layer's own onSolutionSpriteClicked and nothing else (marked done, one correct
// attempt, idle clock reset, unclickable unless silent), bypassing the quiz's override. Bound as the
// last step of an answer animation, or used as the quiz's own onSolutionSpriteClicked.
void callBaseOnSolutionSpriteClicked(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite);

// The attribute-based layer's own endSpriteMoveActionToHole and nothing else: the quiz's (virtual)
// onSolutionSpriteClicked for the sprite that landed, then the sparkle on it.
void forwardEndSpriteMoveActionToHole(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite);

// ---- completion ----

// The attribute-based layer's own onQuizProcessingComplete, bypassing the quiz's override: the
// first call schedules the level-complete event 0.2 s later, later calls do nothing. Bound as the
// last step of a closing animation or used as the quiz's own completion.
void callBaseQuizProcessingComplete(AttributeBasedQuizLayer* layer);

// The quiz's (virtual) onQuizProcessingComplete when no solution is pending; otherwise nothing.
// Bound as the last step of the animation that follows a right answer, so the quiz ends only after
// the last answer's animation.
void checkQuizProcessingComplete(AttributeBasedQuizLayer* layer);

// ---- labels ----

// The font size of a label given at `nominal` points for the 960-point-wide screen class, on this
// screen: nominal x the GL view's design-resolution width / 960 (nominal itself without a view).
float scaledLabelSize(float nominal);

// ---- callbacks ----

// Plays an audio id (AudioManager::playAudioFromId). Takes the id by value so that it can be bound
// into a delayed callback; serves quizzes on QuizBaseLayer as well.
void playAudioById(std::string audioId);

// Plays an audio file once (AudioManager::playEffect, no loop). Takes the path by value so that it
// can be bound into a delayed callback.
void playEffectFromFile(std::string path);

// Sets the node's opacity to 0.
void makeNodeTransparent(cocos2d::Node* node);

// ---- sprite-record builders (new records; every other field keeps the record's default) ----
// The caller appends the record to the question's spriteSchemas or to a parent's children, after
// which the layer owns it. A null object gives a record with an empty source (and one log line).

// source = the object's image, position, object = the object.
Schema::AttributeSpriteSchema* createObjectSpriteSchema(Schema::RealWorldObjectSchema* object,
                                                        const cocos2d::Vec2& position);
// source, position; not draggable, no float-up, not a hole.
Schema::AttributeSpriteSchema* createSpriteSchemaFromSource(std::string source, const cocos2d::Vec2& position);
// source = the object's image, position, scale 0.8, the pendulum idle effect (0); not draggable,
// not a hole. The object itself is not kept.
Schema::AttributeSpriteSchema* createScaledObjectSpriteSchema(Schema::RealWorldObjectSchema* object,
                                                              const cocos2d::Vec2& position);

// source = the object's image, position (also its first home position), fit size = size, draggable
// and clickable, not a hole, z order 5050, no idle effect (2). The object itself is not kept.
Schema::AttributeSpriteSchema* createSizedObjectSpriteSchema(Schema::RealWorldObjectSchema* object,
                                                             const cocos2d::Vec2& position, const cocos2d::Size& size);

// ---- the question of a set ----

// The one builder of a set's question record: background = the set's "bgImg", question bar colour
// = its "qsBgColor", question text = the localised text of its "question" and question audio = the
// audio of its "bgMusic". With `fill`, the "{0}" of the text and of the audio id takes it (a value
// the quiz asks for, localised by the caller, or a character's kind); without, nothing is filled.
// A new record (the caller hands it to its layer); nothing else set.
Schema::AttributeQuizSchema* createSetQuestionSchema(const QuizSet& set,
                                                     const std::optional<std::string>& fill = std::nullopt);

}  // namespace Quiz
}  // namespace QvApp

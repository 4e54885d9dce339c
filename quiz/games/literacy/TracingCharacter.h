#pragma once

// Choosing and showing the character of a tracing play: the set and character the class's cursor
// points at (with the skip rule when the data cannot give one), the tracing sprite made from it,
// and the colour board with a palette colour picked.

#include <functional>
#include <string>

#include "base/Types.h"
#include "games/literacy/TracingCursor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Controls {
class TraceableSprite;
class div;
}  // namespace Controls
namespace Schema {
class AttributeQuizSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {
class QuizBaseLayer;
struct QuizData;
struct QuizSet;
namespace Tracing {

// Selector and attribute of the tracing sprite, by which tests and hosts find it.
inline constexpr const char* TracingSpriteSelector = "traceable_object";
inline constexpr const char* CharacterAttribute = "character";

struct TracingPlay {
    QuizData* data = nullptr;  // the quiz manager's
    QuizSet* set = nullptr;
    const Schema::RealWorldObjectSchema* character = nullptr;  // the catalogue's
    int characterIndex = -1;
    int characterCount = 0;  // length of the set's object list
};

// The quiz data and the set of the play through QuizBaseLayer::openPlayData, the set at the class
// cursor (set 0 when the cursor lies outside the sets), after the launch record's link set when
// `takesLinkSet`. False, after one log line naming the quiz and what is missing, when there is no
// data, no set, or the set has no objects: the quiz follows the skip rule.
bool chooseSet(QuizBaseLayer& layer, TracingCursor& cursor, TracingPlay& play, bool takesLinkSet);

// The character of the play: the set is chosen as chooseSet does; the character index is taken
// from the cursor (takeCharacterIndex over the length of the set's object list) and the character
// is the object at that index of the catalogue set named by the set's "objectSrc". False (logged,
// skip rule) when that catalogue set is missing or holds fewer objects than the index needs.
bool chooseCharacter(QuizBaseLayer& layer, TracingCursor& cursor, TracingPlay& play, bool takesLinkSet);

// The opening of a letter tracing play: chooseCharacter (the set's id becomes the layer's current
// set id) and the character's tracing sprite (createTracingSprite at the origin; not yet placed or
// added). Null, after one log line (skip rule), when no character can be chosen or its picture
// cannot be read.
Controls::TraceableSprite* openCharacterPlay(QuizBaseLayer& layer, TracingCursor& cursor, TracingPlay& play,
                                             bool takesLinkSet);

// The set of a page that follows the launch's set index (the training and test pages): the quiz
// data and its set at the layer's QuizBaseLayer::getCurrentSetIndex (openPlayData), which becomes
// the layer's current set id; play.characterCount is the length of the set's object list. False,
// after one log line, when there is no data or no set (skip rule).
bool chooseLaunchSet(QuizBaseLayer& layer, TracingPlay& play);

// The character at `index` of the catalogue set named by the set's "objectSrc"; null (logged)
// when there is none.
const Schema::RealWorldObjectSchema* catalogueCharacter(const std::string& quizName, const QuizSet& set, int index);

// A tracing sprite of the character's picture at scale 1, at `position`, with the selector
// "traceable_object" and the attribute "character" = the object's id; null when the picture
// cannot be read.
Controls::TraceableSprite* createTracingSprite(const Schema::RealWorldObjectSchema& character,
                                               const cocos2d::Vec2& position);
// The tracing sprite of a training or test page: the character's picture at the centre of the
// layer's quiz area (W/2, H/2), not yet added; null, after a log line naming the quiz and the
// character, when the picture cannot be read (skip rule).
Controls::TraceableSprite* createPageTracingSprite(QuizBaseLayer& layer, const std::string& quizName,
                                                   const Schema::RealWorldObjectSchema& character);
// The one control of a training or test page: an opaque square of `side` points at `position` in
// `color`, with the selector, calling `onClick` when touched, added to `layer` above everything.
// Null when it cannot be made.
Controls::div* addPageSquare(cocos2d::Node* layer, float side, const cocos2d::Vec2& position,
                             const cocos2d::Color3B& color, const std::string& selector, std::function<void()> onClick);

// The tracing parameters of the letter tracing quizzes: allowed deviation 12, drawing on, front
// window 14, allowed deviation buffer 15.
void applyTracingParameters(Controls::TraceableSprite* sprite);

// The colour board of the record's crayons (ColorPicker::getColorBoardWithCustomMenu, offset 0)
// added to `layer` at z 6000; null when the record has no crayons.
cocos2d::Node* putColorBoard(cocos2d::Node* layer, Schema::AttributeQuizSchema* quiz);
// When nothing is picked yet or the picked colour is not a palette colour, picks `fallbackHex`. Returns
// the palette index of the colour now picked ("" when even the fallback is outside the palette).
std::string ensurePaletteColor(const std::string& fallbackHex);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

#pragma once

// The class-wide position of a tracing quiz: which character set it plays and which character the
// next play shows. Each tracing quiz class keeps one TracingCursor of its own (a function-local
// static), 0 / 0 when the program starts and kept for the whole process; its set and character
// buttons move it and reload the quiz through the skip event.

#include <map>
#include <string>
#include <vector>

namespace QvApp {
namespace Quiz {
namespace Tracing {

// Instrumentation codes of the buttons (logged under event type 108).
inline constexpr int SetChosenCode = 3501;
inline constexpr int NextCharacterCode = 3502;
inline constexpr int PreviousCharacterCode = 3503;
inline constexpr int ButtonEventType = 108;

// Names of the two navigation buttons.
inline constexpr const char* PreviousCharacterButton = "previousCharacter";
inline constexpr const char* NextCharacterButton = "nextCharacter";

struct TracingCursor {
    int currentSetIndex = 0;
    int characterCursor = 0;  // the character (or word) the next play shows
};

// For a quiz whose plays walk through its sets by themselves: the set a TracingCursor's character
// cursor belongs to ("": whichever set plays next) and the cursors of the other sets, kept until
// they play again.
struct SetCursors {
    std::string current;
    std::map<std::string, int> kept;
};

// Makes the cursor's character cursor the one of set `setId`: the cursor of the set played last is
// kept for it in `sets`, and a set plays on from its own next character (0 the first time).
void followSet(TracingCursor& cursor, SetCursors& sets, const std::string& setId);

// The set to play out of setCount: the cursor's set, or set 0 (the character cursor restarting)
// when the cursor lies outside the quiz data's sets. -1 for a quiz without sets.
int clampSetIndex(TracingCursor& cursor, int setCount);

// This play's index out of n and the cursor advanced past it (wrapping to 0). A cursor at or beyond
// n (left by a longer set) or below 0 starts again at 0. -1, and the cursor back at 0, when n is
// not positive.
int takeCursor(int& cursor, int n);

// takeCursor on the cursor's character (or word) cursor.
int takeCharacterIndex(TracingCursor& cursor, int count);

// The cursor that makes the next play show the character before this play's one, the last
// character coming before the first: as the cursor has already been advanced past this play's
// character, (cursor - 2) modulo count, never negative. The cursor itself when count <= 0.
int previousCharacterCursor(int cursor, int count);

// What one of the tracing buttons does to the cursor. `name` is the button's name; a name in
// `setIds` (the set ids the quiz class's handler knows) chooses the set that `setIndexById` maps
// it to and restarts at character 0; "previousCharacter" steps back one character of `count`;
// "nextCharacter" keeps the cursor (it already points at the next character). Returns the
// instrumentation code (3501, 3502, 3503), 0 for a name that changes nothing.
int applyButton(TracingCursor& cursor, const std::string& name, const std::vector<std::string>& setIds,
                const std::map<std::string, int>& setIndexById, int count);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

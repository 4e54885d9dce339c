/*
 * Keeps the position of a tracing quiz as plain index arithmetic on state the caller owns. The
 * character cursor points at the next play, not the one on screen, because taking an index
 * advances it at once; the button handling relies on that.
 */
#include "games/literacy/TracingCursor.h"

#include <algorithm>

namespace QvApp {
namespace Quiz {
namespace Tracing {

int clampSetIndex(TracingCursor& cursor, int setCount) {
    if (setCount <= 0) return -1;
    if (cursor.currentSetIndex < 0 || cursor.currentSetIndex >= setCount) {
        cursor.currentSetIndex = 0;
        cursor.characterCursor = 0;
    }
    return cursor.currentSetIndex;
}

int takeCursor(int& cursor, int n) {
    if (n <= 0) {
        cursor = 0;
        return -1;
    }
    if (cursor < 0 || cursor >= n) cursor = 0;
    const int index = cursor;
    // With n = 3, a cursor of 2 returns 2 and leaves 0.
    cursor = index + 1 >= n ? 0 : index + 1;
    return index;
}

int takeCharacterIndex(TracingCursor& cursor, int count) { return takeCursor(cursor.characterCursor, count); }

void followSet(TracingCursor& cursor, SetCursors& sets, const std::string& setId) {
    if (sets.current == setId) return;
    // On the first call no set owns the cursor yet, so the new set adopts its value unchanged.
    if (!sets.current.empty()) {
        sets.kept[sets.current] = cursor.characterCursor;
        const auto kept = sets.kept.find(setId);
        cursor.characterCursor = kept == sets.kept.end() ? 0 : kept->second;
    }
    sets.current = setId;
}

int previousCharacterCursor(int cursor, int count) {
    if (count <= 0) return cursor;
    // In C++ the remainder keeps the sign of the dividend. With 5 characters and character 0 on
    // screen the cursor is 1, so (1 - 2) % 5 is -1, and adding 5 gives 4, the last character.
    const int m = (cursor - 2) % count;
    return m < 0 ? m + count : m;
}

int applyButton(TracingCursor& cursor, const std::string& name, const std::vector<std::string>& setIds,
                const std::map<std::string, int>& setIndexById, int count) {
    if (std::find(setIds.begin(), setIds.end(), name) != setIds.end()) {
        const auto found = setIndexById.find(name);
        // A known set id that this quiz's data lacks leaves the cursor untouched.
        if (found == setIndexById.end()) return 0;
        cursor.currentSetIndex = found->second;
        cursor.characterCursor = 0;
        return SetChosenCode;
    }
    if (name == PreviousCharacterButton) {
        cursor.characterCursor = previousCharacterCursor(cursor.characterCursor, count);
        return PreviousCharacterCode;
    }
    if (name == NextCharacterButton) return NextCharacterCode;
    return 0;
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

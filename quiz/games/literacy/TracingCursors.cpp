/*
 * Settles which set a quiz opens on and hands out its object indexes. The set index and cursor are
 * the caller's variables, changed in place; applyLaunchSet comes before takeCursor, since changing
 * the set restarts the cursor.
 */
#include "games/literacy/TracingCursors.h"

#include <cerrno>
#include <cstdlib>

#include "base/Log.h"
#include "framework/QuizBaseLayer.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

void applyLaunchSet(const QuizLaunchInfo* launch, const std::string& quizName, int setCount, int& currentSetIndex,
                    int& cursor) {
    if (launch) {
        Common::Url url(launch->quizUri);
        const std::string wanted = url.getParam("q1_set");
        // Once either mark is in the URI the link's set is ignored, otherwise each reload would
        // pull the play back to it and undo a set chosen since.
        if (!wanted.empty() && url.getParam("quizSkipped") != "true" && url.getParam("quizCompleted") != "true") {
            char* end = nullptr;
            // strtol reports overflow through errno but does not clear it on success, so an older
            // error would make a good number look bad.
            errno = 0;
            const long s = std::strtol(wanted.c_str(), &end, 10);
            const bool number = end && *end == '\0' && errno == 0 && end != wanted.c_str();
            // The range is tested while the value is still a long, so the casts below cannot
            // truncate it. "2x" fails as a number because parsing stops at the x.
            if (!number || s < 0 || s >= setCount) {
                cocos2d::log("%s: \"q1_set\" \"%s\" names none of its %d sets; set 0 is taken", quizName.c_str(),
                             wanted.c_str(), setCount);
                // The cursor restarts only if the set really changes; a refused value while set 0
                // is current keeps its place.
                if (currentSetIndex != 0) cursor = 0;
                currentSetIndex = 0;
            } else if (static_cast<int>(s) != currentSetIndex) {
                currentSetIndex = static_cast<int>(s);
                cursor = 0;
            }
        }
    }
    // With setCount 0 this leaves index 0, which names no set, so callers must check the count
    // before using it.
    if (currentSetIndex < 0 || currentSetIndex >= setCount) {
        currentSetIndex = 0;
        cursor = 0;
    }
}

int takeCursor(int& cursor, int n) {
    if (n <= 0) {
        cursor = 0;
        return -1;
    }
    if (cursor < 0 || cursor >= n) cursor = 0;
    const int index = cursor;
    ++cursor;
    // Testing for equality is enough because the cursor was brought into 0..n-1 before the
    // increment.
    if (cursor == n) cursor = 0;
    return index;
}

Schema::RealWorldObjectSchema* catalogueObjectAt(const std::string& catalogueSet, int index,
                                                 const std::string& quizName, const std::string& setId) {
    Schema::RealWorldTypeSchema* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(catalogueSet);
    const int size = set ? static_cast<int>(set->objects.size()) : 0;
    if (index < 0 || index >= size || !set->objects[static_cast<size_t>(index)]) {
        cocos2d::log("%s: set \"%s\": catalogue set \"%s\" has no object %d (it holds %d)", quizName.c_str(),
                     setId.c_str(), catalogueSet.c_str(), index, size);
        return nullptr;
    }
    return set->objects[static_cast<size_t>(index)];
}

}  // namespace Quiz
}  // namespace QvApp

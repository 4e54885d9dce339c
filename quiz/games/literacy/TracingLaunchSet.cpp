/*
 * Lets the set named by a launch link override the one held in a tracing cursor when play data is
 * opened. cursorSetChoice returns a callback that applies the link set first and then clamps
 * whatever set the cursor holds.
 */
#include "games/literacy/TracingLaunchSet.h"

#include "base/Log.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

bool applyLaunchSet(TracingCursor& cursor, const QuizLaunchInfo& launch, int setCount, const std::string& quizName) {
    if (!launch.opensLinkSet()) return false;
    int index = launch.linkSetIndex(setCount);
    if (index < 0) {
        cocos2d::log("%s: \"q1_set\" \"%s\" names none of its %d sets; playing set 0", quizName.c_str(),
                     launch.linkSet.c_str(), setCount);
        index = 0;
    }
    // With the cursor at set 2, character 5, a link naming set 2 keeps character 5; one naming set
    // 1 gives set 1, character 0.
    if (index == cursor.currentSetIndex) return false;
    cursor.currentSetIndex = index;
    cursor.characterCursor = 0;
    return true;
}

PlaySetChoice cursorSetChoice(QuizBaseLayer& layer, TracingCursor& cursor, bool takesLinkSet) {
    PlaySetChoice choice;
    // The layer and the cursor are captured by reference, so both must outlive the returned
    // choice.
    choice.index = [&layer, &cursor, takesLinkSet](int setCount) {
        if (takesLinkSet && layer.getLaunchInfo())
            applyLaunchSet(cursor, *layer.getLaunchInfo(), setCount, layer.launchQuizName());
        return clampSetIndex(cursor, setCount);
    };
    return choice;
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

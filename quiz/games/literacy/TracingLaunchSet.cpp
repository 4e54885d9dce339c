#include "games/literacy/TracingLaunchSet.h"

#include "base/Log.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

int parseLaunchSetIndex(const std::string& value, int setCount) {
    if (value.empty() || value.size() > 9) return -1;
    int index = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index < setCount ? index : -1;
}

bool applyLaunchSet(TracingCursor& cursor, const std::string& launchUri, int setCount, const std::string& quizName) {
    const Common::Url url(launchUri);
    const std::string value = url.getParam("q1_set");
    if (value.empty() || url.getParam("quizSkipped") == "true" || url.getParam("quizCompleted") == "true") return false;
    int index = parseLaunchSetIndex(value, setCount);
    if (index < 0) {
        cocos2d::log("%s: \"q1_set\" \"%s\" names none of its %d sets; playing set 0", quizName.c_str(), value.c_str(),
                     setCount);
        index = 0;
    }
    if (index == cursor.currentSetIndex) return false;
    cursor.currentSetIndex = index;
    cursor.characterCursor = 0;
    return true;
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp

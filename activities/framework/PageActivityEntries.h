#pragma once
// The activities the activity page hosts, by name. The page knows none of them: the group that puts
// an activity on the page enters its maker with one PageActivityEntry at file scope, which registers
// it when the library loads:
//     const PageActivityEntry piano(kPianoActivityName, [](const ActivityPageRequest& request) -> ActivityBaseLayer* {
//         return PianoActivityLayerV1::create(request.instrumentType);
//     });

#include <functional>
#include <string>

#include "Playfold/ActivityPage.h"

namespace QvApp {
namespace Playfold {

// Makes the activity from what the page link asks; null when it cannot be made.
using PageActivityMaker = std::function<ActivityBaseLayer*(const ActivityPageRequest& request)>;

class PageActivityEntry {
public:
    // Enters the maker under the activity's name (compared exactly). A name entered twice keeps its
    // first maker.
    PageActivityEntry(const std::string& name, PageActivityMaker make);
};

// The activity the request names, made from the request: null for a name no group entered (the
// page says so itself), and null with one log line when its maker fails.
ActivityBaseLayer* createPageActivity(const ActivityPageRequest& request);

}  // namespace Playfold
}  // namespace QvApp

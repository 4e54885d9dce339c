#pragma once
// The activities the activity page hosts, made from what the page link asks.

#include "Playfold/ActivityPage.h"

namespace QvApp {
namespace Playfold {

enum class PageActivity { CarRace, CarSelection, Piano };

// The activity's layer (null with a log line when it cannot be made).
ActivityBaseLayer* createPageActivity(PageActivity which, const ActivityPageRequest& request);

}  // namespace Playfold
}  // namespace QvApp

// The activities this group puts on the activity page, each made from what the page link asks.

#include "Playfold/ActivityPage.h"
#include "Playfold/CarRace.h"
#include "Playfold/PianoActivityLayerV1.h"
#include "framework/PageActivityEntries.h"

namespace QvApp {
namespace Playfold {

namespace {

const PageActivityEntry carRace(kCarRacingActivityName, [](const ActivityPageRequest& request) -> ActivityBaseLayer* {
    return CarRacingActivityLayerV1::create(request.carType);
});
const PageActivityEntry carSelection(kCarSelectionActivityName, [](const ActivityPageRequest&) -> ActivityBaseLayer* {
    return CarSelectionActivityLayerV1::create();
});
const PageActivityEntry piano(kPianoActivityName, [](const ActivityPageRequest& request) -> ActivityBaseLayer* {
    return PianoActivityLayerV1::create(request.instrumentType);
});

}  // namespace

}  // namespace Playfold
}  // namespace QvApp

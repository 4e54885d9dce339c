#include "vehicles/PageActivities.h"

#include "base/Log.h"
#include "Playfold/CarRace.h"
#include "Playfold/PianoActivityLayerV1.h"

namespace QvApp {
namespace Playfold {

ActivityBaseLayer* createPageActivity(PageActivity which, const ActivityPageRequest& request) {
    ActivityBaseLayer* layer = nullptr;
    switch (which) {
        case PageActivity::CarRace: layer = CarRacingActivityLayerV1::create(request.carType); break;
        case PageActivity::CarSelection: layer = CarSelectionActivityLayerV1::create(); break;
        case PageActivity::Piano: layer = PianoActivityLayerV1::create(request.instrumentType); break;
    }
    if (!layer) cocos2d::log("ActivityFactory: \"%s\" could not be created", request.name.c_str());
    return layer;
}

}  // namespace Playfold
}  // namespace QvApp

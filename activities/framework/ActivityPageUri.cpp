// The activity page's link: written by the activities that open the page, read by its manager.
// Stands alone on the framework's Url reader.

#include "Playfold/ActivityPage.h"
#include "utils/Url.h"

namespace QvApp {
namespace Playfold {

std::string activityPageUri(const std::string& name, const std::string& paramKey, const std::string& paramValue) {
    std::string uri = std::string("appprotocol://page?id=") + kActivityPageId + "&name=" + name;
    if (!paramKey.empty()) uri += "&params={" + paramKey + "=" + paramValue + "}";
    return uri;
}

ActivityPageRequest readActivityPageUri(const std::string& uri) {
    const Common::Url url(uri);
    ActivityPageRequest request;
    request.name = url.getParam("name");
    request.carType = url.getParam("params_carType");
    request.instrumentType = url.getParam("params_instrumentType");
    request.known = request.name == kCarRacingActivityName || request.name == kCarSelectionActivityName ||
                    request.name == kPianoActivityName;
    return request;
}

}  // namespace Playfold
}  // namespace QvApp

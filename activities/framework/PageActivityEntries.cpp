#include "framework/PageActivityEntries.h"

#include <map>
#include <utility>

#include "base/Log.h"

namespace QvApp {
namespace Playfold {

namespace {
// Made on first use: the entries of other files register while the library loads.
std::map<std::string, PageActivityMaker>& makers() {
    static std::map<std::string, PageActivityMaker> entered;
    return entered;
}
}  // namespace

PageActivityEntry::PageActivityEntry(const std::string& name, PageActivityMaker make) {
    makers().emplace(name, std::move(make));
}

ActivityBaseLayer* createPageActivity(const ActivityPageRequest& request) {
    const auto entry = makers().find(request.name);
    if (entry == makers().end() || !entry->second) return nullptr;
    ActivityBaseLayer* layer = entry->second(request);
    if (!layer) cocos2d::log("ActivityFactory: \"%s\" could not be created", request.name.c_str());
    return layer;
}

}  // namespace Playfold
}  // namespace QvApp

/*
 * Keeps ad records in a table keyed by ad id and fills it from a JSON resource the first time a
 * lookup or an addition needs it. Lookups hand out pointers into the table, so a change made
 * through one is seen by later callers. The retry flag is separate state that loading does not
 * touch.
 */
#include "common/ads/AdsManager.h"

#include <memory>

#include "data/CSJsonDictionary.h"
#include "data/ResourceFile.h"
#include "base/Log.h"

namespace QvApp {
namespace Common {

AdsManager* AdsManager::getInstance() {
    static AdsManager* instance = new AdsManager();
    return instance;
}

void AdsManager::loadOnce() {
    if (_loaded) return;
    // Set before reading, so a missing or invalid file is not tried again until reset().
    _loaded = true;
    std::string text;
    if (!readResourceText("json/ads/adsconfig.json", text)) return;  // no ads configured: a valid setup
    Services::CSJsonDictionary root;
    if (!root.initWithDescription(text)) {
        cocos2d::log("AdsManager: json/ads/adsconfig.json is not valid JSON");
        return;
    }
    for (int i = 0; i < root.getArrayItemCount("ads"); ++i) {
        std::unique_ptr<Services::CSJsonDictionary> d(root.getSubItemFromArray("ads", i));
        if (!d) continue;
        AdsCoreSchema c;
        c.adId = d->getItemStringValue("adId");
        c.applicationId = d->getItemStringValue("applicationId");
        c.adUnitId = d->getItemStringValue("adUnitId");
        c.provider = d->getItemStringValue("provider");
        c.adType = d->getItemStringValue("adType");
        c.width = d->getItemFloatValue("width", 0);
        c.height = d->getItemFloatValue("height", 0);
        // emplace keeps the first record of a repeated id: of two entries "a" with widths 320 and
        // 300, 320 stays.
        if (!c.adId.empty()) _configs.emplace(c.adId, c);
    }
}

bool AdsManager::hasAdConfig(const std::string& adId) { return getAdConfig(adId) != nullptr; }

AdsCoreSchema* AdsManager::getAdConfig(const std::string& adId) {
    loadOnce();
    auto it = _configs.find(adId);
    return it == _configs.end() ? nullptr : &it->second;
}

void AdsManager::reset() {
    // Pointers obtained from getAdConfig dangle after this.
    _configs.clear();
    _loaded = false;
    _retry = false;
}

void AdsManager::addAdConfig(const AdsCoreSchema& config) {
    loadOnce();
    // A known id is overwritten in place, so pointers handed out earlier stay valid and show the
    // new values.
    _configs[config.adId] = config;
}

}  // namespace Common
}  // namespace QvApp

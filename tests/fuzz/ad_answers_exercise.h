#pragma once

// One pass of a text through the readers of the web ad networks' answers (MobFox and Smaato XML,
// the AdDeals campaign JSON). Returns an empty string when every rule holds, else the rule that
// broke. Shared by the libFuzzer target and the corpus replay test.

#include <string>

#include "app/ads/AdDealsAdControl.h"
#include "app/ads/AdSettings.h"
#include "app/ads/MobFoxAdControl.h"
#include "app/ads/SmaatoAdControl.h"

namespace curiola::fuzz {

inline std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

inline std::string exerciseAdReaders(const std::string& text) {
    static const bool configured = [] {
        cocos2d::AdSettings s;
        s.hosts["addealsAssets"] = "http://assets.invalid";
        cocos2d::AdSettings::setCurrent(s);
        return true;
    }();
    (void)configured;

    if (auto mobfox = cocos2d::MobFoxAdControl::readAnswer(text)) {
        if (mobfox->HasAd && mobfox->Html.find("</head>\n") == std::string::npos) return "MobFox page without a head";
    }
    if (auto smaato = cocos2d::SmaatoAdControl::readAnswer(text, 320, 50)) {
        if (smaato->HasAd) {
            // The click address and the image stay inside their attributes: one link, the ad
            // image, and one image per beacon.
            if (countOf(smaato->Html, "<a ") != 1) return "Smaato page has more than one link";
            const std::size_t beacons = smaato->Beacons ? smaato->Beacons->size() : 0;
            if (countOf(smaato->Html, "<img ") != 1 + beacons) return "Smaato page has stray images";
            if (smaato->Html.find("width=\"320\" height=\"50\"") == std::string::npos) return "Smaato image unsized";
        } else if (smaato->ErrorCode.empty() && smaato->ErrorDescription.empty() &&
                   text.find("error") == std::string::npos) {
            return "Smaato no-ad without a reason";
        }
    }
    auto deals = cocos2d::AdDealsAdControl::readAnswer(text, 320, 50);
    if (!deals) return "AdDeals reader returned null";
    if (deals->HasAd) {
        if (countOf(deals->Html, "<a ") != 1) return "AdDeals page has more than one link";
        if (countOf(deals->Html, "<img ") != 2) return "AdDeals page has stray images";
        if (countOf(deals->Html, "<script>") != 1) return "AdDeals page has stray scripts";
        if (deals->Html.find("width=\"320\" height=\"50\"") == std::string::npos) return "AdDeals image unsized";
    }
    return "";
}

}  // namespace curiola::fuzz

#pragma once

// An ad loader for the activity tests: it loads at once and, while `recordedAdCalls` points at a
// list, writes each show, hide and dispose there as "<what> <adId>".

#include <string>
#include <vector>

#include "common/ads/AdsLoaderBase.h"

namespace curiola::test {

inline std::vector<std::string>* recordedAdCalls = nullptr;

class RecordingAdsLoader : public QvApp::Common::AdsLoaderBase {
public:
    using AdsLoaderBase::AdsLoaderBase;
    bool loadAd() override {
        setLoaded(true);
        return true;
    }
    bool showAd() override { return record("show"); }
    bool hideAd() override { return record("hide"); }
    bool disposeAd() override { return record("dispose"); }

private:
    bool record(const char* what) {
        if (recordedAdCalls) recordedAdCalls->push_back(std::string(what) + " " + getSchema()->adId);
        return true;
    }
};

}  // namespace curiola::test

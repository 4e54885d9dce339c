/*
 * Creates, shows, hides and disposes of the ads on the game's page: banners from several networks,
 * one interstitial and one native ad. attachToPage has to run first, since it finds the panels and
 * the dispatcher. The ad requests then go through post and do their work on that dispatcher, so
 * they cannot return its outcome. createAd picks the kind of ad, and _banners maps a placement id
 * to its current banner for showAds, hideAds and disposeAd. Results come back through the _notify
 * callbacks with the placement id. Store links and the painting export are handled here too.
 */
#include "app/ads/XamlAdControls.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoreWindow.h"
#include "DebugOutput.h"
#include "DeviceFamily.h"
#include "Launcher.h"
#include "app/ads/AdDealsAdControl.h"
#include "app/ads/AdIquityAdControl.h"
#include "app/ads/LeadBoltAdControl.h"
#include "app/ads/MMediaAdControl.h"
#include "app/ads/MobFoxAdControl.h"
#include "app/ads/PubCenterAdControl.h"
#include "app/ads/RavIrizeAdControl.h"
#include "app/ads/SmaatoAdControl.h"
#include "app/ads/StartAppAdControl.h"
#include "app/ads/SuperAwesomeAdControl.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"

namespace cocos2d {

using Platform::Xaml::HorizontalAlignment;
using Platform::Xaml::Thickness;
using Platform::Xaml::VerticalAlignment;
using Platform::Xaml::Visibility;
namespace Ads = Platform::Advertising;

// The instance is made on the first call and not deleted here, so posted work and event handlers
// that captured this keep a valid pointer.
XamlAdControls* XamlAdControls::getInstance() {
    static XamlAdControls* instance = new XamlAdControls();
    return instance;
}

XamlAdControls::XamlAdControls() {
    // getPlacement searches this list first, so an id that is also in another list still counts as
    // "top". An id in no list is placed at the top as well.
    _topAdIds = {"QVAdId_Scoreboard_Top", "QVAdId_QuizPage_Top", "QVAdId_QuizPage_Mobile_Top",
                 "QVAdId_Scoreboard_Mobile_Top", "QVAdId_Rhymes_Mobile_Top", "QVAdId_Rhymes_Top",
                 "QVAdId_GamePage_Top", "QVAdId_Colorbook_Top", "QVAdId_ColoringPage_Top",
                 "QVAdId_ColoringPanoHomePage_Top", "QVAdId_Alphabet_Pano_Top", "QVAdId_Archery_Top",
                 "QVAdId_Basketball_Top", "QVAdId_CarActivity_Top", "QVAdId_HurdleJump_Top", "QVAdId_RushLanes_Top",
                 "QVAdId_RunnerFox_Top", "QVAdId_QueenMakeupActivity_Top", "QVAdId_GrassHopper_Top",
                 "QVAdId_AlphabetShadowActivity_Top", "QVAdId_SpaceActivity_Top",
                 "QVAdId_SpaceActivityGamePlayLayer_Top", "QVAdId_HelicopterGame_Top", "QVAdId_Homepage_Top",
                 "QVAdId_IceCreamTruckActivity_Top", "QVAdId_RingToss_Top", "QVAdId_LionCircus_Top",
                 "QVAdId_WhackMouse_Top", "QVAdId_RoadCrossing_Top", "QVAdId_KittenActivity_Top",
                 "QVAdId_ShipActivity_Top"};
    _leftAdIds = {"QVAdId_Scoreboard_Left"};
    _bottomAdIds = {"QVAdId_Scoreboard_Mobile_Bottom", "QVAdId_Scoreboard_Bottom", "QVAdId_GamePage_Bottom",
                    "QVAdId_QueenMakeupActivity_Bottom"};
    // These ids matter twice: with the network "pubcenter" they select the interstitial path, and
    // with another network they give a banner the "center" placement.
    _interstitialAdIds = {"QVAdId_Interstitial_Gamepage", "QVAdId_Interstitial_Incent", "QVAdId_Pano_Interstitial",
                          "QVAdId_Activities_Interstitial"};
}

// A callback may be unset; calling an empty std::function would throw.
void XamlAdControls::notify(const std::function<void(const std::string&)>& to, const std::string& adId) {
    if (to) to(adId);
}

void XamlAdControls::writeLog(const std::string& step, const std::string& adId, const std::string& detail) {
    // Built as text, whatever its length; the parts are data, never a format.
    Platform::outputDebugString("qvlog::XamlAdControls::" + step + ":" + adId + ":" + detail + "\n");
}

// The panels are found by their position among the root's children, so reordering the page's
// children breaks this. Index 1 is the ad host, 2 the parking panel, and the native host is 4 on
// the desktop and 5 elsewhere. A child that is not a Panel gives null, which the users of these
// pointers test for.
void XamlAdControls::attachToPage(Platform::CoreWindow* window, std::shared_ptr<Platform::Xaml::Panel> root) {
    _rootPanel = std::move(root);
    auto childPanel = [&](std::size_t index) {
        return _rootPanel ? std::dynamic_pointer_cast<Platform::Xaml::Panel>(_rootPanel->GetAt(index)) : nullptr;
    };
    _adHost = childPanel(1);
    _parkingPanel = childPanel(2);
    _nativeHost = childPanel(getDeviceFamily() == "Desktop" ? 4 : 5);
    _coreWindow = window;
    _dispatcher = window ? &window->dispatcher() : nullptr;
}

std::string XamlAdControls::getDeviceFamily() {
    const std::string text = Platform::deviceFamilyText();
    if (text == "Windows.Desktop") return "Desktop";
    if (text == "Windows.Mobile") return "Mobile";
    return "Other";
}

// Work asked for before a page is attached is dropped, not kept for later, so the caller has to
// ask again after attachToPage.
void XamlAdControls::post(std::function<void()> work) {
    if (!_dispatcher) {
        cocos2d::log("XamlAdControls: not attached to a page; dropping the request");
        return;
    }
    _dispatcher->runAsync(Platform::CoreDispatcherPriority::Normal, std::move(work));
}

bool XamlAdControls::isInterstitialId(const std::string& adId) const {
    return std::find(_interstitialAdIds.begin(), _interstitialAdIds.end(), adId) != _interstitialAdIds.end();
}

std::string XamlAdControls::getPlacement(const std::string& adId) const {
    auto in = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), adId) != list.end();
    };
    if (in(_topAdIds)) return "top";
    if (in(_leftAdIds)) return "left";
    if (in(_bottomAdIds)) return "bottom";
    if (in(_interstitialAdIds)) return "center";
    return "top";
}

void XamlAdControls::createAd(const std::string& adId, const std::string& applicationId, const std::string& adUnitId,
                              const std::string& network, const std::string& kind, int width, int height) {
    writeLog("createAd::start", adId, adUnitId);
    // Off the desktop the caller's size is ignored. This has to come before the lambda below,
    // which copies the width and height.
    if (getDeviceFamily() != "Desktop") {
        width = 320;
        height = 50;
    }
    // The arguments are copied because the caller's strings may be gone by the time the dispatcher
    // runs this.
    post([this, adId, applicationId, adUnitId, network, kind, width, height]() {
        writeLog("createAd::RunAsync::ui::start", adId, adUnitId);
        // Both conditions are needed: an interstitial id with another network goes on and becomes
        // a banner.
        if (isInterstitialId(adId) && network == "pubcenter") {
            createInterstitialAd(adId, applicationId, adUnitId, kind);
            writeLog("createAd::RunAsync::ui::end", adId, adUnitId);
            return;
        }
        if (kind == "native") {
            createNativeAd(adId, applicationId, adUnitId, kind);
            return;
        }
        // Null means an unknown network. An earlier banner of this placement then stays registered
        // and untouched.
        auto record = createBannerAd(network, adId, applicationId, adUnitId, width, height);
        if (record) {
            auto element = record->Control->element();
            // A control from the cache may already sit in a panel, so only one without a parent is
            // added.
            if (!element->Parent() && _rootPanel) _rootPanel->Append(element);
            // The old record has to be handled before the assignment below, because it holds the
            // token needed to unsubscribe. If the cache returned the same control, createBannerAd
            // has already removed the old token and added a new one, so there is nothing to do.
            auto earlier = _banners.find(adId);
            if (earlier != _banners.end() && earlier->second->Control != record->Control) {
                // The replaced banner stays where it is, but no longer speaks for this placement.
                earlier->second->Control->removeAdError(earlier->second->ErrorToken);
            }
            _banners[adId] = record;
        }
        writeLog("createAd::RunAsync::ui::end", adId, adUnitId);
    });
    writeLog("createAd::end", adId, adUnitId);
}

std::shared_ptr<AdControlMeta> XamlAdControls::createBannerAd(const std::string& network, const std::string& adId,
                                                              const std::string& applicationId,
                                                              const std::string& adUnitId, int width, int height) {
    auto record = std::make_shared<AdControlMeta>();
    AdInterfacePtr control = createAdControl(network, adId, applicationId, adUnitId, width, height);
    if (!control) {
        cocos2d::log("XamlAdControls: no ad control for the network \"%s\"", network.c_str());
        return nullptr;
    }
    // A control handed out again may still carry the subscription of a record that replaced it.
    for (auto& [id, meta] : _banners)
        if (meta->Control == control) control->removeAdError(meta->ErrorToken);
    record->AdId = adId;
    record->Control = control;
    record->Network = network;
    record->ErrorToken = control->addAdError(
        [this](AdInterface& sender, const AdAdapterErrorEventArgs& args) { onAdError(sender, args); });
    // The placement decides the alignment and the hidden margin. The margin values are left, top,
    // right, bottom, and a negative one moves the banner out over its own edge: a 320 by 50 banner
    // gets a top margin of -50 at the top, a left margin of -320 at the left and a bottom margin
    // of -50 at the bottom.
    record->Placement = getPlacement(adId);
    record->Owner = nullptr;
    auto element = control->element();
    const double w = width, h = height;
    if (record->Placement == "top") {
        element->VerticalAlignment = VerticalAlignment::Top;
        element->HorizontalAlignment = HorizontalAlignment::Center;
        record->HiddenMargin = Thickness{0, -h, 0, 0};
    } else if (record->Placement == "left") {
        element->VerticalAlignment = VerticalAlignment::Center;
        element->HorizontalAlignment = HorizontalAlignment::Left;
        record->HiddenMargin = Thickness{-w, 0, 0, 0};
    } else if (record->Placement == "bottom") {
        element->VerticalAlignment = VerticalAlignment::Bottom;
        element->HorizontalAlignment = HorizontalAlignment::Center;
        record->HiddenMargin = Thickness{0, 0, 0, -h};
    } else {
        element->VerticalAlignment = VerticalAlignment::Center;
        element->HorizontalAlignment = HorizontalAlignment::Center;
        // One height would not clear the page from the middle, so four are used: a height of 50
        // gives a top margin of -200.
        record->HiddenMargin = Thickness{0, -4 * h, 0, 0};
    }
    // A new banner starts hidden; it comes into place when showAds sets ShownMargin.
    element->Margin = record->HiddenMargin;
    return record;
}

void XamlAdControls::showAds(const std::string& adId, const std::string& network, const std::string& kind) {
    writeLog("showAds::start", adId, "");
    post([this, adId, network, kind]() {
        writeLog("showAds::RunAsync::ui::start", adId, "");
        // The interstitial is shown only if it is ready at this moment. Otherwise the request has
        // no effect and is not remembered for when the ad arrives.
        if (isInterstitialId(adId) && network == "pubcenter") {
            showInterstitialAd();
            writeLog("showAds::RunAsync::ui::end", adId, "");
            return;
        }
        // A native ad needs no show request: onNativeAdReady makes its panel visible when the ad
        // arrives.
        if (kind == "native") return;
        if (auto it = _banners.find(adId); it != _banners.end())
            it->second->Control->element()->Margin = it->second->ShownMargin;
        writeLog("showAds::RunAsync::ui::end", adId, "");
    });
    writeLog("showAds::end", adId, "");
}

void XamlAdControls::hideAds(const std::string& adId, const std::string&, const std::string&) {
    writeLog("hideAds::start", adId, "");
    post([this, adId]() {
        writeLog("hideAds::RunAsync::ui::start", adId, "");
        // Only the margin changes, so the banner stays in its panel and keeps its subscription,
        // and showAds can bring it back. An id without a banner is ignored.
        if (auto it = _banners.find(adId); it != _banners.end())
            it->second->Control->element()->Margin = it->second->HiddenMargin;
        writeLog("hideAds::RunAsync::ui::end", adId, "");
    });
    writeLog("hideAds::end", adId, "");
}

void XamlAdControls::disposeAd(const std::string& adId, const std::string& network, const std::string& kind) {
    writeLog("disposeAd::start", adId, "");
    post([this, adId, network, kind]() {
        writeLog("disposeAd::RunAsync::ui::start", adId, "");
        // Nothing is released here for an interstitial: onInterstitialCompleted lets it go, or the
        // next createInterstitialAd replaces it.
        if (isInterstitialId(adId) && network == "pubcenter") return;
        if (kind == "native" && adId == _nativeAdId) {
            // The empty id also makes onNativeAdReady ignore an ad that arrives after this, which
            // would otherwise make the panel visible again.
            _nativeAdId.clear();
            if (_nativeHost) _nativeHost->Visibility = Visibility::Collapsed;
            return;
        }
        if (auto it = _banners.find(adId); it != _banners.end()) {
            // This copy keeps the record alive after the erase below, which invalidates the
            // iterator.
            std::shared_ptr<AdControlMeta> record = it->second;
            // Unsubscribing comes before stopAd, so an error raised while stopping is not reported
            // for the disposed placement.
            record->Control->removeAdError(record->ErrorToken);
            record->Control->stopAd();
            _banners.erase(it);
            // With caching on, the control stays where it is, since createAdControl may hand it
            // out again. With caching off, its element is taken out of its parent and then added
            // to the parking panel.
            if (!_cachingEnabled && _parkingPanel) {
                auto element = record->Control->element();
                if (auto* parent = element->Parent()) parent->Remove(element.get());
                _parkingPanel->Append(element);
                // New elements go to the end, so removing at index 0 drops the oldest. When the
                // sixteenth is parked, eight go and eight remain.
                if (_parkingPanel->Size() >= 16) {
                    for (int i = 0; i < 8; ++i) _parkingPanel->RemoveAt(0);
                    Platform::outputDebugString("XamlAdControls::disposeAd::ClearThreshold::ui::end\n");
                }
            }
        }
        writeLog("disposeAd::RunAsync::ui::end", adId, "");
    });
    writeLog("disposeAd::end", adId, "");
}

void XamlAdControls::onAdError(AdInterface& sender, const AdAdapterErrorEventArgs& args) {
    // The sender carries the placement id that createAdControl gave it, so one handler serves the
    // banners of all placements.
    const std::string adId = sender.AdId();
    writeLog("OnAdError", adId, args.ErrorMessage + "::" + args.ErrorCode);
    notify(_notify.error, adId);
}

// The result only says that the request was made: the removal itself is posted, and without a
// dispatcher it is dropped.
bool XamlAdControls::removeAdHost() {
    post([this]() {
        if (!_adHost) return;
        if (auto* parent = _adHost->Parent()) parent->Remove(_adHost.get());
    });
    return true;
}

// ---- the factory and its cache ----

std::string XamlAdControls::cacheKey(const std::string& network, const std::string& adId,
                                     const std::string& applicationId, const std::string& adUnitId) {
    return network + "_" + adId + "_" + applicationId + adUnitId;
}

std::size_t XamlAdControls::cachedControls(const std::string& key) const {
    // find is used because operator[] would add an empty entry for an unknown key, and could not
    // be called in a const method.
    auto it = _controlCache.find(key);
    return it == _controlCache.end() ? 0 : it->second.size();
}

AdInterfacePtr XamlAdControls::createAdControl(const std::string& network, const std::string& adId,
                                               const std::string& applicationId, const std::string& adUnitId,
                                               int width, int height) {
    // The setting is read until the first control has been created and stays fixed from then on.
    // If no configuration is available, the present value is kept.
    if (_createdCount < 1) {
        if (auto* manager = QvApp::Services::AppManager::get())
            if (auto* config = manager->getConfigInstance())
                _cachingEnabled = config->getBoolKey("XamlAdControlCaching", _cachingEnabled);
    }
    const std::string key = cacheKey(network, adId, applicationId, adUnitId);
    // Reuse starts once a key has three controls. The first three requests each create one and
    // leave the cursor at 0; the fourth takes position (0 + 1) % 3 = 1, the fifth 2, the sixth 0,
    // and so on in a circle. Disposing of a banner does not shorten this list.
    if (auto it = _controlCache.find(key); it != _controlCache.end() && it->second.size() >= 3) {
        const int position = (_cacheCursor[key] + 1) % 3;
        _cacheCursor[key] = position;
        AdInterfacePtr control = it->second[static_cast<std::size_t>(position)];
        // A reused control may have been stopped by disposeAd, so it is resumed and then asked for
        // a new ad.
        control->resumeAd();
        control->loadAd();
        return control;
    }
    Platform::CoreDispatcher* ui = _dispatcher;
    AdInterfacePtr control;
    if (network == "pubcenter") control = std::make_shared<PubCenterAdControl>(ui);
    else if (network == "mobfox") control = std::make_shared<MobFoxAdControl>(ui);
    else if (network == "smaato") control = std::make_shared<SmaatoAdControl>(ui);
    else if (network == "superawesome") control = std::make_shared<SuperAwesomeAdControl>(ui);
    else if (network == "mmedia") control = std::make_shared<MMediaAdControl>(ui);
    else if (network == "startapp") control = std::make_shared<StartAppAdControl>(ui);
    else if (network == "adiquity") control = std::make_shared<AdIquityAdControl>(ui);
    else if (network == "leadbolt") control = std::make_shared<LeadBoltAdControl>(ui);
    else if (network == "addeals") control = std::make_shared<AdDealsAdControl>(ui);
    else if (network == "ravirize") control = std::make_shared<RavIrizeAdControl>(ui);
    else return nullptr;
    control->setApplicationId(applicationId);
    control->setAdUnitId(adUnitId);
    control->setAdHeight(height);
    control->setAdWidth(width);
    // onAdError reads this id back from the control to tell which placement failed.
    control->setAdId(adId);
    control->setAutoRefreshEnabled(true);
    control->setRefreshIntervalSeconds(30);
    // Only a control that was really created counts; an unknown network has already returned, so
    // the setting above may be read again.
    ++_createdCount;
    if (_cachingEnabled) {
        _controlCache[key].push_back(control);
        _cacheCursor[key] = 0;
    }
    return control;
}

// ---- the interstitial ----

void XamlAdControls::createInterstitialAd(const std::string& adId, const std::string& applicationId,
                                          const std::string& adUnitId, const std::string& kind) {
    // The handlers are attached before RequestAd, so an event raised early is not missed.
    auto ad = std::make_shared<Ads::InterstitialAd>(_dispatcher);
    ad->AdReady.add([this](Ads::InterstitialAd& s) { onInterstitialReady(s); });
    ad->Completed.add([this](Ads::InterstitialAd& s) { onInterstitialCompleted(s); });
    ad->Cancelled.add([this](Ads::InterstitialAd& s) { onInterstitialCancelled(s); });
    ad->ErrorOccurred.add([this](Ads::InterstitialAd& s, const Ads::AdErrorEventArgs& a) { onInterstitialError(s, a); });
    // Any kind other than "video" asks for a display ad.
    ad->RequestAd(kind == "video" ? Ads::InterstitialAd::AdType::Video : Ads::InterstitialAd::AdType::Display,
                  applicationId, adUnitId);
    if (_interstitialAd) {
        // The replaced ad may still finish: it no longer reports for the current placement.
        _interstitialAd->AdReady.clear();
        _interstitialAd->Completed.clear();
        _interstitialAd->Cancelled.clear();
        _interstitialAd->ErrorOccurred.clear();
    }
    _interstitialAd = ad;
    _interstitialAdId = adId;
}

// The state is checked again here, so an ad that is no longer ready is not announced as loaded.
void XamlAdControls::onInterstitialReady(Ads::InterstitialAd& sender) {
    if (sender.State() == Ads::InterstitialAd::kReady) notify(_notify.loaded, _interstitialAdId);
}

void XamlAdControls::showInterstitialAd() {
    if (_interstitialAd && _interstitialAd->State() == Ads::InterstitialAd::kReady) _interstitialAd->Show();
}

void XamlAdControls::onInterstitialCompleted(Ads::InterstitialAd&) {
    if (_interstitialAd) {
        _interstitialAd->Close();
        // Released once its own event has finished raising.
        auto done = std::move(_interstitialAd);
        _interstitialAd.reset();
        // The ad is the sender of the event being handled, so it must not be destroyed in here.
        // The empty lambda owns a reference and gives it up when the dispatcher has run it, at low
        // priority.
        if (_dispatcher) _dispatcher->runAsync(Platform::CoreDispatcherPriority::Low, [done]() {});
    }
    // The id is kept in its own member and so is still known after the ad has been given up.
    notify(_notify.complete, _interstitialAdId);
}

// Unlike completion, a cancel keeps the ad object; it is held until the next createInterstitialAd
// replaces it.
void XamlAdControls::onInterstitialCancelled(Ads::InterstitialAd&) { notify(_notify.cancel, _interstitialAdId); }

void XamlAdControls::onInterstitialError(Ads::InterstitialAd&, const Ads::AdErrorEventArgs&) {
    notify(_notify.error, _interstitialAdId);
}

// ---- the native ad ----

void XamlAdControls::createNativeAd(const std::string& adId, const std::string& applicationId,
                                    const std::string& adUnitId, const std::string&) {
    // There is one native ad at a time: a new request takes over the id and the panel whatever the
    // earlier placement was.
    _nativeAdId = adId;
    if (_nativeAdsManager) {
        // Without this, a late answer to the earlier request would be reported under the new id.
        _nativeAdsManager->AdReady.clear();
        _nativeAdsManager->ErrorOccurred.clear();
    }
    _nativeAdsManager = std::make_shared<Ads::NativeAdsManagerV2>(_dispatcher, applicationId, adUnitId);
    _nativeAdsManager->AdReady.add(
        [this](Ads::NativeAdsManagerV2& s, std::shared_ptr<Ads::NativeAdV2> ad) { onNativeAdReady(s, std::move(ad)); });
    _nativeAdsManager->ErrorOccurred.add(
        [this](Ads::NativeAdsManagerV2& s, const Ads::AdErrorEventArgs& a) { onNativeAdError(s, a); });
    _nativeAdsManager->RequestAd();
}

void XamlAdControls::onNativeAdReady(Ads::NativeAdsManagerV2&, std::shared_ptr<Ads::NativeAdV2> ad) {
    // An empty id means that the ad was disposed of while its request was under way.
    if (!ad || !_nativeHost || _nativeAdId.empty()) return;
    _nativeHost->Visibility = Visibility::Visible;
    // Here and below, an element that is absent or of another type is skipped, and an empty value
    // leaves what the panel already shows.
    if (auto* icon = dynamic_cast<Platform::Xaml::Image*>(_nativeHost->FindName("AdIconImage")); icon && !ad->IconImage.empty())
        icon->Source = ad->IconImage;
    if (auto* title = dynamic_cast<Platform::Xaml::TextBlock*>(_nativeHost->FindName("TitleTextBlock")); title && !ad->Title.empty())
        title->Text = ad->Title;
    if (auto* text = dynamic_cast<Platform::Xaml::TextBlock*>(_nativeHost->FindName("DescriptionTextBlock"));
        text && !ad->Description.empty())
        text->Text = ad->Description;
    if (auto* button = dynamic_cast<Platform::Xaml::Button*>(_nativeHost->FindName("CallToActionButton"));
        button && !ad->CallToActionText.empty())
        button->Content = ad->CallToActionText;
    if (auto* sponsor = dynamic_cast<Platform::Xaml::TextBlock*>(_nativeHost->FindName("SponsoredByTextBlock"));
        sponsor && !ad->SponsoredBy.empty())
        sponsor->Text = ad->SponsoredBy;
    ad->RegisterAdContainer(_nativeHost->FindName("AdCallActionContainer"));
    // The listener is told last, when the panel is filled and its container registered.
    notify(_notify.loaded, _nativeAdId);
}

void XamlAdControls::onNativeAdError(Ads::NativeAdsManagerV2&, const Ads::AdErrorEventArgs&) {
    notify(_notify.error, _nativeAdId);
}

// ---- store page, launch and painting export ----

void XamlAdControls::openAppStorePage() {
    // The address is looked up when the posted work runs, not when it is asked for. It stays empty
    // if the manager, the configuration or the identifier is absent, and then nothing is launched.
    post([]() {
        std::string uri;
        if (auto* manager = QvApp::Services::AppManager::get())
            if (auto* config = manager->getConfigInstance()) uri = config->getAppStoreIdentifier();
        if (uri.empty()) {
            cocos2d::log("XamlAdControls::openAppStorePage: no store address is configured");
            return;
        }
        Platform::Launcher::launchUri(uri);
    });
}

void XamlAdControls::launchUri(const std::string& uri) {
    post([uri]() { Platform::Launcher::launchUri(uri); });
}

void XamlAdControls::exportCachedPainting(const std::string& fileName) {
    namespace fs = std::filesystem;
    // For example, "a/b/cat.png" becomes "cat.png". A text ending in a slash has no file name and
    // is refused below.
    fs::path name = fs::path(fileName).filename();  // a name, not a path into other folders
    if (name.empty() || name == "." || name == "..") {
        cocos2d::log("XamlAdControls::exportCachedPainting: no painting name given");
        return;
    }
    fs::path from = fs::path(FileUtils::getInstance()->getWritablePath()) / "paintings_cached_images" / name;
    const char* xdgPictures = std::getenv("XDG_PICTURES_DIR");
    const char* home = std::getenv("HOME");
    // An XDG_PICTURES_DIR that is set but empty counts as unset. Without HOME the folder is
    // Pictures under the current directory.
    fs::path to = xdgPictures && *xdgPictures ? fs::path(xdgPictures) : fs::path(home ? home : ".") / "Pictures";
    std::error_code ec;
    // The error_code forms are used throughout, so a file system failure is logged and not thrown.
    if (!fs::is_regular_file(from, ec)) {
        cocos2d::log("XamlAdControls::exportCachedPainting: %s is not in the painting cache", name.c_str());
        return;
    }
    // A failure here is not checked by itself: if the folder is missing, the rename and the copy
    // fail too and the last error is logged.
    fs::create_directories(to, ec);
    fs::rename(from, to / name, ec);
    if (ec) {
        // Another file system: copy, then drop the cached one.
        ec.clear();
        fs::copy_file(from, to / name, fs::copy_options::overwrite_existing, ec);
        // The cached file goes only after a complete copy. If just this removal fails, the error
        // is still logged and the event below is not raised, although the copy exists.
        if (!ec) fs::remove(from, ec);
    }
    if (ec) {
        cocos2d::log("XamlAdControls::exportCachedPainting: cannot move %s: %s", name.c_str(), ec.message().c_str());
        return;
    }
    // Raised only after the file has reached its folder. Unlike the ad requests, this method does
    // not use post: it runs on the caller's thread and needs no attached page.
    QvApp::Common::GlobalEventHub::getInstance()->executeEvent(QvApp::Common::GlobalEvent::PaintingExportStarted, 0);
}

}  // namespace cocos2d

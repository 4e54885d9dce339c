#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AdInterface.h"
#include "AdResponseSchema.h"
#include "HttpClient.h"
#include "WebView.h"
#include "XamlElements.h"

namespace Platform {
class CoreDispatcher;
}

namespace cocos2d {

// The common part of the web ad networks' controls: a grid holding one web view. It learns the
// browser's user agent once per process, asks the network class for the request address, fetches
// it, lets the network class read the answer, shows the page it made and sends a tap on the ad to
// the system's browser. Failures raise AdError "AdError", an answer without an ad "NoFill".
// Everything runs on the UI thread.
class RestApiAdControlBase : public Platform::Xaml::Grid, public AdInterface {
public:
    explicit RestApiAdControlBase(Platform::CoreDispatcher* dispatcher);
    ~RestApiAdControlBase() override;

    std::string AdId() const override { return _adId; }
    void setAdId(const std::string& v) override { _adId = v; }
    std::string AdUnitId() const override { return _adUnitId; }
    void setAdUnitId(const std::string& v) override { _adUnitId = v; }
    std::string ApplicationId() const override { return _applicationId; }
    void setApplicationId(const std::string& v) override { _applicationId = v; }
    bool AutoRefreshEnabled() const override { return _autoRefresh; }
    void setAutoRefreshEnabled(bool v) override { _autoRefresh = v; }
    int RefreshIntervalSeconds() const override { return _refreshSeconds; }
    void setRefreshIntervalSeconds(int v) override { _refreshSeconds = v; }
    int AdWidth() const override { return static_cast<int>(Width); }
    void setAdWidth(int v) override { Width = v; }
    int AdHeight() const override { return static_cast<int>(Height); }
    void setAdHeight(int v) override { Height = v; }

    Platform::EventToken addAdError(AdErrorHandler handler) override { return _adError.add(std::move(handler)); }
    void removeAdError(Platform::EventToken token) override { _adError.remove(token); }

    void resumeAd() override {}
    void stopAd() override;
    void loadAd() override;
    std::shared_ptr<Platform::Xaml::UIElement> element() override { return shared_from_this(); }

    void onNavigationStarting(Platform::WebView& sender, Platform::WebViewNavigationStartingArgs& args);
    void onNavigationCompleted(Platform::WebView& sender, const Platform::WebViewNavigationCompletedArgs& args);
    void onLoaded();

    std::shared_ptr<Platform::WebView> webView() const { return _webView; }
    bool adShown() const { return _adShown; }

    // A decimal integer at the start of the text (leading white space skipped), else 0.
    static int parseInt(const std::string& text);

    // The page whose script tells the browser's user agent.
    static std::string userAgentPage();
    // The discovered user agent, URL-escaped (empty until discovered).
    static std::string userAgent();
    // Forgets the process-wide values (user agent, address, advertising id): tests only.
    static void resetProcessValues();

    // Pieces of the network pages.
    static std::string pageStart();
    static std::string fixedViewport();
    static std::string sizedViewport(double width, double height);
    static std::string headEnd();
    static std::string centredBody();
    static std::string bodyEnd();
    static std::string overflowScript(bool fourSpaces);
    static std::string pageEnd();
    // Fills "%s" and "%d" of a page or address template in order with the given texts. The texts
    // are data: nothing in them is read as a placeholder.
    static std::string fill(const std::string& pattern, const std::vector<std::string>& values);

    // The host part of an address ("http://ads.example:8080/x?y" gives "ads.example:8080").
    static std::string hostOf(const std::string& url);

protected:
    virtual std::string getAdRequestUrl();
    virtual std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                              const std::string& body);

    std::string getIpAddress();
    std::string getAdvertisingId();
    std::string getHashedDeviceId();
    Platform::CoreDispatcher* dispatcher() const { return _dispatcher; }

private:
    void ensureWebView();
    void sendRequest(const std::string& url);
    void handleAnswer(const Platform::HttpResponse& response);
    void showAd(const AdResponseSchema& record);
    void raiseError(const std::string& why);
    void raiseNoFill();
    void raise(const char* code, const char* message);

    Platform::CoreDispatcher* _dispatcher;
    std::string _adId, _adUnitId, _applicationId;
    bool _autoRefresh = false;
    int _refreshSeconds = 0;

    std::shared_ptr<Platform::WebView> _webView;
    std::unique_ptr<Platform::HttpClient> _httpClient;
    std::unique_ptr<Platform::CancellationTokenSource> _cancellation;
    unsigned _requestSerial = 0;  // answers of replaced requests are not ours any more
    std::string _requestHost;
    bool _adShown = false;
    Platform::EventToken _navigationStartingToken = 0;
    Platform::EventToken _navigationCompletedToken = 0;
    Platform::Event<AdInterface&, const AdAdapterErrorEventArgs&> _adError;
};

}  // namespace cocos2d

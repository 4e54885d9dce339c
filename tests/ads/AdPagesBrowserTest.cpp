// Every page the web ad controls compose, loaded in one headless Chromium from the loopback
// server: the page parses, its elements and attributes are the ones meant, its scripts run.

#include "HeadlessBrowser.h"
#include "WebAdFixture.h"

using namespace curiola::test;

namespace {

// Each case scripts a network's answer, lets load() take it through the real ad control, then
// serves the HTML the control composed and asks the browser about the resulting DOM. Checking the
// DOM instead of the text shows how a browser really reads the quotes and tags.
class AdPagesBrowserTest : public WebAdFixture {
protected:
    void SetUp() override {
        WebAdFixture::SetUp();
        std::string why;
        browser = HeadlessBrowser::shared(why);
        if (!browser) GTEST_SKIP() << why;
        // Scripts the pages load from the networks: stubs that leave a mark.
        server.answer("/v2/ad.js", ScriptedAnswer::text("window.networkScript = 'superawesome';",
                                                        "application/javascript"));
        server.answer("/show_app_ad.js", ScriptedAnswer::text("window.networkScript = 'leadbolt';",
                                                              "application/javascript"));
        // An empty body will do, as the checks need the image element and its click, not its
        // pixels.
        server.answer("/app/Resources/cancel_button.png", ScriptedAnswer::text("", "image/png"));
    }

    // Serves the page and opens it.
    void open(const std::string& name, const std::string& html) {
        server.answer("/page/" + name, ScriptedAnswer::text(html));
        // A failed assertion returns from open() alone; the calling case goes on and its js()
        // checks then run against whatever page is loaded.
        ASSERT_TRUE(browser->navigate(server.url("/page/" + name))) << browser->lastError();
    }
    // The result is JSON text, so a string arrives with its quotes ("\"BODY\""), a number as 3 and
    // a boolean as true. Even null or an empty string gives some text, which is why "" can only
    // mean a WebDriver error.
    std::string js(const std::string& script) {
        const std::string v = browser->execute(script);
        EXPECT_NE(v, "") << script << ": " << browser->lastError();
        return v;
    }

    HeadlessBrowser* browser = nullptr;

    // Plain members, not tests of their own: they reach the fixture's protected helpers, and an
    // ASSERT that fails in one ends that case while the following ones still run.
    void UserAgentPageAnswers();
    void MobFoxAndBodyPages();
    void SmaatoLinkImageAndBeaconsWithEscapedValues();
    void HeadAndScriptPagesLoadTheNetworksScripts();
    void AdDealsImageIsSizedAndTheCloseButtonRemovesTheAd();
};

void AdPagesBrowserTest::UserAgentPageAnswers() {
    open("agent", cocos2d::RestApiAdControlBase::userAgentPage());
    EXPECT_NE(js("return getUserAgent();").find("Mozilla/5.0"), std::string::npos);
}

void AdPagesBrowserTest::MobFoxAndBodyPages() {
    // CDATA carries the markup unescaped, the other way an XML answer can hold HTML.
    server.answer("/request.php",
                  ScriptedAnswer::text("<r><request type=\"textAd\"><htmlString><![CDATA[<div id=\"m\">mobfox</div>]]>"
                                       "</htmlString><clickurl>http://c/</clickurl></request></r>"));
    ASSERT_EQ(load("mobfox", "QVAdId_M"), "shown");
    open("mobfox", page("QVAdId_M"));
    EXPECT_EQ(js("return document.getElementById('m').textContent;"), "\"mobfox\"");
    EXPECT_EQ(js("return document.body.style.overflow;"), "\"hidden\"") << "the overflow script ran";
    // Index 0 means the viewport content begins with width=device-width; a missing text would give
    // -1.
    EXPECT_EQ(js("return document.querySelector('meta[name=viewport]').content.indexOf('width=device-width');"), "0");

    // The answer is a bare fragment, so the control has to supply the page around it. The span's
    // parent being BODY shows that nothing else was wrapped around the ad.
    server.answer("/getAd", ScriptedAnswer::text("<span id=\"mm\">mmedia</span>"));
    ASSERT_EQ(load("mmedia", "QVAdId_MM"), "shown");
    open("body", page("QVAdId_MM"));
    EXPECT_EQ(js("return document.getElementById('mm').parentElement.tagName;"), "\"BODY\"");
    EXPECT_EQ(js("return document.body.style.overflow;"), "\"hidden\"");

    // Here the network sends a complete document instead of a fragment, and its paragraph must
    // still be found in the composed page.
    const std::string whole = "<!DOCTYPE html><html><body><p id=\"sa\">startapp</p></body></html>";
    server.answer("/c2s/1.3/htmlads", ScriptedAnswer::text(whole));
    ASSERT_EQ(load("startapp", "QVAdId_ST"), "shown");
    open("startapp", page("QVAdId_ST"));
    EXPECT_EQ(js("return document.getElementById('sa').textContent;"), "\"startapp\"");

    // The last part of the path is the ad unit, which load() sets to unit-1 by default.
    server.answer("/ads/ravirize/unit-1", ScriptedAnswer::text("<i id=\"rv\">house</i>"));
    ASSERT_EQ(load("ravirize", "QVAdId_RV"), "shown");
    open("ravirize", page("QVAdId_RV"));
    EXPECT_EQ(js("return document.getElementById('rv').textContent;"), "\"house\"");
    EXPECT_EQ(js("return document.body.style.margin;"), "\"0px\"");
}

void AdPagesBrowserTest::SmaatoLinkImageAndBeaconsWithEscapedValues() {
    const std::string click = "http://click.invalid/go?a=1&b=2\" onmouseover=\"window.injected=1";
    // In the XML, &amp; and &quot; stand for & and a quote, so the decoded target holds a quote
    // followed by what looks like an onmouseover attribute. The composed page must escape it again
    // to keep it all inside href.
    server.answer("/oapi/reqAd.jsp",
                  ScriptedAnswer::text("<r><status>success</status><ads><ad><link>" + server.url("/img.png") +
                                       "</link><action target=\"" + "http://click.invalid/go?a=1&amp;b=2&quot; "
                                       "onmouseover=&quot;window.injected=1" + "\"/><beacons><beacon>" +
                                       server.url("/b1") + "</beacon><beacon>" + server.url("/b2") +
                                       "</beacon></beacons></ad></ads></r>"));
    ASSERT_EQ(load("smaato", "QVAdId_SM"), "shown");
    open("smaato", page("QVAdId_SM"));
    EXPECT_EQ(js("return document.querySelectorAll('a').length;"), "1");
    // If the quote closed href early, onmouseover would be parsed as a further attribute and the
    // count would exceed three.
    EXPECT_EQ(js("return document.querySelector('a').attributes.length;"), "3") << "rel, href, target";
    // Three levels of quoting: \\\" in C++ is \" in the JSON result, which is one plain quote in
    // the attribute's value.
    EXPECT_EQ(js("return document.querySelector('a').getAttribute('href');"),
              "\"http://click.invalid/go?a=1&b=2\\\" onmouseover=\\\"window.injected=1\"");
    // The size comes from the 320 and 50 that load() passes to createAd, not from the answer,
    // which names none.
    EXPECT_EQ(js("var i = document.querySelector('a img'); return i.getAttribute('width') + 'x' + "
                 "i.getAttribute('height');"),
              "\"320x50\"");
    EXPECT_EQ(js("return document.querySelectorAll('a img').length;"), "3") << "the ad and two beacons";
    EXPECT_EQ(js("return document.body.style.overflow;"), "\"hidden\"");
    (void)click;
}

void AdPagesBrowserTest::HeadAndScriptPagesLoadTheNetworksScripts() {
    server.answer("/v2/ad/unit-1", ScriptedAnswer::json("{\"click_url\":\"x\"}"));
    ASSERT_EQ(load("superawesome", "QVAdId_SA"), "shown");
    open("head", page("QVAdId_SA"));
    // The mark is set by the stub script, so finding it shows that the page asked the loopback
    // server for the script and ran it.
    EXPECT_EQ(js("return window.networkScript;"), "\"superawesome\"");
    // Width and height are those of the banner, unlike the device-width viewport of the MobFox
    // page.
    EXPECT_EQ(js("return document.querySelector('meta[name=viewport]').content;"),
              "\"width=320,height=50,initial-scale=1,maximum-scale=1,user-scalable=0\"");
    EXPECT_EQ(js("return document.body.style.overflow;"), "\"hidden\"");

    server.answer("/show_app_ad.js", ScriptedAnswer::text("window.networkScript = 'leadbolt';", "application/javascript"));
    ASSERT_EQ(load("leadbolt", "QVAdId_LB"), "shown");
    open("leadbolt", page("QVAdId_LB"));
    // A new page has a new window object, so the mark left by the previous page cannot satisfy
    // this check.
    EXPECT_EQ(js("return window.networkScript;"), "\"leadbolt\"");
    EXPECT_EQ(js("return document.title;"), "\"ads\"");
}

void AdPagesBrowserTest::AdDealsImageIsSizedAndTheCloseButtonRemovesTheAd() {
    // The control's install store reads from this map, so the value has to be there before load().
    store["AdDealsInstallTracking"] = "true";
    // The image address carries quotes: \\\"1\\\" in C++ is \"1\" in the JSON and x="1" once
    // parsed, which the page has to escape inside src.
    server.answer("/addeals/rest/v2/campaigns/openapi",
                  ScriptedAnswer::json("[{\"adimageurl\":\"" + server.url("/c.png") +
                                       "?x=\\\"1\\\"\",\"adtrackinglink\":\"http://t.invalid/go\"}]"));
    ASSERT_EQ(load("addeals", "QVAdId_AD"), "shown");
    open("addeals", page("QVAdId_AD"));
    // The attribute count guards the escaping: a quote that ended src early would leave its
    // remainder behind as extra attributes.
    EXPECT_EQ(js("var i = document.querySelector('#adcontainer a img'); return i.getAttribute('width') + 'x' + "
                 "i.getAttribute('height') + ' ' + i.attributes.length;"),
              "\"320x50 4\"");
    EXPECT_EQ(js("return document.querySelector('#adcontainer a').getAttribute('href');"), "\"http://t.invalid/go\"");
    // The child selector picks the image directly under the container, the close button, while the
    // ad's image sits inside the link. click() runs its handler before it returns, so the same
    // script can already look for the container.
    EXPECT_EQ(js("document.querySelector('#adcontainer > img').click(); "
                 "return document.getElementById('adcontainer') === null;"),
              "true");
    // Closing takes away the container only; the body around it is still there.
    EXPECT_EQ(js("return document.body.id;"), "\"adBody\"");
}

// One browser for all pages: the cases run in one test so that ctest starts Chromium once.
TEST_F(AdPagesBrowserTest, EveryComposedPage) {
    {
        // The trace lasts as long as its block, so a failure inside shared helpers such as js() is
        // reported with the name of the case that called them.
        SCOPED_TRACE("UserAgentPageAnswers");
        UserAgentPageAnswers();
    }
    {
        // The cases share one controller and server, and each load uses an ad id of its own, so an
        // earlier banner is never mistaken for a later one.
        SCOPED_TRACE("MobFoxAndBodyPages");
        MobFoxAndBodyPages();
    }
    {
        SCOPED_TRACE("SmaatoLinkImageAndBeaconsWithEscapedValues");
        SmaatoLinkImageAndBeaconsWithEscapedValues();
    }
    {
        SCOPED_TRACE("HeadAndScriptPagesLoadTheNetworksScripts");
        HeadAndScriptPagesLoadTheNetworksScripts();
    }
    {
        SCOPED_TRACE("AdDealsImageIsSizedAndTheCloseButtonRemovesTheAd");
        AdDealsImageIsSizedAndTheCloseButtonRemovesTheAd();
    }
}

}  // namespace

/*
 * Runs the web ad controls against a scripted HTTP server and checks what they send, what page
 * they show and which error they report. A test scripts the answer for a path, then calls load,
 * which comes back as "shown" or "error:" plus the control's id. It then reads the recorded
 * requests, the page text, the debug lines or the stored values. The script has to be in place
 * before load, because loading sends the request. The server, settings, debugLines, launched and
 * store are shared with the fixture, so loops clear what they count and give each control its own
 * id.
 */
#include <map>
#include <regex>

#include "WebAdFixture.h"
#include "app/ads/MobFoxAdControl.h"
#include "app/ads/SmaatoAdControl.h"

using namespace curiola::test;
using cocos2d::AdInterfacePtr;
using cocos2d::RestApiAdControlBase;

namespace {

class WebAdNetworksTest : public WebAdFixture {};

const std::string kError = "error:QVAdId_GamePage_Top";

// ---- the base ----

TEST_F(WebAdNetworksTest, UserAgentIsLearnedOnceAndTravelsEscaped) {
    server.answer("/ads/ravirize/unit-1", ScriptedAnswer::text("<p>house</p>"));
    ASSERT_EQ(load("ravirize"), "shown");
    auto first = control();
    EXPECT_EQ(first->webView()->navigationCount(), 2) << "the user agent page, then the ad";
    // The escaped form is kept, not the plain one: slash, space and semicolon become %2F, %20 and
    // %3B, while parentheses and dots stay as they are.
    EXPECT_EQ(RestApiAdControlBase::userAgent(), "Mozilla%2F5.0%20(X11%3B%20Test)%20Curiola%2F1.0");

    // A noAd answer is enough here, since the request is what matters; the load ends in an error
    // and no page is navigated to.
    server.answer("/request.php", ScriptedAnswer::text("<response><request type=\"noAd\"/></response>"));
    ASSERT_EQ(load("mobfox", "QVAdId_Rhymes_Top"), "error:QVAdId_Rhymes_Top");
    EXPECT_EQ(control("QVAdId_Rhymes_Top")->webView()->navigationCount(), 0) << "asked at once";
    auto r = only("/request.php");
    // The raw query is compared as well as the decoded value: the agent must be escaped exactly
    // once, and the closing ampersand shows that nothing was cut off or added after it.
    EXPECT_NE(r.query.find("u=Mozilla%2F5.0%20(X11%3B%20Test)%20Curiola%2F1.0&"), std::string::npos) << r.query;
    EXPECT_EQ(r.param("u"), kAgent);
}

// The outcome string is the same for both kinds of failure, so the code is read from the debug
// log. A 204 counts as AdError although it is a success status; a normal answer with an empty body
// is NoFill.
TEST_F(WebAdNetworksTest, FailingAnswersAreAdErrorsAndEmptyOnesNoFill) {
    struct Row {
        ScriptedAnswer answer;
        const char* code;
    };
    // This body would make a good ad if it came in time, so the row can fail through its delay
    // alone.
    ScriptedAnswer late = ScriptedAnswer::text("<p>late</p>");
    late.delay = std::chrono::milliseconds(2000);
    ScriptedAnswer dropped = ScriptedAnswer::text("<p>never</p>");
    dropped.dropConnection = true;
    std::vector<Row> rows = {{ScriptedAnswer::withStatus(204), "AdError"},
                             {ScriptedAnswer::withStatus(404, "<p>x</p>"), "AdError"},
                             {ScriptedAnswer::withStatus(500, "<p>x</p>"), "AdError"},
                             {late, "AdError"},
                             {dropped, "AdError"},
                             {ScriptedAnswer::text(""), "NoFill"}};
    // The limit must stay well below the 2000 ms delay of the late answer, and has to be made
    // current before the first load. With 500 ms the request is given up about 1.5 s before that
    // answer is due.
    settings.requestTimeoutMs = 500;
    cocos2d::AdSettings::setCurrent(settings);
    int i = 0;
    for (auto& row : rows) {
        server.reset();
        server.answer("/getAd", row.answer);
        const std::string id = "QVAdId_Row_" + std::to_string(i++);
        // Cleared for each row, so that the count of one below belongs to this load and not to an
        // earlier one with the same code.
        debugLines.clear();
        EXPECT_EQ(load("mmedia", id), "error:" + id) << row.code;
        EXPECT_EQ(countLines(std::string(": ") + row.code), 1) << row.code;
    }
}

TEST_F(WebAdNetworksTest, WithoutAServerNothingIsSent) {
    // Default settings replace the fixture's, which point at the test server.
    cocos2d::AdSettings::setCurrent(cocos2d::AdSettings());
    // The platform's advertising is told to have no ad, so that a network served by it cannot end
    // as shown.
    Platform::Advertising::setAnswersNoAd(true);
    const char* networks[] = {"pubcenter", "mobfox", "smaato", "superawesome", "mmedia",
                              "startapp", "adiquity", "leadbolt", "addeals", "ravirize"};
    for (const char* n : networks) {
        const std::string id = std::string("QVAdId_") + n;
        EXPECT_EQ(load(n, id), "error:" + id) << n;
    }
    // Counted over all paths: the errors above must be reached without a single request leaving.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(WebAdNetworksTest, StopWhileTheAnswerIsHeldEndsInOneError) {
    ScriptedAnswer held = ScriptedAnswer::text("<p>x</p>");
    held.hold = true;
    server.answer("/getAd", held);
    // Created by hand because load waits for an outcome, and this test has to step in between the
    // request and its answer.
    AdInterfacePtr ad = controller->createAdControl("mmedia", "QVAdId_Held", "app", "unit", 320, 50);
    int errors = 0;
    std::string code;
    ad->addAdError([&](cocos2d::AdInterface&, const cocos2d::AdAdapterErrorEventArgs& a) {
        ++errors;
        code = a.ErrorCode;
    });
    root->Append(ad->element());  // in the page: it asks for its ad
    // Stopping earlier would test a control that has not asked yet; the server must already be
    // holding the request.
    ASSERT_TRUE(pumpUntil([&] { return server.heldCount() == 1; }));
    ad->stopAd();
    // The error has to arrive while the answer is still held back, which proves that it does not
    // come from the answer.
    ASSERT_TRUE(pumpUntil([&] { return errors > 0; }));
    server.release();
    // Lets the released answer run its course and be delivered before counting; a second error
    // from the late answer would otherwise go unseen.
    Platform::HttpClient::waitIdle(3000);
    pump();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(code, "AdError");
    ad->resumeAd();
    pump();
    EXPECT_EQ(server.requestCount(), 1u) << "resuming alone asks for nothing";
}

TEST_F(WebAdNetworksTest, OnlyATapOnAShownAdOpensAWebAddress) {
    server.answer("/ads/ravirize/unit-1", ScriptedAnswer::text("<a href='https://adv.example/p'>x</a>"));
    ASSERT_EQ(load("ravirize"), "shown");
    auto view = control()->webView();
    using Cause = Platform::WebViewNavigationStartingArgs::Cause;
    // Two conditions must both hold to open an address: the cause is a link click and the scheme
    // is http or https. The first six rows vary the address under a click; the last three keep a
    // good https address and vary the cause.
    struct Row {
        const char* uri;
        Cause cause;
        bool opens;
    } rows[] = {{"https://adv.example/p?q=1", Cause::LinkClick, true},
                {"http://adv.example/", Cause::LinkClick, true},
                {"javascript:alert(1)", Cause::LinkClick, false},
                {"file:///etc/passwd", Cause::LinkClick, false},
                {"ms-settings:privacy", Cause::LinkClick, false},
                {"", Cause::LinkClick, false},
                {"https://adv.example/auto", Cause::Script, false},
                {"https://adv.example/redirect", Cause::Redirect, false},
                {"https://adv.example/frame", Cause::PageLoad, false}};
    for (const auto& row : rows) {
        launched.clear();
        Platform::WebViewNavigationStartingArgs args;
        args.Uri = row.uri;
        args.cause = row.cause;
        // The event is raised directly, so causes such as a redirect can be tried without a page
        // that produces them.
        view->NavigationStarting.raise(*view, args);
        // Cancelled even when the address opens: the link is launched outside, and the view itself
        // must not leave the ad.
        EXPECT_TRUE(args.Cancel) << row.uri;
        EXPECT_EQ(launched.size(), row.opens ? 1u : 0u) << row.uri;
    }
    EXPECT_NE(view->content().find("adv.example/p"), std::string::npos) << "the ad page stays";
}

TEST_F(WebAdNetworksTest, LogsNameTheHostNeverTheDeviceValues) {
    server.answer("/getAd", ScriptedAnswer::text("<p>ad</p>"));
    ASSERT_EQ(load("mmedia"), "shown");
    const std::string hashed = only("/getAd").param("auid");
    // Needed before the search below: an empty string is found in any line, so a missing id would
    // make those checks fail for a misleading reason.
    ASSERT_EQ(hashed.size(), 32u);
    server.answer("/addeals/rest/v2/campaigns/openapi", ScriptedAnswer::json("[]"));
    // The empty list gives no ad and the outcome is ignored; the load is here for its log lines,
    // as this network is sent the device id unhashed.
    load("addeals", "QVAdId_Deals");
    bool sawHost = false;
    for (const auto& line : debugLines) {
        EXPECT_EQ(line.find(hashed), std::string::npos) << line;
        EXPECT_EQ(line.find("adv-id-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("/getAd?"), std::string::npos) << line;
        // At least one line must name host and port, or the test would also pass with an empty
        // log.
        sawHost = sawHost || line.find("127.0.0.1:" + std::to_string(server.port())) != std::string::npos;
    }
    EXPECT_TRUE(sawHost);
}

TEST(RestApiAdControlBaseTest, ParseIntAndFill) {
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "45s" gives 45. Text without a number gives 0, and a number too large for an int is held at
    // 2147483647 instead of wrapping.
    struct Row {
        const char* text;
        int value;
    } rows[] = {{"45", 45}, {" 45", 45}, {"45s", 45}, {"abc", 0}, {"", 0}, {"-7", -7}, {"99999999999", 2147483647}};
    for (const auto& r : rows) EXPECT_EQ(RestApiAdControlBase::parseInt(r.text), r.value) << r.text;
    // Inserted text is not scanned again: the first %s becomes the literal "%s", then %d takes "7"
    // and not the %s just put in. The last placeholder has no value left and becomes empty, which
    // gives "a%sb7c".
    EXPECT_EQ(RestApiAdControlBase::fill("a%sb%dc%s", {"%s", "7"}), "a%sb7c");
    // The user and password are dropped and the port is kept, which makes the result fit for a log
    // line.
    EXPECT_EQ(RestApiAdControlBase::hostOf("http://user:pw@ads.example:81/x?y"), "ads.example:81");
    EXPECT_EQ(RestApiAdControlBase::hostOf("nonsense"), "");
}

// ---- the networks' requests and answers ----

TEST_F(WebAdNetworksTest, MobFoxRequestAndAnswers) {
    // An ad needs a request type other than noAd, an htmlString and a clickurl; with one of them
    // missing the answer is NoFill. Text that is not complete XML is AdError, and here that
    // includes an empty body, which other networks treat as NoFill.
    struct Row {
        const char* body;
        const char* outcome;
    } rows[] = {
        {"<response><request type=\"textAd\"><htmlString><![CDATA[<b>Ad</b>]]></htmlString>"
         "<clickurl>http://c.example/</clickurl><refresh>45</refresh></request></response>",
         "shown"},
        {"<response><request type=\"noAd\"><htmlString>x</htmlString><clickurl>y</clickurl></request></response>",
         "NoFill"},
        {"<response><request type=\"textAd\"><htmlString>x</htmlString></request></response>", "NoFill"},
        {"<response><htmlString>x</htmlString><clickurl>y</clickurl></response>", "NoFill"},
        {"<response><request><htmlString>x</htmlString><clickurl>y</clickurl></request></response>", "NoFill"},
        {"<response><request type=", "AdError"},
        {"", "AdError"},
    };
    int i = 0;
    for (const auto& row : rows) {
        server.reset();
        server.answer("/request.php", ScriptedAnswer::text(row.body, "text/xml"));
        const std::string id = "QVAdId_MobFox_" + std::to_string(i++);
        debugLines.clear();
        const std::string outcome = load("mobfox", id);
        if (std::string(row.outcome) == "shown") {
            EXPECT_EQ(outcome, "shown");
            // The CDATA content must arrive as markup, unescaped, directly after the head and
            // before the script that is appended to the page.
            EXPECT_NE(page(id).find("</head>\n<b>Ad</b>    <script type = 'text/javascript'>"), std::string::npos)
                << page(id);
        } else {
            EXPECT_EQ(outcome, "error:" + id) << row.body;
            EXPECT_EQ(countLines(std::string(": ") + row.outcome), 1) << row.body;
        }
    }
    // The parameters do not depend on the answer, so the request of the last row serves for
    // checking them.
    auto r = server.requests("/request.php").back();
    EXPECT_EQ(r.param("rt"), "api");
    EXPECT_EQ(r.param("r_type"), "banner");
    EXPECT_EQ(r.param("adspace_width"), "320");
    EXPECT_EQ(r.param("adspace_height"), "50");
    EXPECT_EQ(r.param("s"), "unit-1");
    EXPECT_EQ(r.param("v"), "3.0");
    EXPECT_EQ(r.param("m"), "live");
    EXPECT_TRUE(r.hasParam("i"));
    // Parsed directly, because the interval and the click address cannot be seen from the load
    // outcome.
    auto record = cocos2d::MobFoxAdControl::readAnswer(rows[0].body);
    EXPECT_EQ(record->RefreshInterval, 45);
    EXPECT_EQ(record->ClickUrl, "http://c.example/");
    // Here htmlString and clickurl stand beside the request element instead of inside it, and
    // there is no refresh element, so the interval falls back to 30.
    EXPECT_EQ(cocos2d::MobFoxAdControl::readAnswer(
                  "<r><request type=\"t\"/><htmlString>x</htmlString><clickurl>y</clickurl></r>")
                  ->RefreshInterval,
              30);
}

TEST_F(WebAdNetworksTest, SmaatoRequestAndAnswers) {
    // The addresses hold ampersands and quotes on purpose. Parsing turns x=1&amp;y="2" into
    // x=1&y="2", and the page must escape it again to x=1&amp;y=&quot;2&quot;, or the quote would
    // end the src attribute early.
    const std::string ad =
        "<response><status>success</status><sessionid>S1</sessionid><ads><ad>"
        "<link>http://img.example/a.png?x=1&amp;y=\"2\"</link>"
        "<action target=\"http://click.example/go?a=1&amp;b=&quot;q&quot;\"/>"
        "<beacons><beacon>http://b.example/1</beacon><beacon>http://b.example/2</beacon></beacons>"
        "</ad></ads></response>";
    // Apart from the reported error, the NoFill rows each stop at a different step: no status, no
    // ads node, no ad in it, no action, and an action without a target.
    struct Row {
        std::string body;
        const char* outcome;
    } rows[] = {
        {ad, "shown"},
        {"<response><status>error</status><error><code>42</code><desc>No ad</desc></error></response>", "NoFill"},
        {"<response><sessionid>1</sessionid></response>", "NoFill"},
        {"<response><status>success</status></response>", "NoFill"},
        {"<response><status>success</status><ads></ads></response>", "NoFill"},
        {"<response><status>success</status><ads><ad><link>l</link></ad></ads></response>", "NoFill"},
        {"<response><status>success</status><ads><ad><link>l</link><action/></ad></ads></response>", "NoFill"},
        {"not xml <", "AdError"},
    };
    int i = 0;
    for (const auto& row : rows) {
        server.reset();
        server.answer("/oapi/reqAd.jsp", ScriptedAnswer::text(row.body, "text/xml"));
        const std::string id = "QVAdId_Smaato_" + std::to_string(i++);
        // The third argument travels as pub and the fourth as adspace, as the query check below
        // shows.
        const std::string outcome = load("smaato", id, "pub-9", "space-3");
        EXPECT_EQ(outcome, std::string(row.outcome) == "shown" ? "shown" : "error:" + id) << row.body;
    }
    const std::string shown = page("QVAdId_Smaato_0");
    // The beacons follow the ad image in their given order, as images inside the same link.
    EXPECT_NE(shown.find("<a rel=\"nofollow\" href=\"http://click.example/go?a=1&amp;b=&quot;q&quot;\" target =\"_blank\">"
                         "<img src=\"http://img.example/a.png?x=1&amp;y=&quot;2&quot;\" border=\"0\" width=\"320\" "
                         "height=\"50\"/>\n<img src = \"http://b.example/1\" border=\"0\"/>\n"
                         "<img src = \"http://b.example/2\" border=\"0\"/>\n</a>\n"),
              std::string::npos)
        << shown;
    auto r = server.requests("/oapi/reqAd.jsp").back();
    EXPECT_NE(r.query.find("adspace=space-3&width=320&height=50&dimension=leaderformat=richmedia&pub=pub-9&beacon=true"
                           "&device="),
              std::string::npos)
        << r.query;
    EXPECT_EQ(r.param("response"), "xml");

    // The reader is called directly from here on, since the description of a failure does not show
    // in the load outcome.
    auto error = cocos2d::SmaatoAdControl::readAnswer(rows[1].body, 320, 50);
    EXPECT_EQ(error->ErrorCode, "42");
    EXPECT_EQ(error->ErrorDescription, "No ad");
    auto noStatus = cocos2d::SmaatoAdControl::readAnswer(rows[2].body, 320, 50);
    EXPECT_EQ(noStatus->ErrorDescription, "unable to get status code in response");
    EXPECT_EQ(cocos2d::SmaatoAdControl::readAnswer(rows[3].body, 1, 1)->ErrorDescription,
              "unable to get ads node in response");
    EXPECT_EQ(cocos2d::SmaatoAdControl::readAnswer(rows[4].body, 1, 1)->ErrorDescription, "unable to get ad in response");
    // Beacons are optional. Without them the link closes right after the ad image, which takes its
    // size from the arguments, 10 by 20.
    auto noBeacons = cocos2d::SmaatoAdControl::readAnswer(
        "<r><status>success</status><ads><ad><link>l</link><action target=\"t\"/></ad></ads></r>", 10, 20);
    EXPECT_TRUE(noBeacons->HasAd);
    EXPECT_NE(noBeacons->Html.find("height=\"20\"/>\n</a>\n"), std::string::npos);
}

TEST_F(WebAdNetworksTest, SuperAwesomeRequestAndAnswers) {
    // The answer is searched as text for click_url, not read as JSON: the second row has the word
    // only inside a value and still counts as an ad.
    struct Row {
        const char* body;
        const char* outcome;
    } rows[] = {{"{\"creative\":{\"click_url\":\"http://x\"}}", "shown"},
                {"{\"note\":\"has click_url inside\"}", "shown"},
                {"{\"creative\":{}}", "NoFill"},
                {"", "NoFill"}};
    int i = 0;
    for (const auto& row : rows) {
        server.reset();
        server.answer("/v2/ad/unit-1", ScriptedAnswer::json(row.body));
        const std::string id = "QVAdId_SA_" + std::to_string(i++);
        EXPECT_EQ(load("superawesome", id), std::string(row.outcome) == "shown" ? "shown" : "error:" + id) << row.body;
    }
    auto r = server.requests("/v2/ad/unit-1").back();
    // Compared as a whole, so that an added parameter, such as a device value, fails the test.
    EXPECT_EQ(r.query, "sdkVersion=web_2.0&keywords=websdk&test=false");
    const std::string shown = page("QVAdId_SA_0");
    // The page gets its ad through a script address that carries the unit as placement; the answer
    // to the first request decides whether there is a page at all.
    EXPECT_NE(shown.find("<meta name=\"viewport\" content=\"width=320,height=50,initial-scale=1,maximum-scale=1,"
                         "user-scalable=0\"><script type=\"text/javascript\" src=\"" +
                         server.baseUrl() + "/v2/ad.js?placement=unit-1\"></script></head>\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("</body>\n   <script type = 'text/javascript'>"), std::string::npos);
}

TEST_F(WebAdNetworksTest, MMediaAndAdIquitySendTheHashedIdTwice) {
    server.answer("/getAd", ScriptedAnswer::text("<p>mm</p>"));
    ASSERT_EQ(load("mmedia"), "shown");
    auto r = only("/getAd");
    // The id is 32 lower-case hex digits, so the plain device id never appears in this parameter.
    EXPECT_TRUE(std::regex_match(r.param("auid"), std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(r.param("auid"), r.param("hdid"));
    EXPECT_EQ(r.param("apid"), "unit-1");
    EXPECT_EQ(r.param("hswd"), "320");
    EXPECT_EQ(r.param("hsht"), "50");
    EXPECT_NE(page().find("overflow:hidden;\">\n<p>mm</p></body>\n   <script"), std::string::npos) << page();

    server.answer("/mapi", ScriptedAnswer::text("<p>aq</p>"));
    ASSERT_EQ(load("adiquity", "QVAdId_AQ"), "shown");
    auto q = only("/mapi");
    // Not the unit id given to the control, which is unit-1 here as for the network above.
    EXPECT_EQ(q.param("X-ADQ-pazid"), "abcd1234-efgh5678-ij901");
    EXPECT_EQ(q.param("pazid"), q.param("X-ADQ-pazid"));
    EXPECT_EQ(q.param("hwid"), r.param("auid")) << "one device, one hashed id";
    EXPECT_EQ(q.param("odin"), q.param("hwid"));
    // Checked in the raw query, because the slash is sent unescaped and decoding would hide the
    // difference.
    EXPECT_NE(q.query.find("Content-Type=application/x-www-form-urlencoded&"), std::string::npos);
    EXPECT_EQ(q.param("plat"), "windows");
    EXPECT_EQ(q.param("app_pkg"), "orlemay.brambletonlite");
    EXPECT_EQ(q.param("app_name"), "brambleton");
    EXPECT_EQ(q.param("api"), "1.7");
    EXPECT_EQ(q.param("app"), "true");
}

TEST_F(WebAdNetworksTest, StartAppLeadBoltAndRavIrize) {
    const std::string whole = "<!DOCTYPE html><html><body>whole page</body></html>";
    // This network answers with a complete document, which must reach the view unchanged: no
    // second head, no added script.
    server.answer("/c2s/1.3/htmlads", ScriptedAnswer::text(whole));
    ASSERT_EQ(load("startapp", "QVAdId_SA", "partner-1", "prod-1"), "shown");
    EXPECT_EQ(page("QVAdId_SA"), whole);
    EXPECT_EQ(only("/c2s/1.3/htmlads").query, "sdkType=10&sdkVersion=1.0.0&partner=partner-1&prod=prod-1&adw=320&adh=50");
    // Replaces the answer for the same path; an empty document is an error here.
    server.answer("/c2s/1.3/htmlads", ScriptedAnswer::text(""));
    EXPECT_EQ(load("startapp", "QVAdId_SA2"), "error:QVAdId_SA2");

    // An empty answer is still shown, because the page consists of a script reference and does not
    // contain the answer.
    server.answer("/show_app_ad.js", ScriptedAnswer::text(""));
    ASSERT_EQ(load("leadbolt", "QVAdId_LB"), "shown");
    EXPECT_EQ(only("/show_app_ad.js").query, "section_id=123456789");
    EXPECT_EQ(page("QVAdId_LB"), "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/><title>ads</title>"
                                 "<script type=\"text/javascript\" src=\"" +
                                     server.baseUrl() +
                                     "/show_app_ad.js?section_id=123456789\"></script></head>\n<body>\n</body>\n</html>");

    // The unit is the last part of the path. An empty answer is shown too, as a page with nothing
    // in its body.
    server.answer("/ads/ravirize/house", ScriptedAnswer::text(""));
    ASSERT_EQ(load("ravirize", "QVAdId_RV", "app", "house"), "shown");
    EXPECT_NE(page("QVAdId_RV").find("<body style=\"margin:0px; padding: 0px;\">\n</body></html>\n"), std::string::npos);
}

TEST_F(WebAdNetworksTest, AdDealsTracksTheInstallUntilConfirmed) {
    // The JSON escapes hide quotes in the image address; after decoding they must be escaped for
    // HTML in the page, as must the ampersand.
    const std::string campaign =
        "[{\"adimageurl\":\"http://img.example/c.png?a=1&b=\\\"2\\\"\",\"adtrackinglink\":\"http://t.example/go\","
        "\"other\":1}]";
    server.answer("/addeals/rest/v2/campaigns/openapi", ScriptedAnswer::json(campaign));
    // Served for the first tracking request, with the standing answer below taking over from the
    // second. They differ in one blank before 200, and that blank decides, since the confirmation
    // is matched as text.
    server.answerOnce("/addeals/tracking/add", ScriptedAnswer::json("{\"respcode\": 200}"));
    server.answer("/addeals/tracking/add", ScriptedAnswer::json("{\"respcode\":200}"));

    ASSERT_EQ(load("addeals", "QVAdId_D1", "aid-1", "akey-1"), "shown");
    // The ad is shown without waiting for tracking. So the test waits for the request, then for
    // the client to go idle, then pumps to have the answer handled before it looks at the store.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(3), "/addeals/tracking/add"));
    Platform::HttpClient::waitIdle(3000);
    pump();
    EXPECT_NE(store["AdDealsInstallTracking"], "true") << "a space before 200 is no confirmation";
    auto t = server.requests("/addeals/tracking/add").front();
    // Tracking sends the device id as it is, unlike the networks that send a hash.
    EXPECT_EQ(t.param("advuid"), "adv-id-secret");
    EXPECT_EQ(t.param("aid"), "aid-1");
    EXPECT_EQ(t.param("akey"), "akey-1");
    EXPECT_EQ(t.param("usragent"), kAgent);
    // The name and the value of this parameter carry escaped blanks, so the last 16 characters of
    // the raw query are compared.
    EXPECT_EQ(t.query.substr(t.query.size() - 16), "&oapiver%20=%202");
    auto c = server.requests("/addeals/rest/v2/campaigns/openapi").front();
    EXPECT_EQ(c.param("format"), "json");
    EXPECT_EQ(c.param("ctypeid"), "3");
    EXPECT_EQ(c.param("adsize"), "320x50");
    EXPECT_EQ(c.param("testing"), "0");
    EXPECT_EQ(c.param("country"), "GB");
    EXPECT_EQ(c.param("advuid"), "adv-id-secret");
    EXPECT_TRUE(c.hasParam("lang"));
    const std::string shown = page("QVAdId_D1");
    EXPECT_NE(shown.find("<a href=\"http://t.example/go\"><img style=\"position:absolute;top:0;left:0;\" "
                         "src=\"http://img.example/c.png?a=1&amp;b=&quot;2&quot;\" width=\"320\" height=\"50\" >"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(server.baseUrl() + "/app/Resources/cancel_button.png"), std::string::npos);

    // Confirmed by the second answer; afterwards no tracking, in this run or the next.
    ASSERT_EQ(load("addeals", "QVAdId_D2", "aid-1", "akey-1"), "shown");
    // The count runs on from the first load, so two means exactly one more tracking request.
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(3), "/addeals/tracking/add"));
    Platform::HttpClient::waitIdle(3000);
    pump();
    EXPECT_EQ(store["AdDealsInstallTracking"], "true");
    attach();  // a new controller, as after a restart; the store stays
    ASSERT_EQ(load("addeals", "QVAdId_D3", "aid-1", "akey-1"), "shown");
    // Gives an unwanted tracking request time to go out, so that the count of two below means
    // something.
    Platform::HttpClient::waitIdle(3000);
    EXPECT_EQ(server.requestCount("/addeals/tracking/add"), 2u);

    // The stored mark is compared exactly: "True" is not "true", so the install is tracked a third
    // time.
    store["AdDealsInstallTracking"] = "True";
    ASSERT_EQ(load("addeals", "QVAdId_D4", "aid-1", "akey-1"), "shown");
    ASSERT_TRUE(server.waitForRequests(3, std::chrono::seconds(3), "/addeals/tracking/add"));
}

TEST_F(WebAdNetworksTest, AdDealsAnswersWithoutACampaignAreNoFill) {
    // Marked as confirmed beforehand, so that tracking requests stay out of this test.
    store["AdDealsInstallTracking"] = "true";
    // A campaign needs an object in the list with both addresses as strings. The last two bodies
    // contain the word adimageurl without such an object, so finding the word is not enough.
    const char* bodies[] = {"[]", "", "[{\"adimageurl\":\"x\"}]", "[{\"adimageurl\":1,\"adtrackinglink\":\"y\"}]",
                            "adimageurl", "[\"adimageurl\"]"};
    int i = 0;
    for (const char* body : bodies) {
        server.answer("/addeals/rest/v2/campaigns/openapi", ScriptedAnswer::json(body));
        const std::string id = "QVAdId_DN_" + std::to_string(i++);
        EXPECT_EQ(load("addeals", id), "error:" + id) << body;
        // The log is not cleared between bodies, and i has already been raised above, so it equals
        // the number of loads so far: 1 after the first body, 6 after the last.
        EXPECT_EQ(countLines(": NoFill"), i) << body;
    }
    EXPECT_EQ(server.requestCount("/addeals/tracking/add"), 0u);
}

}  // namespace

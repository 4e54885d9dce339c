#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using QvApp::Common::Url;
using QvApp::Common::Utilities;

namespace {

struct UrlCase {
    const char* uri;
    const char* protocol;
    const char* host;
    std::vector<std::pair<const char*, const char*>> params;  // key -> expected getParam
};

TEST(Url, ParsesProtocolHostAndParams) {
    const std::vector<UrlCase> cases = {
        {"potsprite://rectangle/?color=ff0000&height=20", "potsprite", "rectangle", {{"color", "ff0000"}, {"height", "20"}}},
        {"potsprite://rectangle?color=ff0000&height=20", "potsprite", "rectangle", {{"color", "ff0000"}, {"height", "20"}}},
        {"potsprite://spriteWithFrame", "potsprite", "spriteWithFrame", {{"missing", ""}}},
        {"appprotocol://page?id=Corvane.ParentPageScene", "appprotocol", "page", {{"id", "Corvane.ParentPageScene"}}},
        {"appprotocol://page?id=QuizPage&q1={id=X}&q2={id=Y7}", "appprotocol", "page",
         {{"q1", "{id=X}"}, {"q1_id", "X"}, {"q2_id", "Y7"}, {"q3_id", ""}}},
        {"appprotocol://page?id=ActivityPage&params={carType=red&speed=3}&x=1", "appprotocol", "page",
         {{"params_carType", "red"}, {"params_speed", "3"}, {"x", "1"}}},
        {"appprotocol://page?a={k=v,m=n}", "appprotocol", "page", {{"a_k", "v"}, {"a_m", "n"}}},
        {"common/scenes/bg.png", "", "", {{"id", ""}}},
        {"potsprite://rect?name=a%26b&pct=50%25", "potsprite", "rect", {{"name", "a&b"}, {"pct", "50%"}}},
        // Broken escapes are kept as written, never a crash.
        {"potsprite://rect?v=%zz&w=%4", "potsprite", "rect", {{"v", "%zz"}, {"w", "%4"}}},
        // Unclosed brace: the value runs to the end.
        {"appprotocol://page?q1={id=X&y=1", "appprotocol", "page", {{"q1", "{id=X&y=1"}, {"y", ""}}},
        {"", "", "", {{"id", ""}}},
        {"appprotocol://page?flag&=empty&id=", "appprotocol", "page", {{"flag", ""}, {"id", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        Url url(c.uri);
        EXPECT_EQ(url.getProtocol(), c.protocol);
        EXPECT_EQ(url.getHostName(), c.host);
        for (const auto& p : c.params) EXPECT_EQ(url.getParam(p.first), p.second) << p.first;
    }
}

TEST(Url, OddInputLogsOneLine) {
    std::vector<std::string> lines;
    cocos2d::setLogSink([&](const std::string& l) { lines.push_back(l); });
    Url broken("potsprite://rect?v=%zz");
    Url unclosed("appprotocol://page?q1={id=X");
    Url fine("appprotocol://page?q1={id=X}&a=%41");
    cocos2d::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(fine.getParam("a"), "A");
}

TEST(Url, AddAndUpdateRoundTripKeepingOrder) {
    Url url("potsprite://rectangle/?b=1");
    url.addParam("w", 120);
    url.addParam("s", 0.1f);
    url.addParam("neg", -3.75f);
    url.addParam("text", std::string("x&y=z%"));
    url.addParam("b", "2");  // replaces in place
    EXPECT_EQ(url.getUri(), "potsprite://rectangle/?b=2&w=120&s=0.1&neg=-3.75&text=x%26y=z%25");

    Url back(url.getUri());
    EXPECT_EQ(std::atoi(back.getParam("w").c_str()), 120);
    EXPECT_EQ(static_cast<float>(std::atof(back.getParam("s").c_str())), 0.1f);
    EXPECT_EQ(static_cast<float>(std::atof(back.getParam("neg").c_str())), -3.75f);
    EXPECT_EQ(back.getParam("text"), "x&y=z%");

    EXPECT_EQ(Url::updateParam("appprotocol://page?id=A&type=play&z=1", "type", "quiz"),
              "appprotocol://page?id=A&type=quiz&z=1");
    EXPECT_EQ(Url::updateParam("appprotocol://page?id=A", "q1", "{id=X}"), "appprotocol://page?id=A&q1={id=X}");
    Url braced(Url::updateParam("appprotocol://page?id=A", "q1", "{id=X}"));
    EXPECT_EQ(braced.getParam("q1_id"), "X");

    auto args = Utilities::getArgMap("appprotocol://page?id=P&q1={id=X}");
    EXPECT_EQ(args["id"], "P");
    EXPECT_EQ(args["q1_id"], "X");
}

}  // namespace

// Whatever was read must read back the same after writing: keys and values with separators,
// braces that do not close, escaped "=" in keys and control bytes.
TEST(Url, WritesBackWhatItRead) {
    const char* uris[] = {
        "p://k/?q1={a}&h=2&q1={b",       // a repeated key whose later value never closes its brace
        "p://k/?b%3Dc=1&d=2",             // an escaped "=" in a key
        "p://k/?a%26b=1&c=%7Bx",          // an escaped "&" in a key, an escaped brace in a value
        "p://k/?t=%00%1F%7F&u=ok",        // control bytes
        "p://k/?q1={id=X}&q2={id={Y}}",   // balanced groups stay readable
        ":///x",                          // an empty scheme and host keep their "://"
        ":///a://b?k=v",                  // ... or the path would read as a scheme of its own
        "://?a=1",
    };
    for (const char* text : uris) {
        Url first(text);
        Url second(first.getUri());
        EXPECT_EQ(second.getProtocol(), first.getProtocol()) << text << " -> " << first.getUri();
        EXPECT_EQ(second.getHostName(), first.getHostName()) << text;
        EXPECT_EQ(second.getPath(), first.getPath()) << text;
        EXPECT_EQ(second.getUri(), first.getUri()) << text;
        EXPECT_EQ(second.getParams(), first.getParams()) << text << " -> " << first.getUri();
        EXPECT_EQ(second.getParamMap(), first.getParamMap()) << text;
    }
    Url braced("p://k/?q1={id=X}");
    EXPECT_EQ(braced.getUri(), "p://k/?q1={id=X}");
    EXPECT_EQ(Url(braced.getUri()).getParam("q1_id"), "X");
}

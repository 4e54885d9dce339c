#include <httplib.h>

#include <atomic>
#include <thread>

#include "LoopbackFixture.h"

using namespace curiola::test;

namespace {

class LoopbackServerTest : public LoopbackFixture {
protected:
    httplib::Client client() {
        httplib::Client c("127.0.0.1", server.port());
        // These limits turn a stuck connection or answer into a failed result instead of a hung
        // test.
        c.set_connection_timeout(std::chrono::seconds(2));
        c.set_read_timeout(std::chrono::seconds(2));
        return c;
    }
};

TEST_F(LoopbackServerTest, ServesScriptedAnswersAndRecordsRequests) {
    ScriptedAnswer a = ScriptedAnswer::json(R"({"ok":true})");
    a.headers.push_back({"X-Trace", "one"});
    server.answer("/ad", a);
    server.answer("/post", ScriptedAnswer::withStatus(204), "POST");

    auto c = client();
    auto r = c.Get("/ad?zone=7&ua=Mozilla%2F5.0%20(X11)&empty=&flag", {{"User-Agent", "probe/1"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, R"({"ok":true})");
    EXPECT_EQ(r->get_header_value("X-Trace"), "one");
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");

    auto p = c.Post("/post", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->status, 204);
    // Only POST was scripted on that route.
    auto g = c.Get("/post");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->status, 404);

    auto reqs = server.requests("/ad");
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].query, "zone=7&ua=Mozilla%2F5.0%20(X11)&empty=&flag");
    // The raw query keeps its escapes, while param() decodes them: %2F becomes a slash and %20 a
    // space.
    EXPECT_EQ(reqs[0].param("ua"), "Mozilla/5.0 (X11)");
    EXPECT_TRUE(reqs[0].hasParam("empty"));
    EXPECT_EQ(reqs[0].header("user-agent"), "probe/1");
    auto posts = server.requests("/post");
    // The unscripted GET is recorded too, although it got a 404: POST plus GET makes two here, and
    // the one request to /ad brings the total to three.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].body, "a=1");
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(LoopbackServerTest, OddQueriesAreRecordedAsSent) {
    server.answer("/q", ScriptedAnswer::text("fine"));
    auto c = client();
    // The targets hold a bad escape, a lone percent sign, empty names, a cut-off UTF-8 sequence
    // and a repeated name.
    for (const char* target : {"/q?%zz=%&&=x&a=%E2%82", "/q?a=1&a=2&&", "/q?==="}) {
        auto r = c.Get(target);
        ASSERT_TRUE(r) << target;
        EXPECT_EQ(r->status, 200) << target;
    }
    auto reqs = server.requests("/q");
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].query, "%zz=%&&=x&a=%E2%82");
    EXPECT_EQ(reqs[1].params.count("a"), 2u);
}

TEST_F(LoopbackServerTest, OnceAnswersComeFirstThenTheStandingOne) {
    server.answer("/seq", ScriptedAnswer::text("standing"));
    // Queued after the standing answer yet served before it, in the order they were added.
    server.answerOnce("/seq", ScriptedAnswer::withStatus(500, "first"));
    server.answerOnce("/seq", ScriptedAnswer::text("second"));
    auto c = client();
    std::vector<std::string> bodies;
    for (int i = 0; i < 4; ++i) bodies.push_back(c.Get("/seq")->body);
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second", "standing", "standing"}));
    server.reset();
    EXPECT_EQ(c.Get("/seq")->status, 404);
    // The reset also cleared the record: the four earlier requests are gone and only the 404 one
    // counts.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(LoopbackServerTest, DelayedAndDroppedAnswersFailTheClient) {
    ScriptedAnswer slow = ScriptedAnswer::text("late");
    slow.delay = std::chrono::milliseconds(1500);
    server.answer("/slow", slow);
    ScriptedAnswer dropped = ScriptedAnswer::text("never sent in full");
    dropped.dropConnection = true;
    server.answer("/drop", dropped);

    // Needs its own client: the 1500 ms delay would fit within the two seconds client() allows,
    // but not within 300 ms.
    httplib::Client c("127.0.0.1", server.port());
    c.set_read_timeout(std::chrono::milliseconds(300));
    auto r = c.Get("/slow");
    EXPECT_FALSE(r);
    auto d = client().Get("/drop");
    // A dropped connection may show as no result or as an incomplete body, so either passes.
    EXPECT_TRUE(!d || d->body != "never sent in full");
    EXPECT_TRUE(server.waitForRequests(1, std::chrono::seconds(2), "/drop"));
}

TEST_F(LoopbackServerTest, HeldAnswersWaitForRelease) {
    ScriptedAnswer held = ScriptedAnswer::text("now");
    held.hold = true;
    server.answer("/held", held);
    // Stays 0 until the request ends; a failed request stores -1, so the two can be told apart.
    std::atomic<int> status{0};
    std::thread t([&] {
        auto r = client().Get("/held");
        status = r ? r->status : -1;
    });
    // Without this wait, a status of 0 could just mean that the thread had not sent its request
    // yet.
    ASSERT_TRUE(server.waitForHeld(1));
    EXPECT_EQ(status.load(), 0);
    server.release();
    t.join();
    EXPECT_EQ(status.load(), 200);
    EXPECT_EQ(server.heldCount(), 0u);
}

TEST(LoopbackServerLifetime, StopsWhileAnAnswerIsHeld) {
    LoopbackServer s;
    if (!s.start()) GTEST_SKIP() << "the loopback server did not come up: " << s.whyNotStarted();
    EXPECT_GT(s.port(), 0);
    ScriptedAnswer held = ScriptedAnswer::text("x");
    held.hold = true;
    s.answer("/held", held);
    std::thread t([&] {
        httplib::Client c("127.0.0.1", s.port());
        c.set_read_timeout(std::chrono::seconds(3));
        // The result is ignored, since the test only needs the call to return so that the thread
        // can be joined.
        c.Get("/held");
    });
    ASSERT_TRUE(s.waitForHeld(1));
    s.stop();
    t.join();
    EXPECT_FALSE(s.running());
    // Stopping a server that is already stopped must do no harm.
    s.stop();
}

}  // namespace

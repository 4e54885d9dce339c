// HttpClient against a small HTTP server on 127.0.0.1 run by the test itself: answers reach the
// callback on the thread that steps the Director, with status, headers and body; failures are
// reported in the response; requests stay alive until their answer is delivered.
#include <arpa/inet.h>
#include <link.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Director.h"
#include "base/Log.h"
#include "network/CurlLibrary.h"
#include "network/HttpClient.h"
#include "ServerReady.h"

using namespace cocos2d;
using namespace cocos2d::network;

namespace {

// What the server saw of one request.
struct Seen {
    // The headers are the raw lines after the request line, without the blank line that closes
    // them, and the body is kept as received.
    std::string method, target, headers, body;
};

// Serves HTTP/1.1 requests one connection at a time on a free loopback port. The handler turns a
// request into a full response text; a "stall" path holds the connection open without answering
// until the server stops.
class LoopbackServer {
public:
    using Handler = std::function<std::string(const Seen&)>;

    // Binds, listens and starts the serving thread, or records the reason and leaves _port at 0,
    // which is how up() reports failure. The thread is started in the body, not in the initialiser
    // list, because serve() uses _mutex and _seen, which are declared after _thread and would not
    // be constructed yet.
    explicit LoopbackServer(Handler handler) : _handler(std::move(handler)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads back which one it
        // was.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        // The chain stops at the first call that fails, so errno still belongs to that call when
        // the message is built.
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_fd, 8) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            _why = std::string("no listening socket on 127.0.0.1: ") + std::strerror(errno);
            return;
        }
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
        // If the port does not answer within five seconds the server counts as down, though its
        // thread keeps running until the destructor joins it.
        if (!curiola::test::acceptsTcp(_port, std::chrono::seconds(5), &_why)) _port = 0;
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the loops in serve(), the join waits for them, and only
        // then is the listening socket closed, so the thread never polls a closed descriptor.
        // joinable() is false when the constructor gave up before starting the thread.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_fd >= 0) ::close(_fd);
    }

    // Serving once it accepts a connection; otherwise why() says what went wrong.
    bool up() const { return _port != 0; }
    const std::string& why() const { return _why; }

    // The path is appended as it is and needs its own leading slash. An empty path gives just the
    // prefix and the port, from which the refused-connection test cuts out the port number.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // Returns a copy taken under the lock, because the serving thread may be adding entries while
    // a test looks at them.
    std::vector<Seen> seen() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _seen;
    }

private:
    // Waits up to ms milliseconds. A peer that hung up also counts as readable, so the recv that
    // follows returns 0 and the caller notices the end.
    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    void serve() {
        // Bounded: the server lives no longer than the test that owns it.
        while (!_stop) {
            // The short wait, instead of a blocking accept, lets the loop look at _stop about
            // every 20 ms.
            if (!readable(_fd, 20)) continue;
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) continue;
            Seen req;
            // A connection that closes before sending full headers is dropped here and leaves no
            // entry in _seen, so the tests can count exact requests.
            if (readRequest(c, req)) {
                {
                    // The request is recorded before it is answered. A client that has its answer
                    // will therefore find the request in seen(), and a stalled request becomes
                    // visible there while its connection is still held.
                    std::lock_guard<std::mutex> lock(_mutex);
                    _seen.push_back(req);
                }
                if (req.target == "/stall") {
                    // Hold the connection without answering until the client hangs up.
                    char b;
                    while (!_stop) {
                        // Bytes that arrive during the stall are thrown away; a result of 0 or
                        // less means the client has gone, which frees the server for its next
                        // connection.
                        if (readable(c, 20) && ::recv(c, &b, 1, 0) <= 0) break;
                    }
                } else {
                    // The handler runs on the serving thread, so a handler that touches test state
                    // would need its own locking.
                    const std::string out = _handler(req);
                    ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
                }
            }
            ::close(c);
        }
    }

    // Collects bytes until the headers and the announced body are complete, then splits them into
    // req. Returns false only if the end of the headers never came; a body cut short by a hang-up
    // is kept as far as it got.
    bool readRequest(int c, Seen& req) {
        std::string data;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        size_t contentLength = 0;
        // With waits of 50 ms, 200 rounds limit a silent client to about ten seconds.
        for (int rounds = 0; rounds < 200; ++rounds) {
            // The 4 is the length of the "\r\n\r\n" that ends the headers. Without a
            // Content-Length the expected body is 0 bytes, and reading stops right after them.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
            if (!readable(c, 50)) continue;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            // The whole buffer is searched after each read, so a terminator split across two reads
            // is still found. Once found, the position stays fixed and the length is not parsed
            // again.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                // Header names are case-insensitive, so the search runs on a lowered copy, while
                // data keeps the original spelling for req.headers.
                std::string lower = data.substr(0, headerEnd);
                for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                size_t cl = lower.find("content-length:");
                // The name and its colon take 15 characters; stoul then skips the space and stops
                // at the line break, so "content-length: 7" gives 7.
                if (cl != std::string::npos) contentLength = std::stoul(lower.substr(cl + 15));
            }
        }
        if (headerEnd == std::string::npos) return false;
        const size_t lineEnd = data.find("\r\n");
        const std::string line = data.substr(0, lineEnd);
        // The target is what lies between the first and the last space. For "GET /p HTTP/1.1"
        // these are at 3 and 6, which gives 6 - 3 - 1 = 2 characters, "/p".
        const size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
        req.method = line.substr(0, sp1);
        req.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        req.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
        req.body = data.substr(headerEnd + 4);
        return true;
    }

    Handler _handler;
    int _fd = -1;
    int _port = 0;
    std::string _why;
    // Atomic because the destructor sets it on the test's thread while the serving thread reads it
    // in its loops.
    std::atomic<bool> _stop{false};
    std::thread _thread;
    // Guards _seen, which the serving thread fills and the tests read.
    std::mutex _mutex;
    std::vector<Seen> _seen;
};

// Each line in extraHeaders must bring its own "\r\n", because the blank line that ends the
// headers is added straight after it. "Connection: close" matches serve(), which closes the socket
// after one answer.
std::string reply(int status, const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// The default handler: "/status/N" answers N, everything else 200; the body echoes the method,
// the target and the request body.
std::string echo(const Seen& r) {
    int status = 200;
    // rfind with position 0 is a prefix test. The prefix is 8 characters long, so "/status/404"
    // leaves "404"; anything not starting with a number there would make stoi throw.
    if (r.target.rfind("/status/", 0) == 0) status = std::stoi(r.target.substr(8));
    // The space before the body is there even when the body is empty, so a plain GET echoes with a
    // trailing space.
    return reply(status, r.method + " " + r.target + " " + r.body, "X-Curiola: yes\r\n");
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink takes a lock because lines may be logged from a thread other than the test's.
        // It captures this, so TearDown has to remove it before the fixture goes away.
        cocos2d::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_logMutex);
            _logs.push_back(line);
        });
        Director::getInstance()->setFixedDeltaTime(1.0f / 60.0f);
        _client = HttpClient::getInstance();
        _client->setTimeoutForConnect(5);
        _client->setTimeoutForRead(10);
    }
    void TearDown() override {
        // The client goes first, so that no transfer can add new answers while the remaining
        // frames run and the director is reset.
        HttpClient::destroyInstance();
        // Let dropped answers release their requests.
        for (int i = 0; i < 3; ++i) Director::getInstance()->mainLoop();
        Director::getInstance()->reset();
        cocos2d::setLogSink(nullptr);
    }

    // Steps frames until done() or about ten seconds of frames have passed.
    bool pumpUntil(const std::function<bool()>& done) {
        // 2000 rounds with a 5 ms sleep make the ten seconds. _inFrame is true only during
        // mainLoop, which lets a callback check that it was called from inside a frame.
        for (int i = 0; i < 2000 && !done(); ++i) {
            _inFrame = true;
            Director::getInstance()->mainLoop();
            _inFrame = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more because the loop ends on its counter without looking at what the last
        // frame brought.
        return done();
    }

    // The caller owns the returned request and releases it after handing it to the client.
    HttpRequest* makeRequest(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        return request;
    }

    size_t logCount() {
        std::lock_guard<std::mutex> lock(_logMutex);
        return _logs.size();
    }

    HttpClient* _client = nullptr;
    bool _inFrame = false;
    std::mutex _logMutex;
    std::vector<std::string> _logs;
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyOnTheRenderThread) {
    LoopbackServer server(echo);
    if (!server.up()) GTEST_SKIP() << "the loopback server did not come up: " << server.why();
    // Sent as given: the doubled slash and the dot segment reach the server untouched.
    const std::string path = "/v2//me/../x?fields=a,b";
    HttpRequest* request = makeRequest(server.url(path));
    request->setHeaders({"Accept: application/json", "X-Extra: 7"});
    request->setTag("me");

    bool called = false;
    const auto renderThread = std::this_thread::get_id();
    // The callback captures locals by reference, so the test has to pump frames until it has run
    // before those locals go out of scope.
    request->setResponseCallback([&](HttpClient* client, HttpResponse* response) {
        called = true;
        EXPECT_EQ(std::this_thread::get_id(), renderThread);
        EXPECT_TRUE(_inFrame) << "delivered outside a Director frame";
        EXPECT_EQ(client, _client);
        // The request outlived its sender's release.
        EXPECT_EQ(response->getHttpRequest(), request);
        EXPECT_STREQ(response->getHttpRequest()->getTag(), "me");
        EXPECT_TRUE(response->isSucceed());
        EXPECT_EQ(response->getResponseCode(), 200);
        const std::vector<char>& body = *response->getResponseData();
        // The echoed body ends in a space because this GET has no request body.
        EXPECT_EQ(std::string(body.begin(), body.end()), "GET " + path + " ");
        const std::vector<char>& header = *response->getResponseHeader();
        EXPECT_NE(std::string(header.begin(), header.end()).find("X-Curiola: yes"), std::string::npos);
    });
    _client->send(request);
    request->release();  // the client keeps it alive until delivery

    ASSERT_TRUE(pumpUntil([&] { return called; }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, path);
    EXPECT_NE(seen[0].headers.find("Accept: application/json"), std::string::npos);
    EXPECT_NE(seen[0].headers.find("X-Extra: 7"), std::string::npos);
}

TEST_F(HttpClientTest, MethodsBodiesAndStatusCodes) {
    LoopbackServer server(echo);
    if (!server.up()) GTEST_SKIP() << "the loopback server did not come up: " << server.why();
    struct Case {
        HttpRequest::Type type;
        std::string path, data, method;
        bool succeed;
        long code;
    };
    const std::vector<Case> cases = {
        {HttpRequest::Type::GET, "/status/204", "", "GET", true, 204},
        {HttpRequest::Type::POST, "/p", "a=1&b=2", "POST", true, 200},
        {HttpRequest::Type::POST, "/empty", "", "POST", true, 200},
        {HttpRequest::Type::PUT, "/u", "{\"k\":1}", "PUT", true, 200},
        {HttpRequest::Type::DELETE, "/d", "", "DELETE", true, 200},
        {HttpRequest::Type::GET, "/status/404", "", "GET", false, 404},
        {HttpRequest::Type::GET, "/status/500", "", "GET", false, 500},
    };
    int delivered = 0;
    std::vector<std::string> order;
    for (const Case& c : cases) {
        HttpRequest* request = makeRequest(server.url(c.path), c.type);
        // Cases without data never call setRequestData, so the "/empty" row covers a POST with no
        // body set.
        if (!c.data.empty()) request->setRequestData(c.data.data(), c.data.size());
        // The case is copied into the callback, which runs long after this loop iteration; the
        // counters stay shared by reference.
        request->setResponseCallback([&, c](HttpClient*, HttpResponse* response) {
            ++delivered;
            order.push_back(c.path);
            EXPECT_EQ(response->isSucceed(), c.succeed) << c.path;
            EXPECT_EQ(response->getResponseCode(), c.code) << c.path;
            // An HTTP error status counts as a failure with an error text, yet it keeps its real
            // code, unlike a failed transfer, which reports 0.
            if (!c.succeed) {
                EXPECT_NE(std::string(response->getErrorBuffer()), "") << c.path;
            }
            // A 204 answer has no body by definition, so the client is not expected to hand over
            // the text the server sends with it.
            if (c.code != 204) {
                const std::vector<char>& body = *response->getResponseData();
                // An error status keeps its body.
                EXPECT_EQ(std::string(body.begin(), body.end()), c.method + " " + c.path + " " + c.data) << c.path;
            }
        });
        _client->send(request);
        request->release();
    }
    // This has to hold before order is indexed below, since a missing delivery would leave it
    // shorter than cases.
    ASSERT_TRUE(pumpUntil([&] { return delivered == static_cast<int>(cases.size()); }));
    // Queued requests run one after another, in order.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(order[i], cases[i].path);
    // Each target appears once in the table, so a request the server saw is checked against
    // exactly its own row.
    for (const Seen& s : server.seen()) {
        for (const Case& c : cases) {
            if (c.path == s.target) {
                EXPECT_EQ(s.method, c.method);
            }
        }
    }
}

TEST_F(HttpClientTest, TransferFailuresAreReportedNotThrown) {
    // A port that was just free and is now closed: the connection is refused.
    int closedPort;
    {
        LoopbackServer probe(echo);
        if (!probe.up()) GTEST_SKIP() << "the loopback server did not come up: " << probe.why();
        closedPort = std::stoi(probe.url("").substr(17));
    }
    struct Case {
        std::string url;
    };
    // Three ways to fail before any HTTP status exists: a refused connection, an unsupported
    // scheme and an empty URL.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x?token=secret"},
        {"notaprotocol://nowhere"},
        {""},
    };
    int delivered = 0;
    for (const Case& c : cases) {
        HttpRequest* request = makeRequest(c.url);
        request->setResponseCallback([&, c](HttpClient*, HttpResponse* response) {
            ++delivered;
            EXPECT_FALSE(response->isSucceed()) << c.url;
            EXPECT_EQ(response->getResponseCode(), 0) << c.url;
            EXPECT_NE(std::string(response->getErrorBuffer()), "") << c.url;
            EXPECT_TRUE(response->getResponseData()->empty()) << c.url;
        });
        // These requests do not go through send(), so the test counts the answers and does not
        // check their order.
        _client->sendImmediate(request);
        request->release();
    }
    ASSERT_TRUE(pumpUntil([&] { return delivered == static_cast<int>(cases.size()); }));
    std::lock_guard<std::mutex> lock(_logMutex);
    // One log line is expected per failure, and none may contain the query string of the first
    // URL.
    EXPECT_EQ(_logs.size(), cases.size());
    for (const std::string& line : _logs) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(HttpClientTest, DestroyAbortsTransfersInFlightWithoutCallingBack) {
    LoopbackServer server(echo);
    if (!server.up()) GTEST_SKIP() << "the loopback server did not come up: " << server.why();
    bool called = false;
    HttpRequest* request = makeRequest(server.url("/stall"));
    request->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
    _client->send(request);
    request->release();
    // Wait until the server holds the connection, then tear the client down under it.
    for (int i = 0; i < 400 && server.seen().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server records a request before stalling on it, so one entry means the transfer really
    // is in flight.
    ASSERT_EQ(server.seen().size(), 1u);
    // The destroy has to return although no answer will come. It also has to drop the connection:
    // the server handles one at a time and could not reach the "/ok" request below while the stall
    // lasts.
    HttpClient::destroyInstance();
    // A few frames give a wrongly queued answer the chance to arrive before the check.
    for (int i = 0; i < 3; ++i) Director::getInstance()->mainLoop();
    EXPECT_FALSE(called);

    // A new client works as before.
    _client = HttpClient::getInstance();
    HttpRequest* again = makeRequest(server.url("/ok"));
    again->setResponseCallback([&](HttpClient*, HttpResponse* response) { called = response->isSucceed(); });
    _client->send(again);
    again->release();
    EXPECT_TRUE(pumpUntil([&] { return called; }));
}

// Nothing links libcurl: a program maps it (and the TLS, LDAP and Kerberos libraries it brings)
// only once a transfer needs it. Each test runs in a process of its own.
TEST_F(HttpClientTest, LibcurlIsMappedOnlyWhenATransferNeedsIt) {
    // Walks the shared objects loaded in this process and looks for libcurl in their paths. The
    // callback returns 0 to carry on to the next object, and the name is tested first because it
    // can be null.
    auto mapped = [] {
        bool found = false;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                if (info->dlpi_name && std::strstr(info->dlpi_name, "libcurl")) *static_cast<bool*>(data) = true;
                return 0;
            },
            &found);
        return found;
    };
    // SetUp has already created the client and set its timeouts, so this also shows that neither
    // step opens the library.
    ASSERT_FALSE(curlLibraryOpened());
    EXPECT_FALSE(mapped()) << "a library this program links brings libcurl in at start";

    LoopbackServer server(echo);
    if (!server.up()) GTEST_SKIP() << "the loopback server did not come up: " << server.why();
    HttpRequest* request = makeRequest(server.url("/first"));
    bool called = false;
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        called = true;
        EXPECT_TRUE(response->isSucceed());
    });
    _client->send(request);
    request->release();
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_TRUE(curlLibraryOpened());
    EXPECT_TRUE(mapped());
}

}  // namespace

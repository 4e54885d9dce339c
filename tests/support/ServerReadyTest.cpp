// Waiting for the servers tests start: an Xvfb is used only once its display accepts a connection,
// also when it gives its number in pieces or another X server runs beside it, and one that never
// comes up is given up with the reason; a TCP port counts once it accepts.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ServerReady.h"

using curiola::test::acceptsTcp;
using curiola::test::acceptsX;
using curiola::test::OwnXvfb;

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The program of that name on PATH, or "".
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// The interpreter for the stand-ins: the system's own when there is one (a wrapper found first on
// PATH may need PATH itself, and may be slow to start).
std::string python() {
    if (::access("/usr/bin/python3", X_OK) == 0) return "/usr/bin/python3";
    return onPath("python3");
}

int displayNumber(const std::string& display) { return std::atoi(display.c_str() + 1); }

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A folder put first on PATH while the object lives, holding stand-ins for Xvfb.
class FakePath {
public:
    FakePath() {
        char dir[] = "/tmp/curiola-fake-path-XXXXXX";
        if (::mkdtemp(dir)) _dir = dir;
        const char* path = std::getenv("PATH");
        _saved = path ? path : "";
    }
    ~FakePath() {
        setenv("PATH", _saved.c_str(), 1);
        std::error_code ec;
        if (!_dir.empty()) fs::remove_all(_dir, ec);
    }
    // An executable "Xvfb" in the folder running `script` with python3.
    void xvfb(const std::string& python, const std::string& script) {
        const std::string file = _dir + "/Xvfb";
        std::ofstream(file) << "#!" << python << "\n" << script;
        ::chmod(file.c_str(), 0755);
    }
    // Only the folder on PATH, or the folder before the rest.
    void use(bool only) { setenv("PATH", (only ? _dir : _dir + ":" + _saved).c_str(), 1); }

private:
    std::string _dir;
    std::string _saved;
};

// The arguments after -displayfd's value, and the descriptor, as a stand-in reads them.
const char* kReadArguments = R"(import os, signal, subprocess, sys, time
at = sys.argv.index("-displayfd")
fd = int(sys.argv[at + 1])
rest = sys.argv[1:at] + sys.argv[at + 2:]
)";

}  // namespace

// Xvfb writes its number and then the newline; a reader that lets the pipe go after the digits
// makes the second write fail, and Xvfb then gives up. The stand-in runs the real server and passes
// its number on in two writes a moment apart, giving up the same way.
TEST(OwnXvfbTest, ReadsTheWholeNumberBeforeLettingThePipeGo) {
    const std::string real = onPath("Xvfb"), python = ::python();
    if (real.empty() || python.empty()) GTEST_SKIP() << "needs Xvfb and python3";
    FakePath fake;
    fake.xvfb(python, std::string(kReadArguments) + "REAL = \"" + real + R"("
r, w = os.pipe()
server = subprocess.Popen([REAL, "-displayfd", str(w)] + rest, pass_fds=(w,))
os.close(w)
def stop(*_):
    server.terminate()
    server.wait()
    sys.exit(0)
signal.signal(signal.SIGTERM, stop)
number = b""
while not number.endswith(b"\n"):
    part = os.read(r, 16)
    if not part:
        sys.exit(1)
    number += part
os.write(fd, number[:-1])
time.sleep(0.5)
try:
    os.write(fd, b"\n")
except BrokenPipeError:
    server.terminate()
    server.wait()
    sys.exit(1)
os.close(fd)
server.wait()
)");
    fake.use(false);
    const std::string before = environment("DISPLAY");
    std::string shown;
    {
        OwnXvfb xvfb;
        ASSERT_TRUE(xvfb.running()) << xvfb.whyNot();
        shown = xvfb.display();
        EXPECT_EQ(environment("DISPLAY"), shown);
        // Past the stand-in's pause: a server whose newline could not be written is gone by now.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string why;
        EXPECT_TRUE(acceptsX(displayNumber(shown), milliseconds(2000), &why)) << shown << ": " << why;
    }
    EXPECT_EQ(environment("DISPLAY"), before) << "DISPLAY is given back";
}

// Another X server on the machine (here one more of our own, beside it) is never taken for ours:
// each gets a display of its own, and both accept connections.
TEST(OwnXvfbTest, StartsBesideAnotherXServer) {
    if (onPath("Xvfb").empty()) GTEST_SKIP() << "needs Xvfb";
    pid_t server = -1;
    {
        OwnXvfb other;
        ASSERT_TRUE(other.running()) << other.whyNot();
        OwnXvfb ours;
        ASSERT_TRUE(ours.running()) << ours.whyNot();
        server = ours.pid();
        EXPECT_NE(ours.display(), other.display());
        EXPECT_EQ(environment("DISPLAY"), ours.display());
        EXPECT_TRUE(acceptsX(displayNumber(ours.display()), milliseconds(2000)));
        EXPECT_TRUE(acceptsX(displayNumber(other.display()), milliseconds(2000)));
    }
    // (Its display number may already be another test's server: the process is what is checked.)
    EXPECT_EQ(::kill(server, 0), -1) << "the server stops with its owner";
}

// A server that never comes up is given up, each attempt within its patience, with the reason; it
// leaves DISPLAY as it was.
TEST(OwnXvfbTest, GivesUpWithTheReasonWhenNoServerComesUp) {
    const std::string python = ::python();
    if (python.empty()) GTEST_SKIP() << "needs python3";
    struct Case {
        const char* label;
        std::string script;  // empty: no Xvfb on PATH at all
        const char* reason;
    };
    const Case cases[] = {
        {"not installed", "", "Xvfb is not installed"},
        {"ends without a number", "import sys\nsys.exit(3)\n", "ended without giving its display number"},
        {"a number with nothing behind it", std::string(kReadArguments) + R"(n = 9000 + os.getpid() % 500
while os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
    n += 1
os.write(fd, b"%d\n" % n)
os.close(fd)
time.sleep(60)
)",
         "did not accept a connection in time"},
        {"a number and no newline", std::string(kReadArguments) + "os.write(fd, b\"42\")\ntime.sleep(60)\n",
         "gave no display number in time"},
    };
    const std::string before = environment("DISPLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakePath fake;
        if (!c.script.empty()) fake.xvfb(python, c.script);
        fake.use(c.script.empty());
        const auto start = std::chrono::steady_clock::now();
        // Patience enough for a fake server in python to start on a loaded two-core machine (at
        // half a second, a busy CI run saw the number-giving fake give nothing in time).
        OwnXvfb xvfb("320x240x24", milliseconds(2500));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(xvfb.running());
        EXPECT_NE(xvfb.whyNot().find(c.reason), std::string::npos) << xvfb.whyNot();
        EXPECT_LT(took, std::chrono::seconds(60)) << "bounded by the patience of a few attempts";
        EXPECT_EQ(environment("DISPLAY"), before);
    }
}

// A port counts once it accepts: a listening socket at once, a closed one never (with the reason).
TEST(AcceptsTcpTest, AListeningPortAcceptsAndAClosedOneIsRefused) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    std::string why;
    EXPECT_FALSE(acceptsTcp(port, milliseconds(100), &why)) << "bound but not listening";
    EXPECT_NE(why.find(std::to_string(port)), std::string::npos) << why;
    ASSERT_EQ(::listen(fd, 4), 0);
    EXPECT_TRUE(acceptsTcp(port, milliseconds(1000), &why)) << why;
    ::close(fd);
    EXPECT_FALSE(acceptsTcp(port, milliseconds(100), &why));
    EXPECT_NE(why.find("refused"), std::string::npos) << why;
}

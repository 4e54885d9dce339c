#include "ServerReady.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace curiola::test {

namespace {

using Clock = std::chrono::steady_clock;

// How many Xvfb are tried before giving up.
constexpr int kXvfbAttempts = 3;

void say(std::string* why, const std::string& text) {
    if (why) *why = text;
}

int remainingMs(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Connects to the X server's local socket: the abstract one first, then the one in the file system
// (as Xlib and xcb do). The socket, or -1 with the error in `why`.
int connectX(int display, std::string* why) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    for (bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            say(why, std::string("no socket: ") + std::strerror(errno));
            return -1;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
        std::memcpy(address.sun_path + offset, path.c_str(), path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
        say(why, "connecting to " + path + ": " + std::strerror(errno));
        ::close(fd);
    }
    return -1;
}

// Sends the X connection setup (no authorization) and reads the server's first answer byte:
// 1 accepted, 0 refused, 2 more authentication wanted; -1 when none came in time.
int setupAnswer(int fd, Clock::time_point until, std::string* why) {
    const uint16_t one = 1;
    unsigned char request[12] = {};
    request[0] = *reinterpret_cast<const unsigned char*>(&one) == 1 ? 'l' : 'B';
    const uint16_t major = 11;
    std::memcpy(request + 2, &major, sizeof major);  // in the byte order just named
    if (::send(fd, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) {
        say(why, std::string("sending the connection setup: ") + std::strerror(errno));
        return -1;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, remainingMs(until)) <= 0) {
        say(why, "no answer to the connection setup");
        return -1;
    }
    unsigned char head[8] = {};
    const ssize_t n = ::recv(fd, head, sizeof head, 0);
    if (n <= 0) {
        say(why, "the connection closed before the setup answer");
        return -1;
    }
    if (head[0] == 0) {
        // The reason follows the fixed 8 bytes, head[1] bytes long.
        std::string reason(head[1], '\0');
        if (!reason.empty() && ::recv(fd, &reason[0], reason.size(), MSG_WAITALL) <= 0) reason.clear();
        say(why, "the server refused the connection: " + reason);
    } else if (head[0] == 2) {
        say(why, "the server asks for authentication");
    }
    return head[0];
}

}  // namespace

bool acceptsTcp(int port, std::chrono::milliseconds timeout, std::string* why) {
    const Clock::time_point until = Clock::now() + timeout;
    while (true) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            say(why, std::string("no socket: ") + std::strerror(errno));
            return false;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const int error = errno;
        ::close(fd);
        if (connected) return true;
        say(why, "127.0.0.1:" + std::to_string(port) + " does not accept a connection: " + std::strerror(error));
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool acceptsX(int display, std::chrono::milliseconds timeout, std::string* why) {
    const Clock::time_point until = Clock::now() + timeout;
    while (true) {
        const int fd = connectX(display, why);
        if (fd >= 0) {
            const int answer = setupAnswer(fd, until, why);
            ::close(fd);
            if (answer == 1) return true;
        }
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

OwnXvfb::OwnXvfb(const std::string& screen, std::chrono::milliseconds patience) {
    for (int attempt = 0; attempt < kXvfbAttempts; ++attempt) {
        if (startOnce(screen, patience)) break;
        if (_whyNot == "Xvfb is not installed") break;
    }
    if (!running()) return;
    const char* previous = std::getenv("DISPLAY");
    _hadDisplay = previous != nullptr;
    if (previous) _previousDisplay = previous;
    setenv("DISPLAY", _display.c_str(), 1);
}

OwnXvfb::~OwnXvfb() {
    if (!running()) return;
    if (_hadDisplay) setenv("DISPLAY", _previousDisplay.c_str(), 1);
    else unsetenv("DISPLAY");
    stop();
}

bool OwnXvfb::startOnce(const std::string& screen, std::chrono::milliseconds patience) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        _whyNot = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    // Everything the child needs is made before the fork: it only execs.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The server goes when the test does, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) _exit(1);
        ::fcntl(fds[1], F_SETFD, 0);  // the one descriptor the server inherits
        ::execvp("Xvfb", argv.data());
        _exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        _whyNot = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    _pid = pid;

    // The number, then a newline: the pipe stays open until the newline is in (Xvfb writes them one
    // after the other and gives up when the second cannot be written).
    std::string number;
    bool whole = false, closed = false;
    const Clock::time_point numberBy = Clock::now() + patience;
    while (!whole && !closed) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, remainingMs(numberBy)) <= 0) break;
        char buffer[16];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        closed = n <= 0;
        for (ssize_t i = 0; i < n && !whole; ++i) {
            if (buffer[i] == '\n') whole = true;
            else number += buffer[i];
        }
    }
    ::close(fds[0]);
    const bool digits = !number.empty() && number.size() < 6 &&
                        number.find_first_not_of("0123456789") == std::string::npos;
    if (!whole || !digits) {
        // A pipe closed without the number is a server on its way out: its end is waited for a
        // moment, to tell why.
        int status = 0;
        bool ended = false;
        for (int i = 0; i < (closed ? 100 : 1) && !ended; ++i) {
            ended = ::waitpid(_pid, &status, WNOHANG) == _pid;
            if (!ended && closed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended) _pid = -1;
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 127) _whyNot = "Xvfb is not installed";
        else if (ended) _whyNot = "Xvfb ended without giving its display number (" + number + ")";
        else _whyNot = "Xvfb gave no display number in time (read \"" + number + "\")";
        stop();
        return false;
    }

    // Up once the display accepts a connection; a server that ends meanwhile is not waited for.
    const int display = std::atoi(number.c_str());
    const Clock::time_point acceptBy = Clock::now() + patience;
    std::string why;
    while (true) {
        if (acceptsX(display, std::chrono::milliseconds(200), &why)) {
            _display = ":" + number;
            return true;
        }
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            _whyNot = "Xvfb on :" + number + " ended before accepting a connection (" + why + ")";
            return false;
        }
        if (Clock::now() >= acceptBy) {
            _whyNot = "Xvfb on :" + number + " did not accept a connection in time (" + why + ")";
            stop();
            return false;
        }
    }
}

void OwnXvfb::stop() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    // Bounded: a server that ignores the request is killed.
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
            _pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
}

}  // namespace curiola::test

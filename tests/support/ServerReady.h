#pragma once

// Servers a test starts for itself (an X server, a web server, a driver on a port) are used only
// once they accept a connection: every wait here is bounded, and what was seen last is told back so
// that a test which cannot get its server skips saying why instead of going on without one.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace curiola::test {

// True once a TCP connection to 127.0.0.1:port is accepted, trying until `timeout` has passed;
// otherwise false, with the last refusal in `why`.
bool acceptsTcp(int port, std::chrono::milliseconds timeout, std::string* why = nullptr);

// True once the X server of display number `display` completes an X connection setup on its local
// socket, trying until `timeout` has passed; otherwise false, with what was seen last in `why`.
bool acceptsX(int display, std::chrono::milliseconds timeout, std::string* why = nullptr);

// An Xvfb of the caller's own, started when made and stopped when destroyed. It picks a free
// display itself (-displayfd): no number is guessed, so another X server on the machine, or another
// test starting one at the same moment, is never taken for it. It counts as running once its display
// accepts a connection; one that gives no number, dies or does not accept within its time is
// stopped and another started, a few times over, before giving up with the reason. While it runs,
// DISPLAY names it (DISPLAY is given back when it stops).
class OwnXvfb {
public:
    // `screen` as Xvfb's -screen 0 takes it: "<width>x<height>x<depth>". Each attempt has
    // `patience` to give its display number and as long again to accept a connection.
    explicit OwnXvfb(const std::string& screen = "320x240x24",
                     std::chrono::milliseconds patience = std::chrono::seconds(15));
    ~OwnXvfb();
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

    bool running() const { return _pid > 0; }
    // ":<n>" while running.
    const std::string& display() const { return _display; }
    // The server's process while running.
    pid_t pid() const { return _pid; }
    // Why it is not running (the last attempt's failure).
    const std::string& whyNot() const { return _whyNot; }

private:
    bool startOnce(const std::string& screen, std::chrono::milliseconds patience);
    void stop();

    pid_t _pid = -1;
    std::string _display;
    std::string _whyNot;
    bool _hadDisplay = false;
    std::string _previousDisplay;
};

}  // namespace curiola::test

#pragma once

// One headless Chromium for every page check of a test program, driven through chromedriver's
// WebDriver protocol: the browser starts with a fresh profile, no background traffic, and a host
// resolver that knows only 127.0.0.1, so a page reaches nothing but the loopback server.

#include <sys/types.h>

#include <memory>
#include <string>

namespace curiola::test {

class HeadlessBrowser {
public:
    // The browser of this process, started on first use; null (with the reason in `why`) when
    // chromium or chromedriver is missing or does not start.
    static HeadlessBrowser* shared(std::string& why);
    ~HeadlessBrowser();

    bool navigate(const std::string& url);
    // Runs a script in the page and returns its JSON result as text ("" on a WebDriver error,
    // with the error in lastError()).
    std::string execute(const std::string& script);
    const std::string& lastError() const { return _error; }

private:
    HeadlessBrowser() = default;
    bool start(std::string& why);
    // chromedriver on _port; false (with the reason) when it cannot be spawned.
    bool startDriver(const char* driver, std::string& why);
    // Whether chromedriver still runs (one that ended is reaped).
    bool driverRuns();
    void stopDriver();
    std::string post(const std::string& path, const std::string& body, int& status);

    pid_t _driver = -1;
    int _port = 0;
    std::string _session;
    std::string _profile;
    std::string _error;
};

}  // namespace curiola::test

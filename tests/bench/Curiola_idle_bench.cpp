// What a page left alone costs, in CPU-seconds per wall-second (1.0 = one core busy all the time),
// all threads of the process counted (the GL rasterizer's too):
//   - Offscreen: the whole program in this process on a pbuffer, frames on the clock at 60 per
//     second as the window's render loop runs them; the home page, and the fixture quiz waiting for
//     a touch; and, for reference, the home page with every frame drawn whole.
//   - Window: the program as its own process in a 1366 x 768 window, the home page and a shipped
//     quiz waiting for a touch; beside the program's figure, the X server's (it copies every frame
//     the program shows). On the display in DISPLAY, or else on an Xvfb of its own (skipped when
//     there is neither).
// CURIOLA_IDLE_SECONDS: the span measured (default 10 s). CURIOLA_IDLE_STARTUP: the time the windowed
// program is given to start and settle before the span (default 40 s).

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "HeadlessHarness.h"
#include "ServerReady.h"
#include "QuizFixture.h"
#include "base/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kQuizUri = "appprotocol://scene/?id=PlayGroundPage&q1={id=ColorTheObjects}";

double envSeconds(const char* name, double fallback) {
    const char* v = std::getenv(name);
    const double d = v && *v ? std::atof(v) : 0.0;
    return d > 0.0 ? d : fallback;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Frames on the clock, 60 per second, for `seconds`.
void runOnTheClock(QvApp::HeadlessHarness& harness, double seconds) {
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    while (Clock::now() < end) {
        harness.step(1);
        next += interval;
        std::this_thread::sleep_until(next);
    }
}

void idleOffscreen(benchmark::State& state, const std::string& uri, bool skipUnchanged = true) {
    curiola::test::InstallFixtureQuiz fixture;
    QvApp::HeadlessHarness::Options options;
    options.uri = uri;
    QvApp::HeadlessHarness harness(options);
    if (!harness.started()) {
        state.SkipWithError("the program did not start offscreen");
        return;
    }
    cocos2d::Director::getInstance()->setFixedDeltaTime(0.0f);  // the clock, as in the window
    cocos2d::Director::getInstance()->setSkipUnchangedFrames(skipUnchanged);
    runOnTheClock(harness, 3.0);                                 // the page comes in and settles
    const double span = envSeconds("CURIOLA_IDLE_SECONDS", 10.0);
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        const double cpu0 = processCpuSeconds();
        const auto t0 = Clock::now();
        runOnTheClock(harness, span);
        cpu = processCpuSeconds() - cpu0;
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["cpu_per_wall"] = wall > 0.0 ? cpu / wall : 0.0;
}

// The X server the windowed runs use: the one of DISPLAY, or an Xvfb started for this benchmark.
class XServer {
public:
    XServer() {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) {
            _name = display;
            _serverPid = serverPid(_name);
        } else {
            // On a display it picks itself, used once it accepts a connection.
            _own = std::make_unique<curiola::test::OwnXvfb>("1366x768x24");
            if (_own->running()) {
                _name = _own->display();
                _serverPid = _own->pid();
            }
        }
    }
    const std::string& name() const { return _name; }
    // Why there is none.
    std::string whyNot() const { return _own ? _own->whyNot() : "no DISPLAY"; }
    // The server's process (from its lock file), or -1 when it cannot be told.
    pid_t server() const { return _serverPid; }

private:

    static pid_t serverPid(const std::string& name) {
        if (name.size() < 2 || name[0] != ':') return -1;
        std::ifstream lock("/tmp/.X" + std::to_string(std::atoi(name.c_str() + 1)) + "-lock");
        long pid = -1;
        return lock >> pid ? static_cast<pid_t>(pid) : -1;
    }

    std::string _name;
    std::unique_ptr<curiola::test::OwnXvfb> _own;
    pid_t _serverPid = -1;
};

XServer& xserver() {
    static XServer d;
    return d;
}

// utime + stime of another process, in seconds.
double childCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void idleWindow(benchmark::State& state, const std::string& uri) {
    const XServer& x = xserver();
    if (x.name().empty()) {
        state.SkipWithError(("no display: " + x.whyNot()).c_str());
        return;
    }
    const char* bin = std::getenv("CURIOLA_BINARY_DIR");
    const std::string program = std::string(bin && *bin ? bin : CURIOLA_BENCH_BINARY_DIR) + "/bin/Curiola";
    char dataDir[] = "/tmp/curiola-idle-benchXXXXXX";
    if (!mkdtemp(dataDir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const double startup = envSeconds("CURIOLA_IDLE_STARTUP", 40.0);
    const double span = envSeconds("CURIOLA_IDLE_SECONDS", 10.0);
    double cpu = 0.0, serverCpu = -1.0, wall = 0.0;
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", x.name().c_str(), 1);
            if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
            if (uri.empty())
                execl(program.c_str(), program.c_str(), "--data-dir", dataDir, static_cast<char*>(nullptr));
            else
                execl(program.c_str(), program.c_str(), "--data-dir", dataDir, "--uri", uri.c_str(),
                      static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) {
            state.SkipWithError("fork failed");
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(startup));
        const double cpu0 = childCpuSeconds(pid);
        const double server0 = x.server() > 0 ? childCpuSeconds(x.server()) : -1.0;
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(span));
        const double cpu1 = childCpuSeconds(pid);
        const double server1 = x.server() > 0 ? childCpuSeconds(x.server()) : -1.0;
        if (server0 >= 0.0 && server1 >= 0.0) serverCpu = server1 - server0;
        wall = std::chrono::duration<double>(Clock::now() - t0).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (cpu0 < 0.0 || cpu1 < 0.0) {
            state.SkipWithError("the program ended before the span");
            return;
        }
        cpu = cpu1 - cpu0;
    }
    state.counters["cpu_per_wall"] = wall > 0.0 ? cpu / wall : 0.0;
    if (serverCpu >= 0.0 && wall > 0.0) state.counters["xserver_cpu_per_wall"] = serverCpu / wall;
}

void BM_IdleOffscreen_HomePage(benchmark::State& state) { idleOffscreen(state, ""); }
void BM_IdleOffscreen_QuizWaiting(benchmark::State& state) { idleOffscreen(state, kQuizUri); }
void BM_IdleOffscreen_HomePageEveryFrameDrawn(benchmark::State& state) { idleOffscreen(state, "", false); }
void BM_IdleWindow_HomePage(benchmark::State& state) { idleWindow(state, ""); }
void BM_IdleWindow_QuizWaiting(benchmark::State& state) { idleWindow(state, kQuizUri); }

BENCHMARK(BM_IdleOffscreen_HomePage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleOffscreen_QuizWaiting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleOffscreen_HomePageEveryFrameDrawn)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleWindow_HomePage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IdleWindow_QuizWaiting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

// The monkey run: every quiz key and activity key the factory answers (and the fixture quiz) is
// opened in turn and given seeded random taps, drags and cancelled touches, with back and home
// pressed now and then, for a bounded number of frames. Nothing may crash or hang, and no key may
// flood the log. It grows with the factory: a family's quizzes join once their entries are in.
//
// Settings (environment):
//   CURIOLA_MONKEY_RUN_FRAMES  frames of the whole run, shared out evenly over the keys (default
//                              6000); each key gets at most 240 (4 s of play) and at least 60, so the
//                              run's length holds while families join and every key still takes
//                              some ten taps and drags or more
//   CURIOLA_MONKEY_FRAMES      frames per key, in place of the share
//   CURIOLA_MONKEY_SEED        the run's seed (default 1); each key's moves come from it and the key
//   CURIOLA_MONKEY_KEYS        comma-separated keys to run alone (quiz names, activity node keys, "fixture")
//   CURIOLA_MONKEY_LOG_LINES   most log lines one key may write (default 300)
//   CURIOLA_MONKEY_HANG_SECONDS  a frame that takes longer than this is a hang (default 60)
// Before each key the run prints "monkey: key <key> seed <seed> frames <n>", so a crash names them;
// rerun one key with CURIOLA_MONKEY_KEYS=<key> CURIOLA_MONKEY_SEED=<seed> CURIOLA_MONKEY_FRAMES=<n>.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "GameFixtureQuiz.h"
#include "GameSteps.h"
#include "base/Director.h"
#include "base/Log.h"
#include "framework/QuizFactoryTables.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

const char* const kFixtureKey = "fixture";
const char* const kFixtureOpensAs = "ScratchTheItems";  // key 103: in the catalogue, no class of its own

int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    return end && *end == '\0' && n > 0 ? static_cast<int>(n) : fallback;
}

std::vector<std::string> chosenKeys() {
    std::vector<std::string> keys;
    const char* value = std::getenv("CURIOLA_MONKEY_KEYS");
    if (!value) return keys;
    std::stringstream list(value);
    for (std::string key; std::getline(list, key, ',');)
        if (!key.empty()) keys.push_back(key);
    return keys;
}

// One key of the run: what it is called, the link that opens it, and whether it is a quiz.
struct MonkeyKey {
    std::string key;
    std::string link;
    bool quiz = true;
};

// Every key the factory answers with a class, the fixture first.
std::vector<MonkeyKey> allKeys() {
    namespace Tables = QvApp::Common::QuizFactoryTables;
    std::vector<MonkeyKey> keys = {{kFixtureKey, quizLink(kFixtureOpensAs), true}};
    for (const auto& [key, quizClass] : Tables::quizClasses()) keys.push_back({quizClass.quizName, quizLink(quizClass.quizName), true});
    for (const auto& [nodeKey, creator] : Tables::nodeCreators())
        if (nodeKey.rfind("Playfold.", 0) == 0) keys.push_back({nodeKey, nodeLink(nodeKey), false});
    // The activity page's three activities, opened by the page link (they have no key of their own).
    for (const char* page : {"CarSelectionActivityLayerV1", "CarRacingActivityLayerV1", "PianoActivityLayerV1"})
        keys.push_back({std::string("ActivityPage.") + page, nodeLink(std::string("ActivityPage&name=") + page), false});
    const std::vector<std::string> chosen = chosenKeys();
    if (chosen.empty()) return keys;
    std::vector<MonkeyKey> picked;
    for (const auto& k : keys)
        for (const auto& c : chosen)
            if (k.key == c) picked.push_back(k);
    return picked;
}

// Frames each key is played: the run's frames shared out over the keys, within bounds.
constexpr int kMostFramesPerKey = 240;
constexpr int kLeastFramesPerKey = 60;
int framesPerKey(size_t keyCount) {
    const int chosen = setting("CURIOLA_MONKEY_FRAMES", 0);
    if (chosen > 0) return chosen;
    const int run = setting("CURIOLA_MONKEY_RUN_FRAMES", 6000);
    const int share = static_cast<int>(run / std::max<size_t>(keyCount, 1));
    return std::clamp(share, kLeastFramesPerKey, kMostFramesPerKey);
}

uint32_t keySeed(uint32_t seed, const std::string& key) {
    uint32_t h = 2166136261u ^ seed;  // FNV-1a over the key, from the run's seed
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
}

// Aborts the run, naming the key and seed, when no frame ends within the allowed time.
class HangWatch {
public:
    explicit HangWatch(int seconds) : _limit(seconds), _thread([this] { watch(); }) {}
    ~HangWatch() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    void at(const std::string& what) {
        std::lock_guard<std::mutex> lock(_mutex);
        _what = what;
        ++_beats;
    }
    void beat() {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_beats;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(_mutex);
        unsigned long last = _beats;
        while (!_stop) {
            _wake.wait_for(lock, std::chrono::seconds(_limit));
            if (_stop) break;
            if (_beats == last) {
                std::fprintf(stderr, "monkey: %s hangs: no frame ended in %d s\n", _what.c_str(), _limit);
                std::fflush(stderr);
                std::abort();
            }
            last = _beats;
        }
    }

    int _limit;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::string _what;
    unsigned long _beats = 0;
    bool _stop = false;
    std::thread _thread;
};

// Random moves of a child's hand over the key's scene until its frames are spent.
class Monkey {
public:
    Monkey(GameSession& session, HangWatch& watch, uint32_t seed) : _session(session), _watch(watch), _random(seed) {}

    void play(const MonkeyKey& key, int frames) {
        _frames = 0;
        int opens = 0;
        while (_frames < frames) {
            if (opens == 0 || left(key)) {
                if (opens == kMostOpens) break;  // it keeps leaving: enough of it
                ++opens;
                QvApp::Services::Navigator::navigateToUri(key.link);
                step(2);
                continue;
            }
            act();
        }
    }

private:
    static constexpr int kMostOpens = 4;

    bool left(const MonkeyKey& key) const {
        if (key.quiz) return _session.controller() == nullptr;
        return QvApp::Services::Navigator::getCurrentUri() != key.link;
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            _session.step();
            _watch.beat();
        }
        _frames += frames;
    }

    cocos2d::Vec2 anywhere() {
        const cocos2d::Size size = cocos2d::Director::getInstance()->getWinSize();
        std::uniform_real_distribution<float> x(0.0f, size.width), y(0.0f, size.height);
        return {x(_random), y(_random)};
    }

    void act() {
        auto& harness = _session.harness();
        const int roll = std::uniform_int_distribution<int>(0, 99)(_random);
        if (roll < 40) {
            harness.tap(anywhere());
            _frames += 2;
        } else if (roll < 65) {
            const int moves = std::uniform_int_distribution<int>(2, 10)(_random);
            const cocos2d::Vec2 from = anywhere();
            harness.drag(from, anywhere(), moves);
            _frames += moves + 2;
        } else if (roll < 70) {
            const cocos2d::Vec2 from = anywhere();
            harness.touchDown(from);
            harness.touchMove(from.lerp(anywhere(), 0.5f));
            harness.touchCancel(from);
            _frames += 3;
        } else if (roll < 72) {
            harness.pressBack();
            _frames += 2;
        } else if (roll < 74) {
            if (cocos2d::Node* home = _session.find("homeButton")) {
                harness.tapNode(home);
                _frames += 2;
            }
        } else {
            step(std::uniform_int_distribution<int>(1, 8)(_random));
            return;
        }
        _watch.beat();
    }

    GameSession& _session;
    HangWatch& _watch;
    std::mt19937 _random;
    int _frames = 0;
};

}  // namespace

// The line a tracing sprite logs for each point it paints.
constexpr const char* kTracePaintedLine = "AttributeQuizBaseSprite::traceIt:visit";

TEST(GamesMonkey, EveryKeyTakesRandomTapsDragsBackAndHomeWithoutCrashHangOrLogFlood) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const uint32_t seed = static_cast<uint32_t>(setting("CURIOLA_MONKEY_SEED", 1));
    const int mostLogLines = setting("CURIOLA_MONKEY_LOG_LINES", 300);
    const std::vector<MonkeyKey> keys = allKeys();
    ASSERT_FALSE(keys.empty()) << "CURIOLA_MONKEY_KEYS names no key the factory answers";
    const int frames = framesPerKey(keys.size());

    HangWatch watch(setting("CURIOLA_MONKEY_HANG_SECONDS", 60));
    watch.at("start-up");
    GameSession session("");
    ASSERT_TRUE(session.started());

    for (const MonkeyKey& key : keys) {
        const uint32_t moves = keySeed(seed, key.key);
        std::fprintf(stderr, "monkey: key %s seed %u frames %d\n", key.key.c_str(), seed, frames);
        std::fflush(stderr);
        watch.at("key " + key.key + " seed " + std::to_string(seed));
        SCOPED_TRACE("key " + key.key + " seed " + std::to_string(seed));

        std::unique_ptr<InstallGameFixtureQuiz> fixture;
        if (key.key == kFixtureKey) fixture = std::make_unique<InstallGameFixtureQuiz>();
        QvApp::Common::Utilities::setRandomSeed(moves);

        size_t lines = 0;
        std::string firstLines;
        cocos2d::setLogSink([&](const std::string& line) {
            // A tracing sprite logs each point it paints: a long scribble is many lines, not a flood.
            if (line.find(kTracePaintedLine) != std::string::npos) return;
            if (++lines <= 5) firstLines += "\n  " + line;
        });
        Monkey(session, watch, moves).play(key, frames);
        cocos2d::setLogSink(nullptr);
        EXPECT_LE(lines, static_cast<size_t>(mostLogLines)) << "log flood; first lines:" << firstLines;

        QvApp::Services::Navigator::navigateToHome();
        session.step(2);
        watch.beat();
    }
}

}  // namespace curiola::games

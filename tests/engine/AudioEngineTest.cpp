// SimpleAudioEngine on SDL's dummy driver: playback state, overlapping effects, ids, volumes and
// bad input. Sounds are generated here (and encoded to mp3 when lame is available).
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

using CocosDenshion::SimpleAudioEngine;
namespace fs = std::filesystem;

namespace {

// Low byte first, since RIFF numbers are little-endian; writing byte by byte gives the same file
// on a host of either byte order.
void put16(std::ofstream& f, uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
// The low half goes first for the same reason, and the comma operator guarantees that order.
void put32(std::ofstream& f, uint32_t v) { put16(f, uint16_t(v & 0xffff)), put16(f, uint16_t(v >> 16)); }

// A mono 16-bit PCM sine tone.
void writeWav(const std::string& path, int sampleRate, float seconds, float hz) {
    // The product is truncated to whole samples: 22050 Hz for 0.2 s gives 4410, and for 2 s gives
    // 44100.
    const uint32_t n = uint32_t(sampleRate * seconds);
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36, plus two
    // bytes per sample: 36 + 4410 * 2 = 8856 for the short tone.
    put32(f, 36 + n * 2);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    // Format tag 1 is uncompressed PCM; the 1 after it is the channel count. The later rate and
    // alignment fields must agree with one channel of two bytes per sample.
    put16(f, 1);
    put16(f, 1);
    put32(f, uint32_t(sampleRate));
    put32(f, uint32_t(sampleRate * 2));
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, n * 2);
    for (uint32_t i = 0; i < n; ++i) {
        // A peak of 8000 stays well inside the 16-bit range. The cast goes through int16_t because
        // converting a negative float straight to an unsigned type is undefined, while int16_t to
        // uint16_t keeps the bit pattern.
        put16(f, uint16_t(int16_t(8000 * std::sin(6.2831853f * hz * float(i) / float(sampleRate)))));
    }
}

class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must run before anything opens the audio device. The final 0 means a driver already set
        // in the environment is kept.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("curiola-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        writeWav((dir_ / "tone.wav").string(), 22050, 0.2f, 440.0f);
        writeWav((dir_ / "long.wav").string(), 22050, 2.0f, 330.0f);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test reads it.
        std::ofstream((dir_ / "broken.wav").string()) << "this is not audio";
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the suite's teardown.
        fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        // Installed before the engine is fetched, so lines logged while it opens are collected
        // too. The lambda holds this, so it must be removed before the fixture dies.
        cocos2d::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        audio_ = SimpleAudioEngine::getInstance();
    }
    void TearDown() override {
        // The engine ends while the sink is still in place, so lines logged during the shutdown
        // reach a live logs_. Ending it here also means no sound carries over into the next test.
        SimpleAudioEngine::end();
        cocos2d::setLogSink(nullptr);
    }
    static std::string path(const char* name) { return (dir_ / name).string(); }

    // Static because the suite set-up runs before any fixture object exists; the tests share these
    // files and only add to them.
    static fs::path dir_;
    std::vector<std::string> logs_;
    SimpleAudioEngine* audio_ = nullptr;
};
fs::path AudioEngineTest::dir_;

TEST_F(AudioEngineTest, EffectsOverlapAndAreControlledById) {
    const std::string tone = path("tone.wav");
    // Looped, because a 0.2 s tone could otherwise end by itself and make the checks below depend
    // on timing.
    unsigned a = audio_->playEffect(tone.c_str(), true);
    unsigned b = audio_->playEffect(tone.c_str(), true);
    // 0 is the id of a failed play, so the test stops here rather than go on with ids that name
    // nothing.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio_->isEffectPlaying(a));
    EXPECT_TRUE(audio_->isEffectPlaying(b));

    audio_->pauseEffect(a);
    EXPECT_TRUE(audio_->isEffectPaused(a));
    EXPECT_FALSE(audio_->isEffectPaused(b));
    audio_->resumeEffect(a);
    EXPECT_FALSE(audio_->isEffectPaused(a));

    audio_->stopEffect(a);
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    EXPECT_TRUE(audio_->isEffectPlaying(b));

    // The freed channel is reused; the stale id must not reach the new sound there.
    unsigned c = audio_->playEffect(tone.c_str(), true);
    ASSERT_NE(c, 0u);
    audio_->stopEffect(a);
    audio_->pauseEffect(a);
    EXPECT_TRUE(audio_->isEffectPlaying(c));
    EXPECT_FALSE(audio_->isEffectPaused(c));

    audio_->pauseAllEffects();
    EXPECT_TRUE(audio_->isEffectPaused(b));
    EXPECT_TRUE(audio_->isEffectPaused(c));
    audio_->resumeAllEffects();
    EXPECT_FALSE(audio_->isEffectPaused(b));

    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(b));
    EXPECT_FALSE(audio_->isEffectPlaying(c));
    // Opening the device may log a line, but if anything was logged, the first line has to mention
    // the dummy driver.
    EXPECT_TRUE(logs_.empty() || logs_.front().find("dummy") != std::string::npos);
}

TEST_F(AudioEngineTest, RelativeNamesResolveThroughSearchPathsAndShareOneCacheEntry) {
    // The search path goes into the shared FileUtils instance, which is why the test destroys that
    // instance at its end.
    cocos2d::FileUtils::getInstance()->addSearchPath(dir_.string());
    unsigned a = audio_->playEffect("tone.wav", true);
    unsigned b = audio_->playEffect(path("tone.wav").c_str(), true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Both names reach the same cached sound, so unloading by either stops both.
    audio_->unloadEffect("tone.wav");
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    EXPECT_FALSE(audio_->isEffectPlaying(b));
    audio_->playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    cocos2d::FileUtils::destroyInstance();
}

TEST_F(AudioEngineTest, ManyOverlappingEffectsAllPlayAndUnloadStopsThem) {
    const std::string tone = path("tone.wav");
    std::vector<unsigned> ids;
    // Eighty is far beyond the 8 channels SDL_mixer starts with, so the engine has to get more
    // rather than refuse or cut off a sound. The fourth argument runs from -1.0 to 0.975 in steps
    // of 0.025.
    for (int i = 0; i < 80; ++i) ids.push_back(audio_->playEffect(tone.c_str(), true, 1.0f, -1.0f + i / 40.0f, 0.5f));
    for (unsigned id : ids) {
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(audio_->isEffectPlaying(id));
    }
    audio_->unloadEffect(tone.c_str());
    for (unsigned id : ids) EXPECT_FALSE(audio_->isEffectPlaying(id));
    // Unloaded data is decoded again on the next play.
    EXPECT_NE(audio_->playEffect(tone.c_str()), 0u);
}

TEST_F(AudioEngineTest, BackgroundMusicStates) {
    const std::string music = path("long.wav");
    audio_->preloadBackgroundMusic(music.c_str());
    // Preloading must load the track without starting it.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic(music.c_str(), true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    // A paused track counts as not playing, so this query alone cannot tell paused from stopped.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->rewindBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // Effects play beside the music.
    unsigned fx = audio_->playEffect(path("tone.wav").c_str(), true);
    EXPECT_TRUE(audio_->isEffectPlaying(fx));
    audio_->stopAllEffects();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // A stopped track can be played again with or without releasing its data.
    audio_->playBackgroundMusic(music.c_str(), true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic(music.c_str(), false);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheMixer) {
    struct Case {
        float set, expect;
        int mixer;
    };
    // SDL_mixer volumes run from 0 to 128 in whole steps: 0.3 * 128 = 38.4 is cut to 38, and 1.5
    // is first clamped to 1.0, giving 128.
    for (Case c : {Case{0.3f, 0.3f, 38}, Case{1.5f, 1.0f, 128}, Case{-0.2f, 0.0f, 0}, Case{1.0f, 1.0f, 128}}) {
        audio_->setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), c.expect);
        // Passing -1 reads the mixer's volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.set;
        audio_->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), c.expect);
    }
    // A playing effect follows the effects volume, scaled by its own gain.
    audio_->setEffectsVolume(1.0f);
    // Leaves the effect started next as the only one playing, so the channel search below can find
    // no other.
    audio_->stopAllEffects();
    unsigned id = audio_->playEffect(path("tone.wav").c_str(), true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    int channel = -1;
    // The engine's id is not a mixer channel, so the channel is found by asking each one.
    // Mix_AllocateChannels(-1) only returns the current count.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (Mix_Playing(ch)) channel = ch;
    }
    ASSERT_GE(channel, 0);
    // 1.0 (effects volume) * 0.5 (own gain) * 128 = 64; halving the effects volume below gives 32
    // on the channel that is already playing.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    audio_->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
}

TEST_F(AudioEngineTest, BadFilesLogOnceAndGiveNoId) {
    struct Case {
        std::string file;
    };
    for (const Case& c : {Case{path("missing.wav")}, Case{path("broken.wav")}}) {
        // Cleared before each call, so the count of one belongs to that call alone: the effect and
        // the music path must each report the bad file.
        logs_.clear();
        EXPECT_EQ(audio_->playEffect(c.file.c_str()), 0u) << c.file;
        EXPECT_EQ(logs_.size(), 1u) << c.file;
        logs_.clear();
        audio_->playBackgroundMusic(c.file.c_str(), true);
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying()) << c.file;
        EXPECT_EQ(logs_.size(), 1u) << c.file;
    }
    // Null, an id never given out, the failure id 0 and a file that was never loaded must all be
    // harmless; only the first has a result to check.
    EXPECT_EQ(audio_->playEffect(nullptr), 0u);
    audio_->stopEffect(12345);
    audio_->pauseEffect(0);
    audio_->unloadEffect(path("missing.wav").c_str());
}

TEST_F(AudioEngineTest, Mp3MusicAndEffects) {
    // The shell returns non-zero when the encoder is not found; the test is then skipped, not
    // failed.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not on the PATH";
    const std::string wav = path("long.wav"), mp3 = path("long.mp3");
    const std::string cmd = "lame --quiet '" + wav + "' '" + mp3 + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    audio_->playBackgroundMusic(mp3.c_str(), true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    unsigned id = audio_->playEffect(mp3.c_str(), true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio_->isEffectPlaying(id));
}

TEST_F(AudioEngineTest, EndClosesAndTheEngineReopens) {
    unsigned id = audio_->playEffect(path("tone.wav").c_str(), true);
    EXPECT_NE(id, 0u);
    audio_->playBackgroundMusic(path("long.wav").c_str(), true);
    SimpleAudioEngine::end();
    // The old pointer must not be used after end(), so the instance is fetched again.
    audio_ = SimpleAudioEngine::getInstance();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // An id from before end() must not match a sound in the reopened engine.
    EXPECT_FALSE(audio_->isEffectPlaying(id));
    EXPECT_NE(audio_->playEffect(path("tone.wav").c_str(), true), 0u);
}

// A program opens the device ahead, on its own thread, and goes on with its start-up: the first
// getInstance() takes that engine over; an end() before anyone took it closes it.
TEST_F(AudioEngineTest, DeviceOpenedAheadIsTakenOverOrClosed) {
    // SetUp has already created an engine, and opening ahead does nothing while one is open.
    SimpleAudioEngine::end();
    SimpleAudioEngine::openInBackground();
    SimpleAudioEngine::openInBackground();  // already opening: nothing more
    audio_ = SimpleAudioEngine::getInstance();
    EXPECT_EQ(SimpleAudioEngine::getInstance(), audio_);
    unsigned id = audio_->playEffect(path("tone.wav").c_str(), true);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio_->isEffectPlaying(id));
    SimpleAudioEngine::openInBackground();  // open already: nothing
    EXPECT_EQ(SimpleAudioEngine::getInstance(), audio_);
    EXPECT_TRUE(audio_->isEffectPlaying(id));

    SimpleAudioEngine::end();
    SimpleAudioEngine::openInBackground();
    SimpleAudioEngine::end();  // closes the engine no one took
    audio_ = SimpleAudioEngine::getInstance();
    EXPECT_NE(audio_->playEffect(path("tone.wav").c_str(), false), 0u);
}

}  // namespace

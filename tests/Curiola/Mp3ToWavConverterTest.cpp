/*
 * Tests the MP3 to WAV conversion end to end, on files in a temporary directory made anew for each
 * test. Input is synthesised with LAME, written to disk and converted, and the result is read back
 * as raw bytes and checked against the WAV layout at fixed offsets. The cases cover header fields
 * and length, channel order, a leading ID3v2 tag, and failures, where an existing output file must
 * survive unchanged.
 */
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Mp3ToWavConverter.h"

using QvApp::Common::convertMp3ToWav;
using QvApp::Common::findMp3AudioStart;

namespace {

// A file that can't be opened gives an empty vector, not an error, so callers check the size or
// compare the content.
std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
// 24 would not fit a signed int. There is no bounds check: at + 3 must lie inside the vector.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Encodes `seconds` of a sine tone with libmp3lame, so the fixture needs no binary files.
std::vector<uint8_t> encodeTone(int channels, int rate, double seconds) {
    lame_t enc = lame_init();
    lame_set_num_channels(enc, channels);
    lame_set_in_samplerate(enc, rate);
    lame_set_out_samplerate(enc, rate);
    lame_set_mode(enc, channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(enc, 64);
    // Without this LAME puts an info frame ahead of the sound; here the stream starts with audio
    // frames.
    lame_set_bWriteVbrTag(enc, 0);
    lame_init_params(enc);
    const int n = static_cast<int>(rate * seconds);
    std::vector<short> left(n), right(n);
    for (int i = 0; i < n; ++i) {
        left[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
        right[i] = static_cast<short>(8000 * std::sin(2 * M_PI * 660.0 * i / rate));
    }
    // LAME's worst case for one call is 1.25 * n + 7200 bytes, and the second 7200 leaves room for
    // the flush. For 0.1 s at 44100 Hz, n is 4410 and the buffer 19912 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * n + 7200 + 7200));
    int written = lame_encode_buffer(enc, left.data(), right.data(), n, out.data(), static_cast<int>(out.size()));
    // The encoder holds back samples until a frame is full, so without the flush the end of the
    // tone would be lost.
    int flushed = lame_encode_flush(enc, out.data() + written, static_cast<int>(out.size()) - written);
    lame_close(enc);
    out.resize(static_cast<size_t>(written + flushed));
    return out;
}

class Mp3ToWavTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // literal.
        char pattern[] = "/tmp/mp3wavXXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

}  // namespace

TEST_F(Mp3ToWavTest, HeaderAndSampleCountMatchTheInput) {
    struct Case {
        int channels;
        int rate;
        double seconds;
    } cases[] = {{2, 44100, 1.0}, {1, 22050, 0.5}, {1, 44100, 0.1}};  // the last one is under 20480 bytes
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.rate << " Hz, " << c.seconds << " s");
        writeAll(path("in.mp3"), encodeTone(c.channels, c.rate, c.seconds));
        ASSERT_TRUE(convertMp3ToWav(path("in.mp3"), path("out.wav")));
        auto wav = readAll(path("out.wav"));
        ASSERT_GE(wav.size(), 44u);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 16), 16u);
        EXPECT_EQ(le16(wav, 20), 1u);
        EXPECT_EQ(le16(wav, 22), c.channels);
        EXPECT_EQ(le32(wav, 24), static_cast<uint32_t>(c.rate));
        EXPECT_EQ(le32(wav, 28), static_cast<uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(le16(wav, 32), c.channels * 2);
        EXPECT_EQ(le16(wav, 34), 16u);
        EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
        const uint32_t dataSize = le32(wav, 40);
        EXPECT_EQ(dataSize, wav.size() - 44);
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data.
        EXPECT_EQ(le32(wav, 4), dataSize + 36);
        // The decoder adds the encoder's delay and padding: at most a few frames more than the input.
        const double frames = dataSize / (2.0 * c.channels);
        const double expected = c.rate * c.seconds;
        EXPECT_GE(frames, expected);
        // For one second at 44100 Hz this allows 44100 to 48132 frames.
        EXPECT_LE(frames, expected + 3 * 1152 + 576);
    }
}

TEST_F(Mp3ToWavTest, StereoIsInterleavedLeftFirst) {
    writeAll(path("in.mp3"), encodeTone(2, 44100, 0.5));
    ASSERT_TRUE(convertMp3ToWav(path("in.mp3"), path("out.wav")));
    auto wav = readAll(path("out.wav"));
    // Left is 440 Hz, right 660 Hz: count zero crossings of each channel over the middle of the file.
    const size_t frames = (wav.size() - 44) / 4;
    // A stereo frame takes 4 bytes, left sample first: channel 1 of frame 10 lies at 44 + 40 + 2 =
    // 86. The cast to int16_t brings back the sign that the crossing count needs.
    auto sample = [&](size_t frame, int ch) {
        return static_cast<int16_t>(le16(wav, 44 + frame * 4 + static_cast<size_t>(ch) * 2));
    };
    int crossings[2] = {0, 0};
    // Starting a quarter of the way in keeps the encoder's delay and padding out of the count.
    const size_t from = frames / 4, to = from + 22050 / 2;  // a quarter second
    for (int ch = 0; ch < 2; ++ch)
        for (size_t f = from + 1; f < to; ++f)
            if ((sample(f - 1, ch) < 0) != (sample(f, ch) < 0)) ++crossings[ch];
    // A sine changes sign twice per period, so a quarter second gives about 220 crossings on the
    // left and 330 on the right. Swapped channels would miss by 110, far beyond the tolerance of
    // 6.
    EXPECT_NEAR(crossings[0], 2 * 440 / 4, 6);
    EXPECT_NEAR(crossings[1], 2 * 660 / 4, 6);
}

TEST_F(Mp3ToWavTest, Id3v2TagIsSkipped) {
    auto mp3 = encodeTone(1, 44100, 0.3);
    // A 300-byte tag body: size 300 = 2 * 128 + 44 in 7-bit groups.
    std::vector<uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 2, 44};
    tagged.insert(tagged.end(), 300, 0xFF);  // 0xFF bytes would look like frame syncs if not skipped
    tagged.insert(tagged.end(), mp3.begin(), mp3.end());
    writeAll(path("tagged.mp3"), tagged);
    // The audio starts after the 10-byte tag header and the 300-byte body.
    EXPECT_EQ(findMp3AudioStart(path("tagged.mp3")), 310);
    writeAll(path("plain.mp3"), mp3);
    EXPECT_EQ(findMp3AudioStart(path("plain.mp3")), 0);

    ASSERT_TRUE(convertMp3ToWav(path("tagged.mp3"), path("tagged.wav")));
    ASSERT_TRUE(convertMp3ToWav(path("plain.mp3"), path("plain.wav")));
    EXPECT_EQ(readAll(path("tagged.wav")), readAll(path("plain.wav")));
}

TEST_F(Mp3ToWavTest, FailuresReportFalseAndKeepAnEarlierWav) {
    const std::vector<uint8_t> earlier = {'k', 'e', 'e', 'p'};
    // The create flag tells a missing input from one that exists; 0x11 bytes never contain the run
    // of set bits that opens an MP3 frame.
    struct Case {
        const char* name;
        std::vector<uint8_t> content;
        bool create;
    } cases[] = {
        {"missing input", {}, false},
        {"no decodable frame", std::vector<uint8_t>(5000, 0x11), true},
        {"too short to tell", {'I', 'D'}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path("in.mp3").c_str());
        if (c.create) writeAll(path("in.mp3"), c.content);
        writeAll(path("out.wav"), earlier);
        EXPECT_FALSE(convertMp3ToWav(path("in.mp3"), path("out.wav")));
        EXPECT_EQ(readAll(path("out.wav")), earlier);
        EXPECT_FALSE(std::ifstream(path("out.wav.part")).good());
    }
    // The input is valid this time, so only the missing output directory can make the conversion
    // fail.
    writeAll(path("in.mp3"), encodeTone(1, 22050, 0.2));
    EXPECT_FALSE(convertMp3ToWav(path("in.mp3"), path("no-such-dir/out.wav")));
}

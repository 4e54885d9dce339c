/*
 * Turns an mp3 into a WAV in one pass. The converter skips a leading ID3v2 tag, sets up LAME, then
 * reads the file in chunks, decoding each and appending its samples to a temporary file. The
 * format and length are known only after decoding, so a provisional header goes first and is
 * overwritten at the end. Only then is the file renamed to its target.
 */
#include "Mp3ToWavConverter.h"

#include <lame/lame.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Log.h"

namespace QvApp {
namespace Common {

namespace {

// Also the upper limit for the data size: the RIFF size adds 36 to it, and 0xFFFFFFD0 + 36 =
// 0xFFFFFFF4 still fits in 32 bits.
constexpr uint32_t kPlaceholderDataSize = 0xFFFFFFD0u;
constexpr long kSmallFileLimit = 20480;
// An MP3 frame holds at most 1152 samples per channel, and the decoder returns at most one frame
// per call, so the PCM buffers need this size.
constexpr size_t kFrameSamples = 1152;

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void putLe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Writes the low byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void putLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool writeHeader(FILE* out, uint32_t dataSize, int channels, int sampleRate) {
    uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size counts everything after its own field: the other 36 header bytes plus the
    // data.
    putLe32(h + 4, dataSize + 36u);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    putLe32(h + 16, 16);
    putLe16(h + 20, 1);
    putLe16(h + 22, static_cast<uint16_t>(channels));
    putLe32(h + 24, static_cast<uint32_t>(sampleRate));
    // Bytes per second at two bytes a sample: 44100 Hz stereo gives 176400, with a block size of 4
    // below.
    putLe32(h + 28, static_cast<uint32_t>(sampleRate) * static_cast<uint32_t>(channels) * 2u);
    putLe16(h + 32, static_cast<uint16_t>(channels * 2));
    putLe16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    putLe32(h + 40, dataSize);
    return std::fwrite(h, 1, sizeof(h), out) == sizeof(h);
}

// Decodes one chunk: the first call feeds the bytes, the following ones drain decoded frames.
long decodeChunk(hip_t hip, unsigned char* bytes, size_t count, mp3data_struct* header, std::vector<int16_t>& left,
                 std::vector<int16_t>& right) {
    short pcmLeft[kFrameSamples];
    short pcmRight[kFrameSamples];
    long total = 0;
    int n = hip_decode1_headers(hip, bytes, count, pcmLeft, pcmRight, header);
    // Zero means the decoder needs more input and a negative value is an error; both end this
    // chunk, and the caller goes on with the next.
    while (n > 0) {
        left.insert(left.end(), pcmLeft, pcmLeft + n);
        right.insert(right.end(), pcmRight, pcmRight + n);
        total += n;
        n = hip_decode1_headers(hip, bytes, 0, pcmLeft, pcmRight, header);
    }
    return total;
}

// Interleaves the channels as little-endian 16-bit samples. The right channel is read only for
// stereo and must then be as long as the left.
bool writeSamples(FILE* out, const std::vector<int16_t>& left, const std::vector<int16_t>& right, int channels) {
    std::vector<uint8_t> bytes;
    bytes.reserve(left.size() * 2u * static_cast<size_t>(channels));
    for (size_t i = 0; i < left.size(); ++i) {
        uint16_t l = static_cast<uint16_t>(left[i]);
        bytes.push_back(static_cast<uint8_t>(l));
        bytes.push_back(static_cast<uint8_t>(l >> 8));
        if (channels == 2) {
            uint16_t r = static_cast<uint16_t>(right[i]);
            bytes.push_back(static_cast<uint8_t>(r));
            bytes.push_back(static_cast<uint8_t>(r >> 8));
        }
    }
    // A chunk may yield no samples yet; that counts as success so the conversion goes on.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// Expects the file at its start and leaves the position moved, so a caller must seek before
// reading audio. Returns 0 without a tag, -1 when the file ends inside the header.
long id3v2Length(FILE* in) {
    unsigned char head[4];
    if (std::fread(head, 1, 4, in) != 4) return -1;
    if (std::memcmp(head, "ID3", 3) != 0) return 0;
    unsigned char rest[6];
    if (std::fread(rest, 1, 6, in) != 6) return -1;
    // Header bytes 7 to 10 carry the tag size as four 7-bit groups, most significant first.
    long size = (static_cast<long>(rest[2] & 0x7F) << 21) | (static_cast<long>(rest[3] & 0x7F) << 14) |
                (static_cast<long>(rest[4] & 0x7F) << 7) | static_cast<long>(rest[5] & 0x7F);
    // The 10 is the tag header itself. Size bytes 00 00 02 01 give 2 * 128 + 1 = 257, so audio
    // starts at 267.
    return 10 + size;
}

// Frees whichever handles were made, on every return path of the conversion.
struct LameHandles {
    lame_t lame = nullptr;
    hip_t hip = nullptr;
    ~LameHandles() {
        if (hip) hip_decode_exit(hip);
        if (lame) lame_close(lame);
    }
};

}  // namespace

// An unopenable file also gives -1.
long findMp3AudioStart(const std::string& mp3Path) {
    FilePtr in(std::fopen(mp3Path.c_str(), "rb"));
    if (!in) return -1;
    return id3v2Length(in.get());
}

bool convertMp3ToWav(const std::string& mp3Path, const std::string& wavPath) {
    FilePtr in(std::fopen(mp3Path.c_str(), "rb"));
    if (!in) {
        cocos2d::log("convertMp3ToWav: cannot open %s", mp3Path.c_str());
        return false;
    }
    long audioStart = id3v2Length(in.get());
    if (audioStart < 0 || std::fseek(in.get(), 0, SEEK_END) != 0) {
        cocos2d::log("convertMp3ToWav: %s is too short to hold audio", mp3Path.c_str());
        return false;
    }
    long fileLength = std::ftell(in.get());
    // A start equal to the file length passes here and ends later as a file without decodable
    // audio.
    if (fileLength < 0 || audioStart > fileLength || std::fseek(in.get(), audioStart, SEEK_SET) != 0) {
        cocos2d::log("convertMp3ToWav: %s: audio start %ld lies past the end", mp3Path.c_str(), audioStart);
        return false;
    }

    LameHandles handles;
    handles.lame = lame_init();
    if (!handles.lame) {
        cocos2d::log("convertMp3ToWav: lame_init failed");
        return false;
    }
    lame_set_decode_only(handles.lame, 1);
    if (lame_init_params(handles.lame) < 0) {
        cocos2d::log("convertMp3ToWav: lame_init_params failed");
        return false;
    }
    handles.hip = hip_decode_init();
    if (!handles.hip) {
        cocos2d::log("convertMp3ToWav: hip_decode_init failed");
        return false;
    }

    const std::string tempPath = wavPath + ".part";
    FilePtr out(std::fopen(tempPath.c_str(), "wb"));
    if (!out) {
        cocos2d::log("convertMp3ToWav: cannot create %s", tempPath.c_str());
        return false;
    }

    mp3data_struct header;
    std::memset(&header, 0, sizeof(header));
    // Reserves the 44 header bytes so that samples land after them; channels and rate stay 0 until
    // the decoder has seen a frame.
    bool ok = writeHeader(out.get(), kPlaceholderDataSize, 0, 0);

    // Measured without the tag; it affects only buffer sizes, not the output.
    const bool small = fileLength - audioStart < kSmallFileLimit;
    const size_t chunkSize = small ? 512 : 2048;
    std::vector<unsigned char> chunk(chunkSize);
    std::vector<int16_t> left, right;
    left.reserve(small ? 2048 : 8192);
    right.reserve(small ? 2048 : 8192);

    int64_t samples = 0;
    while (ok) {
        size_t read = std::fread(chunk.data(), 1, chunkSize, in.get());
        samples += decodeChunk(handles.hip, chunk.data(), read, &header, left, right);
        ok = writeSamples(out.get(), left, right, header.stereo == 2 ? 2 : 1);
        left.clear();
        right.clear();
        // The check comes after decoding because the empty read still has to collect frames left
        // in the decoder.
        if (read == 0) break;  // that pass drained the decoder
    }

    const int channels = header.stereo == 2 ? 2 : 1;
    uint32_t dataSize = 0;
    if (samples > 0) {
        // Samples are counted per channel: 44100 in stereo make 176400 bytes. The 64-bit product
        // can't wrap before it is capped.
        uint64_t bytes = static_cast<uint64_t>(samples) * static_cast<uint64_t>(channels) * 2u;
        dataSize = bytes > kPlaceholderDataSize ? kPlaceholderDataSize : static_cast<uint32_t>(bytes);
    }
    ok = ok && std::fseek(out.get(), 0, SEEK_SET) == 0 && writeHeader(out.get(), dataSize, channels, header.samplerate);
    // fclose stands first so that it runs even after a failure. It flushes buffered data, so its
    // result counts too, and release() keeps the deleter from closing the file twice.
    ok = (std::fclose(out.release()) == 0) && ok;

    if (!ok || samples <= 0) {
        std::remove(tempPath.c_str());
        if (samples <= 0 && ok)
            cocos2d::log("convertMp3ToWav: no decodable audio in %s", mp3Path.c_str());
        else
            cocos2d::log("convertMp3ToWav: writing %s failed", wavPath.c_str());
        return false;
    }
    if (std::rename(tempPath.c_str(), wavPath.c_str()) != 0) {
        std::remove(tempPath.c_str());
        cocos2d::log("convertMp3ToWav: cannot move the wav into place at %s", wavPath.c_str());
        return false;
    }
    return true;
}

}  // namespace Common
}  // namespace QvApp

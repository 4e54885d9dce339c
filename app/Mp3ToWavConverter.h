#pragma once

#include <string>

namespace QvApp {
namespace Common {

// Decodes an mp3 file with LAME's decoder into a 16-bit PCM WAV file.
//
// The wav is written to a temporary file beside the target and renamed over it only when the
// conversion succeeded, so a failed conversion never truncates an earlier good wav at that path.
// Answers true when the wav was written with at least one decoded sample; false (with one log line)
// when the mp3 cannot be opened, holds no decodable frame, or the wav cannot be written.
bool convertMp3ToWav(const std::string& mp3Path, const std::string& wavPath);

// Where the audio of an mp3 file starts: past an ID3v2 tag when the file begins with one, else 0.
// -1 when the file is too short to tell.
long findMp3AudioStart(const std::string& mp3Path);

}  // namespace Common
}  // namespace QvApp

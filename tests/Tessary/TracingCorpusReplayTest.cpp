// Replays the fuzz corpus of the tracing quizzes' data readers (tests/fuzz/corpus/tracing_data)
// through the same checks the libFuzzer target makes, so builds without clang still exercise it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/tracing_data_exercise.h"
#include "base/Log.h"

namespace {

TEST(TracingCorpusReplayTest, EveryCorpusInputKeepsTheReaderRules) {
    // $CURIOLA_SOURCE_DIR, else the source tree this file was compiled from.
    const char* source = std::getenv("CURIOLA_SOURCE_DIR");
    const std::filesystem::path root = source
                                           ? std::filesystem::path(source)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::filesystem::path folder = root / "tests/fuzz/corpus/tracing_data";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    cocos2d::setLogSink([](const std::string&) {});  // the readers' complaints are expected here
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(curiola::fuzz::exerciseTracingReaders(text.str()), "");
        ++inputs;
    }
    cocos2d::setLogSink(nullptr);
    EXPECT_GE(inputs, 10);
}

}  // namespace

// Replays the fuzz corpus of the assembly activities' data readers (tests/fuzz/corpus/assembly_data)
// through the same checks the libFuzzer target makes, so builds without clang still exercise it.

#include <gtest/gtest.h>

#include "../fuzz/assembly_data_exercise.h"
#include "../fuzz/corpus_inputs.h"
#include "base/Log.h"

namespace {

TEST(AssemblyCorpusReplayTest, EveryCorpusInputKeepsTheReaderRules) {
    const auto inputs = curiola::fuzz::readCorpus("assembly_data");
    cocos2d::setLogSink([](const std::string&) {});
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(curiola::fuzz::exerciseAssemblyReaders(text), "");
    }
    cocos2d::setLogSink(nullptr);
    EXPECT_GE(inputs.size(), 10u);
}

}  // namespace

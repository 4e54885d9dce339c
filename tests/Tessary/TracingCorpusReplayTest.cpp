// Replays the fuzz corpus of the tracing quizzes' data readers (tests/fuzz/corpus/tracing_data)
// through the same checks the libFuzzer target makes, so builds without clang still exercise it.

#include <gtest/gtest.h>

#include "../fuzz/corpus_inputs.h"
#include "../fuzz/tracing_data_exercise.h"
#include "base/Log.h"

namespace {

TEST(TracingCorpusReplayTest, EveryCorpusInputKeepsTheReaderRules) {
    const auto inputs = curiola::fuzz::readCorpus("tracing_data");
    cocos2d::setLogSink([](const std::string&) {});  // the readers' complaints are expected here
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(curiola::fuzz::exerciseTracingReaders(text), "");
    }
    cocos2d::setLogSink(nullptr);
    EXPECT_GE(inputs.size(), 10u);
}

}  // namespace

// Replays the fuzz corpus of the dialogs' address readers (tests/fuzz/corpus/redirect_parameters)
// through the same checks the libFuzzer target makes, so builds without clang still exercise it.

#include <gtest/gtest.h>

#include "../fuzz/corpus_inputs.h"
#include "../fuzz/redirect_parameters_exercise.h"

TEST(RedirectCorpusReplayTest, EveryCorpusInputKeepsTheReaderRules) {
    const auto inputs = curiola::fuzz::readCorpus("redirect_parameters");
    for (const auto& [name, text] : inputs) EXPECT_EQ(curiola::fuzz::exerciseRedirectReaders(text), "") << name;
    EXPECT_GE(inputs.size(), 8u);
}

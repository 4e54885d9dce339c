// Replays the committed seed corpus of the ad answer fuzz target through the same rules, so builds
// without libFuzzer still check them.

#include <gtest/gtest.h>

#include "../fuzz/ad_answers_exercise.h"
#include "../fuzz/corpus_inputs.h"

TEST(AdAnswersCorpusReplay, EverySeedKeepsTheReadersRules) {
    const auto inputs = curiola::fuzz::readCorpus("ad_answers");
    ASSERT_GE(inputs.size(), 9u);
    for (const auto& [name, text] : inputs) EXPECT_EQ(curiola::fuzz::exerciseAdReaders(text), "") << name;
    // Bytes no reader expects.
    for (const std::string& odd : {std::string("\0\xff<a>", 5), std::string("[") , std::string("]"), std::string("<?xml?>")})
        EXPECT_EQ(curiola::fuzz::exerciseAdReaders(odd), "");
}

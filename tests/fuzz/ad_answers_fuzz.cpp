// libFuzzer target for the readers of the web ad networks' answers (clang only):
//   ad_answers_fuzz -max_total_time=60 tests/fuzz/corpus/ad_answers

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ad_answers_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string broken = curiola::fuzz::exerciseAdReaders(text);
    if (!broken.empty()) {
        std::fprintf(stderr, "ad answer reader rule broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

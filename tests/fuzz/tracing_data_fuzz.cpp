// libFuzzer target for the readers of the tracing quizzes' data files (clang only):
//   tracing_data_fuzz -max_total_time=60 tests/fuzz/corpus/tracing_data

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tracing_data_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string broken = curiola::fuzz::exerciseTracingReaders(text);
    if (!broken.empty()) {
        std::fprintf(stderr, "tracing reader rule broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

// libFuzzer target for the readers of the dialogs' final addresses and of the scopes text (clang only):
//   redirect_parameters_fuzz -max_total_time=60 tests/fuzz/corpus/redirect_parameters

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "redirect_parameters_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string broken = curiola::fuzz::exerciseRedirectReaders(text);
    if (!broken.empty()) {
        std::fprintf(stderr, "redirect reader rule broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

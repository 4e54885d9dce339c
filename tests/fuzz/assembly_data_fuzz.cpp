// libFuzzer target for the readers of the assembly activities' data files (clang only):
//   assembly_data_fuzz -max_total_time=60 tests/fuzz/corpus/assembly_data

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assembly_data_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string broken = curiola::fuzz::exerciseAssemblyReaders(text);
    if (!broken.empty()) {
        std::fprintf(stderr, "assembly reader rule broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

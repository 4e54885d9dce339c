// libFuzzer target for the sprite URI parser and readers, and the activity page's link reader (clang only):
//   potsprite_uri_fuzz -max_total_time=60 tests/fuzz/corpus/potsprite_uri

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "activity_page_uri_exercise.h"
#include "potsprite_uri_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Picture strings reach the kit as C strings, so the text ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();
    std::string broken = curiola::fuzz::exerciseSpriteUri(text);
    if (broken.empty()) broken = curiola::fuzz::exerciseActivityPageUri(text);
    if (!broken.empty()) {
        std::fprintf(stderr, "sprite URI rule broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

#pragma once

#include <cstdlib>
#include <string>

namespace curiola::test {

// Folders handed to the tests by ctest; fall back to the working directory when run by hand.
inline std::string sourceDir() {
    const char* s = std::getenv("CURIOLA_SOURCE_DIR");
    return s ? s : ".";
}
inline std::string binaryDir() {
    const char* s = std::getenv("CURIOLA_BINARY_DIR");
    return s ? s : ".";
}

}  // namespace curiola::test

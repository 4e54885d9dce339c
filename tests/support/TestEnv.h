#pragma once

#include <cstdlib>
#include <string>

namespace curiola::test {

// The source and build trees: from the environment when set, else the ones the tests were built in.
inline std::string sourceDir() {
    const char* s = std::getenv("CURIOLA_SOURCE_DIR");
    return s && *s ? s : CURIOLA_TEST_SOURCE_DIR;
}
inline std::string binaryDir() {
    const char* s = std::getenv("CURIOLA_BINARY_DIR");
    return s && *s ? s : CURIOLA_TEST_BINARY_DIR;
}

}  // namespace curiola::test

// Linked into every test program: the environment the tests expect, unless the caller set it.
#include <cstdlib>

namespace {

struct TestEnvDefaults {
    TestEnvDefaults() {
        setenv("CURIOLA_SOURCE_DIR", CURIOLA_TEST_SOURCE_DIR, 0);
        setenv("CURIOLA_BINARY_DIR", CURIOLA_TEST_BINARY_DIR, 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // tests never need a real sound device
    }
} defaults;

}  // namespace

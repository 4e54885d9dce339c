// Start-up to the first drawn frame, offscreen: the whole program, from process start through the
// start-up composition, EGL, the first scene and one frame, to its exit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

std::string program() {
    const char* bin = std::getenv("CURIOLA_BINARY_DIR");
    return std::string(bin && *bin ? bin : CURIOLA_BENCH_BINARY_DIR) + "/bin/Curiola";
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const std::string cmd = program() + " --headless --frames 1 --data-dir /tmp/curiola-startup-bench >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("Curiola did not start");
            break;
        }
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

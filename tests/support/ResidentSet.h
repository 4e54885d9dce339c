#pragma once
// The resident set of this process, for tests and benchmarks that watch memory over a long run.

#include <unistd.h>

#include <cstdio>

namespace curiola::test {

// Resident set of this process, in MB (0 when /proc cannot be read).
inline double residentMegabytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (read != 2) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace curiola::test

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

// The anonymous part of the resident set, in MB (RssAnon: heap, the driver's own mappings, stacks),
// without the pages of code and mapped files, which come and go with the page cache (0 when /proc
// cannot be read).
inline double anonymousResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "RssAnon: %ld kB", &kilobytes) == 1) break;
    std::fclose(f);
    return static_cast<double>(kilobytes) / 1024.0;
}

}  // namespace curiola::test

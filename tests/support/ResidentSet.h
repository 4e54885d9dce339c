#pragma once
// The resident set of this process, for tests and benchmarks that watch memory over a long run.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "base/Sanitizers.h"

#ifdef CURIOLA_ADDRESS_SANITIZER
#include <cstddef>
// The sanitizer runtime's allocator statistics (GCC ships the runtime without this header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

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

// The memory the program holds through the allocator, in MB: blocks allocated and not yet freed,
// the same figure in every build. The address sanitizer keeps freed blocks in quarantine, which the
// resident set counts; this does not.
inline double heapInUseMegabytes() {
#ifdef CURIOLA_ADDRESS_SANITIZER
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

// Whether the resident set also holds freed blocks (the address sanitizer's quarantine), so that
// only the heap in use says what the program keeps.
constexpr bool residentSetHoldsFreedBlocks() {
#ifdef CURIOLA_ADDRESS_SANITIZER
    return true;
#else
    return false;
#endif
}

}  // namespace curiola::test

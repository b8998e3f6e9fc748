// SPDX-License-Identifier: MIT
#include "bench/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

// Takes the second field of statm, a count of pages, and scales it by the page size to KiB.
std::uint64_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (!(statm >> size >> resident)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * static_cast<std::uint64_t>(page) / 1024 : 0;
}

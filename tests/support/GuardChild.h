// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

// What a death test of the start-up guards does in its child.
namespace guard_child {

// Address space left to the process: less than the guards look for, more than they take.
inline constexpr rlim_t kLeftBytes = rlim_t{8} << 20U;

// The guards as main arms them, for the X server at :5 whatever the environment.
struct Arguments {
    std::vector<std::string> words{"plotform", "-platform", "xcb", "-display", ":5"};
    std::vector<char*> pointers;
    Arguments() {
        for (std::string& word : words) pointers.push_back(word.data());
    }
    [[nodiscard]] int count() const { return static_cast<int>(pointers.size()); }
    [[nodiscard]] char** values() { return pointers.data(); }
};

// Leaves the process this little more address space than it has mapped; ends
// it with `status` where that cannot be done.
inline void shortenAddressSpace(int status) {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t mapped = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{mapped + kLeftBytes, mapped + kLeftBytes};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(status);
}

}  // namespace guard_child

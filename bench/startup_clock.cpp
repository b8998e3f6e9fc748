// SPDX-License-Identifier: MIT
// Times programs with the program's layout from exec on the X display in
// DISPLAY: window mapped, first frame painted, and a click of the button to
// the first ink at the picture's origin. Each round runs every program once,
// in a new random order; one line per run:
//   run NAME mapped_ms=… painted_ms=… click_to_ink_ms=… rss_kib=…
//   startup_clock ROUNDS NAME=PROGRAM...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/StartWatch.h"
#include "bench/XConnection.h"

namespace {

struct Program {
    std::string name;
    std::string path;
};

bool parse(int argc, char** argv, int& rounds, std::vector<Program>& programs) {
    if (argc < 3) return false;
    rounds = std::atoi(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) return false;
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
    }
    return rounds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 0;
    std::vector<Program> programs;
    if (!parse(argc, argv, rounds, programs)) {
        std::fputs("usage: startup_clock ROUNDS NAME=PROGRAM...\n", stderr);
        return 2;
    }
    const XConnection x;
    if (!x.ok()) {
        std::fputs("startup_clock: no X display with DAMAGE and XTEST\n", stderr);
        return 1;
    }
    StartWatch watch(x);
    std::mt19937 shuffle(std::random_device{}());
    // A first round untimed: the file system and font caches are the same for every later run.
    for (int round = -1; round < rounds; ++round) {
        std::shuffle(programs.begin(), programs.end(), shuffle);
        for (const Program& program : programs) {
            std::string failure;
            const std::optional<StartTimes> times = watch.run(program.path, failure);
            if (!times) {
                std::fprintf(stderr, "startup_clock: %s\n", failure.c_str());
                return 1;
            }
            if (round < 0) continue;
            std::printf("run %s mapped_ms=%.3f painted_ms=%.3f click_to_ink_ms=%.3f rss_kib=%llu\n",
                        program.name.c_str(), times->mappedMs, times->paintedMs,
                        times->clickToInkMs, static_cast<unsigned long long>(times->residentKiB));
            std::fflush(stdout);
        }
    }
    return 0;
}

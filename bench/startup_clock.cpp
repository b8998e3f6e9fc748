// SPDX-License-Identifier: MIT
// Times programs with the program's layout from exec on the X display in
// DISPLAY: window mapped, first frame painted, and a click of the button to
// the first ink at the picture's origin; then the pixels a Tab draws into
// the window. Each round runs every program once, in a new random order;
// one line per run:
//   run NAME mapped_ms=… painted_ms=… click_to_ink_ms=… rss_kib=… tab_bytes=…
//   startup_clock [--ratio R] ROUNDS NAME=PROGRAM...
// With --ratio, a whole number, the programs are started with Qt's scale
// factor R and their windows looked at in device pixels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/StartWatch.h"
#include "bench/XConnection.h"

namespace {

struct Program {
    std::string name;
    std::string path;
};

constexpr std::string_view kRatioOption = "--ratio";

bool parse(int argc, char** argv, int& ratio, int& rounds, std::vector<Program>& programs) {
    int first = 1;
    if (argc > 2 && argv[1] == kRatioOption) {
        ratio = std::atoi(argv[2]);
        first = 3;
    }
    if (argc < first + 2 || ratio < 1) return false;
    rounds = std::atoi(argv[first]);
    for (int i = first + 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) return false;
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
    }
    return rounds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int ratio = 1;
    int rounds = 0;
    std::vector<Program> programs;
    if (!parse(argc, argv, ratio, rounds, programs)) {
        std::fputs("usage: startup_clock [--ratio R] ROUNDS NAME=PROGRAM...\n", stderr);
        return 2;
    }
    // Every program started from here inherits it.
    if (ratio != 1) setenv("QT_SCALE_FACTOR", std::to_string(ratio).c_str(), 1);
    const XConnection x;
    if (!x.ok()) {
        std::fputs("startup_clock: no X display with DAMAGE and XTEST\n", stderr);
        return 1;
    }
    StartWatch watch(x, ratio);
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
            std::printf(
                "run %s mapped_ms=%.3f painted_ms=%.3f click_to_ink_ms=%.3f rss_kib=%llu "
                "tab_bytes=%llu\n",
                program.name.c_str(), times->mappedMs, times->paintedMs, times->clickToInkMs,
                static_cast<unsigned long long>(times->residentKiB),
                static_cast<unsigned long long>(times->tabBytes));
            std::fflush(stdout);
        }
    }
    return 0;
}

// SPDX-License-Identifier: MIT
#include "bench/LaunchedProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

// Starts a program with posix_spawn, reads its memory use from /proc, and ends it in the
// destructor. A pid_ above zero marks a child that is still to be ended and reaped, and the
// destructor acts on that alone.
extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace {

constexpr auto kGrace = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(5);

// Waits for the child to end within the grace time.
bool reaped(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A negative result also counts as done, since there is then no child left to wait for.
        if (done == pid || done < 0) return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

}  // namespace

LaunchedProgram::LaunchedProgram(const std::string& path) {
    std::string program = path;
    std::array<char*, 2> arguments{program.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) == 0) {
        pid_ = pid;
    }
}

LaunchedProgram::~LaunchedProgram() {
    // After a failed start pid_ is still -1, and kill(-1, ...) would signal every process this
    // user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (reaped(pid_)) return;
    kill(pid_, SIGKILL);
    static_cast<void>(reaped(pid_));
}

std::uint64_t LaunchedProgram::residentKiB() const {
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (!(statm >> size >> resident)) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    // statm counts pages: 1000 pages of 4096 bytes give 4000 KiB.
    return page > 0 ? resident * static_cast<std::uint64_t>(page) / 1024 : 0;
}

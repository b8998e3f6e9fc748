// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// A program started with this process's environment and no arguments. Ends
// it (SIGTERM, then SIGKILL) and reaps it when it goes.
class LaunchedProgram {
  public:
    explicit LaunchedProgram(const std::string& path);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    [[nodiscard]] pid_t pid() const { return pid_; }
    // Its resident set in KiB, from /proc; 0 when it cannot be read.
    [[nodiscard]] std::uint64_t residentKiB() const;

  private:
    pid_t pid_ = -1;
};

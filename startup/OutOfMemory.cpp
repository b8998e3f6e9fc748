// SPDX-License-Identifier: MIT
#include "startup/OutOfMemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace OutOfMemory {
namespace {

const char* programName = "plotform";

[[noreturn]] void terminating() {
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            end("cannot go on");
        } catch (...) {  // NOLINT(bugprone-empty-catch): aborted on below, as without us
        }
    }
    std::abort();
}

}  // namespace

void shareOneHeap() noexcept {
#if defined(__GLIBC__)
    static_cast<void>(::mallopt(M_ARENA_MAX, 1));
#endif
}

void endInsteadOfAbort() {
    std::set_terminate(&terminating);
}

bool available(unsigned long long bytes) noexcept {
    // Mapped as malloc maps a large block, and as a compiler cannot elide.
    void* trial =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (trial == MAP_FAILED) return false;
    ::munmap(trial, bytes);
    return true;
}

void speakAs(const char* name) noexcept {
    programName = name;
}

void end(const char* what) noexcept {
    // fputs allocates nothing for an unbuffered stderr.
    static_cast<void>(std::fputs(programName, stderr));
    static_cast<void>(std::fputs(": ", stderr));
    static_cast<void>(std::fputs(what, stderr));
    static_cast<void>(std::fputs(": out of memory\n", stderr));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace OutOfMemory

// SPDX-License-Identifier: MIT
#include "app/OutOfMemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace OutOfMemory {
namespace {

// Rethrows the exception in flight only to learn its type: bad_alloc ends with a line and a
// failure status, anything else, or no exception at all, aborts.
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

// With one arena, glibc's threads share a heap instead of each reserving address space for its
// own.
void shareOneHeap() noexcept {
#if defined(__GLIBC__)
    static_cast<void>(::mallopt(M_ARENA_MAX, 1));
#endif
}

void endInsteadOfAbort() {
    std::set_terminate(&terminating);
}

// The trial block is freed on return, so true means one block of that size could be had just then;
// nothing stays reserved.
bool available(unsigned long long bytes) noexcept {
    const std::unique_ptr<char[]> trial(new (std::nothrow) char[bytes]);
    return trial != nullptr;
}

void end(const char* what) noexcept {
    // fputs allocates nothing for an unbuffered stderr.
    static_cast<void>(std::fputs("plotform: ", stderr));
    static_cast<void>(std::fputs(what, stderr));
    static_cast<void>(std::fputs(": out of memory\n", stderr));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace OutOfMemory

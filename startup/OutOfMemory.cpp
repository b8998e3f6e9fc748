// SPDX-License-Identifier: MIT
#include "startup/OutOfMemory.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "startup/Translations.h"

namespace OutOfMemory {
namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set once, first thing
const char* programName = "plotform";

// What ends after it in every line.
constexpr const char* kOutOfMemory = ": out of memory";
// The program's own ends, each line in full: its what, then kOutOfMemory.
constexpr std::array<const char*, 4> kEndings{
    QT_TRANSLATE_NOOP("OutOfMemory", "cannot go on: out of memory"),
    QT_TRANSLATE_NOOP("OutOfMemory", "cannot start: out of memory"),
    QT_TRANSLATE_NOOP("OutOfMemory", "cannot start: a thread could not be started: out of memory"),
    QT_TRANSLATE_NOOP("OutOfMemory", "cannot show the window: out of memory"),
};

// Whether `ending` is the line of `what`.
bool isTheLineOf(const char* ending, const char* what) noexcept {
    const std::size_t length = std::strlen(what);
    return std::strncmp(ending, what, length) == 0 &&
           std::strcmp(ending + length, kOutOfMemory) == 0;
}

// The lines in the user's language, with their new line: made before memory runs short.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set once, first thing
std::array<std::string, kEndings.size()> spokenLines;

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

void speakIn(const Translations& words) {
    for (std::size_t i = 0; i < kEndings.size(); ++i) {
        spokenLines.at(i) = words.translate("OutOfMemory", kEndings.at(i)).toStdString() + '\n';
    }
}

void end(const char* what) noexcept {
    // fputs allocates nothing for an unbuffered stderr.
    static_cast<void>(std::fputs(programName, stderr));
    static_cast<void>(std::fputs(": ", stderr));
    for (std::size_t i = 0; i < kEndings.size(); ++i) {
        if (!isTheLineOf(kEndings.at(i), what) || spokenLines.at(i).empty()) continue;
        static_cast<void>(std::fputs(spokenLines.at(i).c_str(), stderr));
        std::_Exit(EXIT_FAILURE);
    }
    static_cast<void>(std::fputs(what, stderr));
    static_cast<void>(std::fputs(kOutOfMemory, stderr));
    static_cast<void>(std::fputs("\n", stderr));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace OutOfMemory

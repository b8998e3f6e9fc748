// SPDX-License-Identifier: MIT
#pragma once

// What ends the program when memory runs out where nothing can go on: one
// line on standard error and status 1, never an abort and a core.
namespace OutOfMemory {

// Every thread allocates from the one heap. glibc gives each new thread an
// arena of its own and reserves 64 MiB of address space for it; under an
// address-space limit the three threads Qt starts took most of 300 MiB.
void shareOneHeap() noexcept;

// An allocation that escapes to std::terminate is said as "plotform: out of
// memory" rather than aborted on; any other escape aborts as before.
void endInsteadOfAbort();

// Whether `bytes` can be had now: reserved and given back at once. Qt's X11
// window writes through a failed allocation where it sets an icon, so that
// allocation is tried first.
[[nodiscard]] bool available(unsigned long long bytes) noexcept;

// Room for Qt's raster engine to draw a text too large for its glyph cache:
// it fills the glyphs' outlines, and writes through a failed allocation there.
inline constexpr unsigned long long kTextOutlineBytes = 8ULL << 20U;

// The program the line names: "plotform" unless another program of the
// package says otherwise, first thing in main. `name` outlives the program.
void speakAs(const char* name) noexcept;

// "plotform: <what>: out of memory" and EXIT_FAILURE, at once.
[[noreturn]] void end(const char* what) noexcept;

}  // namespace OutOfMemory

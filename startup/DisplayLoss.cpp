// SPDX-License-Identifier: MIT
#include "startup/DisplayLoss.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include <QtGlobal>

#include "startup/OutOfMemory.h"
#include "startup/StartupLimit.h"
#include "startup/Translations.h"

namespace {

// The lines, made before any exit: at exit memory may be what is short.
enum LossLine : std::size_t { kConnectionBroke, kMemoryAndConnection, kLossLines };
// Room for one line with its newline; text past 511 bytes is cut.
constexpr std::size_t kLossLineBytes = 512;
// Where this much address space cannot be had, memory is why the connection broke.
constexpr unsigned long long kLossRoomBytes = 32ULL << 20U;
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): read at exit
std::array<std::array<char, kLossLineBytes>, kLossLines> lossLines{};
// Each length counts the newline, so write() needs no terminating null.
std::array<std::size_t, kLossLines> lossLengths{};
std::atomic<bool> lossArmed{false};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void keepLossLine(LossLine which, const std::string& line) {
    // One byte is kept back for the newline: a 600-byte line keeps 511 bytes and its length
    // becomes 512.
    const std::size_t length = std::min(line.size(), kLossLineBytes - 1);
    std::array<char, kLossLineBytes>& kept = lossLines.at(which);
    std::memcpy(kept.data(), line.data(), length);
    kept.at(length) = '\n';
    lossLengths.at(which) = length + 1;
}

// The lines, one for each kind of server (StartupLimit::Server::Kind).
constexpr std::array<const char*, 4> kBroke = {
    QT_TRANSLATE_NOOP("DisplayLoss", "cannot go on: the connection to the X server at %1 broke"),
    QT_TRANSLATE_NOOP("DisplayLoss", "cannot go on: the connection to an X server broke"),
    QT_TRANSLATE_NOOP("DisplayLoss",
                      "cannot go on: the connection to the Wayland compositor at %1 broke"),
    QT_TRANSLATE_NOOP("DisplayLoss", "cannot go on: the connection to the %1 platform broke"),
};
// Entry for entry the same servers as kBroke, in the same order.
constexpr std::array<const char*, 4> kMemoryAndBroke = {
    QT_TRANSLATE_NOOP("DisplayLoss",
                      "cannot go on: out of memory; the connection to the X server at %1 broke"),
    QT_TRANSLATE_NOOP("DisplayLoss",
                      "cannot go on: out of memory; the connection to an X server broke"),
    QT_TRANSLATE_NOOP(
        "DisplayLoss",
        "cannot go on: out of memory; the connection to the Wayland compositor at %1 broke"),
    QT_TRANSLATE_NOOP("DisplayLoss",
                      "cannot go on: out of memory; the connection to the %1 platform broke"),
};

// Runs inside exit(). Disarmed, it returns and the exit goes on as usual. Armed, the exchange lets
// a single caller through, and _exit() then skips the remaining exit handlers and static
// destructors.
extern "C" void exitBeforeMainReturned() {
    if (!lossArmed.exchange(false)) return;
    const LossLine line =
        OutOfMemory::available(kLossRoomBytes) ? kConnectionBroke : kMemoryAndConnection;
    // Nothing is left to do if standard error cannot take the line.
    if (::write(STDERR_FILENO, lossLines.at(line).data(), lossLengths.at(line)) < 0) {
    }
    ::_exit(EXIT_FAILURE);
}

}  // namespace

// Both lines are built and stored before the flag is set, so the handler never finds one half
// made.
DisplayLoss::DisplayLoss(int argc, char** argv) {
    const StartupLimit::Server server = StartupLimit::waitedFor(argc, argv);
    const Translations words;
    const std::string prefix = "plotform: ";
    keepLossLine(kConnectionBroke,
                 prefix + StartupLimit::spoken(words, "DisplayLoss", kBroke, server));
    keepLossLine(kMemoryAndConnection,
                 prefix + StartupLimit::spoken(words, "DisplayLoss", kMemoryAndBroke, server));
    // Static, so the handler is registered once however many objects are made. If atexit() fails,
    // the flag stays false.
    static const bool registered = std::atexit(&exitBeforeMainReturned) == 0;
    lossArmed.store(registered);
}

// When main returns, its locals are destroyed before the exit handlers run, so the handler finds
// the flag cleared. A call to exit() does not unwind main's stack: this destructor is not run and
// the flag stays set.
DisplayLoss::~DisplayLoss() {
    lossArmed.store(false);
}

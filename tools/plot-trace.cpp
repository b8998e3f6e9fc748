// SPDX-License-Identifier: MIT
// Runs one press on a recording surface and prints every operation it issued.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "plot/PlotScript.h"
#include "recording/RecordingSurface.h"
#include "recording/Transcript.h"

namespace {

// Writes all of `text` to standard output: 0, or the errno of the write that
// failed. A short write (a full disk, a closed output) must not end in success.
[[nodiscard]] int writeAll(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    return errno != 0 ? errno : EIO;
}

constexpr int kUsageError = 2;

constexpr const char* kHelp =
    "Usage: plot-trace\n"
    "Prints the drawing operations of one press of plotform's button, one a line.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "See plot-trace(1) for the format.\n";

// The help in Russian. plot-trace builds without Qt, so it chooses by the
// locale itself rather than through a translator.
constexpr const char* kHelpRussian =
    "Использование: plot-trace\n"
    "Печатает операции рисования одного нажатия кнопки plotform, по одной в строке.\n"
    "\n"
    "  -h, --help  показать эту справку и выйти\n"
    "  --version   показать версию и выйти\n"
    "\n"
    "Формат описан в plot-trace(1).\n";

// The user's language as gettext finds it: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
bool speaksRussian() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before anything else runs
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        return std::string_view(value).starts_with("ru");
    }
    return false;
}

constexpr const char* kVersion = "plot-trace (plotform) " PLOTFORM_VERSION "\n";

// Nothing is left to tell if stderr itself fails.
void reportWriteError(int error) {
    static_cast<void>(std::fprintf(stderr, "plot-trace: cannot write: %s\n", std::strerror(error)));
}

// The status of an answer written to standard output.
int answer(const std::string& text) {
    const int error = writeAll(text);
    if (error != 0) reportWriteError(error);
    return error != 0 ? 1 : 0;
}

bool asksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

// plot-trace takes no argument but --help (-h) or --version alone: the status to
// end with once one is answered or refused, or nothing when the trace is wanted.
[[nodiscard]] std::optional<int> answerArguments(std::span<char* const> arguments) {
    if (arguments.size() < 2) return std::nullopt;
    const std::string_view first = arguments[1];
    const bool alone = arguments.size() == 2;
    if (alone && asksForHelp(first)) return answer(speaksRussian() ? kHelpRussian : kHelp);
    if (alone && first == "--version") return answer(kVersion);
    const std::string_view wrong =
        asksForHelp(first) || first == "--version" ? std::string_view(arguments[2]) : first;
    static_cast<void>(std::fprintf(stderr, "plot-trace: unknown argument '%.*s' (it takes none)\n",
                                   static_cast<int>(wrong.size()), wrong.data()));
    return kUsageError;
}

// The transcript is bytes: a Windows runtime would write each line end as CR LF.
void writeBinary() {
#ifdef _WIN32
    static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
#endif
}

// Past the file size limit a write fails with "File too large", told as any
// other failed write; the signal would end the run with a core.
void failWritesPastTheSizeLimit() {
#ifdef SIGXFSZ
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    failWritesPastTheSizeLimit();
    writeBinary();
    if (const auto answered = answerArguments({argv, static_cast<size_t>(argc)})) return *answered;
    PlotState state;
    RecordingSurface recording;
    const Outcome outcome = runPlotScript(state, recording);
    const int writeError = writeAll(transcript(recording.calls()));
    if (writeError != 0) reportWriteError(writeError);
    if (outcome) {
        static_cast<void>(std::fprintf(stderr, "plot-trace: %s\n", describe(*outcome).c_str()));
    }
    return outcome || writeError != 0 ? 1 : 0;
}

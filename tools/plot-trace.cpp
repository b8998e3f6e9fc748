// SPDX-License-Identifier: MIT
// Runs one press on a recording surface and prints every operation it issued.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "plot/PlotScript.h"
#include "surface/RecordingSurface.h"
#include "surface/Transcript.h"

namespace {

// Writes all of `text` to standard output: 0, or the errno of the write that
// failed. A short write (a full disk, a closed output) must not end in success.
[[nodiscard]] int writeAll(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return 0;
    return errno != 0 ? errno : EIO;
}

// The transcript is bytes: a Windows runtime would write each line end as CR LF.
void writeBinary() {
#ifdef _WIN32
    static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
#endif
}

}  // namespace

int main() {
    writeBinary();
    PlotState state;
    RecordingSurface recording;
    const Outcome outcome = runPlotScript(state, recording);
    const int writeError = writeAll(transcript(recording.calls()));
    // Nothing is left to tell if stderr itself fails.
    if (writeError != 0) {
        static_cast<void>(
            std::fprintf(stderr, "plot-trace: cannot write: %s\n", std::strerror(writeError)));
    }
    if (outcome) {
        static_cast<void>(std::fprintf(stderr, "plot-trace: %s\n", describe(*outcome).c_str()));
    }
    return outcome || writeError != 0 ? 1 : 0;
}

// SPDX-License-Identifier: MIT
#include "app/DisplayGuard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QString>

namespace {

// Whether Qt said, before giving up, that the X server was not there. Qt's
// message handler is a bare function with no user data, so this lives here.
bool noXServer = false;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void startupHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("could not connect to display"))) noXServer = true;
    if (type != QtFatalMsg) return;  // the plugin chatter before the end is not for the user
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        (void)std::fputs("plotform: cannot open a display: DISPLAY is not set\n", stderr);
    } else if (noXServer) {
        (void)std::fprintf(stderr, "plotform: cannot open a display: no X server at %s\n", display);
    } else {
        (void)std::fputs("plotform: cannot open a display: no windowing system could be started\n",
                         stderr);
    }
    (void)std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(startupHandler)) {}

DisplayGuard::~DisplayGuard() {
    release();
}

void DisplayGuard::release() {
    if (released_) return;
    qInstallMessageHandler(previous_);
    released_ = true;
}

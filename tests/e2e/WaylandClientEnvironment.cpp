// SPDX-License-Identifier: MIT
#include "WaylandClientEnvironment.h"

#include <QFile>

// Builds a client's environment by copying the test's own, removing the variables that would steer
// its display, scale or style, and then setting the Wayland ones, which replace inherited values.
// A separate helper reads the end of a log for failure messages.
QProcessEnvironment waylandClientEnvironment(const QString& socket, const QString& runtimeFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI", "QT_STYLE_OVERRIDE",
          "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_DECORATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
          "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "SWAYSOCK"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // Qt picks its Wayland platform from the session type, as on a desktop.
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // libwayland uses an absolute path as it stands, so the socket need not lie in the client's
    // runtime folder.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return environment;
}

QString logTail(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Counts bytes, not lines: a 1000-byte log yields its last 400, perhaps starting mid-line.
    return QString::fromLocal8Bit(file.readAll().right(400)).trimmed();
}

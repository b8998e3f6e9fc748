// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment a client of a private Wayland compositor gets: ours, with
// the compositor's socket (by its full path), a runtime folder of the
// client's own and a Wayland session, as a desktop session gives them, and
// nothing that points at an X display or changes the window's scale,
// platform, style or decoration.
[[nodiscard]] QProcessEnvironment waylandClientEnvironment(const QString& socket,
                                                           const QString& runtimeFolder);

// The socket a private compositor listens on, in its runtime folder.
inline constexpr auto kCompositorSocket = "wayland-1";

// The end of a compositor's log, for the message of a test that could not start it.
[[nodiscard]] QString logTail(const QString& path);

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QDBusMessage>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QVariant>

// The desktop's light or dark style, followed: where the settings portal
// runs on the session bus (org.freedesktop.portal.Settings, as GNOME's and
// KDE's sessions have it), its org.freedesktop.appearance color-scheme is
// read at start and listened to, and a dark one is applied to the program
// as a dark palette, taken away again for a light one or none. Where no
// portal runs nothing is changed.
class DesktopStyle final : public QObject {
    Q_OBJECT

  public:
    // What the portal says of the desktop's colours.
    enum class Scheme { NoPreference = 0, Dark = 1, Light = 2 };

    // Reads the scheme and applies it, after QApplication is made.
    DesktopStyle();

    // The palette the program takes for a dark desktop.
    [[nodiscard]] static QPalette darkPalette();
    // The scheme in a portal's answer or signal (a uint, perhaps in a variant); none for another.
    [[nodiscard]] static std::optional<Scheme> schemeOf(const QVariant& value);

  private:
    // The portal's SettingChanged: the group, the key and the value.
    Q_SLOT void settingChanged(const QDBusMessage& message);
    void apply(Scheme scheme);

    // The palette the program started with, for a desktop that is not dark.
    QPalette started_;
    std::optional<Scheme> applied_;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "ProcessGuard.h"

// A private accessibility bus for one test, as a desktop session has one: a
// D-Bus session bus, the AT-SPI bus launcher on it (which runs the
// accessibility bus and announces it on the session bus and on the X
// display), and the AT-SPI registry on that bus. Owns all three and ends
// them, the registry first, when it goes.
class AccessibilityBus {
  public:
    struct Start {
        std::unique_ptr<AccessibilityBus> bus;
        // Empty when the bus runs; else why it could not start, for a skip.
        QString unavailable;
    };

    // The bus runs in `display`, the environment of the display's clients
    // (XSession::clientEnvironment(), or a Wayland session's). Logs go to
    // `logPrefix` + "dbus.log", "atspi-launcher.log" and "atspi-registry.log".
    [[nodiscard]] static Start start(const QProcessEnvironment& display,
                                     const QString& sessionConfig, const QString& logPrefix);

    // `base` with this session bus, and so its accessibility bus, in place of any other.
    [[nodiscard]] QProcessEnvironment clientEnvironment(QProcessEnvironment base) const;
    // As clientEnvironment(), and a Qt program there exposes itself to the bus
    // whether or not a screen reader runs.
    [[nodiscard]] QProcessEnvironment programEnvironment(QProcessEnvironment base) const;

  private:
    AccessibilityBus(ProcessGuard sessionBus, QString sessionAddress)
        : sessionBus_(std::move(sessionBus)), sessionAddress_(std::move(sessionAddress)) {}
    // Asks a bus through dbus-send; the reply as dbus-send prints it, empty on failure.
    [[nodiscard]] QByteArray ask(const QString& bus, const QStringList& call) const;
    [[nodiscard]] bool waitForName(const QString& bus, const QString& name,
                                   const ProcessGuard& owner) const;

    ProcessGuard sessionBus_;
    QString sessionAddress_;
    // Declared after the session bus, so they end before it, the registry first.
    std::optional<ProcessGuard> launcher_;
    std::optional<ProcessGuard> registry_;
};

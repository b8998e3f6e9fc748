// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QRgb>
#include <QString>

#include "FormLayout.h"
#include "ProcessGuard.h"
#include "XWindow.h"

class XSession;

// The program started on an XSession as a user starts it, and its window
// "Form1". Owns the process and ends it, if it still runs, when it goes.
class ProgramWindow {
  public:
    // Long enough for a sanitised build to start and to draw a press.
    static constexpr int kWaitMilliseconds = 30000;
    static constexpr QRect kClientArea = FormLayout::kClientArea;
    static constexpr QRect kPicture1 = FormLayout::kPicture1;
    static constexpr QRect kCom1 = FormLayout::kCom1;

    // Starts `program` at `scale` device pixels per dip (through QT_SCALE_FACTOR)
    // with its standard error in `log`, under `limits`, in `environment` (by default
    // the session's client environment). Null, with `failure` said, if no window comes.
    [[nodiscard]] static std::unique_ptr<ProgramWindow> start(
        const XSession& session, const QString& program, int scale, const QString& log,
        QString& failure, const ProcessGuard::Limits& limits = {},
        const std::optional<QProcessEnvironment>& environment = std::nullopt);

    [[nodiscard]] const XWindow& window() const { return *window_; }
    // A message box of the program standing over its window, once one is shown.
    [[nodiscard]] std::optional<XWindow> messageBox(int milliseconds = kWaitMilliseconds) const;
    [[nodiscard]] ProcessGuard& process() { return process_; }
    [[nodiscard]] int scale() const { return scale_; }
    // A dip rectangle of the client area in device pixels.
    [[nodiscard]] QRect device(QRect dips) const { return layout().device(dips); }
    [[nodiscard]] QPoint centreOf(QRect dips) const { return layout().centreOf(dips); }

    // Grabs the client area into `path` until `ready` holds for the shot or
    // time runs out; returns the last shot either way.
    [[nodiscard]] QImage grabUntil(const QString& path,
                                   const std::function<bool(const QImage&)>& ready,
                                   int milliseconds = kWaitMilliseconds) const;
    [[nodiscard]] FormLayout layout() const { return FormLayout(scale_); }
    [[nodiscard]] bool painted(const QImage& shot) const { return layout().painted(shot); }
    [[nodiscard]] bool figureShown(const QImage& shot) const { return layout().figureShown(shot); }
    [[nodiscard]] QImage picture(const QImage& shot) const { return layout().picture(shot); }
    [[nodiscard]] QImage insideFocusMark(const QImage& shot) const {
        return layout().insideFocusMark(shot);
    }
    [[nodiscard]] std::optional<QRgb> focusMark(const QImage& shot) const {
        return layout().focusMark(shot);
    }

  private:
    ProgramWindow(ProcessGuard process, int scale) : process_(std::move(process)), scale_(scale) {}

    ProcessGuard process_;
    int scale_;
    std::optional<XWindow> window_;
};

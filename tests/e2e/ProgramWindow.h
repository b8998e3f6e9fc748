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

#include "ProcessGuard.h"
#include "XWindow.h"

class XSession;

// The program started on an XSession as a user starts it, and its window
// "Form1". Owns the process and ends it, if it still runs, when it goes.
class ProgramWindow {
  public:
    // Long enough for a sanitised build to start and to draw a press.
    static constexpr int kWaitMilliseconds = 30000;
    // The client area and the controls in dips, as the window lays them out.
    static constexpr QRect kClientArea{0, 0, 390, 422};
    static constexpr QRect kPicture1{8, 8, 369, 369};
    static constexpr QRect kCom1{112, 392, 153, 17};
    // The focused Picture1 marks this many dips along its edge.
    static constexpr int kFocusMarkDips = 2;

    // Starts `program` at `scale` device pixels per dip (through QT_SCALE_FACTOR)
    // with its standard error in `log`, in `environment` (by default the
    // session's client environment). Null, with `failure` said, if no window comes.
    [[nodiscard]] static std::unique_ptr<ProgramWindow> start(
        const XSession& session, const QString& program, int scale, const QString& log,
        QString& failure, const std::optional<QProcessEnvironment>& environment = std::nullopt);

    [[nodiscard]] const XWindow& window() const { return *window_; }
    [[nodiscard]] ProcessGuard& process() { return process_; }
    [[nodiscard]] int scale() const { return scale_; }
    // A dip rectangle of the client area in device pixels.
    [[nodiscard]] QRect device(QRect dips) const;
    [[nodiscard]] QPoint centreOf(QRect dips) const { return device(dips).center(); }

    // Grabs the client area into `path` until `ready` holds for the shot or
    // time runs out; returns the last shot either way.
    [[nodiscard]] QImage grabUntil(const QString& path,
                                   const std::function<bool(const QImage&)>& ready,
                                   int milliseconds = kWaitMilliseconds) const;
    // The window has painted itself: Com1 stands out from the form and the picture is paper.
    [[nodiscard]] bool painted(const QImage& shot) const;
    // A press has been drawn: the x axis runs across the whole picture.
    [[nodiscard]] bool figureShown(const QImage& shot) const;
    // The picture part of a shot.
    [[nodiscard]] QImage picture(const QImage& shot) const { return shot.copy(device(kPicture1)); }
    // The part of the picture that a focus mark leaves as it is.
    [[nodiscard]] QImage insideFocusMark(const QImage& shot) const;
    // The colour of the focus mark, if the edge of the picture shows one: a band
    // of one colour that is neither paper nor ink, all around.
    [[nodiscard]] std::optional<QRgb> focusMark(const QImage& shot) const;

  private:
    ProgramWindow(ProcessGuard process, int scale) : process_(std::move(process)), scale_(scale) {}

    ProcessGuard process_;
    int scale_;
    std::optional<XWindow> window_;
};

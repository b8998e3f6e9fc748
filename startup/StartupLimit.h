// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// Ends a start that is stuck: one where the display has not answered for the
// window within the limit. Qt waits for ever on an X server or a Wayland
// compositor that accepts the connection and never answers, and on a thread
// that could not start for want of memory. Armed before QApplication (an
// alarm, so that nothing of ours needs to run while the start is stuck); on
// time out it writes one line, prepared when armed, naming what was waited
// for, and ends the process with status 1. A window that is drawn, or whose
// state the window system has told (mapped, iconified, on another desktop,
// under another window), is a start that succeeded.
class StartupLimit : public QObject {
  public:
    static constexpr unsigned kSeconds = 30;

    // `argv` is read for -platform and -display, as Qt reads them.
    StartupLimit(int argc, char** argv, unsigned seconds = kSeconds);
    ~StartupLimit() override;
    StartupLimit(const StartupLimit&) = delete;
    StartupLimit& operator=(const StartupLimit&) = delete;
    StartupLimit(StartupLimit&&) = delete;
    StartupLimit& operator=(StartupLimit&&) = delete;

    // The display is open: what is waited for from here on is the window.
    static void displayOpen();
    // Memory ran short during the start: the line says memory, not the display.
    static void memoryShort() noexcept;
    // The window has been shown: the limit is off.
    void windowShown();
    // The limit goes off when `window` is first painted, or when the window
    // system first tells its state: either way the server answered for it.
    void endOnFirstFrame(QWidget& window);
    // A line to write to standard error once the window is first drawn,
    // after that paint: never where the start or the paint ends in failure,
    // which says one line of its own.
    void sayOnceDrawn(std::string line);
    // Whether a limit is counting down, as the system's alarm has it rather
    // than as a limit remembers: what tests look at around the first paint.
    [[nodiscard]] static bool counting() noexcept;

    // What the start waits for first, as the line names it: "the X server at
    // :87", "the Wayland compositor at /run/user/1000/wayland-0".
    [[nodiscard]] static std::string displayServer(int argc, char** argv);
    // The X display Qt opens (-display, or DISPLAY; empty where neither is
    // set) when the platform it tries first is X11; nothing otherwise.
    [[nodiscard]] static std::optional<std::string> xDisplay(int argc, char** argv);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Watches the window's native window too, once the widget has one.
    void watchNativeWindow();
    void stopWatching();
    // Whether `event` is the window system's word on the window's state.
    [[nodiscard]] static bool saysTheWindowsState(const QEvent& event);
    // Queues the line to say once drawn, to be written after the paint.
    void queueTheLineOnceDrawn();

    bool armed_ = false;
    QPointer<QWidget> window_;
    QPointer<QWindow> native_;
    std::string onceDrawn_;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>

class QPaintEvent;

// The message a failed press shows over the window. Made with the window, its
// icon and its native window ready before any press, so that a press that
// failed for want of memory does not need memory to say so. Where even then
// there is no room to paint the box, or its painting fails, its text is
// written to standard error as one line instead; the window goes on.
class FailureBox final : public QMessageBox {
    Q_OBJECT

  public:
    explicit FailureBox(QWidget* window);

    // Makes its native window now, with the window's icon.
    void prepare();
    // Shows `text` until dismissed.
    void report(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool unpainted_ = false;
};

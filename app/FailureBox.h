// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>

class QPaintEvent;

// The message a failed press shows over the window. Made with the window, its
// icon looked up and drawn before any press, so that a press that failed for
// want of memory does not need memory to say so. Where there is no room to
// make and paint the box's window, or its painting fails, its text is
// written to standard error as one line instead; the window goes on.
class FailureBox final : public QMessageBox {
    Q_OBJECT

  public:
    explicit FailureBox(QWidget* window);

    // Whether the line goes to standard error too where the box is shown:
    // then once it is dismissed.
    enum class Line : bool { WhereNoBox, Always };

    // Shows `text` until dismissed.
    void report(const QString& text, Line line = Line::WhereNoBox);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool unpainted_ = false;
};

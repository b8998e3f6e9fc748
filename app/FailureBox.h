// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>

class QPaintEvent;

// The message a failed press shows over the window. Made with the window;
// its icon and button are looked up once the window's first frame is out,
// before any press, so that a press that failed for want of memory does not
// need memory to say so, and the start does not wait for them. Where there
// is no room for them then, or to make and paint the box's window, or its
// painting fails, its text is written to standard error as one line
// instead; the window goes on.
class FailureBox final : public QMessageBox {
    Q_OBJECT

  public:
    explicit FailureBox(QWidget* window);

    // Whether the line goes to standard error too where the box is shown:
    // then once it is dismissed.
    enum class Line : bool { WhereNoBox, Always };

    // Looks up the icon and the button where there is room for them; short
    // of memory the box stays without them, and its text goes to standard error.
    void prepare();
    [[nodiscard]] bool prepared() const { return prepared_; }
    // Shows `text` until dismissed.
    void report(const QString& text, Line line = Line::WhereNoBox);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool unpainted_ = false;
    bool prepared_ = false;
};

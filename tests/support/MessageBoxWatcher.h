// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "support/FormTest.h"
#include "picture/PictureBox.h"

// What a message box showed, what it was to assistive technology, and the
// picture on screen behind it at that moment.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QAccessible::Role role;
    QString accessibleName;
    // The texts a screen reader reads out of it.
    QStringList accessibleTexts;
    QImage pictureBehind;
};

inline QStringList staticTexts(const QAccessibleInterface& box) {
    QStringList texts;
    for (int i = 0; i < box.childCount(); ++i) {
        const QAccessibleInterface* child = box.child(i);
        if (child != nullptr && child->role() == QAccessible::StaticText) {
            texts.append(child->text(QAccessible::Name));
        }
    }
    return texts;
}

// Dismisses every message box that opens, as a user would with its OK button,
// so that an unexpected one cannot hang the test. Given a picture, it keeps
// what the screen showed of it behind each box. Does not own the picture.
class MessageBoxWatcher {
  public:
    explicit MessageBoxWatcher(const PictureBox* picture = nullptr) : picture_(picture) {
        constexpr int kPollMs = 5;
        timer_.setInterval(kPollMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            dismissOpenBox();
        });
        timer_.start();
    }

    [[nodiscard]] const std::vector<SeenBox>& seen() const { return seen_; }

  private:
    void dismissOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        seen_.push_back({box->windowTitle(), box->text(), box->icon(), accessible->role(),
                         accessible->text(QAccessible::Name), staticTexts(*accessible),
                         picture_ != nullptr ? shownOnScreen(*picture_) : QImage()});
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    }

    const PictureBox* picture_;
    QTimer timer_;
    std::vector<SeenBox> seen_;
};

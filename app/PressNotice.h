// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleObject>
#include <QObject>
#include <QString>

#include "description/FigureDescription.h"

class QWidget;

// What a press that ended is told as: the figure drawn and its crossings, or,
// when it drew nothing new, that the same figure was drawn again.
[[nodiscard]] QString pressWords(const FigureDescription& figure, bool drewAnew);

// What a press tells a listener, wherever the focus stands: a notification of
// the form, which screen readers speak when it shows, its words in a label
// inside it, where a braille display and a screen reader's history of
// notifications read them. It has no place on the screen and is no child of
// the form: only its showing is told.
class PressNotice final : public QObject {
    Q_OBJECT

  public:
    explicit PressNotice(QWidget* form);

    // Shows the notice with `words`; each call is told again, the same words too.
    void tell(const QString& words);
    [[nodiscard]] const QString& words() const { return words_; }
    [[nodiscard]] QWidget* form() const { return form_; }

  private:
    QWidget* form_;
    QString words_;
};

class PressNoticeAccessible final : public QAccessibleObject {
  public:
    explicit PressNoticeAccessible(PressNotice* notice);

    ~PressNoticeAccessible() override;
    PressNoticeAccessible(const PressNoticeAccessible&) = delete;
    PressNoticeAccessible& operator=(const PressNoticeAccessible&) = delete;

    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QString text(QAccessible::Text /*t*/) const override { return {}; }
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    // The words, as a label.
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override { return 1; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] const PressNotice& notice() const { return *notice_; }

    // The interface factory Qt asks about every object: ours for a PressNotice.
    [[nodiscard]] static QAccessibleInterface* create(const QString& key, QObject* object);

  private:
    const PressNotice* notice_;
    // The words' interface, in Qt's registry, which owns it; ours to remove.
    QAccessible::Id words_ = 0;
};

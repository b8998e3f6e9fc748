// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include <QAccessible>
#include <QAccessibleObject>
#include <QObject>
#include <QString>

#include "description/FigureDescription.h"

class PictureBox;
class QAccessibleEvent;
class QWidget;

// What a press that ended is told as: the figure drawn and its crossings, or,
// when it drew nothing new, that the same figure was drawn again.
[[nodiscard]] QString pressWords(const FigureDescription& figure, bool drewAnew);
// The same from what `picture` kept before the press (`keptBefore` calls) and
// keeps after it: what is kept only grows, so when it has not, the same
// figure was drawn again and the figure is not read.
[[nodiscard]] QString pressWords(std::size_t keptBefore, const PictureBox& picture);

// What a press tells a listener, wherever the focus stands: a notification of
// the form, which screen readers speak when it shows, its words in a label
// inside it, where a braille display and a screen reader's history of
// notifications read them. It has no place on the screen and is no child of
// the form: only its showing is told.
class PressNotice final : public QObject {
    Q_OBJECT

  public:
    // Hears what the notice shows, as Qt's accessibility would pass it on.
    using Listener = std::function<void(QAccessibleEvent* event)>;

    explicit PressNotice(QWidget* form);

    // Whether anyone hears the notice: assistive technology, when Qt has one
    // on its bus, or a listener in its place.
    [[nodiscard]] bool listened() const;
    // Shows the notice with `words`; each call is told again, the same words too.
    void tell(const QString& words);
    // From now on `listener` hears the notice in assistive technology's place:
    // a test's ear where no bus is.
    void listenInstead(Listener listener) { listener_ = std::move(listener); }
    [[nodiscard]] const QString& words() const { return words_; }
    [[nodiscard]] QWidget* form() const { return form_; }

  private:
    QWidget* form_;
    QString words_;
    // Empty while Qt passes the notice on.
    Listener listener_;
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

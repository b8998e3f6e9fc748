// SPDX-License-Identifier: MIT
#include "app/PressNotice.h"

#include <QCoreApplication>
#include <QRect>
#include <QWidget>

#include "description/NoticeWords.h"
#include "picture/PictureBox.h"

namespace {

// How the numbers are said is the translation's to choose: a Russian voice
// says a number right only in words.
NumberSpeech numberSpeech() {
    const QString speech = QCoreApplication::translate(
        "PressNotice", "digits", "How the notice says numbers: digits, or Russian words (ru)");
    // Only the exact text "ru" selects Russian words; any other translation, and the untranslated
    // "digits" itself, gives digits.
    return speech == QLatin1String("ru") ? NumberSpeech::Russian : NumberSpeech::Digits;
}

}  // namespace

QString pressWords(const FigureDescription& figure, bool drewAnew) {
    return QString::fromStdString(noticeWords(figure, drewAnew, numberSpeech()));
}

QString pressWords(std::size_t keptBefore, const PictureBox& picture) {
    const bool drewAnew = picture.drawing().calls().size() != keptBefore;
    return pressWords(picture.words(), drewAnew);
}

PressNotice::PressNotice(QWidget* form) : QObject(form), form_(form) {
    // The factory must be in place before the first event, because Qt asks the installed factories
    // for the object's interface when it passes the event on. Qt lists a factory function once, so
    // a second notice adds nothing.
    QAccessible::installFactory(&PressNoticeAccessible::create);
}

bool PressNotice::listened() const {
    return static_cast<bool>(listener_) || QAccessible::isActive();
}

void PressNotice::tell(const QString& words) {
    // Stored before the event goes out, since the label reads words_ back through the notice when
    // it is asked; the other order would let a listener hear the previous press. It is stored with
    // nobody listening too.
    words_ = words;
    if (!listened()) return;
    // Lives on the stack: a listener may use the pointer only during the call.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    if (listener_) {
        listener_(&shown);
    } else {
        QAccessible::updateAccessibility(&shown);
    }
}

namespace {

// The notice's words: a label with no object of its own.
class NoticeWords final : public QAccessibleInterface {
  public:
    explicit NoticeWords(PressNoticeAccessible* notice) : notice_(notice) {}

    [[nodiscard]] bool isValid() const override { return true; }
    // With no object behind it, Qt cannot find this interface by a QObject, so it is registered by
    // hand and reached by its id.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
        return nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override { return notice_; }
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        // Looked up at each call instead of copied, so one label serves every press.
        return t == QAccessible::Name ? notice_->notice().words() : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::StaticText; }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

  private:
    PressNoticeAccessible* notice_;
};

}  // namespace

PressNoticeAccessible::PressNoticeAccessible(PressNotice* notice)
    : QAccessibleObject(notice),
      notice_(notice),
      // Qt's registry owns the words from here; they go with the notice.
      // NOLINTNEXTLINE(cppcoreguidelines-owning-memory,clang-analyzer-cplusplus.NewDeleteLeaks)
      words_(QAccessible::registerAccessibleInterface(new NoticeWords(this))) {}

PressNoticeAccessible::~PressNoticeAccessible() {
    // Qt deletes the label here. It holds a bare pointer to this interface, so it must not outlive
    // it.
    QAccessible::deleteAccessibleInterface(words_);
}

QAccessible::State PressNoticeAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

QAccessibleInterface* PressNoticeAccessible::child(int index) const {
    // Zero is the one valid index, in step with childCount() and indexOfChild(); change the three
    // together.
    return index == 0 ? QAccessible::accessibleInterface(words_) : nullptr;
}

int PressNoticeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child == QAccessible::accessibleInterface(words_) ? 0 : -1;
}

QAccessibleInterface* PressNoticeAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(notice_->form());
}

QAccessibleInterface* PressNoticeAccessible::create(const QString& key, QObject* object) {
    auto* notice = qobject_cast<PressNotice*>(object);
    // Qt offers the object under its own class name, then under each base class name. Checking the
    // key as well as the cast answers at PressNotice's own name only; null leaves the object to
    // other factories. A null object fails the cast and gives null too.
    if (notice == nullptr || key != QLatin1String(PressNotice::staticMetaObject.className())) {
        return nullptr;
    }
    return new PressNoticeAccessible(notice);
}

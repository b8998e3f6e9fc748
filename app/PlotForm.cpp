// SPDX-License-Identifier: MIT
#include "app/PlotForm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include <QAccessible>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QString>

#include "app/FormAccessible.h"
#include "app/FormIcon.h"
#include "description/FigureDescription.h"
#include "description/FormWords.h"
#include "plot/FigureCurves.h"
#include "plot/PlotScript.h"
#include "plot/PressFailure.h"
#include "startup/OutOfMemory.h"

namespace {

// The text's size in points, also where it was given in pixels.
double pointSizeOf(const QFont& font, double logicalDpi) {
    constexpr double kPointsPerInch = 72.0;
    if (font.pointSizeF() > 0.0) return font.pointSizeF();
    return font.pixelSize() * kPointsPerInch / logicalDpi;
}

// The interface factory Qt asks about every object: ours for the window.
QAccessibleInterface* accessibleOf(const QString& key, QObject* object) {
    auto* form = qobject_cast<PlotForm*>(object);
    if (form == nullptr || key != QLatin1String(PlotForm::staticMetaObject.className())) {
        return nullptr;
    }
    return new FormAccessible(form);
}

// A desktop matches the window to its entry by this name: the window class on
// X11, the application id on Wayland.
void nameForTheDesktop() {
    QCoreApplication::setApplicationName(QStringLiteral(PLOTFORM_COMPONENT_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(PLOTFORM_COMPONENT_ID));
}

// Qt's X11 window copies the icon's images, converted, into one property;
// room for a few copies must be there before it starts.
constexpr unsigned long long kIconCopies = 4;
// Reading the icon's images (1.4 MB of pixels) takes libpng's buffers and a
// converted copy of each besides; short of that room the reading fails part
// way, and what it leaves is too little for Qt's X11 window to copy even a part.
constexpr unsigned long long kIconReadingBytes = 8ULL << 20U;
// Loading a font (the font lists of Qt and of fontconfig, a face at a new
// size) writes through a failed allocation; room is tried first. The first
// load takes about 0.5 MiB here.
constexpr unsigned long long kFontLoadingBytes = 1ULL << 20U;
// Room for a painter on the window: Qt's raster engine writes through a
// failed allocation, so short of memory the focus band is left out.
constexpr unsigned long long kMarkPaintingBytes = 1ULL << 20U;
// The largest glyph, in device pixels, that Qt's raster engine takes from its
// glyph cache; a larger text it fills as outlines, which takes far more room.
constexpr double kLargestCachedGlyphPixels = 64.0;
// The Save As dialog: about this many dips at the design's text, an image of
// 32 bits a pixel (shared with the X server); and what making it takes
// besides (its widgets, its file model and the model's thread's stack).
constexpr double kDialogWidthDips = 620.0;
constexpr double kDialogHeightDips = 440.0;
constexpr unsigned long long kDialogBytesPerPixel = 4;
constexpr unsigned long long kDialogMakingBytes = 16ULL << 20U;
// How long Com1 stays out, short of memory, before it is painted again.
constexpr int kCom1AgainMilliseconds = 500;

// Whether a text of `font` at `ratio` is filled as outlines.
bool outlined(const QFont& font, double ratio) {
    return QFontInfo(font).pixelSize() * ratio >= kLargestCachedGlyphPixels;
}

// Hands a press's calls on, and stops it at a Print where the room its text
// takes to render cannot be had: Qt's raster engine writes through a failed
// allocation where it fills a large text's outlines. No room needed, none tried.
class PrintRoom final : public Surface {
  public:
    PrintRoom(Surface& next, unsigned long long bytes) : next_(next), bytes_(bytes) {}

    Status Scale(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override {
        return next_.Scale(x1, y1, x2, y2);
    }
    Status Line(float x1, float y1, float x2, float y2) override {
        return next_.Line(x1, y1, x2, y2);
    }
    Status PSet(float x, float y) override { return next_.PSet(x, y); }
    Status Circle(float x, float y, float radius) override { return next_.Circle(x, y, radius); }
    Status Print(std::span<const PrintItem> items) override {
        if (bytes_ > 0 && !OutOfMemory::available(bytes_)) return Status::NoMemory;
        return next_.Print(items);
    }

  private:
    Surface& next_;
    const unsigned long long bytes_;
};

}  // namespace

std::vector<NamedCurve> PlotForm::figureCurves() {
    std::vector<NamedCurve> curves;
    curves.reserve(figure::kCurves.size());
    for (const figure::Curve& c : figure::kCurves)
        curves.push_back({c.name, c.shortName, c.offset});
    return curves;
}

double PlotForm::twipsPerDip(double logicalDpi, double pointSize, double scale) {
    constexpr double kTwipsPerInch = 1440.0;
    const double textGrowth = std::max(1.0, pointSize / kDesignPointSize);
    return kTwipsPerInch / (logicalDpi * textGrowth * scale);
}

int PlotForm::twipsToPixels(int twips, double twipsPerDip) {
    return static_cast<int>(std::floor(twips / twipsPerDip + 0.5));
}

QRect PlotForm::pixelRect(TwipRect r, double twipsPerDip) {
    const int left = twipsToPixels(r.left, twipsPerDip);
    const int top = twipsToPixels(r.top, twipsPerDip);
    return {left, top, twipsToPixels(r.left + r.width, twipsPerDip) - left,
            twipsToPixels(r.top + r.height, twipsPerDip) - top};
}

PlotForm::PlotForm(QWidget* parent, double scale)
    : QWidget(parent),
      twipsPerDip_(twipsPerDip(logicalDpiY(), pointSizeOf(font(), logicalDpiY()), scale)),
      Picture1(pixelRect(kPicture1Twips, twipsPerDip_).size(), figureCurves(), this),
      Com1(this),
      failureBox_(this),
      closeByCtrlQ_(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close),
      closeByCtrlW_(QKeySequence(Qt::CTRL | Qt::Key_W), this, this, &QWidget::close),
      fontRoom_(kFontLoadingBytes) {
    setWindowTitle(QStringLiteral("Form1"));
    nameForTheDesktop();
    afterFirstFrame_.setSingleShot(true);
    afterFirstFrame_.setInterval(0);
    connect(&afterFirstFrame_, &QTimer::timeout, this, &PlotForm::finishShowing);
    com1Again_.setSingleShot(true);
    com1Again_.setInterval(kCom1AgainMilliseconds);
    connect(&com1Again_, &QTimer::timeout, &Com1, qOverload<>(&QWidget::update));
    setFixedSize(twipsToPixels(kClientWidthTwips, twipsPerDip_),
                 twipsToPixels(kClientHeightTwips, twipsPerDip_));
    // A window of fixed size has nothing to maximise to.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QAccessible::installFactory(&accessibleOf);

    Picture1.setObjectName(QStringLiteral("Picture1"));
    Picture1.setAccessibleName(QStringLiteral("Picture1"));
    Picture1.setGeometry(pixelRect(kPicture1Twips, twipsPerDip_));

    Com1.setObjectName(QStringLiteral("Com1"));
    Com1.setText(QStringLiteral("Построить"));
    Com1.setAccessibleName(QStringLiteral("Построить"));
    // In the listener's language; the caption stays as it is.
    Com1.setAccessibleDescription(QCoreApplication::translate(kFormContext, kCom1Description));
    Com1.setGeometry(pixelRect(kCom1Twips, twipsPerDip_));
    // Return and Enter press the focused button too, not only Space.
    Com1.setAutoDefault(true);

    setTabOrder(&Picture1, &Com1);
    Picture1.installEventFilter(this);
    Com1.installEventFilter(this);
    Picture1.menu().setRoom(*this);
    connect(&Com1, &QPushButton::clicked, this, &PlotForm::Com1_Click);
    // Room for what a press keeps, so that the first one moves none of it as it grows.
    Picture1.reserveCalls(kCallsPerPress);
    if (!fontRoom_.held()) OutOfMemory::end("cannot start");
}

void PlotForm::loadFonts() {
    fontRoom_.giveBack();
    // Laying out the caption loads every face it needs, the fallbacks too.
    static_cast<void>(QFontMetricsF(Com1.font()).horizontalAdvance(Com1.text()));
    static_cast<void>(QFontMetricsF(Picture1.font()).lineSpacing());
}

Surface& PlotForm::pictureSurface() {
    return Picture1.surface();
}

QRegion PlotForm::focusMarkRegion() const {
    // A twip's gap from the picture's edge, then the band, in the layout's own units.
    constexpr int kGapTwips = 15;
    constexpr int kBandTwips = 30;
    const int gap = twipsToPixels(kGapTwips, twipsPerDip_);
    const int band = std::max(1, twipsToPixels(kBandTwips, twipsPerDip_));
    const QRect inner = Picture1.geometry().adjusted(-gap, -gap, gap, gap);
    const QRect outer = inner.adjusted(-band, -band, band, band);
    return QRegion(outer) - QRegion(inner);
}

bool PlotForm::eventFilter(QObject* watched, QEvent* event) {
    // Eaten, the paint leaves the form's own ground where the button was.
    if (watched == &Com1 && event->type() == QEvent::Paint && !com1Paintable()) return true;
    if (watched == &Picture1 &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update(focusMarkRegion());
    }
    return QWidget::eventFilter(watched, event);
}

void PlotForm::paintEvent(QPaintEvent* event) {
    {
        const QPainter check(this);
        if (!check.isActive()) {
            cannotPaint();
            return;
        }
    }
    if (fontRoom_.held()) loadFonts();
    QWidget::paintEvent(event);
    if (Picture1.hasFocus() && OutOfMemory::available(kMarkPaintingBytes)) {
        QPainter painter(this);
        const QColor mark = Picture1.palette().color(QPalette::Highlight);
        for (const QRect& strip : focusMarkRegion()) painter.fillRect(strip, mark);
    }
    const bool unfinished = windowIcon().isNull() || !textsPrepared_ || !failureBox_.prepared();
    if (unfinished && !afterFirstFrame_.isActive()) afterFirstFrame_.start();
}

bool PlotForm::com1Paintable() {
    if (!outlined(Com1.font(), devicePixelRatioF()) ||
        OutOfMemory::available(OutOfMemory::kTextOutlineBytes)) {
        com1Missing_ = false;
        return true;
    }
    // A window without its button's caption is no window to show.
    if (!firstFrameOut_) OutOfMemory::end("cannot show the window");
    if (!com1Missing_) {
        static_cast<void>(std::fputs(
            "plotform: cannot paint the button: out of memory; it is tried again\n", stderr));
    }
    com1Missing_ = true;
    com1Again_.start();
    return false;
}

unsigned long long PlotForm::textRoom() const {
    // Filled as outlines, a text takes that room; its mask is kept, and Com1's
    // caption still needs as much after it. A smaller text's glyphs come from
    // Qt's cache, whose refusal the raster surface hears as an image not had.
    if (!outlined(Picture1.font(), Picture1.devicePixelRatioF())) return 0;
    return 2 * OutOfMemory::kTextOutlineBytes;
}

bool PlotForm::textsReady() const {
    return textsOfAPress_ > 0 && Picture1.raster().preparedTexts() >= textsOfAPress_;
}

bool PlotForm::roomForDialog() const {
    // Its text grows as the form's does, and its dips are the screen's.
    constexpr double kDesignTwipsPerDip = 15.0;
    const double side = std::max(1.0, kDesignTwipsPerDip / twipsPerDip_) * devicePixelRatioF();
    const auto width = static_cast<unsigned long long>(std::ceil(kDialogWidthDips * side));
    const auto height = static_cast<unsigned long long>(std::ceil(kDialogHeightDips * side));
    unsigned long long bytes = kDialogMakingBytes + kDialogBytesPerPixel * width * height +
                               kIconCopies * FormIcon::pixelBytes(windowIcon());
    if (outlined(font(), devicePixelRatioF())) bytes += OutOfMemory::kTextOutlineBytes;
    return OutOfMemory::available(bytes);
}

void PlotForm::tell(const QString& text) {
    failureBox_.report(text, FailureBox::Line::Always);
}

void PlotForm::finishShowing() {
    firstFrameOut_ = true;
    // First: a failed press can say so.
    failureBox_.prepare();
    if (windowIcon().isNull() && OutOfMemory::available(kIconReadingBytes)) {
        const QIcon icon = FormIcon::fromDirectory(QStringLiteral(":/icons"));
        // Short of memory the window goes without an icon rather than down.
        if (OutOfMemory::available(kIconCopies * FormIcon::pixelBytes(icon))) setWindowIcon(icon);
    }
    // Short of memory the texts are left to the next paint or the first
    // press, which says so if the memory is still not there.
    if (textsPrepared_ || !OutOfMemory::available(kFontLoadingBytes)) return;
    // The first press finds the texts it prints ready, and the fonts they need loaded.
    bool ranThrough = false;
    const unsigned long long room = textRoom();
    Picture1.prepareTexts([room, &ranThrough](Surface& rehearsal) {
        PrintRoom guarded(rehearsal, room);
        PlotState scratch;
        ranThrough = !runPlotScript(scratch, guarded);
    });
    textsPrepared_ = ranThrough;
    if (ranThrough) textsOfAPress_ = Picture1.raster().preparedTexts();
    // And the calls' room it keeps into, reserved and never touched.
    Picture1.touchMemory();
}

void PlotForm::cannotPaint() {
    const QSize pixels = size() * devicePixelRatioF();
    const QString line = tr("cannot show the window: no memory for its image of %1 by %2 pixels")
                             .arg(pixels.width())
                             .arg(pixels.height());
    static_cast<void>(std::fprintf(stderr, "plotform: %s\n", line.toLocal8Bit().constData()));
    // Nothing can be seen of it: better no window than a black one. At once,
    // before the rest of the frame adds Qt's lines about painters.
    std::_Exit(EXIT_FAILURE);
}

void PlotForm::Com1_Click() {
    const std::size_t drawnBefore = Picture1.drawing().calls().size();
    PrintRoom guarded(pictureSurface(), textsReady() ? 0 : textRoom());
    const Outcome failure = runPlotScript(state_, guarded);
    Picture1.showDrawing();
    if (!failure) {
        // Every text of a press is ready now: the next one needs no room for them.
        textsOfAPress_ = std::max(textsOfAPress_, Picture1.raster().preparedTexts());
        tellThePress(drawnBefore);
        return;
    }
    // After showing the drawing, so that what was drawn stays visible behind the message.
    const FailureSentence words = failureSentence(*failure);
    QString text = QCoreApplication::translate("PressFailure", words.sentence);
    if (!words.operation.empty()) {
        text = text.arg(QString::fromStdString(words.operation),
                        QString::fromStdString(words.picture));
    }
    failureBox_.report(text);
}

void PlotForm::tellThePress(std::size_t drawnBefore) {
    // Words cost a walk over the figure; without a listener there is nobody to tell.
    if (!notice_.listened()) return;
    notice_.tell(pressWords(drawnBefore, Picture1));
}

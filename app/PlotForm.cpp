// SPDX-License-Identifier: MIT
#include "app/PlotForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QString>

#include "app/FormAccessible.h"
#include "app/FormIcon.h"
#include "description/FigureDescription.h"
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
// Loading a font (the font lists of Qt and of fontconfig, a face at a new
// size) writes through a failed allocation; room is tried first. The first
// load takes about 0.5 MiB here.
constexpr unsigned long long kFontLoadingBytes = 1ULL << 20U;
// Room for a painter on the window: Qt's raster engine writes through a
// failed allocation, so short of memory the focus band is left out.
constexpr unsigned long long kMarkPaintingBytes = 1ULL << 20U;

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
    // For a listener without a Russian voice; the caption stays as it is.
    Com1.setAccessibleDescription(
        QStringLiteral("Draws the figure of the cubic, the unit circle, their crossings and the "
                       "hatching between them."));
    Com1.setGeometry(pixelRect(kCom1Twips, twipsPerDip_));
    // Return and Enter press the focused button too, not only Space.
    Com1.setAutoDefault(true);

    setTabOrder(&Picture1, &Com1);
    Picture1.installEventFilter(this);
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
    const bool unfinished = windowIcon().isNull() || !textsPrepared_;
    if (unfinished && !afterFirstFrame_.isActive()) afterFirstFrame_.start();
}

void PlotForm::finishShowing() {
    // First, in the room its box kept: a failed press can say so.
    failureBox_.prepare();
    if (windowIcon().isNull()) {
        const QIcon icon = FormIcon::fromDirectory(QStringLiteral(":/icons"));
        // Short of memory the window goes without an icon rather than down.
        if (OutOfMemory::available(kIconCopies * FormIcon::pixelBytes(icon))) setWindowIcon(icon);
    }
    // Short of memory the texts are left to the first press, which says so
    // if the memory is still not there.
    if (textsPrepared_ || !OutOfMemory::available(kFontLoadingBytes)) return;
    textsPrepared_ = true;
    // The first press finds the texts it prints ready, and the fonts they need loaded.
    Picture1.prepareTexts([](Surface& rehearsal) {
        PlotState scratch;
        static_cast<void>(runPlotScript(scratch, rehearsal));
    });
    // And its memory: the calls' room was never touched, and the image was
    // shared with whatever Qt forked at the start (dbus-launch, where no
    // session bus runs).
    Picture1.touchMemory();
}

void PlotForm::cannotPaint() {
    const QSize pixels = size() * devicePixelRatioF();
    static_cast<void>(std::fprintf(
        stderr, "plotform: cannot show the window: no memory for its image of %d by %d pixels\n",
        pixels.width(), pixels.height()));
    // Nothing can be seen of it: better no window than a black one. At once,
    // before the rest of the frame adds Qt's lines about painters.
    std::_Exit(EXIT_FAILURE);
}

void PlotForm::Com1_Click() {
    const std::size_t drawnBefore = Picture1.drawing().calls().size();
    const Outcome failure = runPlotScript(state_, pictureSurface());
    Picture1.showDrawing();
    if (!failure) {
        tellThePress(drawnBefore);
        return;
    }
    // After showing the drawing, so that what was drawn stays visible behind the message.
    failureBox_.report(QString::fromStdString(describe(*failure)));
}

void PlotForm::tellThePress(std::size_t drawnBefore) {
    // Words cost a walk over the figure; without a listener there is nobody to tell.
    if (!notice_.listened()) return;
    notice_.tell(pressWords(drawnBefore, Picture1));
}

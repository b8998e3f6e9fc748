// SPDX-License-Identifier: MIT
#include "app/PlotForm.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QString>

#include "app/FormAccessible.h"
#include "app/FormIcon.h"
#include "app/OutOfMemory.h"
#include "plot/FigureCurves.h"
#include "plot/PlotScript.h"
#include "plot/PressFailure.h"
#include "surface/FigureDescription.h"

namespace {

// A desktop matches the window to its entry by this name: the window class on
// X11, the application id on Wayland.
// The curves the figure is drawn of, so that its words can name them.
void nameTheCurves() {
    std::vector<NamedCurve> curves;
    curves.reserve(figure::kCurves.size());
    for (const figure::Curve& c : figure::kCurves)
        curves.push_back({c.name, c.shortName, c.offset});
    nameCurves(std::move(curves));
}

void nameForTheDesktop() {
    QCoreApplication::setApplicationName(QStringLiteral(PLOTFORM_COMPONENT_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(PLOTFORM_COMPONENT_ID));
}

// Qt's X11 window copies the icon's images, converted, into one property;
// room for a few copies must be there before it starts.
constexpr unsigned long long kIconCopies = 4;

}  // namespace

PlotForm::PlotForm(QWidget* parent)
    : QWidget(parent),
      Picture1(pixelRect(kPicture1Twips).size(), this),
      Com1(this),
      failureBox_(this) {
    setWindowTitle(QStringLiteral("Form1"));
    nameForTheDesktop();
    nameTheCurves();
    afterFirstFrame_.setSingleShot(true);
    afterFirstFrame_.setInterval(0);
    connect(&afterFirstFrame_, &QTimer::timeout, this, &PlotForm::finishShowing);
    setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    // A window of fixed size has nothing to maximise to.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QAccessible::installFactory(&FormAccessible::create);

    Picture1.setObjectName(QStringLiteral("Picture1"));
    Picture1.setAccessibleName(QStringLiteral("Picture1"));
    Picture1.setGeometry(pixelRect(kPicture1Twips));

    Com1.setObjectName(QStringLiteral("Com1"));
    Com1.setText(QStringLiteral("Построить"));
    Com1.setAccessibleName(QStringLiteral("Построить"));
    // For a listener without a Russian voice; the caption stays as it is.
    Com1.setAccessibleDescription(
        QStringLiteral("Draws the figure of the cubic, the unit circle, their crossings and the "
                       "hatching between them."));
    Com1.setGeometry(pixelRect(kCom1Twips));
    // Return and Enter press the focused button too, not only Space.
    Com1.setAutoDefault(true);

    setTabOrder(&Picture1, &Com1);
    connect(&Com1, &QPushButton::clicked, this, &PlotForm::Com1_Click);
    // Room for what a press keeps, so that the first one moves none of it as it grows.
    Picture1.reserveCalls(kCallsPerPress);
}

Surface& PlotForm::pictureSurface() {
    return Picture1.surface();
}

void PlotForm::paintEvent(QPaintEvent* event) {
    {
        const QPainter check(this);
        if (!check.isActive()) {
            cannotPaint();
            return;
        }
    }
    QWidget::paintEvent(event);
    if (windowIcon().isNull() && !afterFirstFrame_.isActive()) afterFirstFrame_.start();
}

void PlotForm::finishShowing() {
    const QIcon icon = FormIcon::fromDirectory(QStringLiteral(":/icons"));
    // Short of memory the window goes without an icon rather than down.
    if (OutOfMemory::available(kIconCopies * FormIcon::pixelBytes(icon))) setWindowIcon(icon);
    if (textsPrepared_) return;
    textsPrepared_ = true;
    // The first press finds the texts it prints ready, and the fonts they need loaded.
    Picture1.prepareTexts([](Surface& rehearsal) {
        PlotState scratch;
        static_cast<void>(runPlotScript(scratch, rehearsal));
    });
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
    if (!QAccessible::isActive()) return;
    const auto kept = Picture1.drawing().calls();
    // What is kept only grows: when it has not, the same figure was drawn again.
    const bool drewAnew = kept.size() != drawnBefore;
    notice_.tell(pressWords(drewAnew ? describeFigure(kept) : FigureDescription{}, drewAnew));
}

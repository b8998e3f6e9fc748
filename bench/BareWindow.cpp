// SPDX-License-Identifier: MIT
#include "bench/BareWindow.h"

#include <chrono>

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QString>

#include "app/PlotForm.h"

// Builds a fixed-size window whose child fills itself with one colour for each state, and whose
// button drives the change. A click lands in clicked(), which may first show a grey patch, then
// holds the event loop for late_.ink and only then asks for the ink. The child's two flags carry
// that request to paintEvent, which draws from them alone.
BareWindow::BareWindow(Late late, QWidget* parent)
    : QWidget(parent), late_(late), child_(this), button_(this) {
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(PlotForm::twipsToPixels(PlotForm::kClientWidthTwips),
                 PlotForm::twipsToPixels(PlotForm::kClientHeightTwips));
    child_.setObjectName(QStringLiteral("Picture1"));
    child_.setAttribute(Qt::WA_OpaquePaintEvent);
    child_.setGeometry(PlotForm::pixelRect(PlotForm::kPicture1Twips));
    button_.setText(QStringLiteral("Построить"));
    button_.setGeometry(PlotForm::pixelRect(PlotForm::kCom1Twips));
    connect(&button_, &QPushButton::clicked, this, &BareWindow::clicked);
}

void BareWindow::clicked() {
    if (late_.somethingElseFirst) child_.grey();
    // Busy, as a press is, then the ink asked for as a press asks for it.
    const auto until = std::chrono::steady_clock::now() + late_.ink;
    // Spinning keeps the event loop from running, so no queued paint gets through early; a zero
    // delay falls straight out.
    while (std::chrono::steady_clock::now() < until) {
    }
    child_.ink();
}

void BareWindow::Child::ink() {
    inked_ = true;
    // Only queues a paint, so the ink appears once clicked() has returned to the event loop.
    update();
}

void BareWindow::Child::grey() {
    // Set before repaint(), which calls paintEvent synchronously and reads this flag.
    greyed_ = true;
    // Shown at once, before the ink, in a frame of its own.
    repaint(QRect(0, 0, width() / 4, height() / 4));
}

void BareWindow::Child::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (inked_) {
        painter.fillRect(event->rect(), palette().color(QPalette::Text));
    } else {
        painter.fillRect(event->rect(), palette().color(QPalette::Base));
        if (greyed_) painter.fillRect(QRect(0, 0, width() / 4, height() / 4), Qt::gray);
    }
}

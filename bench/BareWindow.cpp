// SPDX-License-Identifier: MIT
#include "bench/BareWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QString>

#include "app/PlotForm.h"

BareWindow::BareWindow(QWidget* parent) : QWidget(parent), child_(this), button_(this) {
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(PlotForm::twipsToPixels(PlotForm::kClientWidthTwips),
                 PlotForm::twipsToPixels(PlotForm::kClientHeightTwips));
    child_.setAttribute(Qt::WA_OpaquePaintEvent);
    child_.setGeometry(PlotForm::pixelRect(PlotForm::kPicture1Twips));
    button_.setText(QStringLiteral("Построить"));
    button_.setGeometry(PlotForm::pixelRect(PlotForm::kCom1Twips));
    connect(&button_, &QPushButton::clicked, this, [this] {
        child_.ink();
    });
}

void BareWindow::Child::ink() {
    inked_ = true;
    update();
}

void BareWindow::Child::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(inked_ ? QPalette::Text : QPalette::Base));
}

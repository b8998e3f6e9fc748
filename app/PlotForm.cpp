// SPDX-License-Identifier: MIT
#include "app/PlotForm.h"

#include <QAccessible>
#include <QIcon>
#include <QMessageBox>
#include <QString>

#include "app/FormAccessible.h"
#include "plot/PlotScript.h"
#include "plot/PressFailure.h"

namespace {

QIcon formIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/plotform-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/plotform-32.png"), QSize(32, 32));
    return icon;
}

}  // namespace

PlotForm::PlotForm(QWidget* parent)
    : QWidget(parent), Picture1(pixelRect(kPicture1Twips).size(), this), Com1(this) {
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(formIcon());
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
    Com1.setGeometry(pixelRect(kCom1Twips));
    // Return and Enter press the focused button too, not only Space.
    Com1.setAutoDefault(true);

    setTabOrder(&Picture1, &Com1);
    connect(&Com1, &QPushButton::clicked, this, &PlotForm::Com1_Click);
}

Surface& PlotForm::pictureSurface() {
    return Picture1.surface();
}

void PlotForm::Com1_Click() {
    const Outcome failure = runPlotScript(state_, pictureSurface());
    Picture1.showDrawing();
    if (failure) {
        // After showing the drawing, so that what was drawn stays visible behind the message.
        QMessageBox::critical(this, QStringLiteral("Form1"),
                              QString::fromStdString(describe(*failure)));
    }
}

// SPDX-License-Identifier: MIT
#include "picture/PictureAccessible.h"

#include <algorithm>

#include <QAction>
#include <QKeySequence>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include "description/FigureDescription.h"
#include "picture/PictureMenu.h"
#include "raster/KeptDrawing.h"

namespace {

// Texts here are a few hundred characters long.
int lengthOf(const QString& text) {
    return static_cast<int>(text.size());
}

// Where each line's band lies in the picture's rectangle, top to bottom, and
// each character's share of its band; a line's break ends it.
struct Bands {
    // In the same coordinates as the rectangles and points that of() and at() exchange with their
    // callers.
    QRect area;
    QStringList lines;

    [[nodiscard]] int count() const { return static_cast<int>(lines.size()); }
    // Whole pixels: 3 lines in a height of 100 get 33 each, which leaves one row below the last
    // band.
    [[nodiscard]] int height() const { return area.height() / std::max(1, count()); }
    // The break counts as a character, so an empty line still has length 1 and the widths can be
    // divided by it.
    [[nodiscard]] int length(int line) const { return lengthOf(lines[line]) + 1; }

    // Takes whole lines off the offset until it falls within one. In "ab\ncd", offset 4 passes the
    // first line's 3 and becomes 1, the second cell of the second band. An offset past the last
    // line gives a null rectangle.
    [[nodiscard]] QRect of(int offset) const {
        for (int line = 0; line < count(); ++line) {
            if (offset < length(line)) {
                const int width = area.width() / length(line);
                return {area.left() + offset * width, area.top() + line * height(), width,
                        height()};
            }
            offset -= length(line);
        }
        return {};
    }

    [[nodiscard]] int at(QPoint point) const {
        if (!area.contains(point) || count() == 0) return -1;
        // The rows left over by height()'s rounding count to the last line: with 3 lines in 100
        // pixels, row 99 gives 3, cut to 2.
        const int line = std::min((point.y() - area.top()) / height(), count() - 1);
        int offset = 0;
        for (int i = 0; i < line; ++i) offset += length(i);
        return offset +
               std::min(length(line) - 1, (point.x() - area.left()) * length(line) / area.width());
    }
};

}  // namespace

PictureAccessible::PictureAccessible(QWidget* picture, const KeptDrawing& drawing,
                                     const std::vector<NamedCurve>& curves, PictureMenu& menu)
    : QAccessibleWidget(picture, QAccessible::Graphic),
      drawing_(&drawing),
      curves_(&curves),
      menu_(&menu) {}

// Composed anew from the kept calls at each query, so an offset holds only as long as the drawing
// and its curves stay the same.
QString PictureAccessible::lines() const {
    return QString::fromStdString(figureText(describeFigure(drawing_->calls(), *curves_)));
}

QString PictureAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    return QString::fromStdString(figureSummary(describeFigure(drawing_->calls(), *curves_)));
}

QAccessible::State PictureAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

void* PictureAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast matters: the text interface is the second base, at another address than the
    // object's start, and a void pointer can't be adjusted by the receiver.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int PictureAccessible::characterCount() const {
    return lengthOf(lines());
}

QString PictureAccessible::text(int startOffset, int endOffset) const {
    const QString all = lines();
    // The start is clamped first because it is the end's lower bound, so the length is never
    // negative. Of 10 characters, (4, 20) gives the last six and (8, 3) gives none.
    const int start = std::clamp(startOffset, 0, lengthOf(all));
    // -1 asks for the rest.
    const int end = endOffset < 0 ? lengthOf(all) : std::clamp(endOffset, start, lengthOf(all));
    return all.mid(start, end - start);
}

QRect PictureAccessible::characterRect(int offset) const {
    return Bands{rect(), lines().split(QLatin1Char('\n'))}.of(offset);
}

int PictureAccessible::offsetAtPoint(const QPoint& point) const {
    return Bands{rect(), lines().split(QLatin1Char('\n'))}.at(point);
}

// The whole text is one run without attributes, so every offset gets the same range and an empty
// string.
QString PictureAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    static_cast<void>(offset);
    return {};
}

namespace {

// The menu's action of that name, or null.
QAction* menuAction(PictureMenu& menu, const QString& name) {
    // Compares the full text as actionNames() lists it, so a name must come back unchanged; of two
    // actions with the same text the first is taken.
    for (QAction* action : menu.menu().actions()) {
        if (action->text() == name) return action;
    }
    return nullptr;
}

}  // namespace

QStringList PictureAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    names << showMenuAction();
    for (const QAction* action : menu_->menu().actions()) names << action->text();
    return names;
}

void PictureAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction()) {
        // A request by name brings no pointer position, so the menu opens at the picture's centre.
        menu_->popUp(widget()->rect().center());
    } else if (QAction* action = menuAction(*menu_, actionName)) {
        action->trigger();
    } else {
        // Names from the base class's part of actionNames() end up here.
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList PictureAccessible::keyBindingsForAction(const QString& actionName) const {
    if (const QAction* action = menuAction(*menu_, actionName)) {
        // The native form spells the keys as the platform's own menus do.
        return {action->shortcut().toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

// SPDX-License-Identifier: MIT
#include "WindowIcon.h"

#include <cstdlib>

#include <QByteArray>

#include "XWindow.h"

namespace {

// Premultiplied, as Qt keeps an icon: a partly transparent pixel comes back
// from the property with its colour rounded, at most one step once multiplied.
bool samePixel(QRgb expected, QRgb actual) {
    if (qAlpha(expected) == 0) return qAlpha(actual) == 0;
    if (qAlpha(expected) != qAlpha(actual)) return false;
    const QRgb e = qPremultiply(expected);
    const QRgb a = qPremultiply(actual);
    return std::abs(qRed(e) - qRed(a)) <= 1 && std::abs(qGreen(e) - qGreen(a)) <= 1 &&
           std::abs(qBlue(e) - qBlue(a)) <= 1;
}

bool samePixels(const QImage& shown, const QImage& icon) {
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (!samePixel(icon.pixel(x, y), shown.pixel(x, y))) return false;
        }
    }
    return true;
}

}  // namespace

// The property is a run of 32-bit numbers: width, height, then width x height
// ARGB pixels row by row, and so on for the next size.
WindowIcon::WindowIcon(const XWindow& window) {
    const QByteArray property = window.property(QStringLiteral("_NET_WM_ICON"), true);
    QList<quint32> numbers;
    for (const QByteArray& item : property.mid(property.indexOf('=') + 1).split(',')) {
        numbers.append(item.trimmed().toUInt());
    }
    for (qsizetype at = 0; at + 2 <= numbers.size();) {
        const int width = static_cast<int>(numbers[at]);
        const int height = static_cast<int>(numbers[at + 1]);
        const qsizetype pixels = qsizetype{width} * height;
        if (width <= 0 || height <= 0 || at + 2 + pixels > numbers.size()) break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (qsizetype i = 0; i < pixels; ++i) {
            image.setPixel(static_cast<int>(i % width), static_cast<int>(i / width),
                           numbers[at + 2 + i]);
        }
        images_.append(image);
        at += 2 + pixels;
    }
}

bool WindowIcon::shows(const QImage& icon) const {
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    for (const QImage& image : images_) {
        if (image.size() == argb.size() && samePixels(image, argb)) return true;
    }
    return false;
}

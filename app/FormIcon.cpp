// SPDX-License-Identifier: MIT
#include "app/FormIcon.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// Builds an icon from a directory's PNG files, decoded up front, and serves each request from
// them. Painting, pixmaps and the reported size all go through the same choice in nearest(), so
// the size Qt is told matches the pixmap it gets. Mode and state are ignored: a disabled icon
// looks like a normal one.
QIcon FormIcon::fromDirectory(const QString& directory) {
    QList<QPixmap> images;
    const QDir sizes(directory);
    for (const QString& file : sizes.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        // Read and converted now: a later look at the icon allocates nothing.
        const QImage image = QImage(sizes.filePath(file));
        if (image.isNull()) continue;
        QPixmap pixmap = QPixmap::fromImage(image);
        if (!pixmap.isNull()) images.append(pixmap);
    }
    if (images.isEmpty()) return {};
    // The QIcon owns the engine from here on.
    return QIcon(new FormIcon(std::move(images)));
}

// Points into images_, and is null only when that is empty. With square images of 16, 32 and 48, a
// request for 40 gets 32 and one for 8 gets 16.
const QPixmap* FormIcon::nearest(const QSize& size) const {
    const QPixmap* best = nullptr;
    for (const QPixmap& image : images_) {
        if (image.size() == size) return &image;
        const bool fits = image.width() <= size.width() && image.height() <= size.height();
        if (!fits) continue;
        if (best == nullptr || image.width() > best->width()) best = &image;
    }
    if (best != nullptr || images_.isEmpty()) return best;
    for (const QPixmap& image : images_) {
        if (best == nullptr || image.width() < best->width()) best = &image;
    }
    return best;
}

void FormIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode /*mode*/,
                     QIcon::State /*state*/) {
    // Chosen in device pixels: a 16 by 16 rect at ratio 2 looks for 32. Drawing then stretches the
    // image to fill the rect.
    const QPixmap* image = nearest(rect.size() * painter->device()->devicePixelRatio());
    if (image != nullptr) painter->drawPixmap(rect, *image);
}

QPixmap FormIcon::pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    const QPixmap* image = nearest(size);
    return image != nullptr ? *image : QPixmap();
}

QPixmap FormIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                               qreal scale) {
    // Qt's X11 window asks for each of the sizes the icon has at the screens'
    // ratio, and copies what it gets into one property: each image once, as
    // read, keeps that property the size of the images, whatever the ratio.
    if (scale > 0.0) {
        const QSize asked = size / scale;
        for (const QPixmap& image : images_) {
            if (image.size() == asked) return image;
        }
    }
    return pixmap(size, mode, state);
}

QSize FormIcon::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    const QPixmap* image = nearest(size);
    return image != nullptr ? image->size() : QSize();
}

QList<QSize> FormIcon::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    QList<QSize> sizes;
    for (const QPixmap& image : images_) sizes.append(image.size());
    return sizes;
}

unsigned long long FormIcon::pixelBytes(const QIcon& icon) {
    constexpr unsigned long long kBytesPerIconPixel = 4;
    unsigned long long bytes = 0;
    for (const QSize& size : icon.availableSizes()) {
        // Widened before multiplying, so the product is not computed in int. Sides 16 and 32 give
        // 1024 + 4096 = 5120 bytes.
        bytes += kBytesPerIconPixel * static_cast<unsigned long long>(size.width()) *
                 static_cast<unsigned long long>(size.height());
    }
    return bytes;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QPixmap>

// The window's icon: the image of each size, read when the icon is made and
// handed out as it is, at any pixel ratio. Qt's own engine scales an image for
// the screen's pixel ratio each time a window takes the icon (twenty times the
// side at a scale of 20), and Qt's X11 window writes through the allocation
// for that where it fails; here the window takes only what is already read,
// each image once.
class FormIcon final : public QIconEngine {
  public:
    // The images in `directory` (a resource folder) named "name-SIDE.png";
    // one that cannot be read is left out. An icon with none is null.
    [[nodiscard]] static QIcon fromDirectory(const QString& directory);

    explicit FormIcon(QList<QPixmap> images) : images_(std::move(images)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QIconEngine* clone() const override { return new FormIcon(images_); }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] bool isNull() override { return images_.isEmpty(); }
    [[nodiscard]] QString key() const override { return QStringLiteral("FormIcon"); }

    // The bytes a window system's copy of every image takes, 32 bits a pixel.
    [[nodiscard]] static unsigned long long pixelBytes(const QIcon& icon);

  private:
    // The image of that size, or the largest no bigger, or the smallest.
    [[nodiscard]] const QPixmap* nearest(const QSize& size) const;

    QList<QPixmap> images_;
};

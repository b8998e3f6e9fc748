// SPDX-License-Identifier: MIT
// The window's icon hands out the images it read, at any pixel ratio: asked
// for a side at a ratio, it gives one of its images with its own pixels,
// never one scaled for the ratio. Offscreen screens at ratios 1 to 4.
#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QScreen>

#include "app/FormIcon.h"

namespace {

const QString kIcons = QStringLiteral(":/icons");

QImage comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The images as the icon reads them, each as it is in its file.
QList<QImage> imagesRead() {
    QList<QImage> images;
    const QDir folder(kIcons);
    for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        images.append(comparable(QImage(folder.filePath(file))));
    }
    return images;
}

// The image read of that many pixels a side, or a null one.
QImage readOfSide(const QList<QImage>& images, int side) {
    for (const QImage& image : images) {
        if (image.width() == side) return image;
    }
    return {};
}

class FormIconImages : public testing::Test {
  protected:
    void SetUp() override {
        icon_ = FormIcon::fromDirectory(kIcons);
        images_ = imagesRead();
        ASSERT_FALSE(icon_.isNull());
        ASSERT_FALSE(images_.isEmpty());
    }

    // Whether every image the icon hands out for its sizes at `ratio` is one it read.
    void expectReadImagesAt(double ratio) const {
        for (const QSize& size : icon_.availableSizes()) {
            const QPixmap taken = icon_.pixmap(size, ratio);
            EXPECT_TRUE(images_.contains(comparable(taken.toImage())))
                << "asked for " << size.width() << " at " << ratio << ", got an image of "
                << taken.width() << " pixels that it did not read";
        }
    }

    QIcon icon_;
    QList<QImage> images_;
};

class FormIconAtRatio : public FormIconImages, public testing::WithParamInterface<double> {};

TEST_P(FormIconAtRatio, HandsOutItsImagesUnscaled) {
    expectReadImagesAt(GetParam());
}

// Qt's X11 window copies the image it gets for each size into one property:
// each image once keeps that property as large as the room tried for it.
TEST_P(FormIconAtRatio, HandsOutEachImageOnceForItsSizes) {
    const double ratio = GetParam();
    QList<QImage> taken;
    unsigned long long bytes = 0;
    for (const QSize& size : icon_.availableSizes()) {
        const QImage image = comparable(icon_.pixmap(size, ratio).toImage());
        EXPECT_FALSE(taken.contains(image))
            << "asked for " << size.width() << " at " << ratio << ", got an image of "
            << image.width() << " pixels given before";
        taken.append(image);
        bytes += 4ULL * static_cast<unsigned long long>(image.width() * image.height());
    }
    EXPECT_EQ(bytes, FormIcon::pixelBytes(icon_));
}

// The ratios of the offscreen screens, one between the scales a user sets,
// and twenty, where Qt's own engine scaled each image twenty times a side.
INSTANTIATE_TEST_SUITE_P(
    Ratios, FormIconAtRatio, testing::Values(1.0, 1.5, 2.0, 3.0, 4.0, 10.8, 20.0),
    [](const testing::TestParamInfo<double>& row) {
        return "ratio_" +
               QString::number(row.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

// The X11 window takes its icon at the application's ratio, the largest of its screens'.
TEST_F(FormIconImages, HandsOutItsImagesUnscaledAtTheApplicationsRatio) {
    ASSERT_GT(qGuiApp->devicePixelRatio(), 1.0);
    for (const QSize& size : icon_.availableSizes()) {
        EXPECT_TRUE(images_.contains(comparable(icon_.pixmap(size).toImage())))
            << "asked for " << size.width() << " at " << qGuiApp->devicePixelRatio();
    }
}

// Painted at a screen's ratio, the image of the side its device pixels need
// is drawn pixel for pixel: not a smaller one scaled up.
TEST_F(FormIconImages, PaintsTheImageOfTheSideTheDevicePixelsNeed) {
    constexpr int kSide = 16;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        const int deviceSide = qRound(kSide * ratio);
        const QImage wanted = readOfSide(images_, deviceSide);
        ASSERT_FALSE(wanted.isNull()) << "no image of " << deviceSide << " pixels";
        QImage device(deviceSide, deviceSide, QImage::Format_ARGB32_Premultiplied);
        device.setDevicePixelRatio(ratio);
        device.fill(Qt::transparent);
        {
            QPainter painter(&device);
            icon_.paint(&painter, QRect(0, 0, kSide, kSide));
        }
        device.setDevicePixelRatio(1.0);
        EXPECT_EQ(device, wanted);
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The icon files as a desktop shows them: one drawing for each size, none an
// enlarged copy of a smaller one, and a shape that stands out on light and on
// dark panels alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace {

std::vector<int> iconSizes() {
    std::vector<int> sizes;
    for (const QString& size : QStringLiteral(PLOTFORM_ICON_SIZES).split(QLatin1Char(','))) {
        sizes.push_back(size.toInt());
    }
    return sizes;
}

QImage iconOf(int size) {
    const QString file = QStringLiteral(PLOTFORM_ICON_DIR "/plotform-%1.png").arg(size);
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

// Relative luminance as the contrast guidelines define it.
double luminance(QColor c) {
    auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage onPanel(const QImage& icon, QColor panel) {
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(panel);
    QPainter painter(&shown);
    painter.drawImage(0, 0, icon);
    return shown;
}

// The share of pixels whose colour or opacity differ by more than a small step.
double differingShare(const QImage& a, const QImage& b) {
    constexpr int kStep = 24;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > kStep) ++differing;
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

TEST(IconArtwork, EverySizeIsASquareImageOfThatSizeWithTransparentCorners) {
    // What the antialiased rounding leaves in a corner pixel.
    constexpr int kSeeThrough = 16;
    for (const int size : iconSizes()) {
        const QImage icon = iconOf(size);
        ASSERT_FALSE(icon.isNull()) << "no icon of " << size << " pixels";
        EXPECT_EQ(icon.size(), QSize(size, size));
        // Rounded corners: the sheet is a shape on the panel, not a square tile.
        EXPECT_LT(qAlpha(icon.pixel(0, 0)), kSeeThrough) << size;
        EXPECT_LT(qAlpha(icon.pixel(size - 1, size - 1)), kSeeThrough) << size;
    }
}

// An enlarged copy, blocky or smoothed, differs from the smaller size only in
// its blur; a drawing of its own differs in strokes and details.
TEST(IconArtwork, NoSizeIsAnEnlargedCopyOfASmallerOne) {
    constexpr double kAtLeastDiffering = 0.05;
    const std::vector<int> sizes = iconSizes();
    for (const int large : sizes) {
        for (const int small : sizes) {
            if (small >= large) continue;
            const QImage big = iconOf(large);
            for (const Qt::TransformationMode mode :
                 {Qt::FastTransformation, Qt::SmoothTransformation}) {
                const QImage enlarged = iconOf(small)
                                            .scaled(large, large, Qt::IgnoreAspectRatio, mode)
                                            .convertToFormat(QImage::Format_ARGB32);
                EXPECT_GT(differingShare(big, enlarged), kAtLeastDiffering)
                    << large << " looks like " << small << " enlarged";
            }
        }
    }
}

// From the middle of each side inwards, the icon shows a colour of good
// contrast with the panel within an eighth of its side: its outline on a
// light panel, its paper on a dark one.
TEST(IconArtwork, ItsShapeStandsOutOnLightAndDarkPanels) {
    constexpr double kReadableContrast = 3.0;
    for (const QColor panel : {QColor(0xf6, 0xf5, 0xf4), QColor(0x24, 0x24, 0x24)}) {
        for (const int size : iconSizes()) {
            const QImage shown = onPanel(iconOf(size), panel);
            const int middle = size / 2;
            const int depth = std::max(2, size / 8);
            auto standsOut = [&](int dx, int dy, int x0, int y0) {
                for (int i = 0; i < depth; ++i) {
                    if (contrast(shown.pixelColor(x0 + i * dx, y0 + i * dy), panel) >=
                        kReadableContrast) {
                        return true;
                    }
                }
                return false;
            };
            const std::string where = std::to_string(size) + " on " + panel.name().toStdString();
            EXPECT_TRUE(standsOut(1, 0, 0, middle)) << where << ", left";
            EXPECT_TRUE(standsOut(-1, 0, size - 1, middle)) << where << ", right";
            EXPECT_TRUE(standsOut(0, 1, middle, 0)) << where << ", top";
            EXPECT_TRUE(standsOut(0, -1, middle, size - 1)) << where << ", bottom";
        }
    }
}

// The figure's own colours are there at every size: the marks' red, the
// cubic's blue and the circle's green, each on a good share of the pixels.
TEST(IconArtwork, EverySizeShowsTheCurvesAndTheMarks) {
    auto share = [](const QImage& icon, auto&& isIt) {
        int n = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor c = icon.pixelColor(x, y);
                if (c.alpha() > 200 && isIt(c)) ++n;
            }
        }
        return static_cast<double>(n) / (icon.width() * icon.height());
    };
    constexpr double kVisible = 0.02;
    for (const int size : iconSizes()) {
        const QImage icon = iconOf(size);
        EXPECT_GT(share(icon,
                        [](QColor c) {
                            return c.red() > 150 && c.green() < 100;
                        }),
                  kVisible)
            << size << ": no marks";
        EXPECT_GT(share(icon,
                        [](QColor c) {
                            return c.blue() > c.red() + 60;
                        }),
                  kVisible)
            << size << ": no cubic";
        EXPECT_GT(share(icon,
                        [](QColor c) {
                            return c.green() > c.red() + 40 && c.green() > c.blue();
                        }),
                  kVisible)
            << size << ": no circle";
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// The picture's menu where memory is short, offscreen: Copy offers the PNG it
// made itself, or only the words and says the image could not be copied;
// Save As… without room for its dialog says so and opens none.
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "picture/PictureMenu.h"

namespace {

constexpr int kSide = 40;
constexpr auto kWords = "A test figure.";

// A figure of no calls with the image it is given, a null one for one that could not be had.
class FixedSource final : public FigureSource {
  public:
    explicit FixedSource(QImage image) : image_(std::move(image)) {}
    [[nodiscard]] Figure figure() const override {
        return {{}, {{kSide, kSide}, 1.0, Qt::white, Qt::black, QFont()}, image_};
    }
    [[nodiscard]] std::string description() const override { return kWords; }

  private:
    QImage image_;
};

// Room as the test sets it; what the menu said, kept.
class FixedRoom final : public MenuRoom {
  public:
    explicit FixedRoom(bool dialog) : dialog_(dialog) {}
    [[nodiscard]] bool roomForDialog() const override { return dialog_; }
    void tell(const QString& text) override { told.push_back(text); }

    std::vector<QString> told;

  private:
    bool dialog_;
};

QImage inked() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 5, qRgb(0, 0, 0));
    return image;
}

struct MenuAt {
    explicit MenuAt(QImage image, bool dialogRoom = true)
        : source(std::move(image)), room(dialogRoom), menu(picture, source) {
        menu.setRoom(room);
        QGuiApplication::clipboard()->clear();
    }
    QWidget picture;
    FixedSource source;
    FixedRoom room;
    PictureMenu menu;
};

TEST(PictureCopy, OffersThePngItMadeAndSaysNothing) {
    MenuAt at(inked());
    at.menu.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), inked());
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).startsWith("<?xml"));
    EXPECT_EQ(data->text(), QLatin1String(kWords));
    EXPECT_TRUE(at.room.told.empty());
}

// Past the size a picture keeps, or refused its memory, the picture has no image.
TEST(PictureCopy, WithoutAnImageOffersTheWordsAloneAndSaysSo) {
    MenuAt at{QImage()};
    at.menu.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasFormat(QStringLiteral("image/png"))) << "a PNG of nothing is offered";
    EXPECT_FALSE(data->hasImage());
    EXPECT_FALSE(data->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_EQ(data->text(), QLatin1String(kWords));
    ASSERT_EQ(at.room.told.size(), 1U);
    EXPECT_TRUE(at.room.told.front().startsWith(
        QLatin1String("The picture could not be copied as an image")));
}

TEST(PictureSaveAs, WithoutRoomForTheDialogSaysSoAndOpensNone) {
    MenuAt at(inked(), false);
    bool dialogOpened = false;
    // A dialog opened all the same is closed again, so that the test ends.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogOpened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    closer.start(0);
    at.menu.saveAs();
    EXPECT_FALSE(dialogOpened);
    ASSERT_EQ(at.room.told.size(), 1U);
    EXPECT_TRUE(
        at.room.told.front().startsWith(QLatin1String("The Save As dialog could not be opened")));
}

}  // namespace

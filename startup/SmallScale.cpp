// SPDX-License-Identifier: MIT
#include "startup/SmallScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QScreen>
#include <QString>

#include "startup/ScaleSettings.h"
#include "startup/ShownText.h"
#include "startup/Translations.h"

namespace {

// Steps of the search for a factor: far finer than a pixel of any window.
constexpr int kSearchSteps = 48;

// What Qt is given in place of a factor taken from it.
constexpr const char* kOne = "1";

std::string shortNumber(double value) {
    std::array<char, 32> text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), "%.2g", value));
    return text.data();
}

constexpr const char* kSmallScaleWords = "SmallScale";

QString sizeText(const Translations& words, QSize size) {
    return words.translate(kSmallScaleWords, QT_TRANSLATE_NOOP("SmallScale", "%1 by %2"))
        .arg(size.width())
        .arg(size.height());
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A factor Qt is asked for that the form takes instead: a number above 0 and below 1.
std::optional<double> takenFactor(std::optional<double> factor) {
    if (factor && *factor > 0.0 && *factor < 1.0) return factor;
    return std::nullopt;
}

// The least factor in [low, high] at which `holds`, which holds from some
// factor on; `high` where it holds nowhere below it.
double leastWhere(double low, double high, const std::function<bool(double)>& holds) {
    for (int step = 0; step < kSearchSteps; ++step) {
        const double middle = (low + high) / 2.0;
        (holds(middle) ? high : low) = middle;
    }
    return high;
}

// The greatest factor in [low, high] at which `holds`, which holds up to some factor.
double greatestWhere(double low, double high, const std::function<bool(double)>& holds) {
    for (int step = 0; step < kSearchSteps; ++step) {
        const double middle = (low + high) / 2.0;
        (holds(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace

SmallScale::SmallScale() {
    const QByteArray global = qgetenv(ScaleSettings::kFactor);
    if (const auto factor = takenFactor(ScaleSettings::number(global.toStdString()))) {
        global_ = *factor;
        globalText_ = global.toStdString();
        qputenv(ScaleSettings::kFactor, kOne);
    }
    const std::string list = qgetenv(ScaleSettings::kScreenFactors).toStdString();
    std::string left;
    int place = 0;
    for (const ScaleSettings::ScreenFactor& entry : ScaleSettings::screenFactors(list)) {
        const auto factor = takenFactor(entry.factor);
        if (factor) screens_.push_back({entry.name, place, *factor, std::string(entry.text)});
        if (!left.empty()) left += ';';
        if (!entry.name.empty()) left += entry.name + '=';
        left += factor ? std::string(kOne) : std::string(entry.text);
        ++place;
    }
    if (screens_.empty()) return;
    screensText_ = list;
    qputenv(ScaleSettings::kScreenFactors, QByteArray::fromStdString(left));
}

double SmallScale::askedFor(const QScreen& screen) const {
    const qsizetype place = QGuiApplication::screens().indexOf(&screen);
    double factor = global_;
    for (const TakenScreen& taken : screens_) {
        const bool isThisScreen =
            taken.name.empty() ? taken.place == place : taken.name == screen.name().toStdString();
        if (isThisScreen) factor = global_ * taken.factor;
    }
    return factor;
}

void SmallScale::settle(const QScreen& screen, const WindowSize& windowAt, QSize design) {
    const double asked = askedFor(screen);
    const Translations words;
    QString asking;
    if (global_ < 1.0) {
        asking =
            fromStd(std::string(ScaleSettings::kFactor) + "=" + ShownText::quoted(globalText_));
    }
    if (asked != global_) {
        const QString screens = fromStd(std::string(ScaleSettings::kScreenFactors) + "=" +
                                        ShownText::quoted(screensText_));
        asking =
            asking.isEmpty()
                ? screens
                : words.translate(kSmallScaleWords, QT_TRANSLATE_NOOP("SmallScale", "%1 with %2"))
                      .arg(asking, screens);
    }
    if (asking.isEmpty()) {
        // What asks for the form's size, as the line says it: "%1 would make the form ...".
        asking =
            words
                .translate(kSmallScaleWords,
                           QT_TRANSLATE_NOOP("SmallScale", "a font resolution of %1 dots per inch"))
                .arg(fromStd(shortNumber(screen.logicalDotsPerInchY())));
    }
    const Decision decision = decide(
        asked, asking.toStdString(),
        Screen{screen.devicePixelRatio(), screen.availableGeometry().size()}, windowAt, design);
    factor_ = decision.factor;
    notice_ = decision.line;
}

SmallScale::Decision SmallScale::decide(double asked, const std::string& asking,
                                        const Screen& screen, const WindowSize& windowAt,
                                        QSize design) {
    // The form's layout against the design's, in Qt's pixels.
    const auto layoutScale = [&](double factor) {
        return static_cast<double>(windowAt(factor).height()) / design.height();
    };
    const auto readable = [&](double factor) {
        return layoutScale(factor) >= kSmallest;
    };
    const auto pixels = [&](double factor) {
        const QSize size = windowAt(factor);
        return QSize(static_cast<int>(std::ceil(size.width() * screen.pixelRatio)),
                     static_cast<int>(std::ceil(size.height() * screen.pixelRatio)));
    };
    const QSize free = (QSizeF(screen.available) * screen.pixelRatio).toSize() - kFrameRoom;
    const QSize room(std::min(free.width(), kLargestSide), std::min(free.height(), kLargestSide));
    const auto fits = [&](double factor) {
        const QSize size = pixels(factor);
        return size.width() <= room.width() && size.height() <= room.height();
    };

    const Translations words;
    // Filled in one pass: a setting's value may hold a "%2" of its own.
    const auto line = [&words](const char* text, const auto&... values) {
        return "plotform: " + words.translate(kSmallScaleWords, text).arg(values...).toStdString();
    };
    if (!readable(asked)) {
        const double least = leastWhere(asked, 1.0, readable);
        // As asked, not as a window of whole pixels rounds it.
        const double wouldBe = asked * layoutScale(1.0);
        return {least,
                line(QT_TRANSLATE_NOOP("SmallScale",
                                       "%1 would make the form %2 of its size, below %3, the "
                                       "smallest it can be read at; it is shown at %4 of its "
                                       "size"),
                     fromStd(asking), fromStd(shortNumber(wouldBe)),
                     fromStd(shortNumber(kSmallest)), fromStd(shortNumber(layoutScale(least))))};
    }
    if (fits(asked)) return {asked, {}};
    const QString wouldBe = sizeText(words, pixels(asked));
    const QString freeRoom = sizeText(words, room);
    const double smallest = leastWhere(0.0, asked, readable);
    if (!fits(smallest)) {
        return {smallest,
                line(QT_TRANSLATE_NOOP("SmallScale",
                                       "the window would be %1 pixels, larger than the %2 "
                                       "the screen has free for it; it is shown at %3, the "
                                       "smallest its form can be read at"),
                     wouldBe, freeRoom, sizeText(words, pixels(smallest)))};
    }
    const double largest = greatestWhere(smallest, asked, fits);
    return {largest, line(QT_TRANSLATE_NOOP("SmallScale",
                                            "the window would be %1 pixels, larger than the %2 the "
                                            "screen has free for it; it is shown at %3"),
                          wouldBe, freeRoom, sizeText(words, pixels(largest)))};
}

void SmallScale::applyToText() const {
    if (factor_ == 1.0) return;
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0.0) {
        font.setPointSizeF(font.pointSizeF() * factor_);
    } else {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor_))));
    }
    QApplication::setFont(font);
}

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

#include "startup/ScaleSettings.h"
#include "startup/ShownText.h"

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

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " by " + std::to_string(size.height());
}

// A factor Qt is asked for that the form takes instead: a number above 0 and below 1.
std::optional<double> takenFactor(std::optional<double> factor) {
    // Both ends are left out: a factor of 1 changes nothing, and 0, a negative number or NaN fails
    // one of the comparisons and stays with Qt.
    if (factor && *factor > 0.0 && *factor < 1.0) return factor;
    return std::nullopt;
}

// The least factor in [low, high] at which `holds`, which holds from some
// factor on; `high` where it holds nowhere below it.
double leastWhere(double low, double high, const std::function<bool(double)>& holds) {
    // Each middle that holds becomes `high`, so what is returned has been tested, unless nothing
    // below the first `high` held. From 0 to 1 with the bound at 0.3: 0.5 holds, 0.25 does not,
    // 0.375 holds, and so on.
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
    // The low side is the one known to hold. That relies on the caller having tested the first
    // `low`, as decide() does with fits(smallest).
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
    // The list as Qt will read it, with 1 for each factor taken: "A=0.5;2" becomes "A=1;2", and A
    // is kept with place 0 and 0.5. A taken entry is not dropped, since that would move the
    // unnamed ones after it to another screen.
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
    // The loop runs to the end, so of several entries that match, the last counts. It multiplies
    // global_, not the running factor: 0.5 overall and 0.5 for the screen give 0.25, but two
    // entries for one screen do not compound.
    for (const TakenScreen& taken : screens_) {
        const bool isThisScreen =
            taken.name.empty() ? taken.place == place : taken.name == screen.name().toStdString();
        if (isThisScreen) factor = global_ * taken.factor;
    }
    return factor;
}

void SmallScale::settle(const QScreen& screen, const WindowSize& windowAt, QSize design) {
    const double asked = askedFor(screen);
    std::string asking;
    if (global_ < 1.0)
        asking = std::string(ScaleSettings::kFactor) + "=" + ShownText::quoted(globalText_);
    // These differ only where an entry matched: its factor is below 1, so it changes the product.
    if (asked != global_) {
        if (!asking.empty()) asking += " with ";
        asking +=
            std::string(ScaleSettings::kScreenFactors) + "=" + ShownText::quoted(screensText_);
    }
    // Nothing was taken, so `asked` is 1. The form can then be too small to read only if
    // windowAt() already gives a small layout at factor 1.
    if (asking.empty()) {
        asking =
            "a font resolution of " + shortNumber(screen.logicalDotsPerInchY()) + " dots per inch";
    }
    const Decision decision =
        decide(asked, asking, Screen{screen.devicePixelRatio(), screen.availableGeometry().size()},
               windowAt, design);
    factor_ = decision.factor;
    notice_ = decision.line;
}

SmallScale::Decision SmallScale::decide(double asked, const std::string& asking,
                                        const Screen& screen, const WindowSize& windowAt,
                                        QSize design) {
    // The form's layout against the design's, in Qt's pixels.
    const auto layoutScale = [&](double factor) {
        // The design's height is the divisor and must not be 0.
        return static_cast<double>(windowAt(factor).height()) / design.height();
    };
    const auto readable = [&](double factor) {
        return layoutScale(factor) >= kSmallest;
    };
    const auto pixels = [&](double factor) {
        const QSize size = windowAt(factor);
        // Rounded up, so that part of a pixel counts against the room: 801 at a ratio of 1.25 is
        // 1001.25, taken as 1002.
        return QSize(static_cast<int>(std::ceil(size.width() * screen.pixelRatio)),
                     static_cast<int>(std::ceil(size.height() * screen.pixelRatio)));
    };
    // The frame's room is in the screen's pixels, so the ratio is applied before it is subtracted:
    // 960 by 540 at ratio 2 leaves 1904 by 1016.
    const QSize free = (QSizeF(screen.available) * screen.pixelRatio).toSize() - kFrameRoom;
    const QSize room(std::min(free.width(), kLargestSide), std::min(free.height(), kLargestSide));
    const auto fits = [&](double factor) {
        const QSize size = pixels(factor);
        return size.width() <= room.width() && size.height() <= room.height();
    };

    // Being readable comes before fitting: fits() is not asked here, because a smaller factor that
    // might fit could not be read.
    if (!readable(asked)) {
        const double least = leastWhere(asked, 1.0, readable);
        // As asked, not as a window of whole pixels rounds it.
        const double wouldBe = asked * layoutScale(1.0);
        return {least, "plotform: " + asking + " would make the form " + shortNumber(wouldBe) +
                           " of its size, below " + shortNumber(kSmallest) +
                           ", the smallest it can be read at; it is shown at " +
                           shortNumber(layoutScale(least)) + " of its size"};
    }
    if (fits(asked)) return {asked, {}};
    const std::string tooLarge = "plotform: the window would be " + sizeText(pixels(asked)) +
                                 " pixels, larger than the " + sizeText(room) +
                                 " the screen has free for it; it is shown at ";
    const double smallest = leastWhere(0.0, asked, readable);
    // Even the smallest readable form is too large, so it is used although the window exceeds the
    // room.
    if (!fits(smallest)) {
        return {smallest,
                tooLarge + sizeText(pixels(smallest)) + ", the smallest its form can be read at"};
    }
    // `smallest` fits and `asked` does not, so the bound lies between them.
    const double largest = greatestWhere(smallest, asked, fits);
    return {largest, tooLarge + sizeText(pixels(largest))};
}

void SmallScale::applyToText() const {
    // The factor is 1 until settle() has run, so this has to come after it. A second call would
    // scale the already scaled font again.
    if (factor_ == 1.0) return;
    QFont font = QApplication::font();
    // A font whose size was set in pixels reports a point size of -1.
    if (font.pointSizeF() > 0.0) {
        font.setPointSizeF(font.pointSizeF() * factor_);
    } else {
        // Qt accepts no pixel size below 1: 1 at a factor of 0.25 rounds to 0 and is raised to 1.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor_))));
    }
    QApplication::setFont(font);
}

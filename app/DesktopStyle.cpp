// SPDX-License-Identifier: MIT
#include "app/DesktopStyle.h"

#include <QApplication>
#include <QColor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>

namespace {

// The first three address both the method call and the signal subscription. The group and the key
// are sent as arguments when reading and compared against when a signal comes in, so both ways
// look at the same setting.
constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";
constexpr auto kGroup = "org.freedesktop.appearance";
constexpr auto kKey = "color-scheme";
// A portal that runs answers at once; one that hangs does not hold the start for long.
constexpr int kAnswerMilliseconds = 1000;

// The value of the setting, from ReadOne (a variant) or, on portals older
// than it, Read (a variant in a variant); nothing where neither answers.
std::optional<QVariant> readScheme(QDBusConnection& bus) {
    // An error, a timeout or an empty reply moves on to the next name. Each call blocks the
    // caller, so a portal that answers neither costs up to 2 * 1000 ms.
    for (const char* method : {"ReadOne", "Read"}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                           QLatin1String(kInterface), QLatin1String(method));
        call << QLatin1String(kGroup) << QLatin1String(kKey);
        const QDBusMessage answer = bus.call(call, QDBus::Block, kAnswerMilliseconds);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            return answer.arguments().constFirst();
        }
    }
    return std::nullopt;
}

}  // namespace

// The palette is copied before apply() can replace it, because apply() goes back to this copy when
// the desktop is not dark.
DesktopStyle::DesktopStyle() : started_(QApplication::palette()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return;
    // Not started for us: a desktop whose session runs no portal keeps Qt's own style.
    if (!bus.interface()->isServiceRegistered(QLatin1String(kService)).value()) return;
    // Subscribed before the first read, so a change that falls between the two is not missed. The
    // slot takes the whole message and checks its arguments itself.
    bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QDBusMessage)));
    if (const std::optional<QVariant> value = readScheme(bus)) {
        if (const std::optional<Scheme> scheme = schemeOf(*value)) apply(*scheme);
    }
}

// Unwraps by calling itself until no D-Bus variant is left, so both reply shapes end at the same
// number: a variant in a variant holding 1u takes two steps and gives Dark.
std::optional<DesktopStyle::Scheme> DesktopStyle::schemeOf(const QVariant& value) {
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        return schemeOf(qvariant_cast<QDBusVariant>(value).variant());
    }
    // The type must match exactly: a signed 1 or the text "1" gives nothing, and the callers then
    // leave the palette alone.
    if (value.userType() != QMetaType::UInt) return std::nullopt;
    switch (value.toUInt()) {
        case 1:
            return Scheme::Dark;
        case 2:
            return Scheme::Light;
        // Zero and numbers above 2 land here, so a 3 brings back the starting palette rather than
        // being ignored.
        default:
            return Scheme::NoPreference;
    }
}

void DesktopStyle::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    constexpr qsizetype kArguments = 3;
    // The count is tested first, so that at() stays within the list.
    if (arguments.size() != kArguments || arguments.at(0).toString() != QLatin1String(kGroup) ||
        arguments.at(1).toString() != QLatin1String(kKey)) {
        return;
    }
    if (const std::optional<Scheme> scheme = schemeOf(arguments.at(2))) apply(*scheme);
}

void DesktopStyle::apply(Scheme scheme) {
    const bool dark = scheme == Scheme::Dark;
    // Only darkness counts: going from NoPreference to Light sets no palette and leaves applied_
    // as it was. The first call always gets past this.
    if (applied_ && (*applied_ == Scheme::Dark) == dark) return;
    applied_ = scheme;
    // The picture draws itself again in the new palette's paper and ink.
    QApplication::setPalette(dark ? darkPalette() : started_);
}

QPalette DesktopStyle::darkPalette() {
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor disabled(0x80, 0x80, 0x80);
    const QColor highlight(0x2a, 0x82, 0xda);
    // The roles not set below keep the shades Qt derives from this one colour.
    QPalette palette(window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, highlight);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    // Has to come last: setColor without a group writes the disabled group too, and would
    // overwrite this grey.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    return palette;
}

// SPDX-License-Identifier: MIT
// A stand-in for the desktop's settings portal on a private session bus:
// org.freedesktop.portal.Desktop with org.freedesktop.portal.Settings at
// /org/freedesktop/portal/desktop, whose org.freedesktop.appearance
// color-scheme is the number it is started with. ReadOne and Read answer as
// the portal does (`--read-only` leaves ReadOne out, as portals before it
// did); org.plotform.PortalStandIn.Set(u) changes the scheme and sends
// SettingChanged, as the portal does when the user changes the style. Says
// "ready" on its standard output once its name is on the bus.
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kSettings = "org.freedesktop.portal.Settings";
constexpr auto kControl = "org.plotform.PortalStandIn";
constexpr auto kGroup = "org.freedesktop.appearance";
constexpr auto kKey = "color-scheme";

class Settings final : public QDBusVirtualObject {
  public:
    Settings(uint scheme, bool readOneToo) : scheme_(scheme), readOneToo_(readOneToo) {}

    QString introspect(const QString& /*path*/) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.portal.Settings\">"
            "<method name=\"Read\"><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"v\" direction=\"out\"/></method>"
            "<method name=\"ReadOne\"><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"v\" direction=\"out\"/></method>"
            "<signal name=\"SettingChanged\"><arg type=\"s\"/><arg type=\"s\"/>"
            "<arg type=\"v\"/></signal></interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        const QList<QVariant> in = message.arguments();
        if (message.interface() == QLatin1String(kControl) && member == QLatin1String("Set") &&
            in.size() == 1) {
            scheme_ = in.front().toUInt();
            QDBusMessage changed = QDBusMessage::createSignal(
                QLatin1String(kPath), QLatin1String(kSettings), QStringLiteral("SettingChanged"));
            changed << QLatin1String(kGroup) << QLatin1String(kKey)
                    << QVariant::fromValue(QDBusVariant(scheme_));
            connection.send(changed);
            connection.send(message.createReply());
            return true;
        }
        const bool asked = in.size() == 2 && in.at(0).toString() == QLatin1String(kGroup) &&
                           in.at(1).toString() == QLatin1String(kKey);
        if (member == QLatin1String("ReadOne") && readOneToo_ && asked) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(scheme_))));
            return true;
        }
        if (member == QLatin1String("Read") && asked) {
            const QDBusVariant inner(scheme_);
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner)))));
            return true;
        }
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("no such method")));
        return true;
    }

  private:
    uint scheme_;
    bool readOneToo_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return 2;
    Settings settings(arguments.at(1).toUInt(), !arguments.contains(QStringLiteral("--read-only")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QLatin1String(kPath), &settings) ||
        !bus.registerService(QLatin1String(kService))) {
        std::fprintf(stderr, "could not take the portal's name: %s\n",
                     bus.lastError().message().toLocal8Bit().constData());
        return EXIT_FAILURE;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// Brings up three processes in a fixed order, each depending on the one before: the session bus
// prints its address, the launcher is started with that address and asked for the accessibility
// bus, and the registry is then awaited on that second bus. Readiness is found by polling with
// dbus-send, through waitForName() and ask(). A step that fails ends the start with a reason in
// place of a bus, and the guards already made go with it.
constexpr int kBusStartMilliseconds = 15000;
// The limit on a single dbus-send. waitForName() looks at its own deadline only between calls, so
// it can overrun that deadline by about this much.
constexpr int kAskMilliseconds = 5000;
constexpr int kBusPollMilliseconds = 20;
constexpr auto kLauncherName = "org.a11y.Bus";
constexpr auto kRegistryName = "org.a11y.atspi.Registry";

// The AT-SPI daemons live outside PATH, where at-spi2-core puts them.
QString daemon(const QString& name) {
    // Given explicit directories, findExecutable searches only those and not PATH; the result is
    // empty when neither has the program.
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core")});
}

QString notInstalled(const QString& what) {
    return QStringLiteral("%1 is not installed (tools/install-deps.sh installs it)").arg(what);
}

}  // namespace

AccessibilityBus::Start AccessibilityBus::start(const QProcessEnvironment& display,
                                                const QString& sessionConfig,
                                                const QString& logPrefix) {
    Start result;
    const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString launcher = daemon(QStringLiteral("at-spi-bus-launcher"));
    const QString registry = daemon(QStringLiteral("at-spi2-registryd"));
    // All four are looked up before anything is started, so a missing tool is reported by name
    // instead of showing up later as a timeout. The path of dbus-send is only tested here; ask()
    // starts it by name.
    const std::pair<QString, const char*> needed[] = {
        {busDaemon, "dbus-daemon"},
        {QStandardPaths::findExecutable(QStringLiteral("dbus-send")), "dbus-send"},
        {launcher, "at-spi-bus-launcher"},
        {registry, "at-spi2-registryd"}};
    for (const auto& [path, what] : needed) {
        if (path.isEmpty()) {
            result.unavailable = notInstalled(QString::fromLatin1(what));
            return result;
        }
    }

    const QString busLog = logPrefix + QStringLiteral("dbus.log");
    // With --nofork the daemon stays the very process the guard started, so ending the guard ends
    // the bus. --print-address=1 writes the address to standard output, where the next step reads
    // it.
    ProcessGuard sessionBus(
        busDaemon,
        {QStringLiteral("--config-file=") + sessionConfig, QStringLiteral("--nofork"),
         QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")},
        display, busLog);
    const QString address = QString::fromUtf8(sessionBus.readOutputLine(kBusStartMilliseconds));
    // A daemon that never ran has no log to quote, so its process error is reported; one that ran
    // but printed no address in time is explained by the end of its log.
    if (!sessionBus.started() || address.isEmpty()) {
        result.unavailable =
            QStringLiteral("the D-Bus session bus could not start: %1")
                .arg(sessionBus.started() ? ProcessGuard::logTail(busLog) : sessionBus.errorText());
        return result;
    }
    // The constructor is private, which rules out std::make_unique. From here the object owns the
    // session bus, and an early return ends whatever has been started so far.
    std::unique_ptr<AccessibilityBus> bus(new AccessibilityBus(std::move(sessionBus), address));

    // On an X display the launcher also announces the bus there, where Qt looks too.
    const QString launcherLog = logPrefix + QStringLiteral("atspi-launcher.log");
    // The launcher keeps whether accessibility is on in the desktop's settings;
    // dconf, where they live, is not on a private bus, and in memory they hold.
    QProcessEnvironment launcherEnvironment = bus->clientEnvironment(display);
    launcherEnvironment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    bus->launcher_.emplace(launcher, QStringList{QStringLiteral("--launch-immediately")},
                           launcherEnvironment, launcherLog);
    if (!bus->waitForName(address, QString::fromLatin1(kLauncherName), *bus->launcher_)) {
        result.unavailable = QStringLiteral("the AT-SPI bus launcher did not start: %1")
                                 .arg(ProcessGuard::logTail(launcherLog));
        return result;
    }
    // dbus-send prints the reply as text, so a line such as string "unix:path=/tmp/bus" yields
    // unix:path=/tmp/bus. A failed ask() gives empty text, which does not match and ends in the
    // branch below.
    const QRegularExpressionMatch announced =
        QRegularExpression(QStringLiteral("string \"([^\"]+)\""))
            .match(QString::fromUtf8(bus->ask(
                address,
                {QStringLiteral("--dest=") + QString::fromLatin1(kLauncherName),
                 QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")})));
    if (!announced.hasMatch()) {
        result.unavailable = QStringLiteral("the AT-SPI bus launcher gave no bus: %1")
                                 .arg(ProcessGuard::logTail(launcherLog));
        return result;
    }
    const QString accessibilityAddress = announced.captured(1);

    const QString registryLog = logPrefix + QStringLiteral("atspi-registry.log");
    // The registry is given the session bus's address, yet its name is awaited on the
    // accessibility bus. It therefore has to start after the launcher has its name and has given
    // an address.
    bus->registry_.emplace(registry, QStringList{}, bus->clientEnvironment(display), registryLog);
    if (!bus->waitForName(accessibilityAddress, QString::fromLatin1(kRegistryName),
                          *bus->registry_)) {
        result.unavailable = QStringLiteral("the AT-SPI registry did not start: %1")
                                 .arg(ProcessGuard::logTail(registryLog));
        return result;
    }
    // Set only once all three run, so a null bus is the caller's sign to read `unavailable`.
    result.bus = std::move(bus);
    return result;
}

QProcessEnvironment AccessibilityBus::clientEnvironment(QProcessEnvironment base) const {
    // Replaces any address already in `base`, which keeps clients off the session bus of whoever
    // runs the tests.
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    // Clients find the accessibility bus as on a desktop, through the session
    // bus; given AT_SPI_BUS_ADDRESS instead, Qt 6.4 exposes nothing at all.
    base.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    return base;
}

QProcessEnvironment AccessibilityBus::programEnvironment(QProcessEnvironment base) const {
    QProcessEnvironment environment = clientEnvironment(std::move(base));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return environment;
}

QByteArray AccessibilityBus::ask(const QString& bus, const QStringList& call) const {
    QProcess send;
    // The display's environment is not needed here: the bus to ask is named outright on the
    // command line.
    send.setProcessEnvironment(clientEnvironment(QProcessEnvironment::systemEnvironment()));
    send.setStandardInputFile(QProcess::nullDevice());
    send.start(QStringLiteral("dbus-send"),
               QStringList{QStringLiteral("--bus=") + bus, QStringLiteral("--print-reply")} + call);
    // Also false when dbus-send could not be started. The second wait lets the killed process
    // finish before its QProcess is destroyed.
    if (!send.waitForFinished(kAskMilliseconds)) {
        send.kill();
        send.waitForFinished();
        return {};
    }
    // The exit code means something only after a normal exit, so both are checked; output from a
    // failed call is dropped.
    const bool answered = send.exitStatus() == QProcess::NormalExit && send.exitCode() == 0;
    return answered ? send.readAllStandardOutput() : QByteArray{};
}

bool AccessibilityBus::waitForName(const QString& bus, const QString& name,
                                   const ProcessGuard& owner) const {
    const QDeadlineTimer deadline(kBusStartMilliseconds);
    // Watching the owner as well as the clock ends the wait early when the process that should
    // take the name has died.
    while (!deadline.hasExpired() && owner.running()) {
        // The question goes to the bus itself, which can answer before the name has an owner.
        const QByteArray reply = ask(bus, {QStringLiteral("--dest=org.freedesktop.DBus"),
                                           QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                           QStringLiteral("string:") + name});
        // An empty reply from a failed ask() counts as "not yet" and is tried again until the
        // deadline.
        if (reply.contains("boolean true")) return true;
        QThread::msleep(kBusPollMilliseconds);
    }
    return false;
}

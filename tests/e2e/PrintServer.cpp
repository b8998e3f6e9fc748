// SPDX-License-Identifier: MIT
#include "PrintServer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include "ToolRun.h"

namespace {

// Runs a private cupsd in a temporary folder and collects the PDFs its one queue writes. start()
// checks the tools, writes the configuration, launches cupsd and waits for its socket; then it
// lists the PDFs already in the outbox and makes the queue. A step that fails gives back a null
// server with the reason. clientEnvironment() points lpadmin, lpstat and the program under test at
// that socket, so it needs socket_ and user_ set first. printed() finds a new PDF by comparing the
// outbox with the earlier list, and the destructor removes the PDFs handed out.
constexpr int kCupsdStartMilliseconds = 15000;
// Also the pause between looks for cupsd's socket in start().
constexpr int kJobPollMilliseconds = 100;
constexpr auto kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr auto kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr auto kPdfConfig = "/etc/cups/cups-pdf.conf";
// Where cups-pdf writes the jobs of a user it does not know, unless its configuration says.
constexpr auto kAnonymousFolder = "/var/spool/cups-pdf/ANONYMOUS";

QString cupsNotInstalled(const QString& what) {
    return QStringLiteral(
               "%1 is not installed (tools/install-deps.sh installs cups and "
               "printer-driver-cups-pdf)")
        .arg(what);
}

bool write(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// cups-pdf's folder for anonymous jobs, as its one configuration file names it.
QString anonymousFolder() {
    QFile config(QString::fromLatin1(kPdfConfig));
    if (config.open(QIODevice::ReadOnly)) {
        // Multiline matching lets ^ and $ hold at each line, so a line starting with # is passed
        // over. From "AnonDirName /srv/out" the capture is "/srv/out"; the first match wins.
        static const QRegularExpression kLine(QStringLiteral("^AnonDirName\\s+(\\S+)\\s*$"),
                                              QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = kLine.match(QString::fromUtf8(config.readAll()));
        if (match.hasMatch()) return match.captured(1);
    }
    return QString::fromLatin1(kAnonymousFolder);
}

// Gives bare file names, not paths; a folder that does not exist gives an empty list.
QStringList pdfsIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

}  // namespace

PrintServer::Start PrintServer::start(const QString& logPrefix) {
    Start result;
    // Given folders replace PATH in this search, so cupsd is found even where a user's PATH leaves
    // out the sbin folders.
    const QString cupsd = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) return {nullptr, cupsNotInstalled(QStringLiteral("cupsd"))};
    if (!toolInstalled(QStringLiteral("lpadmin"))) {
        return {nullptr, cupsNotInstalled(QStringLiteral("lpadmin"))};
    }
    if (!QFileInfo::exists(QString::fromLatin1(kBackend))) {
        return {nullptr, cupsNotInstalled(QStringLiteral("cups-pdf"))};
    }
    // CUPS runs only a backend kept to root as root, and cups-pdf must be.
    if (geteuid() != 0) {
        return {nullptr, QStringLiteral("cups-pdf prints only under a cupsd run by root")};
    }

    // From here each early return destroys the server, which also ends a cupsd already started.
    std::unique_ptr<PrintServer> server(new PrintServer);
    QTemporaryDir& folder = server->folder_;
    if (!folder.isValid()) return {nullptr, QStringLiteral("no temporary folder")};
    const QDir root(folder.path());
    for (const char* sub : {"conf/ppd", "spool", "tmp", "cache", "state", "log"}) {
        if (!root.mkpath(QString::fromLatin1(sub))) return {nullptr, QStringLiteral("no folders")};
    }
    // The filters run as lp, which must reach the spool and the temporary folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                             QFile::ExeGroup);
    // The leading 1 is the sticky bit, which QFile::Permissions cannot express: every user may
    // create files here, but not delete another's.
    chmod(root.filePath(QStringLiteral("tmp")).toLocal8Bit().constData(), 01777);

    server->socket_ = root.filePath(QStringLiteral("cups.sock"));
    server->errorLog_ = root.filePath(QStringLiteral("log/error_log"));
    server->copiedLog_ = logPrefix + QStringLiteral("cups-error_log");
    const QString conf = root.filePath(QStringLiteral("conf/cupsd.conf"));
    const QString files = root.filePath(QStringLiteral("conf/cups-files.conf"));
    // One arg() call replaces each %1 in the text with the same folder. The default policy asks
    // for no login, so lpadmin is accepted under the made-up user that clientEnvironment() sets.
    const bool written =
        write(conf, QStringLiteral("Listen %1\n"
                                   "LogLevel debug\n"
                                   "WebInterface No\n"
                                   "Browsing No\n"
                                   // The document of each job is kept, to be read.
                                   "PreserveJobFiles Yes\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Location /admin>\n  Order allow,deny\n  Allow all\n"
                                   "</Location>\n"
                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                   "  </Limit>\n</Policy>\n")
                        .arg(server->socket_)) &&
        write(files, QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                    "CacheDir %1/cache\nStateDir %1/state\n"
                                    "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                    "PageLog %1/log/page_log\nServerBin /usr/lib/cups\n"
                                    "DataDir /usr/share/cups\nSystemGroup root\n")
                         .arg(folder.path()));
    if (!written) return {nullptr, QStringLiteral("the configuration could not be written")};

    // With -f cupsd stays in the foreground, so the process held here is the server itself and not
    // a parent that forks and exits.
    server->cupsd_.emplace(
        cupsd,
        QStringList{QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files},
        QProcessEnvironment::systemEnvironment(), logPrefix + QStringLiteral("cupsd.log"));
    if (!server->cupsd_->started()) {
        return {nullptr, QStringLiteral("cupsd could not start: ") + server->cupsd_->errorText()};
    }
    const QDeadlineTimer deadline(kCupsdStartMilliseconds);
    while (!QFileInfo(server->socket_).exists() && server->cupsd_->running() &&
           !deadline.hasExpired()) {
        QThread::msleep(kJobPollMilliseconds);
    }
    // The wait ends on the socket, on cupsd's exit or on the deadline; only the socket's presence
    // means success.
    if (!QFileInfo(server->socket_).exists()) {
        return {nullptr, QStringLiteral("cupsd did not listen: ") +
                             ProcessGuard::logTail(server->errorLog_)};
    }

    // Eight hex digits padded with zeros: 0x2a gives "plotform-print-0000002a".
    server->user_ = QStringLiteral("plotform-print-%1")
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    server->outbox_ = anonymousFolder();
    // Listed before the queue exists, so no PDF of this server can be among the old ones.
    server->before_ = pdfsIn(server->outbox_);
    const QProcessEnvironment admin =
        server->clientEnvironment(QProcessEnvironment::systemEnvironment());
    const ToolResult added =
        runTool(admin, QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                 QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                 QString::fromLatin1(kPpd)});
    // The queue must exist before it can be made the default, so this follows the call that adds
    // it.
    const ToolResult chosen = runTool(admin, QStringLiteral("lpadmin"),
                                      {QStringLiteral("-d"), QString::fromLatin1(kQueue)});
    if (!added.ok() || !chosen.ok()) {
        result.unavailable = QStringLiteral("the queue could not be made: ") +
                             QString::fromUtf8(added.errors + chosen.errors);
        return result;
    }
    result.server = std::move(server);
    return result;
}

// QFile::copy does not overwrite, so an earlier copy goes first. The log lies in folder_, which is
// deleted with the members after this body, so it must be copied here. cupsd_ is declared after
// folder_ and is therefore destroyed before it.
PrintServer::~PrintServer() {
    for (const QString& path : taken_) QFile::remove(path);
    QFile::remove(copiedLog_);
    QFile::copy(errorLog_, copiedLog_);
}

QProcessEnvironment PrintServer::clientEnvironment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("CUPS_SERVER"), socket_);
    base.insert(QStringLiteral("CUPS_USER"), user_);
    return base;
}

// A failing lpstat counts as pending, so printed() goes on waiting instead of taking a PDF that
// may be unfinished.
bool PrintServer::jobsPending() const {
    const ToolResult jobs =
        runTool(clientEnvironment(QProcessEnvironment::systemEnvironment()),
                QStringLiteral("lpstat"), {QStringLiteral("-o"), QString::fromLatin1(kQueue)});
    return !jobs.ok() || !jobs.output.trimmed().isEmpty();
}

// Looks for the file first and asks about the queue second: an empty queue alone could mean that
// the job has not arrived yet. With 0 milliseconds it returns nothing without looking.
std::optional<QString> PrintServer::printed(const QString& title, int milliseconds) const {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        for (const QString& name : pdfsIn(outbox_)) {
            if (before_.contains(name) || !name.startsWith(title)) continue;
            // The file can appear before cups-pdf has finished it. While the queue holds any job,
            // this scan is dropped and a new one starts after the pause.
            if (jobsPending()) break;
            const QString path = QDir(outbox_).filePath(name);
            // The file stays in the outbox; its path is only noted for the destructor, so the
            // caller can read it while the server lives.
            taken_ << path;
            return path;
        }
        QThread::msleep(kJobPollMilliseconds);
    }
    return std::nullopt;
}

QStringList PrintServer::documents() const {
    const QDir spool(folder_.filePath(QStringLiteral("spool")));
    QStringList paths;
    // CUPS names document files d00001-001 and control files c00001, so the pattern leaves the
    // control files out, and sorting by name follows the job numbers. The files outlast their jobs
    // through PreserveJobFiles.
    for (const QString& name : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name)) {
        paths << spool.filePath(name);
    }
    return paths;
}

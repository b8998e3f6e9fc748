// SPDX-License-Identifier: MIT
#include "ScreenReader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// Runs a speech daemon and Orca from generated settings and turns what they speak into a text file
// the tests can search. start() writes the settings, launches the daemon, waits for its socket,
// then launches Orca and waits for its greeting in the file. The file is the only link between the
// processes and the query methods, which read it afresh at each call. A mark is a count of
// utterances taken with said() before an event, and heardSince() and waitToHear() look past it.
constexpr int kReaderStartMilliseconds = 30000;
constexpr int kHearMilliseconds = 15000;
constexpr int kReaderPollMilliseconds = 50;
// Long enough for the next utterance of one event to follow the last.
constexpr int kSilenceMilliseconds = 400;
// What Orca says once it is up, in English or in Russian.
constexpr auto kOrcaIsOn = "Screen reader on.";
// Not ASCII, so speaking() decodes it as UTF-8, where Latin-1 would garble it and never match.
constexpr auto kOrcaIsOnInRussian = "Чтение с экрана включено.";

// The daemon's own settings, with one output module: a command that appends
// the text it is given to the file, a line each. The sound goes nowhere: the
// daemon opens an audio device for every module, and ALSA's null device
// needs no sound card.
QByteArray speechSettings(const QString& logs, const QString& language) {
    // Both values go in through one arg() call, so a "%2" inside the logs path would not be taken
    // for a place marker.
    return QStringLiteral(
               "LogLevel 3\n"
               "LogDir \"%1\"\n"
               "AudioOutputMethod \"alsa\"\n"
               "AudioALSADevice \"null\"\n"
               "AddModule \"file\" \"sd_generic\" \"file.conf\"\n"
               "DefaultModule file\n"
               "DefaultLanguage \"%2\"\n"
               // As Debian's own settings read symbols out.
               "SymbolsPreproc \"char\"\n"
               "SymbolsPreprocFile \"gender-neutral.dic\"\n"
               "SymbolsPreprocFile \"font-variants.dic\"\n"
               "SymbolsPreprocFile \"symbols.dic\"\n"
               "SymbolsPreprocFile \"emojis.dic\"\n"
               "SymbolsPreprocFile \"orca.dic\"\n"
               "SymbolsPreprocFile \"orca-chars.dic\"\n")
        .arg(logs, language)
        .toUtf8();
}

// The module takes English, and Russian, which espeak-ng's Russian voice would speak.
QByteArray fileModule(const QString& spoken) {
    // The command appends with >>, so earlier lines stay put and a mark taken before them still
    // counts right. arg() fills only %1 and leaves printf's %s alone.
    return QStringLiteral(
               "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> '%1'\"\n"
               // An utterance whole on its line, as a voice is handed it.
               "GenericMaxChunkLength 10000\n"
               "GenericLanguage \"en\" \"en\" \"utf-8\"\n"
               "GenericLanguage \"ru\" \"ru\" \"utf-8\"\n"
               "AddVoice \"en\" \"MALE1\" \"plain\"\n"
               "AddVoice \"ru\" \"MALE1\" \"ru\"\n")
        .arg(spoken)
        .toUtf8();
}

// Either greeting will do, whatever language was asked for.
bool speaking(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.contains(QString::fromLatin1(kOrcaIsOn)) ||
            line.contains(QString::fromUtf8(kOrcaIsOnInRussian))) {
            return true;
        }
    }
    return false;
}

bool write(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A file that does not exist yet reads as nothing said. Blank lines are dropped, so marks count
// only lines with words: "a  b\n\nc\n" gives "a b" and "c", a count of 2.
QStringList utterances(const QString& spoken) {
    QFile file(spoken);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString said = QString::fromUtf8(line).replace(spaces, QStringLiteral(" ")).trimmed();
        if (!said.isEmpty()) lines << said;
    }
    return lines;
}

bool contains(const QStringList& lines, const QString& words) {
    for (const QString& line : lines) {
        if (line.contains(words)) return true;
    }
    return false;
}

}  // namespace

// Exactly one field of the result is filled: the reader once Orca has spoken, or the reason on
// every early return, where the locals clean up after themselves.
ScreenReader::Start ScreenReader::start(const QString& launcher,
                                        const QProcessEnvironment& environment,
                                        const QString& logPrefix, const QString& language) {
    Start result;
    const QString dispatcher = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
    const QString orca = QStandardPaths::findExecutable(QStringLiteral("orca"));
    // Where Debian's Orca and its modules are.
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString module = QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_generic");
    // A fixed path that does not exist is turned into an empty string, as findExecutable() returns
    // for a missing program, so one test covers all four. The first one missing is reported.
    for (const auto& [path, what] :
         {std::pair{dispatcher, "speech-dispatcher"}, std::pair{orca, "orca"},
          std::pair{QFile::exists(python) ? python : QString(), "python3"},
          std::pair{QFile::exists(module) ? module : QString(),
                    "speech-dispatcher's generic module"}}) {
        if (path.isEmpty()) {
            result.unavailable =
                QStringLiteral("%1 is not installed (tools/install-deps.sh installs it)").arg(what);
            return result;
        }
    }

    auto home = std::make_unique<QTemporaryDir>();
    const QString spoken = logPrefix + QStringLiteral("spoken.txt");
    // The module only appends, so a greeting left by an earlier run would pass for this Orca's
    // before it had spoken.
    QFile::remove(spoken);
    const QString logs = home->filePath(QStringLiteral("logs"));
    const QString socket = home->filePath(QStringLiteral("speechd.sock"));
    QDir(home->path()).mkpath(QStringLiteral("modules"));
    QDir().mkpath(logs);
    if (!home->isValid() ||
        !write(home->filePath(QStringLiteral("speechd.conf")), speechSettings(logs, language)) ||
        !write(home->filePath(QStringLiteral("modules/file.conf")), fileModule(spoken))) {
        result.unavailable = QStringLiteral("no room for the screen reader's settings");
        return result;
    }

    QProcessEnvironment private_ = environment;
    for (const char* dir :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        // For example, XDG_CACHE_HOME becomes the directory xdg_cache_home under the temporary
        // home.
        const QString path = home->filePath(QString::fromLatin1(dir).toLower());
        QDir().mkpath(path);
        private_.insert(QString::fromLatin1(dir), path);
    }
    private_.insert(QStringLiteral("HOME"), home->path());
    // Must name the same socket the daemon is given below, or Orca's speech would not reach this
    // daemon.
    private_.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + socket);
    private_.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));

    ProcessGuard speech(
        dispatcher,
        {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
         QStringLiteral("--config-dir"), home->path(), QStringLiteral("--communication-method"),
         QStringLiteral("unix_socket"), QStringLiteral("--socket-path"), socket,
         QStringLiteral("--log-dir"), logs, QStringLiteral("--pid-file"),
         home->filePath(QStringLiteral("speechd.pid"))},
        private_, logPrefix + QStringLiteral("speech-dispatcher.log"));
    // One deadline covers both waits: if the daemon takes 4 seconds, Orca has 26 left.
    const QDeadlineTimer deadline(kReaderStartMilliseconds);
    while (!QFile::exists(socket) && speech.running() && !deadline.hasExpired()) {
        QThread::msleep(kReaderPollMilliseconds);
    }
    // The loop also ends on a dead process or a spent deadline, so the socket itself decides.
    if (!QFile::exists(socket)) {
        result.unavailable =
            QStringLiteral("speech-dispatcher did not start: %1")
                .arg(ProcessGuard::logTail(logs + QStringLiteral("/speech-dispatcher.log")));
        return result;
    }
    // The constructor is private, out of make_unique's reach. From here the reader owns the
    // directory and the daemon, and the locals are moved from, hence reader->home_ below.
    std::unique_ptr<ScreenReader> reader(
        new ScreenReader(std::move(home), spoken, std::move(speech)));

    const QString prefs = reader->home_->filePath(QStringLiteral("orca"));
    QDir().mkpath(prefs);
    const QString orcaLog = logPrefix + QStringLiteral("orca.log");
    // Through our own launcher: Orca's own would not start beside another
    // Orca of this user, or would kill it.
    reader->orca_.emplace(
        python, QStringList{launcher, prefs, logPrefix + QStringLiteral("orca-debug.txt")},
        private_, orcaLog);
    while (!speaking(utterances(spoken)) && reader->orca_->running() && !deadline.hasExpired()) {
        QThread::msleep(kReaderPollMilliseconds);
    }
    if (!speaking(utterances(spoken))) {
        result.unavailable =
            QStringLiteral("Orca did not start speaking: %1").arg(ProcessGuard::logTail(orcaLog));
        return result;
    }
    result.reader = std::move(reader);
    return result;
}

int ScreenReader::said() const {
    return static_cast<int>(utterances(spoken_).size());
}

// A mark of 0 gives everything, and one equal to the count so far gives an empty list.
QStringList ScreenReader::heardSince(int mark) const {
    return utterances(spoken_).mid(mark);
}

// The words must fall within a single utterance, case included. A timeout is not reported, so the
// caller has to check the list.
QStringList ScreenReader::waitToHear(int mark, const QString& words) const {
    const QDeadlineTimer deadline(kHearMilliseconds);
    QStringList heard = heardSince(mark);
    while (!contains(heard, words) && !deadline.hasExpired()) {
        QThread::msleep(kReaderPollMilliseconds);
        heard = heardSince(mark);
    }
    return heard;
}

// Silence before the first utterance counts too, so wait for expected words first. Counts of 5, 7
// and 7 return after two sleeps, about 800 ms. There is no deadline: steady speech keeps it
// waiting.
void ScreenReader::waitForSilence() const {
    int before = said();
    for (;;) {
        QThread::msleep(kSilenceMilliseconds);
        const int now = said();
        if (now == before) return;
        before = now;
    }
}

// SPDX-License-Identifier: MIT
// A save where the name is more than a free name or a plain file: a symbolic
// link, a named pipe, a device, a file of another owner or mode, a file with
// other names, a name as long as a folder takes. The save never writes
// through the name into another file, replaces only a plain file, keeps the
// owner and mode of the file it replaces, and leaves nothing else behind.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "export/FigureFile.h"

// Named: the suite is compiled as one file with the others.
namespace save_edges {
namespace {

constexpr char kEarlier[] = "an earlier file\n";
// The uid and gid that own nothing here: a user who is not the superuser.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// The longest name a folder takes (NAME_MAX), in bytes.
constexpr int kLongestName = 255;
constexpr mode_t kPermissions = 07777;
// What the null device is, wherever it stands.
const dev_t kNullDevice = makedev(1, 3);

Figure blankFigure() {
    return {{}, {QSize(16, 16), 1.0, Qt::white, Qt::black, QFont()}, QImage()};
}

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

std::optional<struct stat> entryAt(const QString& path) {
    struct stat entry {};
    if (::lstat(local(path).constData(), &entry) != 0) return std::nullopt;
    return entry;
}

std::string contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
}

void writeEarlier(const QString& path, mode_t mode = 0644) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(kEarlier), qint64{sizeof kEarlier - 1});
    file.close();
    ASSERT_EQ(::chmod(local(path).constData(), mode), 0);
}

QString nameOfLength(int bytes) {
    return QString(bytes - 4, QLatin1Char('a')) + QStringLiteral(".png");
}

// Where one case saves, and the other file it may make.
struct Scene {
    QString folder;
    // The name saved to.
    QString target;
    // Another file the case may make, which the save must leave as it was.
    QString elsewhere;
};

// What a case made beside the files.
struct Made {
    // Why the case cannot be made here; empty where it was.
    QString skip;
    // A named pipe's reader, so that a write into the pipe would not block.
    int reader = -1;
};

struct SaveResult {
    bool saved = false;
    QString reason;
};

// One case: what stands at the name, who saves, and what the save must do.
struct Edge {
    const char* name;
    // The name saved to: one of that many bytes in the case's folder, a path
    // of its own, or else figure.png there.
    int nameBytes;
    const char* path;
    Made (*make)(const Scene&);
    // Saved by a user who owns nothing here, rather than by whoever runs the test.
    bool asNobody;
    // What the reason of the refusal says; null where the file is to be saved.
    const char* refusal;
    // What must hold afterwards, beside the refusal or the saved file.
    void (*check)(const Scene&, const Made&);
};

// The system's call for a case, which must work for the case to be made.
void expectDone(int status, const char* what) {
    EXPECT_EQ(status, 0) << what << ": " << qt_error_string(errno).toStdString();
}

Made needsTheSuperuser() {
    return {QStringLiteral("only the superuser hands a file to another user")};
}

Made makeNothing(const Scene& /*scene*/) {
    return {};
}

Made makeLinkToASecret(const Scene& scene) {
    writeEarlier(scene.elsewhere, 0600);
    expectDone(::symlink(local(scene.elsewhere).constData(), local(scene.target).constData()),
               "symlink");
    return {};
}

Made makeDanglingLink(const Scene& scene) {
    expectDone(::symlink(local(scene.elsewhere).constData(), local(scene.target).constData()),
               "symlink");
    return {};
}

void expectStillALink(const Scene& scene) {
    const std::optional<struct stat> link = entryAt(scene.target);
    ASSERT_TRUE(link && S_ISLNK(link->st_mode)) << "the link itself was replaced";
    EXPECT_EQ(QFile::symLinkTarget(scene.target), scene.elsewhere);
}

void expectSecretAlone(const Scene& scene, const Made& /*made*/) {
    expectStillALink(scene);
    EXPECT_EQ(contents(scene.elsewhere), kEarlier) << "the save wrote the file the link names";
    const std::optional<struct stat> secret = entryAt(scene.elsewhere);
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->st_mode & kPermissions, 0600u);
}

void expectNoFileMadeThroughTheLink(const Scene& scene, const Made& /*made*/) {
    expectStillALink(scene);
    EXPECT_FALSE(entryAt(scene.elsewhere)) << "the save made the file the link names";
}

Made makePipe(const Scene& scene) {
    expectDone(::mkfifo(local(scene.target).constData(), 0600), "mkfifo");
    const int reader = ::open(local(scene.target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader, 0);
    return {{}, reader};
}

void expectPipeUnwritten(const Scene& scene, const Made& made) {
    const std::optional<struct stat> pipe = entryAt(scene.target);
    ASSERT_TRUE(pipe);
    EXPECT_TRUE(S_ISFIFO(pipe->st_mode)) << "the pipe was replaced";
    std::array<char, 16> byte{};
    EXPECT_LE(::read(made.reader, byte.data(), byte.size()), 0) << "the save wrote into the pipe";
}

Made makeDevice(const Scene& scene) {
    if (::mknod(local(scene.target).constData(), S_IFCHR | 0666, kNullDevice) != 0) {
        return {QStringLiteral("no device node can be made here: ") + qt_error_string(errno)};
    }
    return {};
}

void expectTheNullDevice(const Scene& scene, const Made& /*made*/) {
    const std::optional<struct stat> device = entryAt(scene.target);
    ASSERT_TRUE(device);
    EXPECT_TRUE(S_ISCHR(device->st_mode)) << scene.target.toStdString() << " is no longer a device";
    EXPECT_EQ(device->st_rdev, kNullDevice);
}

template <mode_t Mode>
Made makeFileOfMode(const Scene& scene) {
    writeEarlier(scene.target, Mode);
    return {};
}

template <mode_t Mode>
void expectMode(const Scene& scene, const Made& /*made*/) {
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_mode & kPermissions, Mode);
}

void expectModeOfANewFile(const Scene& scene, const Made& /*made*/) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_mode & kPermissions, 0666 & ~mask);
}

Made makeFileOfNobody(const Scene& scene) {
    if (::geteuid() != 0) return needsTheSuperuser();
    writeEarlier(scene.target, 0640);
    expectDone(::chown(local(scene.target).constData(), kNobody, kNoGroup), "chown");
    return {};
}

void expectOwnedByNobody(const Scene& scene, const Made& /*made*/) {
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_uid, kNobody);
    EXPECT_EQ(saved->st_gid, kNoGroup);
    EXPECT_EQ(saved->st_mode & kPermissions, 0640u);
}

// A file of the saver's own, in a folder the saver may write, of `mode` and `group`.
Made makeFileOfTheSaver(const Scene& scene, mode_t mode, gid_t group) {
    if (::geteuid() != 0) return needsTheSuperuser();
    expectDone(::chmod(local(scene.folder).constData(), 0777), "chmod");
    writeEarlier(scene.target, mode);
    expectDone(::chown(local(scene.target).constData(), kNobody, group), "chown");
    return {};
}

Made makeReadOnlyFileOfTheSaver(const Scene& scene) {
    return makeFileOfTheSaver(scene, 0444, kNoGroup);
}

// Of root's group, which the saver is not in.
Made makeFileOfRootsGroup(const Scene& scene) {
    return makeFileOfTheSaver(scene, 0664, 0);
}

// The saver's own group, which did not have the file: it may do what everyone may.
void expectGroupOfTheSaver(const Scene& scene, const Made& /*made*/) {
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_uid, kNobody);
    EXPECT_EQ(saved->st_gid, kNoGroup);
    EXPECT_EQ(saved->st_mode & kPermissions, 0644u);
}

void expectEarlierContents(const Scene& scene, const Made& /*made*/) {
    EXPECT_EQ(contents(scene.target), kEarlier);
}

Made makeTwoNames(const Scene& scene) {
    writeEarlier(scene.target);
    expectDone(::link(local(scene.target).constData(), local(scene.elsewhere).constData()), "link");
    return {};
}

// Only the name saved to gets the new file: the other keeps the old one.
void expectOtherNameKeepsTheOldFile(const Scene& scene, const Made& /*made*/) {
    EXPECT_EQ(contents(scene.elsewhere), kEarlier);
    const std::optional<struct stat> saved = entryAt(scene.target);
    const std::optional<struct stat> other = entryAt(scene.elsewhere);
    ASSERT_TRUE(saved && other);
    EXPECT_EQ(saved->st_nlink, 1u);
    EXPECT_EQ(other->st_nlink, 1u);
}

Made makeEarlierFile(const Scene& scene) {
    writeEarlier(scene.target);
    return {};
}

void expectNothing(const Scene& /*scene*/, const Made& /*made*/) {}

constexpr Edge kEdges[] = {
    {"SymbolicLinkToAnotherFile", 0, nullptr, &makeLinkToASecret, false, "symbolic link",
     &expectSecretAlone},
    {"DanglingSymbolicLink", 0, nullptr, &makeDanglingLink, false, "symbolic link",
     &expectNoFileMadeThroughTheLink},
    {"NamedPipe", 0, nullptr, &makePipe, false, "named pipe", &expectPipeUnwritten},
    {"DeviceNode", 0, nullptr, &makeDevice, false, "device", &expectTheNullDevice},
    {"TheNullDevice", 0, "/dev/null", &makeNothing, true, "device", &expectTheNullDevice},
    {"NoFileYet", 0, nullptr, &makeNothing, false, nullptr, &expectModeOfANewFile},
    {"FileOfMode0600", 0, nullptr, &makeFileOfMode<0600>, false, nullptr, &expectMode<0600>},
    {"FileOfMode0664", 0, nullptr, &makeFileOfMode<0664>, false, nullptr, &expectMode<0664>},
    {"FileOfAnotherOwner", 0, nullptr, &makeFileOfNobody, false, nullptr, &expectOwnedByNobody},
    {"FileOfAGroupTheSaverIsNotIn", 0, nullptr, &makeFileOfRootsGroup, true, nullptr,
     &expectGroupOfTheSaver},
    {"ReadOnlyFile", 0, nullptr, &makeReadOnlyFileOfTheSaver, true, "Permission denied",
     &expectEarlierContents},
    {"FileWithAnotherName", 0, nullptr, &makeTwoNames, false, nullptr,
     &expectOtherNameKeepsTheOldFile},
    {"LongestName", kLongestName, nullptr, &makeEarlierFile, false, nullptr, &expectNothing},
    {"NameTooLong", kLongestName + 1, nullptr, &makeNothing, false, "File name too long",
     &expectNothing},
};

// The save made by a child that has given up the superuser first: a save
// that went wrong could then harm nothing outside the test's own folder.
SaveResult saveAsNobody(const QString& target) {
    std::array<int, 2> pipe{};
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) return {false, QStringLiteral("no pipe")};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const bool nobody = ::geteuid() != 0 || (::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0);
        const std::optional<QString> failure =
            nobody ? saveFigure(target, FigureFormat::Png, blankFigure())
                   : std::optional<QString>(QStringLiteral("(could not give up the superuser)"));
        const QByteArray reason = failure.value_or(QString()).toUtf8();
        const auto size = static_cast<std::size_t>(reason.size());
        const bool told = ::write(pipe[1], reason.constData(), size) == reason.size();
        ::_exit(!failure ? 0 : told ? 1 : 2);
    }
    ::close(pipe[1]);
    QByteArray reason;
    std::array<char, 256> chunk{};
    ssize_t read = 0;
    while ((read = ::read(pipe[0], chunk.data(), chunk.size())) > 0)
        reason.append(chunk.data(), read);
    ::close(pipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        return {false, QStringLiteral("(the child did not say)")};
    }
    return {WEXITSTATUS(status) == 0, QString::fromUtf8(reason)};
}

// The names in a folder, sorted; with `added` among them where it is given.
std::string entriesOf(const QString& folder, const QString& added = {}) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    if (!added.isEmpty() && !names.contains(added)) names.append(added);
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

void PrintTo(const Edge& edge, std::ostream* out) {
    *out << edge.name;
}

class SaveEdge : public testing::TestWithParam<Edge> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const Edge& edge = GetParam();
        scene_.folder = dir_.path();
        scene_.target = edge.path != nullptr ? QString::fromLatin1(edge.path)
                        : edge.nameBytes > 0 ? dir_.filePath(nameOfLength(edge.nameBytes))
                                             : dir_.filePath(QStringLiteral("figure.png"));
        scene_.elsewhere = dir_.filePath(QStringLiteral("elsewhere.png"));
    }
    void TearDown() override {
        if (made_.reader >= 0) ::close(made_.reader);
    }

    [[nodiscard]] SaveResult save() const {
        if (GetParam().asNobody) return saveAsNobody(scene_.target);
        const std::optional<QString> failure =
            saveFigure(scene_.target, FigureFormat::Png, blankFigure());
        return {!failure, failure.value_or(QString())};
    }

    QTemporaryDir dir_;
    Scene scene_;
    Made made_;
};

TEST_P(SaveEdge, WritesOnlyTheNamedFile) {
    const Edge& edge = GetParam();
    ASSERT_NO_FATAL_FAILURE(made_ = edge.make(scene_));
    ASSERT_FALSE(HasFailure()) << "the case could not be made";
    if (!made_.skip.isEmpty()) GTEST_SKIP() << made_.skip.toStdString();
    // A new file may stand at the name afterwards, and nothing else.
    const bool inFolder = scene_.target.startsWith(scene_.folder);
    const std::string before = entriesOf(scene_.folder);
    const std::string afterSaving =
        entriesOf(scene_.folder, inFolder ? QFileInfo(scene_.target).fileName() : QString());

    const SaveResult outcome = save();

    if (edge.refusal == nullptr) {
        ASSERT_TRUE(outcome.saved) << outcome.reason.toStdString();
        const std::optional<struct stat> saved = entryAt(scene_.target);
        ASSERT_TRUE(saved && S_ISREG(saved->st_mode)) << "no plain file stands at the name";
        EXPECT_FALSE(QImage(scene_.target, "png").isNull()) << "the file saved is no PNG";
    } else {
        EXPECT_FALSE(outcome.saved) << "saved where it should have been refused";
        EXPECT_TRUE(outcome.reason.contains(QLatin1String(edge.refusal)))
            << "the reason: " << outcome.reason.toStdString();
    }
    EXPECT_EQ(entriesOf(scene_.folder), outcome.saved ? afterSaving : before)
        << "the save left another file behind";
    edge.check(scene_, made_);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveEdge, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<Edge>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace save_edges

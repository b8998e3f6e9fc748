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

// What one case made before the save, and where.
struct Scene {
    QString folder;
    // The name saved to.
    QString target;
    // Another file the case made, which the save must leave as it was.
    QString elsewhere;
    // A named pipe's reader, so that a write into the pipe would not block.
    int reader = -1;
    // Why the case cannot be made here; empty where it was.
    QString skip;
};

struct SaveResult {
    bool saved = false;
    QString reason;
};

// One case: what stands at the name, who saves, and what the save must do.
struct Edge {
    const char* name;
    void (*make)(Scene&);
    // Saved by a user who owns nothing here, rather than by whoever runs the test.
    bool asNobody;
    // What the reason of the refusal says; null where the file is to be saved.
    const char* refusal;
    // What must hold afterwards, beside the refusal or the saved file.
    void (*check)(const Scene&);
};

void makeNothing(Scene& /*scene*/) {}

void makeLinkToASecret(Scene& scene) {
    writeEarlier(scene.elsewhere, 0600);
    ASSERT_EQ(::symlink(local(scene.elsewhere).constData(), local(scene.target).constData()), 0);
}

void makeDanglingLink(Scene& scene) {
    ASSERT_EQ(::symlink(local(scene.elsewhere).constData(), local(scene.target).constData()), 0);
}

void expectStillALink(const Scene& scene) {
    const std::optional<struct stat> link = entryAt(scene.target);
    ASSERT_TRUE(link && S_ISLNK(link->st_mode)) << "the link itself was replaced";
    EXPECT_EQ(QFile::symLinkTarget(scene.target), scene.elsewhere);
}

void expectSecretAlone(const Scene& scene) {
    expectStillALink(scene);
    EXPECT_EQ(contents(scene.elsewhere), kEarlier) << "the save wrote the file the link names";
    const std::optional<struct stat> secret = entryAt(scene.elsewhere);
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->st_mode & kPermissions, 0600u);
}

void expectNoFileMadeThroughTheLink(const Scene& scene) {
    expectStillALink(scene);
    EXPECT_FALSE(entryAt(scene.elsewhere)) << "the save made the file the link names";
}

void makePipe(Scene& scene) {
    ASSERT_EQ(::mkfifo(local(scene.target).constData(), 0600), 0);
    scene.reader = ::open(local(scene.target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(scene.reader, 0);
}

void expectPipeUnwritten(const Scene& scene) {
    const std::optional<struct stat> pipe = entryAt(scene.target);
    ASSERT_TRUE(pipe);
    EXPECT_TRUE(S_ISFIFO(pipe->st_mode)) << "the pipe was replaced";
    std::array<char, 16> byte{};
    EXPECT_LE(::read(scene.reader, byte.data(), byte.size()), 0) << "the save wrote into the pipe";
}

void makeDevice(Scene& scene) {
    if (::mknod(local(scene.target).constData(), S_IFCHR | 0666, kNullDevice) != 0) {
        scene.skip = QStringLiteral("no device node can be made here: ") + qt_error_string(errno);
    }
}

void expectTheNullDevice(const QString& path) {
    const std::optional<struct stat> device = entryAt(path);
    ASSERT_TRUE(device);
    EXPECT_TRUE(S_ISCHR(device->st_mode)) << path.toStdString() << " is no longer a device";
    EXPECT_EQ(device->st_rdev, kNullDevice);
}

void expectDeviceStill(const Scene& scene) {
    expectTheNullDevice(scene.target);
}

void nameTheNullDevice(Scene& scene) {
    scene.target = QStringLiteral("/dev/null");
}

void expectNullDeviceStill(const Scene& /*scene*/) {
    expectTheNullDevice(QStringLiteral("/dev/null"));
}

template <mode_t Mode>
void makeFileOfMode(Scene& scene) {
    writeEarlier(scene.target, Mode);
}

template <mode_t Mode>
void expectMode(const Scene& scene) {
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_mode & kPermissions, Mode);
}

void expectModeOfANewFile(const Scene& scene) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_mode & kPermissions, 0666 & ~mask);
}

void makeFileOfNobody(Scene& scene) {
    if (::geteuid() != 0) {
        scene.skip = QStringLiteral("only the superuser makes a file of another owner");
        return;
    }
    writeEarlier(scene.target, 0640);
    ASSERT_EQ(::chown(local(scene.target).constData(), kNobody, kNoGroup), 0);
}

void expectOwnedByNobody(const Scene& scene) {
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_uid, kNobody);
    EXPECT_EQ(saved->st_gid, kNoGroup);
    EXPECT_EQ(saved->st_mode & kPermissions, 0640u);
}

// A read-only file of the saver's own, in a folder the saver may write.
void makeReadOnlyFileOfNobody(Scene& scene) {
    if (::geteuid() != 0) {
        scene.skip = QStringLiteral("only the superuser hands a file to another user");
        return;
    }
    ASSERT_EQ(::chmod(local(scene.folder).constData(), 0777), 0);
    writeEarlier(scene.target, 0444);
    ASSERT_EQ(::chown(local(scene.target).constData(), kNobody, kNoGroup), 0);
}

// A file of the saver's own, of a group the saver is not in.
void makeFileOfRootsGroup(Scene& scene) {
    if (::geteuid() != 0) {
        scene.skip = QStringLiteral("only the superuser hands a file to another user");
        return;
    }
    ASSERT_EQ(::chmod(local(scene.folder).constData(), 0777), 0);
    writeEarlier(scene.target, 0664);
    ASSERT_EQ(::chown(local(scene.target).constData(), kNobody, 0), 0);
}

// The saver's own group, which did not have the file: it may do what everyone may.
void expectGroupOfTheSaver(const Scene& scene) {
    const std::optional<struct stat> saved = entryAt(scene.target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->st_uid, kNobody);
    EXPECT_EQ(saved->st_gid, kNoGroup);
    EXPECT_EQ(saved->st_mode & kPermissions, 0644u);
}

void expectEarlierContents(const Scene& scene) {
    EXPECT_EQ(contents(scene.target), kEarlier);
}

void makeTwoNames(Scene& scene) {
    writeEarlier(scene.target);
    ASSERT_EQ(::link(local(scene.target).constData(), local(scene.elsewhere).constData()), 0);
}

// Only the name saved to gets the new file: the other keeps the old one.
void expectOtherNameKeepsTheOldFile(const Scene& scene) {
    EXPECT_EQ(contents(scene.elsewhere), kEarlier);
    const std::optional<struct stat> saved = entryAt(scene.target);
    const std::optional<struct stat> other = entryAt(scene.elsewhere);
    ASSERT_TRUE(saved && other);
    EXPECT_EQ(saved->st_nlink, 1u);
    EXPECT_EQ(other->st_nlink, 1u);
}

void makeLongestName(Scene& scene) {
    scene.target = scene.folder + QLatin1Char('/') + nameOfLength(kLongestName);
    writeEarlier(scene.target);
}

void nameTooLong(Scene& scene) {
    scene.target = scene.folder + QLatin1Char('/') + nameOfLength(kLongestName + 1);
}

void expectNothing(const Scene& /*scene*/) {}

constexpr Edge kEdges[] = {
    {"SymbolicLinkToAnotherFile", &makeLinkToASecret, false, "symbolic link", &expectSecretAlone},
    {"DanglingSymbolicLink", &makeDanglingLink, false, "symbolic link",
     &expectNoFileMadeThroughTheLink},
    {"NamedPipe", &makePipe, false, "named pipe", &expectPipeUnwritten},
    {"DeviceNode", &makeDevice, false, "device", &expectDeviceStill},
    {"TheNullDevice", &nameTheNullDevice, true, "device", &expectNullDeviceStill},
    {"NoFileYet", &makeNothing, false, nullptr, &expectModeOfANewFile},
    {"FileOfMode0600", &makeFileOfMode<0600>, false, nullptr, &expectMode<0600>},
    {"FileOfMode0664", &makeFileOfMode<0664>, false, nullptr, &expectMode<0664>},
    {"FileOfAnotherOwner", &makeFileOfNobody, false, nullptr, &expectOwnedByNobody},
    {"FileOfAGroupTheSaverIsNotIn", &makeFileOfRootsGroup, true, nullptr, &expectGroupOfTheSaver},
    {"ReadOnlyFile", &makeReadOnlyFileOfNobody, true, "Permission denied", &expectEarlierContents},
    {"FileWithAnotherName", &makeTwoNames, false, nullptr, &expectOtherNameKeepsTheOldFile},
    {"LongestName", &makeLongestName, false, nullptr, &expectNothing},
    {"NameTooLong", &nameTooLong, false, "File name too long", &expectNothing},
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
        scene_.folder = dir_.path();
        scene_.target = dir_.filePath(QStringLiteral("figure.png"));
        scene_.elsewhere = dir_.filePath(QStringLiteral("elsewhere.png"));
    }
    void TearDown() override {
        if (scene_.reader >= 0) ::close(scene_.reader);
    }

    [[nodiscard]] SaveResult save() const {
        if (GetParam().asNobody) return saveAsNobody(scene_.target);
        const std::optional<QString> failure =
            saveFigure(scene_.target, FigureFormat::Png, blankFigure());
        return {!failure, failure.value_or(QString())};
    }

    QTemporaryDir dir_;
    Scene scene_;
};

TEST_P(SaveEdge, WritesOnlyTheNamedFile) {
    const Edge& edge = GetParam();
    ASSERT_NO_FATAL_FAILURE(edge.make(scene_));
    if (!scene_.skip.isEmpty()) GTEST_SKIP() << scene_.skip.toStdString();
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
    edge.check(scene_);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveEdge, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<Edge>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace save_edges

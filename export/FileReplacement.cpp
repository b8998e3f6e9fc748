// SPDX-License-Identifier: MIT
#include "export/FileReplacement.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The new file's name while it is written: hidden, and short, so that it
// fits beside a name as long as the folder takes.
constexpr std::string_view kTemporaryStem = ".plotform-save-";
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kTemporaryNameLetters = 8;
// Names tried, should each be taken already, before the save gives up.
constexpr int kTemporaryTries = 100;
// A file new to the name is made as any other, less the umask; one that
// replaces a file stays private until it takes the old one's permissions.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPrivateMode = 0600;
// What of the old file's mode is kept: its permissions, not its set-user-ID,
// set-group-ID or sticky bits.
constexpr mode_t kKeptMode = 0777;
// The name of a folder, refused in the words Qt gave it.
constexpr auto kFolderReason = "Filename refers to a directory";

QString reasonOf(int error) {
    return qt_error_string(error);
}

// A file descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    void take(int fd) { fd_ = fd; }
    // Closes it now: the error a network file system may keep for the close, or 0.
    [[nodiscard]] int close() {
        // Closed even where close fails: it is not tried again.
        return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Where a path stands: its folder and its own name, in the system's bytes.
struct Place {
    QByteArray folder;
    QByteArray name;
};

Place placeOf(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    const qsizetype slash = local.lastIndexOf('/');
    if (slash < 0) return {QByteArrayLiteral("."), local};
    return {slash == 0 ? QByteArrayLiteral("/") : local.left(slash), local.mid(slash + 1)};
}

// What stands at a name, the name itself, a link not followed.
struct Standing {
    bool found = false;
    struct stat entry {};
    int error = 0;
};

Standing standingAt(int folder, const QByteArray& name) {
    Standing standing;
    if (::fstatat(folder, name.constData(), &standing.entry, AT_SYMLINK_NOFOLLOW) == 0) {
        standing.found = true;
    } else if (errno != ENOENT) {
        standing.error = errno;
    }
    return standing;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why what stands at the name is not replaced: anything but a plain file.
std::optional<QString> refusalOf(const Standing& standing) {
    if (standing.error != 0) return reasonOf(standing.error);
    if (!standing.found) return std::nullopt;
    const mode_t mode = standing.entry.st_mode;
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return QString::fromLatin1(kFolderReason);
    if (S_ISLNK(mode)) {
        return QCoreApplication::translate(
            "FileReplacement", "the name is a symbolic link, which a save does not follow");
    }
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("FileReplacement",
                                           "the name is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("FileReplacement", "the name is a device, not a file");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("FileReplacement", "the name is a socket, not a file");
    return QCoreApplication::translate("FileReplacement", "the name is not a plain file");
}

QByteArray temporaryName() {
    QByteArray name(kTemporaryStem.data(), static_cast<qsizetype>(kTemporaryStem.size()));
    QRandomGenerator& random = *QRandomGenerator::system();
    for (int i = 0; i < kTemporaryNameLetters; ++i) {
        name += kTemporaryLetters[random.bounded(static_cast<quint32>(kTemporaryLetters.size()))];
    }
    return name;
}

// A file made new in the folder under a name of its own, removed when it goes
// unless it was renamed. It is made with O_EXCL: whatever stood at its name
// would make it fail, never be opened or followed.
class TemporaryFile {
  public:
    TemporaryFile(int folder, mode_t mode) : folder_(folder) {
        for (int tries = 0; tries < kTemporaryTries; ++tries) {
            name_ = temporaryName();
            file_.take(::openat(folder_, name_.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (file_.isOpen() || errno != EEXIST) break;
        }
        if (!file_.isOpen()) error_ = errno;
    }
    ~TemporaryFile() {
        if (error_ == 0 && !renamed_) ::unlinkat(folder_, name_.constData(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile(TemporaryFile&&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;

    // Why it could not be made, or 0.
    [[nodiscard]] int error() const { return error_; }
    [[nodiscard]] int fd() const { return file_.get(); }
    [[nodiscard]] int close() { return file_.close(); }
    // Renames it over `name` in its folder, whatever stands there: the
    // rename replaces that entry itself, following no link. 0, or why not.
    [[nodiscard]] int renameOver(const QByteArray& name) {
        if (::renameat(folder_, name_.constData(), folder_, name.constData()) != 0) return errno;
        renamed_ = true;
        return 0;
    }

  private:
    int folder_;
    QByteArray name_;
    Descriptor file_;
    int error_ = 0;
    bool renamed_ = false;
};

// Writes on after a short write: the write after it fails with the reason
// (a full disk), where a short write alone tells none. 0, or why not.
int writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        done += static_cast<qsizetype>(written);
    }
    return 0;
}

// Gives the new file the old one's owner and group, as far as the system
// lets the saver: only the superuser gives a file away, and a user gives it
// only a group they belong to. Whether the group is the old one's.
bool takeOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
           ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// The old file's permissions for the new one. Where the new file's group is
// another, that group is let do no more than everyone was.
mode_t modeFor(const struct stat& old, bool sameGroup) {
    const mode_t mode = old.st_mode & kKeptMode;
    if (sameGroup) return mode;
    const mode_t asEveryone = (mode & S_IRWXO) << 3;
    return (mode & ~static_cast<mode_t>(S_IRWXG)) | (mode & S_IRWXG & asEveryone);
}

void takeOwnerAndMode(int fd, const struct stat& old) {
    const bool sameGroup = takeOwner(fd, old);
    // After the owner: a change of owner may clear bits of the mode.
    static_cast<void>(::fchmod(fd, modeFor(old, sameGroup)));
}

}  // namespace

std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes) {
    const Place place = placeOf(path);
    if (place.name.isEmpty()) return QString::fromLatin1(kFolderReason);
    // Every step is taken in this folder, whatever becomes of its path meanwhile.
    const Descriptor folder(::open(place.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) return reasonOf(errno);

    const Standing before = standingAt(folder.get(), place.name);
    if (const std::optional<QString> refusal = refusalOf(before)) return refusal;
    // A file its owner made read-only is not replaced behind their back.
    if (before.found && ::faccessat(folder.get(), place.name.constData(), W_OK, AT_EACCESS) != 0) {
        return reasonOf(errno);
    }

    TemporaryFile file(folder.get(), before.found ? kPrivateMode : kNewFileMode);
    if (file.error() != 0) return reasonOf(file.error());
    if (const int error = writeAll(file.fd(), bytes); error != 0) return reasonOf(error);
    if (::fsync(file.fd()) != 0) return reasonOf(errno);

    // Looked at again just before the rename, so that what was put there
    // meanwhile is refused too. What is put there between this look and the
    // rename is replaced by the new file, itself: the rename follows nothing.
    const Standing now = standingAt(folder.get(), place.name);
    if (const std::optional<QString> refusal = refusalOf(now)) return refusal;
    // Only from the file the save set out to replace: one put there meanwhile
    // by someone else gives the new file neither its owner nor its mode.
    if (before.found && now.found && sameFile(before.entry, now.entry)) {
        takeOwnerAndMode(file.fd(), now.entry);
    }
    if (const int error = file.close(); error != 0) return reasonOf(error);
    if (const int error = file.renameOver(place.name); error != 0) return reasonOf(error);
    // The rename itself on disk; the file is saved whether or not this is told.
    static_cast<void>(::fsync(folder.get()));
    return std::nullopt;
}

#include "files/safe_save.h"

#include "files/file_messages.h"
#include "safe_save_steps.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <optional>

namespace torvan {

namespace safe_save_steps {

namespace {
std::function<void(Step)>& StepHook() {
    static std::function<void(Step)> hook;
    return hook;
}
} // namespace

void SetStepHook(std::function<void(Step)> hook) {
    StepHook() = std::move(hook);
}

} // namespace safe_save_steps

namespace {

SaveResult Failure(SaveError error, const QString& reason = QString()) {
    return SaveResult{error, reason};
}

QString SystemReason(int error) {
    return SystemErrorText(error);
}

#ifdef Q_OS_UNIX

void Reached(safe_save_steps::Step step) {
    if (const auto& hook = safe_save_steps::StepHook())
        hook(step);
}

constexpr char kTemporaryMark[] = ".torvan-k-";
constexpr char kTemporaryEnd[] = ".tmp";

std::optional<struct stat> StatOf(const QByteArray& path, bool followLinks) {
    struct stat st {};
    const int result = followLinks ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    if (result != 0)
        return std::nullopt;
    return st;
}

// The host part of the temporary names: the host name as far as it is made
// of letters, digits, dots and hyphens.
QByteArray HostMark() {
    QByteArray host = QSysInfo::machineHostName().toLatin1();
    for (char& c : host) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!plain)
            c = '_';
    }
    return host.isEmpty() ? QByteArray("host") : host;
}

// The start of the temporary names of a file: ".", as much of the file's
// name as leaves room for the longest end, and the mark. Every temporary
// name is this, the host, "-", the process id and ".tmp".
QByteArray TemporaryPrefix(const QByteArray& fileName, const QByteArray& host) {
    constexpr qsizetype kLongestPid = 20;
    const qsizetype room = NAME_MAX - 1 - qsizetype(sizeof kTemporaryMark - 1) - host.size() - 1 -
                           kLongestPid - qsizetype(sizeof kTemporaryEnd - 1);
    return '.' + fileName.left(qMax<qsizetype>(room, 1)) + kTemporaryMark;
}

QByteArray TemporaryName(const QByteArray& fileName, pid_t pid) {
    const QByteArray host = HostMark();
    return TemporaryPrefix(fileName, host) + host + '-' + QByteArray::number(qint64(pid)) +
           kTemporaryEnd;
}

// The process id in a temporary name of fileName made on this host; none
// when the name is no such name.
std::optional<pid_t> PidOfTemporaryName(QByteArrayView name, const QByteArray& fileName) {
    const QByteArray host = HostMark();
    const QByteArray prefix = TemporaryPrefix(fileName, host) + host + '-';
    if (!name.startsWith(prefix) || !name.endsWith(kTemporaryEnd))
        return std::nullopt;
    const QByteArrayView digits = name.sliced(
        prefix.size(), name.size() - prefix.size() - qsizetype(sizeof kTemporaryEnd - 1));
    if (digits.isEmpty() || digits.size() > 18 || digits[0] == '0')
        return std::nullopt;
    qint64 pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid_t(pid);
}

// Whether the process that made a temporary file is gone. This process
// saves one file at a time, so a name of its own is a leftover of an
// earlier process that had the same id.
bool ProcessIsGone(pid_t pid) {
    if (pid == ::getpid())
        return true;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The folder and the name of a path, as bytes.
struct SplitPath {
    QByteArray folder;
    QByteArray name;
};

SplitPath Split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArray("."), path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

QByteArray Join(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Where the bytes end up: a link is followed.
QByteArray FinalPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QFile::encodeName(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

void RemoveLeftoversOf(const QByteArray& finalPath) {
    const SplitPath split = Split(finalPath);
    DIR* const folder = ::opendir(split.folder.constData());
    if (!folder)
        return;
    QList<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArrayView name(entry->d_name);
        const std::optional<pid_t> pid = PidOfTemporaryName(name, split.name);
        if (!pid || !ProcessIsGone(*pid))
            continue;
        const QByteArray path = Join(split.folder, name.toByteArray());
        const std::optional<struct stat> st = StatOf(path, false);
        if (st && S_ISREG(st->st_mode) && st->st_nlink == 1 && st->st_uid == ::geteuid())
            leftovers.append(path);
    }
    ::closedir(folder);
    for (const QByteArray& path : leftovers)
        ::unlink(path.constData());
}

// The folder lets no file be made in it, for want of permission.
bool FolderRefusesNewFiles(const QByteArray& finalPath) {
    return ::access(Split(finalPath).folder.constData(), W_OK) != 0 && errno == EACCES;
}

bool MayWrite(const QByteArray& finalPath) {
    return ::access(finalPath.constData(), W_OK) == 0;
}

// The file's owner, group and mode onto the new one, as far as the process
// may: only the superuser gives a file away, but a group the user belongs
// to can be kept. Owner and group first: a change of them clears the
// set-id bits of the mode.
void KeepIdentity(int fd, const struct stat& previous) {
    // What cannot be kept is not kept; the save goes on.
    if (::fchown(fd, previous.st_uid, previous.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), previous.st_gid) != 0) {
    }
    if (::fchmod(fd, previous.st_mode & 07777) != 0) {
    }
}

// The previous file's extended attributes onto the new one: the user's
// (file managers keep tags and ratings there), the access control list
// (system.posix_acl_access) and whatever else the process may set; what it
// may not set is left.
void KeepExtendedAttributes(const QByteArray& previousPath, int fd) {
    const char* const path = previousPath.constData();
    ssize_t size = ::listxattr(path, nullptr, 0);
    if (size <= 0)
        return;
    QByteArray names(size, '\0');
    size = ::listxattr(path, names.data(), size_t(names.size()));
    if (size <= 0)
        return;
    QByteArray value;
    for (const QByteArray& name : names.left(size).split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t length = ::getxattr(path, name.constData(), nullptr, 0);
        if (length < 0)
            continue;
        value.resize(length);
        if (::getxattr(path, name.constData(), value.data(), size_t(length)) != length)
            continue;
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(length), 0) != 0) {
        }
    }
}

// Rewrites the file itself. The room for the new bytes is taken first and
// the file is cut to its new length only once they are in, so that a full
// disk leaves it as it was. Where the new content is shorter, line feeds
// fill the rest of the old length in the same write: a kill before the cut
// leaves the new content and empty lines, which the readers of the formats
// saved so skip (a label file's lines after its last, a list's empty rows,
// white space after a PDF's end), never the new content followed by the
// old tail. A kill during the write itself can leave a mixture: a save in
// place cannot be had whole.
SaveResult WriteInPlace(const QByteArray& finalPath, QByteArrayView bytes) {
    QFile file(QFile::decodeName(finalPath));
    const int fd = ::open(finalPath.constData(), O_RDWR | O_CLOEXEC);
    // Read and write: opening for writing alone would empty the file at once.
    if (fd < 0 ||
        !file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return Failure(SaveError::OpenFailed, SystemReason(errno));
    const qint64 previousSize = file.size();
    const int reserved = ::posix_fallocate(fd, 0, off_t(bytes.size()));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
        // A reservation that ran out of room may have made the file longer.
        if (::ftruncate(fd, off_t(previousSize)) != 0) {
        }
        return Failure(SaveError::WriteFailed, SystemReason(reserved));
    }
    Reached(safe_save_steps::Step::BeforeInPlaceWrite);
    const qint64 length = bytes.size();
    QByteArray padded;
    if (previousSize > bytes.size()) {
        padded.reserve(previousSize);
        padded.append(bytes.data(), bytes.size());
        padded.append(previousSize - bytes.size(), '\n');
        bytes = padded;
    }
    if (SaveResult written = WriteAllBytes(file, bytes); !written)
        return written;
    if (::fdatasync(fd) != 0)
        return Failure(SaveError::WriteFailed, SystemReason(errno));
    Reached(safe_save_steps::Step::BeforeInPlaceCut);
    if (::ftruncate(fd, off_t(length)) != 0)
        return Failure(SaveError::WriteFailed, SystemReason(errno));
    if (::fdatasync(fd) != 0)
        return Failure(SaveError::WriteFailed, SystemReason(errno));
    return {};
}

// Writes the temporary file beside the target and puts it in its place.
// previous is the target as it is, when it is a file.
SaveResult ReplaceWithTemporary(const QByteArray& finalPath, const struct stat* previous,
                                QByteArrayView bytes) {
    const SplitPath split = Split(finalPath);
    const QByteArray temporary = Join(split.folder, TemporaryName(split.name, ::getpid()));
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        // No temporary file can be made beside it; the file itself may be
        // written, and the user chose that folder.
        if (previous && FolderRefusesNewFiles(finalPath) && MayWrite(finalPath))
            return WriteInPlace(finalPath, bytes);
        return Failure(SaveError::OpenFailed, SystemReason(error));
    }
    QFile file(QFile::decodeName(temporary));
    SaveResult result;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        result = Failure(SaveError::OpenFailed, file.errorString());
    else
        result = WriteAllBytes(file, bytes);
    if (result && previous) {
        KeepIdentity(fd, *previous);
        KeepExtendedAttributes(finalPath, fd);
    }
    if (result && ::fdatasync(fd) != 0)
        result = Failure(SaveError::WriteFailed, SystemReason(errno));
    file.close();
    if (::close(fd) != 0 && result)
        result = Failure(SaveError::WriteFailed, SystemReason(errno));
    if (result && ::rename(temporary.constData(), finalPath.constData()) != 0)
        result = Failure(SaveError::WriteFailed, SystemReason(errno));
    if (!result)
        ::unlink(temporary.constData());
    return result;
}

#endif

} // namespace

std::optional<FileStamp> StampOf(const QString& path) {
#ifdef Q_OS_UNIX
    const std::optional<struct stat> st = StatOf(QFile::encodeName(path), true);
    if (!st || !S_ISREG(st->st_mode))
        return std::nullopt;
    return FileStamp{qint64(st->st_size),
                     qint64(st->st_mtim.tv_sec) * 1000000000 + st->st_mtim.tv_nsec,
                     quint64(st->st_dev), quint64(st->st_ino)};
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return FileStamp{info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000, 0, 0};
#endif
}

PathKind KindOfPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return path.contains(QChar::ReplacementCharacter) ? PathKind::UnreadableName
                                                          : PathKind::Missing;
    if (!info.exists())
        return PathKind::Missing;
    if (info.isFile())
        return PathKind::RegularFile;
    return info.isDir() ? PathKind::Folder : PathKind::Special;
}

SaveResult OpenFileToRead(QFile& file, const QString& path) {
    switch (KindOfPath(path)) {
    case PathKind::Special:
        return Failure(SaveError::NotARegularFile);
    case PathKind::UnreadableName:
        return Failure(SaveError::UnreadableName);
    case PathKind::Folder:
        return Failure(SaveError::OpenFailed, SystemReason(EISDIR));
    case PathKind::Missing:
    case PathKind::RegularFile:
        break;
    }
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failure(SaveError::OpenFailed, SystemReason(errno));
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure(SaveError::OpenFailed, file.errorString());
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(SaveError::OpenFailed, file.errorString());
#endif
    return {};
}

SaveResult WriteAllBytes(QIODevice& device, QByteArrayView bytes) {
    const char* data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        errno = 0;
        const qint64 written = device.write(data, left);
        if (written <= 0)
            return Failure(SaveError::WriteFailed, DeviceErrorText(device, errno));
        data += written;
        left -= written;
    }
    return {};
}

QString SaveTemporaryName(const QString& fileName) {
#ifdef Q_OS_UNIX
    return QFile::decodeName(TemporaryName(QFile::encodeName(fileName), ::getpid()));
#else
    return fileName + QStringLiteral(".tmp");
#endif
}

void RemoveSaveLeftovers(const QString& path) {
#ifdef Q_OS_UNIX
    RemoveLeftoversOf(FinalPath(path));
#else
    Q_UNUSED(path);
#endif
}

SaveResult SaveFileSafely(const QString& path, QByteArrayView bytes) {
    // A regular file in the place of a named pipe or a device would break
    // what the user has; a pipe's open would wait for a reader for ever.
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::Special)
        return Failure(SaveError::NotARegularFile);
    // The folder's or the file's real name is lost: a file of a name that
    // holds U+FFFD would land somewhere the user never chose.
    if (kind == PathKind::UnreadableName)
        return Failure(SaveError::UnreadableName);
#ifdef Q_OS_UNIX
    const QByteArray finalPath = FinalPath(path);
    const std::optional<struct stat> previous = StatOf(finalPath, true);
    if (previous && S_ISDIR(previous->st_mode))
        return Failure(SaveError::OpenFailed, SystemReason(EISDIR));
    // A file the user made read-only stays as it is, as any editor keeps it.
    if (previous && !MayWrite(finalPath))
        return Failure(SaveError::OpenFailed, SystemReason(errno));
    // A new file would leave the other names with the old content.
    if (previous && previous->st_nlink > 1)
        return WriteInPlace(finalPath, bytes);
    RemoveLeftoversOf(finalPath);
    return ReplaceWithTemporary(finalPath, previous ? &*previous : nullptr, bytes);
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(SaveError::OpenFailed, file.errorString());
    if (SaveResult written = WriteAllBytes(file, bytes); !written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit())
        return Failure(SaveError::WriteFailed, file.errorString());
    return {};
#endif
}

} // namespace torvan

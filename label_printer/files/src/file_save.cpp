#include "file_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace torvan::label_file {

namespace {

SaveFailure OpenFailure(const QString& reason) {
    return SaveFailure{true, reason};
}

SaveFailure WriteFailure(const QString& reason) {
    return SaveFailure{false, reason};
}

// Writes every byte; the device's reason at the first write that fails or
// writes nothing.
std::optional<QString> WriteAll(QIODevice& device, const std::string& bytes) {
    const char* data = bytes.data();
    qint64 left = qint64(bytes.size());
    while (left > 0) {
        const qint64 written = device.write(data, left);
        if (written <= 0)
            return device.errorString();
        data += written;
        left -= written;
    }
    return std::nullopt;
}

#ifdef Q_OS_UNIX

std::optional<struct stat> StatOf(const QString& path, bool followLinks) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    const int result =
        followLinks ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st);
    if (result != 0)
        return std::nullopt;
    return st;
}

// Where the bytes end up: a link is followed, as QSaveFile follows it.
QFileInfo FinalFile(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

// The folder lets no file be made in it, for want of permission.
bool FolderRefusesNewFiles(const QFileInfo& final) {
    const QByteArray folder = QFile::encodeName(final.absolutePath());
    return ::access(folder.constData(), W_OK) != 0 && errno == EACCES;
}

bool MayWrite(const QFileInfo& final) {
    return ::access(QFile::encodeName(final.absoluteFilePath()).constData(), W_OK) == 0;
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

// Rewrites the file itself. The room for the new bytes is taken first and
// the file is cut to its new length only once they are in, so that a full
// disk leaves it as it was.
std::optional<SaveFailure> WriteInPlace(const QFileInfo& final, const std::string& bytes) {
    QFile file(final.absoluteFilePath());
    // Read and write: opening for writing alone would empty the file at once.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return OpenFailure(file.errorString());
    const qint64 previousSize = file.size();
    const int fd = file.handle();
    const int reserved = ::posix_fallocate(fd, 0, off_t(bytes.size()));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
        // A reservation that ran out of room may have made the file longer.
        if (::ftruncate(fd, off_t(previousSize)) != 0) {
        }
        return WriteFailure(qt_error_string(reserved));
    }
    if (const std::optional<QString> reason = WriteAll(file, bytes))
        return WriteFailure(*reason);
    if (!file.resize(qint64(bytes.size())))
        return WriteFailure(file.errorString());
    if (::fdatasync(fd) != 0)
        return WriteFailure(qt_error_string(errno));
    return std::nullopt;
}

// A leftover of a killed save: one of our names, a plain file of the user's
// own with no other name, that begins as the file being saved begins (the
// version line) and ends with a whole line, as the complete temporary file
// that a save puts in place does.
bool IsSaveLeftover(const QFileInfo& candidate, const QFileInfo& final,
                    const QByteArray& firstLine) {
    if (!IsSaveLeftoverName(candidate.fileName(), final.fileName()))
        return false;
    const std::optional<struct stat> st = StatOf(candidate.absoluteFilePath(), false);
    if (!st || !S_ISREG(st->st_mode) || st->st_nlink != 1 || st->st_uid != ::geteuid())
        return false;
    QFile file(candidate.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly) || file.read(firstLine.size()) != firstLine)
        return false;
    return file.seek(file.size() - 2) && file.read(2) == "\r\n";
}

void RemoveSaveLeftovers(const QFileInfo& final, const std::string& bytes) {
    const size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string::npos)
        return;
    const QByteArray firstLine(bytes.data(), qsizetype(lineEnd + 1));
    const QDir folder = final.absoluteDir();
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (IsSaveLeftover(entry, final, firstLine))
            QFile::remove(entry.absoluteFilePath());
    }
}

#endif

} // namespace

bool IsSaveLeftoverName(const QString& name, const QString& target) {
    constexpr qsizetype kRandom = 6;
    if (name.size() != target.size() + 1 + kRandom || !name.startsWith(target) ||
        name[target.size()] != QLatin1Char('.'))
        return false;
    const QStringView letters = QStringView(name).sliced(target.size() + 1);
    int upper = 0;
    int lower = 0;
    for (const QChar c : letters) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            ++upper;
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            ++lower;
        else
            return false;
    }
    const bool capitalised = upper == 1 && letters[0].isUpper();
    return upper > 0 && lower > 0 && !capitalised;
}

std::optional<SaveFailure> SaveFileBytes(const QString& path, const std::string& bytes) {
#ifdef Q_OS_UNIX
    const QFileInfo final = FinalFile(path);
    const std::optional<struct stat> previous = StatOf(final.absoluteFilePath(), true);
    const bool exists = previous && S_ISREG(previous->st_mode);
    // A new file would leave the other names with the old content.
    if (exists && previous->st_nlink > 1)
        return WriteInPlace(final, bytes);
    RemoveSaveLeftovers(final, bytes);
#endif
    QSaveFile file(path);
    // Unbuffered: QSaveFile forgets an error of the buffer's last flush and
    // would commit a cut file; here every short write is seen at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
#ifdef Q_OS_UNIX
        // No temporary file can be made beside it; the file itself may be
        // written, and the user chose that folder.
        if (exists && FolderRefusesNewFiles(final) && MayWrite(final))
            return WriteInPlace(final, bytes);
#endif
        return OpenFailure(file.errorString());
    }
    if (const std::optional<QString> reason = WriteAll(file, bytes)) {
        file.cancelWriting();
        return WriteFailure(*reason);
    }
#ifdef Q_OS_UNIX
    if (exists)
        KeepIdentity(file.handle(), *previous);
    // commit() syncs too but ignores what the disk reports.
    if (::fdatasync(file.handle()) != 0) {
        const QString error = qt_error_string(errno);
        file.cancelWriting();
        return WriteFailure(error);
    }
#endif
    if (!file.commit())
        return WriteFailure(file.errorString());
    return std::nullopt;
}

} // namespace torvan::label_file

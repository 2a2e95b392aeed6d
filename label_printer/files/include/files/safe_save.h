#pragma once
// The one way the program puts a file of its own on the disk: label files,
// lists of texts and PDF documents. It keeps what the user and other
// programs know the file by, and never leaves a half-written file in its
// place.

#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <optional>

namespace torvan {

enum class SaveError {
    None,
    // The path names a named pipe, a device or a socket (also through a
    // link); refused before anything is opened.
    NotARegularFile,
    // The file (or its temporary file) could not be made or opened; reason
    // holds the system's description.
    OpenFailed,
    // Writing, syncing or putting the file in place failed; reason holds the
    // system's description.
    WriteFailed,
    // The path holds a name that Qt could not read from the file system
    // (bytes that are no character of the locale's encoding, such as an
    // old EUC-JP or Shift-JIS name): no file can be reached by it.
    UnreadableName,
};

struct [[nodiscard]] SaveResult {
    SaveError error = SaveError::None;
    QString reason;

    bool ok() const { return error == SaveError::None; }
    explicit operator bool() const { return ok(); }
};

// What a file was when it was read or saved, to tell whether another
// program changed or replaced it since: its size, modification time and
// inode (links followed).
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path; none when there is no such file.
std::optional<FileStamp> StampOf(const QString& path);

// What a path names, links followed. UnreadableName: nothing, and the path
// holds U+FFFD where Qt could not decode a name's bytes.
enum class PathKind { Missing, RegularFile, Folder, Special, UnreadableName };
PathKind KindOfPath(const QString& path);

// Writes bytes to path. On failure the previous file is untouched and no
// temporary file is left.
//
// The safe way, wherever it can be had: a temporary file beside the target
// (see SaveTemporaryName), given the previous file's owner, group, mode,
// extended attributes and access control list where the process may,
// replaces the target only when every byte is on the disk. Before that, the
// temporary files that killed saves of the same file left are removed
// (RemoveSaveLeftovers).
//
// In place instead, where a new file would break what the user has: when
// the file has other names (hard links, which would keep the old content),
// and when the folder lets no temporary file be made but the file may be
// written. The room for the bytes is taken first, so that a full disk
// leaves the file as it was.
SaveResult SaveFileSafely(const QString& path, QByteArrayView bytes);

// Opens the file at path for reading (unbuffered as QFile is), with the
// same refusals as a save: a pipe or a device before it is opened, a folder,
// a name that cannot be read; reasons as SystemErrorText gives them.
SaveResult OpenFileToRead(QFile& file, const QString& path);

// Writes every byte to a device open for writing; a short write or one that
// writes nothing is a failure with the device's reason.
SaveResult WriteAllBytes(QIODevice& device, QByteArrayView bytes);

// The name of the temporary file that this process writes while it saves
// the file named fileName: hidden, with the program's mark, the host and
// the process: ".tapes.dat.torvan-k-<host>-<process id>.tmp". A name too
// long for the file system keeps only the start of fileName.
QString SaveTemporaryName(const QString& fileName);

// Removes the temporary files that saves of the file at path left when they
// were killed before putting them in place: only names that
// SaveTemporaryName gives, made on this host by a process that is gone,
// plain files of the user's own with no other name. Nothing else is
// touched, whatever its name looks like.
void RemoveSaveLeftovers(const QString& path);

} // namespace torvan

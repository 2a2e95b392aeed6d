#pragma once
// Label files (*.dat): the writer of version 3.01 and the reader of the
// versions 2.01, 2.02, 2.03 and 3.01. Always code page 932 with CR LF.
//
// The reader and the writer talk to nobody: they return what went wrong and
// the system's reason, and the file commands (files/commands) turn that into
// the message the user sees.

#include "model/label_sheet.h"

#include <QIODevice>
#include <QString>

namespace torvan {

enum class LabelFileError {
    None,
    // The path names a named pipe, a device or a socket (also through a link).
    NotARegularFile,
    // The file could not be opened; reason holds the system's description.
    OpenFailed,
    // Writing, syncing or replacing the file failed; reason holds the
    // system's description.
    WriteFailed,
    // Reading failed part way; reason holds the system's description.
    ReadFailed,
    // The first line names no known version.
    NotALabelFile,
    // The sheet holds a character that the file cannot hold (see unstorable).
    UnstorableCharacter,
};

struct UnstorableAt {
    SheetField field = SheetField::ItemText;
    int label = 0;     // 0-29 (texts and font names)
    int item = 0;      // 0-9 (texts and font names)
    QString character; // the whole code point, as the sheet holds it
    bool operator==(const UnstorableAt&) const = default;
};

struct [[nodiscard]] LabelFileResult {
    // A successful write: the fields where the sheet held U+FFFD for bytes
    // that were no character when the file was read, and whose bytes were
    // not kept (or that were changed since): "?" stands there in the file.
    // The character of each is U+FFFD.
    QList<UnstorableAt> replaced;
    LabelFileError error = LabelFileError::None;
    QString reason;          // OpenFailed, WriteFailed, ReadFailed
    UnstorableAt unstorable; // UnstorableCharacter

    bool ok() const { return error == LabelFileError::None; }
    explicit operator bool() const { return ok(); }
};

// Writes the sheet to path in version 3.01, through a temporary file that
// replaces the target only when everything was written and is on the disk.
// On failure the previous file is untouched and no temporary file is left;
// nothing is created when the sheet holds a character the file cannot hold.
[[nodiscard]] LabelFileResult WriteLabelFile(const LabelSheet& sheet, const QString& path);

// Writes the sheet in version 3.01 to a device open for writing. Every
// short write counts as a failure.
[[nodiscard]] LabelFileResult WriteLabelFile(const LabelSheet& sheet, QIODevice& device);

// Reads a file of any known version into the sheet. Fails when the file
// cannot be opened or read, or its first line names no known version; the
// sheet may then be partly overwritten, so callers read into a copy.
[[nodiscard]] LabelFileResult ReadLabelFile(LabelSheet& sheet, const QString& path);

// Reads from a device open for reading, as ReadLabelFile(path) does.
[[nodiscard]] LabelFileResult ReadLabelFile(LabelSheet& sheet, QIODevice& device);

} // namespace torvan

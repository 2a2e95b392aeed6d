#pragma once
// What the label file's reader and writer report: the kind of failure and
// the system's reason, or the fields a write had to change.

#include "model/label_sheet.h"

#include <QList>
#include <QString>

namespace torvan {

enum class LabelFileError {
    None,
    // The path names a named pipe, a device or a socket (also through a link).
    NotARegularFile,
    // The path holds a name Qt could not read (see SaveError::UnreadableName).
    UnreadableName,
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

} // namespace torvan

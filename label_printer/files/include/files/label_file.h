#pragma once
// Label files (*.dat): the writer of version 3.01 and the reader of the
// versions 2.01, 2.02, 2.03 and 3.01. Always code page 932 with CR LF.
//
// The reader and the writer talk to nobody: they return what went wrong and
// the system's reason, and the file commands (files/commands) turn that into
// the message the user sees.

#include "files/label_file_result.h"
#include "model/label_sheet.h"

#include <QIODevice>
#include <QString>

namespace torvan {

// Writes the sheet to path in version 3.01, through a temporary file that
// replaces the target only when everything was written and is on the disk.
// On failure the previous file is untouched and no temporary file is left;
// nothing is created when the sheet holds a character the file cannot hold.
[[nodiscard]] LabelFileResult WriteLabelFile(const LabelSheet& sheet, const QString& path);

// Writes the sheet in version 3.01 to a device open for writing. Every
// short write counts as a failure.
[[nodiscard]] LabelFileResult WriteLabelFile(const LabelSheet& sheet, QIODevice& device);

// The sheet takes what a save wrote as "?" where it held U+FFFD (the
// result's replaced fields), so that it holds what the file now holds.
void TakeQuestionMarks(LabelSheet& sheet, const QList<UnstorableAt>& replaced);

// Reads a file of any known version into the sheet. Fails when the file
// cannot be opened or read, or its first line names no known version; the
// sheet may then be partly overwritten, so callers read into a copy.
[[nodiscard]] LabelFileResult ReadLabelFile(LabelSheet& sheet, const QString& path);

// Reads from a device open for reading, as ReadLabelFile(path) does.
[[nodiscard]] LabelFileResult ReadLabelFile(LabelSheet& sheet, QIODevice& device);

} // namespace torvan

#pragma once
// Label files (*.dat): the writer of version 3.01 and the reader of the
// versions 2.01, 2.02, 2.03 and 3.01. Always code page 932 with CR LF.

#include "model/label_sheet.h"
#include "model/prompt.h"

#include <QString>

namespace torvan {

// Writes the sheet to path in version 3.01, through a temporary file that
// replaces the target only when everything was written. On failure the
// previous file is untouched, a message was shown, and the result is false.
bool WriteLabelFile(const LabelSheet& sheet, const QString& path, UserPrompt& prompt);

// Reads a file of any known version into the sheet. False (after a message)
// when the file cannot be opened or its first line names no known version;
// the sheet is then unchanged.
bool ReadLabelFile(LabelSheet& sheet, const QString& path, UserPrompt& prompt);

} // namespace torvan

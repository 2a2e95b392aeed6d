#pragma once
// The texts of the messages about files that could not be saved, opened or
// read, in one place for the label files, the lists of texts and the PDF
// documents. Only texts: the command layers show them.

#include "files/safe_save.h"

#include <QString>

namespace torvan {

// "ファイルを開くことができません."
QString CannotOpenFileText();
// "ファイルに保存することができません."
QString CannotSaveFileText();
// "ファイルを読むことができません."
QString CannotReadFileText();
// "通常のファイルではありません.": the reason for a pipe or a device.
QString NotARegularFileText();

// A message about the file at path: the lead, a blank line, the path and,
// when there is one, the reason on the line after it.
QString FileMessageText(const QString& lead, const QString& path, const QString& reason = {});

// The message of a failed save of the file at path.
QString SaveFailureText(const SaveResult& failure, const QString& path);

} // namespace torvan

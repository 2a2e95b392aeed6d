#pragma once
// The texts of the messages about files that could not be saved, opened or
// read, in one place for the label files, the lists of texts and the PDF
// documents. Only texts: the command layers show them.

#include "files/safe_save.h"
#include "model/messages.h"

#include <QIODevice>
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

// The system's reason for an error number, in Japanese whatever the locale,
// for the errors a save, an open or a read can meet; the system's own
// description for any other.
QString SystemErrorText(int errorNumber);

// The reason a device gave for its last failure: a file's as
// SystemErrorText(errorNumber) (errno right after the failing call), any
// other device's errorString().
QString DeviceErrorText(const QIODevice& device, int errorNumber);

// "ファイル名を読むことができません.": the reason for a path that holds a
// name Qt could not read (SaveError::UnreadableName).
QString UnreadableNameText();

// The message of a failed save of the file at path.
QString SaveFailureText(const SaveResult& failure, const QString& path);

} // namespace torvan

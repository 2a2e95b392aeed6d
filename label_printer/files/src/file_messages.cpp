#include "files/file_messages.h"

#include <QDir>

namespace torvan {

QString CannotOpenFileText() {
    return QStringLiteral("ファイルを開くことができません.");
}

QString CannotSaveFileText() {
    return QStringLiteral("ファイルに保存することができません.");
}

QString CannotReadFileText() {
    return QStringLiteral("ファイルを読むことができません.");
}

QString NotARegularFileText() {
    return QStringLiteral("通常のファイルではありません.");
}

QString FileMessageText(const QString& lead, const QString& path, const QString& reason) {
    QString text = lead + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

QString SaveFailureText(const SaveResult& failure, const QString& path) {
    switch (failure.error) {
    case SaveError::NotARegularFile:
        return FileMessageText(CannotOpenFileText(), path, NotARegularFileText());
    case SaveError::OpenFailed:
        return FileMessageText(CannotOpenFileText(), path, failure.reason);
    case SaveError::WriteFailed:
        return FileMessageText(CannotSaveFileText(), path, failure.reason);
    case SaveError::None:
        break;
    }
    return {};
}

} // namespace torvan

/*
 * Builds the Japanese texts for files that cannot be opened, read or saved. An error number
 * becomes a reason in SystemErrorText, which DeviceErrorText uses where the number applies to the
 * device. SaveFailureText pairs a headline with a reason and leaves joining them with the path to
 * FileMessageText.
 */
#include "files/file_messages.h"

#include <QFileDevice>

#include <cerrno>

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

QString SystemErrorText(int errorNumber) {
    struct Reason {
        int number;
        const char* text;
    };
    // Entries under #ifdef are error names that some platforms do not define. The first match
    // wins, so two names with one value still compile here, unlike in a switch.
    static constexpr Reason kReasons[] = {
        {EACCES, "アクセスが許可されていません."},
        {EPERM, "この操作は許可されていません."},
        {ENOENT, "そのようなファイルやフォルダはありません."},
        {ENOTDIR, "パスの途中にフォルダではないものがあります."},
        {EISDIR, "フォルダです."},
        {EROFS, "読み取り専用のファイルシステムです."},
        {ENOSPC, "ディスクに空きがありません."},
#ifdef EDQUOT
        {EDQUOT, "ディスクの使用量の制限を超えました."},
#endif
        {EFBIG, "ファイルが大きすぎます."},
        {EIO, "ディスクの読み書きでエラーが起きました."},
        {EEXIST, "同じ名前のファイルがあります."},
        {ENAMETOOLONG, "ファイル名が長すぎます."},
#ifdef ELOOP
        {ELOOP, "シンボリックリンクの階層が多すぎます."},
#endif
        {EMFILE, "開いているファイルが多すぎます."},
        {ENFILE, "システム全体で開いているファイルが多すぎます."},
        {EBUSY, "ファイルまたはデバイスが使用中です."},
#ifdef ETXTBSY
        {ETXTBSY, "ファイルが使用中です."},
#endif
        {ENXIO, "そのようなデバイスはありません."},
        {ENODEV, "そのようなデバイスはありません."},
#ifdef ESTALE
        {ESTALE, "ネットワーク上のファイルが見つからなくなりました."},
#endif
        {ENOMEM, "メモリが足りません."},
        {ETIMEDOUT, "接続が時間切れになりました."},
        {ECONNREFUSED, "接続を拒否されました."},
    };
    for (const Reason& reason : kReasons) {
        if (reason.number == errorNumber)
            return QString::fromUtf8(reason.text);
    }
    // A number without an entry, 0 included, gets Qt's system text.
    return qt_error_string(errorNumber);
}

QString DeviceErrorText(const QIODevice& device, int errorNumber) {
    // The number counts only for a file device: ENOSPC on a QFile gives the table's text, while 0
    // or a QBuffer gives errorString().
    if (errorNumber != 0 && qobject_cast<const QFileDevice*>(&device))
        return SystemErrorText(errorNumber);
    return device.errorString();
}

QString UnreadableNameText() {
    return QStringLiteral("ファイル名を読むことができません.");
}

QString SaveFailureText(const SaveResult& failure, const QString& path) {
    // Only WriteFailed gets the saving headline; NotARegularFile and UnreadableName ignore
    // failure.reason.
    switch (failure.error) {
    case SaveError::NotARegularFile:
        return FileMessageText(CannotOpenFileText(), path, NotARegularFileText());
    case SaveError::OpenFailed:
        return FileMessageText(CannotOpenFileText(), path, failure.reason);
    case SaveError::WriteFailed:
        return FileMessageText(CannotSaveFileText(), path, failure.reason);
    case SaveError::UnreadableName:
        return FileMessageText(CannotOpenFileText(), path, UnreadableNameText());
    case SaveError::None:
        break;
    }
    // Reached for None: an empty string, not a message.
    return {};
}

} // namespace torvan

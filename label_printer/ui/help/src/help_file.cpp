#include "ui/help/help_file.h"

#include "model/messages.h"

#include "help_file_digest.h" // generated at the build from the help file

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QResource>

namespace torvan {

namespace {

// Where the help came from; shown with QT_LOGGING_RULES="torvan.help=true".
Q_LOGGING_CATEGORY(lcHelp, "torvan.help", QtWarningMsg)

// The help file is a few hundred KiB at most; anything far larger is no
// help file and is not read.
constexpr qint64 kLargestHelpFile = 16 * 1024 * 1024;

const QString& ResourceFolder() {
    static const QString folder = QStringLiteral(":/help/");
    return folder;
}

// The help file's contents, registered as resources for the rest of the
// run; Qt reads them where they lie.
QByteArray& RegisteredHelp() {
    static QByteArray data;
    return data;
}

QString Reason(const QString& path, const QString& why) {
    return PathAndReason(path, why);
}

QString Damaged(const QString& path) {
    return Reason(path, QStringLiteral("ヘルプファイルが壊れています."));
}

// The file's bytes when they are the help file this program was built with.
std::optional<QByteArray> ReadCheckedHelpFile(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        *error = Reason(path, QStringLiteral("ヘルプファイルが見つかりません."));
        return std::nullopt;
    }
    if (info.size() > kLargestHelpFile) {
        *error = Damaged(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Reason(path, QStringLiteral("ヘルプファイルを読むことができません."));
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
    if (file.error() != QFileDevice::NoError ||
        digest != QByteArrayLiteral(TORVAN_HELP_FILE_SHA256)) {
        qCInfo(lcHelp).noquote() << "help file" << path << "has the digest" << digest;
        *error = Damaged(path);
        return std::nullopt;
    }
    return data;
}

} // namespace

QString HelpFileForProgram(const QString& programFolder) {
    const QString name = QString::fromLatin1(kHelpFileName);
    const QDir folder(programFolder);
    const QStringList candidates = {folder.filePath(name),
                                    folder.filePath(QStringLiteral("../share/torvan-k/") + name)};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.first());
}

QString FindHelpFile(const QString& folder) {
    if (!folder.isEmpty())
        return QDir(folder).filePath(QString::fromLatin1(kHelpFileName));
    return HelpFileForProgram(QCoreApplication::applicationDirPath());
}

std::optional<HelpBook> OpenHelpFile(const QString& path, QString* error) {
    std::optional<QByteArray> data = ReadCheckedHelpFile(path, error);
    if (!data)
        return std::nullopt;
    // Every good help file holds the same bytes: one registration serves
    // the whole run.
    QByteArray& registered = RegisteredHelp();
    if (registered.isEmpty()) {
        registered = std::move(*data);
        if (!QResource::registerResource(reinterpret_cast<const uchar*>(registered.constData()))) {
            registered.clear();
            *error = Damaged(path);
            return std::nullopt;
        }
    }
    qCInfo(lcHelp).noquote() << "help file" << path;

    QFile list(ResourceFolder() + QStringLiteral("contents.xml"));
    QString why;
    std::optional<HelpBook> book;
    if (list.open(QIODevice::ReadOnly))
        book = HelpBook::read(list.readAll(), &why);
    else
        why = QStringLiteral("no contents list");
    if (book) {
        for (const QString& page : book->pages()) {
            if (!QFileInfo::exists(ResourceFolder() + page)) {
                why = QStringLiteral("no page ") + page;
                book.reset();
                break;
            }
        }
    }
    if (!book) {
        qCWarning(lcHelp).noquote() << "help file" << path << why;
        *error = Damaged(path);
    }
    return book;
}

QUrl HelpPageUrl(const QString& page) {
    return QUrl(QStringLiteral("qrc") + ResourceFolder() + page);
}

QString HelpPageOfUrl(const QUrl& url) {
    const QString path = url.path();
    if (url.scheme() != QLatin1String("qrc") || !path.startsWith(ResourceFolder().mid(1)))
        return {};
    return path.mid(ResourceFolder().size() - 1);
}

} // namespace torvan

/*
 * Shows the file dialogs for label sheets, text lists and PDF output, and turns each answer into a
 * path. Each choose method builds a fresh QFileDialog, sets its mode, starting folder and offered
 * name, and passes it to Run, where a cancelled or nameless choice becomes an empty optional.
 * Accepted choices update the remembered folder, so the next dialog can start there. Label files
 * and text lists keep separate folders, and QtPdfFileDialog has its own.
 */
#include "ui/main/qt_file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace torvan {

QString QtFileDialogs::openTitle() {
    return QStringLiteral("レーベルファイルを開く");
}
QString QtFileDialogs::saveTitle() {
    return QStringLiteral("レーベルファイルの保存");
}
// The filter "Data file (*.dat)|*.dat": one entry, the files ending in .dat.
QString QtFileDialogs::filter() {
    return QStringLiteral("Data file (*.dat)");
}
QString QtFileDialogs::textReadTitle() {
    return QStringLiteral("テキストの読み込み");
}
QString QtFileDialogs::textWriteTitle() {
    return QStringLiteral("テキストの書き出し");
}
// One entry with three patterns, so files of all three endings are listed together.
QString QtFileDialogs::textFilter() {
    return QStringLiteral("CSV ファイル (*.csv *.tsv *.txt)");
}

namespace {

// The type column of Qt's file dialog in Japanese: Qt 6 asks its own
// translation for "Folder" and "Drive" under a name that Qt's Japanese
// translation does not have yet, while it holds them for the file dialog.
class TranslatedTypeProvider final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        // A root is a directory too, so it must be tested first, or drives would be shown as
        // folders.
        if (info.isRoot())
            return QCoreApplication::translate("QFileDialog", "Drive");
        if (info.isDir())
            return QCoreApplication::translate("QFileDialog", "Folder");
        return QFileIconProvider::type(info);
    }
};

QAbstractFileIconProvider* TypeProvider() {
    // The dialogs hold only a pointer and do not own the provider, so one static instance outlives
    // them all.
    static TranslatedTypeProvider provider;
    return &provider;
}

// Blocks until the dialog closes. The caller must have finished setting it up; an empty result
// means nothing was chosen and no remembered folder may change.
std::optional<ChosenFile> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    const QString path = QDir::toNativeSeparators(files.first());
    const QFileInfo info(path);
    // A path that ends in a separator names a folder and has no file name, so it counts as no
    // choice.
    if (info.fileName().isEmpty())
        return std::nullopt;
    return ChosenFile{path, info.fileName()};
}

void Prepare(QFileDialog& dialog, const QString& name,
             const QString& filter = QtFileDialogs::filter(),
             const QString& suffix = QStringLiteral("dat")) {
    dialog.setObjectName(name);
    // Qt's own dialog everywhere: the same look, keys and Japanese texts on
    // every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Must follow the option above: the provider is used by Qt's own dialog, not by a native one.
    dialog.setIconProvider(TypeProvider());
    dialog.setNameFilter(filter);
    // Qt adds this to a typed name that has no suffix: "shop" becomes "shop.dat". An empty suffix
    // leaves the name as typed.
    dialog.setDefaultSuffix(suffix);
}

} // namespace

std::optional<ChosenFile> QtFileDialogs::chooseFileToOpen() {
    QFileDialog dialog(parent_, openTitle());
    Prepare(dialog, QStringLiteral("openDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The user may type the name of a file that does not exist; the reader
    // then says it cannot open it.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!lastFolder_.isEmpty())
        dialog.setDirectory(lastFolder_);
    // The remembered title is a bare name, so it is offered within the folder set just before.
    if (!lastOpenName_.isEmpty())
        dialog.selectFile(lastOpenName_);
    std::optional<ChosenFile> chosen = Run(dialog);
    // Cancelling leaves both remembered values as they were.
    if (chosen) {
        lastFolder_ = QFileInfo(chosen->path).absolutePath();
        lastOpenName_ = chosen->title;
    }
    return chosen;
}

// A given initialPath decides both folder and name; the last folder counts only without one.
// Saving updates the folder shared with chooseFileToOpen but not the name offered there.
std::optional<ChosenFile> QtFileDialogs::chooseFileToSave(const QString& initialPath) {
    QFileDialog dialog(parent_, saveTitle());
    Prepare(dialog, QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog itself asks before an existing file is accepted, so a returned path may name a
    // file that is to be replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!initialPath.isEmpty()) {
        const QFileInfo info(initialPath);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else if (!lastFolder_.isEmpty()) {
        dialog.setDirectory(lastFolder_);
    }
    std::optional<ChosenFile> chosen = Run(dialog);
    if (chosen)
        lastFolder_ = QFileInfo(chosen->path).absolutePath();
    return chosen;
}

QString QtPdfFileDialog::title() {
    return QStringLiteral("PDF ファイルに出力");
}
QString QtPdfFileDialog::filter() {
    return QStringLiteral("PDF ファイル (*.pdf)");
}

std::optional<QString> QtPdfFileDialog::choosePdfFile(const QString& suggested) {
    QFileDialog dialog(parent_, title());
    dialog.setObjectName(QStringLiteral("pdfDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(TypeProvider());
    dialog.setNameFilter(filter());
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QFileInfo info(suggested);
    // "/work/shop.pdf" opens in /work and offers shop.pdf; a bare "shop.pdf" is offered in the
    // last PDF folder, if there is one.
    if (QDir::isAbsolutePath(suggested))
        dialog.setDirectory(info.absolutePath());
    else if (!lastFolder_.isEmpty())
        dialog.setDirectory(lastFolder_);
    dialog.selectFile(info.fileName());
    const std::optional<ChosenFile> chosen = Run(dialog);
    if (!chosen)
        return std::nullopt;
    lastFolder_ = QFileInfo(chosen->path).absolutePath();
    return chosen->path;
}

std::optional<ChosenFile> QtFileDialogs::chooseTextListToRead() {
    QFileDialog dialog(parent_, textReadTitle());
    // An open dialog takes the name as typed: a file without a suffix is
    // found as it is.
    Prepare(dialog, QStringLiteral("textReadDialog"), textFilter(), QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Unlike chooseFileToOpen, the dialog does not accept the name of a file that does not exist.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!lastTextFolder_.isEmpty())
        dialog.setDirectory(lastTextFolder_);
    std::optional<ChosenFile> chosen = Run(dialog);
    if (chosen)
        lastTextFolder_ = QFileInfo(chosen->path).absolutePath();
    return chosen;
}

// Here the last text folder wins over the folder of initialPath, the reverse of chooseFileToSave.
// With "/b" remembered, "/a/list.csv" is offered as list.csv in /b.
std::optional<ChosenFile> QtFileDialogs::chooseTextListToWrite(const QString& initialPath) {
    QFileDialog dialog(parent_, textWriteTitle());
    Prepare(dialog, QStringLiteral("textWriteDialog"), textFilter(), QStringLiteral("csv"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // A bare name (an untitled sheet's) goes into the last folder.
    if (!lastTextFolder_.isEmpty())
        dialog.setDirectory(lastTextFolder_);
    else if (QDir::isAbsolutePath(initialPath))
        dialog.setDirectory(QFileInfo(initialPath).absolutePath());
    if (!initialPath.isEmpty())
        dialog.selectFile(QFileInfo(initialPath).fileName());
    std::optional<ChosenFile> chosen = Run(dialog);
    if (chosen)
        lastTextFolder_ = QFileInfo(chosen->path).absolutePath();
    return chosen;
}

} // namespace torvan

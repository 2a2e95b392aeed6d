#pragma once
// The Open and Save As dialogs of the file commands, on Qt's file dialog.

#include "files/commands/file_commands.h"
#include "render/commands/print_commands.h"

class QWidget;

namespace torvan {

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<ChosenFile> chooseFileToOpen() override;
    std::optional<ChosenFile> chooseFileToSave(const QString& initialPath) override;
    std::optional<ChosenFile> chooseTextListToRead() override;
    std::optional<ChosenFile> chooseTextListToWrite(const QString& initialPath) override;

    static QString openTitle();      // "レーベルファイルを開く"
    static QString saveTitle();      // "レーベルファイルの保存"
    static QString filter();         // "Data file (*.dat)"
    static QString textReadTitle();  // "テキストの読み込み"
    static QString textWriteTitle(); // "テキストの書き出し"
    static QString textFilter();     // "CSV ファイル (*.csv *.tsv *.txt)"

private:
    QWidget* parent_;
    // The folder and name of the last use, for the rest of the run.
    QString lastFolder_;
    QString lastOpenName_;
    // The folder of the last list of texts, apart from the label files'.
    QString lastTextFolder_;
};

// The save dialog of the PDF export: Qt's own, as Save As, titled
// "PDF ファイルに出力", filter "PDF ファイル (*.pdf)", default suffix pdf,
// Qt's overwrite question; the last folder remembered for the run.
class QtPdfFileDialog : public PdfFileDialog {
public:
    explicit QtPdfFileDialog(QWidget* parent) : parent_(parent) {}
    std::optional<QString> choosePdfFile(const QString& suggested) override;

    static QString title();  // "PDF ファイルに出力"
    static QString filter(); // "PDF ファイル (*.pdf)"

private:
    QWidget* parent_;
    QString lastFolder_;
};

} // namespace torvan
